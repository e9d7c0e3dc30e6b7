#ifndef TAVIK_FORMATS_CELLTEXT_H
#define TAVIK_FORMATS_CELLTEXT_H

#include <string>

#include "model/Data.h"

// The cell texts that the writers put out for every cell of a matrix, made without the
// shared buffer of Data::GetAttributeAsString for the common cells (one state, missing,
// inapplicable) and through it for every other; the text is always the one that
// GetAttributeAsString gives. A matrix of ten million cells is written in a fraction of
// the time this way.

// The state of a cell that holds exactly one state, else -1 (also for a cell without
// value, a missing or inapplicable cell, and a set of several or no states).
inline int SingleStateOf(const Attribute* cell) {
    if (cell == nullptr || cell->GetStateSet() == kMissingOrGap) {
        return -1;
    }
    std::uint32_t bits = cell->GetStateBits();
    if (bits == 0 || (bits & (bits - 1)) != 0) {
        return -1;
    }
    int k = 0;
    while ((bits >> k) != 1) {
        ++k;
    }
    return k;
}

// Appends the text of a cell in the NEXUS form (`nexus` true) or the editor form; `cell`
// is null for a position without a cell, and `symbolCount` is the length of the matrix's
// symbol list.
inline void AppendCellText(const Data& data, const Attribute* cell, std::size_t symbolCount,
                           bool nexus, std::string& out) {
    bool marks = !nexus && cell != nullptr &&
                 (cell->GetComment() != nullptr || cell->GetPicture() != nullptr);
    if (cell != nullptr && !marks) {
        if (cell->GetStateSet() == kMissingOrGap) {
            out +=
                cell->GetType() != Attribute::kMissing ? data.GetGapChar() : data.GetMissingChar();
            return;
        }
        int k = SingleStateOf(cell);
        if (k >= 0) {
            if (static_cast<std::size_t>(k) < symbolCount) {
                out += data.GetSymbols()[k];
            }
            return;
        }
    }
    out += data.GetCellText(cell, nexus);
}

// The same for the cell (taxon, character), which `cell` is.
inline void AppendCellText(const Data& data, int, int, const Attribute* cell,
                           std::size_t symbolCount, bool nexus, std::string& out) {
    AppendCellText(data, cell, symbolCount, nexus, out);
}

#endif
