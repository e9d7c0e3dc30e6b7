// PrintMatrix: the printout of a matrix, its drawing page by page, and the print job.
#include "editor/MatrixPrinter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/Document.h"
#include "framework/GridSelection.h"
#include "framework/Handles.h"
#include "framework/ModelText.h"
#include "framework/Port.h"
#include "framework/SpreadSheet.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

// The width of the wide pen of the outer borders, in points.
const int kWidePenPoints = 2;
// Taxon names print with at most this many characters.
const int kLabelCharacters = 31;
// The name column is never wider than this many inches.
const int kLabelInches = 2;
// A column has room for at least this many characters, as the matrix view's grid starts
// with. (The grid widens its cells to fit the column numbers in its own screen font; the
// printout fits its numbers itself, so that the pages do not depend on the screen.)
const int kCellCharacters = 4;

void Line(int x1, int y1, int x2, int y2) {
    Port.DrawLine(POINT{x1, y1}, POINT{x2, y2});
}

// Pen width and colour are state of the shared Port, so code that takes the wide pen calls this
// afterwards; otherwise the next rules would come out wide too.
void ThinPen() {
    Port.SetPenWidth(1, 0);
    Port.Black();
}

// The block of the matrix a printout shows: taxa and characters, from 0.
struct Block {
    int firstTaxon = 0;
    int taxa = 0;
    int firstCharacter = 0;
    int characters = 0;
};

Block WholeMatrix(TavikView& view) {
    VSpreadSheet* grid = view.GetSpreadSheet();
    Block block;
    block.taxa = grid != nullptr ? grid->GetNumRows() : 0;
    block.characters = grid != nullptr ? grid->GetNumCols() : 0;
    return block;
}

Block SelectedBlock(const GridSelection& selection) {
    Block block;
    block.firstTaxon = selection.Top();
    block.taxa = selection.Bottom() - selection.Top() + 1;
    block.firstCharacter = selection.Left();
    block.characters = selection.Right() - selection.Left() + 1;
    return block;
}

int DigitsOf(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// The length of the longest text of each character of the block: its number in the
// header row, or a cell as the grid shows it (marks included).
std::vector<int> LongestCellTexts(TavikView& view, const Block& block) {
    std::vector<int> longest(static_cast<std::size_t>(std::max(0, block.characters)), 0);
    for (int k = 0; k < block.characters; ++k) {
        longest[static_cast<std::size_t>(k)] = DigitsOf(block.firstCharacter + k + 1);
    }
    for (int t = block.firstTaxon; t < block.firstTaxon + block.taxa; ++t) {
        for (int k = 0; k < block.characters; ++k) {
            const int length =
                static_cast<int>(std::strlen(view.GetCellContents(t, block.firstCharacter + k)));
            int& column = longest[static_cast<std::size_t>(k)];
            column = std::max(column, length);
        }
    }
    return longest;
}

int LongestName(TavikView& view, const Block& block) {
    NEXUSReaderFile* file = view.GetNEXUSFile();
    int longest = 0;
    for (int t = block.firstTaxon; file != nullptr && t < block.firstTaxon + block.taxa; ++t) {
        const char* name = file->GetIthTaxonName(t);
        const int length = name != nullptr ? static_cast<int>(std::strlen(name)) : 0;
        longest = std::max(longest, std::min(length, kLabelCharacters));
    }
    return longest;
}

// The name of the document as the view's window title shows it ("Untitled" without one).
std::string DocumentTitle(TavikView& view) {
    char title[256] = "";
    if (view.GetHandle() != nullptr) {
        GetWindowTextA(view.GetHandle(), title, sizeof title);
    }
    if (title[0] == '\0') {
        VDocument* document = view.GetDocument();
        const char* name = document != nullptr ? document->GetFileName() : nullptr;
        CopyText(title, sizeof title, name != nullptr && name[0] != '\0' ? name : "Untitled");
    }
    return title;
}

std::string Today() {
    char date[128] = "";
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, date, sizeof date) <=
        0) {
        date[0] = '\0';
    }
    return date;
}

// The page's header line above the table: the title on the left, the date in the middle
// and "page N of M" on the right; the title gives way to the date.
void DrawPageHeader(const MatrixPrintout& printout, const PrintedPage& page) {
    const PagePlan& plan = printout.plan;
    const int top = plan.top - plan.lineHeight;
    const int right = plan.left + plan.width;
    const int middle = plan.left + plan.width / 2;
    char number[48];
    std::snprintf(number, sizeof number, "page %d of %d", page.number,
                  static_cast<int>(plan.pages.size()));
    const int dateWidth =
        Port.TextWidth(printout.date.c_str(), static_cast<int>(printout.date.size()));
    const int gap = printout.labelPadding;
    VRect titleBox(plan.left, top, middle - dateWidth / 2 - gap, plan.top);
    VRect dateBox(middle - dateWidth / 2 - gap, top, middle + dateWidth / 2 + gap, plan.top);
    VRect numberBox(middle + dateWidth / 2 + gap, top, right, plan.top);
    Port.DrawString(titleBox, printout.title.c_str(), 'l', 0);
    Port.DrawString(dateBox, printout.date.c_str(), 'c', 0);
    Port.DrawString(numberBox, number, 'r', 0);
}

int Lines(const PrintedPage& page) {
    return page.taxonCount + (page.hasHeaderRow ? 1 : 0);
}

int Bottom(const PagePlan& plan, const PrintedPage& page) {
    return plan.top + Lines(page) * plan.lineHeight;
}

// The top of the line of taxon `index` of the page.
int TaxonTop(const PagePlan& plan, const PrintedPage& page, int index) {
    return plan.top + (index + (page.hasHeaderRow ? 1 : 0)) * plan.lineHeight;
}

void DrawVerticalRules(const PagePlan& plan, const PrintedPage& page) {
    const int bottom = Bottom(plan, page);
    Port.WidePen(kWidePenPoints);
    Line(plan.left, plan.top, plan.left, bottom);
    ThinPen();
    Line(plan.ColumnsLeft(), plan.top, plan.ColumnsLeft(), bottom);
    for (int c = page.firstCharacter; c < page.firstCharacter + page.characterCount; ++c) {
        const int x = plan.ColumnLeft(c) + plan.ColumnWidth(c);
        Line(x, plan.top, x, bottom);
    }
    if (page.endsCharacters) {
        const int right = plan.ColumnsRight(page);
        Port.WidePen(kWidePenPoints);
        Line(right, plan.top, right, bottom);
        ThinPen();
    }
}

void DrawHorizontalRules(const PagePlan& plan, const PrintedPage& page) {
    const int left = plan.left;
    const int right = plan.ColumnsRight(page);
    if (page.hasHeaderRow) {
        Port.WidePen(kWidePenPoints);
        Line(left, plan.top, right, plan.top);
    }
    ThinPen();
    for (int line = 0; line <= Lines(page); ++line) {
        const int y = plan.top + line * plan.lineHeight;
        Line(left, y, right, y);
    }
    if (page.endsTaxa) {
        Port.WidePen(kWidePenPoints);
        Line(left, Bottom(plan, page), right, Bottom(plan, page));
        ThinPen();
    }
}

void DrawHeaderRow(const PagePlan& plan, const PrintedPage& page) {
    for (int c = page.firstCharacter; c < page.firstCharacter + page.characterCount; ++c) {
        const int x = plan.ColumnLeft(c);
        VRect box(x, plan.top, x + plan.ColumnWidth(c), plan.top + plan.lineHeight);
        Port.LtGray();
        Port.PaintRect(box);
        Port.Black();
        char number[16];
        std::snprintf(number, sizeof number, "%d", c + 1);
        Port.DrawString(box, number, 'c', 0);
    }
}

void DrawRows(TavikView& view, const MatrixPrintout& printout, const PrintedPage& page) {
    const PagePlan& plan = printout.plan;
    NEXUSReaderFile* file = view.GetNEXUSFile();
    VSpreadSheet* grid = view.GetSpreadSheet();
    const int taxa = grid != nullptr ? grid->GetNumRows() : 0;
    for (int k = 0; k < page.taxonCount && page.firstTaxon + k < taxa; ++k) {
        const int taxon = page.firstTaxon + k;
        const int top = TaxonTop(plan, page, k);
        const char* name = file != nullptr ? file->GetIthTaxonName(taxon) : nullptr;
        VRect label(plan.left + printout.labelPadding, top,
                    plan.ColumnsLeft() - printout.labelPadding / 2, top + plan.lineHeight);
        // At most kLabelCharacters bytes, never cutting a character of a UTF-8 name.
        const std::string whole = name != nullptr ? name : "";
        const std::string shown = whole.substr(0, ModelTextPrefix(whole, kLabelCharacters));
        Port.DrawString(label, shown.c_str(), 'l', 0);
        for (int c = page.firstCharacter; c < page.firstCharacter + page.characterCount; ++c) {
            const int x = plan.ColumnLeft(c);
            VRect cell(x, top, x + plan.ColumnWidth(c), top + plan.lineHeight);
            Port.DrawString(cell, view.GetCellContents(taxon, c), 'c', 0);
        }
    }
}

// The pages of `plan` the print dialog chose.
std::vector<PrintedPage> ChosenPages(const PagePlan& plan) {
    if (Port.GetPageChoice() != kPageNumbers) {
        return plan.pages;
    }
    std::vector<PrintedPage> chosen;
    for (const PrintedPage& page : plan.pages) {
        if (page.number >= Port.GetFirstPage() && page.number <= Port.GetLastPage()) {
            chosen.push_back(page);
        }
    }
    return chosen;
}

void ShowWhyNothingPrints(PagePlan::Problem problem) {
    Message(kMessageError, problem == PagePlan::kNoColumnFits
                               ? "The matrix is not printed: not one character column fits "
                                 "beside the names on the printer's page."
                               : "The matrix is not printed: not one taxon fits below the "
                                 "header row on the printer's page.");
}

}  // namespace

MatrixPrintout PlanMatrixPrintout(TavikView& view, HDC printer, const GridSelection* selection) {
    const Block block = selection != nullptr && !selection->IsEmpty() ? SelectedBlock(*selection)
                                                                      : WholeMatrix(view);
    const int resolution = printer != nullptr ? GetDeviceCaps(printer, LOGPIXELSY) : 300;
    const int sheetWidth = printer != nullptr ? GetDeviceCaps(printer, PHYSICALWIDTH) : 0;
    const int sheetHeight = printer != nullptr ? GetDeviceCaps(printer, PHYSICALHEIGHT) : 0;
    VFont* font = view.GetBaseFont();
    const int points = font != nullptr ? font->GetFontRec().pointSize : 8;
    const int characterWidth = NominalCharacterWidth(points, resolution);

    MatrixPrintout printout;
    printout.labelPadding = characterWidth;
    PrintSizes sizes;
    // The printing rectangle: the sheet less one inch on every side (VPort::PrintingRect).
    sizes.left = resolution;
    sizes.top = resolution;
    sizes.right = sheetWidth - resolution;
    sizes.bottom = sheetHeight - resolution;
    sizes.lineHeight = static_cast<int>(1.5 * static_cast<int>(resolution / 72.0 * points));
    sizes.labelWidth = PrintedLabelWidth(LongestName(view, block), characterWidth,
                                         printout.labelPadding, kLabelInches * resolution);
    for (int longest : LongestCellTexts(view, block)) {
        sizes.columnWidths.push_back(PrintedColumnWidth(longest, kCellCharacters, characterWidth));
    }
    sizes.firstCharacter = block.firstCharacter;
    sizes.firstTaxon = block.firstTaxon;
    sizes.taxa = block.taxa;
    printout.plan = PlanMatrixPages(sizes);
    printout.title = DocumentTitle(view);
    printout.date = Today();
    return printout;
}

void DrawMatrixPage(TavikView& view, const MatrixPrintout& printout, const PrintedPage& page) {
    const PagePlan& plan = printout.plan;
    Port.SetMode(kTransparent);
    Port.SelectAFont(view.GetBaseFont());
    Port.Black();
    {
        // The window's title and the date are the system's ANSI texts.
        ModelTextScope systemTexts(false);
        DrawPageHeader(printout, page);
    }
    // The names and cells in the matrix's own text form (ANSI or UTF-8).
    ModelTextScope texts(view.TextIsUtf8());
    DrawVerticalRules(plan, page);
    DrawHorizontalRules(plan, page);
    if (page.hasHeaderRow) {
        DrawHeaderRow(plan, page);
    }
    DrawRows(view, printout, page);
    Port.SetMode(kOpaque);
}

int PrintMatrix(TavikView& view, MatrixPrintout* used) {
    // The page range offered is that of the printer as it is set now; the job's own
    // context, which the dialog may have given another paper, decides the pages.
    OwnedDC printer(Port.GetPrinterIC());
    const MatrixPrintout offered = PlanMatrixPrintout(view, printer.Get(), nullptr);
    printer.Reset();
    VSpreadSheet* grid = view.GetSpreadSheet();
    const GridSelection* selection =
        grid != nullptr && !grid->GetSelection().IsEmpty() ? &grid->GetSelection() : nullptr;
    const int pages = std::max(1, static_cast<int>(offered.plan.pages.size()));
    if (!Port.StartDocA(TheApp != nullptr ? TheApp->GetTitle() : "Tavik", 1, pages,
                        selection != nullptr)) {
        return 0;
    }
    const MatrixPrintout printout = PlanMatrixPrintout(
        view, Port.GetDC(), Port.GetPageChoice() == kSelectionOnly ? selection : nullptr);
    if (used != nullptr) {
        *used = printout;
    }
    if (printout.plan.problem != PagePlan::kPrintable) {
        Port.SetCancelled(1);
        Port.EndDoc();
        ShowWhyNothingPrints(printout.plan.problem);
        return 0;
    }
    const std::vector<PrintedPage> chosen = ChosenPages(printout.plan);
    if (chosen.empty()) {
        Port.SetCancelled(1);
        Port.EndDoc();
        char text[160];
        std::snprintf(text, sizeof text,
                      "Nothing is printed: the matrix has %d pages on this paper, and pages %d "
                      "to %d are none of them.",
                      static_cast<int>(printout.plan.pages.size()), Port.GetFirstPage(),
                      Port.GetLastPage());
        Message(kMessageError, text);
        return 0;
    }
    int printed = 0;
    for (const PrintedPage& page : chosen) {
        // Each page is shown in the cancel box, which the user may press between pages.
        if (!Port.ShowPrintingPage(++printed, static_cast<int>(chosen.size())) ||
            !Port.StartPage()) {
            break;
        }
        DrawMatrixPage(view, printout, page);
        if (!Port.EndPage()) {
            break;
        }
    }
    Port.EndDoc();
    return 1;
}
