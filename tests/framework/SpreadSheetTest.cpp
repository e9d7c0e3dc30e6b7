// Window tests of the cell area: clicking, typing and moving with the keys, entries the
// host rejects, Esc, lock, scrolling and painting, all driven by posted window messages.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GridTestHost.h"
#include "resources/resource.h"

namespace {

using SpreadSheetTest = GridFixture;
using Calls = std::vector<GridCall>;

GridCall Contents(int row, int col) {
    return GridCall{"GetCellContents", row, col};
}
GridCall Info(int col, int row) {
    return GridCall{"GetColumnInfo", col, row};
}
GridCall Commit(int row, int col, const std::string& text) {
    return GridCall{"SetCellContents", row, col, text};
}

LONG_PTR EditorStyle(HWND editor) {
    return GetWindowLongPtrA(editor, GWL_STYLE);
}

TEST_F(SpreadSheetTest, AClickOpensTheEditorWithTheHostsTextAndReportsTheCell) {
    MakeView(10, 12);
    view->texts[Cell(2, 3)] = "0/1";
    ClickCell(2, 3);

    HWND editor = Grid()->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Contents(2, 3), Info(3, 2)}));
    EXPECT_EQ(EditorText(), "0/1");
    EXPECT_EQ(Grid()->GetCurrentCell().x, 3);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 2);
    const RECT cell = CellRect(2, 3);
    const RECT placed = EditorRect();
    EXPECT_EQ(placed.left, cell.left);
    EXPECT_EQ(placed.top, cell.top);
    EXPECT_EQ(placed.bottom - placed.top, Grid()->GetCellHeight());
    EXPECT_EQ(GetDlgCtrlID(editor), IDC_CELL_EDITOR);
    EXPECT_TRUE(EditorStyle(editor) & ES_MULTILINE);
    EXPECT_TRUE(EditorStyle(editor) & ES_CENTER);
    EXPECT_FALSE(EditorStyle(editor) & ES_READONLY);
    EXPECT_EQ(Focus(), editor);
    DWORD start = 1;
    DWORD end = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(view->GetRowButtons()->GetHighlighted(), 2);
    EXPECT_EQ(view->GetColumnButtons()->GetHighlighted(), 3);

    // Clicking the current cell again changes nothing: the typed text and its modified
    // state stay, and the host hears nothing.
    Type("1");
    view->ClearCalls();
    ClickCell(2, 3);
    EXPECT_TRUE(view->ProtocolCalls().empty()) << testing::PrintToString(view->calls);
    EXPECT_EQ(EditorText(), "1");
    EXPECT_NE(SendMessageA(editor, EM_GETMODIFY, 0, 0), 0);

    // The view gives the keyboard focus back to the editor.
    SetFocus(view->GetHandle());
    Settle();
    EXPECT_EQ(Focus(), editor);
}

TEST_F(SpreadSheetTest, AClickBeyondTheLastCellBeepsAndChangesNothing) {
    MakeView(3, 4);
    ClickCell(1, 1);
    view->ClearCalls();
    const int beeps = GridBeepCount();
    ClickCell(1, 6);
    ClickCell(5, 1);
    EXPECT_EQ(GridBeepCount(), beeps + 2);
    EXPECT_TRUE(view->ProtocolCalls().empty()) << testing::PrintToString(view->calls);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 1);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 1);
    // A button going down is not a click.
    const RECT r = CellRect(2, 2);
    PostMessageA(CellArea(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
    Settle();
    EXPECT_EQ(Grid()->GetCurrentCell().y, 1);
}

TEST_F(SpreadSheetTest, ATypedEntryReachesTheHostOnceWhenTheUserMovesOn) {
    MakeView(10, 12);
    ClickCell(1, 1);
    view->ClearCalls();
    Type("7");
    PressKey(VK_RIGHT);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Commit(1, 1, "7"), Contents(1, 2), Info(2, 1)}));
    EXPECT_EQ(EditorText(), "0");

    // Moving on without typing hands nothing over.
    view->ClearCalls();
    PressKey(VK_RIGHT);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Contents(1, 3), Info(3, 1)}));

    // A click on another cell commits as well.
    Type("1+2");
    view->ClearCalls();
    ClickCell(4, 4);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Commit(1, 3, "1+2"), Contents(4, 4), Info(4, 4)}));
    EXPECT_EQ(view->TextOf(1, 3), "1+2");

    // An emptied editor commits nothing: the cell keeps its value.
    Type("\b");
    EXPECT_EQ(EditorText(), "");
    view->ClearCalls();
    PressKey(VK_DOWN);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Contents(5, 4), Info(4, 5)}));

    // Only the first 31 characters of an entry reach the host.
    Type(std::string(40, 'a'));
    view->ClearCalls();
    PressKey(VK_RETURN);
    ASSERT_FALSE(view->ProtocolCalls().empty());
    EXPECT_EQ(view->ProtocolCalls()[0], Commit(5, 4, std::string(31, 'a')));
}

TEST_F(SpreadSheetTest, ARejectedEntryKeepsTheEditorOnItsCellWithTheOldText) {
    MakeView(10, 12);
    view->texts[Cell(0, 0)] = "1";
    view->rejectEntries = true;
    ClickCell(0, 0);
    Type("z");
    view->ClearCalls();
    PressKey(VK_RIGHT);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Commit(0, 0, "z"), Contents(0, 0)}));
    EXPECT_EQ(EditorText(), "1");
    EXPECT_EQ(Grid()->GetCurrentCell().x, 0);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 0);
    EXPECT_EQ(EditorRect().left, CellRect(0, 0).left);
    EXPECT_EQ(SendMessageA(Grid()->GetEditor(), EM_GETMODIFY, 0, 0), 0);
    EXPECT_EQ(view->GetColumnButtons()->GetHighlighted(), 0);

    // A click elsewhere is refused the same way.
    Type("y");
    view->ClearCalls();
    ClickCell(3, 3);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Commit(0, 0, "y"), Contents(0, 0)}));
    EXPECT_EQ(Grid()->GetCurrentCell().y, 0);
    EXPECT_EQ(EditorText(), "1");

    // The restored text counts as unchanged: moving now commits nothing.
    view->ClearCalls();
    PressKey(VK_DOWN);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Contents(1, 0), Info(0, 1)}));
}

// One key press at an edge of a 3 x 4 grid that fits the view.
struct EdgeMove {
    const char* what;
    int row;
    int col;
    WPARAM key;
    bool shift;
    int toRow;
    int toCol;
    bool beeps;
};

TEST_F(SpreadSheetTest, KeysMoveAndWrapAtTheEdgesAndBeepAtTheCorners) {
    MakeView(3, 4);
    const EdgeMove moves[] = {
        {"right inside a row", 1, 1, VK_RIGHT, false, 1, 2, false},
        {"right on the last column wraps to the next row", 0, 3, VK_RIGHT, false, 1, 0, false},
        {"right on the last cell", 2, 3, VK_RIGHT, false, 2, 3, true},
        {"tab on the last column wraps", 1, 3, VK_TAB, false, 2, 0, false},
        {"tab on the last cell", 2, 3, VK_TAB, false, 2, 3, true},
        {"shift+tab on column 0 wraps back", 1, 0, VK_TAB, true, 0, 3, false},
        {"shift+tab on the first cell", 0, 0, VK_TAB, true, 0, 0, true},
        {"left on column 0 wraps back", 2, 0, VK_LEFT, false, 1, 3, false},
        {"left on the first cell", 0, 0, VK_LEFT, false, 0, 0, true},
        {"down inside a column", 0, 2, VK_DOWN, false, 1, 2, false},
        {"down on the last row wraps to the next column", 2, 1, VK_DOWN, false, 0, 2, false},
        {"enter on the last row wraps", 2, 2, VK_RETURN, false, 0, 3, false},
        {"down on the last cell", 2, 3, VK_DOWN, false, 2, 3, true},
        {"enter on the last cell", 2, 3, VK_RETURN, false, 2, 3, true},
        {"up on row 0 wraps back", 0, 2, VK_UP, false, 2, 1, false},
        {"up on the first cell", 0, 0, VK_UP, false, 0, 0, true},
    };
    for (const EdgeMove& move : moves) {
        SCOPED_TRACE(move.what);
        ClickCell(move.row, move.col);
        ASSERT_EQ(Grid()->GetCurrentCell().y, move.row);
        ASSERT_EQ(Grid()->GetCurrentCell().x, move.col);
        const int beeps = GridBeepCount();
        PressKey(move.key, move.shift);
        EXPECT_EQ(Grid()->GetCurrentCell().y, move.toRow);
        EXPECT_EQ(Grid()->GetCurrentCell().x, move.toCol);
        EXPECT_EQ(GridBeepCount() - beeps, move.beeps ? 1 : 0);
        const RECT expected = CellRect(move.toRow, move.toCol);
        const RECT placed = EditorRect();
        EXPECT_EQ(placed.left, expected.left);
        EXPECT_EQ(placed.top, expected.top);
        EXPECT_EQ(placed.right, expected.right);
        EXPECT_EQ(placed.bottom, expected.bottom);
        // The key's character never lands in the editor.
        EXPECT_EQ(EditorText(), "0");
        EXPECT_EQ(Focus(), Grid()->GetEditor());
        EXPECT_EQ(Grid()->GetFirstVisibleRow(), 0);
        EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
    }

    // Ctrl+Enter moves down like Enter; its character (a line feed) is swallowed too and
    // puts no line break into the next cell's editor.
    ClickCell(0, 1);
    HWND editor = Grid()->GetEditor();
    PostMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(editor, WM_CHAR, '\n', 1);
    PostMessageA(editor, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(1 | 0xC0000000u));
    Settle();
    EXPECT_EQ(Grid()->GetCurrentCell().y, 1);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 1);
    EXPECT_EQ(EditorText(), "0");
    EXPECT_EQ(SendMessageA(Grid()->GetEditor(), EM_GETMODIFY, 0, 0), 0);
}

TEST_F(SpreadSheetTest, MovesOutOfViewScrollOneStepOrToTheEdge) {
    MakeView(40, 60);
    const int visibleCols = Grid()->GetColsVisible();
    const int visibleRows = Grid()->GetRowsVisible();
    ASSERT_GT(visibleCols, 2);
    ASSERT_GT(visibleRows, 2);
    ASSERT_LT(visibleCols, 60);
    ASSERT_LT(visibleRows, 40);

    // One column beyond the right edge: one step.
    ClickCell(0, visibleCols - 1);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 1);
    EXPECT_EQ(EditorRect().left, CellRect(0, visibleCols).left);
    // One row below the bottom edge: one step.
    ClickCell(visibleRows - 1, 3);
    PressKey(VK_DOWN);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 1);
    EXPECT_EQ(EditorRect().top, CellRect(visibleRows, 3).top);

    // Right on the last column: column 0 of the next row, scrolled fully left.
    ScrollBy(WM_HSCROLL, SB_RIGHT);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 60 - visibleCols);
    ClickCell(2, 59);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 0);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 3);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
    EXPECT_EQ(EditorRect().left, CellRect(3, 0).left);
    // Left on column 0: the last column of the previous row, scrolled fully right.
    PressKey(VK_LEFT);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 59);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 60 - visibleCols);
    EXPECT_EQ(EditorRect().left, CellRect(2, 59).left);

    // Down on the last row: row 0 of the next column, scrolled to the top.
    ScrollBy(WM_VSCROLL, SB_BOTTOM);
    ClickCell(39, 58);
    PressKey(VK_DOWN);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 0);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 59);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 0);
    EXPECT_EQ(EditorRect().top, CellRect(0, 59).top);
    // Up on row 0: the last row of the previous column, scrolled to the bottom.
    PressKey(VK_UP);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 39);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 58);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 40 - visibleRows);
    EXPECT_EQ(EditorRect().top, CellRect(39, 58).top);
}

TEST_F(SpreadSheetTest, EscAbandonsEditingWithoutCommitting) {
    MakeView(10, 12);
    ClickCell(1, 1);
    Type("9");
    view->ClearCalls();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Info(-1, -1)}));
    EXPECT_EQ(Grid()->GetEditor(), nullptr);
    EXPECT_EQ(Grid()->GetCurrentCell().x, -1);
    EXPECT_EQ(Grid()->GetCurrentCell().y, -1);
    EXPECT_EQ(view->GetRowButtons()->GetHighlighted(), -1);
    EXPECT_EQ(view->GetColumnButtons()->GetHighlighted(), -1);
    EXPECT_EQ(view->TextOf(1, 1), "0");

    // With no current cell the keys do nothing.
    view->ClearCalls();
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    PressKey(VK_ESCAPE);
    PostMessageA(CellArea(), kMoveCellMessage, VK_RIGHT, 0);
    PostMessageA(CellArea(), kEscapeCellMessage, 0, 0);
    Settle();
    EXPECT_TRUE(view->ProtocolCalls().empty()) << testing::PrintToString(view->calls);
    EXPECT_EQ(Grid()->GetEditor(), nullptr);

    // A click starts editing again.
    ClickCell(2, 2);
    EXPECT_NE(Grid()->GetEditor(), nullptr);
}

TEST_F(SpreadSheetTest, WhileLockedTheEditorIsReadOnlyAndCommitsNothing) {
    MakeView(40, 12);
    Grid()->SetLocked(true);
    ClickCell(1, 1);
    HWND editor = Grid()->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(EditorStyle(editor) & ES_READONLY);
    Type("5");
    EXPECT_EQ(EditorText(), "0");
    view->ClearCalls();
    PressKey(VK_RIGHT);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Contents(1, 2), Info(2, 1)}));
    EXPECT_TRUE(EditorStyle(Grid()->GetEditor()) & ES_READONLY);

    view->ScrollToRow(20);
    EXPECT_TRUE(EditorStyle(Grid()->GetEditor()) & ES_READONLY);
    Grid()->ScrollToColumn(3);
    EXPECT_TRUE(EditorStyle(Grid()->GetEditor()) & ES_READONLY);

    // Unlocking opens the present editor for typing; locking again drops what was typed
    // and not yet handed over.
    Grid()->SetLocked(false);
    EXPECT_FALSE(EditorStyle(Grid()->GetEditor()) & ES_READONLY);
    Type("8");
    EXPECT_EQ(EditorText(), "8");
    Grid()->SetLocked(true);
    EXPECT_TRUE(EditorStyle(Grid()->GetEditor()) & ES_READONLY);
    EXPECT_EQ(EditorText(), "0");
    view->ClearCalls();
    PressKey(VK_DOWN);
    EXPECT_EQ(view->ProtocolCalls().size(), 2u);
    EXPECT_EQ(view->ProtocolCalls()[0].name, "GetCellContents");

    Grid()->SetLocked(false);
    ClickCell(21, 5);
    EXPECT_FALSE(EditorStyle(Grid()->GetEditor()) & ES_READONLY);
}

TEST_F(SpreadSheetTest, ScrollToRowAndColumnDropTheEntryAndOpenTheEditorThere) {
    MakeView(100, 80);
    const int visibleRows = Grid()->GetRowsVisible();
    const int visibleCols = Grid()->GetColsVisible();
    ClickCell(0, 2);
    Type("4");
    view->ClearCalls();
    view->ScrollToRow(30);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Contents(30, 2), Info(2, 30)}));
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 30);
    EXPECT_EQ(EditorRect().top, 0);
    EXPECT_EQ(EditorRect().left, CellRect(30, 2).left);
    EXPECT_EQ(EditorText(), "0");
    EXPECT_EQ(view->TextOf(0, 2), "0");
    // Opened this way the editor keeps the cell's size.
    EXPECT_EQ(EditorRect().right - EditorRect().left, Grid()->GetCellWidth());

    // Without a current cell the editor opens in column 0, scrolled fully left; the last
    // rows come only as far up as the scroll range allows.
    PressKey(VK_ESCAPE);
    ScrollBy(WM_HSCROLL, SB_THUMBPOSITION, 20);
    ASSERT_EQ(Grid()->GetFirstVisibleCol(), 20);
    view->ScrollToRow(99);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 100 - visibleRows);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 0);
    EXPECT_EQ(EditorRect().top, CellRect(99, 0).top);

    // ScrollToColumn keeps the row and brings the column to the left edge.
    Grid()->ScrollToColumn(79);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 80 - visibleCols);
    EXPECT_EQ(Grid()->GetCurrentCell().y, 99);
    EXPECT_EQ(EditorRect().left, CellRect(99, 79).left);

    // A row or column the grid does not have is ignored.
    view->ClearCalls();
    view->ScrollToRow(100);
    Grid()->ScrollToColumn(-1);
    EXPECT_TRUE(view->ProtocolCalls().empty());
    EXPECT_EQ(Grid()->GetCurrentCell().y, 99);
}

TEST_F(SpreadSheetTest, TheEditorWidensToALongTextAndShrinksWhenItMoves) {
    MakeView(10, 12, 4);
    view->texts[Cell(1, 1)] = "0+1+2+3*";
    const int w = Grid()->GetCellWidth();
    ClickCell(1, 1);
    HWND editor = Grid()->GetEditor();
    RECT client;
    GetClientRect(editor, &client);
    EXPECT_GT(EditorRect().right - EditorRect().left, w);
    // The whole text fits with room to spare.
    {
        HDC dc = GetDC(editor);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(editor, WM_GETFONT, 0, 0)));
        SIZE extent;
        GetTextExtentPoint32A(dc, "0+1+2+3*", 8, &extent);
        SelectObject(dc, old);
        ReleaseDC(editor, dc);
        EXPECT_GE(EditorRect().right - EditorRect().left, extent.cx + 2 * (extent.cx / 8));
    }
    EXPECT_EQ(EditorRect().left, CellRect(1, 1).left);

    PressKey(VK_RIGHT);
    EXPECT_EQ(EditorRect().right - EditorRect().left, w);
    EXPECT_EQ(EditorRect().bottom - EditorRect().top, Grid()->GetCellHeight());
    // A text that fits into the cell leaves the editor over its cell alone.
    view->texts[Cell(2, 2)] = "0/2";
    ClickCell(2, 2);
    EXPECT_EQ(EditorRect().right - EditorRect().left, w);
    ClickCell(1, 2);

    // Typing a long entry widens it as the characters come.
    Type("0123456789");
    EXPECT_GT(EditorRect().right - EditorRect().left, 2 * w);
    EXPECT_EQ(EditorRect().left, CellRect(1, 2).left);
}

// The first visible row (or column) after each scroll message, in order.
struct ScrollStep {
    const char* what;
    int code;
    int position;
    int expected;
};

std::vector<ScrollStep> ScrollSteps(int count, int page) {
    const int last = count - page;
    return {
        {"line down", SB_LINEDOWN, 0, 1},
        {"page down", SB_PAGEDOWN, 0, 1 + page},
        {"line up", SB_LINEUP, 0, page},
        {"page up beyond the top", SB_PAGEUP, 0, 0},
        {"line up at the top", SB_LINEUP, 0, 0},
        {"thumb released", SB_THUMBPOSITION, 7, 7},
        {"thumb dragged scrolls at once", SB_THUMBTRACK, 2, 2},
        {"thumb released beyond the end", SB_THUMBPOSITION, count - 1, last},
        {"line down at the end", SB_LINEDOWN, 0, last},
        {"page down at the end", SB_PAGEDOWN, 0, last},
        {"top", SB_TOP, 0, 0},
        {"bottom", SB_BOTTOM, 0, last},
        {"an unknown code", SB_ENDSCROLL, 0, last},
    };
}

TEST_F(SpreadSheetTest, ScrollingClampsToTheRangeAndMovesStripsAndEditor) {
    MakeView(100, 80);
    const int rows = Grid()->GetRowsVisible();
    const int cols = Grid()->GetColsVisible();
    ASSERT_GT(rows, 3);
    ASSERT_GT(cols, 3);
    // The cell area shows exactly the whole rows and columns it counts as visible.
    const RECT client = Grid()->GetCellsRect();
    EXPECT_EQ(client.bottom, rows * Grid()->GetCellHeight());
    EXPECT_EQ(client.right, cols * Grid()->GetCellWidth());

    for (const ScrollStep& step : ScrollSteps(100, rows)) {
        SCOPED_TRACE(std::string("vertical: ") + step.what);
        ScrollBy(WM_VSCROLL, step.code, step.position);
        EXPECT_EQ(Grid()->GetFirstVisibleRow(), step.expected);
        EXPECT_EQ(GetScrollPos(Grid()->GetScrollBar(SB_VERT), SB_CTL), step.expected);
        EXPECT_EQ(view->GetRowButtons()->GetVPos(), step.expected);
    }
    for (const ScrollStep& step : ScrollSteps(80, cols)) {
        SCOPED_TRACE(std::string("horizontal: ") + step.what);
        ScrollBy(WM_HSCROLL, step.code, step.position);
        EXPECT_EQ(Grid()->GetFirstVisibleCol(), step.expected);
        EXPECT_EQ(GetScrollPos(Grid()->GetScrollBar(SB_HORZ), SB_CTL), step.expected);
        EXPECT_EQ(view->GetColumnButtons()->GetHPos(), step.expected);
    }

    // The editor is scrolled with the cells.
    ScrollBy(WM_VSCROLL, SB_TOP);
    ScrollBy(WM_HSCROLL, SB_LEFT);
    ClickCell(5, 4);
    ScrollBy(WM_VSCROLL, SB_LINEDOWN);
    ScrollBy(WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(EditorRect().top, CellRect(5, 4).top);
    EXPECT_EQ(EditorRect().left, CellRect(5, 4).left);
    // Scrolled far out of view and back, it is over its cell again.
    ScrollBy(WM_VSCROLL, SB_BOTTOM);
    ScrollBy(WM_HSCROLL, SB_BOTTOM);
    ScrollBy(WM_VSCROLL, SB_TOP);
    ScrollBy(WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(EditorRect().top, CellRect(5, 4).top);
    EXPECT_EQ(EditorRect().left, CellRect(5, 4).left);
}

// The pixels of a scroll bar control made afresh with the size, style and state of `bar`
// (the system's own drawing, with no picture kept), shown at the same place for the capture.
wintest::Pixels FreshBarPixels(HWND bar) {
    RECT place;
    GetWindowRect(bar, &place);
    MapWindowPoints(nullptr, GetParent(bar), reinterpret_cast<POINT*>(&place), 2);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)) & ~WS_DISABLED;
    HWND fresh =
        CreateWindowExA(0, "SCROLLBAR", "", style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, GetParent(bar), nullptr, nullptr, nullptr);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    SetScrollInfo(fresh, SB_CTL, &info, TRUE);
    SetWindowPos(fresh, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const wintest::Pixels pixels = wintest::CaptureClient(fresh);
    DestroyWindow(fresh);
    UpdateWindow(GetParent(bar));
    return pixels;
}

TEST_F(SpreadSheetTest, TheScrollBarsAreControlsThatAlwaysShowTheirPresentState) {
    MakeView(100, 80);
    HWND vertical = Grid()->GetScrollBar(SB_VERT);
    HWND horizontal = Grid()->GetScrollBar(SB_HORZ);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(GetDlgCtrlID(vertical), IDC_GRID_VERTICAL_BAR);
    EXPECT_EQ(GetDlgCtrlID(horizontal), IDC_GRID_HORIZONTAL_BAR);
    EXPECT_EQ(GetWindowLongA(CellArea(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);

    // Along the right and bottom of the cells, the corner between them in the bars' face.
    const RECT cells = Grid()->GetCellsRect();
    RECT client;
    GetClientRect(CellArea(), &client);
    RECT right;
    RECT bottom;
    RECT area;
    GetWindowRect(vertical, &right);
    GetWindowRect(horizontal, &bottom);
    GetWindowRect(CellArea(), &area);
    EXPECT_EQ(right.left - area.left, cells.right);
    EXPECT_EQ(right.right - area.left, client.right);
    EXPECT_EQ(bottom.top - area.top, cells.bottom);
    EXPECT_EQ(bottom.bottom - area.top, client.bottom);
    InvalidateRect(CellArea(), nullptr, TRUE);
    const wintest::Pixels painted = wintest::CaptureClient(CellArea());
    EXPECT_EQ(painted.At(client.right - 2, client.bottom - 2), GetSysColor(COLOR_BTNFACE));

    // Each bar looks as the system draws a bar in its state, after every change and after
    // repaints that changed nothing.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as made", [] {}},
        {"repainted whole",
         [&] {
             RedrawWindow(view->GetHandle(), nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
         }},
        {"a page down and right",
         [&] {
             ScrollBy(WM_VSCROLL, SB_PAGEDOWN);
             ScrollBy(WM_HSCROLL, SB_PAGEDOWN);
         }},
        {"at the end",
         [&] {
             ScrollBy(WM_VSCROLL, SB_BOTTOM);
             ScrollBy(WM_HSCROLL, SB_BOTTOM);
         }},
        {"a larger view", [&] { MoveWindow(view->GetHandle(), 0, 0, 800, 560, TRUE); }},
        {"everything fits",
         [&] {
             Grid()->SetNumRows(2);
             Grid()->SetNumCols(2);
         }},
        {"more rows again", [&] { Grid()->SetNumRows(500); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Settle();
        for (HWND bar : {vertical, horizontal}) {
            const wintest::Pixels shown = wintest::CaptureClient(bar);
            const wintest::Pixels fresh = FreshBarPixels(bar);
            ASSERT_EQ(shown.width, fresh.width);
            ASSERT_EQ(shown.height, fresh.height);
            EXPECT_TRUE(shown.data == fresh.data);
        }
    }
    EXPECT_FALSE(IsWindowEnabled(horizontal));
    EXPECT_TRUE(IsWindowEnabled(vertical));
}

TEST_F(SpreadSheetTest, AClickOnABarScrollsAndLeavesTheKeyboardInTheEditor) {
    MakeView(100, 80);
    ClickCell(1, 1);
    ASSERT_EQ(Focus(), Grid()->GetEditor());
    const int rows = Grid()->GetRowsVisible();
    // Below the thumb of the vertical bar and right of the thumb of the horizontal one:
    // a page down and a page right.
    HWND vertical = Grid()->GetScrollBar(SB_VERT);
    RECT bar;
    GetClientRect(vertical, &bar);
    ClickAt(vertical, bar.right / 2, bar.bottom - bar.right - 4);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), rows);
    HWND horizontal = Grid()->GetScrollBar(SB_HORZ);
    GetClientRect(horizontal, &bar);
    ClickAt(horizontal, bar.right - bar.bottom - 4, bar.bottom / 2);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), Grid()->GetColsVisible());
    EXPECT_EQ(Focus(), Grid()->GetEditor());
}

TEST_F(SpreadSheetTest, ThumbPositionsBeyondSixteenBitsComeFromTheBar) {
    // 70,000 rows: the message's 16 bits cannot carry the position, the bar's own thumb
    // position (the current one, as no drag is under way) is taken instead.
    MakeView(70000, 5);
    const int last = 70000 - Grid()->GetRowsVisible();
    ScrollBy(WM_VSCROLL, SB_BOTTOM);
    ASSERT_EQ(Grid()->GetFirstVisibleRow(), last);
    ScrollBy(WM_VSCROLL, SB_THUMBPOSITION, last & 0xFFFF);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), last);
    EXPECT_EQ(GetScrollPos(Grid()->GetScrollBar(SB_VERT), SB_CTL), last);
}

TEST_F(SpreadSheetTest, AGridThatFitsNeverScrolls) {
    MakeView(3, 4);
    ScrollBy(WM_VSCROLL, SB_BOTTOM);
    ScrollBy(WM_VSCROLL, SB_LINEDOWN);
    ScrollBy(WM_HSCROLL, SB_BOTTOM);
    ScrollBy(WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 0);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
}

TEST_F(SpreadSheetTest, ResizingAndFewerRowsKeepTheViewInRange) {
    MakeView(100, 80);
    ScrollBy(WM_VSCROLL, SB_BOTTOM);
    ScrollBy(WM_HSCROLL, SB_BOTTOM);
    const int rowsBefore = Grid()->GetRowsVisible();
    ASSERT_EQ(Grid()->GetFirstVisibleRow(), 100 - rowsBefore);

    // A taller and wider view shows more rows and columns; the last ones stay at the
    // bottom and right edges instead of leaving empty space.
    MoveWindow(view->GetHandle(), 0, 0, 900, 640, TRUE);
    Settle();
    const int rows = Grid()->GetRowsVisible();
    const int cols = Grid()->GetColsVisible();
    ASSERT_GT(rows, rowsBefore);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 100 - rows);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 80 - cols);
    EXPECT_EQ(GetScrollPos(Grid()->GetScrollBar(SB_VERT), SB_CTL), 100 - rows);

    // Taking rows away abandons a current cell that no longer exists and scrolls back.
    ClickCell(98, 79);
    view->ClearCalls();
    Grid()->SetNumRows(rows + 5);
    view->GetRowButtons()->SetNumRows(rows + 5);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{Info(-1, -1)}));
    EXPECT_EQ(Grid()->GetEditor(), nullptr);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 5);
    Grid()->SetNumCols(cols - 2);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
}

TEST_F(SpreadSheetTest, PaintingAsksOnlyForTheVisibleCells) {
    MakeView(10000, 1000);
    const RECT client = Grid()->GetCellsRect();
    const int w = Grid()->GetCellWidth();
    const int h = Grid()->GetCellHeight();
    const int rows = (client.bottom + h - 1) / h;
    const int cols = (client.right + w - 1) / w;

    InvalidateRect(CellArea(), nullptr, TRUE);
    UpdateWindow(CellArea());
    std::set<std::pair<int, int>> asked;
    for (const GridCall& call : view->PaintCalls("GetCellContents")) {
        asked.insert(Cell(call.first, call.second));
    }
    EXPECT_EQ(view->PaintCalls("GetCellContents").size(), static_cast<size_t>(rows * cols));
    EXPECT_EQ(asked.size(), static_cast<size_t>(rows * cols));
    EXPECT_EQ(asked.begin()->first, 0);
    EXPECT_EQ(asked.rbegin()->first, rows - 1);
    EXPECT_EQ(asked.rbegin()->second, cols - 1);
    EXPECT_EQ(view->PaintCalls("GetCellStyle").size(), static_cast<size_t>(rows * cols));

    // One line down moves the pixels: only the band that comes into view is asked for.
    view->ClearCalls();
    ScrollBy(WM_VSCROLL, SB_LINEDOWN);
    const std::vector<GridCall> band = view->PaintCalls("GetCellContents");
    EXPECT_EQ(band.size(), static_cast<size_t>(cols));
    for (const GridCall& call : band) {
        EXPECT_EQ(call.first, rows);
    }
    // The row strip is repainted whole, asking only for the labels it shows.
    const std::vector<GridCall> labels = view->PaintCalls("GetRowLabel");
    ASSERT_FALSE(labels.empty());
    EXPECT_LE(labels.size(), static_cast<size_t>(rows + 2));
    EXPECT_EQ(labels.front().first, 1);
}

TEST_F(SpreadSheetTest, ASelectionChangePaintsOnlyTheCellsThatChangeTheirLook) {
    MakeView(100, 100);
    const auto paintedCells = [this]() {
        Settle();
        std::set<std::pair<int, int>> painted;
        for (const GridCall& call : view->PaintCalls("GetCellContents")) {
            painted.insert(Cell(call.first, call.second));
        }
        view->ClearCalls();
        return painted;
    };
    view->ClearCalls();
    Grid()->SelectBlock(2, 3, 3, 4);
    EXPECT_EQ(paintedCells(),
              (std::set<std::pair<int, int>>{Cell(2, 3), Cell(2, 4), Cell(3, 3), Cell(3, 4)}));
    Grid()->SelectBlock(2, 3, 3, 5);  // one column more
    EXPECT_EQ(paintedCells(), (std::set<std::pair<int, int>>{Cell(2, 5), Cell(3, 5)}));
    Grid()->ClearSelection();
    EXPECT_EQ(paintedCells().size(), 6u);
    Grid()->InvalidateCells(7, 8, 7, 8);  // a changed value
    EXPECT_EQ(paintedCells(), (std::set<std::pair<int, int>>{Cell(7, 8)}));
}

// The number of pixels of the rectangle that are neither the window colour nor the grid's
// line colour.
int Ink(const wintest::Pixels& pixels, const RECT& r) {
    int count = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        for (int x = r.left + 1; x < r.right - 1; ++x) {
            const COLORREF colour = pixels.At(x, y);
            if (colour != GetSysColor(COLOR_WINDOW) && colour != GetSysColor(COLOR_APPWORKSPACE)) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(SpreadSheetTest, StyledCellsAreDrawnInTheBoldStyleFont) {
    MakeView(4, 6, 5);
    view->defaultText = "WWW";
    view->styled.insert(Cell(1, 2));
    InvalidateRect(CellArea(), nullptr, TRUE);
    const wintest::Pixels pixels = wintest::CaptureClient(CellArea());
    const int plain = Ink(pixels, CellRect(1, 1));
    const int bold = Ink(pixels, CellRect(1, 2));
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain + plain / 5) << "plain " << plain << ", bold " << bold;
    EXPECT_EQ(Ink(pixels, CellRect(2, 2)), plain);
    const VFontRec& style = Grid()->GetStyleFont()->GetFontRec();
    EXPECT_STREQ(style.face, "Arial");
    EXPECT_EQ(style.pointSize, 8);
    EXPECT_EQ(style.bold, 1);
    EXPECT_EQ(Grid()->GetCellFont(), view->GetBaseFont());
}

// The cell area as painting each visible cell on its own would leave it: the background
// colour, then per cell its inside filled in the window or highlight colour and its
// fitted text drawn centred from the top with DrawTextA, in the style font when styled.
wintest::Pixels PaintedCellByCell(const RecordingGridView& host, VSpreadSheet& grid) {
    const RECT client = grid.GetCellsRect();
    HDC screen = GetDC(grid.GetHandle());
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    FillRect(memory, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    const int w = grid.GetCellWidth();
    const int h = grid.GetCellHeight();
    for (int row = 0; row < grid.GetNumRows() && row * h < client.bottom; ++row) {
        for (int col = 0; col < grid.GetNumCols() && col * w < client.right; ++col) {
            const bool selected = grid.GetSelection().Contains(row, col);
            RECT fill{col * w + 1, row * h + 1, col * w + w, row * h + h};
            FillRect(memory, &fill, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetBkColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            SetTextColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            const bool styled = host.styled.count(Cell(row, col)) != 0;
            VFont* font = styled ? grid.GetStyleFont() : grid.GetCellFont();
            HGDIOBJ oldFont = SelectObject(memory, font->GetFontHandle(kDisplay));
            RECT area{col * w + 1, row * h + 1, col * w + w - 1, row * h + h - 1};
            const std::string shown =
                FitCellText(memory, host.TextOf(row, col).c_str(), area.right - area.left + 1);
            SIZE extent{0, 0};
            GetTextExtentPoint32A(memory, shown.c_str(), static_cast<int>(shown.size()), &extent);
            if (extent.cx > area.right - area.left) {
                area.right += 1;
            }
            DrawTextA(memory, shown.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_NOPREFIX);
            SelectObject(memory, oldFont);
        }
    }
    const wintest::Pixels pixels = wintest::CopyPixels(memory, 0, 0, client.right, client.bottom);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(grid.GetHandle(), screen);
    return pixels;
}

TEST_F(SpreadSheetTest, PaintingGivesThePixelsOfPaintingEachCellOnItsOwn) {
    MakeView(30, 30, 4);
    view->texts[Cell(0, 1)] = "0+1+2+3+4+5";  // wider than its cell: its start and the mark
    view->texts[Cell(1, 2)] = "";
    view->texts[Cell(2, 3)] = "W";
    view->texts[Cell(3, 0)] = "1/2*";
    view->texts[Cell(5, 3)] = "0+1";
    view->styled.insert(Cell(2, 3));
    view->styled.insert(Cell(5, 4));
    Grid()->SelectBlock(4, 2, 6, 5);
    InvalidateRect(CellArea(), nullptr, TRUE);
    const wintest::Pixels painted = wintest::CaptureClientPart(CellArea(), Grid()->GetCellsRect());
    const wintest::Pixels expected = PaintedCellByCell(*view, *Grid());
    ASSERT_EQ(painted.width, expected.width);
    ASSERT_EQ(painted.height, expected.height);
    int different = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < painted.height; ++y) {
        for (int x = 0; x < painted.width; ++x) {
            if (painted.At(x, y) != expected.At(x, y)) {
                if (different++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    EXPECT_EQ(different, 0) << "first at " << firstX << ", " << firstY;
}

}  // namespace

namespace {

struct JumpStep {
    const char* what;
    WPARAM key;
    bool control;
    int row;
    int col;
};

}  // namespace

TEST_F(SpreadSheetTest, PageHomeAndEndKeysJumpAndTheViewFollows) {
    MakeView(100, 80);
    const int page = Grid()->GetRowsVisible();
    const int cols = Grid()->GetColsVisible();
    ClickCell(1, 2);
    const JumpStep steps[] = {
        {"page down", VK_NEXT, false, 1 + page, 2},
        {"page up", VK_PRIOR, false, 1, 2},
        {"end", VK_END, false, 1, 79},
        {"home", VK_HOME, false, 1, 0},
        {"ctrl+end", VK_END, true, 99, 79},
        {"page down at the last row", VK_NEXT, false, 99, 79},
        {"ctrl+home", VK_HOME, true, 0, 0},
    };
    for (const JumpStep& step : steps) {
        SCOPED_TRACE(step.what);
        PressKey(step.key, false, step.control);
        EXPECT_EQ(Grid()->GetCurrentCell().y, step.row);
        EXPECT_EQ(Grid()->GetCurrentCell().x, step.col);
        // The cell is in view, and the editor over it.
        EXPECT_GE(step.row, Grid()->GetFirstVisibleRow());
        EXPECT_LT(step.row, Grid()->GetFirstVisibleRow() + page);
        EXPECT_GE(step.col, Grid()->GetFirstVisibleCol());
        EXPECT_LT(step.col, Grid()->GetFirstVisibleCol() + cols);
        const RECT cell = CellRect(step.row, step.col);
        EXPECT_EQ(EditorRect().left, cell.left);
        EXPECT_EQ(EditorRect().top, cell.top);
        EXPECT_EQ(view->GetRowButtons()->GetHighlighted(), step.row);
    }
    // A jump that goes nowhere beeps.
    const int beeps = GridBeepCount();
    PressKey(VK_HOME, false, true);
    EXPECT_EQ(GridBeepCount(), beeps + 1);
    // A typed entry is handed over before the jump, as for a move.
    Type("1");
    view->ClearCalls();
    PressKey(VK_NEXT);
    EXPECT_EQ(view->ProtocolCalls().front(), Commit(0, 0, "1"));
    EXPECT_EQ(Grid()->GetCurrentCell().y, page);
}

TEST_F(SpreadSheetTest, TheWheelScrollsRowsAndWithShiftColumns) {
    MakeView(100, 80);
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ASSERT_GT(lines, 0u);
    const auto wheel = [this](HWND target, int delta, bool shift) {
        PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(shift ? MK_SHIFT : 0, delta), 0);
        Settle();
    };
    // Without an editor the cell area takes the focus the view is given, and with it the
    // wheel.
    SetFocus(nullptr);
    SetFocus(view->GetHandle());
    Settle();
    EXPECT_EQ(Focus(), CellArea());
    wheel(CellArea(), -WHEEL_DELTA, false);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), static_cast<int>(lines));
    EXPECT_EQ(view->GetRowButtons()->GetVPos(), static_cast<int>(lines));
    wheel(CellArea(), 2 * WHEEL_DELTA, false);
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 0);
    // With the editor open, its wheel messages scroll the cells.
    ClickCell(0, 0);
    wheel(Grid()->GetEditor(), -WHEEL_DELTA, true);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), static_cast<int>(lines));
    EXPECT_EQ(Grid()->GetFirstVisibleRow(), 0);
    wheel(Grid()->GetEditor(), WHEEL_DELTA, true);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
}

TEST_F(SpreadSheetTest, TheWheelScrollsTheCellsWhereverTheFocusIsInTheView) {
    MakeView(100, 80);
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ASSERT_GT(lines, 0u);
    // The wheel goes to the focus; a strip passes it on to the view, which hands it to the
    // cells rather than to the frame's client area.
    const HWND strips[] = {view->GetRowButtons()->GetHandle(),
                           view->GetColumnButtons()->GetHandle()};
    for (HWND strip : strips) {
        SCOPED_TRACE(strip == strips[0] ? "row strip" : "column strip");
        SetFocus(strip);
        Settle();
        ASSERT_EQ(Focus(), strip);
        PostMessageA(strip, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
        Settle();
        EXPECT_EQ(Grid()->GetFirstVisibleRow(), static_cast<int>(lines));
        PostMessageA(strip, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA), 0);
        Settle();
        EXPECT_EQ(Grid()->GetFirstVisibleCol(), static_cast<int>(lines));
        // Wheel messages that reach the view itself scroll the cells too, the tilt sideways.
        PostMessageA(view->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        PostMessageA(view->GetHandle(), WM_MOUSEHWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
        Settle();
        EXPECT_EQ(Grid()->GetFirstVisibleRow(), 0);
        EXPECT_EQ(Grid()->GetFirstVisibleCol(), 0);
        EXPECT_EQ(Focus(), strip);
    }
}

TEST_F(SpreadSheetTest, DeleteOnAnUntouchedCellAsksTheHostToClearIt) {
    MakeView(5, 5);
    view->texts[Cell(1, 1)] = "0+1";
    ClickCell(1, 1);
    view->ClearCalls();
    PressKey(VK_DELETE);
    EXPECT_EQ(view->ProtocolCalls().front(), (GridCall{"ClearCellContents", 1, 1}));
    EXPECT_EQ(EditorText(), "?");
    // In typed text Delete deletes a character as usual.
    Type("01");
    SendMessageA(Grid()->GetEditor(), EM_SETSEL, 0, 0);
    view->ClearCalls();
    PressKey(VK_DELETE);
    EXPECT_TRUE(view->ProtocolCalls().empty()) << testing::PrintToString(view->calls);
    EXPECT_EQ(EditorText(), "1");
    // A host that refuses, or a locked grid, beeps.
    PressKey(VK_ESCAPE);
    ClickCell(2, 2);
    view->rejectEntries = true;
    int beeps = GridBeepCount();
    PressKey(VK_DELETE);
    EXPECT_EQ(GridBeepCount(), beeps + 1);
    EXPECT_EQ(EditorText(), "0");
    view->rejectEntries = false;
    Grid()->SetLocked(true);
    view->ClearCalls();
    beeps = GridBeepCount();
    PressKey(VK_DELETE);
    EXPECT_EQ(GridBeepCount(), beeps + 1);
    EXPECT_TRUE(view->ProtocolCalls().empty());
}

TEST_F(SpreadSheetTest, TypingIntoALockedGridBeepsAndASecondClickSelectsTheText) {
    MakeView(5, 5);
    view->texts[Cell(1, 1)] = "0+1";
    ClickCell(1, 1);
    SendMessageA(Grid()->GetEditor(), EM_SETSEL, 3, 3);
    ClickCell(1, 1);
    DWORD start = 1;
    DWORD end = 0;
    SendMessageA(Grid()->GetEditor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);

    Grid()->SetLocked(true);
    const int beeps = GridBeepCount();
    Type("2");
    EXPECT_EQ(GridBeepCount(), beeps + 1);
    EXPECT_EQ(EditorText(), "0+1");
}

TEST_F(SpreadSheetTest, ACellTextWiderThanItsCellShowsItsStartAndAMark) {
    MakeView(3, 3);
    HDC dc = GetDC(CellArea());
    HGDIOBJ old = SelectObject(dc, Grid()->GetCellFont()->GetFontHandle(kDisplay));
    const int width = Grid()->GetCellWidth() - 1;
    // Whether the middle ones fit depends on the font; the long one never does.
    const std::string longText(40, '0');
    const std::string texts[] = {"0", "0+1", "0+1+2", "1+2*", "0+1+2+3+4+5", longText};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SIZE whole{0, 0};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &whole);
        const std::string shown = FitCellText(dc, text.c_str(), width);
        if (whole.cx <= width) {
            EXPECT_EQ(shown, text);
            continue;
        }
        // The start of the text, then the mark; never a piece from its middle.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back(), kMoreTextMark[0]);
        EXPECT_EQ(text.rfind(shown.substr(0, shown.size() - 1), 0), 0u);
        SIZE drawn{0, 0};
        GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &drawn);
        EXPECT_LE(drawn.cx, width);
    }
    EXPECT_NE(FitCellText(dc, longText.c_str(), width), longText);
    EXPECT_EQ(FitCellText(dc, "0", width), "0");
    SelectObject(dc, old);
    ReleaseDC(CellArea(), dc);
}

// Dragging the edge of a column's header sizes the column: the cells, the header and a
// click follow the new width, the next columns move right, and the width stays while the
// view scrolls; a double-click on the edge fits the column to its widest text.
TEST_F(SpreadSheetTest, AHeaderEdgeDragSizesItsColumnAndADoubleClickFitsIt) {
    MakeView(5, 30);
    view->texts[Cell(3, 2)] = "0+1+2+3+4+5+6";
    VButtonRow* strip = view->GetColumnButtons();
    HWND header = strip->GetHandle();
    const int standard = Grid()->GetCellWidth();
    const int edge = strip->ButtonLeft(3);  // the right edge of column 2 (from 0)
    EXPECT_EQ(strip->ColumnEdgeAt(edge + 1), 2);
    EXPECT_EQ(strip->ColumnEdgeAt(edge - standard / 2), -1);
    view->ClearCalls();
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, 4));
    PostMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 30, 4));
    PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(edge + 40, 4));
    Settle();
    EXPECT_EQ(Grid()->GetColumnWidths().Width(2), standard + 40);
    EXPECT_EQ(strip->ButtonWidth(2), standard + 40);
    EXPECT_EQ(strip->ButtonLeft(4), edge + 40 + standard);
    EXPECT_EQ(Grid()->ColumnLeft(3), edge + 40);
    EXPECT_TRUE(view->ProtocolCalls().empty()) << "the drag is no click on the header";
    // A click in the widened part is on column 2, the editor as wide as the column.
    ClickAt(CellArea(), edge + 30, Grid()->GetCellHeight() / 2);
    EXPECT_EQ(Grid()->GetCurrentCell().x, 2);
    EXPECT_EQ(EditorRect().right - EditorRect().left, standard + 40);
    ClickCell(0, 3);
    EXPECT_EQ(EditorRect().left, edge + 40);
    // Scrolled away and back, the width stays.
    ScrollBy(WM_HSCROLL, SB_THUMBPOSITION, 5);
    EXPECT_EQ(Grid()->GetFirstVisibleCol(), 5);
    ScrollBy(WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(Grid()->GetColumnWidths().Width(2), standard + 40);

    // The double-click fits the column to "0+1+2+3+4+5+6" and opens no dialog.
    view->ClearCalls();
    const int fitEdge = strip->ButtonLeft(3);
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fitEdge, 4));
    PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(fitEdge, 4));
    PostMessageA(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(fitEdge, 4));
    PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(fitEdge, 4));
    Settle();
    HDC dc = GetDC(CellArea());
    HGDIOBJ old = SelectObject(dc, Grid()->GetCellFont()->GetFontHandle(kDisplay));
    SIZE whole{0, 0};
    GetTextExtentPoint32A(dc, "0+1+2+3+4+5+6", 13, &whole);
    const int fitted = Grid()->GetColumnWidths().Width(2);
    // The cell draws its text inside its lines: now whole, without the mark.
    EXPECT_EQ(FitCellText(dc, "0+1+2+3+4+5+6", fitted - 1), "0+1+2+3+4+5+6");
    SelectObject(dc, old);
    ReleaseDC(CellArea(), dc);
    EXPECT_EQ(fitted, whole.cx + 4);
    for (const GridCall& call : view->ProtocolCalls()) {
        EXPECT_NE(call.name, "OnColumnButtonClick") << "the double-click is no click";
    }
}
