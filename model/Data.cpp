#include "model/Data.h"

#include <cstring>

#include "model/TextTools.h"

Data::Data() : taxa(1, 1), characters(1, 10) {
    std::strcpy(symbols, "01");
    std::strcpy(title, "(Untitled)");
}

Data::~Data() {
    // The loops run to the limit of each list, not to numTaxa or numCharacters; deleting an empty
    // slot does nothing. This body finishes before any member is destroyed, so the rows can still
    // return their blocks to cellArena.
    for (int k = 0; k < taxa.GetLimit(); ++k) {
        delete taxa.GetData(k);
    }
    for (int k = 0; k < characters.GetLimit(); ++k) {
        delete characters.GetData(k);
    }
}

void Data::AddCharacter(Character* character) {
    characters.SetData(numCharacters, character);
    ++numCharacters;
    character->SetID(characterID++);
    // The count has already gone up, so the first character sits in slot 0 and has index 1. Its id
    // comes from a separate counter and need not match its position.
    character->SetIndex(numCharacters);
    // The new position of every row is empty: a row shorter than the matrix has no cell
    // beyond its end, so nothing is stored until the caller fills the column.
}

void Data::AddTaxon(Taxon* taxon) {
    taxa.SetData(numTaxa, taxon);
    ++numTaxa;
    taxon->SetID(taxonID++);
    // The row's positions stay empty until the caller fills them; they are made as the
    // cells arrive, so a row is written once.
    taxon->UseArena(&cellArena);
    // The arena is set first, since a row without one would take this room from the general heap.
    taxon->ReserveColumns(numCharacters);
}

// Reaches only the rows present now. A row added later reserves just numCharacters columns in
// AddTaxon, so a loader gains the full effect by calling this after its rows exist.
void Data::ReserveCharacters(int total) {
    characters.Reserve(total);
    for (int t = 0; t < numTaxa; ++t) {
        taxa.GetData(t)->ReserveColumns(total);
    }
}

const Attribute* Data::GetAttribute(int taxon, int character) const {
    return PeekAttribute(taxon, character);
}

Attribute* Data::GetAttribute(int taxon, int character) {
    Taxon* row = taxa.GetData(taxon);
    return row != nullptr ? row->GetAttribute(character) : nullptr;
}

const char* Data::GetAttributeComment(int taxon, int character) const {
    const Attribute* cell = PeekAttribute(taxon, character);
    return cell != nullptr ? cell->GetComment() : nullptr;
}

bool Data::GetAttributeModified(int taxon, int character) const {
    const Attribute* cell = PeekAttribute(taxon, character);
    return cell != nullptr && cell->GetModified();
}

const char* Data::GetAttributePicture(int taxon, int character) const {
    const Attribute* cell = PeekAttribute(taxon, character);
    return cell != nullptr ? cell->GetPicture() : nullptr;
}

// The three setters change the cell through the row and let it keep the cell as a code
// again afterwards.
void Data::SetAttributeModified(int taxon, int character, bool value) {
    Taxon* row = taxa.GetData(taxon);
    if (Attribute* cell = row != nullptr ? row->GetAttribute(character) : nullptr) {
        cell->SetModified(value);
        row->SettleCell(character);
    }
}

void Data::SetAttributeComment(int taxon, int character, const char* text) {
    Taxon* row = taxa.GetData(taxon);
    if (Attribute* cell = row != nullptr ? row->GetAttribute(character) : nullptr) {
        cell->SetComment(text);
        row->SettleCell(character);
    }
}

void Data::SetAttributePicture(int taxon, int character, const char* text) {
    Taxon* row = taxa.GetData(taxon);
    if (Attribute* cell = row != nullptr ? row->GetAttribute(character) : nullptr) {
        cell->SetPicture(text);
        row->SettleCell(character);
    }
}

const char* Data::GetIthTaxonName(int k) const {
    Taxon* row = taxa.GetData(k);
    return row != nullptr ? row->GetName() : nullptr;
}

int Data::GetNumStates(int character) const {
    Character* column = characters.GetData(character);
    return column != nullptr ? column->GetNumStates() : 0;
}

int Data::GetMaxStates() const {
    int most = 0;
    for (int c = 0; c < numCharacters; ++c) {
        int n = characters.GetData(c)->GetNumStates();
        if (n > most) {
            most = n;
        }
    }
    return most;
}

bool Data::HasPolymorphism() const {
    for (int t = 0; t < numTaxa; ++t) {
        for (int c = 0; c < numCharacters; ++c) {
            const Attribute* cell = PeekAttribute(t, c);
            if (cell != nullptr && cell->GetMultiStateInterpretation() != 0) {
                return true;
            }
        }
    }
    return false;
}

void Data::SetSymbols(const char* text) {
    // Clearing the whole buffer first leaves nothing of a longer old list behind the new one. For
    // the same reason `text` must not point into `symbols`.
    std::memset(symbols, 0, sizeof symbols);
    CopyBounded(symbols, text, sizeof symbols);
}

char Data::GetIthSymbol(int k) const {
    // The negative test comes before the cast, which would turn -1 into a huge number. With the
    // symbols "01", k = 1 gives '1' and k = 2 gives '\0'.
    if (k < 0 || static_cast<std::size_t>(k) >= std::strlen(symbols)) {
        return '\0';
    }
    return symbols[k];
}

namespace {

// The highest of the states up to `limit` in `bits`, or -1.
int HighestStateUpTo(std::uint32_t bits, int limit) {
    for (int k = limit; k >= 0; --k) {
        if ((bits >> k & 1u) != 0) {
            return k;
        }
    }
    return -1;
}

}  // namespace

// Codes of sets rise with their highest state, so the highest code of a column names its
// highest state; a column where that code is a cell kept whole, or a state above `limit`,
// is gone through cell by cell.
std::vector<int> Data::HighestStates(int rows, int limit) const {
    rows = rows < numTaxa ? rows : numTaxa;
    std::vector<CellCode> top(static_cast<std::size_t>(numCharacters), CellCodes::kEmpty);
    for (int t = 0; t < rows; ++t) {
        taxa.GetData(t)->RaiseToCodes(top.data(), numCharacters);
    }
    std::vector<int> highest(static_cast<std::size_t>(numCharacters), -1);
    for (int c = 0; c < numCharacters; ++c) {
        const CellCode code = top[static_cast<std::size_t>(c)];
        int state = CellCodes::IsValue(code) ? HighestStateUpTo(CellCodes::States(code), 31) : -1;
        if (code == CellCodes::kKeptWhole || state > limit) {
            state = -1;
            for (int t = 0; t < rows; ++t) {
                const Attribute* cell = PeekAttribute(t, c);
                if (cell != nullptr && cell->GetStateSet() != kMissingOrGap) {
                    const int cellState = HighestStateUpTo(cell->GetStateBits(), limit);
                    state = cellState > state ? cellState : state;
                }
            }
        }
        highest[static_cast<std::size_t>(c)] = state;
    }
    return highest;
}

int CountStates(long stateSet) {
    std::uint32_t bits = static_cast<std::uint32_t>(stateSet);
    int count = 0;
    while (bits != 0) {
        // Clears the lowest set bit, so the loop runs once per state: 1101 becomes 1100, 1000 and
        // 0, which counts 3.
        bits &= bits - 1;
        ++count;
    }
    return count;
}
