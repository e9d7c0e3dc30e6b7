// Tests of the print preview: the arithmetic of its layouts (whole page and actual size),
// and a recorded three-page view shown, its buttons (Copy, Picture, Print, Close) and its
// refusals. (The preview of a view printed as pages is tested with the matrix's, in
// tests/printing.)
#include <string>
#include <vector>

#include "FrameworkTestApp.h"
#include "framework/Port.h"
#include "framework/PreviewWindow.h"
#include "resources/resource.h"

namespace {

struct LayoutCase {
    const char* name;
    VRect phys;
    VRect printable;
    VRect client;
    int pages;
    VRect sheet;
    VRect image;
};

void ExpectRect(const VRect& got, const VRect& wanted, const char* what) {
    EXPECT_EQ((std::vector<int>{got.left, got.top, got.right, got.bottom}),
              (std::vector<int>{wanted.left, wanted.top, wanted.right, wanted.bottom}))
        << what;
}

// Caption button 18 and menu bar 19 pixels high: the sheet's band starts at 67.
TEST(PreviewLayout, FitsTheSheetAndCentresThePicture) {
    const LayoutCase cases[] = {
        {"tall page fills the height",
         {0, 0, 1000, 2000},
         {50, 50, 950, 1950},
         {0, 30, 700, 630},
         1,
         {225, 67, 475, 567},
         {238, 80, 463, 555}},
        {"narrow window: the sheet runs past the area",
         {0, 0, 1000, 2000},
         {0, 0, 1000, 2000},
         {0, 30, 200, 630},
         1,
         {-25, 67, 225, 567},
         {-25, 67, 225, 567}},
        {"wide page fills the width",
         {0, 0, 2000, 1000},
         {50, 50, 1950, 950},
         {0, 30, 700, 630},
         1,
         {50, 167, 650, 467},
         {65, 182, 635, 452}},
        {"wide page too tall: fitted to the height",
         {0, 0, 1000, 900},
         {0, 0, 1000, 900},
         {0, 30, 700, 430},
         1,
         {184, 67, 517, 367},
         {184, 67, 517, 367}},
        {"three pages stacked",
         {0, 0, 1000, 2000},
         {50, 50, 950, 1950},
         {0, 30, 700, 630},
         3,
         {309, 67, 392, 567},
         {313, 72, 388, 563}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout layout = LayOutPreview(c.phys, c.printable, c.client, c.pages, 18, 19);
        EXPECT_GT(layout.scale, 0);
        ExpectRect(layout.sheet, c.sheet, "sheet");
        ExpectRect(layout.image, c.image, "image");
    }
}

// A client of 100 pixels or less in one direction, or no page, lays nothing out.
TEST(PreviewLayout, TooSmallLaysNothingOut) {
    const VRect page(0, 0, 1000, 2000);
    const VRect clients[] = {{0, 30, 100, 630}, {0, 30, 700, 130}, {0, 0, 0, 0}};
    for (const VRect& client : clients) {
        const PreviewLayout layout = LayOutPreview(page, page, client, 1, 18, 19);
        EXPECT_EQ(layout.scale, 0);
        EXPECT_EQ(layout.sheet.GetWidth(), 0);
        EXPECT_EQ(layout.image.GetHeight(), 0);
    }
    EXPECT_EQ(LayOutPreview(VRect(), VRect(), VRect(0, 0, 700, 600), 1, 18, 19).scale, 0);
}

// At actual size the sheet keeps its scale: 20 pixels below the client's top and left,
// centred across when the client is wider than the sheet and its margins, moved by the
// scroll position; the picture covers the whole sheet.
TEST(PreviewLayout, ActualSizeKeepsTheScaleAndFollowsTheScrolling) {
    struct Case {
        const char* name;
        VRect client;
        int scrollX;
        int scrollY;
        VRect sheet;
    };
    // An A4 sheet at 300 dpi shown at 96 dpi: 793 x 1122 pixels.
    const VRect phys(0, 0, 2479, 3508);
    const Case cases[] = {
        {"narrower than the sheet", {0, 30, 600, 630}, 0, 0, {20, 50, 813, 1172}},
        {"scrolled", {0, 30, 600, 630}, 100, 400, {-80, -350, 713, 772}},
        {"wider: centred across", {0, 30, 1000, 630}, 0, 0, {103, 50, 896, 1172}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout layout = LayOutActualSize(phys, c.client, 0.32f, c.scrollX, c.scrollY);
        EXPECT_FLOAT_EQ(layout.scale, 0.32f);
        ExpectRect(layout.sheet, c.sheet, "sheet");
        ExpectRect(layout.image, c.sheet, "image");
    }
    EXPECT_EQ(LayOutActualSize(phys, VRect(), 0.32f, 0, 0).scale, 0);
    EXPECT_EQ(LayOutActualSize(VRect(), VRect(0, 0, 600, 600), 0.32f, 0, 0).scale, 0);
}

// A view that fills its printable part black and records what the preview asks of it.
class PagedView : public VViewWindow {
  public:
    void Draw(VRect& r) override {
        ++draws;
        HDC dc = Port.GetDC();
        const RECT all{r.left, r.top, r.right, r.bottom};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    void Print() override {
        calls.push_back("print");
        VViewWindow::Print();
    }
    void Copy() override {
        calls.push_back("copy");
        VViewWindow::Copy();
    }
    void SaveAsPicture() override {
        calls.push_back("picture");
        VViewWindow::SaveAsPicture();
    }

    int draws = 0;
    std::vector<std::string> calls;
};

// Previews three pages at once.
class PagedDoc : public TestDoc {
  public:
    VPreviewWindow* CreatePreviewWindow() override {
        VPreviewWindow* window = new VPreviewWindow;
        window->SetNumberOfPages(3);
        return window;
    }
};

class PreviewTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        MoveWindow(_hWndFrame, 0, 0, 900, 760, TRUE);
        document = new PagedDoc;
        view = new PagedView;
        view->SetParent(document);
        view->Create("Paged");
        document->New(view);
        Frame()->NewWindow(document);
        view->OnActivate(1);
        wintest::PumpFor(50);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_PREVIEW, 0);
        wintest::PumpFor(100);
        preview = document->GetPreview();
    }

    HWND Button(const char* text) {
        return FindWindowExA(preview->GetToolBar()->GetHandle(), nullptr, "button", text);
    }

    PagedDoc* document = nullptr;
    PagedView* view = nullptr;
    VPreviewWindow* preview = nullptr;
};

TEST_F(PreviewTest, ShowsTheRecordedPagesAndActsOnTheView) {
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTheView(), view);
    EXPECT_GE(view->draws, 1);
    EXPECT_NE(preview->GetPictureHandle(), nullptr);
    EXPECT_TRUE(IsZoomed(preview->GetHandle()));
    char className[32] = "";
    GetClassNameA(preview->GetHandle(), className, sizeof className);
    EXPECT_STREQ(className, "VPreviewWindow");

    // The sheet is white outside the picture, the picture black, with the dotted lines
    // between the pages and the shadow below the sheet.
    // Painting replays the picture; the view is not drawn again.
    const int drawsBefore = view->draws;
    InvalidateRect(preview->GetHandle(), nullptr, TRUE);
    const wintest::Pixels shown = wintest::CaptureClient(preview->GetHandle());
    EXPECT_EQ(view->draws, drawsBefore);
    const PreviewLayout& layout = preview->GetLayout();
    ASSERT_GT(layout.scale, 0);
    const VRect& sheet = layout.sheet;
    const VRect& image = layout.image;
    EXPECT_EQ(shown.At(sheet.left + 1, sheet.top + sheet.GetHeight() / 6), RGB(255, 255, 255));
    EXPECT_EQ(shown.At(image.left + image.GetWidth() / 2, image.top + image.GetHeight() / 2),
              RGB(0, 0, 0));
    EXPECT_EQ(shown.At(sheet.left + sheet.GetWidth() / 2, sheet.bottom + 2), RGB(0, 0, 0));
    EXPECT_NE(shown.At(sheet.left + 2, sheet.bottom + 2), RGB(0, 0, 0));
    const int step = sheet.GetHeight() / 3;
    int dotted = 0;
    for (int x = sheet.left + 1; x < image.left; ++x) {
        dotted += shown.At(x, sheet.top + step) == RGB(0, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(dotted, 0);
    // The picture spans the three pages: it reaches below the second dotted line.
    EXPECT_GT(image.bottom, sheet.top + 2 * step);
    wintest::SavePng(shown, "preview-three-pages.png");

    // Restore and minimise are refused.
    SendMessageA(preview->GetHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    SendMessageA(preview->GetHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    wintest::PumpFor(30);
    EXPECT_TRUE(IsZoomed(preview->GetHandle()));

    // Copy, Picture and Print act on the view: its picture on the clipboard, in a file,
    // and printed (to a file, through the print dialog).
    wintest::TemporaryFolder folder;
    const std::string pictureFile = folder.File("preview.emf");
    const std::string printed = folder.File("preview.ps");
    Port.SetPrintToFile(printed.c_str());
    {
        wintest::DialogAnswerer answerer;
        answerer.Ignore("", IDC_PRINTING_ON);
        answerer.Expect(
            wintest::DialogAnswer{"Save Picture", IDOK, wintest::kFileNameControl, pictureFile});
        answerer.Expect(IDOK);  // the print dialog
        for (const char* text : {"Copy", "Picture", "Print"}) {
            HWND button = Button(text);
            ASSERT_NE(button, nullptr) << text;
            SendMessageA(button, BM_CLICK, 0, 0);
            wintest::PumpFor(30);
        }
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
    Port.SetPrintToFile(nullptr);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"copy", "picture", "print"}));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE) ||
                IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_FALSE(wintest::ReadFileBytes(pictureFile).empty());
    EXPECT_EQ(wintest::ReadFileBytes(printed).rfind("%!PS", 0), 0u);

    // A command nobody handles gets the plain window's box.
    {
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        SendMessageA(preview->GetHandle(), WM_COMMAND, 10, 0);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text, "Sorry, command 10 is not implemented yet.");
    }

    // Close (the button) ends the preview; the frame deletes it.
    SendMessageA(Button("Close"), BM_CLICK, 0, 0);
    wintest::PumpFor(30);
    EXPECT_EQ(document->GetPreview(), nullptr);
    EXPECT_EQ(document->InPreview(), 0);
    EXPECT_EQ(GetMenu(_hWndFrame), _hMenu);
}

// In a frame too small for a sheet only the grey is painted, and nothing breaks.
TEST_F(PreviewTest, TooSmallPaintsOnlyTheGrey) {
    ASSERT_NE(preview, nullptr);
    MoveWindow(_hWndFrame, 0, 0, 160, 180, TRUE);
    wintest::PumpFor(50);
    EXPECT_EQ(preview->GetLayout().scale, 0);
    const wintest::Pixels shown = wintest::CaptureClient(preview->GetHandle());
    EXPECT_GT(shown.width, 0);
    const COLORREF grey = shown.At(shown.width - 1, shown.height - 1);
    EXPECT_EQ(shown.CountOther(0, 31, shown.width, shown.height, grey), 0);
    SendMessageA(preview->GetHandle(), WM_CLOSE, 0, 0);
    wintest::PumpFor(30);
    EXPECT_EQ(document->GetPreview(), nullptr);
}

}  // namespace
