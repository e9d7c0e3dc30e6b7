#ifndef TAVIK_FRAMEWORK_GRIDSELECTION_H
#define TAVIK_FRAMEWORK_GRIDSELECTION_H

#include <algorithm>

// GridSelection is a rectangle of grid cells given by two corners: the anchor, where the
// user started it (by dragging, Shift+click, Shift+arrow or a header click with Shift), and
// the end, which follows the mouse or the keys. Rows and columns count from 0.
class GridSelection {
  public:
    bool IsEmpty() const { return !active; }
    void Clear() { active = false; }
    void Set(int row1, int col1, int row2, int col2) {
        anchorRow = row1;
        anchorCol = col1;
        endRow = row2;
        endCol = col2;
        active = true;
    }
    // Moves the end corner, keeping the anchor.
    void Extend(int row, int col) { Set(anchorRow, anchorCol, row, col); }
    bool Contains(int row, int col) const {
        return active && row >= Top() && row <= Bottom() && col >= Left() && col <= Right();
    }
    int Top() const { return std::min(anchorRow, endRow); }
    int Bottom() const { return std::max(anchorRow, endRow); }
    int Left() const { return std::min(anchorCol, endCol); }
    int Right() const { return std::max(anchorCol, endCol); }
    int AnchorRow() const { return anchorRow; }
    int AnchorCol() const { return anchorCol; }
    int EndRow() const { return endRow; }
    int EndCol() const { return endCol; }
    // Keeps both corners inside a grid of `rows` x `cols`; an empty grid empties it.
    void Clamp(int rows, int cols) {
        if (rows <= 0 || cols <= 0) {
            active = false;
            return;
        }
        anchorRow = std::min(anchorRow, rows - 1);
        endRow = std::min(endRow, rows - 1);
        anchorCol = std::min(anchorCol, cols - 1);
        endCol = std::min(endCol, cols - 1);
    }

  private:
    bool active = false;
    int anchorRow = 0;
    int anchorCol = 0;
    int endRow = 0;
    int endCol = 0;
};

#endif
