// Window tests of the grid view: what Create builds, the layout of the cell area and its
// strips, the two auto-tab buttons, and a screenshot of a filled grid for people to look at.
#include <cstdlib>
#include <string>
#include <vector>

#include "GridTestHost.h"
#include "framework/Controls.h"
#include "resources/resource.h"

namespace {

using SpreadSheetWindowTest = GridFixture;
using Calls = std::vector<GridCall>;

RECT ScreenRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

TEST_F(SpreadSheetWindowTest, CreateBuildsTheGridItsStripsAndTheAutotabButtons) {
    MakeView(12, 9, 4);
    EXPECT_EQ(Grid()->GetNumRows(), 12);
    EXPECT_EQ(Grid()->GetNumCols(), 9);
    EXPECT_EQ(Grid()->GetCharsPerCell(), 4);
    EXPECT_EQ(Grid()->GetCurrentCell().x, -1);
    EXPECT_EQ(Grid()->GetEditor(), nullptr);
    EXPECT_EQ(view->GetColumnButtons()->GetNumRows(), 1);
    EXPECT_EQ(view->GetColumnButtons()->GetNumCols(), 9);
    EXPECT_EQ(view->GetRowButtons()->GetNumRows(), 12);
    // The row strip fills the label column; the column strip's buttons match the cells.
    EXPECT_EQ(view->GetColumnButtons()->GetCellWidth(), Grid()->GetCellWidth());
    EXPECT_EQ(view->GetRowButtons()->GetCellWidth(),
              view->GetLabelWidth() - (GetSystemMetrics(SM_CXFRAME) - 2));

    char className[64] = "";
    GetClassNameA(CellArea(), className, sizeof className);
    EXPECT_STREQ(className, "VSpreadSheet");
    GetClassNameA(view->GetRowButtons()->GetHandle(), className, sizeof className);
    EXPECT_STREQ(className, "VButtonRow");
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(CellArea(), GCLP_HCURSOR)),
              LoadCursorA(_hInst, MAKEINTRESOURCEA(IDR_CROSS_CURSOR)));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(
                  GetClassLongPtrA(view->GetRowButtons()->GetHandle(), GCLP_HCURSOR)),
              LoadCursorA(_hInst, MAKEINTRESOURCEA(IDR_HAND_CURSOR)));
    EXPECT_NE(LoadCursorA(_hInst, MAKEINTRESOURCEA(IDR_CROSS_CURSOR)), nullptr);
    EXPECT_NE(LoadCursorA(_hInst, MAKEINTRESOURCEA(IDR_HAND_CURSOR)), nullptr);

    // The two toggle buttons sit on the tool bar at (2, 2) and (28, 2), as big as their
    // 26 x 26 bitmaps, with their tip texts.
    const struct {
        VIconButton* button;
        int x;
        int id;
        const char* tip;
    } buttons[] = {{view->GetAutotabDownButton(), 2, 5, "Autotab down"},
                   {view->GetAutotabRightButton(), 28, 6, "Autotab right"}};
    for (const auto& expected : buttons) {
        SCOPED_TRACE(expected.tip);
        ASSERT_NE(expected.button, nullptr);
        HWND button = expected.button->GetHandle();
        EXPECT_EQ(GetParent(button), view->GetToolBar()->GetHandle());
        RECT r;
        GetWindowRect(button, &r);
        MapWindowPoints(nullptr, GetParent(button), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, expected.x);
        EXPECT_EQ(r.top, 2);
        EXPECT_EQ(r.right - r.left, 26);
        EXPECT_EQ(r.bottom - r.top, 26);
        EXPECT_EQ(GetDlgCtrlID(button), expected.id);
        char tip[64] = "";
        GetWindowTextA(button, tip, sizeof tip);
        EXPECT_STREQ(tip, expected.tip);
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), 0);
    }
}

// A new cell width changes how many columns fit even when the windows keep their sizes
// (which then get no WM_SIZE): the cell area and the column strip count them again, and
// the editor keeps to its cell.
TEST_F(SpreadSheetWindowTest, TheVisibleColumnsFollowANewCellWidthAtTheSameWindowSize) {
    MakeView(20, 200, 3);
    ClickCell(0, 1);
    VButtonRow* strip = view->GetColumnButtons();
    const RECT cellsBefore = ScreenRect(CellArea());
    const RECT stripBefore = ScreenRect(strip->GetHandle());
    Grid()->SetCharsPerCell(6);
    strip->SetCharsPerCell(6);
    const RECT cellsAfter = ScreenRect(CellArea());
    EXPECT_TRUE(EqualRect(&cellsBefore, &cellsAfter));
    RECT client = Grid()->GetCellsRect();
    EXPECT_EQ(Grid()->GetColsVisible(), client.right / Grid()->GetCellWidth());
    GetClientRect(strip->GetHandle(), &client);
    const RECT stripAfter = ScreenRect(strip->GetHandle());
    EXPECT_TRUE(EqualRect(&stripBefore, &stripAfter));
    EXPECT_EQ(strip->GetColsVisible(), client.right / strip->GetCellWidth());
    const RECT editor = EditorRect();
    const RECT cell = CellRect(0, 1);
    EXPECT_EQ(editor.left, cell.left);
    EXPECT_EQ(editor.right - editor.left, Grid()->GetCellWidth());
}

TEST_F(SpreadSheetWindowTest, TheStripsLineUpWithTheCellsAndTheGridShowsWholeCells) {
    MakeView(60, 80, 3, 700, 500);
    const RECT cells = ScreenRect(CellArea());
    const RECT columns = ScreenRect(view->GetColumnButtons()->GetHandle());
    const RECT rows = ScreenRect(view->GetRowButtons()->GetHandle());
    const RECT bar = ScreenRect(view->GetToolBar()->GetHandle());
    const int w = Grid()->GetCellWidth();
    const int h = Grid()->GetCellHeight();

    // Below the tool bar: the column strip, then the cell area right under it.
    EXPECT_GE(columns.top, bar.bottom);
    EXPECT_EQ(columns.bottom, cells.top);
    // The strips' buttons sit over the cells' columns and rows (within a pixel).
    EXPECT_LE(std::abs(columns.left - cells.left), 1);
    EXPECT_LE(std::abs(rows.top - cells.top), 1);
    // The cell area holds whole cells only and its strips are as long as it is.
    const RECT client = Grid()->GetCellsRect();
    EXPECT_EQ(client.right % w, 0);
    EXPECT_EQ(client.bottom % h, 0);
    EXPECT_GE(columns.right - columns.left, client.right);
    EXPECT_GE(rows.bottom, cells.top + client.bottom);
    // The left margin is the row strip's, left of the cell area.
    EXPECT_LT(rows.left, cells.left);
    RECT view_area;
    GetClientRect(view->GetHandle(), &view_area);
    MapWindowPoints(view->GetHandle(), nullptr, reinterpret_cast<POINT*>(&view_area), 2);
    EXPECT_EQ(cells.left - view_area.left, 120);
}

TEST_F(SpreadSheetWindowTest, AutotabButtonsAreAPairThatMovesOnAfterEachTypedChange) {
    MakeView(10, 12);
    HWND down = view->GetAutotabDownButton()->GetHandle();
    HWND right = view->GetAutotabRightButton()->GetHandle();

    ClickAt(down, 10, 10);
    EXPECT_EQ(SendMessageA(down, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(Grid()->GetAutoTab(), kAutotabDown);
    ClickCell(0, 0);
    view->ClearCalls();
    Type("5");
    EXPECT_EQ(view->ProtocolCalls(), (Calls{{"SetCellContents", 0, 0, "5"},
                                            {"GetCellContents", 1, 0},
                                            {"GetColumnInfo", 0, 1}}));
    EXPECT_EQ(Grid()->GetCurrentCell().y, 1);
    EXPECT_EQ(EditorText(), "0");

    // Pressing the other button releases the first.
    ClickAt(right, 10, 10);
    EXPECT_EQ(SendMessageA(right, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessageA(down, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(Grid()->GetAutoTab(), kAutotabRight);
    view->ClearCalls();
    Type("6");
    EXPECT_EQ(view->ProtocolCalls(), (Calls{{"SetCellContents", 1, 0, "6"},
                                            {"GetCellContents", 1, 1},
                                            {"GetColumnInfo", 1, 1}}));
    EXPECT_EQ(Grid()->GetCurrentCell().x, 1);

    // A rejected character leaves the editor on its cell with the old text.
    view->rejectEntries = true;
    view->ClearCalls();
    Type("x");
    EXPECT_EQ(view->ProtocolCalls(),
              (Calls{{"SetCellContents", 1, 1, "x"}, {"GetCellContents", 1, 1}}));
    EXPECT_EQ(Grid()->GetCurrentCell().x, 1);
    EXPECT_EQ(EditorText(), "0");
    view->rejectEntries = false;

    // Releasing the button turns auto-tab off.
    ClickAt(right, 10, 10);
    EXPECT_EQ(SendMessageA(right, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(Grid()->GetAutoTab(), kAutotabOff);
    view->ClearCalls();
    Type("3");
    EXPECT_TRUE(view->ProtocolCalls().empty()) << testing::PrintToString(view->calls);
    EXPECT_EQ(EditorText(), "3");
}

TEST_F(SpreadSheetWindowTest, DefaultCallbacksGiveTheirTexts) {
    VSpreadSheetWindow plain;
    EXPECT_STREQ(plain.GetCellContents(3, 14), "(3,14)");
    EXPECT_STREQ(plain.GetRowLabel(2), "Row 2");
    EXPECT_STREQ(plain.GetColumnInfo(5, 1), "Column 5");
    EXPECT_TRUE(plain.SetCellContents(0, 0, "x"));
    EXPECT_EQ(plain.GetCellStyle(0, 0), 0);
}

// A matrix-like grid of a few hundred cells, with styled (edited) cells, long taxon names,
// an open editor, the highlight and both scroll positions, saved as grid-screenshot.png in
// the test's working folder for a person to look at (not compared with anything).
TEST_F(SpreadSheetWindowTest, ScreenshotOfAFilledGrid) {
    MakeView(30, 24, 4, 960, 600);
    const char* symbols[] = {"0", "1", "2", "0+1", "?", "-", "1/2", "0*", "1\xA4"};
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 24; ++col) {
            view->texts[Cell(row, col)] = symbols[(row * 7 + col * 3) % 9];
            if ((row + 2 * col) % 17 == 0) {
                view->styled.insert(Cell(row, col));
            }
        }
    }
    InvalidateRect(view->GetHandle(), nullptr, TRUE);
    RedrawWindow(view->GetHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ClickCell(3, 5);
    Type("0+1+2");
    Settle();
    wintest::PumpFor(200);
    EXPECT_TRUE(wintest::SaveWindowPng(view->GetHandle(), "grid-screenshot.png"));
}

}  // namespace
