// PrintMatrix: the drawing of a printed matrix over its page plan.
#include "editor/MatrixPrinter.h"

#include <cstdio>

#include "editor/TavikView.h"
#include "formats/MatrixPageLayout.h"
#include "framework/App.h"
#include "framework/Document.h"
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

void Line(int x1, int y1, int x2, int y2) {
    Port.DrawLine(POINT{x1, y1}, POINT{x2, y2});
}

void ThinPen() {
    Port.SetPenWidth(1, 0);
    Port.Black();
}

// One page of the table: where its parts lie on the paper.
struct PageFrame {
    const PagePlan& plan;
    const PrintedPage& page;

    int Left() const { return plan.left; }
    int Top() const { return plan.top; }
    int ColumnsLeft() const { return plan.left + (page.hasLabels ? plan.labelWidth : 0); }
    int ColumnsRight() const { return ColumnsLeft() + page.characterCount * plan.cellWidth; }
    int Lines() const { return page.taxonCount + (page.hasHeaderRow ? 1 : 0); }
    int Bottom() const { return plan.top + Lines() * plan.lineHeight; }
    // The top of the line of taxon `index` of the page.
    int TaxonTop(int index) const {
        return plan.top + (index + (page.hasHeaderRow ? 1 : 0)) * plan.lineHeight;
    }
};

void DrawPageHeader(const PageFrame& frame, const char* documentName) {
    VRect band;
    band.Load(frame.Left(), frame.Top() - frame.plan.lineHeight, frame.Left() + frame.plan.width,
              frame.Top());
    Port.DrawString(band, documentName, 'l', 0);
    char number[32];
    std::snprintf(number, sizeof number, "page %d", frame.page.number);
    Port.DrawString(band, number, 'r', 0);
}

void DrawVerticalRules(const PageFrame& frame) {
    ThinPen();
    if (frame.page.hasLabels) {
        Port.WidePen(kWidePenPoints);
        Line(frame.Left(), frame.Top(), frame.Left(), frame.Bottom());
        ThinPen();
    }
    for (int i = 0; i <= frame.page.characterCount; ++i) {
        const int x = frame.ColumnsLeft() + i * frame.plan.cellWidth;
        Line(x, frame.Top(), x, frame.Bottom());
    }
    if (frame.page.endsCharacters) {
        Port.WidePen(kWidePenPoints);
        Line(frame.ColumnsRight(), frame.Top(), frame.ColumnsRight(), frame.Bottom());
        ThinPen();
    }
}

void DrawHorizontalRules(const PageFrame& frame) {
    const int left = frame.page.hasLabels ? frame.Left() : frame.ColumnsLeft();
    const int right = frame.ColumnsRight();
    if (frame.page.hasHeaderRow) {
        Port.WidePen(kWidePenPoints);
        Line(left, frame.Top(), right, frame.Top());
    }
    ThinPen();
    for (int line = 0; line <= frame.Lines(); ++line) {
        const int y = frame.Top() + line * frame.plan.lineHeight;
        Line(left, y, right, y);
    }
    if (frame.page.endsTaxa) {
        Port.WidePen(kWidePenPoints);
        Line(left, frame.Bottom(), right, frame.Bottom());
        ThinPen();
    }
}

void DrawHeaderRow(const PageFrame& frame) {
    for (int i = 0; i < frame.page.characterCount; ++i) {
        VRect box;
        const int x = frame.ColumnsLeft() + i * frame.plan.cellWidth;
        box.Load(x, frame.Top(), x + frame.plan.cellWidth, frame.Top() + frame.plan.lineHeight);
        Port.LtGray();
        Port.PaintRect(box);
        Port.Black();
        char number[16];
        std::snprintf(number, sizeof number, "%d", frame.page.firstCharacter + i + 1);
        Port.DrawString(box, number, 'c', 0);
    }
}

void DrawRows(const PageFrame& frame, TavikView& view) {
    NEXUSReaderFile* file = view.GetNEXUSFile();
    for (int k = 0; k < frame.page.taxonCount; ++k) {
        const int taxon = frame.page.firstTaxon + k;
        const int top = frame.TaxonTop(k);
        if (frame.page.hasLabels && file != nullptr) {
            VRect label;
            label.Load(frame.Left(), top, frame.Left() + frame.plan.labelWidth,
                       top + frame.plan.lineHeight);
            char name[kLabelCharacters + 1];
            CopyText(name, sizeof name, file->GetIthTaxonName(taxon));
            Port.DrawString(label, name, 'l', 0);
        }
        for (int i = 0; i < frame.page.characterCount; ++i) {
            VRect cell;
            const int x = frame.ColumnsLeft() + i * frame.plan.cellWidth;
            cell.Load(x, top, x + frame.plan.cellWidth, top + frame.plan.lineHeight);
            Port.DrawString(cell, view.GetCellContents(taxon, frame.page.firstCharacter + i), 'c',
                            0);
        }
    }
}

void DrawPage(const PageFrame& frame, TavikView& view, const char* documentName) {
    Port.SelectAFont(view.GetBaseFont());
    Port.Black();
    DrawPageHeader(frame, documentName);
    DrawVerticalRules(frame);
    DrawHorizontalRules(frame);
    if (frame.page.hasHeaderRow) {
        DrawHeaderRow(frame);
    }
    DrawRows(frame, view);
}

// The widest character of the printer's own default font. (The view's font would do, but
// a proportional font's widest glyph is several letters wide, which would make cells far
// wider than the grid's.)
int PrinterDefaultMaxCharWidth() {
    HDC dc = Port.GetDC();
    TEXTMETRICA metrics{};
    if (dc != nullptr) {
        SelectionGuard font(dc, GetStockObject(DEVICE_DEFAULT_FONT));
        if (GetTextMetricsA(dc, &metrics) && metrics.tmMaxCharWidth > 0) {
            return metrics.tmMaxCharWidth;
        }
    }
    return Port.MaxCharWidth();
}

// The sizes of the job on the printer the port is bound to: cells as wide as the grid's
// characters per cell in the printer's default font, lines 1.5 times the view's font.
PrintSizes MeasureJob(TavikView& view) {
    VSpreadSheet* grid = view.GetSpreadSheet();
    const int maxCharWidth = PrinterDefaultMaxCharWidth();
    Port.SelectAFont(view.GetBaseFont());
    VRect area;
    Port.PrintingRect(area);
    PrintSizes sizes;
    sizes.left = area.GetLeft();
    sizes.top = area.GetTop();
    sizes.right = area.GetRight();
    sizes.bottom = area.GetBottom();
    sizes.cellWidth = (grid != nullptr ? grid->GetCharsPerCell() : 4) * maxCharWidth;
    sizes.lineHeight = static_cast<int>(1.5 * Port.FontHeight());
    sizes.labelWidth = static_cast<int>(Port.PixelsPerPt(kPrinter) * 72 * 2);
    sizes.characters = grid != nullptr ? grid->GetNumCols() : 0;
    sizes.taxa = grid != nullptr ? grid->GetNumRows() : 0;
    return sizes;
}

const char* DocumentName(TavikView& view) {
    VDocument* document = view.GetDocument();
    const char* name = document != nullptr ? document->GetFileName() : nullptr;
    return name != nullptr && name[0] != '\0' ? name : "Untitled";
}

}  // namespace

int PrintMatrix(TavikView& view, PagePlan* usedPlan) {
    ModelTextScope texts(view.TextIsUtf8());
    if (!Port.StartDocA(TheApp != nullptr ? TheApp->GetTitle() : "Tavik", 0, 0)) {
        return 0;
    }
    const PrintSizes sizes = MeasureJob(view);
    const PagePlan plan = PlanMatrixPages(sizes);
    if (usedPlan != nullptr) {
        *usedPlan = plan;
    }
    if (plan.problem != PagePlan::kPrintable) {
        Port.SetCancelled(1);
        Port.EndDoc();
        Message(kMessageError, plan.problem == PagePlan::kNoColumnFits
                                   ? "The matrix is not printed: not one character column "
                                     "fits across the printer's page."
                                   : "The matrix is not printed: not one taxon fits below the "
                                     "header row on the printer's page.");
        return 0;
    }
    const char* documentName = DocumentName(view);
    Port.SetMode(kTransparent);
    for (const PrintedPage& page : plan.pages) {
        if (!Port.StartPage()) {
            break;
        }
        DrawPage(PageFrame{plan, page}, view, documentName);
        if (!Port.EndPage()) {
            break;
        }
    }
    Port.SetMode(kOpaque);
    Port.EndDoc();
    return 1;
}
