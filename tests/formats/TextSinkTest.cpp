/*
 * Checks the text sink against simpler ways to build the same text: an ordinary stream for
 * numbers, a growing string for bulk output. Each test writes through a sink in an inner block and
 * compares only after that block has ended the sink.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "formats/TextSink.h"

namespace {

TEST(TextSink, WritesNumbersAsAStreamDoes) {
    // LLONG_MIN is the hard case: its magnitude does not fit in a long long, so plain negation
    // would overflow.
    const long long numbers[] = {0, 7, -1, 10, 1000000007, LLONG_MAX, LLONG_MIN};
    std::ostringstream ours;
    std::ostringstream stream;
    {
        TextSink sink(ours);
        for (long long n : numbers) {
            sink.AppendNumber(n);
            sink.Append(' ');
            stream << n << ' ';
        }
    }
    EXPECT_EQ(ours.str(), stream.str());
}

TEST(TextSink, KeepsEveryByteOfRunsLongTextsAndLargeOutput) {
    // Texts of every length around the 16 bytes copied at once, each in 16 readable bytes
    // when it is that short, and one text longer than that.
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 20; ++length) {
        texts.push_back(std::string(length, static_cast<char>('a' + length)));
        texts.back().reserve(16);
    }
    texts.push_back(std::string(300, 'z'));
    std::string expected;
    std::ostringstream out;
    {
        TextSink sink(out);
        // Each round adds 210 + 300 + 5 = 515 bytes, so 5000 rounds write 2,575,000.
        for (int round = 0; round < 5000; ++round) {
            sink.AppendPaddedRun(static_cast<int>(texts.size()), [&](int k) {
                return std::string_view(texts[static_cast<std::size_t>(k)]);
            });
            for (const std::string& text : texts) {
                expected += text;
            }
            sink.Append(texts[5]);
            expected += texts[5];
            sink.FlushWhenFull();
        }
    }
    EXPECT_EQ(out.str().size(), expected.size());
    // EXPECT_TRUE keeps a mismatch from printing megabytes of text.
    EXPECT_TRUE(out.str() == expected);
}

}  // namespace
