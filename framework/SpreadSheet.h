#ifndef TAVIK_FRAMEWORK_SPREADSHEET_H
#define TAVIK_FRAMEWORK_SPREADSHEET_H

#include <string>
#include <vector>

#include "framework/CellTextFit.h"
#include "framework/ColumnWidths.h"
#include "framework/GridScrollBars.h"
#include "framework/GridSelection.h"
#include "framework/Point.h"
#include "framework/Window.h"

// The cell area of the grid control: a scrolling table of equal-sized text cells with an
// in-place edit box over the current cell. It stores no cell data; every text passes
// through the callbacks of its host, the VSpreadSheetWindow that is its parent object.

class VButtonRow;
class VSpreadSheetWindow;

// The editor's private messages to the cell area: move (wParam = VK_LEFT, VK_UP, VK_RIGHT or
// VK_DOWN) and escape.
constexpr UINT kMoveCellMessage = WM_USER + 101;
constexpr UINT kEscapeCellMessage = WM_USER + 102;
// The editor's jump message: wParam = VK_PRIOR, VK_NEXT, VK_HOME or VK_END, lParam = 1 while
// Ctrl is held.
constexpr UINT kJumpCellMessage = WM_USER + 103;
// The editor's message that Delete was pressed on a cell the user has not typed into.
constexpr UINT kClearCellMessage = WM_USER + 104;
// The editor's message for Shift with an arrow key (wParam = the key): the selection grows
// or shrinks by one cell that way.
constexpr UINT kExtendSelectionMessage = WM_USER + 110;
// The editor's message for Ctrl+A: every cell is selected.
constexpr UINT kSelectAllMessage = WM_USER + 111;
// Posted by the editor when it loses the keyboard focus: an entry typed into it is handed
// to the host once the focus has settled elsewhere in the program.
constexpr UINT kFocusLeftEditorMessage = WM_USER + 112;
// Entries are read from the editor with a buffer of this size (at most 31 characters).
constexpr int kCellEntrySize = 32;

// Auto-tab: after each typed change the grid commits the cell and moves down or right.
enum Autotab { kAutotabOff = 0, kAutotabDown = 1, kAutotabRight = 2 };

// The size of a grid cell drawn in `font` on a screen context of `window`: height = font
// height + 6, width = average character width x `charsPerCell`. The port's current font is
// restored afterwards. Used by the cell area and by both header strips.
void MeasureGridCell(HWND window, VFont* font, int charsPerCell, int& width, int& height);

// The texts of a run of cells of one row drawn with one look (font and colours), gathered
// for one ExtTextOutA: the characters and where each next one goes.
class CellTextRun {
  public:
    CellTextRun();
    // Begins a run of that look whose texts stand from `lineTop`.
    void Start(bool withStyle, bool inSelection, int lineTop);
    void Clear() { text.clear(); }
    bool IsEmpty() const { return text.empty(); }
    // True for a run of that look that has begun (an empty one holds nothing yet).
    bool Holds(bool withStyle, bool inSelection) const {
        return !text.empty() ? styled == withStyle && selected == inSelection : false;
    }
    bool Styled() const { return styled; }
    bool Selected() const { return selected; }
    // Adds a cell's shown text starting at `x`, its characters advancing as `fit` (the
    // run's font) measures them.
    void Add(const std::string& shown, int x, const CellTextFit& fit);
    // Draws the run at its place in the font and colours selected into `dc`.
    void Draw(HDC dc) const;

  private:
    bool styled = false;
    bool selected = false;
    int top = 0;
    int startX = 0;
    int lastX = 0;  // where the last text's last character starts
    std::string text;
    std::vector<INT> advances;
};

// VSpreadSheet is the cell area with both scroll bars. It asks its host for each visible
// cell's text, puts an "EDIT" box over the cell the user clicks, hands typed entries to the
// host when the user moves on and follows the editor with the view. It owns the editor
// window; the fonts belong to the drawing port and the header strips to the host.
class VSpreadSheet : public VWindow {
  public:
    VSpreadSheet() = default;
    ~VSpreadSheet() override;

    void OnControlNotification(int code) override;
    void OnEvent(VEvent& event) override;
    void OnPaint() override;
    void OnSize(int width, int height) override;
    void OnVScroll(int code, int position) override;
    void Draw(VRect& r) override;
    void OnFocus() override;
    void OnHScroll(int code, int position) override;
    void SetClassCursor() override;
    void SetClassProc() override;
    void SetClass() override;
    void SetClassColor() override;
    void Create_Window(const char* title) override;

    virtual void OnEscKey();
    virtual const char* GetCellContents(int row, int col);
    virtual int GetCellHeight();
    virtual int GetCellWidth();
    virtual int GetCharsPerCell();
    virtual bool GetLocked();
    virtual int GetNumRows();
    virtual int GetNumCols();
    virtual int GetRowsVisible();
    virtual int GetColsVisible();
    virtual void SetAutoTab(Autotab mode);
    virtual void OnMoveCell(int key);
    virtual bool SetCellContents(int row, int col, const char* text);
    virtual void SetCharsPerCell(int count);
    virtual void SetLocked(bool flag);
    virtual void SetNumRows(int count);
    virtual void SetNumCols(int count);
    virtual void SetColumnButtons(VButtonRow* strip);
    virtual void SetRowButtons(VButtonRow* strip);
    virtual void ScrollToColumn(int col);
    virtual void ScrollToRow(int row);
    // Makes (row, col) the current cell, scrolling only as far as it takes to show it; an
    // entry typed but not stored is dropped. Nothing happens for a cell the grid lacks.
    void GoToCell(int row, int col);
    // Hands an entry typed into the editor and not yet stored to the host, the editor
    // staying on its cell (showing the stored text). True when there was none or the host
    // took it; false when the host refused it (it has said why, and the editor shows the
    // cell's old text again). Every way of leaving the editor other than Esc goes through
    // it, so that no entry is lost.
    bool CommitEntry();
    // The editor lost the keyboard focus: a pending entry is committed when the focus is
    // now in another window of the program (not while the program is inactive, and not
    // while an entry is being handed to the host, whose messages take the focus).
    void OnFocusLeftEditor();
    virtual void ShowColumnInfo(int col, int row);
    virtual void SetScrollBars();
    virtual void DrawCell(int row, int col, VRect& r);
    // Repaints the cells of rows top..bottom and columns left..right that are in view (a
    // change of their values): the rest of the grid is not painted again.
    void InvalidateCells(int top, int left, int bottom, int right);
    virtual void AdjustCellSize();

    // Page Up and Page Down move the current cell a page of rows up or down and the view
    // with it; Home and End to the first or last column of the row, with Ctrl to the first
    // or the last cell. A changed entry is handed to the host first, as for a move; a jump
    // that goes nowhere beeps.
    void OnJumpCell(int key, bool control);
    // Delete on a cell not typed into: the host makes the cell missing (ClearCellContents),
    // or the selected block when there is one (ClearBlockContents), and the editor shows
    // the current cell's new text; while locked, or when the host refuses, it beeps.
    void OnClearCell();
    // The mouse wheel: `delta` in wheel units (120 a notch, positive away from the user)
    // scrolls by the system's number of lines a notch, up for a positive delta; `sideways`
    // (Shift held) scrolls columns instead, left for a positive delta.
    void OnWheel(int delta, bool sideways);

    // The current cell (x the column, y the row; (-1, -1) when none), the editor window
    // (null when none), the first visible row and column, the auto-tab mode.
    const VPoint& GetCurrentCell() const { return currentCell; }
    HWND GetEditor() const { return editor; }
    int GetFirstVisibleRow() const { return firstVisibleRow; }
    // The scroll bar control of SB_VERT or SB_HORZ (the cell area's bars are controls inside
    // it, not the window's own bars).
    HWND GetScrollBar(int bar) const;
    // The cells' part of the client area: all of it but the scroll bars along its right
    // and bottom edges.
    RECT GetCellsRect() const { return RECT{0, 0, areaWidth, areaHeight}; }
    int GetFirstVisibleCol() const { return firstVisibleCol; }
    Autotab GetAutoTab() const { return autoTab; }
    VFont* GetCellFont() const { return cellFont; }
    VFont* GetStyleFont() const { return styleFont; }
    // The selected block of cells, shown in the system's highlight colours; empty when the
    // user has selected nothing (a plain click or move clears it).
    const GridSelection& GetSelection() const { return selection; }
    void SelectBlock(int row1, int col1, int row2, int col2);
    void ClearSelection();
    // Whole columns first..last (rows first..last); a selection of whole columns (rows)
    // already there keeps its anchor, so that a second Shift+click extends it.
    void SelectColumns(int first, int last);
    void SelectRows(int first, int last);
    // Shift with an arrow key: the end corner of the selection (which starts at the current
    // cell) moves one cell that way, and the view follows it.
    void OnExtendSelection(int key);
    // The left button pressed at `point`: with Shift the block from the current cell to
    // the cell there is selected; otherwise a drag may start there (the mouse is captured).
    void OnButtonDown(POINT point, bool shift);
    // The mouse moved while the left button is held: a drag selects from where it started.
    void OnDragTo(POINT point);
    // The left button released: true when the release ends a drag over several cells or a
    // Shift+click (then handled here: the editor goes to where the drag started), false
    // when it is a plain click for OnEvent.
    bool OnButtonUpSelecting(POINT point);

    // Called by SpreadSheetProc when the system window is being destroyed (the editor, a
    // child, goes with it).
    void ForgetWindows();

    // The widths of the columns (shared with the column strip); a column the user has not
    // sized has the cell width.
    const ColumnWidths& GetColumnWidths() const { return columnWidths; }
    // Makes column `col` `pixels` wide (kept between ColumnWidths' limits) and shows the
    // cells and the column strip again; an open editor moves with its cell.
    void SetColumnWidth(int col, int pixels);
    // Makes column `col` as wide as its widest cell text (bold where the host's style is)
    // needs, and never narrower than its number in the column strip.
    void FitColumnToCells(int col);
    // The left edge of column `col` in the cell area's coordinates (negative for a column
    // scrolled out to the left).
    int ColumnLeft(int col) const;

  private:
    VSpreadSheetWindow* Host() const;
    // Opens the editor on (row, col) (the sequence shared by a click, ScrollToRow and
    // ScrollToColumn); `widen` widens it to its text.
    void OpenEditor(int row, int col, bool widen);
    void DestroyEditor();
    // Puts `text` into the editor without it counting as a typed change, selects it all and
    // clears the modified flag.
    void FillEditor(const char* text);
    // Reads the editor's entry (at most 31 characters) into `entry`; true when the user has
    // changed it and it is not empty, i.e. when it must be handed to the host.
    bool ReadChangedEntry(char (&entry)[kCellEntrySize]);
    void HighlightStrips(int col, int row);
    // Hands a changed entry to the host and, when it is accepted (or there was none),
    // moves the editor to (row, col), scrolling just enough to show it; `pageCode` (a
    // scroll code, or -1) scrolls the view a page first.
    void JumpTo(int row, int col, int pageCode);
    // Scrolls as little as shows the cell (row, col) whole.
    void BringIntoView(int row, int col);
    // Scrolls after OnMoveCell took the editor to (row, col), one step of -1, 0 or 1 along
    // each axis: to the edge at the first or last row or column, else a line when the
    // editor has left the view.
    void FollowMovedEditor(int row, int col, int rowStep, int colStep);
    // The cell under `point` (clamped into the grid); false when the grid has no cells.
    bool CellAt(POINT point, int& row, int& col) const;
    // Hands a changed entry to the host and moves the editor to (row, col); false (the
    // editor staying) when the host rejects the entry.
    bool MoveEditorTo(int row, int col);
    // Hands the editor's changed entry for cell (row, col) to the host; true when there was
    // none or the host took it. A refused entry gives the editor the cell's text again.
    bool HandEntryToHost(int row, int col);
    // Repaints the cells whose selected look differs between `before` and the selection.
    void InvalidateSelectionChange(const GridSelection& before);
    // The pixels of the cells of rows top..bottom and columns left..right, where they are
    // (or would be) in the cell area.
    RECT BlockPixels(int top, int left, int bottom, int right) const;
    // Scrolls back into range when fewer rows or columns than before are visible or exist,
    // so that the first visible row and column never exceed rows (columns) - visible.
    void KeepScrollInRange();
    // One scroll step of OnVScroll (vertical) or OnHScroll.
    void Scroll(int bar, int code, int position);
    // Moves the cells' pixels by dx, dy and the editor with them.
    void ScrollCells(int dx, int dy);
    // Puts the editor over the current cell where the cell now is.
    void PlaceEditor();
    // Paints the square between the scroll bars.
    void PaintCorner();
    // The whole columns that fit from the first visible one on (the cell width's count
    // while every column has it).
    int CountVisibleColumns() const;
    // The highest first visible column that still shows the last column.
    int LastFirstColumn() const;

    int cellWidth = 20;
    int cellHeight = 10;
    int numRows = 5;
    int numCols = 10;
    int rowsVisible = 0;
    int colsVisible = 0;
    VFont* cellFont = nullptr;
    int firstVisibleRow = 0;
    int firstVisibleCol = 0;
    VPoint currentCell{-1, -1};
    HWND editor = nullptr;
    Autotab autoTab = kAutotabOff;
    int charsPerCell = 5;
    VFont* styleFont = nullptr;
    bool locked = false;
    VButtonRow* columnButtons = nullptr;
    VButtonRow* rowButtons = nullptr;
    // Set while the grid itself puts text into the editor, so that the edit box's change
    // notification (if the system sends one) does not count as typing for auto-tab.
    bool fillingEditor = false;
    // Set while an entry is with the host (which may show a message box).
    bool handingEntry = false;
    GridSelection selection;
    // How texts show in a cell in the cell font and in the style font, and the edges of
    // the columns painted last (painting).
    CellTextFit cellFit;
    CellTextFit styleFit;
    std::vector<int> paintedEdges;
    // Draws a run of cell texts in its font and colours.
    void DrawTextRun(HDC dc, const CellTextRun& run);
    // A press of the left button that may become a drag: the cell it began on.
    bool pressed = false;
    bool shiftClicked = false;
    int pressRow = -1;
    int pressCol = -1;
    ColumnWidths columnWidths;
    // The size of the cells' part of the client area (without the scroll bars).
    int areaWidth = 0;
    int areaHeight = 0;
    GridScrollBars scrollBars;
};

// The cell area's window procedure: routes size, paint, control notifications, scrolling,
// mouse moves, left-button releases and the editor's move and escape messages to the
// VSpreadSheet bound to the window.
LRESULT CALLBACK SpreadSheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure every in-place editor is subclassed with: Tab, the arrows and Enter move,
// Esc escapes, every other key is the edit box's.
LRESULT CALLBACK SpreadSheetEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Widens `editor` to its text (up to 255 characters, measured in its own font) plus two
// average characters when the text does not fit into it; never makes it narrower.
void ResizeEditControl(HWND editor);
// The mark a cell text too wide for its cell ends in: an ellipsis (one character of the
// ANSI code page).
constexpr const char* kMoreTextMark = "\x85";
// `text` as a cell `width` pixels wide shows it in the font selected into `dc`: the whole
// text when it fits, else its longest start that fits with kMoreTextMark after it.
std::string FitCellText(HDC dc, const char* text, int width);
// The number of beeps the grid controls have given since the program started (a click
// beyond the last cell, a move past the first or last cell); tests read it.
int GridBeepCount();
// Beeps (the framework's Beep) and counts it.
void GridBeep();

#endif
