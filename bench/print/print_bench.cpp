// Measures printing the matrix under Wine: the editor opens a matrix file, paints its
// grid (timed over a full repaint of the maximised view), plans its pages (timed; the
// print preview does this before its first page) and prints the whole matrix to a
// PostScript file (timed from the print dialog's OK to the end of the job). Prints the
// pages and the time per printed cell against the time per painted cell on the screen.
//
//     print_bench.exe MATRIX.nex OUTPUT.ps      (bench/run-print.sh runs it)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "WinTestSupport.h"
#include "bench/BenchTiming.h"
#include "editor/MatrixPrinter.h"
#include "editor/MyApp.h"
#include "editor/TavikDoc.h"
#include "editor/TavikFrame.h"
#include "editor/TavikView.h"
#include "formats/MatrixPageLayout.h"
#include "framework/Handles.h"
#include "framework/Port.h"
#include "framework/SpreadSheet.h"
#include "resources/resource.h"

namespace {

// Returns seconds, not milliseconds. Invalidating happens before the timer starts, and the second
// call then paints at once, before it returns. Without the first call nothing would be invalid and
// there would be next to nothing to time.
double MedianRepaintSeconds(HWND view, int repetitions) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        const double start = NowSeconds();
        RedrawWindow(view, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        times.push_back(NowSeconds() - start);
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: print_bench MATRIX.nex OUTPUT.ps\n");
        return 2;
    }
    if (!InitialiseFramework(GetModuleHandleA(nullptr))) {
        std::fprintf(stderr, "the framework could not start (no printer?)\n");
        return 1;
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Kesmar\\Tavik");
    MyApp* app = new MyApp;
    TheApp = app;
    app->Create();
    ShowWindow(_hWndFrame, SW_MAXIMIZE);
    wintest::PumpFor(300);
    TavikFrame* frame = static_cast<TavikFrame*>(app->GetMainWindow());
    const double opening = NowSeconds();
    frame->OpenFromDropEvent(argv[1]);
    wintest::PumpFor(100);
    TavikDoc* document = dynamic_cast<TavikDoc*>(frame->GetCurrentDoc());
    TavikView* view = document != nullptr ? document->GetView() : nullptr;
    if (view == nullptr) {
        std::fprintf(stderr, "%s did not open\n", argv[1]);
        return 1;
    }
    std::printf("opened %s in %.1f s\n", argv[1], NowSeconds() - opening);
    SendMessageA(_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    wintest::PumpFor(300);
    VSpreadSheet* grid = view->GetSpreadSheet();
    const long long shown =
        static_cast<long long>(std::min(grid->GetRowsVisible(), grid->GetNumRows())) *
        std::min(grid->GetColsVisible(), grid->GetNumCols());
    const double repaint = MedianRepaintSeconds(view->GetHandle(), 9);
    const long long cells = static_cast<long long>(grid->GetNumRows()) * grid->GetNumCols();

    // Planning the pages (what the print preview does before it shows the first page).
    const double planning = NowSeconds();
    {
        OwnedDC printer(Port.GetPrinterIC());
        PlanMatrixPrintout(*view, printer.Get(), nullptr);
    }
    const double planned = NowSeconds() - planning;

    Port.SetPrintToFile(argv[2]);
    wintest::DialogAnswerer answerer;
    answerer.Ignore("", IDC_PRINTING_ON);
    answerer.Expect(IDOK);
    MatrixPrintout printout;
    const double printing = NowSeconds();
    const int started = PrintMatrix(*view, &printout);
    const PagePlan& plan = printout.plan;
    const double printed = NowSeconds() - printing;
    Port.SetPrintToFile(nullptr);
    if (!started) {
        std::fprintf(stderr, "the print job did not start\n");
        return 1;
    }
    const double perPrinted = printed / static_cast<double>(cells);
    const double perPainted = repaint / static_cast<double>(shown);
    std::printf("screen: a full repaint of %lld shown cells in %.1f ms (%.2f us a cell)\n", shown,
                repaint * 1000, perPainted * 1e6);
    std::printf("print: %lld cells on %zu pages (%d across, %d down) in %.1f s (%.2f us a cell)\n",
                cells, plan.pages.size(), plan.pagesAcross, plan.pagesDown, printed,
                perPrinted * 1e6);
    const int widest = plan.columnWidths.empty()
                           ? 0
                           : *std::max_element(plan.columnWidths.begin(), plan.columnWidths.end());
    std::printf("plan of the pages alone (as the print preview makes it): %.2f s\n", planned);
    std::printf(
        "page: %d x %d pixels at %d dpi, names %d pixels wide, columns %d to %d, "
        "lines %d\n",
        plan.width, plan.height, Port.GetPrinterResolution(), plan.labelWidth,
        plan.columnWidths.empty() ? 0 : plan.columnWidths.front(), widest, plan.lineHeight);
    std::printf(
        "printing against painting the same cells on the screen: %.1fx (print %.1f s, "
        "screen %.1f s for all %lld cells)\n",
        perPrinted / perPainted, printed, perPainted * static_cast<double>(cells), cells);
    document->SetModified(0);
    DestroyWindow(_hWndFrame);
    wintest::PumpPending();
    return 0;
}
