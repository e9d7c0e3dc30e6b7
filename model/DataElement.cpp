/*
 * Stores each matrix row as one code byte per column, with a side table for the cells no code can
 * express, and each column's named states as an array of owned slots. The rule that ties a row
 * together is that a position has a table entry exactly when its code is kKeptWhole, so code and
 * entry have to change together. Asking for a cell to change it turns its code into a table entry,
 * and SettleCell turns it back when a code fits again. Loading whole runs breaks the rule for a
 * moment, between CodesForLoading and CodesLoaded. Taking cells out and putting them back shift
 * codes and table entries by the same amounts.
 */
#include "model/DataElement.h"

#include <algorithm>
#include <cstring>
#include <utility>

// A copy is a new element: it keeps the texts but not the identity or the position.
DataElement::DataElement(const DataElement& other)
    : NXObject(other), comment(other.comment), picture(other.picture), id(0) {
    SetIndex(0);
}

DataElement::~DataElement() = default;

Taxon::~Taxon() = default;

void Taxon::UseArena(CellArena* arena) {
    // The allocator is changed only while the row has no storage at all; a row that has reserved
    // or stored codes keeps the block it has.
    if (codes.empty() && codes.capacity() == 0) {
        codes = CodeVector(CellAllocator<CellCode>(arena));
    }
}

const Attribute* Taxon::KeptCell(int column) const {
    // The caller must have seen kKeptWhole at this column: neither a null table nor an absent
    // entry is checked for here.
    auto found = kept->find(column);
    return &found->second;
}

Attribute* Taxon::KeepWhole(int column, Attribute cell) {
    if (kept == nullptr) {
        kept = std::make_unique<KeptCells>();
    }
    codes[static_cast<std::size_t>(column)] = CellCodes::kKeptWhole;
    auto found = kept->find(column);
    if (found != kept->end()) {
        // Assigning into the existing entry keeps its address. Map nodes do not move either, so
        // pointers to other kept cells survive an insertion.
        found->second = std::move(cell);
        return &found->second;
    }
    return &kept->emplace(column, std::move(cell)).first->second;
}

void Taxon::DropKept(int column) {
    // The old code decides whether there is an entry to erase, so this has to run before the
    // caller overwrites the code.
    if (kept != nullptr && codes[static_cast<std::size_t>(column)] == CellCodes::kKeptWhole) {
        kept->erase(column);
    }
}

Attribute Taxon::CellObjectAt(int column) const {
    const CellCode code = codes[static_cast<std::size_t>(column)];
    if (code == CellCodes::kEmpty) {
        return Attribute(Attribute::EmptyPosition());
    }
    const Attribute& source = CellCodes::IsValue(code) ? CellCodes::Cell(code) : *KeptCell(column);
    Attribute copy(source);
    // The edited mark is set explicitly after the copy, here and wherever else a cell is copied,
    // so that it does not depend on the copy constructor.
    copy.SetModified(source.GetModified());
    return copy;
}

void Taxon::PlaceCellObject(int column, Attribute&& cell) {
    DropKept(column);
    CellCode& code = codes[static_cast<std::size_t>(column)];
    // An object taken from an empty position comes back as an empty position, which lets TakeCells
    // and PutCells carry gaps as well as cells.
    if (!cell.present) {
        code = CellCodes::kEmpty;
        return;
    }
    code = CellCodes::Of(cell, cell.GetModified());
    if (code == CellCodes::kKeptWhole) {
        KeepWhole(column, std::move(cell));
    }
}

Attribute* Taxon::GetAttribute(int column) {
    if (column < 0 || column >= Width()) {
        return nullptr;
    }
    const CellCode code = codes[static_cast<std::size_t>(column)];
    if (code == CellCodes::kEmpty) {
        return nullptr;
    }
    if (code == CellCodes::kKeptWhole) {
        return &kept->find(column)->second;
    }
    // CellObjectAt runs first, as the argument, while the code still holds the value; KeepWhole
    // then replaces that code. Even a caller that only reads through this method therefore creates
    // a table entry.
    return KeepWhole(column, CellObjectAt(column));
}

void Taxon::SetWidth(int columns) {
    if (columns < 0) {
        columns = 0;
    }
    // Entries past the new end go with their codes. Otherwise NextCellKeptWhole would still report
    // them, and widening the row again would leave entries behind empty codes.
    if (columns < Width() && kept != nullptr) {
        kept->erase(kept->lower_bound(columns), kept->end());
    }
    codes.resize(static_cast<std::size_t>(columns), CellCodes::kEmpty);
}

int Taxon::SetAttribute(int column, Attribute* cell) {
    if (column < 0) {
        delete cell;
        return 0;
    }
    if (column >= Width()) {
        SetWidth(column + 1);
    }
    if (cell == nullptr) {
        DropKept(column);
        codes[static_cast<std::size_t>(column)] = CellCodes::kEmpty;
        return 0;
    }
    // The caller handed back the pointer GetAttribute gave for this very position, so the cell is
    // already in place and must not be deleted.
    if (codes[static_cast<std::size_t>(column)] == CellCodes::kKeptWhole &&
        KeptCell(column) == cell) {
        return 0;
    }
    bool own = false;
    // The table owns its cells inside map nodes, so a pointer to one of them must never reach the
    // delete below. Comparing addresses with every entry finds this case.
    if (kept != nullptr) {
        for (const auto& entry : *kept) {
            own = own || &entry.second == cell;
        }
    }
    if (own) {
        // A cell of this row: copied, since the row owns the original (the copy is not
        // edited).
        StoreCell(column, *cell, false);
        return 0;
    }
    Attribute value(std::move(*cell));
    // An object handed in always fills the position; without this, PlaceCellObject would store one
    // not marked present as empty.
    value.present = 1;
    delete cell;
    PlaceCellObject(column, std::move(value));
    return 0;
}

void Taxon::FillEmptyPositions(int columns) {
    SetWidth(columns);
    // A row read whole has no empty position: memchr finds that out fastest.
    CellCode* code = codes.data();
    // The search works on bytes, which relies on a code being one byte wide. Each hit is
    // overwritten and the search resumes just after it.
    CellCode* end = code + codes.size();
    while (code != end) {
        code = static_cast<CellCode*>(std::memchr(code, CellCodes::kEmpty, end - code));
        if (code == nullptr) {
            break;
        }
        *code++ = CellCodes::kMissing;
    }
}

void Taxon::SetCell(int column, long set, Attribute::AttributeType kind, int interpretation) {
    const CellCode code = CellCodes::Of(set, kind, interpretation);
    // No table entry can exist at the position just past the end, so nothing needs dropping. With
    // width 5, column 5 is appended here, while column 8 goes on to widen the row to 9 and leaves
    // 5 to 7 empty.
    if (column == Width() && code != CellCodes::kKeptWhole) {
        // The next position: rows being read grow one cell at a time.
        codes.push_back(code);
        return;
    }
    if (column >= Width()) {
        SetWidth(column + 1);
    }
    if (code == CellCodes::kKeptWhole) {
        KeepWhole(column, Attribute(set, kind, interpretation));
        return;
    }
    DropKept(column);
    codes[static_cast<std::size_t>(column)] = code;
}

void Taxon::StoreCell(int column, const Attribute& cell, bool edited) {
    // The copy is made before anything is dropped, so `cell` may refer to a cell of this same row,
    // even the one being replaced.
    Attribute copy(cell);
    copy.SetModified(edited);
    PlaceCellObject(column, std::move(copy));
}

void Taxon::SettleCell(int column) {
    if (column < 0 || column >= Width() ||
        codes[static_cast<std::size_t>(column)] != CellCodes::kKeptWhole) {
        return;
    }
    auto found = kept->find(column);
    // The code is worked out from the entry before the entry is erased. A value that still has no
    // code stays in the table, and the pointer to it stays valid.
    const CellCode code = CellCodes::Of(found->second, found->second.GetModified());
    if (code != CellCodes::kKeptWhole) {
        kept->erase(found);
        codes[static_cast<std::size_t>(column)] = code;
    }
}

CellCode* Taxon::CodesForLoading(int first, int count) {
    // The row only grows here. Codes written over kKeptWhole leave their table entries behind
    // until the caller runs CodesLoaded for the same range.
    if (Width() < first + count) {
        SetWidth(first + count);
    }
    return codes.data() + first;
}

namespace {

// top[k] = max(top[k], row[k] without the edited mark) for k < count; the arrays do not
// overlap, and blocks of a fixed size let the compiler use vector instructions.
void RaiseBytes(CellCode* __restrict top, const CellCode* __restrict row, int count) {
    constexpr int kBlock = 32;
    int c = 0;
    for (; c + kBlock <= count; c += kBlock) {
        for (int k = 0; k < kBlock; ++k) {
            const CellCode value = row[c + k] & CellCodes::kValueBits;
            top[c + k] = value > top[c + k] ? value : top[c + k];
        }
    }
    // The remainder that fills no block: for a count of 70, the blocks cover 0 to 63 and this loop
    // 64 to 69.
    for (; c < count; ++c) {
        const CellCode value = row[c] & CellCodes::kValueBits;
        top[c] = value > top[c] ? value : top[c];
    }
}

}  // namespace

void Taxon::RaiseToCodes(CellCode* top, int columns) const {
    RaiseBytes(top, codes.data(), columns < Width() ? columns : Width());
}

void Taxon::ReorderAttributes(const int* order, int n) {
    // The new row is built beside the old one, because order may name a position twice or skip it.
    // With order {2, 0}, old cell 2 becomes cell 0, old cell 0 becomes cell 1, and the width
    // becomes 2.
    CodeVector reordered(codes.get_allocator());
    reordered.reserve(static_cast<std::size_t>(n));
    std::unique_ptr<KeptCells> moved;
    for (int k = 0; k < n; ++k) {
        const int from = order[k];
        if (from < 0 || from >= Width()) {
            reordered.push_back(CellCodes::kEmpty);
            continue;
        }
        const CellCode code = codes[static_cast<std::size_t>(from)];
        reordered.push_back(code);
        if (code == CellCodes::kKeptWhole) {
            if (moved == nullptr) {
                moved = std::make_unique<KeptCells>();
            }
            // A position named twice gets a copy the second time.
            auto found = kept->find(from);
            Attribute copy(found->second);
            copy.SetModified(found->second.GetModified());
            moved->emplace(k, std::move(copy));
        }
    }
    codes = std::move(reordered);
    kept = std::move(moved);
}

// Both work on the codes in place, so that the row keeps its block (a matrix of ten
// million cells would otherwise take a second block for every row), and move the codes
// between the positions as whole runs; the cells kept whole are renumbered through their
// table, which holds the few of them.
void Taxon::TakeCells(const std::vector<int>& positions, std::vector<Attribute>& taken) {
    const int width = Width();
    std::vector<int> gone;
    gone.reserve(positions.size());
    for (int column : positions) {
        // Positions out of range, repeated or out of order are skipped and add nothing to `taken`.
        // PutCells expects one taken cell per position, so its list must match what was really
        // taken.
        if (column >= 0 && column < width && (gone.empty() || column > gone.back())) {
            gone.push_back(column);
        }
    }
    for (int column : gone) {
        if (codes[static_cast<std::size_t>(column)] == CellCodes::kKeptWhole) {
            taken.push_back(std::move(kept->find(column)->second));
        } else {
            taken.push_back(CellObjectAt(column));
        }
    }
    // The table is renumbered before the codes move, since the test below looks them up at their
    // old positions.
    std::unique_ptr<KeptCells> moved;
    if (kept != nullptr) {
        for (auto& entry : *kept) {
            const int column = entry.first;
            if (column >= width ||
                codes[static_cast<std::size_t>(column)] != CellCodes::kKeptWhole) {
                continue;
            }
            const auto before = std::lower_bound(gone.begin(), gone.end(), column);
            if (before != gone.end() && *before == column) {
                continue;
            }
            if (moved == nullptr) {
                moved = std::make_unique<KeptCells>();
            }
            // A kept cell moves down by the number of removed columns before it: with 1 and 3
            // removed, column 5 becomes 3. The order is unchanged, so inserting at the end is
            // always right.
            moved->emplace_hint(moved->end(), column - static_cast<int>(before - gone.begin()),
                                std::move(entry.second));
        }
    }
    CellCode* data = codes.data();
    std::size_t write = 0;
    std::size_t read = 0;
    // Each pass moves the run between two removed columns down to the write position. With 1 and 3
    // removed from six columns, column 2 goes to 1, and the tail 4 and 5 goes to 2 and 3.
    for (int column : gone) {
        const std::size_t run = static_cast<std::size_t>(column) - read;
        std::memmove(data + write, data + read, run);
        write += run;
        read = static_cast<std::size_t>(column) + 1;
    }
    std::memmove(data + write, data + read, codes.size() - read);
    write += codes.size() - read;
    codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(write), codes.end());
    kept = std::move(moved);
}

void Taxon::PutCells(const std::vector<int>& positions, std::vector<Attribute>& taken,
                     std::size_t first) {
    const std::size_t source = codes.size();
    const std::size_t count = positions.size();
    // The positions must be strictly ascending and lie inside the widened row; they are used below
    // without a check.
    codes.resize(source + count, CellCodes::kEmpty);
    CellCode* data = codes.data();
    // From the last run on, each run of old codes moves up past the positions before it.
    std::size_t end = source;
    for (std::size_t j = count; j-- > 0;) {
        // start counts the old codes that belong before gap j. For four codes and positions {1,
        // 3}, old 2 and 3 move to 4 and 5, then old 1 moves to 2. Going from the end keeps codes
        // from being overwritten before they have moved.
        const std::size_t start = static_cast<std::size_t>(positions[j]) - j;
        if (end > start) {
            std::memmove(data + start + j + 1, data + start, end - start);
            end = start;
        }
    }
    std::unique_ptr<KeptCells> old = std::move(kept);
    if (old != nullptr) {
        std::size_t before = 0;
        for (auto& entry : *old) {
            // Counts the gaps at or before the entry's new place: with positions {1, 3}, old
            // column 1 passes one gap and lands on 2. Entries come in ascending order, so the
            // count carries over.
            while (before < count && positions[before] <= entry.first + static_cast<int>(before)) {
                ++before;
            }
            const int column = entry.first + static_cast<int>(before);
            if (static_cast<std::size_t>(column) < codes.size() &&
                codes[static_cast<std::size_t>(column)] == CellCodes::kKeptWhole) {
                KeepWhole(column, std::move(entry.second));
            }
        }
    }
    for (std::size_t j = 0; j < count; ++j) {
        const int column = positions[j];
        // The gap still holds a byte left from before the shift, which is cleared so that
        // PlaceCellObject does not take it for the position's real code.
        codes[static_cast<std::size_t>(column)] = CellCodes::kEmpty;
        PlaceCellObject(column, std::move(taken[first + j]));
    }
}

CharacterState::CharacterState(const CharacterState& other) : DataElement(other) {}

CharacterState::~CharacterState() = default;

Character::Character(const Character& other)
    : DataElement(other), type(other.type), numStates(other.numStates), weight(other.weight) {
    for (int k = 0; k < kMaxStates; ++k) {
        if (other.states[k] != nullptr) {
            states[k] = std::make_unique<CharacterState>(*other.states[k]);
        }
    }
}

Character::~Character() = default;

bool Character::AddState(CharacterState* state) {
    if (numStates >= kMaxStates) {
        delete state;
        return false;
    }
    // States fill slots 0 to numStates - 1, so the next free slot is always numStates.
    states[numStates].reset(state);
    ++numStates;
    return true;
}

void Character::DeleteState(int k) {
    if (k < 0 || k >= numStates) {
        return;
    }
    for (int slot = k; slot + 1 < numStates; ++slot) {
        states[slot] = std::move(states[slot + 1]);
    }
    // The shift has already emptied this slot unless k was the last state; then the loop does not
    // run and this destroys the state.
    states[numStates - 1].reset();
    --numStates;
}

bool Character::InsertState(int k, CharacterState* state) {
    if (numStates >= kMaxStates || k < 0 || k > numStates) {
        delete state;
        return false;
    }
    // Moving from the top down keeps each state from being overwritten. With three states and k =
    // 1, slot 2 goes to 3 and slot 1 to 2; k equal to numStates simply appends.
    for (int slot = numStates; slot > k; --slot) {
        states[slot] = std::move(states[slot - 1]);
    }
    states[k].reset(state);
    ++numStates;
    return true;
}

CharacterState* Character::GetIthState(int k) const {
    return (k >= 0 && k < numStates) ? states[k].get() : nullptr;
}

void Character::SwapStates(int a, int b) {
    if (a < 0 || a >= kMaxStates || b < 0 || b >= kMaxStates) {
        return;
    }
    // Only the owning pointers change places, so pointers to the states stay valid, and a second
    // identical call restores the order, as StateMoveEdit needs for Undo.
    std::swap(states[a], states[b]);
}
