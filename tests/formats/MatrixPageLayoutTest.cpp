// Tests of the page plan of a printed matrix: the page grid, which characters and taxa
// each page holds, the header row and label column, and the sizes that cannot print.
#include <gtest/gtest.h>

#include <vector>

#include "formats/MatrixPageLayout.h"

namespace {

// A printing rectangle whose table area is 1000 x 1000 pixels, 50-pixel cells, 20-pixel
// lines and a 200-pixel label column: 20 columns a page, 16 beside the labels, 50 lines.
PrintSizes Sizes(int characters, int taxa) {
    PrintSizes sizes;
    sizes.left = 100;
    sizes.top = 100;
    sizes.right = 1100;
    sizes.bottom = 1140;
    sizes.cellWidth = 50;
    sizes.lineHeight = 20;
    sizes.labelWidth = 200;
    sizes.characters = characters;
    sizes.taxa = taxa;
    return sizes;
}

// Every character printed on exactly one page of each band, every taxon on exactly one
// band of each page column; pages numbered band by band.
void ExpectEachCellOnce(const PagePlan& plan, const PrintSizes& sizes) {
    ASSERT_EQ(plan.pages.size(), static_cast<std::size_t>(plan.pagesAcross * plan.pagesDown));
    for (int row = 0; row < plan.pagesDown; ++row) {
        std::vector<int> seen(static_cast<std::size_t>(sizes.characters), 0);
        for (int column = 0; column < plan.pagesAcross; ++column) {
            const PrintedPage& page =
                plan.pages[static_cast<std::size_t>(row * plan.pagesAcross + column)];
            EXPECT_EQ(page.number, row * plan.pagesAcross + column + 1);
            EXPECT_EQ(page.pageRow, row);
            EXPECT_EQ(page.pageColumn, column);
            EXPECT_EQ(page.hasHeaderRow, row == 0);
            EXPECT_EQ(page.hasLabels, column == 0);
            EXPECT_LE(page.characterCount,
                      column == 0 ? plan.firstPageColumns : plan.columnsPerPage);
            EXPECT_LE(page.taxonCount + (row == 0 ? 1 : 0), plan.linesPerPage);
            for (int c = page.firstCharacter; c < page.firstCharacter + page.characterCount; ++c) {
                ++seen[static_cast<std::size_t>(c)];
            }
        }
        for (int c = 0; c < sizes.characters; ++c) {
            ASSERT_EQ(seen[static_cast<std::size_t>(c)], 1) << "character " << c << " band " << row;
        }
    }
    for (int column = 0; column < plan.pagesAcross; ++column) {
        std::vector<int> seen(static_cast<std::size_t>(sizes.taxa), 0);
        for (int row = 0; row < plan.pagesDown; ++row) {
            const PrintedPage& page =
                plan.pages[static_cast<std::size_t>(row * plan.pagesAcross + column)];
            for (int t = page.firstTaxon; t < page.firstTaxon + page.taxonCount; ++t) {
                ++seen[static_cast<std::size_t>(t)];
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
        int labelWidth;
        int pagesAcross;
        int pagesDown;
        // The last page: first character, characters, first taxon, taxa.
        int lastFirstCharacter;
        int lastCharacters;
        int lastFirstTaxon;
        int lastTaxa;
    };
    const Case cases[] = {
        {"3 taxa, 5 characters: one page", 5, 3, 200, 1, 1, 0, 5, 0, 3},
        {"wider than a page", 40, 3, 200, 3, 1, 36, 4, 0, 3},
        {"characters exactly fill the first page", 16, 3, 200, 1, 1, 0, 16, 0, 3},
        {"one character more", 17, 3, 200, 2, 1, 16, 1, 0, 3},
        {"as many taxa as a page has lines", 5, 50, 200, 1, 2, 0, 5, 49, 1},
        {"taxa fill the first band", 5, 49, 200, 1, 1, 0, 5, 0, 49},
        {"wider and longer", 100, 240, 200, 6, 5, 96, 4, 199, 41},
        {"label column wider than the page", 5, 3, 1200, 2, 1, 0, 5, 0, 3},
        {"no characters", 0, 3, 200, 1, 1, 0, 0, 0, 3},
        {"no taxa", 5, 0, 200, 1, 1, 0, 5, 0, 0},
        {"the benchmark's matrix", 1000, 10000, 200, 51, 201, 996, 4, 9999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSizes sizes = Sizes(c.characters, c.taxa);
        sizes.labelWidth = c.labelWidth;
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

TEST(MatrixPageLayout, QuantitiesComeFromTheArea) {
    const PagePlan plan = PlanMatrixPages(Sizes(40, 60));
    // The table's area leaves one line above (the page's header line) and one below.
    EXPECT_EQ(plan.left, 100);
    EXPECT_EQ(plan.top, 120);
    EXPECT_EQ(plan.width, 1000);
    EXPECT_EQ(plan.height, 1000);
    EXPECT_EQ(plan.columnsPerPage, 20);
    EXPECT_EQ(plan.firstPageColumns, 16);
    EXPECT_EQ(plan.linesPerPage, 50);
    // The second page across starts after the first page's columns, without labels; the
    // second band starts with the taxon after the first band's, without a header row.
    const PrintedPage& second = plan.pages[1];
    EXPECT_EQ(second.firstCharacter, 16);
    EXPECT_EQ(second.characterCount, 20);
    EXPECT_FALSE(second.hasLabels);
    EXPECT_FALSE(second.endsCharacters);
    const PrintedPage& nextBand = plan.pages[static_cast<std::size_t>(plan.pagesAcross)];
    EXPECT_EQ(nextBand.firstTaxon, 49);
    EXPECT_EQ(nextBand.taxonCount, 11);
    EXPECT_FALSE(nextBand.hasHeaderRow);
    EXPECT_TRUE(nextBand.hasLabels);
    EXPECT_FALSE(plan.pages[0].endsTaxa);
}

TEST(MatrixPageLayout, SizesThatCannotPrintGiveNoPages) {
    struct Case {
        const char* what;
        int right;
        int bottom;
        int cellWidth;
        int lineHeight;
        PagePlan::Problem problem;
    };
    const Case cases[] = {
        {"narrower than a cell", 140, 1140, 50, 20, PagePlan::kNoColumnFits},
        {"no width at all", 100, 1140, 50, 20, PagePlan::kNoColumnFits},
        {"cells of no width", 1100, 1140, 0, 20, PagePlan::kNoColumnFits},
        {"room for the header row only", 1100, 179, 50, 20, PagePlan::kNoTaxonFits},
        {"lower than the two header lines", 1100, 130, 50, 20, PagePlan::kNoTaxonFits},
        {"lines of no height", 1100, 1140, 50, 0, PagePlan::kNoTaxonFits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSizes sizes = Sizes(10, 10);
        sizes.right = c.right;
        sizes.bottom = c.bottom;
        sizes.cellWidth = c.cellWidth;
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

}  // namespace
