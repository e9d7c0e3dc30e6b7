#ifndef TAVIK_FRAMEWORK_GRIDMOVE_H
#define TAVIK_FRAMEWORK_GRIDMOVE_H

#include <optional>

// The grid's cell-to-cell moves, apart from any window: which cell an arrow key leads to
// (Tab moves right, Shift+Tab left and Return down). The grid's window maps its key codes
// onto GridMoveKey and moves the editor and the view.
enum class GridMoveKey { kLeft, kRight, kUp, kDown };

// A cell of the grid; rows and columns count from 0.
struct GridCell {
    int row = 0;
    int col = 0;
};

// The cell one step from `from` in the direction of `key` in a grid of `rows` by `cols`
// cells. Left and right run along a row and wrap to the end of the previous or the start
// of the next row; up and down run along a column and wrap to the bottom of the previous
// or the top of the next column. None before the first cell and after the last one, where
// the grid beeps instead.
std::optional<GridCell> NextGridCell(GridMoveKey key, GridCell from, int rows, int cols);

#endif
