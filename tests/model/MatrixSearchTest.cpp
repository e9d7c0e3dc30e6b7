// Find over a small matrix: cell values in rows and in columns from a place on, wrapping,
// and names by part.
#include <gtest/gtest.h>

#include "model/MatrixSearch.h"
#include "tests/TestSupport.h"

namespace {

// a: 0 1 (01)     b: ? 1 -     c: 0 {01} 1
const char kMatrix[] =
    "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Alpha 'Beta gamma' Gamma; END;\n"
    "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT SYMBOLS=\"01\" MISSING=? GAP=-;\n"
    "CHARLABELS wings 'Body size' colour;\n"
    "MATRIX Alpha 01(01) 'Beta gamma' ?1- Gamma 0{01}1; END;\n";

class MatrixSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        CapturedLog log;
        ASSERT_EQ(LoadText(file, kMatrix), 0) << log.Text();
    }
    NEXUSReaderFile file;
};

}  // namespace

TEST_F(MatrixSearch, FindsCellValuesFromAPlaceOnAndWraps) {
    struct Case {
        const char* value;
        bool byColumns;
        int startRow, startCol;
        int row, col;  // -1, -1: not found
    };
    const Case cases[] = {
        {"0", false, -1, -1, 0, 0},  // from the first cell, which counts
        {"0", false, 0, 0, 2, 0},    // after the start
        {"0", false, 2, 0, 0, 0},    // wraps to the first
        {"0", true, -1, -1, 0, 0},
        {"1", false, 0, 1, 1, 1},       // along the row, then the next
                                        // row
        {"1", true, 0, 1, 1, 1},        // down the column
        {"1", true, 1, 1, 2, 2},        // the next column from its top
        {"(01)", false, -1, -1, 0, 2},  // polymorphic, in NEXUS form
        {"0+1", false, 0, 2, 0, 2},     // the start cell itself comes last
        {"0/1", false, -1, -1, 2, 1},   // uncertain is no polymorphism
        {"{10}", false, -1, -1, 2, 1},
        {"?", false, -1, -1, 1, 0},
        {"-", true, -1, -1, 1, 2},
        {"1+1", false, -1, -1, 0, 1},   // one state however it is written
        {"2", false, -1, -1, -1, -1},   // no symbol of the matrix
        {"01", false, -1, -1, -1, -1},  // not a value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.byColumns ? " by columns" : " by rows") + " from " +
                     std::to_string(c.startRow) + "," + std::to_string(c.startCol));
        CellPattern pattern;
        int row = c.startRow;
        int col = c.startCol;
        const bool parsed = ParseCellPattern(file.GetData(), c.value, pattern);
        const bool found = parsed && FindCell(file.GetData(), pattern, c.byColumns, row, col);
        EXPECT_EQ(found, c.row >= 0);
        if (found) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(col, c.col);
        }
    }
}

TEST_F(MatrixSearch, FindsNamesByPartIgnoringCase) {
    const Data& data = file.GetData();
    EXPECT_EQ(FindTaxon(data, "GAM", -1), 1);
    EXPECT_EQ(FindTaxon(data, "gam", 1), 2);
    EXPECT_EQ(FindTaxon(data, "gam", 2), 1);
    EXPECT_EQ(FindTaxon(data, "alpha", 0), 0);  // the only one, found again
    EXPECT_EQ(FindTaxon(data, "delta", -1), -1);
    EXPECT_EQ(FindTaxon(data, "", -1), -1);
    EXPECT_EQ(FindCharacter(data, "size", -1), 1);
    EXPECT_EQ(FindCharacter(data, "O", 1), 2);
}
