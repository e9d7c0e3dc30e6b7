// VSpreadSheet, the grid's cell area, with its window procedure and the procedure of its
// in-place editor.
#include "framework/SpreadSheet.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "framework/ButtonRow.h"
#include "framework/CellTextFit.h"
#include "framework/GridMove.h"
#include "framework/Handles.h"
#include "framework/SpreadSheetWindow.h"
#include "resources/resource.h"

void MeasureGridCell(HWND window, VFont* font, int charsPerCell, int& width, int& height) {
    VFont* previousFont = Port.GetCurrentFont();
    WindowDC screen(window);
    Port.SavePort();
    Port.SetPort(screen.Get(), window, kDisplay);
    Port.SelectAFont(font);
    height = Port.FontHeight() + 6;
    width = Port.AveCharWidth() * charsPerCell;
    Port.RestorePort();
    if (previousFont != nullptr) {
        Port.SelectAFont(previousFont);
    }
}

namespace {

// The window procedure of the system "EDIT" class, which every editor is subclassed from.
// All editors are of that one class, so one slot serves every grid.
WNDPROC previousEditProc = nullptr;

int beeps = 0;

// True for the keys the editor hands to the grid (their key-up and character messages are
// swallowed).
bool IsGridKey(WPARAM key) {
    switch (key) {
        case VK_TAB:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            return true;
        default:
            return false;
    }
}

// Ctrl+A's character.
constexpr WPARAM kSelectAllCharacter = 0x01;
// Esc's character, and Ctrl+Backspace's (DEL), which types nothing.
constexpr WPARAM kEscapeCharacter = 0x1B;
constexpr WPARAM kDeleteCharacter = 0x7F;

// True for the characters that the grid keys produce (Tab, Enter, Esc; Ctrl+Enter gives a
// line feed; Ctrl+A selects every cell).
bool IsGridCharacter(WPARAM character) {
    return character == '\t' || character == '\r' || character == '\n' ||
           character == kEscapeCharacter || character == kSelectAllCharacter;
}

}  // namespace

CellTextRun::CellTextRun() = default;

void CellTextRun::Start(bool withStyle, bool inSelection, int lineTop) {
    styled = withStyle;
    selected = inSelection;
    top = lineTop;
    text.clear();
    advances.clear();
}

void CellTextRun::Add(const std::string& shown, int x, const CellTextFit& fit) {
    if (shown.empty()) {
        return;
    }
    if (text.empty()) {
        startX = x;
    } else {
        advances.back() = x - lastX;
    }
    for (char c : shown) {
        text += c;
        advances.push_back(fit.Advance(c));
    }
    lastX = x;
    for (std::size_t k = 0; k + 1 < shown.size(); ++k) {
        lastX += fit.Advance(shown[k]);
    }
}

void CellTextRun::Draw(HDC dc) const {
    ExtTextOutA(dc, startX, top, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                advances.data());
}

int GridBeepCount() {
    return beeps;
}

void GridBeep() {
    ++beeps;
    Beep();
}

// ---------------------------------------------------------------------------------------
// Construction and the window class

// Destroys the editor window if one exists; the fonts and strips belong to others.
VSpreadSheet::~VSpreadSheet() {
    DestroyEditor();
}

VSpreadSheetWindow* VSpreadSheet::Host() const {
    return dynamic_cast<VSpreadSheetWindow*>(parent);
}

void VSpreadSheet::SetClassCursor() {
    windowClass.hCursor = LoadCursorA(_hInst, MAKEINTRESOURCEA(IDR_CROSS_CURSOR));
    if (windowClass.hCursor == nullptr) {
        windowClass.hCursor = LoadCursor(nullptr, IDC_CROSS);
    }
}

void VSpreadSheet::SetClassProc() {
    windowClass.lpfnWndProc = SpreadSheetProc;
}

void VSpreadSheet::SetClass() {
    windowClass.lpszClassName = "VSpreadSheet";
}

// The application-workspace colour shows between the cells as the grid lines.
void VSpreadSheet::SetClassColor() {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
}

// Creates the cell area as a visible child of the host's window with both scroll bars at
// (5, 5), 200 x 200 until the host lays it out; takes the host's base font as the cell
// font, makes the style font "Arial,8,b" and computes the cell size. The cell area clips
// its children so that repainting the cells under the editor or the bars never draws over
// them.
void VSpreadSheet::Create_Window(const char* title) {
    VWindow* owner = dynamic_cast<VWindow*>(parent);
    HWND ownerWindow = owner != nullptr ? owner->GetHandle() : nullptr;
    handle = CreateWindowExA(0, windowClass.lpszClassName, title,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 5, 5, 200,
                             200, ownerWindow, nullptr, _hInst, nullptr);
    VViewWindow* view = dynamic_cast<VViewWindow*>(parent);
    cellFont = view != nullptr ? view->GetBaseFont() : nullptr;
    styleFont = Port.ParseFont("Arial,8,b");
    AdjustCellSize();
    if (handle != nullptr) {
        scrollBars.Create(handle);
        RECT client;
        ::GetClientRect(handle, &client);
        OnSize(client.right, client.bottom);
    }
}

void VSpreadSheet::ForgetWindows() {
    ForgetHandle();
    editor = nullptr;
    scrollBars.Forget();
}

HWND VSpreadSheet::GetScrollBar(int bar) const {
    return scrollBars.Handle(bar);
}

// Cell height = font height + 6, cell width = average character width x characters per
// cell, measured with the cell font on a screen context of the window. Without a font the
// size stays as it is.
void VSpreadSheet::AdjustCellSize() {
    if (cellFont == nullptr) {
        return;
    }
    MeasureGridCell(handle, cellFont, charsPerCell, cellWidth, cellHeight);
    columnWidths.SetStandard(cellWidth);
}

// ---------------------------------------------------------------------------------------
// Getters and setters

int VSpreadSheet::GetCellHeight() {
    return cellHeight;
}
int VSpreadSheet::GetCellWidth() {
    return cellWidth;
}
int VSpreadSheet::GetCharsPerCell() {
    return charsPerCell;
}
bool VSpreadSheet::GetLocked() {
    return locked;
}
int VSpreadSheet::GetNumRows() {
    return numRows;
}
int VSpreadSheet::GetNumCols() {
    return numCols;
}
int VSpreadSheet::GetRowsVisible() {
    return rowsVisible;
}
int VSpreadSheet::GetColsVisible() {
    return colsVisible;
}
void VSpreadSheet::SetAutoTab(Autotab mode) {
    autoTab = mode;
}

// Stores the lock. An editor that is open already follows it at once: locking makes it
// read-only and drops an entry typed but not yet handed to the host, so that nothing can
// reach the host while the grid is locked; unlocking makes it writable again.
void VSpreadSheet::SetLocked(bool flag) {
    locked = flag;
    if (editor == nullptr) {
        return;
    }
    SendMessageA(editor, EM_SETREADONLY, locked ? TRUE : FALSE, 0);
    if (locked && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0) {
        FillEditor(GetCellContents(currentCell.y, currentCell.x));
    }
}

// A new cell size changes how many cells fit even when the window keeps its size (and so
// gets no WM_SIZE): the visible rows and columns are counted again at once.
void VSpreadSheet::SetCharsPerCell(int count) {
    charsPerCell = count;
    AdjustCellSize();
    if (handle != nullptr) {
        RECT client;
        ::GetClientRect(handle, &client);
        OnSize(client.right, client.bottom);
    }
    if (editor != nullptr && currentCell.x >= 0) {
        MoveWindow(editor, ColumnLeft(currentCell.x),
                   (currentCell.y - firstVisibleRow) * cellHeight,
                   columnWidths.Width(currentCell.x), cellHeight, TRUE);
    }
}

// Stores the number of rows and sets the scroll bars. When rows are taken away, a current
// cell that no longer exists is abandoned as with Esc (the host is never asked about a row
// it does not have) and the view scrolls back into range.
void VSpreadSheet::SetNumRows(int count) {
    numRows = std::max(0, count);
    selection.Clamp(numRows, numCols);
    SetScrollBars();
    if (handle == nullptr) {
        return;
    }
    if (currentCell.y >= numRows) {
        OnEscKey();
    }
    KeepScrollInRange();
}

// The same as SetNumRows for columns; the host then widens the columns when the highest
// column number needs it.
void VSpreadSheet::SetNumCols(int count) {
    numCols = std::max(0, count);
    selection.Clamp(numRows, numCols);
    SetScrollBars();
    if (handle == nullptr) {
        return;
    }
    if (currentCell.x >= numCols) {
        OnEscKey();
    }
    KeepScrollInRange();
    VSpreadSheetWindow* host = Host();
    if (host != nullptr) {
        host->FitColumnsToNumbers();
    }
}

void VSpreadSheet::SetColumnButtons(VButtonRow* strip) {
    columnButtons = strip;
}
void VSpreadSheet::SetRowButtons(VButtonRow* strip) {
    rowButtons = strip;
}

// ---------------------------------------------------------------------------------------
// The host

// The host's text for the cell; "" without a host. Valid until the next call.
const char* VSpreadSheet::GetCellContents(int row, int col) {
    VSpreadSheetWindow* host = Host();
    const char* text = host != nullptr ? host->GetCellContents(row, col) : nullptr;
    return text != nullptr ? text : "";
}

// Hands an entry to the host; true when it accepts it (always, without a host).
bool VSpreadSheet::SetCellContents(int row, int col, const char* text) {
    VSpreadSheetWindow* host = Host();
    return host != nullptr ? host->SetCellContents(row, col, text) : true;
}

void VSpreadSheet::ShowColumnInfo(int col, int row) {
    VSpreadSheetWindow* host = Host();
    if (host != nullptr) {
        host->GetColumnInfo(col, row);
    }
}

void VSpreadSheet::HighlightStrips(int col, int row) {
    if (rowButtons != nullptr) {
        rowButtons->HiliteCell(row);
    }
    if (columnButtons != nullptr) {
        columnButtons->HiliteCell(col);
    }
}

// ---------------------------------------------------------------------------------------
// Size and scrolling

// Places the scroll bars along the right and bottom of the client area, counts the whole
// rows and columns that fit in the rest, sets the bars, and scrolls to the top or left
// edge when everything fits that way (and back into range whenever the last rows or
// columns would otherwise leave empty space).
void VSpreadSheet::OnSize(int width, int height) {
    VWindow::OnSize(width, height);
    const SIZE cells = scrollBars.Layout(width, height);
    areaWidth = cells.cx;
    areaHeight = cells.cy;
    rowsVisible = cellHeight > 0 ? areaHeight / cellHeight : 0;
    colsVisible = CountVisibleColumns();
    SetScrollBars();
    if (rowsVisible >= numRows) {
        OnVScroll(SB_TOP, 0);
    }
    if (colsVisible >= numCols) {
        OnHScroll(SB_LEFT, 0);
    }
    KeepScrollInRange();
}

// Vertical bar: range 0 ... rows - 1, page = rows visible, position = first visible row;
// horizontal likewise. Bars that are not needed are disabled, not hidden.
void VSpreadSheet::SetScrollBars() {
    if (handle == nullptr) {
        return;
    }
    SCROLLINFO vertical{};
    vertical.cbSize = sizeof vertical;
    vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    vertical.nMin = 0;
    vertical.nMax = std::max(0, numRows - 1);
    vertical.nPage = static_cast<UINT>(std::max(0, rowsVisible));
    vertical.nPos = firstVisibleRow;
    scrollBars.Set(SB_VERT, vertical);
    SCROLLINFO horizontal = vertical;
    horizontal.nMax = std::max(0, numCols - 1);
    horizontal.nPage = static_cast<UINT>(std::max(0, colsVisible));
    horizontal.nPos = firstVisibleCol;
    scrollBars.Set(SB_HORZ, horizontal);
}

void VSpreadSheet::KeepScrollInRange() {
    const int lastFirstRow = std::max(0, numRows - rowsVisible);
    if (firstVisibleRow > lastFirstRow) {
        OnVScroll(SB_THUMBPOSITION, lastFirstRow);
    }
    const int lastFirstCol = LastFirstColumn();
    if (firstVisibleCol > lastFirstCol) {
        OnHScroll(SB_THUMBPOSITION, lastFirstCol);
    }
}

void VSpreadSheet::OnVScroll(int code, int position) {
    Scroll(SB_VERT, code, position);
}

void VSpreadSheet::OnHScroll(int code, int position) {
    Scroll(SB_HORZ, code, position);
}

// Computes the new first row (column) from the scroll code, clamps it to 0 ... range
// maximum - page + 1 as the bar reports them, and when it changed stores it, moves the
// cells' pixels and the editor, and moves the matching strip, which is repainted whole.
// Dragging the thumb (SB_THUMBTRACK) scrolls at once, so the cells follow the mouse.
void VSpreadSheet::Scroll(int bar, int code, int position) {
    if (handle == nullptr) {
        return;
    }
    if (code == SB_ENDSCROLL) {
        scrollBars.Outdate(bar);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE | SIF_RANGE;
    scrollBars.Get(bar, info);
    const bool vertical = bar == SB_VERT;
    const int current = vertical ? firstVisibleRow : firstVisibleCol;
    const int page = static_cast<int>(info.nPage);
    int next = current;
    switch (code) {
        case SB_LINEUP:
            next = current - 1;
            break;
        case SB_LINEDOWN:
            next = current + 1;
            break;
        case SB_PAGEUP:
            next = current - page;
            break;
        case SB_PAGEDOWN:
            next = current + page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            next = position;
            break;
        case SB_TOP:
            next = 0;
            break;
        case SB_BOTTOM:
            next = vertical ? numRows : numCols;
            break;
        default:
            break;
    }
    const int highest =
        vertical || !columnWidths.AnyOwn() ? std::max(0, info.nMax - page + 1) : LastFirstColumn();
    next = std::min(std::max(next, 0), highest);
    if (next == current) {
        return;
    }
    scrollBars.SetPosition(bar, next);
    const int steps = next - current;
    if (vertical) {
        firstVisibleRow = next;
        ScrollCells(0, -steps * cellHeight);
        if (rowButtons != nullptr) {
            rowButtons->SetVPos(next);
            InvalidateRect(rowButtons->GetHandle(), nullptr, TRUE);
        }
    } else {
        const long long pixels = columnWidths.Offset(current, next);
        firstVisibleCol = next;
        ScrollCells(static_cast<int>(std::max(-1000000LL, std::min(-pixels, 1000000LL))), 0);
        if (columnWidths.AnyOwn()) {
            // Columns of their own widths: how many show depends on the first one.
            colsVisible = CountVisibleColumns();
            SetScrollBars();
        }
        if (columnButtons != nullptr) {
            columnButtons->SetHPos(next);
            InvalidateRect(columnButtons->GetHandle(), nullptr, TRUE);
        }
    }
}

// Moves the pixels of the cells (not the bars) by dx, dy, invalidating what comes into view,
// and puts the editor over its cell again.
void VSpreadSheet::ScrollCells(int dx, int dy) {
    const RECT cells{0, 0, areaWidth, areaHeight};
    ScrollWindowEx(handle, dx, dy, &cells, &cells, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    PlaceEditor();
}

// The editor over the current cell, keeping the width it may have grown to; a cell scrolled
// far out of view puts it just as far, within what a window position can hold.
void VSpreadSheet::PlaceEditor() {
    if (editor == nullptr || currentCell.x < 0) {
        return;
    }
    constexpr int kFarOut = 30000;
    const int left = std::max(-kFarOut, std::min(ColumnLeft(currentCell.x), kFarOut));
    const long long top = static_cast<long long>(currentCell.y - firstVisibleRow) * cellHeight;
    SetWindowPos(editor, nullptr, left,
                 static_cast<int>(std::max<long long>(-kFarOut, std::min<long long>(top, kFarOut))),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------------------
// Painting

// Paints the whole cell area (no sunken border of a framework window).
void VSpreadSheet::OnPaint() {
    PaintWholeClientArea();
}

// The square between the two scroll bars, in the colour of the bars' own face.
void VSpreadSheet::PaintCorner() {
    const RECT corner = scrollBars.Corner();
    RECT shown;
    if (IntersectRect(&shown, &corner, &paint.rcPaint)) {
        FillRect(paint.hdc, &shown, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// Paints the cells that meet the update rectangle of the paint operation (not `r`): each
// cell is filled with the window colour (the highlight colour when selected) inside a
// one-pixel line of the background at its left and top, and its text drawn as DrawCell
// draws it. The fills go a block at a time (the cells, the selected ones, each line
// between them) rather than a cell at a time, and the texts a run of cells at a time: a
// screen of cells costs a few hundred calls to the system instead of several thousand.
void VSpreadSheet::Draw(VRect&) {
    PaintCorner();
    if (cellWidth <= 0 || cellHeight <= 0) {
        return;
    }
    // The scroll bars paint themselves: only the cells' part of the update rectangle counts.
    const int updateLeft = paint.rcPaint.left;
    const int updateTop = paint.rcPaint.top;
    const int updateRight = std::min(static_cast<int>(paint.rcPaint.right), areaWidth);
    const int updateBottom = std::min(static_cast<int>(paint.rcPaint.bottom), areaHeight);
    const int originY = updateTop / cellHeight * cellHeight;
    // The bottom and right of the update rectangle lie outside it: a cell that starts
    // there is not painted.
    const int firstRow = std::max(0, updateTop / cellHeight + firstVisibleRow);
    const int endRow =
        std::min(numRows, (updateBottom + cellHeight - 1) / cellHeight + firstVisibleRow);
    const int firstCol =
        std::max(0, columnWidths.ColumnAt(firstVisibleCol, std::max(0, updateLeft)));
    // The left edge of each column painted, then the right edge of the last.
    std::vector<int>& edges = paintedEdges;
    edges.assign(1, static_cast<int>(columnWidths.Offset(firstVisibleCol, firstCol)));
    int endCol = firstCol;
    for (; endCol < numCols && edges.back() < updateRight; ++endCol) {
        edges.push_back(edges.back() + columnWidths.Width(endCol));
    }
    if (firstRow >= endRow || firstCol >= endCol) {
        return;
    }
    Port.SelectAFont(cellFont);
    HDC dc = Port.GetDC();
    const auto leftOf = [&](int col) { return edges[static_cast<std::size_t>(col - firstCol)]; };
    const auto topOf = [&](int row) { return originY + (row - firstRow) * cellHeight; };
    const RECT inside{leftOf(firstCol) + 1, topOf(firstRow) + 1, leftOf(endCol), topOf(endRow)};
    FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
    if (!selection.IsEmpty()) {
        const int top = std::max(firstRow, selection.Top());
        const int bottom = std::min(endRow - 1, selection.Bottom());
        const int left = std::max(firstCol, selection.Left());
        const int right = std::min(endCol - 1, selection.Right());
        if (top <= bottom && left <= right) {
            const RECT selected{leftOf(left) + 1, topOf(top) + 1, leftOf(right + 1),
                                topOf(bottom + 1)};
            FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
    }
    // The lines between the cells (the first cell's own left and top lines are the
    // background the system erased).
    HBRUSH lines = GetSysColorBrush(COLOR_APPWORKSPACE);
    for (int col = firstCol + 1; col < endCol; ++col) {
        const RECT line{leftOf(col), inside.top, leftOf(col) + 1, inside.bottom};
        FillRect(dc, &line, lines);
    }
    for (int row = firstRow + 1; row < endRow; ++row) {
        const RECT line{inside.left - 1, topOf(row), inside.right, topOf(row) + 1};
        FillRect(dc, &line, lines);
    }
    // The texts go a run of cells of one look (font and colours) at a time, each run one
    // call: its characters, each advancing to where the next one goes (the next cell's
    // text starts where it would alone), over the background painted already.
    SetBkMode(dc, TRANSPARENT);
    VSpreadSheetWindow* host = Host();
    CellTextRun run;
    for (int row = firstRow; row < endRow; ++row) {
        for (int col = firstCol; col < endCol; ++col) {
            const char* text = GetCellContents(row, col);
            if (text[0] == '\0') {
                continue;
            }
            const bool styled = host != nullptr && host->GetCellStyle(row, col) != 0;
            const bool selected = selection.Contains(row, col);
            if (!run.Holds(styled, selected)) {
                DrawTextRun(dc, run);
                run.Start(styled, selected, topOf(row) + 1);
            }
            VFont* font = styled ? styleFont : cellFont;
            if (font == nullptr) {
                continue;
            }
            CellTextFit& fit = styled ? styleFit : cellFit;
            if (Port.GetCurrentFont() != font) {
                Port.SelectAFont(font);
            }
            const int left = leftOf(col) + 1;
            int right = leftOf(col + 1) - 1;
            const CellTextFit::Fitted& shown =
                fit.Fit(dc, font->GetFontHandle(kDisplay), right - left + 1, text);
            if (shown.width > right - left) {
                right += 1;
            }
            run.Add(shown.shown, (left + right - shown.width) / 2, fit);
        }
        DrawTextRun(dc, run);
        run.Clear();
    }
    SetBkMode(dc, OPAQUE);
    Port.SelectAFont(cellFont);
}

void VSpreadSheet::DrawTextRun(HDC dc, const CellTextRun& run) {
    if (run.IsEmpty()) {
        return;
    }
    VFont* font = run.Styled() ? styleFont : cellFont;
    if (Port.GetCurrentFont() != font) {
        Port.SelectAFont(font);
    }
    SetTextColor(dc, GetSysColor(run.Selected() ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    run.Draw(dc);
}

RECT VSpreadSheet::BlockPixels(int top, int left, int bottom, int right) const {
    return RECT{ColumnLeft(left), (top - firstVisibleRow) * cellHeight, ColumnLeft(right + 1),
                (bottom + 1 - firstVisibleRow) * cellHeight};
}

void VSpreadSheet::InvalidateCells(int top, int left, int bottom, int right) {
    if (handle == nullptr || top > bottom || left > right) {
        return;
    }
    const RECT cells = BlockPixels(top, left, bottom, right);
    InvalidateRect(handle, &cells, TRUE);
}

std::string FitCellText(HDC dc, const char* text, int width) {
    const auto widthOf = [dc](const std::string& piece) {
        SIZE extent{0, 0};
        GetTextExtentPoint32A(dc, piece.c_str(), static_cast<int>(piece.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    std::string fitted(text);
    if (widthOf(fitted) <= width) {
        return fitted;
    }
    const std::string mark = kMoreTextMark;
    while (!fitted.empty() && widthOf(fitted + mark) > width) {
        fitted.pop_back();
    }
    return fitted + mark;
}

// Draws the host's text for the cell centred across `r` from its top, in the style font
// when the host's style for the cell is nonzero. A text wider than `r` (which may also use
// the filled pixel column at its right, up to the next cell's line) shows its start and
// the mark that more follows, so that a cut text never reads as another value.
void VSpreadSheet::DrawCell(int row, int col, VRect& r) {
    VSpreadSheetWindow* host = Host();
    const char* text = GetCellContents(row, col);
    const bool styled = host != nullptr && host->GetCellStyle(row, col) != 0;
    VFont* font = styled ? styleFont : cellFont;
    if (font == nullptr) {
        return;
    }
    Port.SelectAFont(font);
    HDC dc = Port.GetDC();
    RECT area = r.GetRectTool();
    CellTextFit& fit = styled ? styleFit : cellFit;
    const CellTextFit::Fitted& shown =
        fit.Fit(dc, font->GetFontHandle(kDisplay), area.right - area.left + 1, text);
    if (shown.width > area.right - area.left) {
        area.right += 1;
    }
    ExtTextOutA(dc, (area.left + area.right - shown.width) / 2, area.top, ETO_CLIPPED, &area,
                shown.shown.c_str(), static_cast<UINT>(shown.shown.size()), nullptr);
    Port.SelectAFont(cellFont);
}

// ---------------------------------------------------------------------------------------
// Column widths

int VSpreadSheet::ColumnLeft(int col) const {
    const long long left = columnWidths.Offset(firstVisibleCol, col);
    return static_cast<int>(std::max(-1000000LL, std::min(left, 1000000LL)));
}

int VSpreadSheet::CountVisibleColumns() const {
    if (!columnWidths.AnyOwn()) {
        return cellWidth > 0 ? areaWidth / cellWidth : 0;
    }
    // Positions beyond the last column count with the cell width, as before any sizing.
    return columnWidths.WholeColumns(firstVisibleCol, firstVisibleCol + areaWidth + 1, areaWidth);
}

int VSpreadSheet::LastFirstColumn() const {
    if (!columnWidths.AnyOwn()) {
        return std::max(0, numCols - colsVisible);
    }
    return numCols > 0 ? columnWidths.LastFirst(numCols, areaWidth) : 0;
}

void VSpreadSheet::SetColumnWidth(int col, int pixels) {
    if (col < 0 || col >= numCols) {
        return;
    }
    columnWidths.SetWidth(col, pixels);
    colsVisible = CountVisibleColumns();
    SetScrollBars();
    KeepScrollInRange();
    if (editor != nullptr && currentCell.x >= 0) {
        MoveWindow(editor, ColumnLeft(currentCell.x),
                   (currentCell.y - firstVisibleRow) * cellHeight,
                   columnWidths.Width(currentCell.x), cellHeight, TRUE);
        ResizeEditControl(editor);
    }
    if (handle != nullptr) {
        InvalidateRect(handle, nullptr, TRUE);
    }
    if (columnButtons != nullptr && columnButtons->GetHandle() != nullptr) {
        InvalidateRect(columnButtons->GetHandle(), nullptr, TRUE);
    }
}

void VSpreadSheet::FitColumnToCells(int col) {
    if (handle == nullptr || col < 0 || col >= numCols) {
        return;
    }
    VSpreadSheetWindow* host = Host();
    const std::string number = std::to_string(col + 1);
    int widest = columnButtons != nullptr ? columnButtons->LabelWidth(number.c_str()) + 2 : 0;
    {
        WindowDC screen(handle);
        HFONT plain = cellFont != nullptr ? cellFont->GetFontHandle(kDisplay) : nullptr;
        HFONT bold = styleFont != nullptr ? styleFont->GetFontHandle(kDisplay) : plain;
        for (int row = 0; row < numRows; ++row) {
            const bool styled = host != nullptr && host->GetCellStyle(row, col) != 0;
            SelectionGuard selected(screen.Get(), styled ? bold : plain);
            const char* text = GetCellContents(row, col);
            SIZE extent{0, 0};
            GetTextExtentPoint32A(screen.Get(), text, static_cast<int>(std::strlen(text)), &extent);
            widest = std::max(widest, static_cast<int>(extent.cx));
        }
    }
    // The cell's one-pixel lines on both sides and a pixel of room at each edge.
    SetColumnWidth(col, widest + 4);
}

// ---------------------------------------------------------------------------------------
// The editor

// Destroys the editor. The grid forgets it first, so that the notifications sent while it
// goes (focus leaving it) find no editor.
void VSpreadSheet::DestroyEditor() {
    HWND old = editor;
    editor = nullptr;
    if (old != nullptr && IsWindow(old)) {
        DestroyWindow(old);
    }
}

void VSpreadSheet::FillEditor(const char* text) {
    fillingEditor = true;
    SetWindowTextA(editor, text);
    fillingEditor = false;
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
}

bool VSpreadSheet::ReadChangedEntry(char (&entry)[kCellEntrySize]) {
    entry[0] = '\0';
    if (editor == nullptr) {
        return false;
    }
    const bool modified = SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0;
    GetWindowTextA(editor, entry, kCellEntrySize);
    return modified && entry[0] != '\0';
}

// Creates the editor over the cell (a bordered, centred, multi-line "EDIT" child with id
// 100, read-only while locked) holding the host's text, subclasses it, gives it the cell
// font, the focus and a full selection; then makes the cell current, tells the host
// (GetColumnInfo) and highlights the row and column in the strips.
void VSpreadSheet::OpenEditor(int row, int col, bool widen) {
    const int left = ColumnLeft(col);
    const int top = (row - firstVisibleRow) * cellHeight;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_CENTER | ES_MULTILINE | ES_WANTRETURN |
                  ES_AUTOHSCROLL | ES_NOHIDESEL;
    if (locked) {
        style |= ES_READONLY;
    }
    fillingEditor = true;
    editor = CreateWindowExA(0, "EDIT", GetCellContents(row, col), style, left, top,
                             columnWidths.Width(col), cellHeight, handle,
                             reinterpret_cast<HMENU>(IDC_CELL_EDITOR), _hInst, nullptr);
    fillingEditor = false;
    if (editor == nullptr) {
        return;
    }
    previousEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpreadSheetEditProc)));
    // The editor may grow past the cells' edge as it is typed into: the bars stay on top.
    scrollBars.KeepAbove();
    if (cellFont != nullptr) {
        SendMessageA(editor, WM_SETFONT,
                     reinterpret_cast<WPARAM>(cellFont->GetFontHandle(kDisplay)), FALSE);
    }
    // No inner margins: the editor's width rule (text plus two average characters) then
    // leaves room for the next character.
    SendMessageA(editor, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    SetFocus(editor);
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    if (widen) {
        ResizeEditControl(editor);
    }
    currentCell.SetPoint(col, row);
    ShowColumnInfo(col, row);
    HighlightStrips(col, row);
}

// A left-button release on a cell: beyond the last row or column it beeps; on the current
// cell nothing happens. Otherwise a changed entry is handed to the host first; when the
// host rejects it the editor shows the cell's text again and stays. Then the editor opens
// on the clicked cell.
void VSpreadSheet::OnEvent(VEvent& event) {
    if (!event.leftButtonUp || cellWidth <= 0 || cellHeight <= 0) {
        return;
    }
    POINT point;
    event.GetPosition(point);
    if (point.x < 0 || point.y < 0) {
        GridBeep();
        return;
    }
    const int col = columnWidths.ColumnAt(firstVisibleCol, point.x);
    const int row = point.y / cellHeight + firstVisibleRow;
    if (col >= numCols || row >= numRows) {
        GridBeep();
        return;
    }
    ClearSelection();
    if (col == currentCell.x && row == currentCell.y) {
        // A second click selects the cell's text, so that typing replaces it.
        if (editor != nullptr) {
            SendMessageA(editor, EM_SETSEL, 0, -1);
        }
        return;
    }
    MoveEditorTo(row, col);
}

bool VSpreadSheet::MoveEditorTo(int row, int col) {
    if (editor != nullptr) {
        if (!HandEntryToHost(currentCell.y, currentCell.x)) {
            return false;
        }
        DestroyEditor();
    }
    OpenEditor(row, col, true);
    return true;
}

bool VSpreadSheet::HandEntryToHost(int row, int col) {
    char entry[kCellEntrySize];
    if (!ReadChangedEntry(entry)) {
        return true;
    }
    handingEntry = true;
    const bool accepted = SetCellContents(row, col, entry);
    handingEntry = false;
    if (!accepted && editor != nullptr) {
        FillEditor(GetCellContents(row, col));
    }
    return accepted;
}

bool VSpreadSheet::CommitEntry() {
    if (editor == nullptr || handingEntry) {
        return true;
    }
    const VPoint cell = currentCell;
    if (!HandEntryToHost(cell.y, cell.x)) {
        return false;
    }
    if (editor != nullptr && SendMessageA(editor, EM_GETMODIFY, 0, 0) == 0) {
        FillEditor(GetCellContents(cell.y, cell.x));
    }
    return true;
}

void VSpreadSheet::OnFocusLeftEditor() {
    HWND focus = GetFocus();
    if (editor == nullptr || handingEntry || focus == nullptr || focus == editor) {
        return;
    }
    CommitEntry();
}

namespace {

// The move of a key the editor sends (VK_LEFT, VK_RIGHT, VK_UP or VK_DOWN); none for others.
std::optional<GridMoveKey> GridMoveKeyOf(int key) {
    switch (key) {
        case VK_LEFT:
            return GridMoveKey::kLeft;
        case VK_RIGHT:
            return GridMoveKey::kRight;
        case VK_UP:
            return GridMoveKey::kUp;
        case VK_DOWN:
            return GridMoveKey::kDown;
        default:
            return std::nullopt;
    }
}

// -1, 0 or 1 as `value` is below, at or above 0.
int SignOf(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

// Moves the editor one cell in the direction of `key` (wrapping to the previous or next row
// or column at the edges; at the first and last cell the entry is stored and the grid
// beeps). A changed entry is handed to the host first; when the host rejects it the editor
// stays with the cell's text. The view then follows the editor.
void VSpreadSheet::OnMoveCell(int key) {
    const std::optional<GridMoveKey> move = GridMoveKeyOf(key);
    if (editor == nullptr || !move) {
        return;
    }
    const VPoint old = currentCell;
    const std::optional<GridCell> next =
        NextGridCell(*move, GridCell{old.y, old.x}, numRows, numCols);
    if (!next) {
        // At the first or last cell the entry is still stored before the beep.
        if (CommitEntry()) {
            GridBeep();
        }
        return;
    }
    ClearSelection();
    if (!HandEntryToHost(old.y, old.x)) {
        currentCell = old;
        return;
    }
    if (editor == nullptr) {
        return;  // the host abandoned editing while it took the entry
    }
    const int newRow = next->row;
    const int newCol = next->col;
    currentCell.SetPoint(newCol, newRow);
    MoveWindow(editor, ColumnLeft(newCol), (newRow - firstVisibleRow) * cellHeight,
               columnWidths.Width(newCol), cellHeight, TRUE);
    FillEditor(GetCellContents(newRow, newCol));
    ResizeEditControl(editor);
    SetFocus(editor);
    SendMessageA(editor, EM_SETSEL, 0, -1);
    ShowColumnInfo(newCol, newRow);
    HighlightStrips(newCol, newRow);
    FollowMovedEditor(newRow, newCol, SignOf(newRow - old.y), SignOf(newCol - old.x));
}

// The view follows the editor along each axis it moved: to the edge when it reached the
// first or last column or row, else one step when it has left the view.
void VSpreadSheet::FollowMovedEditor(int row, int col, int rowStep, int colStep) {
    if (colStep < 0) {
        if (col == 0) {
            OnHScroll(SB_LEFT, 0);
        } else if (col < firstVisibleCol) {
            OnHScroll(SB_LINELEFT, 0);
        }
    } else if (colStep > 0) {
        if (col == numCols - 1) {
            OnHScroll(SB_RIGHT, 0);
        } else if (col > firstVisibleCol + colsVisible - 1) {
            OnHScroll(SB_LINERIGHT, 0);
        }
    }
    if (colStep != 0 && columnWidths.AnyOwn()) {
        BringIntoView(row, col);  // a wide column may need more than a step
    }
    if (rowStep < 0) {
        if (row == 0) {
            OnVScroll(SB_TOP, 0);
        } else if (row < firstVisibleRow) {
            OnVScroll(SB_LINEUP, 0);
        }
    } else if (rowStep > 0) {
        if (row == numRows - 1) {
            OnVScroll(SB_BOTTOM, 0);
        } else if (row > firstVisibleRow + rowsVisible - 1) {
            OnVScroll(SB_LINEDOWN, 0);
        }
    }
}

// Auto-tab: a typed change (EN_CHANGE) that leaves text in the editor commits the cell and
// moves down or right at once. Text the grid puts into the editor itself does not count.
void VSpreadSheet::OnControlNotification(int code) {
    if (code != EN_CHANGE || fillingEditor || editor == nullptr || autoTab == kAutotabOff) {
        return;
    }
    char text[kCellEntrySize] = "";
    GetWindowTextA(editor, text, sizeof text);
    if (text[0] == '\0') {
        return;
    }
    OnMoveCell(autoTab == kAutotabDown ? VK_DOWN : VK_RIGHT);
}

void VSpreadSheet::OnJumpCell(int key, bool control) {
    if (editor == nullptr) {
        return;
    }
    int row = currentCell.y;
    int col = currentCell.x;
    const int page = std::max(1, rowsVisible);
    int pageCode = -1;
    switch (key) {
        case VK_PRIOR:
            row = std::max(0, row - page);
            pageCode = SB_PAGEUP;
            break;
        case VK_NEXT:
            row = std::min(numRows - 1, row + page);
            pageCode = SB_PAGEDOWN;
            break;
        case VK_HOME:
            col = 0;
            row = control ? 0 : row;
            break;
        case VK_END:
            col = numCols - 1;
            row = control ? numRows - 1 : row;
            break;
        default:
            return;
    }
    if (row == currentCell.y && col == currentCell.x) {
        if (CommitEntry()) {
            GridBeep();
        }
        return;
    }
    JumpTo(row, col, pageCode);
}

void VSpreadSheet::JumpTo(int row, int col, int pageCode) {
    ClearSelection();
    if (!HandEntryToHost(currentCell.y, currentCell.x)) {
        return;
    }
    if (editor == nullptr) {
        return;  // the host abandoned editing while it took the entry
    }
    DestroyEditor();
    if (pageCode >= 0) {
        OnVScroll(pageCode, 0);
    }
    BringIntoView(row, col);
    OpenEditor(row, col, false);
}

void VSpreadSheet::BringIntoView(int row, int col) {
    if (row < firstVisibleRow) {
        OnVScroll(SB_THUMBPOSITION, row);
    } else if (row > firstVisibleRow + rowsVisible - 1) {
        OnVScroll(SB_THUMBPOSITION, row - std::max(1, rowsVisible) + 1);
    }
    if (col < firstVisibleCol) {
        OnHScroll(SB_THUMBPOSITION, col);
    } else if (col > firstVisibleCol + colsVisible - 1) {
        OnHScroll(SB_THUMBPOSITION, columnWidths.AnyOwn()
                                        ? columnWidths.LastFirst(col + 1, areaWidth)
                                        : col - std::max(1, colsVisible) + 1);
    }
}

void VSpreadSheet::OnClearCell() {
    if (editor == nullptr) {
        return;
    }
    VSpreadSheetWindow* host = Host();
    const bool block = !selection.IsEmpty();
    const bool cleared = !locked && host != nullptr &&
                         (block ? host->ClearBlockContents(selection)
                                : host->ClearCellContents(currentCell.y, currentCell.x));
    if (!cleared) {
        GridBeep();
        return;
    }
    FillEditor(GetCellContents(currentCell.y, currentCell.x));
    if (block) {
        InvalidateRect(handle, nullptr, TRUE);
        return;
    }
    RECT cell{ColumnLeft(currentCell.x), (currentCell.y - firstVisibleRow) * cellHeight, 0, 0};
    cell.right = cell.left + columnWidths.Width(currentCell.x);
    cell.bottom = cell.top + cellHeight;
    InvalidateRect(handle, &cell, TRUE);
}

void VSpreadSheet::OnWheel(int delta, bool sideways) {
    UINT linesPerNotch = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    if (linesPerNotch == WHEEL_PAGESCROLL) {
        linesPerNotch = static_cast<UINT>(std::max(1, sideways ? colsVisible : rowsVisible));
    }
    int steps = delta * static_cast<int>(linesPerNotch) / WHEEL_DELTA;
    if (steps == 0 && delta != 0) {
        steps = delta > 0 ? 1 : -1;
    }
    if (sideways) {
        OnHScroll(SB_THUMBPOSITION, std::max(0, firstVisibleCol - steps));
    } else {
        OnVScroll(SB_THUMBPOSITION, std::max(0, firstVisibleRow - steps));
    }
}

// Abandons editing: the editor goes without committing, the host is told (-1, -1), the
// strips lose their highlight and no cell is current. Without an editor nothing happens.
void VSpreadSheet::OnEscKey() {
    ClearSelection();
    if (editor == nullptr) {
        return;
    }
    DestroyEditor();
    ShowColumnInfo(-1, -1);
    HighlightStrips(-1, -1);
    currentCell.SetPoint(-1, -1);
}

// Brings `row` to the top (as far as the scroll range allows) and opens the editor on it in
// the current column (column 0 when no cell is current, scrolling fully left then). An
// uncommitted entry is dropped. A row the grid does not have is ignored.
void VSpreadSheet::ScrollToRow(int row) {
    if (row < 0 || row >= numRows || numCols <= 0) {
        return;
    }
    const int col = currentCell.x >= 0 && currentCell.x < numCols ? currentCell.x : 0;
    DestroyEditor();
    OnVScroll(SB_THUMBPOSITION, row);
    if (col == 0 && firstVisibleCol != 0) {
        OnHScroll(SB_THUMBPOSITION, 0);
    }
    OpenEditor(row, col, false);
}

void VSpreadSheet::GoToCell(int row, int col) {
    if (row < 0 || row >= numRows || col < 0 || col >= numCols) {
        return;
    }
    DestroyEditor();
    BringIntoView(row, col);
    OpenEditor(row, col, false);
}

// ScrollToRow with rows and columns swapped.
void VSpreadSheet::ScrollToColumn(int col) {
    if (col < 0 || col >= numCols || numRows <= 0) {
        return;
    }
    const int row = currentCell.y >= 0 && currentCell.y < numRows ? currentCell.y : 0;
    DestroyEditor();
    OnHScroll(SB_THUMBPOSITION, col);
    if (row == 0 && firstVisibleRow != 0) {
        OnVScroll(SB_THUMBPOSITION, 0);
    }
    OpenEditor(row, col, false);
}

// Gives the keyboard focus to the editor, if there is one, else to the cell area itself,
// so that the mouse wheel (which goes to the focus) scrolls the cells.
void VSpreadSheet::OnFocus() {
    if (editor != nullptr) {
        SetFocus(editor);
    } else if (handle != nullptr) {
        SetFocus(handle);
    }
}

// ---------------------------------------------------------------------------------------
// Window procedures

namespace {

// The pixels the caret takes beside the text.
constexpr int kCaretRoom = 2;

// Makes the editor wide enough for `text` (in its own font) plus two average characters
// when the text does not fit into its present client width; a text that fits leaves the
// editor over its cell, so that it never covers a neighbouring cell without need. Never
// narrower than it is.
void WidenEditorTo(HWND editor, const char* text, int length) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(editor, WM_GETFONT, 0, 0));
    SIZE extent{0, 0};
    {
        WindowDC dc(editor);
        SelectionGuard selected(dc.Get(), font);
        GetTextExtentPoint32A(dc.Get(), text, length, &extent);
    }
    // The text's room is the edit box's formatting rectangle, which its own border may
    // make narrower than its client area.
    RECT format{0, 0, 0, 0};
    SendMessageA(editor, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int room = format.right - format.left;
    if (extent.cx + kCaretRoom <= room) {
        return;
    }
    const int needed = length > 0 ? extent.cx + 2 * (extent.cx / length) : extent.cx;
    RECT outer;
    GetWindowRect(editor, &outer);
    const int edges = std::max(0, static_cast<int>(outer.right - outer.left) - room);
    const int width = std::max(needed + edges, static_cast<int>(outer.right - outer.left));
    SetWindowPos(editor, nullptr, 0, 0, width, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Widens the editor for the text it will hold once `character` replaces its selection.
// A centred multi-line edit box wraps instead of scrolling sideways (the system drops
// ES_AUTOHSCROLL for it) and refuses a character that would need a second line, so the
// room must be there before the character arrives.
void MakeRoomFor(HWND editor, char character) {
    char text[256] = "";
    const int length = GetWindowTextA(editor, text, sizeof text);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const int from = std::min(static_cast<int>(start), length);
    const int to = std::max(from, std::min(static_cast<int>(end), length));
    std::string future(text, static_cast<std::size_t>(from));
    future += character;
    future.append(text + to, static_cast<std::size_t>(length - to));
    if (future.size() > 255) {
        future.resize(255);
    }
    WidenEditorTo(editor, future.c_str(), static_cast<int>(future.size()));
}

// The position a scroll message carries. The message has room for 16 bits only, so when a
// bar reaches beyond 65,535 (a matrix of that many rows or characters) the thumb's position
// is read from the bar itself.
int ScrollMessagePosition(const VSpreadSheet& grid, int bar, WPARAM wParam) {
    const int code = LOWORD(wParam);
    HWND control = grid.GetScrollBar(bar);
    if ((code == SB_THUMBPOSITION || code == SB_THUMBTRACK) && control != nullptr) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_TRACKPOS;
        if (GetScrollInfo(control, SB_CTL, &info) && info.nMax > 0xFFFF) {
            return info.nTrackPos;
        }
    }
    return HIWORD(wParam);
}

// True when the mouse is over the first pixels of the cell area, beside the label column's
// edge.
bool OnLabelEdge(HWND cells) {
    POINT where;
    GetCursorPos(&where);
    ScreenToClient(cells, &where);
    return where.x >= 0 && where.x < kLabelEdgeGrab;
}

// True when `editor` belongs to a grid that is locked.
bool IsLockedGridEditor(HWND editor) {
    VSpreadSheet* grid = dynamic_cast<VSpreadSheet*>(WindowObject(GetParent(editor)));
    return grid != nullptr && grid->GetLocked();
}

}  // namespace

LRESULT CALLBACK SpreadSheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VSpreadSheet* grid = dynamic_cast<VSpreadSheet*>(WindowObject(window));
    if (grid == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            DefWindowProcA(window, message, wParam, lParam);
            grid->OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_PAINT:
            grid->OnPaint();
            return 0;
        case WM_COMMAND:
            if (lParam != 0) {
                grid->OnControlNotification(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_HSCROLL:
            grid->OnHScroll(LOWORD(wParam), ScrollMessagePosition(*grid, SB_HORZ, wParam));
            return 0;
        case WM_VSCROLL:
            grid->OnVScroll(LOWORD(wParam), ScrollMessagePosition(*grid, SB_VERT, wParam));
            return 0;
        case WM_MOUSEMOVE: {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            grid->OnMouseMove(point);
            if ((wParam & MK_LBUTTON) != 0) {
                grid->OnDragTo(point);
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
            grid->OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                               (wParam & MK_SHIFT) != 0);
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && OnLabelEdge(window)) {
                SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
                return TRUE;
            }
            break;
        case kExtendSelectionMessage:
            grid->OnExtendSelection(static_cast<int>(wParam));
            return 0;
        case kSelectAllMessage:
            grid->SelectBlock(0, 0, grid->GetNumRows() - 1, grid->GetNumCols() - 1);
            return 0;
        case WM_LBUTTONUP: {
            if (grid->OnButtonUpSelecting(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
                return 0;
            }
            VEvent event;
            event.SetPosition(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message);
            grid->OnEvent(event);
            return 0;
        }
        case kMoveCellMessage:
            grid->OnMoveCell(static_cast<int>(wParam));
            return 0;
        case kEscapeCellMessage:
            grid->OnEscKey();
            return 0;
        case kJumpCellMessage:
            grid->OnJumpCell(static_cast<int>(wParam), lParam != 0);
            return 0;
        case kClearCellMessage:
            grid->OnClearCell();
            return 0;
        case kFocusLeftEditorMessage:
            grid->OnFocusLeftEditor();
            return 0;
        case WM_MOUSEWHEEL:
            grid->OnWheel(GET_WHEEL_DELTA_WPARAM(wParam),
                          (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEHWHEEL:
            // A tilt to the right (positive) scrolls right.
            grid->OnWheel(-GET_WHEEL_DELTA_WPARAM(wParam), true);
            return 0;
        case WM_NCDESTROY:
            grid->ForgetWindows();
            BindWindow(window, nullptr);
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The grid's keys go to the cell area (its parent) as the move or escape message, sent so
// that they are done when this returns; their key-up and character messages are swallowed.
// Every other key is the edit box's, after which the editor is widened to its text. The
// grid may destroy the editor while a message is being handled, so nothing touches the
// window after the grid has had its turn.
LRESULT CALLBACK SpreadSheetEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN: {
            int move = 0;
            switch (wParam) {
                case VK_TAB:
                    move = GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
                    break;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN:
                    if (GetKeyState(VK_SHIFT) < 0) {
                        SendMessageA(GetParent(window), kExtendSelectionMessage, wParam, 0);
                        return 0;
                    }
                    move = static_cast<int>(wParam);
                    break;
                case VK_RETURN:
                    move = VK_DOWN;
                    break;
                case VK_ESCAPE:
                    SendMessageA(GetParent(window), kEscapeCellMessage, 0, 0);
                    return 0;
                case VK_PRIOR:
                case VK_NEXT:
                case VK_HOME:
                case VK_END:
                    SendMessageA(GetParent(window), kJumpCellMessage, wParam,
                                 GetKeyState(VK_CONTROL) < 0 ? 1 : 0);
                    return 0;
                case VK_DELETE:
                    // On a cell the user has not typed into, Delete clears the cell; in
                    // typed text it deletes a character as usual.
                    if (SendMessageA(window, EM_GETMODIFY, 0, 0) == 0) {
                        SendMessageA(GetParent(window), kClearCellMessage, 0, 0);
                        return 0;
                    }
                    break;
                case 'A':
                    if (GetKeyState(VK_CONTROL) < 0) {
                        SendMessageA(GetParent(window), kSelectAllMessage, 0, 0);
                        return 0;
                    }
                    break;
                default:
                    break;
            }
            if (move != 0) {
                SendMessageA(GetParent(window), kMoveCellMessage, static_cast<WPARAM>(move), 0);
                return 0;
            }
            break;
        }
        case WM_KEYUP:
        case WM_CHAR: {
            if ((message == WM_KEYUP && IsGridKey(wParam)) ||
                (message == WM_CHAR && IsGridCharacter(wParam))) {
                return 0;
            }
            const bool typing = message == WM_CHAR && (wParam >= ' ' || wParam == '\b');
            if (typing && IsLockedGridEditor(window)) {
                GridBeep();  // a locked grid takes no typing
                return 0;
            }
            if (message == WM_CHAR && wParam >= ' ' && wParam != kDeleteCharacter) {
                MakeRoomFor(window, static_cast<char>(wParam));
            }
            const LRESULT result =
                CallWindowProcA(previousEditProc, window, message, wParam, lParam);
            ResizeEditControl(window);
            return result;
        }
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            // The wheel scrolls the cells, not the editor's one line of text.
            return SendMessageA(GetParent(window), message, wParam, lParam);
        case WM_KILLFOCUS:
            // Posted: the window taking the focus is known only once the change is done.
            PostMessageA(GetParent(window), kFocusLeftEditorMessage, 0, 0);
            break;
        default:
            break;
    }
    return CallWindowProcA(previousEditProc, window, message, wParam, lParam);
}

// Measures the editor's text (up to 255 characters) in its own font. When it does not fit
// into the present client width the editor is made as wide as the text plus two average
// characters, keeping its height and place; it never becomes narrower than it is (its
// border makes the client area a little narrower than the window).
void ResizeEditControl(HWND editor) {
    if (editor == nullptr || !IsWindow(editor)) {
        return;
    }
    char text[256] = "";
    const int length = GetWindowTextA(editor, text, sizeof text);
    WidenEditorTo(editor, text, length);
}
