// Window tests of the drawing port: text and pens on a bitmap, the print dialog answered
// by the test, a multi-page job written by the test printer's driver (rendered and checked
// for ink by print_render_check.sh), cancelling a job, and pictures in metafiles, files
// and on the clipboard.
#include <cstring>
#include <string>

#include "FrameworkTestApp.h"
#include "framework/Files.h"
#include "framework/Port.h"
#include "resources/resource.h"

namespace {

using PrintingTest = AppFixture;

// A bitmap the port can draw on, with its pixels readable.
class Canvas {
  public:
    Canvas(int w, int h) : width(w), height(h) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        // A negative height makes the bitmap top-down, so row 0 is the top line and pixel (x, y)
        // sits at bits[y * width + x]. At relies on this.
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits),
                                  nullptr, 0);
        // The object selected before is kept because a bitmap must be out of its device context
        // before it can be deleted; the destructor puts this one back first.
        previous = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        // A new DIB section starts with zero bytes, which is black. Without the white fill
        // InkColumns would report every column as ink.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const {
        // GDI may still hold drawing calls in its batch, so they are flushed before the pixel
        // memory is read directly.
        GdiFlush();
        const DWORD v = bits[y * width + x];
        // The bitmap keeps blue in the lowest byte and COLORREF keeps red there, so the bytes are
        // swapped: 0x00FF0000 in memory comes back as RGB(255, 0, 0). The unused top byte is
        // dropped.
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // The left-most and right-most columns holding a non-white pixel (-1 when none).
    void InkColumns(int& first, int& last) const {
        first = last = -1;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (At(x, y) != RGB(255, 255, 255)) {
                    if (first < 0) {
                        first = x;
                    }
                    last = x;
                    // One inked pixel settles a column, so the scan moves on to the next x; last
                    // is overwritten by each later inked column.
                    break;
                }
            }
        }
    }

    int width;
    int height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    // Points into memory owned by the DIB section, so it ends with DeleteObject and is not freed
    // separately.
    DWORD* bits = nullptr;
};

TEST_F(PrintingTest, FontsMeasureOnTheirDevice) {
    VFont* font = Port.ParseFont("Arial,10");
    Port.SelectAFont(font);
    Port.SetPort(nullptr, nullptr, kDisplay);
    EXPECT_EQ(Port.GetScreenResolution(), 96);
    EXPECT_EQ(Port.FontHeight(), 13);
    LOGFONTA description{};
    GetObjectA(font->GetFontHandle(kDisplay), sizeof description, &description);
    // Ten points at 96 dots per inch are 10 * 96 / 72 = 13.3, cut to 13. The minus sign asks
    // Windows for character height rather than cell height.
    EXPECT_EQ(description.lfHeight, -13);
    EXPECT_GT(Port.TextWidth("abc", 3), 0);
    EXPECT_EQ(Port.TextWidth("abc", 0), 0);
    Port.SetPort(nullptr, nullptr, kMetafile);
    const int average = Port.TextWidth("i", 1);
    EXPECT_GT(average, 0);
    // For a metafile the port is expected to charge the same width for each character, so wide and
    // narrow letters of equal count measure alike.
    EXPECT_EQ(Port.TextWidth("WWW", 3), 3 * average);
    EXPECT_EQ(Port.TextWidth("iii", 3), 3 * average);
    // Height now follows the printer's resolution, not the screen's: at 600 dots per inch it would
    // be 600 / 72 * 10 = 83 after truncation.
    EXPECT_EQ(Port.FontHeight(), static_cast<int>(Port.GetPrinterResolution() / 72.0 * 10));
    Port.SetPort(nullptr, nullptr, kDisplay);
}

TEST_F(PrintingTest, TextAlignsAndPensDraw) {
    Canvas canvas(300, 40);
    Port.SetPort(canvas.dc, nullptr, kDisplay);
    Port.Black();
    Port.SelectAFont(Port.ParseFont("Arial,10"));
    VRect box(0, 10, 300, 30);
    int first = 0;
    int last = 0;
    Port.DrawString(box, "Tavik", 'l', 0);
    canvas.InkColumns(first, last);
    EXPECT_GE(first, 0);
    EXPECT_LT(last, 100);
    Port.DrawString(box, "Tavik", 'r', 0);
    canvas.InkColumns(first, last);
    // The canvas is not cleared between the draws, so this also needs DrawString to wipe its box:
    // ink left from the left-aligned text would keep first far below 200.
    EXPECT_GT(first, 200);
    EXPECT_GE(last, 280);
    Port.DrawString(box, "Tavik", 'c', 0);
    canvas.InkColumns(first, last);
    EXPECT_NEAR((first + last) / 2, 150, 6);

    Canvas lines(40, 10);
    Port.SetPort(lines.dc, nullptr, kDisplay);
    Port.LtGray();
    Port.Dotted();
    Port.DrawLine(POINT{0, 5}, POINT{39, 5});
    int grey = 0;
    int white = 0;
    // A solid line would give 39 grey pixels and no white one, so asking for more than five of
    // both shows that the line has gaps.
    for (int x = 0; x < 39; ++x) {
        grey += lines.At(x, 5) == RGB(0xC0, 0xC0, 0xC0);
        white += lines.At(x, 5) == RGB(255, 255, 255);
    }
    EXPECT_GT(grey, 5);
    EXPECT_GT(white, 5);
    Port.Black();
    // The canvases delete their device contexts when the test ends, so the port is moved off them
    // first.
    Port.SetPort(nullptr, nullptr, kDisplay);
}

// A view that paints a filled square on each of its pages, one quarter further right per
// page, so a rendered page shows which page it is.
class PagesView : public VViewWindow {
  public:
    void Draw(VRect& r) override {
        // Adds the printing value, so screen repaints made while it is 0 are not counted and the
        // print tests can compare draws with the number of pages.
        draws += printing;
        Port.Black();
        // The rectangle holds all pages stacked, so numberOfPages must not be 0. With a 400 by 600
        // area at the origin and 3 pages, a page is 200 high and page 1 paints from (100, 250) to
        // (200, 300).
        const int pageHeight = r.GetHeight() / numberOfPages;
        for (int page = 0; page < numberOfPages; ++page) {
            const int x = r.left + page * r.GetWidth() / 4;
            const int y = r.top + page * pageHeight + pageHeight / 4;
            Port.PaintRect(VRect(x, y, x + r.GetWidth() / 4, y + pageHeight / 4));
        }
    }
    int draws = 0;
};

PagesView* AddPagesView(VFrameWindow* frame, int pages) {
    TestDoc* document = new TestDoc;
    PagesView* view = new PagesView;
    view->SetParent(document);
    view->Create("Pages");
    view->SetNumberOfPages(pages);
    document->New(view);
    view->OnActivate(1);
    frame->NewWindow(document);
    return view;
}

std::string CurrentFolder() {
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder) + "\\";
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(PrintingTest, MultiPageJobThroughThePrintDialog) {
    ASSERT_TRUE(Port.HasPrinter());
    EXPECT_STREQ(Port.GetPrinterDevice(), "TestPrinter");
    PagesView* view = AddPagesView(Frame(), 3);
    const std::string output = CurrentFolder() + "print-multipage.ps";
    // A file left by an earlier run could satisfy the checks below, so it goes first.
    DeleteFileA(output.c_str());
    Port.SetPrintToFile(output.c_str());
    wintest::DialogAnswerer answerer;
    // The job puts up its own box with this control while it prints. Ignoring it keeps the single
    // queued answer for the print dialog.
    answerer.Ignore("", IDC_PRINTING_ON);
    answerer.Expect(IDOK);
    view->PrintMultipageImage();
    // Undone before the ASSERT below, which leaves the test at once when it fails and would skip
    // the reset.
    Port.SetPrintToFile(nullptr);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_EQ(answerer.Unexpected(), 0);
    EXPECT_EQ(view->draws, 3);
    EXPECT_EQ(Port.GetFirstPage(), 1);
    EXPECT_EQ(Port.GetLastPage(), 1);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(Port.GetCancelBox(), nullptr);
    const std::string postscript = wintest::ReadFileBytes(output);
    EXPECT_EQ(postscript.rfind("%!PS", 0), 0u);
    // The colon matters: a "%%Pages:" line is not matched, so only the marks of single pages
    // count.
    EXPECT_EQ(Count(postscript, "%%Page:"), 3) << output;
}

TEST_F(PrintingTest, CancelledDialogPrintsNothingAndCancelStopsAJob) {
    PagesView* view = AddPagesView(Frame(), 2);
    const std::string output = CurrentFolder() + "print-cancelled.ps";
    DeleteFileA(output.c_str());
    Port.SetPrintToFile(output.c_str());
    wintest::DialogAnswerer answerer;
    answerer.Ignore("", IDC_PRINTING_ON);
    answerer.Expect(IDCANCEL);
    view->PrintMultipageImage();
    EXPECT_EQ(view->draws, 0);
    EXPECT_FALSE(FileExists(output.c_str()));

    answerer.Expect(IDOK);
    // From here the test drives the port page by page itself, so that it can cancel between
    // StartPage and EndPage.
    ASSERT_EQ(Port.StartDocA("Tavik", 1, 2), 1);
    ASSERT_NE(Port.GetCancelBox(), nullptr);
    char text[128] = "";
    GetDlgItemTextA(Port.GetCancelBox(), IDC_PRINTING_ON, text, sizeof text);
    EXPECT_STREQ(text, "Printing on the TestPrinter");
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(Port.StartPage(), 1);
    EXPECT_EQ(Port.EndPage(), 1);
    EXPECT_EQ(Port.StartPage(), 1);
    PostMessageA(Port.GetCancelBox(), WM_COMMAND, IDCANCEL, 0);
    // The cancel command was only posted; it takes effect when the loop runs, and the next EndPage
    // reports it by returning 0.
    wintest::PumpFor(50);
    EXPECT_EQ(Port.EndPage(), 0);
    Port.EndDoc();
    Port.SetPrintToFile(nullptr);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(Port.GetCancelBox(), nullptr);
    // The first page was finished and the second was cancelled, so one page mark or none is
    // accepted.
    EXPECT_LE(Count(wintest::ReadFileBytes(output), "%%Page:"), 1);
    // Clears the cancelled mark so that it does not carry over into a later job.
    Port.SetCancelled(0);
    DeleteFileA(output.c_str());
}

// Plays an enhanced metafile into a canvas and counts its black pixels.
int InkOfPicture(HENHMETAFILE picture) {
    Canvas canvas(200, 260);
    RECT all{0, 0, 200, 260};
    PlayEnhMetaFile(canvas.dc, picture, &all);
    int ink = 0;
    for (int y = 0; y < 260; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only pure black counts. One page's block covers a sixteenth of the area, about 50 *
            // 65 = 3250 pixels here, so the callers' limit of 100 leaves wide room for scaling and
            // margins.
            ink += canvas.At(x, y) == RGB(0, 0, 0);
        }
    }
    return ink;
}

TEST_F(PrintingTest, PicturesOnTheClipboardAndInFiles) {
    PagesView* view = AddPagesView(Frame(), 1);
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    view->Copy();
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard owns this handle: it is used before CloseClipboard and never deleted here,
    // unlike the pictures loaded from files further down.
    HENHMETAFILE onClipboard = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(onClipboard, nullptr);
    EXPECT_GT(InkOfPicture(onClipboard), 100);
    CloseClipboard();

    wintest::TemporaryFolder folder;
    Port.SetPort(nullptr, view->GetHandle(), kMetafile);
    VRect r;
    Port.PrintingRect(r);
    // The order counts: the port is set to metafile mode, recording starts, the view draws into
    // it, and the save ends the round. Each later save starts again with SetPort and
    // CreateMetafile.
    Port.CreateMetafile(1);
    view->Draw(r);
    ASSERT_TRUE(Port.SaveMetafileToDisk(folder.File("picture.emf").c_str(), 1, 1));
    HENHMETAFILE fromFile = GetEnhMetaFileA(folder.File("picture.emf").c_str());
    ASSERT_NE(fromFile, nullptr);
    EXPECT_GT(InkOfPicture(fromFile), 100);
    DeleteEnhMetaFile(fromFile);

    Port.SetPort(nullptr, view->GetHandle(), kMetafile);
    Port.CreateMetafile(1);
    view->Draw(r);
    ASSERT_TRUE(Port.SaveMetafileToDisk(folder.File("picture.wmf").c_str(), 0, 1));
    const std::string bytes = wintest::ReadFileBytes(folder.File("picture.wmf"));
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_NE(bytes.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    // A plain Windows metafile starts with its type word, 1 for memory or 2 for disk, where a
    // placeable one has a header of its own in front.
    EXPECT_TRUE(bytes[0] == 1 || bytes[0] == 2);
    HMETAFILE windowsPicture = GetMetaFileA(folder.File("picture.wmf").c_str());
    EXPECT_NE(windowsPicture, nullptr);
    DeleteMetaFile(windowsPicture);

    Port.SetPort(nullptr, view->GetHandle(), kMetafile);
    Port.CreateMetafile(1);
    EXPECT_FALSE(Port.SaveMetafileToDisk(folder.File("no such folder\\x.emf").c_str(), 1, 1));

    HMETAFILE recorded = nullptr;
    // The caller receives the handle and has to delete it. With no buffer, GetMetaFileBitsEx just
    // returns the size, so a result above 0 means a usable recording.
    view->GetPicture(recorded);
    ASSERT_NE(recorded, nullptr);
    EXPECT_GT(GetMetaFileBitsEx(recorded, 0, nullptr), 0u);
    DeleteMetaFile(recorded);
    Port.SetPort(nullptr, nullptr, kDisplay);
}

}  // namespace
