// Blocks of cells as clipboard text: writing them, reading pasted text, and the check of
// pasted values against the rules of typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/CellBlock.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Two taxa by three characters of states 0 and 1 (symbols "012"): cells 0 1 (01) / ? - {01}.
struct SmallMatrix : ::testing::Test {
    void SetUp() override {
        data.SetSymbols("012");
        data.NewMatrix(2, 3);
        data.GetIthTaxon(0)->SetName("Alpha");
        data.GetIthTaxon(1)->SetName("Beta gamma");
        // State sets are bit masks: 1 is state 0, 2 is state 1 and 3 is both. The sign decides how
        // a set is written, '+' as (01) and '/' as {01}. Cell (1, 0) is not set, so it stays
        // missing and is written "?".
        data.SetAttributeState(0, 0, 1, 0);
        data.SetAttributeState(0, 1, 2, 0);
        data.SetAttributeState(0, 2, 3, '+');
        data.SetAttributeState(1, 1, kMissingOrGap, '-');
        data.SetAttributeState(1, 2, 3, '/');
    }
    Data data;
};

TEST_F(SmallMatrix, BlocksAreTabSeparatedLinesInNEXUSForm) {
    // The numbers are top, left, bottom and right, with both ends included: 0, 1, 1, 2 means both
    // taxa and the last two characters. The flag puts the taxon name in front of each line.
    EXPECT_EQ(BlockText(data, 0, 1, 1, 2, false), "1\t(01)\r\n-\t{01}\r\n");
    EXPECT_EQ(BlockText(data, 0, 0, 1, 2, true), "Alpha\t0\t1\t(01)\r\nBeta gamma\t?\t-\t{01}\r\n");
}

TEST(CellBlock, PastedTextIsSplitByTabsOrBlanks) {
    struct Case {
        const char* text;
        Rows rows;
    };
    // With tabs, blanks inside a field stay ("Beta gamma"), those round it go, and two tabs in a
    // row enclose an empty field. Without tabs, a run of blanks is one separator. Line ends may be
    // of either kind, and blank lines at the end add no rows.
    const Case cases[] = {
        {"0\t1\r\n?\t-\r\n", {{"0", "1"}, {"?", "-"}}},
        {"0\t1\n?\t-", {{"0", "1"}, {"?", "-"}}},
        {"0  1   (01)\n 1 0\n\n", {{"0", "1", "(01)"}, {"1", "0"}}},
        {"Beta gamma\t0\t\t1\n", {{"Beta gamma", "0", "", "1"}}},
        {" 0 \t 1\n", {{"0", "1"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseBlock(c.text), c.rows);
        // Its shape, counted without making the fields, is the parsed block's.
        const BlockShape shape = ShapeOfBlock(c.text);
        // For the blank-separated case this gives 2 rows, a widest row of 3 and 5 fields in all.
        long long fields = 0;
        long long widest = 0;
        for (const std::vector<std::string>& row : c.rows) {
            fields += static_cast<long long>(row.size());
            widest = std::max(widest, static_cast<long long>(row.size()));
        }
        EXPECT_EQ(shape.rows, static_cast<long long>(c.rows.size()));
        EXPECT_EQ(shape.widest, widest);
        EXPECT_EQ(shape.fields, fields);
    }
}

TEST(CellBlock, NEXUSSetsReadAsTyped) {
    // Round brackets turn into "+" between states and braces into "/", with commas and blanks
    // dropped. A set of one state loses its brackets, and an unclosed set is returned as it came.
    const std::pair<const char*, const char*> cases[] = {
        {"(01)", "0+1"}, {"{012}", "0/1/2"}, {"(1)", "1"}, {"0", "0"},        {"?", "?"},
        {"0/1", "0/1"},  {"(01", "(01"},     {"{}", ""},   {"(0, 1)", "0+1"}, {"{0 1}", "0/1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedFormOf(c.first), c.second) << c.first;
    }
}

TEST_F(SmallMatrix, TaxonNamesAreRecognisedInTheFirstColumn) {
    EXPECT_TRUE(StartsWithTaxonNames(data, {{"alpha", "0"}, {"Beta gamma", "1"}}));
    // One row whose first field is no taxon name is enough to make the column data. The comparison
    // ignores case, as "alpha" above shows.
    EXPECT_FALSE(StartsWithTaxonNames(data, {{"Alpha", "0"}, {"0", "1"}}));
    EXPECT_FALSE(StartsWithTaxonNames(data, {}));
}

TEST_F(SmallMatrix, TheFirstBadValueIsFound) {
    struct Case {
        Rows rows;
        int top;
        int left;
        int row;
        int column;
        long result;
    };
    const Case cases[] = {
        {{{"0", "(01)"}, {"{01}", "-"}}, 0, 0, -1, -1, 0},
        {{{"0", "1"}, {"1", "x"}}, 0, 0, 1, 1, -2},
        {{{"2"}}, 1, 2, 0, 0, -1},                     // a symbol of the matrix, no state here
        {{{"0", "1", "0", "junk"}}, 0, 1, -1, -1, 0},  // beyond the last column: not looked at
        {{{"0"}, {"junk"}}, 1, 0, -1, -1, 0},          // beyond the last row
    };
    for (const Case& c : cases) {
        // Positions in the answer count from the corner of the block, not of the matrix: the "2"
        // pasted at cell (1, 2) is reported at 0, 0. A row of -1 means that no bad value was
        // found.
        const BadValue bad = FirstBadValue(data, c.top, c.left, c.rows);
        EXPECT_EQ(bad.row, c.row);
        EXPECT_EQ(bad.column, c.column);
        // With no bad value c.row is -1 and must not be used to index the rows.
        if (c.row >= 0) {
            EXPECT_EQ(bad.result, c.result);
            EXPECT_EQ(bad.text, c.rows[c.row][c.column]);
        }
    }
}

}  // namespace
