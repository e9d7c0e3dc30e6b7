/*
 * Checks the operations that change the shape of a matrix: creating it, deleting and swapping
 * states, reordering and appending characters and taxa, and taking or permuting columns under a
 * Progress that may stop the work. Small matrices are built through the public calls, changed, and
 * compared as text with Column or MatrixDump. Object addresses are compared as well where the same
 * Character must survive. The stop tests first let a reshaping run to its end to learn its number
 * of steps, then repeat it with a stop at each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/Data.h"
#include "model/Progress.h"

namespace {

// Cells of column `c` in NEXUS form, one per taxon.
std::vector<std::string> Column(const Data& data, int c) {
    std::vector<std::string> texts;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        texts.push_back(data.GetAttributeAsString(t, c, true, true));
    }
    return texts;
}

void SetCell(Data& data, int t, int c, long set, char sign) {
    data.SetAttributeState(t, c, set, sign);
}

// One character of `states` states, with one taxon per entry of `cells`.
struct OneColumn {
    OneColumn(int states, const std::vector<std::pair<long, char>>& cells) {
        data.SetSymbols("0123");
        data.NewMatrix(static_cast<int>(cells.size()), 1);
        // NewMatrix already gives the character two states, so only the ones above that are added;
        // asking for fewer than 2 still leaves 2.
        while (data.GetIthCharacter(0)->GetNumStates() < states) {
            data.GetIthCharacter(0)->AddState(new CharacterState);
        }
        for (std::size_t t = 0; t < cells.size(); ++t) {
            SetCell(data, static_cast<int>(t), 0, cells[t].first, cells[t].second);
        }
        // Filling the cells may mark the matrix as modified. Clearing the mark lets the tests see
        // whether the operation itself sets it.
        data.SetModified(false);
    }
    Data data;
};

TEST(DataRestructure, NewMatrixNamesEverythingAndFillsMissing) {
    Data data;
    data.NewMatrix(3, 2);
    ASSERT_EQ(data.GetNumTaxa(), 3);
    ASSERT_EQ(data.GetNumCharacters(), 2);
    EXPECT_STREQ(data.GetIthCharacter(0)->GetName(), "Character 1");
    EXPECT_STREQ(data.GetIthCharacter(1)->GetName(), "Character 2");
    EXPECT_EQ(data.GetIthCharacter(1)->GetNumStates(), 2);
    // A new character has two states without names, which is a null pointer here and not an empty
    // string.
    EXPECT_EQ(data.GetIthCharacter(1)->GetIthState(0)->GetName(), nullptr);
    EXPECT_STREQ(data.GetIthTaxonName(2), "Taxon 3");
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 2; ++c) {
            const Attribute* cell = data.GetAttribute(t, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetType(), Attribute::kMissing);
            EXPECT_EQ(cell->GetStateSet(), kMissingOrGap);
        }
    }
    EXPECT_STREQ(data.GetSymbols(), "01");
}

TEST(DataRestructure, DeleteStateRescoresTheColumn) {
    // Deleting state 1 removes bit 1 and moves the higher bits down by one. Mask 2 becomes empty
    // and so missing, 4 becomes 2 ("1"), and 5 becomes 3 ("(01)"). Mask 6 keeps one state only,
    // "1", and loses its polymorphic meaning. The gap's 0x7fff is not treated as a set of states.
    OneColumn matrix(3, {{2, 0}, {4, 0}, {1, 0}, {5, '+'}, {6, '+'}, {0x7fff, '-'}});
    matrix.data.DeleteState(0, 1);
    EXPECT_EQ(matrix.data.GetIthCharacter(0)->GetNumStates(), 2);
    EXPECT_EQ(Column(matrix.data, 0), (std::vector<std::string>{"?", "1", "0", "(01)", "1", "-"}));
    EXPECT_EQ(matrix.data.GetAttribute(0, 0)->GetType(), Attribute::kMissing);
    EXPECT_EQ(matrix.data.GetAttribute(4, 0)->GetMultiStateInterpretation(), 0);
    EXPECT_EQ(matrix.data.GetAttribute(5, 0)->GetType(), Attribute::kInapplicable);
    EXPECT_TRUE(matrix.data.GetModified());
}

TEST(DataRestructure, DeleteStateBeyondTheStatesChangesNothing) {
    OneColumn matrix(2, {{2, 0}});
    // With two states the valid positions are 0 and 1, so 2 is the first one outside. Neither call
    // may touch a cell or set the modified mark.
    matrix.data.DeleteState(0, 2);
    matrix.data.DeleteState(0, 7);
    EXPECT_EQ(matrix.data.GetIthCharacter(0)->GetNumStates(), 2);
    EXPECT_EQ(Column(matrix.data, 0), (std::vector<std::string>{"1"}));
    EXPECT_FALSE(matrix.data.GetModified());
}

TEST(DataRestructure, SwapStatesMovesSingleBitsOnly) {
    OneColumn matrix(3, {{1, 0}, {2, 0}, {3, '+'}, {6, '/'}, {0x7fff, '?'}});
    CharacterState* first = matrix.data.GetIthCharacter(0)->GetIthState(0);
    // Bits 0 and 1 change places in sets as well: mask 6, states 1 and 2, becomes 5 and reads
    // {02}, while mask 3 holds both and stays the same. The missing cell is left alone.
    matrix.data.SwapStates(0, 0, 1);
    // The state object itself moves, so its name and whatever else it holds go with it.
    EXPECT_EQ(matrix.data.GetIthCharacter(0)->GetIthState(1), first);
    EXPECT_EQ(Column(matrix.data, 0), (std::vector<std::string>{"1", "0", "(01)", "{02}", "?"}));
    EXPECT_EQ(matrix.data.GetAttribute(3, 0)->GetMultiStateInterpretation(), Attribute::kUncertain);
    EXPECT_TRUE(matrix.data.GetModified());
}

TEST(DataRestructure, SwapStatesIgnoresPositionsThatAreNoStates) {
    OneColumn matrix(2, {{1, 0}});
    matrix.data.SwapStates(0, 2, 1);
    matrix.data.SwapStates(0, 1, 2);  // the second position must name a state too
    EXPECT_EQ(Column(matrix.data, 0), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(matrix.data.GetModified());
    // A swap with a position outside the states must not leave a null pointer in the list.
    EXPECT_NE(matrix.data.GetIthCharacter(0)->GetIthState(1), nullptr);
}

TEST(DataRestructure, ReorderCharactersDropsAndRenumbers) {
    Data data;
    data.NewMatrix(2, 3);
    for (int t = 0; t < 2; ++t) {
        for (int c = 0; c < 3; ++c) {
            SetCell(data, t, c, c == 2 ? 2 : 1, 0);
        }
    }
    data.SetAttributeComment(1, 1, "dropped with its column");
    Character* third = data.GetIthCharacter(2);
    // Each entry is the old column that comes to that place. Old column 2 goes first, old 0
    // second, and old 1 is not listed and is dropped.
    const int order[] = {2, 0};
    data.ReorderCharacters(order, 2);
    ASSERT_EQ(data.GetNumCharacters(), 2);
    EXPECT_EQ(data.GetIthCharacter(0), third);
    // Indexes count from 1 and follow the new places, although the object is the same one as
    // before.
    EXPECT_EQ(data.GetIthCharacter(0)->GetIndex(), 1);
    EXPECT_EQ(data.GetIthCharacter(1)->GetIndex(), 2);
    EXPECT_EQ(Column(data, 0), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Column(data, 1), (std::vector<std::string>{"0", "0"}));
    // The note sat at old (1, 1); the new column 1 is old column 0, which has none.
    EXPECT_EQ(data.GetAttributeComment(1, 1), nullptr);
    EXPECT_EQ(data.GetAttribute(0, 2), nullptr);
}

TEST(DataRestructure, ReorderTaxaKeepsNamedRows) {
    Data data;
    data.NewMatrix(3, 1);
    // Rows 2 and 1 are kept in that order, and the taxa keep the names they were given by their
    // old places.
    const int order[] = {2, 1};
    data.ReorderTaxa(order, 2);
    ASSERT_EQ(data.GetNumTaxa(), 2);
    EXPECT_STREQ(data.GetIthTaxonName(0), "Taxon 3");
    EXPECT_STREQ(data.GetIthTaxonName(1), "Taxon 2");
    EXPECT_EQ(data.GetTaxonID(), 3);  // ids are never reused
}

TEST(DataRestructure, AppendCharactersAddsCopiesAndResetsSymbols) {
    Data data;
    data.NewMatrix(2, 3);
    Data other;
    other.NewMatrix(2, 2);
    // The extra state makes this the widest character of both matrices, so the symbols have to
    // grow from "01" to "012".
    other.GetIthCharacter(1)->AddState(new CharacterState);
    other.GetIthCharacter(1)->SetComment("from the other file");
    EXPECT_TRUE(data.AppendCharacters(other));
    ASSERT_EQ(data.GetNumCharacters(), 5);
    EXPECT_EQ(data.GetIthCharacter(3)->GetIndex(), 4);
    EXPECT_EQ(data.GetIthCharacter(4)->GetIndex(), 5);
    // The appended character is a copy with an id of its own, 4 after the ids 0 to 3, so each
    // matrix can delete its characters without touching the other's.
    EXPECT_NE(data.GetIthCharacter(4), other.GetIthCharacter(1));
    EXPECT_STREQ(data.GetIthCharacter(4)->GetComment(), "from the other file");
    EXPECT_EQ(data.GetIthCharacter(4)->GetID(), 4);
    EXPECT_STREQ(data.GetSymbols(), "012");
    EXPECT_EQ(data.GetAttribute(0, 4), nullptr);  // the caller fills the new cells
}

TEST(DataRestructure, AppendedSymbolsAreDistinctBeyondTenStates) {
    Data data;
    Data other;
    other.NewMatrix(1, 1);
    // NewMatrix gives 2 states and the loop adds 12, so 14 symbols are needed: ten digits, then A
    // to D.
    for (int s = 2; s < 14; ++s) {
        other.GetIthCharacter(0)->AddState(new CharacterState);
    }
    data.AppendCharacters(other);
    std::string symbols = data.GetSymbols();
    EXPECT_EQ(symbols, "0123456789ABCD");
}

// A progress that asks to stop at its step number `stopAt` (from 0; -1 never) and counts
// the steps it was told of.
class StopAtStep : public Progress {
  public:
    explicit StopAtStep(long long at) : stopAt(at) {}
    bool Step(long long done, long long total) override {
        EXPECT_GE(done, 0);
        EXPECT_LT(done, total);
        // The step is counted even when it asks to stop: with stopAt 2 the third call returns
        // false and steps ends at 3. A stopAt of -1 never matches, since steps starts at 0.
        return steps++ != stopAt;
    }
    long long steps = 0;

  private:
    long long stopAt;
};

// Everything the matrix holds that a reshaping moves: each column's index and name, and
// each cell with its value, kind, note, picture and edited mark.
std::string MatrixDump(const Data& data) {
    std::ostringstream out;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        out << character->GetIndex() << ' ' << character->GetName() << '\n';
    }
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            const Attribute* cell = data.PeekAttribute(t, c);
            if (cell == nullptr) {
                out << "null ";
                continue;
            }
            // A null note or picture is written as "~", so that it differs from an empty one.
            out << data.GetAttributeAsString(t, c, true, true) << '|' << cell->GetType() << '|'
                << cell->GetMultiStateInterpretation() << '|'
                << (cell->GetComment() != nullptr ? cell->GetComment() : "~") << '|'
                << (cell->GetPicture() != nullptr ? cell->GetPicture() : "~") << '|'
                << cell->GetModified() << ' ';
        }
        out << '\n';
    }
    return out.str();
}

// The addresses show whether a stopped reshaping kept the very same Character objects in their
// order, which equal names and indexes could not.
std::vector<const Character*> ColumnObjects(const Data& data) {
    std::vector<const Character*> columns;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        columns.push_back(data.GetIthCharacter(c));
    }
    return columns;
}

// Five taxa and six characters with every kind of cell: states, a polymorphism, an
// uncertainty, a gap, an edited cell, cells with a note and a picture.
void FillVariedMatrix(Data& data) {
    data.SetSymbols("012");
    data.NewMatrix(5, 6);
    for (int t = 0; t < 5; ++t) {
        for (int c = 0; c < 6; ++c) {
            // The kinds run along the diagonals, so each row and each column mixes them. Kind 0 is
            // not set and stays missing, as at (0, 0), which later gets a note.
            const int kind = (t + c) % 5;
            if (kind == 1) {
                SetCell(data, t, c, 1 << (c % 2), 0);
            } else if (kind == 2) {
                SetCell(data, t, c, 3, '+');
            } else if (kind == 3) {
                SetCell(data, t, c, 3, '/');
            } else if (kind == 4) {
                SetCell(data, t, c, kMissingOrGap, '-');
            }
        }
    }
    data.SetAttributeModified(1, 2, true);
    data.SetAttributeComment(2, 1, "seen twice");
    data.SetAttributePicture(4, 5, "leg.gif");
    data.SetAttributeComment(0, 0, "first");
}

// What a reshaping took out of the matrix.
struct Taken {
    std::vector<Character*> characters;
    std::vector<Attribute> cells;
    // TakeCharacters hands the characters over as plain pointers, and whoever takes them must
    // delete them. The cells are values and need no such care.
    ~Taken() {
        for (Character* character : characters) {
            delete character;
        }
    }
};

struct ReshapeCase {
    const char* name;
    // Returns false when the progress stopped the work. The progress may be null, and then nothing
    // can stop it.
    std::function<bool(Data&, Progress*, Taken&)> reshape;
};

const ReshapeCase kReshapes[] = {
    {"columns taken",
     [](Data& data, Progress* progress, Taken& taken) {
         return data.TakeCharacters({0, 2, 5}, taken.characters, taken.cells, progress);
     }},
    {"columns permuted",
     [](Data& data, Progress* progress, Taken&) {
         // Columns 0, 2 and 5 change places in a ring while 1, 3 and 4 stay, so both moved and
         // unmoved columns are covered.
         return data.PermuteCharacters({5, 1, 0, 3, 4, 2}, progress);
     }},
};

// Let run, a watched reshaping gives what the work unwatched gives; stopped before any
// row, after some or before the last, it leaves the matrix as it was, and takes nothing.
TEST(DataRestructure, AStoppedReshapeLeavesTheMatrixAsItWas) {
    for (const ReshapeCase& reshape : kReshapes) {
        SCOPED_TRACE(reshape.name);
        Data unwatched;
        FillVariedMatrix(unwatched);
        Taken unwatchedTaken;
        ASSERT_TRUE(reshape.reshape(unwatched, nullptr, unwatchedTaken));

        Data watched;
        FillVariedMatrix(watched);
        Taken watchedTaken;
        StopAtStep never(-1);
        ASSERT_TRUE(reshape.reshape(watched, &never, watchedTaken));
        // The work reports one step for each taxon, five here. This count also sets the stops
        // tried below, so without it the loop could pass by testing nothing.
        EXPECT_EQ(never.steps, watched.GetNumTaxa());
        EXPECT_EQ(MatrixDump(watched), MatrixDump(unwatched));
        EXPECT_EQ(watchedTaken.cells.size(), unwatchedTaken.cells.size());
        EXPECT_EQ(watchedTaken.characters.size(), unwatchedTaken.characters.size());

        // Stops 0 to 4 cover a stop before any row is done and one with only the last row left;
        // rows already reshaped have to be put back.
        for (long long stop = 0; stop < never.steps; ++stop) {
            SCOPED_TRACE("stopped at row " + std::to_string(stop));
            Data data;
            FillVariedMatrix(data);
            const std::string before = MatrixDump(data);
            const std::vector<const Character*> columns = ColumnObjects(data);
            Taken taken;
            StopAtStep stopping(stop);
            EXPECT_FALSE(reshape.reshape(data, &stopping, taken));
            // After a refusal the work must not ask again: a stop at row 3 means four calls in
            // all.
            EXPECT_EQ(stopping.steps, stop + 1);
            EXPECT_EQ(MatrixDump(data), before);
            EXPECT_EQ(ColumnObjects(data), columns);
            // A character left in both places would be deleted twice, once by the matrix and once
            // by Taken.
            EXPECT_TRUE(taken.characters.empty());
            EXPECT_TRUE(taken.cells.empty());
        }
    }
}

}  // namespace
