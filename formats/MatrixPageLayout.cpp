// PlanMatrixPages: the grid of pages of a printed matrix, and the widths of its columns.
#include "formats/MatrixPageLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The number of pages of `perPage` items needed for `rest` items (none when rest <= 0).
int FurtherPages(int rest, int perPage) {
    // Rounds the division up, so that a partly filled page counts: 21 items at 10 per page give 30
    // / 10 = 3. `perPage` must be above zero.
    return rest > 0 ? (rest + perPage - 1) / perPage : 0;
}

// Cuts the character columns into pages across: each page takes columns while they fit in
// `room`. Fills the plan's column offsets and returns the first column of each page (at
// least one page, even with no columns).
std::vector<int> CutIntoPagesAcross(PagePlan& plan, int room) {
    std::vector<int> starts{0};
    const int count = static_cast<int>(plan.columnWidths.size());
    plan.columnOffsets.assign(static_cast<std::size_t>(count), 0);
    int used = 0;
    for (int k = 0; k < count; ++k) {
        const int width = plan.columnWidths[static_cast<std::size_t>(k)];
        // The test for `used` keeps a page from being closed while it is empty. With a room of 100
        // and three columns of 40, the offsets are 0, 40 and 0, and the pages start at columns 0
        // and 2.
        if (used > 0 && used + width > room) {
            starts.push_back(k);
            used = 0;
        }
        plan.columnOffsets[static_cast<std::size_t>(k)] = used;
        used += width;
    }
    return starts;
}

// The taxa band `row` shows: the first band gives its first line to the header row.
void PlaceRows(const PagePlan& plan, const PrintSizes& sizes, int row, PrintedPage& page) {
    const int taxa = std::max(0, sizes.taxa);
    int first = 0;
    if (row == 0) {
        page.taxonCount = std::min(plan.linesPerPage - 1, taxa);
    } else {
        // Each earlier band shows linesPerPage taxa except the first, which shows one less, hence
        // the -1. With 10 lines and 25 taxa the bands start at 0, 9 and 19 and hold 9, 10 and 6
        // taxa.
        first = row * plan.linesPerPage - 1;
        page.taxonCount = std::min(plan.linesPerPage, taxa - first);
    }
    page.firstTaxon = sizes.firstTaxon + first;
    page.hasHeaderRow = row == 0;
    page.endsTaxa = first + page.taxonCount >= taxa;
}

}  // namespace

// `character` is numbered as in the matrix and must be one of those printed, since it is turned
// into an index without a check. The offset restarts on each page, so the result holds for the
// page that shows the character.
int PagePlan::ColumnLeft(int character) const {
    const int k = character - firstCharacter;
    return ColumnsLeft() + columnOffsets[static_cast<std::size_t>(k)];
}

int PagePlan::ColumnWidth(int character) const {
    return columnWidths[static_cast<std::size_t>(character - firstCharacter)];
}

int PagePlan::ColumnsRight(const PrintedPage& page) const {
    // A page without characters has no last column to measure, so its right edge is that of the
    // names.
    if (page.characterCount <= 0) {
        return ColumnsLeft();
    }
    const int last = page.firstCharacter + page.characterCount - 1;
    return ColumnLeft(last) + ColumnWidth(last);
}

PagePlan PlanMatrixPages(const PrintSizes& sizes) {
    PagePlan plan;
    plan.left = sizes.left;
    // One line is taken off at the top and one at the bottom, which is why the height loses two.
    plan.top = sizes.top + sizes.lineHeight;
    plan.width = sizes.right - sizes.left;
    plan.height = sizes.bottom - sizes.top - 2 * sizes.lineHeight;
    plan.lineHeight = sizes.lineHeight;
    plan.labelWidth = sizes.labelWidth;
    plan.firstCharacter = sizes.firstCharacter;
    plan.columnWidths = sizes.columnWidths;
    const int room = plan.width - sizes.labelWidth;
    // Starts from the room beside the names, so that a plan without any columns can still fail.
    // Widths of zero or less are refused as well, because CutIntoPagesAcross uses a positive
    // `used` as the sign that a page has a column.
    bool fits = room > 0;
    for (int width : plan.columnWidths) {
        fits = fits && width > 0 && width <= room;
    }
    if (!fits) {
        plan.problem = PagePlan::kNoColumnFits;
        return plan;
    }
    // The line height is tested before it is used as a divisor. Two lines are the least that
    // works, the header row and one taxon; this keeps linesPerPage - 1 above zero.
    if (sizes.lineHeight <= 0 || plan.height < 2 * sizes.lineHeight) {
        plan.problem = PagePlan::kNoTaxonFits;
        return plan;
    }
    plan.linesPerPage = plan.height / sizes.lineHeight;
    const std::vector<int> starts = CutIntoPagesAcross(plan, room);
    const int characters = static_cast<int>(plan.columnWidths.size());
    const int taxa = std::max(0, sizes.taxa);
    plan.pagesAcross = static_cast<int>(starts.size());
    // The first band always exists, even without taxa, and takes linesPerPage - 1 of them. For 25
    // taxa and 10 lines, 16 remain, which makes 1 + 2 = 3 bands, as many as PlaceRows fills.
    plan.pagesDown = 1 + FurtherPages(taxa - (plan.linesPerPage - 1), plan.linesPerPage);
    plan.pages.reserve(static_cast<std::size_t>(plan.pagesAcross) * plan.pagesDown);
    for (int row = 0; row < plan.pagesDown; ++row) {
        for (int column = 0; column < plan.pagesAcross; ++column) {
            PrintedPage page;
            page.number = static_cast<int>(plan.pages.size()) + 1;
            page.pageRow = row;
            page.pageColumn = column;
            const int first = starts[static_cast<std::size_t>(column)];
            // A page ends where the next one starts, and the last page at the end of the columns.
            const int end = column + 1 < plan.pagesAcross
                                ? starts[static_cast<std::size_t>(column) + 1]
                                : characters;
            page.firstCharacter = sizes.firstCharacter + first;
            page.characterCount = end - first;
            page.endsCharacters = end >= characters;
            PlaceRows(plan, sizes, row, page);
            plan.pages.push_back(page);
        }
    }
    return plan;
}

int NominalCharacterWidth(int pointSize, int dotsPerInch) {
    // The factor 0.6 makes the whole product floating point, so nothing is cut off before the
    // rounding: 10 points at 300 dots per inch give 0.6 * 10 * 300 / 72 = 25 pixels.
    return static_cast<int>(std::lround(0.6 * pointSize * dotsPerInch / 72.0));
}

int PrintedColumnWidth(int longestText, int charactersPerCell, int characterWidth) {
    // With cells of 5 characters, each 10 pixels wide, a longest text of 3 gives max(4, 5) * 10 =
    // 50, and one of 7 gives 80.
    return std::max(longestText + 1, charactersPerCell) * characterWidth;
}

int PrintedLabelWidth(int longestName, int characterWidth, int padding, int limit) {
    // A name of 20 characters at 10 pixels with a padding of 4 needs 208 pixels; a limit of 150
    // cuts the column to 150.
    return std::min(longestName * characterWidth + 2 * padding, limit);
}
