// The grid's cell-to-cell moves; see GridMove.h.
#include "framework/GridMove.h"

namespace {

// Only the column count is needed, since the wrap lands on the last column of the row above: with
// 3 columns, (1, 0) leads to (0, 2).
std::optional<GridCell> StepLeft(GridCell from, int cols) {
    if (from.col > 0) {
        return GridCell{from.row, from.col - 1};
    }
    if (from.row > 0) {
        return GridCell{from.row - 1, cols - 1};
    }
    return std::nullopt;
}

// Mirrors StepLeft: with 3 columns, (0, 2) leads to (1, 0) if there is a second row.
std::optional<GridCell> StepRight(GridCell from, int rows, int cols) {
    if (from.col < cols - 1) {
        return GridCell{from.row, from.col + 1};
    }
    if (from.row < rows - 1) {
        return GridCell{from.row + 1, 0};
    }
    return std::nullopt;
}

// With 4 rows, (0, 2) wraps to (3, 1), and StepDown leads from there back to (0, 2).
std::optional<GridCell> StepUp(GridCell from, int rows) {
    if (from.row > 0) {
        return GridCell{from.row - 1, from.col};
    }
    if (from.col > 0) {
        return GridCell{rows - 1, from.col - 1};
    }
    return std::nullopt;
}

std::optional<GridCell> StepDown(GridCell from, int rows, int cols) {
    if (from.row < rows - 1) {
        return GridCell{from.row + 1, from.col};
    }
    if (from.col < cols - 1) {
        return GridCell{0, from.col + 1};
    }
    return std::nullopt;
}

}  // namespace

// `from` must already lie inside the grid; the steps don't check it.
std::optional<GridCell> NextGridCell(GridMoveKey key, GridCell from, int rows, int cols) {
    switch (key) {
        case GridMoveKey::kLeft:
            return StepLeft(from, cols);
        case GridMoveKey::kRight:
            return StepRight(from, rows, cols);
        case GridMoveKey::kUp:
            return StepUp(from, rows);
        case GridMoveKey::kDown:
            return StepDown(from, rows, cols);
    }
    // Reached only if `key` holds none of the four enumerators, as each case returns.
    return std::nullopt;
}
