// Window tests of the print preview of a matrix: the preview shows the pages of the plan
// the printer gets (the same count and plan), each page's texts where the printer puts
// them, turning the pages with the buttons and keys, the zoom to actual size with its
// scroll bars, Print from the preview, Escape closing it, and closing the program with
// the preview open.
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "editor/MatrixPrinter.h"
#include "framework/Document.h"
#include "framework/Handles.h"
#include "framework/Port.h"
#include "framework/PreviewWindow.h"
#include "resources/resource.h"

namespace {

// The texts drawn in an enhanced metafile, in order.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const EMREXTTEXTOUTW* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const wchar_t* characters = reinterpret_cast<const wchar_t*>(
            reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
        std::string narrow;
        for (DWORD k = 0; k < text->emrtext.nChars; ++k) {
            narrow += static_cast<char>(characters[k]);
        }
        reinterpret_cast<std::vector<std::string>*>(data)->push_back(narrow);
    }
    return 1;
}

std::vector<std::string> TextsOf(HENHMETAFILE picture) {
    std::vector<std::string> texts;
    EnumEnhMetaFile(nullptr, picture, CollectText, &texts, nullptr);
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& one : texts) {
        if (one == text) {
            return true;
        }
    }
    return false;
}

std::string ControlText(HWND control) {
    char text[128] = "";
    GetWindowTextA(control, text, sizeof text);
    return text;
}

class MatrixPreviewTest : public PrintFixture {
  protected:
    // Opens a matrix of four pages (two across, two bands) and its preview.
    void SetUp() override {
        PrintFixture::SetUp();
        MoveWindow(_hWndFrame, 0, 0, 1000, 900, TRUE);
        view = OpenGenerated("previewed", 40, 60);
        ASSERT_NE(view, nullptr);
        document = view->GetDocument();
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_PREVIEW, 0);
        wintest::PumpFor(50);
        preview = document->GetPreview();
        ASSERT_NE(preview, nullptr);
    }

    // Sends a command to the preview as its tool bar's buttons do.
    void Command(int id) {
        SendMessageA(preview->GetHandle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        wintest::PumpFor(10);
    }
    void Key(int key) {
        SendMessageA(preview->GetHandle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        wintest::PumpFor(10);
    }
    HWND Toolbar(int id) const { return GetDlgItem(preview->GetToolBar()->GetHandle(), id); }

    TavikView* view = nullptr;
    VDocument* document = nullptr;
    VPreviewWindow* preview = nullptr;
};

TEST_F(MatrixPreviewTest, ShowsThePagesThePrinterGets) {
    EXPECT_TRUE(document->InPreview());
    ASSERT_EQ(preview->GetPageCount(), 4);
    const MatrixPrintout* shown = view->GetPreviewPrintout();
    ASSERT_NE(shown, nullptr);
    // The job plans the same pages on the printer's own context.
    const std::string output = OutputFile("previewed.ps");
    Port.SetPrintToFile(output.c_str());
    wintest::DialogAnswerer answerer;
    answerer.Ignore("", IDC_PRINTING_ON);
    answerer.Expect(IDOK);
    MatrixPrintout printed;
    ASSERT_EQ(PrintMatrix(*view, &printed), 1);
    Port.SetPrintToFile(nullptr);
    EXPECT_EQ(Count(wintest::ReadFileBytes(output), "%%Page:"), 4);
    const PagePlan& a = shown->plan;
    const PagePlan& b = printed.plan;
    ASSERT_EQ(a.pages.size(), b.pages.size());
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.lineHeight, b.lineHeight);
    EXPECT_EQ(a.labelWidth, b.labelWidth);
    EXPECT_EQ(a.columnWidths, b.columnWidths);
    EXPECT_EQ(a.columnOffsets, b.columnOffsets);
    for (std::size_t k = 0; k < a.pages.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(a.pages[k].number, b.pages[k].number);
        EXPECT_EQ(a.pages[k].firstCharacter, b.pages[k].firstCharacter);
        EXPECT_EQ(a.pages[k].characterCount, b.pages[k].characterCount);
        EXPECT_EQ(a.pages[k].firstTaxon, b.pages[k].firstTaxon);
        EXPECT_EQ(a.pages[k].taxonCount, b.pages[k].taxonCount);
        EXPECT_EQ(a.pages[k].hasHeaderRow, b.pages[k].hasHeaderRow);
    }
    EXPECT_EQ(shown->title, printed.title);

    // The second page: the names, the cells, and the header line with its number.
    Command(IDM_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(ControlText(Toolbar(IDC_PREVIEW_PAGE)), "Page 2 of 4");
    HENHMETAFILE picture = preview->GetPagePicture();
    ASSERT_NE(picture, nullptr);
    const std::vector<std::string> texts = TextsOf(picture);
    EXPECT_TRUE(Holds(texts, "previewed.nex"));
    EXPECT_TRUE(Holds(texts, shown->date));
    EXPECT_TRUE(Holds(texts, "page 2 of 4"));
    // (The reading gives an underscore of a name as a blank.)
    EXPECT_TRUE(Holds(texts, "Taxon 1"));
    EXPECT_TRUE(Holds(texts, "Taxon 56"));
    EXPECT_FALSE(Holds(texts, "Taxon 57"));
    const int secondPageFirst = a.pages[1].firstCharacter;
    EXPECT_TRUE(Holds(texts, std::to_string(secondPageFirst + 1)));
    EXPECT_FALSE(Holds(texts, std::to_string(secondPageFirst)));

    // On the screen the thick left rule of the names lies where the paper has it: the
    // printer's origin is its printable corner, the sheet's corner is the paper's.
    const wintest::Pixels pixels = wintest::CaptureClient(preview->GetHandle());
    const PreviewLayout& layout = preview->GetLayout();
    OwnedDC printer(Port.GetPrinterIC());
    const float scale = static_cast<float>(layout.sheet.GetWidth()) /
                        static_cast<float>(GetDeviceCaps(printer.Get(), PHYSICALWIDTH));
    const int ruleX =
        layout.sheet.left +
        static_cast<int>((GetDeviceCaps(printer.Get(), PHYSICALOFFSETX) + a.left) * scale + 0.5f);
    const int middleY =
        layout.sheet.top +
        static_cast<int>((GetDeviceCaps(printer.Get(), PHYSICALOFFSETY) + a.top + a.height / 3) *
                         scale);
    int dark = 0;
    for (int x = ruleX - 1; x <= ruleX + 1; ++x) {
        dark += GetRValue(pixels.At(x, middleY)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 0) << "no rule at x " << ruleX;
    EXPECT_EQ(pixels.At(ruleX - 6, middleY), RGB(255, 255, 255));
    wintest::SavePng(pixels, "matrix-preview-page-2.png");
}

TEST_F(MatrixPreviewTest, ButtonsAndKeysTurnThePages) {
    EXPECT_EQ(ControlText(Toolbar(IDC_PREVIEW_PAGE)), "Page 1 of 4");
    HWND previous =
        FindWindowExA(preview->GetToolBar()->GetHandle(), nullptr, "button", "Previous");
    HWND next = FindWindowExA(preview->GetToolBar()->GetHandle(), nullptr, "button", "Next");
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(IsWindowEnabled(previous));
    EXPECT_EQ(
        FindWindowExA(preview->GetToolBar()->GetHandle(), nullptr, "button", "Copy") == nullptr ||
            !IsWindowVisible(
                FindWindowExA(preview->GetToolBar()->GetHandle(), nullptr, "button", "Copy")),
        true);
    struct Step {
        int key;
        int page;
    };
    const Step steps[] = {{VK_NEXT, 1}, {VK_RIGHT, 2}, {VK_DOWN, 3}, {VK_NEXT, 3}, {VK_PRIOR, 2},
                          {VK_HOME, 0}, {VK_PRIOR, 0}, {VK_END, 3},  {VK_UP, 2},   {VK_LEFT, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        Key(step.key);
        EXPECT_EQ(preview->GetCurrentPage(), step.page);
    }
    Command(IDM_PREVIEW_LAST);
    EXPECT_EQ(ControlText(Toolbar(IDC_PREVIEW_PAGE)), "Page 4 of 4");
    EXPECT_FALSE(IsWindowEnabled(next));
    EXPECT_TRUE(IsWindowEnabled(previous));
    // The wheel turns the pages at whole page.
    SendMessageA(preview->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
}

TEST_F(MatrixPreviewTest, ActualSizeScrollsTheSheet) {
    const float wholePage = preview->GetLayout().scale;
    Command(IDM_PREVIEW_ZOOM);
    EXPECT_TRUE(preview->IsActualSize());
    HWND zoom = FindWindowExA(preview->GetToolBar()->GetHandle(), nullptr, "button", "Whole page");
    EXPECT_NE(zoom, nullptr);
    const PreviewLayout& layout = preview->GetLayout();
    EXPECT_FLOAT_EQ(layout.scale, static_cast<float>(Port.GetScreenResolution()) /
                                      static_cast<float>(Port.GetPrinterResolution()));
    EXPECT_GT(layout.scale, wholePage);
    EXPECT_NE(GetWindowLongA(preview->GetHandle(), GWL_STYLE) & WS_VSCROLL, 0);
    const int top = layout.sheet.top;
    Key(VK_DOWN);
    EXPECT_LT(preview->GetLayout().sheet.top, top);
    SendMessageA(preview->GetHandle(), WM_VSCROLL, SB_BOTTOM, 0);
    VRect client;
    preview->GetClientRect(client);
    // At the bottom the sheet's lower edge and its margin end at the client's.
    EXPECT_LE(preview->GetLayout().sheet.bottom, client.bottom);
    EXPECT_GT(preview->GetLayout().sheet.bottom, client.bottom - 40);
    // Arrows scroll at actual size; the pages still turn with Page Down.
    Key(VK_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(preview->GetLayout().sheet.top, top);
    wintest::SavePng(wintest::CaptureClient(preview->GetHandle()), "matrix-preview-actual.png");
    Command(IDM_PREVIEW_ZOOM);
    EXPECT_FALSE(preview->IsActualSize());
    EXPECT_FLOAT_EQ(preview->GetLayout().scale, wholePage);
    EXPECT_EQ(GetWindowLongA(preview->GetHandle(), GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(MatrixPreviewTest, PrintsFromThePreviewAndEscapeCloses) {
    const std::string output = OutputFile("from-preview.ps");
    DeleteFileA(output.c_str());
    Port.SetPrintToFile(output.c_str());
    {
        wintest::DialogAnswerer answerer;
        answerer.Ignore("", IDC_PRINTING_ON);
        answerer.Expect(IDOK);
        Command(IDM_PRINT);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
    Port.SetPrintToFile(nullptr);
    EXPECT_EQ(Count(wintest::ReadFileBytes(output), "%%Page:"), 4);
    EXPECT_EQ(preview->GetPageCount(), 4);
    Key(VK_ESCAPE);
    EXPECT_FALSE(document->InPreview());
    EXPECT_EQ(document->GetPreview(), nullptr);
    EXPECT_NE(GetMenu(_hWndFrame), nullptr);
}

TEST_F(MatrixPreviewTest, ClosingTheDocumentWithThePreviewOpenTakesBoth) {
    // Exit while the preview shows: the document goes with its preview, nothing is left
    // to paint the view that is gone.
    Command(IDM_PREVIEW_NEXT);
    HWND window = preview->GetHandle();
    document->SetModified(0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    wintest::PumpFor(20);
    EXPECT_FALSE(IsWindow(window));
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    wintest::PumpFor(20);
    EXPECT_EQ(MatrixCount(), 0);
}

}  // namespace
