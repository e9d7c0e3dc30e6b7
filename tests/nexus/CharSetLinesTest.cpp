/*
 * Checks how a character set is turned into lines for two lists, members on the left and the rest
 * on the right, and how left-hand lines are turned back into a set. The line helpers are tested
 * alone first; the fixture then loads a small file with four characters and two sets, so each test
 * starts from an unchanged set list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nexus/CharSetLines.h"
#include "nexus/NEXUSReaderFile.h"
#include "tests/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// The number is padded to three places and grows beyond that when needed, as 1000 does. A null or
// empty name becomes (untitled), and a name of 64 letters is cut to 63.
TEST(CharSetMemberLine, NumberTabAndName) {
    const std::string long64(64, 'n');
    struct Case {
        int number;
        const char* name;
        std::string line;
    } cases[] = {
        {7, "Leaf shape", "  7\tLeaf shape"},
        {1, nullptr, "  1\t(untitled)"},
        {12, "", " 12\t(untitled)"},
        {100, "x", "100\tx"},
        {1000, "x", "1000\tx"},
        {5, long64.c_str(), "  5\t" + std::string(63, 'n')},
        {5, "tab\tinside", "  5\ttab\tinside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharSetMemberLine(c.number, c.name), c.line) << c.number;
    }
}

// Zero stands for a line without a usable number, whether the tab is missing or nothing precedes
// it.
TEST(CharSetLineNumber, ReadsUpToTheFirstTab) {
    struct Case {
        const char* line;
        int number;
    } cases[] = {
        {"  7\tLeaf shape", 7}, {"1000\tx", 1000},       {"no tab", 0},
        {"\tname", 0},          {"  5\ttab\tinside", 5}, {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharSetLineNumber(c.line), c.number) << c.line;
    }
}

const char kFile[] =
    "#NEXUS\n"
    "BEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS A B; END;\n"
    "BEGIN CHARACTERS; DIMENSIONS NCHAR=4; FORMAT SYMBOLS=\"01\";\n"
    "  CHARLABELS wings _ tail eyes;\n"
    "  MATRIX A 0101 B 1010 ;\n"
    "END;\n"
    "BEGIN SETS; CHARSET tail = 3 4; CHARSET first = 1; END;\n";

struct SetFile : ::testing::Test {
    // The log is declared before the file, so it exists first and can show what was reported if
    // loading fails.
    void SetUp() override { ASSERT_EQ(LoadText(file, kFile), 0) << log.Text(); }
    CapturedLog log;
    NEXUSReaderFile file;
};

TEST_F(SetFile, NamesInListOrder) {
    EXPECT_EQ(CharacterSetNames(file), (Lines{"tail", "first"}));
    EXPECT_EQ(CharSetName(file, 1), "first");
    EXPECT_EQ(CharSetName(file, 5), "");
    RenameCharSet(file, 0, "Tail characters");
    EXPECT_EQ(CharacterSetNames(file), (Lines{"Tail characters", "first"}));
}

TEST_F(SetFile, MembersGoLeftOthersRight) {
    Lines in, out;
    CharSetToLines(file, 0, in, out);
    EXPECT_EQ(in, (Lines{"  3\ttail", "  4\teyes"}));
    EXPECT_EQ(out, (Lines{"  1\twings", "  2\t(untitled)"}));
}

// The result counts the lines passed in, not the members stored: four lines give 4, though "no
// tab" reads as 0 and 9 exceeds the four characters. The old members 3 and 4 are replaced, not
// added to.
TEST_F(SetFile, LinesBackIntoTheSet) {
    const Lines in = {"  2\t(untitled)", "no tab", "  9\tbeyond the matrix", "  1\twings"};
    EXPECT_EQ(CharSetFromLines(file, 0, in), 4);
    Lines members, others;
    CharSetToLines(file, 0, members, others);
    EXPECT_EQ(members, (Lines{"  1\twings", "  2\t(untitled)"}));
    EXPECT_EQ(others, (Lines{"  3\ttail", "  4\teyes"}));
}

TEST_F(SetFile, AnEmptyLeftListEmptiesTheSet) {
    EXPECT_EQ(CharSetFromLines(file, 1, {}), 0);
    Lines in, out;
    CharSetToLines(file, 1, in, out);
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(out.size(), 4u);
}

}  // namespace
