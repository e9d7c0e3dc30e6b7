// Operations that change the shape of the matrix rather than single cells. Every state set
// names states by position, so any change of state positions rewrites the bits of every
// cell in that column.
#include <cstdio>
#include <memory>

#include "model/Data.h"

namespace {

// The single state of a set with exactly one bit, as a position.
int OnlyState(std::uint32_t bits) {
    // Bits 1000 take three shifts and give 3. Zero also gives 0, so the caller must first make
    // sure that one bit is set.
    int k = 0;
    while (bits > 1) {
        bits >>= 1;
        ++k;
    }
    return k;
}

// Removes bit k and moves every higher bit down by one position.
std::uint32_t RemoveStateBit(std::uint32_t bits, int k) {
    // With states 1, 3 and 4 set (11010) and k = 1, below is 0 and above is (110 << 1) = 1100, so
    // the old states 3 and 4 become 2 and 3. Bit k itself is dropped whether set or not. For k =
    // 31 the shift would be by 32, which is undefined for a 32-bit value, hence the test.
    std::uint32_t below = bits & ((std::uint32_t{1} << k) - 1);
    std::uint32_t above = k < 31 ? (bits >> (k + 1)) << k : 0;
    return below | above;
}

// Symbol of state position k when the symbol list is rebuilt: digits first, then the
// letters, which can never be the missing or gap symbol.
char GeneratedSymbol(int k) {
    static const char kSymbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return kSymbols[k];
}

}  // namespace

// Adds to the matrix rather than replacing what it holds. The columns go in first, each with two
// unnamed states, so that the rows added afterwards can be filled across the full width.
void Data::NewMatrix(int ntax, int nchar) {
    char name[32];
    for (int c = 0; c < nchar; ++c) {
        Character* character = new Character;
        std::snprintf(name, sizeof name, "Character %d", characterID + 1);
        character->SetName(name);
        AddCharacter(character);
        character->AddState(new CharacterState);
        character->AddState(new CharacterState);
    }
    ReserveTaxa(numTaxa + ntax);
    for (int t = 0; t < ntax; ++t) {
        Taxon* taxon = new Taxon;
        std::snprintf(name, sizeof name, "Taxon %d", taxonID + 1);
        taxon->SetName(name);
        AddTaxon(taxon);
        // The bound is numCharacters, not nchar, so that a new row also gets cells for columns
        // that were there before this call.
        for (int c = 0; c < numCharacters; ++c) {
            taxon->SetCell(c, kMissingOrGap, Attribute::kMissing, 0);
        }
    }
}

// Drops the state from the character, then renumbers the column's cells to match: states above the
// deleted one move down by one, those below keep their place. Cells without states hold no
// positions and are passed over. An invalid column or state changes nothing.
void Data::DeleteState(int column, int state) {
    Character* character = characters.GetData(column);
    if (character == nullptr || state < 0 || state >= character->GetNumStates()) {
        return;
    }
    character->DeleteState(state);
    for (int t = 0; t < numTaxa; ++t) {
        Taxon* row = taxa.GetData(t);
        const Attribute* present = row->PeekAttribute(column);
        if (present == nullptr || present->GetStateSet() == kMissingOrGap) {
            continue;
        }
        Attribute* cell = row->GetAttribute(column);
        std::uint32_t bits = cell->GetStateBits();
        if (CountStates(cell->GetStateSet()) == 1) {
            int p = OnlyState(bits);
            long set;
            if (p == state) {
                set = kMissingOrGap;
            } else if (p > state) {
                set = static_cast<long>(std::uint32_t{1} << (p - 1));
            } else {
                set = static_cast<long>(bits);
            }
            cell->SetStateSet(set);
            // A cell that held only the deleted state has nothing left. As kMissingOrGap stands
            // for two kinds of cell, the type must be set to say that this one is missing, not
            // inapplicable.
            if (set == kMissingOrGap) {
                cell->SetType(Attribute::kMissing);
            }
        } else {
            // At least two states were set, so at least one remains. Deleting state 1 from states
            // 0, 1 and 3 (1011) leaves 1001, which closes up to 101, states 0 and 2. A lone
            // survivor loses its interpretation, as "and" or "or" needs two states.
            bits &= ~(std::uint32_t{1} << state);
            if (CountStates(static_cast<long>(bits)) == 1) {
                cell->SetMultiStateInterpretation(Attribute::kNoInterpretation);
            }
            cell->SetStateSet(static_cast<long>(RemoveStateBit(bits, state)));
        }
        row->SettleCell(column);
    }
    modified = true;
}

void Data::SwapStates(int column, int a, int b) {
    Character* character = characters.GetData(column);
    // b must name a state too: swapping with an empty slot would leave a hole among the
    // character's states.
    int count = character != nullptr ? character->GetNumStates() : 0;
    if (a < 0 || a >= count || b < 0 || b >= count) {
        return;
    }
    character->SwapStates(a, b);
    std::uint32_t bitA = std::uint32_t{1} << a;
    std::uint32_t bitB = std::uint32_t{1} << b;
    for (int t = 0; t < numTaxa; ++t) {
        Taxon* row = taxa.GetData(t);
        const Attribute* present = row->PeekAttribute(column);
        if (present == nullptr || present->GetStateSet() == kMissingOrGap) {
            continue;
        }
        std::uint32_t bits = present->GetStateBits();
        bool hasA = (bits & bitA) != 0;
        bool hasB = (bits & bitB) != 0;
        // A cell with both states or neither reads the same after the swap. Otherwise flipping
        // both bits moves the one that is set: swapping 0 and 2 in 011 gives 110. The number of
        // states stays the same, so type and interpretation need no change.
        if (hasA != hasB) {
            row->GetAttribute(column)->SetStateSet(static_cast<long>(bits ^ bitA ^ bitB));
            row->SettleCell(column);
        }
    }
    modified = true;
}

// The order lists the old positions of the rows to keep, and rows it leaves out are deleted for
// good. Each entry must lie below the array's limit, because it indexes kept. TakeTaxa is the way
// to remove rows that may have to come back.
void Data::ReorderTaxa(const int* order, int n) {
    int limit = taxa.GetLimit();
    std::unique_ptr<bool[]> kept(new bool[limit > 0 ? limit : 1]());
    for (int k = 0; k < n; ++k) {
        kept[order[k]] = true;
    }
    // The deletion must precede Reorder, while the old positions still lead to the rows being
    // dropped.
    for (int t = 0; t < limit; ++t) {
        if (!kept[t]) {
            delete taxa.GetData(t);
        }
    }
    taxa.Reorder(order, n);
    numTaxa = n;
}

// Cells and column list must be given the same order, or cells would stand under the wrong
// character. This form cannot be stopped; PermuteCharacters does the same work with progress and a
// way back.
void Data::ReorderCharacters(const int* order, int n) {
    for (int t = 0; t < numTaxa; ++t) {
        taxa.GetData(t)->ReorderAttributes(order, n);
    }
    ReorderColumnList(order, n);
}

// Changes the column list only, so the caller must already have reordered the cells of each row.
// Characters left out of the order are deleted.
void Data::ReorderColumnList(const int* order, int n) {
    int limit = characters.GetLimit();
    std::unique_ptr<bool[]> kept(new bool[limit > 0 ? limit : 1]());
    for (int k = 0; k < n; ++k) {
        kept[order[k]] = true;
    }
    for (int c = 0; c < limit; ++c) {
        if (!kept[c]) {
            delete characters.GetData(c);
        }
    }
    characters.Reorder(order, n);
    numCharacters = n;
    // A character stores its own number, counted from 1, which has to follow its new position.
    for (int c = 0; c < numCharacters; ++c) {
        characters.GetData(c)->SetIndex(c + 1);
    }
}

// Copies the characters of the other matrix, which keeps its own; none of its cells are read here.
bool Data::AppendCharacters(Data& other) {
    ReserveCharacters(numCharacters + other.GetNumCharacters());
    for (int c = 0; c < other.GetNumCharacters(); ++c) {
        AddCharacter(new Character(*other.GetIthCharacter(c)));
    }
    // The whole symbol list is replaced to suit the character with the most states, so three
    // states give "012" whatever the symbols were. Cells need no change, since they name states by
    // position.
    int stateCount = GetMaxStates();
    char rebuilt[kSymbolsSize + 1];
    int k = 0;
    for (; k < stateCount && k < Character::kMaxStates; ++k) {
        rebuilt[k] = GeneratedSymbol(k);
    }
    rebuilt[k] = '\0';
    SetSymbols(rebuilt);
    return true;
}

namespace {

// `current` with the entries at `positions` (ascending) left out; those go onto `taken`.
template <typename T>
std::vector<T*> WithoutPositions(const std::vector<T*>& current, const std::vector<int>& positions,
                                 std::vector<T*>& taken) {
    // One pass with a single cursor, which is why the positions must be ascending and distinct:
    // from A B C D, positions 1 and 3 leave A C and add B D to taken. With 3 before 1, the 1 would
    // never be matched.
    std::vector<T*> kept;
    kept.reserve(current.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < current.size(); ++k) {
        if (next < positions.size() && positions[next] == static_cast<int>(k)) {
            taken.push_back(current[k]);
            ++next;
        } else {
            kept.push_back(current[k]);
        }
    }
    return kept;
}

// `current` with taken[first] on put back at `positions` (ascending).
template <typename T>
std::vector<T*> WithPositions(const std::vector<T*>& current, const std::vector<int>& positions,
                              const std::vector<T*>& taken, std::size_t first) {
    // The positions count in the finished list, not in current: A C with B D put back at 1 and 3
    // gives A B C D again. This exactly reverses WithoutPositions, given the same positions. The
    // offset first lets several removals share one taken list.
    std::vector<T*> grown;
    const std::size_t total = current.size() + positions.size();
    grown.reserve(total);
    std::size_t next = 0;
    std::size_t old = 0;
    for (std::size_t k = 0; k < total; ++k) {
        if (next < positions.size() && positions[next] == static_cast<int>(k)) {
            grown.push_back(taken[first + next]);
            ++next;
        } else {
            grown.push_back(current[old++]);
        }
    }
    return grown;
}

// Copies the pointers, not the objects, so that the array can be rewritten while the new order is
// worked out from the copy.
template <typename T>
std::vector<T*> Entries(const VArray<T>& array, int count) {
    std::vector<T*> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        entries.push_back(array.GetData(k));
    }
    return entries;
}

}  // namespace

// Only places pointers and deletes nothing, so a row missing from the list must be held elsewhere,
// as TakeTaxa does through taken.
void Data::PlaceTaxa(const std::vector<Taxon*>& rows) {
    const int count = static_cast<int>(rows.size());
    taxa.Reserve(count);
    for (int k = 0; k < count; ++k) {
        taxa.SetData(k, rows[static_cast<std::size_t>(k)]);
    }
    // Slots past the new count must not keep their old pointers: ReorderTaxa deletes what it finds
    // up to the limit and would destroy rows that an undo still needs.
    for (int k = count; k < taxa.GetLimit(); ++k) {
        taxa.SetData(k, nullptr);
    }
    numTaxa = count;
}

// The counterpart of PlaceTaxa for columns, which also renumbers the characters from 1. The cells
// of the rows are not touched.
void Data::PlaceCharacters(const std::vector<Character*>& columns) {
    const int count = static_cast<int>(columns.size());
    characters.Reserve(count);
    for (int k = 0; k < count; ++k) {
        characters.SetData(k, columns[static_cast<std::size_t>(k)]);
        columns[static_cast<std::size_t>(k)]->SetIndex(k + 1);
    }
    for (int k = count; k < characters.GetLimit(); ++k) {
        characters.SetData(k, nullptr);
    }
    numCharacters = count;
}

// The removed rows are appended to taken, and the matrix no longer refers to them, so whoever
// holds that list must keep or delete them.
void Data::TakeTaxa(const std::vector<int>& positions, std::vector<Taxon*>& taken) {
    PlaceTaxa(WithoutPositions(Entries(taxa, numTaxa), positions, taken));
}

// Undoes TakeTaxa when given the same positions, with first as the length taken had before that
// call. The list keeps its pointers, so its holder must no longer delete these rows.
void Data::PutTaxa(const std::vector<int>& positions, const std::vector<Taxon*>& taken,
                   std::size_t first) {
    PlaceTaxa(WithPositions(Entries(taxa, numTaxa), positions, taken, first));
}

// The rows are reshaped one at a time in place, so that the work needs no second copy of
// the matrix; the column list, which readers of the matrix go by, changes only once every
// row has, so a stop halfway has only the rows done to put back.
bool Data::TakeCharacters(const std::vector<int>& positions, std::vector<Character*>& taken,
                          std::vector<Attribute>& cells, Progress* progress) {
    // The vector may already hold cells of earlier removals, so this call's block starts here.
    // Cells lie row by row: with three positions, row 2 starts at firstCell + 6.
    const std::size_t firstCell = cells.size();
    cells.reserve(firstCell + positions.size() * static_cast<std::size_t>(numTaxa));
    for (int t = 0; t < numTaxa; ++t) {
        if (progress != nullptr && !progress->Step(t, numTaxa)) {
            // Row t has not been touched yet, so the way back starts at the row before it.
            for (int done = t; done-- > 0;) {
                taxa.GetData(done)->PutCells(
                    positions, cells,
                    firstCell + static_cast<std::size_t>(done) * positions.size());
            }
            // Leaves the vector at the length it had on entry, so that a stopped call adds
            // nothing.
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(firstCell), cells.end());
            return false;
        }
        taxa.GetData(t)->TakeCells(positions, cells);
    }
    PlaceCharacters(WithoutPositions(Entries(characters, numCharacters), positions, taken));
    return true;
}

// The argument must name each column exactly once: the inverse is filled by its values, and
// ReorderColumnList deletes columns it does not find. When stopped, it returns false with the rows
// back in their old order and the column list unchanged.
bool Data::PermuteCharacters(const std::vector<int>& permutation, Progress* progress) {
    const int n = static_cast<int>(permutation.size());
    for (int t = 0; t < numTaxa; ++t) {
        if (progress != nullptr && !progress->Step(t, numTaxa)) {
            std::vector<int> inverse(permutation.size());
            for (int k = 0; k < n; ++k) {
                // For the permutation 2, 0, 1 the inverse is 1, 2, 0; applying it to a finished
                // row restores that row.
                inverse[static_cast<std::size_t>(permutation[static_cast<std::size_t>(k)])] = k;
            }
            for (int done = t; done-- > 0;) {
                taxa.GetData(done)->ReorderAttributes(inverse.data(), n);
            }
            return false;
        }
        taxa.GetData(t)->ReorderAttributes(permutation.data(), n);
    }
    ReorderColumnList(permutation.data(), n);
    return true;
}

// Undoes TakeCharacters. Each character taken earlier left one cell per row, so the block starts
// at first * numTaxa: with 10 rows, first = 2 and three positions, row 4 starts at 20 + 12 = 32.
// The number of rows must therefore be the same as when the cells were taken.
void Data::PutCharacters(const std::vector<int>& positions, const std::vector<Character*>& taken,
                         std::vector<Attribute>& cells, std::size_t first) {
    const std::size_t width = positions.size();
    for (int t = 0; t < numTaxa; ++t) {
        taxa.GetData(t)->PutCells(
            positions, cells,
            first * static_cast<std::size_t>(numTaxa) + static_cast<std::size_t>(t) * width);
    }
    PlaceCharacters(WithPositions(Entries(characters, numCharacters), positions, taken, first));
}
