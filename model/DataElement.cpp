#include "model/DataElement.h"

#include <utility>

// A copy is a new element: it keeps the texts but not the identity or the position.
DataElement::DataElement(const DataElement& other)
    : NXObject(other), comment(other.comment), picture(other.picture), id(0) {
    SetIndex(0);
}

DataElement::~DataElement() = default;

Taxon::Taxon() : attributes(1, 1) {}

Taxon::~Taxon() {
    for (int k = 0; k < attributes.GetLimit(); ++k) {
        delete attributes.GetData(k);
    }
}

int Taxon::SetAttribute(int column, Attribute* cell) {
    Attribute* old = attributes.GetData(column);
    int error = attributes.SetData(column, cell);
    if (error != 0) {
        delete cell;
        return error;
    }
    if (old != cell) {
        delete old;
    }
    return 0;
}

void Taxon::ReorderAttributes(const int* order, int n) {
    int limit = attributes.GetLimit();
    std::unique_ptr<bool[]> kept(new bool[limit > 0 ? limit : 1]());
    for (int k = 0; k < n; ++k) {
        if (order[k] >= 0 && order[k] < limit) {
            kept[order[k]] = true;
        }
    }
    for (int k = 0; k < limit; ++k) {
        if (!kept[k]) {
            delete attributes.GetData(k);
        }
    }
    attributes.Reorder(order, n);
}

CharacterState::CharacterState(const CharacterState& other) : DataElement(other) {}

CharacterState::~CharacterState() = default;

Character::Character(const Character& other)
    : DataElement(other), type(other.type), numStates(other.numStates), weight(other.weight) {
    for (int k = 0; k < kMaxStates; ++k) {
        if (other.states[k] != nullptr) {
            states[k].reset(new CharacterState(*other.states[k]));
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

CharacterState* Character::GetIthState(int k) const {
    return (k >= 0 && k < numStates) ? states[k].get() : nullptr;
}

void Character::SwapStates(int a, int b) {
    if (a < 0 || a >= kMaxStates || b < 0 || b >= kMaxStates) {
        return;
    }
    std::swap(states[a], states[b]);
}
