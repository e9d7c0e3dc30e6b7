#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <streambuf>
#include <string>

#include "formats/SinkStream.h"
#include "formats/TextSink.h"

namespace {

TEST(SinkStream, KeepsTheOrderOfStreamAndSinkText) {
    std::ostringstream target;
    std::string expected;
    {
        TextSink sink(target);
        SinkStream stream(sink, target);
        // Enough rounds to pass the flush size several times.
        for (int round = 0; round < 200000; ++round) {
            stream << "n=" << round << ';';
            sink.Append("\t[", 2);
            sink.AppendNumber(round);
            sink.Append(']');
            stream.put('\n');
            expected += "n=" + std::to_string(round) + ";\t[" + std::to_string(round) + "]\n";
            if (round % 50000 == 0) {
                // A text larger than the sink gathers, as a kept block of trees may be.
                const std::string block(3 << 20, static_cast<char>('a' + round / 50000));
                stream << block;
                expected += block;
            }
        }
    }
    EXPECT_EQ(target.str().size(), expected.size());
    EXPECT_TRUE(target.str() == expected);
}

// Groups thousands with a comma, as a user's locale may.
struct ThousandsPunctuation : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(SinkStream, FormatsNumbersAsItsTargetDoes) {
    std::ostringstream target;
    target.imbue(std::locale(target.getloc(), new ThousandsPunctuation));
    target << std::hex;
    std::ostringstream direct;
    direct.imbue(target.getloc());
    direct << std::hex << 1234567 << ' ' << 255;
    {
        TextSink sink(target);
        SinkStream stream(sink, target);
        stream << 1234567 << ' ' << 255;
    }
    EXPECT_EQ(target.str(), direct.str());
}

// A stream buffer that takes nothing, as a full disk does.
struct RefusingBuffer : std::streambuf {
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(SinkStream, LeavesAFailedWriteVisibleOnTheTarget) {
    RefusingBuffer refusing;
    std::ostream target(&refusing);
    {
        TextSink sink(target);
        SinkStream stream(sink, target);
        stream << "BEGIN TAXA;\n";
        // The stream over the sink itself never fails; the target learns at the flush.
        EXPECT_TRUE(stream.good());
    }
    EXPECT_TRUE(target.bad());
}

}  // namespace
