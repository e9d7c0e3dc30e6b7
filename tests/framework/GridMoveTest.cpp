// Tests of framework/GridMove: the cell each move key leads to, inside the grid, along its
// edges, at its corners (where the first and last cell lead nowhere) and in grids of one
// row, one column or one cell. Portable: they run natively and under Wine.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/GridMove.h"

namespace {

const char* KeyName(GridMoveKey key) {
    switch (key) {
        case GridMoveKey::kLeft:
            return "left";
        case GridMoveKey::kRight:
            return "right";
        case GridMoveKey::kUp:
            return "up";
        case GridMoveKey::kDown:
            return "down";
    }
    return "?";
}

// "(row 1, col 2)", or "none": the cells compare as texts so that a failure shows both.
std::string Describe(const std::optional<GridCell>& cell) {
    if (!cell) {
        return "none";
    }
    return "(row " + std::to_string(cell->row) + ", col " + std::to_string(cell->col) + ")";
}

const std::optional<GridCell> kNone = std::nullopt;

TEST(NextGridCell, MovesWrapsAndStopsAtTheEnds) {
    struct Case {
        int rows;
        int cols;
        GridCell from;
        GridMoveKey key;
        std::optional<GridCell> next;
    };
    using K = GridMoveKey;
    // clang-format off
    const Case cases[] = {
        // Inside a 3 x 4 grid every key moves one cell.
        {3, 4, {1, 1}, K::kLeft,  GridCell{1, 0}},
        {3, 4, {1, 1}, K::kRight, GridCell{1, 2}},
        {3, 4, {1, 1}, K::kUp,    GridCell{0, 1}},
        {3, 4, {1, 1}, K::kDown,  GridCell{2, 1}},
        // The first cell: left and up lead nowhere.
        {3, 4, {0, 0}, K::kLeft,  kNone},
        {3, 4, {0, 0}, K::kUp,    kNone},
        {3, 4, {0, 0}, K::kRight, GridCell{0, 1}},
        {3, 4, {0, 0}, K::kDown,  GridCell{1, 0}},
        // The last cell: right and down lead nowhere.
        {3, 4, {2, 3}, K::kRight, kNone},
        {3, 4, {2, 3}, K::kDown,  kNone},
        {3, 4, {2, 3}, K::kLeft,  GridCell{2, 2}},
        {3, 4, {2, 3}, K::kUp,    GridCell{1, 3}},
        // The top right corner: right wraps to the next row, up to the previous column.
        {3, 4, {0, 3}, K::kRight, GridCell{1, 0}},
        {3, 4, {0, 3}, K::kUp,    GridCell{2, 2}},
        {3, 4, {0, 3}, K::kLeft,  GridCell{0, 2}},
        {3, 4, {0, 3}, K::kDown,  GridCell{1, 3}},
        // The bottom left corner: left wraps to the previous row, down to the next column.
        {3, 4, {2, 0}, K::kLeft,  GridCell{1, 3}},
        {3, 4, {2, 0}, K::kDown,  GridCell{0, 1}},
        {3, 4, {2, 0}, K::kRight, GridCell{2, 1}},
        {3, 4, {2, 0}, K::kUp,    GridCell{1, 0}},
        // Along the edges: the first and last column, the first and last row.
        {3, 4, {1, 0}, K::kLeft,  GridCell{0, 3}},
        {3, 4, {1, 3}, K::kRight, GridCell{2, 0}},
        {3, 4, {0, 2}, K::kUp,    GridCell{2, 1}},
        {3, 4, {2, 1}, K::kDown,  GridCell{0, 2}},
        // One cell: no key leads anywhere.
        {1, 1, {0, 0}, K::kLeft,  kNone},
        {1, 1, {0, 0}, K::kRight, kNone},
        {1, 1, {0, 0}, K::kUp,    kNone},
        {1, 1, {0, 0}, K::kDown,  kNone},
        // One row: up and down wrap to the neighbouring column.
        {1, 3, {0, 1}, K::kUp,    GridCell{0, 0}},
        {1, 3, {0, 1}, K::kDown,  GridCell{0, 2}},
        {1, 3, {0, 0}, K::kUp,    kNone},
        {1, 3, {0, 2}, K::kDown,  kNone},
        {1, 3, {0, 2}, K::kRight, kNone},
        // One column: left and right wrap to the neighbouring row.
        {3, 1, {1, 0}, K::kLeft,  GridCell{0, 0}},
        {3, 1, {1, 0}, K::kRight, GridCell{2, 0}},
        {3, 1, {0, 0}, K::kLeft,  kNone},
        {3, 1, {2, 0}, K::kRight, kNone},
        {3, 1, {2, 0}, K::kDown,  kNone},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols << " grid, " << KeyName(c.key)
                                        << " from " << Describe(c.from));
        EXPECT_EQ(Describe(NextGridCell(c.key, c.from, c.rows, c.cols)), Describe(c.next));
    }
}

// Every cell of a grid is reached once by repeated moves from the first cell to the last
// one: along the rows with right, along the columns with down, and back with left and up.
TEST(NextGridCell, RepeatedMovesVisitEveryCellInTurn) {
    const int rows = 3;
    const int cols = 5;
    struct Walk {
        GridMoveKey key;
        GridCell start;
    };
    const Walk walks[] = {
        {GridMoveKey::kRight, {0, 0}},
        {GridMoveKey::kDown, {0, 0}},
        {GridMoveKey::kLeft, {rows - 1, cols - 1}},
        {GridMoveKey::kUp, {rows - 1, cols - 1}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(KeyName(walk.key));
        int steps = 0;
        std::optional<GridCell> cell = walk.start;
        while (cell) {
            cell = NextGridCell(walk.key, *cell, rows, cols);
            ++steps;
        }
        EXPECT_EQ(steps, rows * cols);
    }
}

}  // namespace
