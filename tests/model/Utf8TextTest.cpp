// Telling UTF-8 files from files in an 8-bit code page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/Utf8Text.h"

// Each sample is judged in three ways that must agree on its kind: by a Utf8Checker fed the whole
// text, by one fed single bytes, and by KindOfText on a stream. A checker carries an unfinished
// sequence from one Feed to the next, so each way starts afresh. Result is asked after the last
// Feed, since only then is a cut sequence known.
TEST(Utf8Text, TellsAsciiUtf8AndOtherText) {
    struct Case {
        const char* what;
        std::string text;
        Utf8Checker::Kind kind;
    };
    // By their bits alone the last two samples would give U+D800 and U+110000, which UTF-8 may not
    // encode.
    const Case cases[] = {
        {"ascii", "Alpha beta", Utf8Checker::kAscii},
        {"empty", "", Utf8Checker::kAscii},
        {"two bytes", "Ort\xC3\xAD", Utf8Checker::kUtf8},
        {"curly quotes", "\xE2\x80\x9Cx\xE2\x80\x9D", Utf8Checker::kUtf8},
        {"four bytes", "\xF0\x9D\x94\xB8", Utf8Checker::kUtf8},
        {"windows-1252", "Ort\xED", Utf8Checker::kOther},
        {"cut at the end", "Ort\xC3", Utf8Checker::kOther},
        {"lone continuation", "a\x80", Utf8Checker::kOther},
        {"overlong", "\xC0\xAF", Utf8Checker::kOther},
        {"overlong three", "\xE0\x80\xAF", Utf8Checker::kOther},
        {"surrogate", "\xED\xA0\x80", Utf8Checker::kOther},
        {"past the last", "\xF4\x90\x80\x80", Utf8Checker::kOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Utf8Checker whole;
        whole.Feed(c.text.data(), c.text.size());
        EXPECT_EQ(whole.Result(), c.kind);
        // The same, a byte at a time (sequences split between pieces).
        Utf8Checker pieces;
        for (char byte : c.text) {
            pieces.Feed(&byte, 1);
        }
        EXPECT_EQ(pieces.Result(), c.kind);
        std::istringstream in(c.text);
        EXPECT_EQ(KindOfText(in), c.kind);
    }
}
