/*
 * Checks the two conversions between a PAUP block as stored, with line feeds, and as shown in an
 * edit control, with carriage return and line feed. Going to the edit drops empty lines and ends
 * the last line; coming back removes only carriage returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "nexus/PAUPText.h"

namespace {

TEST(PAUPText, EditShowsNonEmptyLinesWithLineBreaks) {
    struct Case {
        const char* stored;
        std::string shown;
    } cases[] = {
        {nullptr, ""},
        {"", ""},
        {"hsearch;", "hsearch;\r\n"},
        {"\nset maxtrees=100;\n\nhsearch;\n", "set maxtrees=100;\r\nhsearch;\r\n"},
        {"a\n\n\nb", "a\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PAUPTextForEdit(c.stored), c.shown) << (c.stored ? c.stored : "(null)");
    }
}

TEST(PAUPText, EditTextLosesItsCarriageReturns) {
    EXPECT_EQ(PAUPTextFromEdit("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(PAUPTextFromEdit("no breaks"), "no breaks");
    EXPECT_EQ(PAUPTextFromEdit("\r\r\n"), "\n");
}

// A long block of many lines goes to the edit and back whole, with no cut on either side.
TEST(PAUPText, ALongBlockComesBackWhole) {
    std::string stored;
    for (int i = 0; i < 500; ++i) {
        stored += "outgroup " + std::to_string(i) + ";\n";
    }
    while (stored.size() < 5000) {
        stored.insert(0, "x");
    }
    const std::string shown = PAUPTextForEdit(stored.c_str());
    // Each of the 500 lines gains one carriage return, and nothing else may be added or cut.
    EXPECT_EQ(shown.size(), stored.size() + 500);
    EXPECT_EQ(PAUPTextFromEdit(shown), stored);
}

}  // namespace
