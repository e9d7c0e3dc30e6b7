// Window tests of printing the matrix: the page count of the plan, the header row on the
// first band only, every taxon once per band, cell texts as the grid shows them, a job
// through the printer's queue, and sizes that cannot print. Each job leaves its
// PostScript and its plan (NAME.ps, NAME.plan) for the render check
// (matrix_render_check.sh).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "EditorTestSupport.h"
#include "editor/MatrixPrinter.h"
#include "formats/MatrixPageLayout.h"
#include "framework/Handles.h"
#include "framework/Port.h"
#include "resources/resource.h"

namespace {

std::string OutputFile(const std::string& name) {
    return WindowsPath(std::string(TAVIK_PRINT_OUTPUT_DIR) + "/" + name);
}

// A matrix of `characters` x `taxa` with the taxa "Taxon_1", ... and a note on cell (0, 1).
std::string MatrixText(int characters, int taxa) {
    std::ostringstream text;
    text << "#NEXUS\nBEGIN TAXA;\n\tDIMENSIONS NTAX=" << taxa << ";\n\tTAXLABELS";
    for (int t = 1; t <= taxa; ++t) {
        text << " Taxon_" << t;
    }
    text << ";\nEND;\nBEGIN CHARACTERS;\n\tDIMENSIONS NCHAR=" << characters
         << ";\n\tFORMAT SYMBOLS=\"01\";\n\tMATRIX\n";
    for (int t = 1; t <= taxa; ++t) {
        text << "\tTaxon_" << t << ' ';
        for (int c = 0; c < characters; ++c) {
            text << ((t + c) % 2);
        }
        text << '\n';
    }
    text << "\t;\nEND;\nBEGIN NOTES;\n\tTEXT TAXON=1 CHARACTER=2 TEXT='seen';\nEND;\n";
    return text.str();
}

// Counts the occurrences of `part` in `text`.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The plan in the form the render check reads: the resolution, the page count and where
// the printer's device origin lies on the sheet, then one line a page.
void WritePlan(const PagePlan& plan, const std::string& path) {
    OwnedDC printer(Port.GetPrinterIC());
    const int offsetX =
        printer.Get() != nullptr ? GetDeviceCaps(printer.Get(), PHYSICALOFFSETX) : 0;
    const int offsetY =
        printer.Get() != nullptr ? GetDeviceCaps(printer.Get(), PHYSICALOFFSETY) : 0;
    std::ofstream out(path, std::ios::binary);  // the check reads Unix lines
    out << Port.GetPrinterResolution() << ' ' << plan.pages.size() << ' ' << offsetX << ' '
        << offsetY << '\n';
    for (const PrintedPage& page : plan.pages) {
        const int columnsLeft = plan.left + (page.hasLabels ? plan.labelWidth : 0);
        out << page.number << ' ' << page.hasHeaderRow << ' ' << page.hasLabels << ' ' << plan.left
            << ' ' << plan.top << ' ' << columnsLeft << ' '
            << columnsLeft + page.characterCount * plan.cellWidth << ' ' << plan.lineHeight << ' '
            << page.taxonCount << ' ' << plan.cellWidth << '\n';
    }
}

class PrintTest : public EditorFixture {
  protected:
    TavikView* OpenGenerated(const std::string& name, int characters, int taxa) {
        const std::string path = folder.File(name + ".nex");
        wintest::WriteFileBytes(path, MatrixText(characters, taxa));
        TavikDoc* document = OpenMatrix(path);
        EXPECT_NE(document, nullptr) << LogText();
        return document != nullptr ? document->GetView() : nullptr;
    }

    // Prints `view` to NAME.ps (or through the queue when `toFile` is false) with the
    // print dialog answered OK; the plan used.
    PagePlan Print(TavikView* view, const std::string& name, bool toFile = true) {
        const std::string output = OutputFile(name + ".ps");
        DeleteFileA(output.c_str());
        if (toFile) {
            Port.SetPrintToFile(output.c_str());
        }
        wintest::DialogAnswerer answerer;
        answerer.Ignore("", IDC_PRINTING_ON);
        answerer.Expect(IDOK);
        PagePlan plan;
        EXPECT_EQ(PrintMatrix(*view, &plan), 1);
        Port.SetPrintToFile(nullptr);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
        WritePlan(plan, OutputFile(name + ".plan"));
        return plan;
    }

    wintest::TemporaryFolder folder;
};

TEST_F(PrintTest, SmallMatrixPrintsOnOnePage) {
    ASSERT_TRUE(Port.HasPrinter());
    TavikView* view = OpenGenerated("small", 5, 3);
    ASSERT_NE(view, nullptr);
    // The note's mark prints as the grid shows it.
    EXPECT_STREQ(view->GetCellContents(0, 1), "0*");
    const PagePlan plan = Print(view, "small");
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    ASSERT_EQ(plan.pages.size(), 1u);
    EXPECT_TRUE(plan.pages[0].hasHeaderRow);
    EXPECT_EQ(plan.pages[0].characterCount, 5);
    EXPECT_EQ(plan.pages[0].taxonCount, 3);
    // Cell and line sizes of the view's font on a 300 dpi printer.
    EXPECT_EQ(Port.GetPrinterResolution(), 300);
    EXPECT_EQ(plan.labelWidth, 600);
    EXPECT_GT(plan.cellWidth, 0);
    EXPECT_GT(plan.lineHeight, 0);
    const std::string postscript = wintest::ReadFileBytes(OutputFile("small.ps"));
    EXPECT_EQ(postscript.rfind("%!PS", 0), 0u);
    EXPECT_EQ(Count(postscript, "%%Page:"), 1);
}

TEST_F(PrintTest, MatrixLargerThanAPageIsCutIntoBandsAndPagesAcross) {
    // Wide and tall enough for three pages across and two bands at 300 dpi.
    TavikView* view = OpenGenerated("wide", 20, 60);
    ASSERT_NE(view, nullptr);
    const PagePlan plan = Print(view, "wide");
    ASSERT_EQ(plan.problem, PagePlan::kPrintable);
    EXPECT_GE(plan.pagesAcross, 2);
    EXPECT_GE(plan.pagesDown, 2);
    const std::string postscript = wintest::ReadFileBytes(OutputFile("wide.ps"));
    EXPECT_EQ(Count(postscript, "%%Page:"), static_cast<int>(plan.pages.size()));
    // Each band shows every taxon of its rows on each of its pages, and only the first
    // band has the header row.
    int taxaInFirstColumn = 0;
    for (const PrintedPage& page : plan.pages) {
        EXPECT_EQ(page.hasHeaderRow, page.pageRow == 0);
        if (page.pageColumn == 0) {
            taxaInFirstColumn += page.taxonCount;
        }
    }
    EXPECT_EQ(taxaInFirstColumn, 60);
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
    PagePlan plan;
    Port.SetPrintToFile(OutputFile("queued-plan.ps").c_str());
    answerer.Expect(IDOK);
    PrintMatrix(*view, &plan);
    Port.SetPrintToFile(nullptr);
    WritePlan(plan, OutputFile("queued.plan"));
}

TEST_F(PrintTest, PageThatHoldsNoTaxonPrintsNothingAndSaysWhy) {
    TavikView* view = OpenGenerated("giant", 5, 3);
    ASSERT_NE(view, nullptr);
    // Lines of a 600-point font are higher than the page.
    view->SetFontSize(600);
    const std::string output = OutputFile("giant.ps");
    DeleteFileA(output.c_str());
    Port.SetPrintToFile(output.c_str());
    wintest::DialogAnswerer answerer;
    answerer.Ignore("", IDC_PRINTING_ON);
    answerer.Expect(IDOK);
    answerer.Expect(IDOK);
    PagePlan plan;
    EXPECT_EQ(PrintMatrix(*view, &plan), 0);
    Port.SetPrintToFile(nullptr);
    EXPECT_EQ(plan.problem, PagePlan::kNoTaxonFits);
    ASSERT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[1].text.find("not one taxon fits"), std::string::npos)
        << answerer.Describe();
    EXPECT_EQ(Count(wintest::ReadFileBytes(output), "%%Page:"), 0);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(Port.GetCancelBox(), nullptr);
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
