// Window tests of block selection, Copy and Paste in the matrix view: the selection made by
// dragging, Shift and Ctrl+A; the clipboard text of a block; a block pasted back; a paste
// with a bad value changing nothing, or one that runs out of memory; the Paste item's
// greying; Delete, Clear and Cut on a block.
#include <string>

#include "AllocationLimit.h"
#include "EditorTestSupport.h"
#include "framework/ProgressWindow.h"
#include "framework/SpreadSheet.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

class ClipboardTest : public OpenMatrixFixture {
  protected:
    void TearDown() override {
        HoldKey(VK_SHIFT, false);
        HoldKey(VK_CONTROL, false);
        EditorFixture::TearDown();
    }

    static void HoldKey(int key, bool down) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    static std::string ClipboardText() {
        std::string text;
        if (OpenClipboard(nullptr)) {
            HANDLE memory = GetClipboardData(CF_TEXT);
            if (memory != nullptr) {
                text = static_cast<const char*>(GlobalLock(memory));
                GlobalUnlock(memory);
            }
            CloseClipboard();
        }
        return text;
    }

    static void PutOnClipboard(const std::string& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }

    // Where the centre of cell (row, col) lies in the grid's client area.
    LPARAM CellPoint(int row, int col) {
        VSpreadSheet* grid = view->GetSpreadSheet();
        return MAKELPARAM(col * grid->GetCellWidth() + grid->GetCellWidth() / 2,
                          row * grid->GetCellHeight() + grid->GetCellHeight() / 2);
    }

    const GridSelection& Selection() { return view->GetSpreadSheet()->GetSelection(); }
};

TEST_F(ClipboardTest, ABlockIsSelectedByDraggingShiftAndCtrlA) {
    HWND grid = view->GetSpreadSheet()->GetHandle();
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(0, 0));
    PostMessageA(grid, WM_MOUSEMOVE, MK_LBUTTON, CellPoint(1, 1));
    PostMessageA(grid, WM_LBUTTONUP, 0, CellPoint(1, 1));
    wintest::PumpFor(30);
    EXPECT_FALSE(Selection().IsEmpty());
    EXPECT_EQ(Selection().Bottom(), 1);
    EXPECT_EQ(Selection().Right(), 1);
    // The editor went to where the drag began.
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().x, 0);
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 0);
    // The block shows in the highlight colour until a plain click elsewhere clears it.
    const int x = LOWORD(CellPoint(1, 1)) + view->GetSpreadSheet()->GetCellWidth() / 3;
    const int y = HIWORD(CellPoint(1, 1));
    EXPECT_EQ(wintest::CaptureClient(grid).At(x, y), GetSysColor(COLOR_HIGHLIGHT));
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(2, 2));
    PostMessageA(grid, WM_LBUTTONUP, 0, CellPoint(2, 2));
    wintest::PumpFor(30);
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_EQ(wintest::CaptureClient(grid).At(x, y), GetSysColor(COLOR_WINDOW));
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(0, 0));
    PostMessageA(grid, WM_MOUSEMOVE, MK_LBUTTON, CellPoint(1, 1));
    PostMessageA(grid, WM_LBUTTONUP, 0, CellPoint(1, 1));
    wintest::PumpFor(30);
    ASSERT_EQ(Selection().Bottom(), 1);

    // Shift with an arrow grows the block from its corner; a plain arrow clears it.
    HoldKey(VK_SHIFT, true);
    PressKeyInCell(view, VK_RIGHT);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(Selection().Right(), 2);
    PressKeyInCell(view, VK_DOWN);
    EXPECT_TRUE(Selection().IsEmpty());

    // Shift+click selects from the current cell (1, 0) to the clicked one.
    HoldKey(VK_SHIFT, true);
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, CellPoint(2, 2));
    PostMessageA(grid, WM_LBUTTONUP, MK_SHIFT, CellPoint(2, 2));
    wintest::PumpFor(30);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(Selection().Top(), 1);
    EXPECT_EQ(Selection().Left(), 0);
    EXPECT_EQ(Selection().Bottom(), 2);
    EXPECT_EQ(Selection().Right(), 2);

    HoldKey(VK_CONTROL, true);
    PressKeyInCell(view, 'A');
    HoldKey(VK_CONTROL, false);
    EXPECT_EQ(Selection().Top(), 0);
    EXPECT_EQ(Selection().Bottom(), 2);
    EXPECT_EQ(Selection().Right(), 2);

    // A header click with Shift selects the whole column instead of opening its dialog; a
    // second one extends the columns; a row label does the same for rows.
    view->GetSpreadSheet()->ClearSelection();
    HoldKey(VK_SHIFT, true);
    view->OnColumnButtonClick(1);
    EXPECT_EQ(Selection().Left(), 1);
    EXPECT_EQ(Selection().Right(), 1);
    EXPECT_EQ(Selection().Top(), 0);
    EXPECT_EQ(Selection().Bottom(), 2);
    view->OnColumnButtonClick(2);
    EXPECT_EQ(Selection().Left(), 1);
    EXPECT_EQ(Selection().Right(), 2);
    view->OnRowButtonClick(2);
    HoldKey(VK_SHIFT, false);
    EXPECT_EQ(Selection().Top(), 2);
    EXPECT_EQ(Selection().Bottom(), 2);
    EXPECT_EQ(Selection().Left(), 0);
    EXPECT_EQ(Selection().Right(), 2);
}

TEST_F(ClipboardTest, CopyPutsTheBlockAndThePictureOnTheClipboard) {
    ClickCell(view, 0, 0);
    view->GetSpreadSheet()->SelectBlock(0, 0, 2, 1);
    wintest::PumpFor(30);
    // For a person to look at: the block in the highlight colours, the editor over (0, 0).
    EXPECT_TRUE(wintest::SaveWindowPng(view->GetHandle(), "selection-screenshot.png"));
    Command(IDM_COPY);
    EXPECT_EQ(ClipboardText(), "0\t{02}\r\n1\t?\r\n0\t-\r\n");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE) ||
                IsClipboardFormatAvailable(CF_METAFILEPICT));
    // Whole rows come with the taxon names.
    view->GetSpreadSheet()->SelectRows(1, 1);
    Command(IDM_COPY);
    EXPECT_EQ(ClipboardText(), "Beta gamma\t1\t?\t0\r\n");
}

TEST_F(ClipboardTest, ACopiedBlockPastedBackGivesTheSameCellsInOneUndo) {
    view->GetSpreadSheet()->SelectBlock(0, 0, 2, 1);
    Command(IDM_COPY);
    EnterIntoCell(view, 0, 1, "1");
    EnterIntoCell(view, 2, 0, "1");
    ClickCell(view, 0, 0);
    Command(IDM_PASTE);
    EXPECT_EQ(Shown(0, 1), "0/2");
    EXPECT_EQ(Shown(2, 0), "0");
    EXPECT_EQ(view->GetCellStyle(2, 0), 1);  // pasted cells count as edited
    char text[200] = "";
    GetMenuStringA(_hMenu, IDM_UNDO, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Undo paste\tCtrl+Z");
    Command(IDM_UNDO);
    EXPECT_EQ(Shown(0, 1), "1");
    EXPECT_EQ(Shown(2, 0), "1");
}

TEST_F(ClipboardTest, APasteWithABadValueChangesNothing) {
    PutOnClipboard("1\t0\r\n0\tx\r\n");
    ClickCell(view, 0, 0);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    Command(IDM_PASTE);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("\"x\" in row 2, column 2"), std::string::npos)
        << answerer.Seen()[0].text;
    EXPECT_EQ(Shown(0, 0), "0*");
    EXPECT_EQ(Shown(0, 1), "0/2");
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
}

TEST_F(ClipboardTest, APastePastTheMatrixAsksAndCanGrowIt) {
    PutOnClipboard("1 0\n0 1\n");
    ClickCell(view, 2, 2);
    {
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDYES);
        Command(IDM_PASTE);
        ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
        EXPECT_NE(answerer.Seen()[0].text.find("1 more taxon and 1 more character"),
                  std::string::npos)
            << answerer.Seen()[0].text;
    }
    const Data& data = document->GetNEXUSFile().GetData();
    EXPECT_EQ(data.GetNumTaxa(), 4);
    EXPECT_EQ(data.GetNumCharacters(), 4);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumRows(), 4);
    EXPECT_EQ(Shown(3, 3), "1");
    Command(IDM_UNDO);
    EXPECT_EQ(data.GetNumTaxa(), 3);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 3);
    EXPECT_EQ(document->GetModified(), 0);

    // The question names only what is needed.
    PutOnClipboard("1 0\n");
    ClickCell(view, 1, 2);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    Command(IDM_PASTE);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("it needs 1 more character."), std::string::npos)
        << answerer.Seen()[0].text;
    EXPECT_EQ(data.GetNumCharacters(), 3);
}

TEST_F(ClipboardTest, PasteIsOfferedWithTextWhileUnlocked) {
    PutOnClipboard("1");
    HMENU edit = GetSubMenu(_hMenu, 1);
    view->MaintainMenu(edit);
    EXPECT_TRUE(MenuEnabled(IDM_PASTE));
    Command(IDM_LOCK);
    view->MaintainMenu(edit);
    EXPECT_FALSE(MenuEnabled(IDM_PASTE));
    ClickCell(view, 1, 1);
    Command(IDM_PASTE);
    EXPECT_EQ(Shown(1, 1), "?");
}

// Delete with a block selected clears the block in one undo step; Cut copies it first.
TEST_F(ClipboardTest, DeleteAndCutClearTheSelectedBlock) {
    ClickCell(view, 0, 0);
    view->GetSpreadSheet()->SelectBlock(0, 0, 1, 1);
    PressKeyInCell(view, VK_DELETE);
    EXPECT_EQ(Shown(0, 0), "?*");  // its note stays
    EXPECT_EQ(Shown(1, 1), "?");
    EXPECT_EQ(Shown(2, 0), "0");  // outside the block
    char text[200] = "";
    GetMenuStringA(_hMenu, IDM_UNDO, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Undo clearing 4 cells\tCtrl+Z");
    Command(IDM_UNDO);
    EXPECT_EQ(Shown(0, 0), "0*");
    EXPECT_EQ(Shown(0, 1), "0/2");
    EXPECT_EQ(document->GetModified(), 0);

    view->GetSpreadSheet()->SelectRows(2, 2);
    HMENU edit = GetSubMenu(_hMenu, 1);
    view->MaintainMenu(edit);
    EXPECT_TRUE(MenuEnabled(IDM_CUT));
    EXPECT_TRUE(MenuEnabled(IDM_CLEAR));
    Command(IDM_CUT);
    EXPECT_EQ(ClipboardText(), "Gamma\t0\t-\t(01)\r\n");
    EXPECT_EQ(Shown(2, 1), "?");
    GetMenuStringA(_hMenu, IDM_UNDO, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Undo cutting 3 cells\tCtrl+Z");

    // Clear without a selection clears the current cell; while locked both are greyed.
    view->GetSpreadSheet()->ClearSelection();
    ClickCell(view, 1, 0);
    Command(IDM_CLEAR);
    EXPECT_EQ(Shown(1, 0), "?");
    Command(IDM_LOCK);
    view->MaintainMenu(edit);
    EXPECT_FALSE(MenuEnabled(IDM_CUT));
    EXPECT_FALSE(MenuEnabled(IDM_CLEAR));
}

// Clipboard text too large to hold changes nothing and says so; the clipboard is closed
// again, so that the next Copy works.
TEST_F(ClipboardTest, APasteThatRunsOutOfMemoryChangesNothing) {
    PutOnClipboard(std::string(2 * 1024 * 1024, '0'));
    ClickCell(view, 0, 0);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    {
        AllocationLimit limit(1024 * 1024);
        Command(IDM_PASTE);
    }
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("not enough memory"), std::string::npos)
        << answerer.Seen()[0].text;
    EXPECT_EQ(Shown(0, 0), "0*");
    EXPECT_EQ(document->GetModified(), 0);
    view->GetSpreadSheet()->SelectBlock(0, 1, 0, 1);
    Command(IDM_COPY);
    EXPECT_EQ(ClipboardText(), "{02}\r\n");
}

// While an entry is being typed, Cut, Copy, Paste and Clear work on the typed text and
// leave the cells alone.
// A block of rows x columns of "1", tab-separated.
std::string Block(int rows, int columns) {
    std::string line;
    for (int c = 0; c < columns; ++c) {
        line += c == 0 ? "1" : "\t1";
    }
    std::string text;
    for (int r = 0; r < rows; ++r) {
        text += line + "\r\n";
    }
    return text;
}

// A paste that cannot fit in memory says so before it starts; one whose growth would not
// fit offers only the part that fits. Nothing changes.
TEST_F(ClipboardTest, APasteThatCannotFitInMemorySaysSoBeforeItStarts) {
    ClickCell(view, 0, 0);
    wintest::DialogAnswerer answerer;
    CapFreeMemory(1 << 20);
    PutOnClipboard(Block(300, 100));
    answerer.Expect(IDOK);
    Command(IDM_PASTE);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("too large to paste: its 30000 values need about"),
              std::string::npos)
        << answerer.Seen()[0].text;
    // Two rows fit, the 5,000 characters they would add do not.
    PutOnClipboard(Block(2, 5000));
    answerer.Expect(IDNO);
    Command(IDM_PASTE);
    CapFreeMemory(0);
    ASSERT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[1].text.find("Adding them needs about"), std::string::npos)
        << answerer.Seen()[1].text;
    EXPECT_NE(answerer.Seen()[1].text.find("Paste only the part that fits?"), std::string::npos);
    const Data& data = document->GetNEXUSFile().GetData();
    EXPECT_EQ(data.GetNumCharacters(), 3);
    EXPECT_EQ(Shown(0, 0), "0*");
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// A long paste shows its progress; Cancel stops it and takes back what it added.
TEST_F(ClipboardTest, ALongPasteShowsItsProgressAndCanBeCancelled) {
    VProgressWindow::SetDelay(0);
    ClickCell(view, 0, 0);
    PutOnClipboard(Block(40, 30));
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDYES);
    answerer.Expect(wintest::DialogAnswer{"Pasting", IDCANCEL, 0, ""});
    Command(IDM_PASTE);
    ASSERT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[1].text.find("Pasting 1200 values"), std::string::npos)
        << answerer.Seen()[1].text;
    const Data& data = document->GetNEXUSFile().GetData();
    EXPECT_EQ(data.GetNumTaxa(), 3);
    EXPECT_EQ(data.GetNumCharacters(), 3);
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    // Left alone, the same paste runs to its end under its window.
    answerer.Expect(IDYES);
    answerer.Ignore("Pasting");
    Command(IDM_PASTE);
    VProgressWindow::SetDelay(1000);
    EXPECT_EQ(data.GetNumTaxa(), 40);
    EXPECT_EQ(data.GetNumCharacters(), 30);
    EXPECT_EQ(Shown(39, 29), "1");
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST_F(ClipboardTest, WhileTypingTheCommandsWorkOnTheTypedText) {
    ClickCell(view, 1, 1);
    TypeIntoCell(view, "0+1");
    HWND editor = view->GetSpreadSheet()->GetEditor();
    auto editorText = [editor] {
        char text[64] = "";
        GetWindowTextA(editor, text, sizeof text);
        return std::string(text);
    };
    SendMessageA(editor, EM_SETSEL, 1, 3);
    Command(IDM_CUT);
    EXPECT_EQ(editorText(), "0");
    EXPECT_EQ(ClipboardText(), "+1");
    Command(IDM_PASTE);
    EXPECT_EQ(editorText(), "0+1");
    SendMessageA(editor, EM_SETSEL, 0, 1);
    Command(IDM_CLEAR);
    EXPECT_EQ(editorText(), "+1");
    EXPECT_EQ(Shown(1, 1), "?");  // nothing stored yet
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
}

}  // namespace
