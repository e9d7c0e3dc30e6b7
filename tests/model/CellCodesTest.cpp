/*
 * Checks the one-byte codes that stand for common cells, and the rows of a Taxon, which hold a
 * cell either as such a code or whole. Cells are compared through Describe, which turns all that a
 * cell holds into one string, so a row can be matched before and after it is taken apart,
 * restored, reordered or resized. A cell changed through GetAttribute is given back to the row
 * with SettleCell, which returns it to a code if one fits. Notes, real values and unusual sets
 * have no code and stay whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CellCodes.h"
#include "model/Data.h"

namespace {

// What a cell holds, comparable at once.
std::string Describe(const Attribute* cell) {
    if (cell == nullptr) {
        return "empty";
    }
    // The parts always stand in the same order, so a difference in any one of them makes the
    // strings differ. A null note reads the same as an empty one.
    return std::to_string(cell->GetType()) + "/" + std::to_string(cell->GetStateBits()) + "/" +
           std::to_string(cell->GetMultiStateInterpretation()) + "/" +
           (cell->GetModified() ? "edited" : "") + "/" +
           (cell->GetComment() != nullptr ? cell->GetComment() : "") + "/" +
           (cell->GetPicture() != nullptr ? cell->GetPicture() : "") + "/" +
           std::to_string(cell->GetReal());
}

std::vector<std::string> RowCells(const Taxon& row) {
    std::vector<std::string> cells;
    for (int c = 0; c < row.Width(); ++c) {
        cells.push_back(Describe(row.PeekAttribute(c)));
    }
    return cells;
}

// A row of six cells: a state, an edited state, a state with a note, a single state read
// as polymorphic, an uncertain set with a state above 4 and a real value.
void FillMixedRow(Taxon& row) {
    row.SetCell(0, 1L << 2, Attribute::kStateSet, 0);
    row.SetCell(1, kMissingOrGap, Attribute::kInapplicable, 0);
    row.GetAttribute(1)->SetModified(true);
    // Settling lets the row store the edited gap as a code again; the edited mark is part of the
    // code, so it is not lost.
    row.SettleCell(1);
    row.SetCell(2, 1L << 1, Attribute::kStateSet, 0);
    row.GetAttribute(2)->SetComment("seen once");
    row.SetCell(3, 1L << 0, Attribute::kStateSet, Attribute::kPolymorphic);
    // Bit 6 puts this set outside the small sets, which cover states 0 to 4 only, so the cell is
    // kept whole.
    row.SetCell(4, (1L << 0) | (1L << 6), Attribute::kStateSet, Attribute::kUncertain);
    Attribute* real = new Attribute;
    real->SetCondition(2.5);
    row.SetAttribute(5, real);
}

TEST(CellCodes, EveryValueCodeStandsForTheCellItNames) {
    int values = 0;
    for (int code = 0; code < 256; ++code) {
        const CellCode c = static_cast<CellCode>(code);
        if (!CellCodes::IsValue(c)) {
            continue;
        }
        ++values;
        const Attribute& cell = CellCodes::Cell(c);
        SCOPED_TRACE(code);
        // The way there and back must agree: the code gives a cell, and that cell with its edited
        // mark gives the same code.
        EXPECT_EQ(CellCodes::Of(cell, CellCodes::IsEdited(c)), c);
        EXPECT_EQ(cell.GetModified(), CellCodes::IsEdited(c));
        // kMissingOrGap is a bit pattern too, but it names no states, so States must return 0 for
        // missing and inapplicable cells.
        const std::uint32_t states = cell.GetStateSet() == kMissingOrGap ? 0 : cell.GetStateBits();
        EXPECT_EQ(CellCodes::States(c), states);
        // This form of Of takes no edited mark and can only yield unedited codes.
        if (!CellCodes::IsEdited(c)) {
            EXPECT_EQ(CellCodes::Of(cell.GetStateSet(), cell.GetType(),
                                    cell.GetMultiStateInterpretation()),
                      c);
        }
    }
    // Missing, inapplicable, 32 single states and 26 small sets of three meanings, each
    // edited or not.
    EXPECT_EQ(values, 2 * (2 + 32 + 3 * 26));
}

TEST(CellCodes, ValuesWithoutACodeAreKeptWhole) {
    // Each row misses a code for one reason: a single state with a multistate meaning, a state
    // above 4, an empty state set, a missing cell without the kMissingOrGap pattern or with a
    // meaning, another kind of value, and a meaning of 3, which is none of those coded.
    const struct {
        long set;
        Attribute::AttributeType kind;
        int interpretation;
    } cases[] = {
        {1L << 3, Attribute::kStateSet, Attribute::kPolymorphic},
        {(1L << 1) | (1L << 5), Attribute::kStateSet, Attribute::kUncertain},
        {0, Attribute::kStateSet, 0},
        {0, Attribute::kMissing, 0},
        {kMissingOrGap, Attribute::kMissing, Attribute::kUncertain},
        {7, Attribute::kInteger, 0},
        {3, Attribute::kStateSet, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(CellCodes::Of(c.set, c.kind, c.interpretation), CellCodes::kKeptWhole);
    }
    Attribute noted(1, Attribute::kStateSet, 0);
    // State 0 alone has a code; it is the note that forces the cell to be kept whole.
    noted.SetComment("note");
    EXPECT_EQ(CellCodes::Of(noted, false), CellCodes::kKeptWhole);
}

TEST(Taxon, KeepsEveryKindOfCellThroughTakePutAndReorder) {
    Taxon row;
    FillMixedRow(row);
    const std::vector<std::string> cells = RowCells(row);
    EXPECT_EQ(cells[1], Describe(&CellCodes::Cell(CellCodes::kInapplicable | CellCodes::kEdited)));
    EXPECT_NE(cells[2].find("seen once"), std::string::npos);

    std::vector<Attribute> taken;
    // Columns 0, 3 and 5 remain and close up. PutCells takes the same positions, which name the
    // columns of the restored row, not of the shortened one.
    row.TakeCells({1, 2, 4}, taken);
    EXPECT_EQ(RowCells(row), (std::vector<std::string>{cells[0], cells[3], cells[5]}));
    row.PutCells({1, 2, 4}, taken, 0);
    EXPECT_EQ(RowCells(row), cells);

    const int reversed[] = {5, 4, 3, 2, 1, 0};
    row.ReorderAttributes(reversed, 6);
    EXPECT_EQ(RowCells(row), (std::vector<std::string>{cells[5], cells[4], cells[3], cells[2],
                                                       cells[1], cells[0]}));
    // Narrowing drops the cells for good: widening again gives empty positions, not the old
    // contents.
    row.SetWidth(2);
    row.SetWidth(6);
    EXPECT_EQ(RowCells(row),
              (std::vector<std::string>{cells[5], cells[4], "empty", "empty", "empty", "empty"}));
}

// The columns whose cells the row keeps whole, ascending.
std::vector<int> KeptWholeColumns(const Taxon& row) {
    std::vector<int> columns;
    // The search includes the column it starts from, so it has to go on at c + 1 or it would find
    // the same cell for ever. A negative answer ends it.
    for (int c = row.NextCellKeptWhole(0); c >= 0; c = row.NextCellKeptWhole(c + 1)) {
        columns.push_back(c);
    }
    return columns;
}

// Taking cells out of a row moves the others down as erasing them from a list would, and
// putting them back restores the row, for positions at either end, next to each other and
// on or beside the cells kept whole (every third cell of the row has a note).
TEST(Taxon, TakeAndPutCellsMatchErasingAndInserting) {
    // Positions are ascending, as the erasing from the back below needs. They cover no cell, every
    // cell, and 40, which lies beyond the 30 columns and must be passed over.
    const std::vector<std::vector<int>> cases = {
        {0},
        {29},
        {0, 1, 2},
        {27, 28, 29},
        {3, 4, 5, 6},
        {1, 2, 4, 5},
        {0, 3, 6, 29},
        {2, 8, 9, 10, 20},
        {},
        {5, 40},
        {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
         15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
    };
    for (const std::vector<int>& positions : cases) {
        SCOPED_TRACE(testing::PrintToString(positions));
        Taxon row;
        for (int c = 0; c < 30; ++c) {
            row.SetCell(c, 1L << (c % 4), Attribute::kStateSet, c % 5 == 1 ? 1 : 0);
            if (c % 3 == 0) {
                row.GetAttribute(c)->SetComment(("note " + std::to_string(c)).c_str());
            }
        }
        const std::vector<std::string> cells = RowCells(row);
        const std::vector<int> keptWhole = KeptWholeColumns(row);
        std::vector<std::string> expected = cells;
        std::vector<std::string> expectedTaken;
        // Going from the last position to the first keeps the earlier ones valid while cells are
        // erased. Inserting each at the front puts the taken cells back in ascending order.
        for (auto at = positions.rbegin(); at != positions.rend(); ++at) {
            if (*at < 30) {
                expectedTaken.insert(expectedTaken.begin(),
                                     expected[static_cast<std::size_t>(*at)]);
                expected.erase(expected.begin() + *at);
            }
        }
        std::vector<Attribute> taken;
        row.TakeCells(positions, taken);
        EXPECT_EQ(RowCells(row), expected);
        std::vector<std::string> takenCells;
        for (const Attribute& cell : taken) {
            takenCells.push_back(Describe(&cell));
        }
        EXPECT_EQ(takenCells, expectedTaken);
        // PutCells needs one position for each taken cell. For {5, 40} only one cell was taken, so
        // 40 has to be left out.
        std::vector<int> inside;
        for (int column : positions) {
            if (column < 30) {
                inside.push_back(column);
            }
        }
        row.PutCells(inside, taken, 0);
        EXPECT_EQ(RowCells(row), cells);
        // Equal contents are not enough: a cell that had a code before must not come back as one
        // kept whole.
        EXPECT_EQ(KeptWholeColumns(row), keptWhole);
    }
}

TEST(Taxon, ChangesThroughGetAttributeLastAndSettle) {
    Taxon row;
    row.SetCell(0, 1L << 0, Attribute::kStateSet, 0);
    row.SetCell(1, 1L << 1, Attribute::kStateSet, 0);
    // Both pointers are used after the second call, so fetching one cell must not invalidate the
    // pointer to another.
    Attribute* first = row.GetAttribute(0);
    Attribute* second = row.GetAttribute(1);
    first->SetStateSet((1L << 0) | (1L << 7));
    second->SetStateSet(1L << 3);
    // The changes can be read before the cells are settled.
    EXPECT_EQ(row.PeekAttribute(0)->GetStateBits(), (1u << 0) | (1u << 7));
    EXPECT_EQ(row.PeekAttribute(1)->GetStateBits(), 1u << 3);
    row.SettleCell(0);
    row.SettleCell(1);
    EXPECT_EQ(row.PeekAttribute(0)->GetStateBits(), (1u << 0) | (1u << 7));
    // State 3 alone has a code, so after settling the row hands out the shared cell of that code,
    // and the addresses are equal. The set of states 0 and 7 has none and stays in the row.
    EXPECT_EQ(row.PeekAttribute(1),
              &CellCodes::Cell(CellCodes::Of(1L << 3, Attribute::kStateSet, 0)));
    row.SetAttribute(1, row.GetAttribute(0));  // a cell of the row itself is copied
    EXPECT_EQ(Describe(row.PeekAttribute(1)), Describe(row.PeekAttribute(0)));
}

}  // namespace
