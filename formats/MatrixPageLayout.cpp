// PlanMatrixPages: the grid of pages of a printed matrix.
#include "formats/MatrixPageLayout.h"

#include <algorithm>

namespace {

// The number of pages of `perPage` items needed for `rest` items (none when rest <= 0).
int FurtherPages(int rest, int perPage) {
    return rest > 0 ? (rest + perPage - 1) / perPage : 0;
}

// The characters page column `column` shows.
void PlaceColumns(const PagePlan& plan, int characters, int column, PrintedPage& page) {
    if (column == 0) {
        page.firstCharacter = 0;
        page.characterCount = std::min(plan.firstPageColumns, characters);
    } else {
        page.firstCharacter = (column - 1) * plan.columnsPerPage + plan.firstPageColumns;
        page.characterCount = std::min(plan.columnsPerPage, characters - page.firstCharacter);
    }
    page.hasLabels = column == 0;
    page.endsCharacters = page.firstCharacter + page.characterCount >= characters;
}

// The taxa band `row` shows: the first band gives its first line to the header row.
void PlaceRows(const PagePlan& plan, int taxa, int row, PrintedPage& page) {
    if (row == 0) {
        page.firstTaxon = 0;
        page.taxonCount = std::min(plan.linesPerPage - 1, taxa);
    } else {
        page.firstTaxon = row * plan.linesPerPage - 1;
        page.taxonCount = std::min(plan.linesPerPage, taxa - page.firstTaxon);
    }
    page.hasHeaderRow = row == 0;
    page.endsTaxa = page.firstTaxon + page.taxonCount >= taxa;
}

}  // namespace

PagePlan PlanMatrixPages(const PrintSizes& sizes) {
    PagePlan plan;
    plan.left = sizes.left;
    plan.top = sizes.top + sizes.lineHeight;
    plan.width = sizes.right - sizes.left;
    plan.height = sizes.bottom - sizes.top - 2 * sizes.lineHeight;
    plan.cellWidth = sizes.cellWidth;
    plan.lineHeight = sizes.lineHeight;
    plan.labelWidth = sizes.labelWidth;
    if (sizes.cellWidth <= 0 || plan.width < sizes.cellWidth) {
        plan.problem = PagePlan::kNoColumnFits;
        return plan;
    }
    if (sizes.lineHeight <= 0 || plan.height < 2 * sizes.lineHeight) {
        plan.problem = PagePlan::kNoTaxonFits;
        return plan;
    }
    plan.columnsPerPage = plan.width / sizes.cellWidth;
    plan.firstPageColumns = std::max(0, (plan.width - sizes.labelWidth) / sizes.cellWidth);
    plan.linesPerPage = plan.height / sizes.lineHeight;
    const int characters = std::max(0, sizes.characters);
    const int taxa = std::max(0, sizes.taxa);
    plan.pagesAcross = 1 + FurtherPages(characters - plan.firstPageColumns, plan.columnsPerPage);
    plan.pagesDown = 1 + FurtherPages(taxa - (plan.linesPerPage - 1), plan.linesPerPage);
    plan.pages.reserve(static_cast<std::size_t>(plan.pagesAcross) * plan.pagesDown);
    for (int row = 0; row < plan.pagesDown; ++row) {
        for (int column = 0; column < plan.pagesAcross; ++column) {
            PrintedPage page;
            page.number = static_cast<int>(plan.pages.size()) + 1;
            page.pageRow = row;
            page.pageColumn = column;
            PlaceColumns(plan, characters, column, page);
            PlaceRows(plan, taxa, row, page);
            plan.pages.push_back(page);
        }
    }
    return plan;
}
