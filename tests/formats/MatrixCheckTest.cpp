// The matrix check over small matrices: what each kind of finding takes, the counts of
// cells by kind and the report of a fixture.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formats/MatrixCheck.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

// A matrix of standard data with the given rows ("name cells", separated by commas) and
// optional STATELABELS.
std::string Matrix(int nchar, const std::string& rows, const std::string& labels = "") {
    // The number of taxa is the number of commas plus one: "a 00,b 01" has one comma and gives
    // NTAX=2. A comma can therefore stand nowhere else in the rows.
    std::string text = "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=" +
                       std::to_string(std::count(rows.begin(), rows.end(), ',') + 1) +
                       " NCHAR=" + std::to_string(nchar) +
                       ";\nFORMAT SYMBOLS=\"012\" MISSING=? GAP=-;\n";
    if (!labels.empty()) {
        text += "STATELABELS " + labels + ";\n";
    }
    std::string matrix = rows;
    for (char& c : matrix) {
        if (c == ',') {
            c = '\n';
        }
    }
    return text + "MATRIX\n" + matrix + "\n;\nEND;\n";
}

std::string Summary(const std::string& nexus) {
    NEXUSReaderFile file;
    CapturedLog log;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
    // load the summary is still made and compared.
    EXPECT_EQ(LoadText(file, nexus), 0) << log.Text();
    return MatrixCheckSummary(CheckMatrix(file.GetData()));
}

}  // namespace

TEST(MatrixCheck, FindsEachKind) {
    struct Case {
        const char* what;
        std::string nexus;
        const char* summary;
    };
    // In the clean matrix both characters have 0 in two taxa and 1 in two, which is enough to be
    // informative. An uncertain {12} adds no taxon to state 1 or 2, so with 0, 0, 1, {12} state 1
    // stays in one sure taxon and the character is uninformative. With the labels "absent present
    // huge" and "small", the first character does not use its state 2, and the second uses its
    // state 1 without a name for it.
    const Case cases[] = {
        {"clean", Matrix(2, "a 00,b 01,c 10,d 11"), "4 taxa, 2 characters: nothing found"},
        {"duplicate rows", Matrix(2, "a 01,b 10,c 01,d 10,e 11"),
         "5 taxa, 2 characters: 2 duplicate rows"},
        {"two missing rows are alike too", Matrix(2, "a 01,b ??,c ??,d 10,e 01,f 10"),
         "6 taxa, 2 characters: 3 duplicate rows, 2 taxa with every cell missing"},
        {"a gap is no missing cell", Matrix(2, "a 01,b -?,c 10,d 11,e 00"),
         "5 taxa, 2 characters: nothing found"},
        {"constant with missing and gaps", Matrix(2, "a 00,b 0?,c -1,d 01,e 00"),
         "5 taxa, 2 characters: 1 duplicate row, 1 constant character"},
        {"a polymorphism breaks constancy", Matrix(1, "a 0,b (01),c 0"),
         "3 taxa, 1 character: 1 duplicate row, 1 parsimony-uninformative character"},
        {"an autapomorphy is uninformative", Matrix(1, "a 0,b 0,c 1"),
         "3 taxa, 1 character: 1 duplicate row, 1 parsimony-uninformative character"},
        {"two states in two taxa each inform", Matrix(1, "a 0,b 0,c 1,d 1"),
         "4 taxa, 1 character: 2 duplicate rows"},
        {"uncertain cells do not count as taxa", Matrix(1, "a 0,b 0,c 1,d {12}"),
         "4 taxa, 1 character: 1 duplicate row, 1 parsimony-uninformative character"},
        {"named states unused and used unnamed",
         Matrix(2, "a 00,b 01,c 10,d 11", "1 absent present huge, 2 small"),
         "4 taxa, 2 characters: 1 state declared but unused, 1 state used but unnamed"},
        {"without names no state is listed", Matrix(1, "a 0,b 0,c 2,d 2"),
         "4 taxa, 1 character: 2 duplicate rows"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Summary(row.nexus), row.summary);
    }
}

TEST(MatrixCheck, CountsCellsByKind) {
    NEXUSReaderFile file;
    CapturedLog log;
    // Nine cells, each counted under one kind: the 0 of a, the 1 of b and the three of c are
    // single, (01) is polymorphic, {12} uncertain, and b adds one gap and one missing cell.
    ASSERT_EQ(LoadText(file, Matrix(3, "a 0(01){12},b -?1,c 201")), 0) << log.Text();
    const MatrixCheck check = CheckMatrix(file.GetData());
    EXPECT_EQ(check.single, 5);
    EXPECT_EQ(check.polymorphic, 1);
    EXPECT_EQ(check.uncertain, 1);
    EXPECT_EQ(check.missing, 1);
    EXPECT_EQ(check.gap, 1);
    EXPECT_EQ(check.other, 0);
}

// Names the reader refuses twice (edited names, other formats) and states beyond the
// symbols (a shortened symbol list) come from edits of the matrix.
TEST(MatrixCheck, FindsNamesAlikeAndStatesWithoutSymbols) {
    NEXUSReaderFile file;
    CapturedLog log;
    ASSERT_EQ(LoadText(file, Matrix(2, "a 00,b 01,c 10,d 11")), 0) << log.Text();
    Data& data = file.GetData();
    // Names are compared without regard to case, so "A" at index 2 is the same name as "a" at
    // index 0.
    data.GetIthTaxon(2)->SetName("A");
    // State n is bit n of the cell's value. The matrix has the three symbols 0, 1 and 2, so state
    // 5 has none.
    SetCell(data, 1, 0, 1L << 5);
    // State 0 has a symbol and state 7 has not; one such state is enough for the cell to count,
    // and it counts once.
    SetCell(data, 3, 1, (1L << 0) | (1L << 7), Attribute::kStateSet, Attribute::kPolymorphic);
    const MatrixCheck check = CheckMatrix(data);
    ASSERT_EQ(check.duplicateNames.size(), 1u);
    EXPECT_EQ(check.duplicateNames[0], (std::vector<int>{0, 2}));
    EXPECT_EQ(check.cellsWithoutSymbol, 2);
    ASSERT_EQ(check.firstCellsWithoutSymbol.size(), 2u);
    EXPECT_EQ(check.firstCellsWithoutSymbol[1].taxon, 3);
    EXPECT_EQ(check.firstCellsWithoutSymbol[1].character, 1);
}

TEST(MatrixCheck, WritesTheReportOfTheFixture) {
    NEXUSReaderFile file;
    CapturedLog log;
    // The directory is used only to open the file. The loader and the report get the bare name, so
    // the expected text does not depend on where the test data lies.
    std::istringstream in(ReadFileText(TestDataPath("check_matrix.nex")));
    ASSERT_EQ(LoadNEXUS(file, in, "check_matrix.nex"), 0) << log.Text();
    std::ostringstream report;
    WriteMatrixCheck(report, file.GetData(), CheckMatrix(file.GetData()), "check_matrix.nex");
    EXPECT_EQ(report.str(), ReadFileText(TestDataPath("check_matrix.txt")));
}

// Long lists stop after the first entries and say how many more there are; runs of
// characters are written as ranges.
TEST(MatrixCheck, ShortensLongLists) {
    std::string rows;
    for (int t = 0; t < 150; ++t) {
        // A comma goes before each row but the first, which gives the 149 commas that Matrix()
        // turns into NTAX=150.
        rows += (t > 0 ? "," : "") + std::string("t") + std::to_string(t) + " ???";
    }
    NEXUSReaderFile file;
    CapturedLog log;
    ASSERT_EQ(LoadText(file, Matrix(3, rows)), 0) << log.Text();
    std::ostringstream report;
    WriteMatrixCheck(report, file.GetData(), CheckMatrix(file.GetData()), "long");
    const std::vector<std::string> lines = Lines(report.str());
    // Whole lines are looked for, so the indentation counts too. Of the 150 taxa a list shows 100
    // and leaves 50 to the closing line, and the three characters, alike in having no state at
    // all, are joined to "1-3".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Taxa with every cell missing: 150"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  ... and 50 more"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  1-3"), lines.end());
}
