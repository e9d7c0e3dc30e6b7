// Tests of the page plan of a printed matrix: the page grid, which characters and taxa
// each page holds, the header row, columns of their own widths, a block of the matrix,
// the sizes that cannot print, and the widths of columns and names.
#include <gtest/gtest.h>

#include <vector>

#include "formats/MatrixPageLayout.h"

namespace {

// A printing rectangle whose table area is 1000 x 1000 pixels, 50-pixel cells, 20-pixel
// lines and a 200-pixel label column: 16 columns beside the names, 50 lines a page.
PrintSizes Sizes(int characters, int taxa) {
    PrintSizes sizes;
    sizes.left = 100;
    sizes.top = 100;
    sizes.right = 1100;
    sizes.bottom = 1140;
    sizes.lineHeight = 20;
    sizes.labelWidth = 200;
    sizes.columnWidths.assign(static_cast<std::size_t>(characters), 50);
    sizes.taxa = taxa;
    return sizes;
}

// Every character printed on exactly one page of each band, every taxon on exactly one
// band of each page column; pages numbered band by band; every column inside its page.
void ExpectEachCellOnce(const PagePlan& plan, const PrintSizes& sizes) {
    const int characters = static_cast<int>(sizes.columnWidths.size());
    ASSERT_EQ(plan.pages.size(), static_cast<std::size_t>(plan.pagesAcross * plan.pagesDown));
    for (int row = 0; row < plan.pagesDown; ++row) {
        std::vector<int> seen(static_cast<std::size_t>(characters), 0);
        for (int column = 0; column < plan.pagesAcross; ++column) {
            const PrintedPage& page =
                plan.pages[static_cast<std::size_t>(row * plan.pagesAcross + column)];
            EXPECT_EQ(page.number, row * plan.pagesAcross + column + 1);
            EXPECT_EQ(page.pageRow, row);
            EXPECT_EQ(page.pageColumn, column);
            EXPECT_EQ(page.hasHeaderRow, row == 0);
            EXPECT_LE(page.taxonCount + (row == 0 ? 1 : 0), plan.linesPerPage);
            EXPECT_LE(plan.ColumnsRight(page), plan.left + plan.width);
            for (int c = page.firstCharacter; c < page.firstCharacter + page.characterCount; ++c) {
                ++seen[static_cast<std::size_t>(c - sizes.firstCharacter)];
                EXPECT_GE(plan.ColumnLeft(c), plan.ColumnsLeft());
            }
        }
        for (int c = 0; c < characters; ++c) {
            ASSERT_EQ(seen[static_cast<std::size_t>(c)], 1) << "character " << c << " band " << row;
        }
    }
    for (int column = 0; column < plan.pagesAcross; ++column) {
        std::vector<int> seen(static_cast<std::size_t>(sizes.taxa), 0);
        for (int row = 0; row < plan.pagesDown; ++row) {
            const PrintedPage& page =
                plan.pages[static_cast<std::size_t>(row * plan.pagesAcross + column)];
            for (int t = page.firstTaxon; t < page.firstTaxon + page.taxonCount; ++t) {
                ++seen[static_cast<std::size_t>(t - sizes.firstTaxon)];
            }
        }
        for (int t = 0; t < sizes.taxa; ++t) {
            ASSERT_EQ(seen[static_cast<std::size_t>(t)], 1)
                << "taxon " << t << " column " << column;
        }
    }
}

TEST(MatrixPageLayout, PlansTheGridOfPages) {
    struct Case {
        const char* what;
        int characters;
        int taxa;
        int pagesAcross;
        int pagesDown;
        // The last page: first character, characters, first taxon, taxa.
        int lastFirstCharacter;
        int lastCharacters;
        int lastFirstTaxon;
        int lastTaxa;
    };
    const Case cases[] = {
        {"3 taxa, 5 characters: one page", 5, 3, 1, 1, 0, 5, 0, 3},
        {"wider than a page", 40, 3, 3, 1, 32, 8, 0, 3},
        {"characters exactly fill a page", 16, 3, 1, 1, 0, 16, 0, 3},
        {"one character more", 17, 3, 2, 1, 16, 1, 0, 3},
        {"as many taxa as a page has lines", 5, 50, 1, 2, 0, 5, 49, 1},
        {"taxa fill the first band", 5, 49, 1, 1, 0, 5, 0, 49},
        {"wider and longer", 100, 240, 7, 5, 96, 4, 199, 41},
        {"no characters", 0, 3, 1, 1, 0, 0, 0, 3},
        {"no taxa", 5, 0, 1, 1, 0, 5, 0, 0},
        {"the benchmark's matrix", 10000, 1000, 625, 21, 9984, 16, 999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintSizes sizes = Sizes(c.characters, c.taxa);
        const PagePlan plan = PlanMatrixPages(sizes);
        ASSERT_EQ(plan.problem, PagePlan::kPrintable);
        EXPECT_EQ(plan.pagesAcross, c.pagesAcross);
        EXPECT_EQ(plan.pagesDown, c.pagesDown);
        ASSERT_FALSE(plan.pages.empty());
        const PrintedPage& last = plan.pages.back();
        EXPECT_EQ(last.firstCharacter, c.lastFirstCharacter);
        EXPECT_EQ(last.characterCount, c.lastCharacters);
        EXPECT_EQ(last.firstTaxon, c.lastFirstTaxon);
        EXPECT_EQ(last.taxonCount, c.lastTaxa);
        EXPECT_TRUE(last.endsCharacters);
        EXPECT_TRUE(last.endsTaxa);
        ExpectEachCellOnce(plan, sizes);
    }
}

TEST(MatrixPageLayout, EveryPageHasTheNamesAndTheSameRoomForColumns) {
    const PagePlan plan = PlanMatrixPages(Sizes(40, 60));
    // The table's area leaves one line above (the page's header line) and one below.
    EXPECT_EQ(plan.left, 100);
    EXPECT_EQ(plan.top, 120);
    EXPECT_EQ(plan.width, 1000);
    EXPECT_EQ(plan.height, 1000);
    EXPECT_EQ(plan.linesPerPage, 50);
    EXPECT_EQ(plan.ColumnsLeft(), 300);
    // The second page across starts after the first page's 16 columns, at the same place
    // right of the names; the second band starts with the taxon after the first band's,
    // without a header row.
    const PrintedPage& second = plan.pages[1];
    EXPECT_EQ(second.firstCharacter, 16);
    EXPECT_EQ(second.characterCount, 16);
    EXPECT_EQ(plan.ColumnLeft(16), 300);
    EXPECT_EQ(plan.ColumnLeft(17), 350);
    EXPECT_EQ(plan.ColumnsRight(second), 1100);
    EXPECT_FALSE(second.endsCharacters);
    const PrintedPage& nextBand = plan.pages[static_cast<std::size_t>(plan.pagesAcross)];
    EXPECT_EQ(nextBand.firstTaxon, 49);
    EXPECT_EQ(nextBand.taxonCount, 11);
    EXPECT_FALSE(nextBand.hasHeaderRow);
    EXPECT_FALSE(plan.pages[0].endsTaxa);
}

TEST(MatrixPageLayout, ColumnsOfTheirOwnWidthsFillEachPage) {
    // 800 pixels beside the names: 50-pixel columns, with a 300-pixel one as the fifth.
    PrintSizes sizes = Sizes(30, 3);
    sizes.columnWidths[4] = 300;
    const PagePlan plan = PlanMatrixPages(sizes);
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    // 4 x 50 + 300 + 6 x 50 = 800 on the first page; then 16, then the last 3.
    ASSERT_EQ(plan.pagesAcross, 3);
    EXPECT_EQ(plan.pages[0].characterCount, 11);
    EXPECT_EQ(plan.ColumnLeft(5), 300 + 500);
    EXPECT_EQ(plan.ColumnsRight(plan.pages[0]), 1100);
    EXPECT_EQ(plan.pages[1].firstCharacter, 11);
    EXPECT_EQ(plan.pages[1].characterCount, 16);
    EXPECT_EQ(plan.pages[2].characterCount, 3);
    ExpectEachCellOnce(plan, sizes);
}

TEST(MatrixPageLayout, BlockOfTheMatrixKeepsItsNumbers) {
    // Characters 20 to 59 and taxa 7 to 66 of a larger matrix.
    PrintSizes sizes = Sizes(40, 60);
    sizes.firstCharacter = 20;
    sizes.firstTaxon = 7;
    const PagePlan plan = PlanMatrixPages(sizes);
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    EXPECT_EQ(plan.pagesAcross, 3);
    EXPECT_EQ(plan.pagesDown, 2);
    EXPECT_EQ(plan.pages[0].firstCharacter, 20);
    EXPECT_EQ(plan.pages[0].firstTaxon, 7);
    EXPECT_EQ(plan.pages[1].firstCharacter, 36);
    EXPECT_EQ(plan.ColumnLeft(36), 300);
    EXPECT_EQ(plan.pages[3].firstTaxon, 7 + 49);
    EXPECT_TRUE(plan.pages.back().endsTaxa);
    EXPECT_TRUE(plan.pages.back().endsCharacters);
    ExpectEachCellOnce(plan, sizes);
}

TEST(MatrixPageLayout, SizesThatCannotPrintGiveNoPages) {
    struct Case {
        const char* what;
        int right;
        int bottom;
        int labelWidth;
        int cellWidth;
        int lineHeight;
        PagePlan::Problem problem;
    };
    const Case cases[] = {
        {"no room for a cell beside the names", 340, 1140, 200, 50, 20, PagePlan::kNoColumnFits},
        {"names as wide as the page", 1100, 1140, 1000, 50, 20, PagePlan::kNoColumnFits},
        {"no width at all", 100, 1140, 0, 50, 20, PagePlan::kNoColumnFits},
        {"cells of no width", 1100, 1140, 200, 0, 20, PagePlan::kNoColumnFits},
        {"room for the header row only", 1100, 179, 200, 50, 20, PagePlan::kNoTaxonFits},
        {"lower than the two header lines", 1100, 130, 200, 50, 20, PagePlan::kNoTaxonFits},
        {"lines of no height", 1100, 1140, 200, 50, 0, PagePlan::kNoTaxonFits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSizes sizes = Sizes(10, 10);
        sizes.right = c.right;
        sizes.bottom = c.bottom;
        sizes.labelWidth = c.labelWidth;
        sizes.columnWidths.assign(10, c.cellWidth);
        sizes.lineHeight = c.lineHeight;
        const PagePlan plan = PlanMatrixPages(sizes);
        EXPECT_EQ(plan.problem, c.problem);
        EXPECT_TRUE(plan.pages.empty());
    }
    // Two lines are enough: the header row on the first band, then one taxon a band.
    PrintSizes twoLines = Sizes(3, 2);
    twoLines.bottom = 100 + 4 * 20;
    const PagePlan plan = PlanMatrixPages(twoLines);
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    EXPECT_EQ(plan.linesPerPage, 2);
    EXPECT_EQ(plan.pagesDown, 2);
    ExpectEachCellOnce(plan, twoLines);
}

TEST(MatrixPageLayout, WidthsFollowTheFontSizeAndTheTexts) {
    // 0.6 of the font's size: 8 points at 300 dpi are 33.3 pixels, so 20; at 600 dpi 40.
    EXPECT_EQ(NominalCharacterWidth(8, 300), 20);
    EXPECT_EQ(NominalCharacterWidth(8, 600), 40);
    EXPECT_EQ(NominalCharacterWidth(10, 96), 8);
    struct Case {
        int longest;
        int expected;
    };
    // Four characters at least (the grid's cell); a longer text and one character more.
    const Case cases[] = {{0, 80}, {1, 80}, {3, 80}, {4, 100}, {7, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longest);
        EXPECT_EQ(PrintedColumnWidth(c.longest, 4, 20), c.expected);
    }
    EXPECT_EQ(PrintedLabelWidth(6, 20, 10, 600), 140);
    EXPECT_EQ(PrintedLabelWidth(31, 20, 10, 600), 600);
}

}  // namespace
