// Window tests of printing the matrix: the page count of the plan, the header row on the
// first band only, every taxon once per band, cell texts as the grid shows them, the page
// range and the selection of the print dialog, the paper's orientation, a job through the
// printer's queue, and sizes that cannot print. Each job leaves its
// PostScript and its plan (NAME.ps, NAME.plan) for the render check
// (matrix_render_check.sh).
#include <cstdlib>
#include <fstream>
#include <string>

#include "PrintTestSupport.h"
#include "editor/MatrixPrinter.h"
#include "formats/MatrixPageLayout.h"
#include "framework/Handles.h"
#include "framework/Port.h"
#include "resources/resource.h"

namespace {

// The plan in the form the render check reads: the resolution, the page count, where the
// printer's device origin lies on the sheet, the gap between the name column's left rule
// and the names, then one line a page.
void WritePlan(const MatrixPrintout& printout, const std::string& path) {
    const PagePlan& plan = printout.plan;
    OwnedDC printer(Port.GetPrinterIC());
    const int offsetX =
        printer.Get() != nullptr ? GetDeviceCaps(printer.Get(), PHYSICALOFFSETX) : 0;
    const int offsetY =
        printer.Get() != nullptr ? GetDeviceCaps(printer.Get(), PHYSICALOFFSETY) : 0;
    std::ofstream out(path, std::ios::binary);  // the check reads Unix lines
    out << Port.GetPrinterResolution() << ' ' << plan.pages.size() << ' ' << offsetX << ' '
        << offsetY << ' ' << printout.labelPadding << '\n';
    for (const PrintedPage& page : plan.pages) {
        out << page.number << ' ' << page.hasHeaderRow << ' ' << plan.left << ' ' << plan.top << ' '
            << plan.ColumnsLeft() << ' ' << plan.ColumnsRight(page) << ' ' << plan.lineHeight << ' '
            << page.taxonCount << ' ' << plan.ColumnWidth(page.firstCharacter) << ' ' << plan.width
            << '\n';
    }
}

// The print dialog's controls: All, Selection and Pages, and the page range's From and To.
constexpr int kPrintAll = 0x420;
constexpr int kPrintSelection = 0x421;
constexpr int kPrintPages = 0x422;
constexpr int kFromPage = 0x480;
constexpr int kToPage = 0x481;
// The printer set-up dialog's orientation.
constexpr int kPortrait = 0x420;
constexpr int kLandscape = 0x421;

class PrintTest : public PrintFixture {
  protected:
    // Prints `view` to NAME.ps with the print dialog answered OK after `fill`; the
    // printout used.
    MatrixPrintout Print(TavikView* view, const std::string& name,
                         const wintest::DialogFill& fill = wintest::DialogFill{}) {
        const std::string output = OutputFile(name + ".ps");
        DeleteFileA(output.c_str());
        Port.SetPrintToFile(output.c_str());
        wintest::DialogAnswerer answerer;
        answerer.Ignore("", IDC_PRINTING_ON);
        answerer.Expect(wintest::DialogAnswer{}, fill);
        MatrixPrintout printout;
        EXPECT_EQ(PrintMatrix(*view, &printout), 1);
        Port.SetPrintToFile(nullptr);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
        WritePlan(printout, OutputFile(name + ".plan"));
        return printout;
    }

    // Chooses the orientation in the printer set-up dialog.
    static void SetUpPrinter(int orientation) {
        wintest::DialogAnswerer answerer;
        wintest::DialogFill fill;
        fill.clicks = {orientation};
        answerer.Expect(wintest::DialogAnswer{}, fill);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_PRINT_SETUP, 0);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }

    static int PagesIn(const std::string& name) {
        return Count(wintest::ReadFileBytes(OutputFile(name + ".ps")), "%%Page:");
    }
};

TEST_F(PrintTest, SmallMatrixPrintsOnOnePage) {
    ASSERT_TRUE(Port.HasPrinter());
    TavikView* view = OpenGenerated("small", 5, 3);
    ASSERT_NE(view, nullptr);
    // The note's mark prints as the grid shows it.
    EXPECT_STREQ(view->GetCellContents(0, 1), "0*");
    const MatrixPrintout printout = Print(view, "small");
    const PagePlan& plan = printout.plan;
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    ASSERT_EQ(plan.pages.size(), 1u);
    EXPECT_TRUE(plan.pages[0].hasHeaderRow);
    EXPECT_EQ(plan.pages[0].characterCount, 5);
    EXPECT_EQ(plan.pages[0].taxonCount, 3);
    // Sizes from the view's 8-point font on a 300 dpi printer: 20 pixels a character, four
    // characters a cell, names of 7 characters with a character's padding on each side,
    // lines 1.5 times 33 pixels.
    EXPECT_EQ(Port.GetPrinterResolution(), 300);
    EXPECT_EQ(printout.labelPadding, 20);
    EXPECT_EQ(plan.labelWidth, 7 * 20 + 2 * 20);
    EXPECT_EQ(plan.ColumnWidth(0), 80);
    EXPECT_EQ(plan.lineHeight, 49);
    // The header line names the document as its window shows it, and the day.
    EXPECT_EQ(printout.title, "small.nex");
    EXPECT_FALSE(printout.date.empty());
    const std::string postscript = wintest::ReadFileBytes(OutputFile("small.ps"));
    EXPECT_EQ(postscript.rfind("%!PS", 0), 0u);
    EXPECT_EQ(Count(postscript, "%%Page:"), 1);
}

TEST_F(PrintTest, ColumnsMakeRoomForTheirNumbersAndLongestCells) {
    // Characters 999 and 1000 have numbers of three and four digits; cell (0, 1) holds
    // "0*" (a note).
    TavikView* view = OpenGenerated("numbers", 1001, 3);
    ASSERT_NE(view, nullptr);
    OwnedDC printer(Port.GetPrinterIC());
    PagePlan plan = PlanMatrixPrintout(*view, printer.Get(), nullptr).plan;
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    // 20 pixels a character at 8 points and 300 dpi; four characters at least, else the
    // longest text and one character more (whatever the grid's cells on the screen).
    EXPECT_EQ(plan.ColumnWidth(0), 80);
    EXPECT_EQ(plan.ColumnWidth(1), 80);
    EXPECT_EQ(plan.ColumnWidth(998), 80);
    EXPECT_EQ(plan.ColumnWidth(999), 100);
    // A polymorphism with the note's mark, "0+1*", needs five characters.
    ASSERT_TRUE(view->SetCellContents(0, 1, "0+1"));
    ASSERT_STREQ(view->GetCellContents(0, 1), "0+1*");
    plan = PlanMatrixPrintout(*view, printer.Get(), nullptr).plan;
    EXPECT_EQ(plan.ColumnWidth(1), 100);
    EXPECT_EQ(plan.ColumnWidth(2), 80);
}

TEST_F(PrintTest, MatrixLargerThanAPageIsCutIntoBandsAndPagesAcross) {
    // Wide and tall enough for three pages across and two bands at 300 dpi.
    TavikView* view = OpenGenerated("wide", 40, 60);
    ASSERT_NE(view, nullptr);
    const PagePlan plan = Print(view, "wide").plan;
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    EXPECT_GE(plan.pagesAcross, 2);
    EXPECT_GE(plan.pagesDown, 2);
    EXPECT_EQ(PagesIn("wide"), static_cast<int>(plan.pages.size()));
    // Each band shows every taxon of its rows on each of its pages, and only the first
    // band has the header row. (The render check finds the names on every page.)
    int taxaInFirstColumn = 0;
    for (const PrintedPage& page : plan.pages) {
        EXPECT_EQ(page.hasHeaderRow, page.pageRow == 0);
        if (page.pageColumn == 0) {
            taxaInFirstColumn += page.taxonCount;
        }
    }
    EXPECT_EQ(taxaInFirstColumn, 60);
}

TEST_F(PrintTest, PageRangeOfTheDialogIsPrinted) {
    TavikView* view = OpenGenerated("range", 40, 60);
    ASSERT_NE(view, nullptr);
    wintest::DialogFill pages;
    pages.texts = {{kFromPage, "2"}, {kToPage, "3"}};
    pages.clicks = {kPrintPages};
    const MatrixPrintout printout = Print(view, "range", pages);
    EXPECT_EQ(Port.GetPageChoice(), kPageNumbers);
    ASSERT_GE(printout.plan.pages.size(), 4u);
    EXPECT_EQ(PagesIn("range"), 2);
    // All, chosen again, prints every page.
    wintest::DialogFill all;
    all.clicks = {kPrintAll};
    Print(view, "range-all", all);
    EXPECT_EQ(Port.GetPageChoice(), kAllPages);
    EXPECT_EQ(PagesIn("range-all"), static_cast<int>(printout.plan.pages.size()));
}

TEST_F(PrintTest, SelectionPrintsTheSelectedBlock) {
    TavikView* view = OpenGenerated("block", 40, 60);
    ASSERT_NE(view, nullptr);
    // Taxa 10 to 19 of characters 30 to 34.
    view->GetSpreadSheet()->SelectBlock(10, 30, 19, 34);
    wintest::DialogFill selection;
    selection.clicks = {kPrintSelection};
    const MatrixPrintout printout = Print(view, "block", selection);
    EXPECT_EQ(Port.GetPageChoice(), kSelectionOnly);
    ASSERT_EQ(printout.plan.pages.size(), 1u);
    const PrintedPage& page = printout.plan.pages[0];
    EXPECT_EQ(page.firstCharacter, 30);
    EXPECT_EQ(page.characterCount, 5);
    EXPECT_EQ(page.firstTaxon, 10);
    EXPECT_EQ(page.taxonCount, 10);
    EXPECT_EQ(PagesIn("block"), 1);
}

TEST_F(PrintTest, PagesFollowThePapersOrientation) {
    // Four pages across and three bands in portrait, three and four in landscape.
    TavikView* view = OpenGenerated("portrait", 80, 120);
    ASSERT_NE(view, nullptr);
    const PagePlan portrait = Print(view, "portrait").plan;
    SetUpPrinter(kLandscape);
    const PagePlan landscape = Print(view, "landscape").plan;
    SetUpPrinter(kPortrait);
    // Landscape: wider and lower, so fewer pages across and more bands.
    EXPECT_GT(landscape.width, landscape.height);
    EXPECT_LT(portrait.width, portrait.height);
    EXPECT_LT(landscape.pagesAcross, portrait.pagesAcross);
    EXPECT_GT(landscape.pagesDown, portrait.pagesDown);
    EXPECT_EQ(PagesIn("landscape"), static_cast<int>(landscape.pages.size()));
    EXPECT_EQ(Print(view, "portrait-again").plan.pages.size(), portrait.pages.size());
}

TEST_F(PrintTest, PrintThroughTheQueueEndsInPagesOnDisk) {
    // The private printer's queue writes each job to one file, as a user's Print does.
    const char* state = std::getenv("TAVIK_WINE_STATE");
    if (state == nullptr) {
        GTEST_SKIP() << "no wine session";
    }
    const std::string spool = WindowsPath(std::string("Z:") + state + "/cups/out/spool.ps");
    DeleteFileA(spool.c_str());
    TavikView* view = OpenGenerated("queued", 5, 3);
    ASSERT_NE(view, nullptr);
    wintest::DialogAnswerer answerer;
    answerer.Ignore("", IDC_PRINTING_ON);
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PRINT, 0);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    std::string postscript;
    wintest::PumpUntil(
        [&] {
            postscript = wintest::ReadFileBytes(spool);
            return postscript.find("%%EOF") != std::string::npos;
        },
        20000);
    EXPECT_EQ(postscript.rfind("%!PS", 0), 0u) << spool;
    EXPECT_EQ(Count(postscript, "%%Page:"), 1);
    wintest::WriteFileBytes(OutputFile("queued.ps"), postscript);
    MatrixPrintout printout;
    Port.SetPrintToFile(OutputFile("queued-plan.ps").c_str());
    answerer.Expect(IDOK);
    PrintMatrix(*view, &printout);
    Port.SetPrintToFile(nullptr);
    WritePlan(printout, OutputFile("queued.plan"));
}

TEST_F(PrintTest, PageThatHoldsNoColumnOrTaxonPrintsNothingAndSaysWhy) {
    TavikView* view = OpenGenerated("giant", 5, 3);
    ASSERT_NE(view, nullptr);
    struct Case {
        int points;
        PagePlan::Problem problem;
        const char* said;
    };
    // On A4 at 300 dpi: a cell of a 600-point font is wider than the room beside the
    // names; one of 120 points fits, but its lines are too high for a taxon below the
    // header row.
    const Case cases[] = {{600, PagePlan::kNoColumnFits, "not one character column fits"},
                          {120, PagePlan::kNoTaxonFits, "not one taxon fits"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        view->SetFontSize(c.points);
        const std::string output = OutputFile("giant.ps");
        DeleteFileA(output.c_str());
        Port.SetPrintToFile(output.c_str());
        wintest::DialogAnswerer answerer;
        answerer.Ignore("", IDC_PRINTING_ON);
        answerer.Expect(IDOK);
        answerer.Expect(IDOK);
        MatrixPrintout printout;
        EXPECT_EQ(PrintMatrix(*view, &printout), 0);
        Port.SetPrintToFile(nullptr);
        EXPECT_EQ(printout.plan.problem, c.problem);
        ASSERT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
        EXPECT_NE(answerer.Seen()[1].text.find(c.said), std::string::npos) << answerer.Describe();
        EXPECT_EQ(Count(wintest::ReadFileBytes(output), "%%Page:"), 0);
        EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
        EXPECT_EQ(Port.GetCancelBox(), nullptr);
    }
}

TEST_F(PrintTest, CancelledPrintDialogPrintsNothing) {
    TavikView* view = OpenGenerated("cancelled", 5, 3);
    ASSERT_NE(view, nullptr);
    const std::string output = OutputFile("cancelled.ps");
    DeleteFileA(output.c_str());
    Port.SetPrintToFile(output.c_str());
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    EXPECT_EQ(PrintMatrix(*view), 0);
    Port.SetPrintToFile(nullptr);
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
}

}  // namespace
