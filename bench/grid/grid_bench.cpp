// Measures the grid control under Wine: for a host of 10 x 10 cells, a host of two screens
// each way and a host of 1,000 rows x 10,000 columns, each in a maximised view of
// a maximised frame on the 1280 x 1024 virtual screen, it counts the callbacks of one full
// repaint and times a full repaint, a page down and a page right. The grid asks only for
// what it shows, so per painted cell the figures should be the same for every host. It
// then times a page right from the first column on hosts of 1,000 rows and 100 or 10,000
// columns of one width (so that both show the same cells): paging should not depend on
// the number of columns.
//
//     grid_bench.exe [REPETITIONS]        (default 30; bench/run-grid.sh runs it)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "WinTestSupport.h"
#include "bench/BenchTiming.h"
#include "framework/App.h"
#include "framework/FrameWindow.h"
#include "framework/SpreadSheetWindow.h"

namespace {

// A host that answers every cell with one symbol and counts its callbacks.
class CountingView : public VSpreadSheetWindow {
  public:
    CountingView(int rows, int cols, int chars = 4) {
        numRows = rows;
        numCols = cols;
        charsPerCell = chars;
    }
    void SetClass() override {
        VViewWindow::SetClass();
        windowClass.lpszClassName = "CountingGridView";
    }
    int GetCellStyle(int, int) override {
        ++styles;
        return 0;
    }
    const char* GetCellContents(int, int) override {
        ++contents;
        return "0";
    }
    const char* GetRowLabel(int) override {
        ++labels;
        return "Taxon";
    }
    const char* GetColumnInfo(int, int) override {
        ++infos;
        return "";
    }
    bool SetCellContents(int, int, const char*) override {
        ++entries;
        return true;
    }

    long Total() const { return contents + styles + labels + infos + entries; }
    void Reset() { contents = styles = labels = infos = entries = 0; }

    long contents = 0;
    long styles = 0;
    long labels = 0;
    long infos = 0;
    long entries = 0;
};

class BenchApp : public VApp {
  public:
    VFrameWindow* CreateFrameWindow() override {
        SetTitle("Tavik");
        return new VFrameWindow;
    }
};

// Paints everything the view shows that is invalid now (cells, strips, tool bar).
void PaintNow(HWND view) {
    RedrawWindow(view, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

struct Figures {
    int rows = 0;
    int cols = 0;
    int shownRows = 0;
    int shownCols = 0;
    long cells = 0;      // cells asked for in one full repaint
    long callbacks = 0;  // all callbacks of one full repaint
    long labels = 0;
    double repaint = 0;  // milliseconds, medians
    double clientRepaint = 0;
    double pageDown = 0;
    double pageRight = 0;
};

// One host: a maximised view of rows x cols cells, measured `repetitions` times.
Figures Measure(int rows, int cols, int repetitions) {
    CountingView* view = new CountingView(rows, cols);
    view->Create("Grid");
    SendMessageA(_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    wintest::PumpFor(300);
    VSpreadSheet* grid = view->GetSpreadSheet();
    HWND cells = grid->GetHandle();

    Figures figures;
    figures.rows = rows;
    figures.cols = cols;
    figures.shownRows = std::min(rows, grid->GetRowsVisible());
    figures.shownCols = std::min(cols, grid->GetColsVisible());

    std::vector<double> repaint;
    for (int i = 0; i < repetitions; ++i) {
        view->Reset();
        RedrawWindow(view->GetHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        repaint.push_back(Milliseconds([&] { PaintNow(view->GetHandle()); }));
        figures.cells = view->contents;
        figures.callbacks = view->Total();
        figures.labels = view->labels;
    }
    figures.repaint = Median(repaint);

    // The cells and both strips alone, as the program repaints the grid after a change:
    // their client areas, without the tool bar, the scroll bars and the view's background
    // that the full repaint also draws.
    std::vector<double> clientRepaint;
    const HWND parts[] = {cells, view->GetColumnButtons()->GetHandle(),
                          view->GetRowButtons()->GetHandle()};
    for (int i = 0; i < repetitions; ++i) {
        for (HWND part : parts) {
            InvalidateRect(part, nullptr, TRUE);
        }
        clientRepaint.push_back(Milliseconds([&] {
            for (HWND part : parts) {
                UpdateWindow(part);
            }
        }));
    }
    figures.clientRepaint = Median(clientRepaint);

    // Page down and page right, back to the start (not timed) whenever the end is reached.
    const struct {
        UINT message;
        double* result;
    } pages[] = {{WM_VSCROLL, &figures.pageDown}, {WM_HSCROLL, &figures.pageRight}};
    for (const auto& page : pages) {
        const bool down = page.message == WM_VSCROLL;
        const int last = down ? std::max(0, rows - grid->GetRowsVisible())
                              : std::max(0, cols - grid->GetColsVisible());
        std::vector<double> times;
        for (int i = 0; i < repetitions; ++i) {
            const int first = down ? grid->GetFirstVisibleRow() : grid->GetFirstVisibleCol();
            if (first == last && last != 0) {
                SendMessageA(cells, page.message, SB_TOP, 0);
                PaintNow(view->GetHandle());
            }
            times.push_back(Milliseconds([&] {
                SendMessageA(cells, page.message, SB_PAGEDOWN, 0);
                PaintNow(view->GetHandle());
            }));
        }
        *page.result = Median(times);
    }
    delete view;
    wintest::PumpPending();
    return figures;
}

// The median milliseconds of a page right from the first column (scrolled back there and
// painted before each one, untimed), in a maximised view of rows x cols cells `chars`
// characters wide; `shown` receives the number of cells the view shows.
double PageRightFromStart(int rows, int cols, int chars, int repetitions, long& shown) {
    CountingView* view = new CountingView(rows, cols, chars);
    view->Create("Grid");
    SendMessageA(_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    wintest::PumpFor(300);
    VSpreadSheet* grid = view->GetSpreadSheet();
    HWND cells = grid->GetHandle();
    shown = static_cast<long>(std::min(rows, grid->GetRowsVisible())) *
            std::min(cols, grid->GetColsVisible());
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        SendMessageA(cells, WM_HSCROLL, SB_LEFT, 0);
        PaintNow(view->GetHandle());
        times.push_back(Milliseconds([&] {
            SendMessageA(cells, WM_HSCROLL, SB_PAGEDOWN, 0);
            PaintNow(view->GetHandle());
        }));
    }
    delete view;
    wintest::PumpPending();
    return Median(times);
}

void Print(const Figures& f) {
    const long shown = static_cast<long>(f.shownRows) * f.shownCols;
    std::printf("%6d x %-6d  %4d x %-4d %6ld %9ld %8.2f %9.2f %9.2f %10.2f\n", f.rows, f.cols,
                f.shownRows, f.shownCols, f.cells, f.callbacks,
                shown > 0 ? static_cast<double>(f.callbacks) / shown : 0.0, f.repaint, f.pageDown,
                f.pageRight);
}

double CallbacksPerShownCell(const Figures& f) {
    const long shown = static_cast<long>(f.shownRows) * f.shownCols;
    return shown > 0 ? static_cast<double>(f.callbacks) / shown : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    if (!InitialiseFramework(GetModuleHandleA(nullptr))) {
        std::fprintf(stderr, "the framework could not start (no printer?)\n");
        return 1;
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Kesmar\\Tavik");
    BenchApp* app = new BenchApp;
    TheApp = app;
    app->Create();
    wintest::PumpFor(200);
    ShowWindow(_hWndFrame, SW_MAXIMIZE);
    wintest::PumpFor(300);

    std::printf("screen %d x %d, %d repetitions, medians in milliseconds\n",
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), repetitions);
    std::printf("%-15s  %-11s %6s %9s %8s %9s %9s %10s\n", "host (rows x cols)", "shown", "cells",
                "callbacks", "per cell", "repaint", "page down", "page right");
    // Besides the two hosts of the comparison, a host of two screens each way, whose page
    // down and page right move a whole page as the big host's do (in the 10 x 10 host
    // everything fits, so paging does nothing there).
    Figures small = Measure(10, 10, repetitions);
    Figures huge = Measure(1000, 10000, repetitions);
    Figures screenful = Measure(2 * huge.shownRows, 2 * huge.shownCols, repetitions);
    Print(small);
    Print(screenful);
    Print(huge);
    std::printf("1,000 x 10,000 against 10 x 10: callbacks per shown cell %.2f\n",
                CallbacksPerShownCell(huge) / CallbacksPerShownCell(small));
    std::printf(
        "1,000 x 10,000 against two screens (the same cells shown): callbacks %.2f, "
        "repaint %.2f, page down %.2f, page right %.2f\n",
        static_cast<double>(huge.callbacks) / screenful.callbacks, huge.repaint / screenful.repaint,
        huge.pageDown / screenful.pageDown, huge.pageRight / screenful.pageRight);
    std::printf("repaint of the 1,000 x 10,000 host (%ld cells): %.2f ms, %.2fx a frame at 60 Hz\n",
                huge.cells, huge.repaint, huge.repaint / (1000.0 / 60.0));
    std::printf(
        "repaint of its cells and strips alone: %.2f ms, %.2fx a frame at 60 Hz (the rest of the "
        "full repaint is the tool bar, the scroll bars and the view's background)\n",
        huge.clientRepaint, huge.clientRepaint / (1000.0 / 60.0));

    // Eight characters a column: the numbers of both hosts fit, so both show the same cells.
    long narrowShown = 0;
    long wideShown = 0;
    const double narrow = PageRightFromStart(1000, 100, 8, repetitions, narrowShown);
    const double wide = PageRightFromStart(1000, 10000, 8, repetitions, wideShown);
    std::printf(
        "page right from the first column: 100 columns %.2f ms (%ld cells shown), 10,000 "
        "columns %.2f ms (%ld cells shown); 10,000 against 100: %.2fx\n",
        narrow, narrowShown, wide, wideShown, wide / narrow);
    DestroyWindow(_hWndFrame);
    wintest::PumpPending();
    delete app;
    TheApp = nullptr;
    ShutDownFramework();
    return 0;
}
