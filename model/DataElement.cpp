#include "model/DataElement.h"

#include <algorithm>
#include <utility>

// A copy is a new element: it keeps the texts but not the identity or the position.
DataElement::DataElement(const DataElement& other)
    : NXObject(other), comment(other.comment), picture(other.picture), id(0) {
    SetIndex(0);
}

DataElement::~DataElement() = default;

Taxon::~Taxon() = default;

void Taxon::UseArena(CellArena* arena) {
    if (cells.empty() && cells.capacity() == 0) {
        cells = CellVector(CellAllocator<Attribute>(arena));
    }
}

void Taxon::SetWidth(int columns) {
    if (columns < 0) {
        columns = 0;
    }
    if (columns < Width()) {
        for (int k = columns; k < Width(); ++k) {
            emptyPositions -= cells[static_cast<std::size_t>(k)].present ? 0 : 1;
        }
        cells.resize(static_cast<std::size_t>(columns));
        return;
    }
    cells.reserve(static_cast<std::size_t>(columns));
    while (Width() < columns) {
        cells.push_back(Attribute(Attribute::EmptyPosition()));
        ++emptyPositions;
    }
}

int Taxon::SetAttribute(int column, Attribute* cell) {
    if (column < 0) {
        delete cell;
        return 0;
    }
    if (column >= Width()) {
        SetWidth(column + 1);
    }
    Attribute& slot = cells[static_cast<std::size_t>(column)];
    if (cell == nullptr) {
        emptyPositions += slot.present ? 1 : 0;
        slot = Attribute(Attribute::EmptyPosition());
        return 0;
    }
    if (cell == &slot) {
        return 0;
    }
    emptyPositions -= slot.present ? 0 : 1;
    bool own = cell >= cells.data() && cell < cells.data() + cells.size();
    if (own) {
        // A cell of this row: copied, since the row owns the original.
        slot = Attribute(*cell);
        return 0;
    }
    slot = std::move(*cell);
    slot.present = 1;
    delete cell;
    return 0;
}

void Taxon::FillEmptyPositions(int columns) {
    SetWidth(columns);
    if (emptyPositions == 0) {
        return;
    }
    emptyPositions = 0;
    for (Attribute& cell : cells) {
        if (!cell.present) {
            cell.value = static_cast<std::uint32_t>(kMissingOrGap);
            cell.type = Attribute::kMissing;
            cell.interpretation = 0;
            cell.present = 1;
        }
    }
}

void Taxon::SetCell(int column, long set, Attribute::AttributeType kind, int interpretation) {
    if (column == Width()) {
        // The next position: rows being read grow one cell at a time.
        cells.push_back(Attribute(set, kind, interpretation));
        return;
    }
    if (column > Width()) {
        SetWidth(column + 1);
    }
    Attribute& slot = cells[static_cast<std::size_t>(column)];
    emptyPositions -= slot.present ? 0 : 1;
    slot = Attribute(set, kind, interpretation);
}

void Taxon::ReorderAttributes(const int* order, int n) {
    CellVector reordered(cells.get_allocator());
    reordered.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        int from = order[k];
        if (from >= 0 && from < Width()) {
            reordered.push_back(std::move(cells[static_cast<std::size_t>(from)]));
        } else {
            reordered.push_back(Attribute(Attribute::EmptyPosition()));
        }
    }
    cells = std::move(reordered);
    emptyPositions = 0;
    for (const Attribute& cell : cells) {
        emptyPositions += cell.present ? 0 : 1;
    }
}

// Both work in place, so that the row keeps its block (a matrix of ten million cells
// would otherwise take a second block for every row).
void Taxon::TakeCells(const std::vector<int>& positions, std::vector<Attribute>& taken) {
    std::size_t next = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        Attribute& cell = cells[k];
        if (next < positions.size() && positions[next] == static_cast<int>(k)) {
            emptyPositions -= cell.present ? 0 : 1;
            taken.push_back(std::move(cell));
            ++next;
        } else {
            if (kept != k) {
                cells[kept] = std::move(cell);
            }
            ++kept;
        }
    }
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(kept), cells.end());
}

void Taxon::PutCells(const std::vector<int>& positions, std::vector<Attribute>& taken,
                     std::size_t first) {
    std::size_t source = cells.size();
    const std::size_t width = source + positions.size();
    cells.reserve(width);
    while (cells.size() < width) {
        cells.push_back(Attribute(Attribute::EmptyPosition()));
    }
    std::size_t next = positions.size();
    for (std::size_t k = width; k-- > 0;) {
        if (next > 0 && positions[next - 1] == static_cast<int>(k)) {
            --next;
            Attribute& cell = taken[first + next];
            emptyPositions += cell.present ? 0 : 1;
            cells[k] = std::move(cell);
        } else {
            --source;
            if (source != k) {
                cells[k] = std::move(cells[source]);
            }
        }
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
    states[numStates - 1].reset();
    --numStates;
}

bool Character::InsertState(int k, CharacterState* state) {
    if (numStates >= kMaxStates || k < 0 || k > numStates) {
        delete state;
        return false;
    }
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
    std::swap(states[a], states[b]);
}
