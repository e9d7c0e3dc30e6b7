// The bytes picture file names are read and stored as.
#include <gtest/gtest.h>

#include <string>

#include "model/PictureName.h"

TEST(PictureName, ReadsValidUtf8BeyondAsciiAsUtf8AndAllElseAsAnsi) {
    struct Case {
        const char* what;
        const char* stored;
        bool utf8;
    };
    const Case cases[] = {
        {"ascii", "pics\\leaf.gif", false},
        {"empty", "", false},
        {"none", nullptr, false},
        {"japanese", "\xE5\x86\x99\xE7\x9C\x9F.gif", true},  // U+5199 U+771F
        {"accent in utf-8", "caf\xC3\xA9.jpg", true},        // e acute, two bytes
        {"accent in windows-1252", "caf\xE9.jpg", false},    // the same in one byte
        {"shift-jis", "\x8E\xCA\x90\x5E.gif", false},        // a Japanese code page
        {"cut sequence", "a\xE5\x86.gif", false},            // two of three bytes
        {"overlong slash",
         "a\xC0\xAF"
         "b.gif",
         false},  // never a path separator
        {"surrogate", "\xED\xA0\x80.gif", false},
        {"four bytes", "\xF0\x9F\x8C\xBF.png", true},  // U+1F33F
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureNameIsUtf8(c.stored), c.utf8);
    }
}

TEST(PictureName, KeepsTheAnsiFormUnlessItWouldReadBackWrongly) {
    const std::string latin = "\xC3\x83\xC2\xA9.gif";  // "A tilde, copyright" in UTF-8
    const std::string latinAnsi = "\xC3\xA9.gif";      // the same in windows-1252: valid UTF-8
    const std::string accent = "caf\xC3\xA9.jpg";
    const std::string accentAnsi = "caf\xE9.jpg";
    const std::string japanese = "\xE5\x86\x99.gif";
    const std::string ascii = "img\\leaf.gif";
    struct Case {
        const char* what;
        const std::string& utf8;
        const std::string* ansi;
        bool matrixIsUtf8;
        const std::string& stored;
    };
    const Case cases[] = {
        {"ascii", ascii, &ascii, false, ascii},
        {"ascii in a utf-8 matrix", ascii, &ascii, true, ascii},
        {"the code page holds it", accent, &accentAnsi, false, accentAnsi},
        {"in a utf-8 matrix", accent, &accentAnsi, true, accent},
        {"the code page lacks it", japanese, nullptr, false, japanese},
        {"ansi bytes that read as utf-8", latin, &latinAnsi, false, latin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string stored = PictureNameToStore(c.utf8, c.ansi, c.matrixIsUtf8);
        EXPECT_EQ(stored, c.stored);
        // Read again by the reading rule, the stored bytes give the name back.
        EXPECT_EQ(PictureNameIsUtf8(stored.c_str()), stored == c.utf8 && stored != ascii);
    }
}
