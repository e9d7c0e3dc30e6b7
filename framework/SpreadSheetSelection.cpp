// VSpreadSheet's block selection: dragging, Shift+click, Shift+arrows and whole rows or
// columns, kept in a GridSelection and shown in the system's highlight colours.
#include <algorithm>

#include "framework/ButtonRow.h"
#include "framework/Handles.h"
#include "framework/SpreadSheet.h"

// Only the cells that change their look are painted again: those in one of the two
// blocks and not in the other.
void VSpreadSheet::InvalidateSelectionChange(const GridSelection& before) {
    if (handle == nullptr) {
        return;
    }
    // An empty block becomes an empty region, so the combination below then yields the whole of
    // the other block: a first selection or a cleared one is repainted in full.
    const auto blockRegion = [this](const GridSelection& block) {
        if (block.IsEmpty()) {
            return CreateRectRgn(0, 0, 0, 0);
        }
        const RECT r = BlockPixels(block.Top(), block.Left(), block.Bottom(), block.Right());
        return CreateRectRgn(r.left, r.top, r.right, r.bottom);
    };
    GdiObject<HRGN> changed(blockRegion(before));
    GdiObject<HRGN> after(blockRegion(selection));
    // XOR leaves the pixels that lie in exactly one block. When columns 2..4 grow to 2..5 over the
    // same rows, just column 5 is repainted.
    CombineRgn(changed.Get(), changed.Get(), after.Get(), RGN_XOR);
    InvalidateRgn(handle, changed.Get(), TRUE);
}

// The first corner becomes the anchor and the second the moving end, so the order of the arguments
// matters. Each corner is clamped into the grid: with 10 columns, column 12 becomes 9.
void VSpreadSheet::SelectBlock(int row1, int col1, int row2, int col2) {
    if (numRows <= 0 || numCols <= 0) {
        return;
    }
    const auto clampRow = [this](int row) { return std::max(0, std::min(row, numRows - 1)); };
    const auto clampCol = [this](int col) { return std::max(0, std::min(col, numCols - 1)); };
    // The old block must be copied before Set, because the repaint compares it with the new one.
    const GridSelection before = selection;
    selection.Set(clampRow(row1), clampCol(col1), clampRow(row2), clampCol(col2));
    InvalidateSelectionChange(before);
}

void VSpreadSheet::ClearSelection() {
    if (!selection.IsEmpty()) {
        const GridSelection before = selection;
        selection.Clear();
        InvalidateSelectionChange(before);
    }
}

void VSpreadSheet::SelectColumns(int first, int last) {
    // Any block reaching from the first row to the last counts as whole columns, even one made by
    // dragging. With its anchor at column 2, a call for 5..5 selects 2..5.
    const bool wholeColumns =
        !selection.IsEmpty() && selection.Top() == 0 && selection.Bottom() == numRows - 1;
    SelectBlock(0, wholeColumns ? selection.AnchorCol() : first, numRows - 1, last);
}

void VSpreadSheet::SelectRows(int first, int last) {
    const bool wholeRows =
        !selection.IsEmpty() && selection.Left() == 0 && selection.Right() == numCols - 1;
    SelectBlock(wholeRows ? selection.AnchorRow() : first, 0, last, numCols - 1);
}

void VSpreadSheet::OnExtendSelection(int key) {
    if (editor == nullptr) {
        return;
    }
    // With nothing selected, the block starts as the current cell alone (y is the row, x the
    // column), and the key then moves its end.
    if (selection.IsEmpty()) {
        selection.Set(currentCell.y, currentCell.x, currentCell.y, currentCell.x);
    }
    int row = selection.EndRow();
    int col = selection.EndCol();
    switch (key) {
        case VK_LEFT:
            col = std::max(0, col - 1);
            break;
        case VK_RIGHT:
            col = std::min(numCols - 1, col + 1);
            break;
        case VK_UP:
            row = std::max(0, row - 1);
            break;
        case VK_DOWN:
            row = std::min(numRows - 1, row + 1);
            break;
        default:
            return;
    }
    // The anchor stays put, so a step towards it shrinks the block and a step away enlarges it.
    SelectBlock(selection.AnchorRow(), selection.AnchorCol(), row, col);
    if (row < firstVisibleRow) {
        OnVScroll(SB_LINEUP, 0);
    } else if (row > firstVisibleRow + rowsVisible - 1) {
        OnVScroll(SB_LINEDOWN, 0);
    }
    if (col < firstVisibleCol) {
        OnHScroll(SB_LINELEFT, 0);
    } else if (col > firstVisibleCol + colsVisible - 1) {
        OnHScroll(SB_LINERIGHT, 0);
        // Columns differ in width, so one step to the right may not uncover a wide column fully;
        // this finishes the job.
        BringIntoView(row, col);
    }
}

bool VSpreadSheet::CellAt(POINT point, int& row, int& col) const {
    if (cellWidth <= 0 || cellHeight <= 0 || numRows <= 0 || numCols <= 0) {
        return false;
    }
    // A captured mouse can report points left of or above the cells; they count as pixel 0, the
    // first visible column or row.
    const int x = std::max(0L, static_cast<long>(point.x));
    const int y = std::max(0L, static_cast<long>(point.y));
    col = std::min(numCols - 1, columnWidths.ColumnAt(firstVisibleCol, x));
    // With cells 20 high and row 3 first in view, y = 45 gives 2 + 3 = row 5.
    row = std::min(numRows - 1, y / cellHeight + firstVisibleRow);
    return true;
}

void VSpreadSheet::OnButtonDown(POINT point, bool shift) {
    // The first pixels beside the label column take its edge, which the user drags wider.
    if (point.x < kLabelEdgeGrab && rowButtons != nullptr) {
        rowButtons->BeginEdgeDrag();
        return;
    }
    int row = 0;
    int col = 0;
    // CellAt clamps to the last cell, so column and row are worked out again unclamped to detect a
    // press beyond the grid. CellAt has to come first, as its success guarantees a cell height
    // above zero for the division.
    if (point.x < 0 || point.y < 0 || !CellAt(point, row, col) ||
        columnWidths.ColumnAt(firstVisibleCol, point.x) >= numCols ||
        point.y / cellHeight + firstVisibleRow >= numRows) {
        return;  // beyond the last cell: the release beeps
    }
    if (shift && editor != nullptr) {
        SelectBlock(currentCell.y, currentCell.x, row, col);
        // Tells the release that the click is already dealt with; since `pressed` isn't set here,
        // moving the mouse doesn't start a drag.
        shiftClicked = true;
        return;
    }
    // A plain press starts anew: the block selected before is no longer shown.
    ClearSelection();
    pressed = true;
    pressRow = row;
    pressCol = col;
    // Capture keeps moves and the release coming here when the mouse leaves the window.
    SetCapture(handle);
}

void VSpreadSheet::OnDragTo(POINT point) {
    int row = 0;
    int col = 0;
    if (!pressed || !CellAt(point, row, col)) {
        return;
    }
    // Nothing is selected until the mouse leaves the starting cell; coming back to it later
    // shrinks the block to that one cell.
    if (row == pressRow && col == pressCol && selection.IsEmpty()) {
        return;
    }
    if (selection.EndRow() != row || selection.EndCol() != col || selection.IsEmpty()) {
        SelectBlock(pressRow, pressCol, row, col);
    }
}

bool VSpreadSheet::OnButtonUpSelecting(POINT) {
    if (shiftClicked) {
        shiftClicked = false;
        return true;
    }
    if (!pressed) {
        return false;
    }
    pressed = false;
    if (GetCapture() == handle) {
        ReleaseCapture();
    }
    // A drag that ended back on its starting cell has a block of one cell and counts as a plain
    // click.
    const bool dragged = !selection.IsEmpty() && (selection.Top() != selection.Bottom() ||
                                                  selection.Left() != selection.Right());
    if (!dragged) {
        return false;
    }
    // The editor goes to where the drag began, and the block stays selected.
    const GridSelection block = selection;
    if (pressRow != currentCell.y || pressCol != currentCell.x) {
        MoveEditorTo(pressRow, pressCol);
    }
    // The move may have changed the selection, so the saved block is put back, and what the move
    // left serves as the "before" state for the repaint.
    const GridSelection moved = selection;
    selection = block;
    InvalidateSelectionChange(moved);
    return true;
}
