#ifndef TAVIK_MODEL_CELLCODES_H
#define TAVIK_MODEL_CELLCODES_H

#include <array>
#include <cstdint>

#include "model/Attribute.h"

// A cell as rows keep it: one byte. Most cells of a matrix hold one state, or are missing
// or inapplicable, and most of the rest hold a small set; a byte names each of those
// values, with its edited mark. Every other cell (a note, a picture, a set with a state
// above 4, a single state read as polymorphic, a number or a text) is kept whole beside the
// row, and its byte says so.
using CellCode = std::uint8_t;

// CellCodes turns cell values into codes and back. Bit 7 of a code is the edited mark;
// bits 0 to 6 name the value:
//   0          an empty position of a row (no cell)
//   1, 2       missing, inapplicable (the value 0x7fff, no interpretation)
//   3 to 112   sets of states, in the order of their highest state: for each state k from
//              0 to 31 the single state k (no interpretation), then, for k from 1 to 4, the
//              sets of two or more of the states 0 to k whose highest state is k, each with
//              no interpretation, as polymorphic and as uncertain
//   113-126    unused
//   127        the cell is kept whole beside the row
// So among the codes of sets, a higher code never has a lower highest state.
class CellCodes {
  public:
    static constexpr CellCode kEmpty = 0;
    static constexpr CellCode kMissing = 1;
    static constexpr CellCode kInapplicable = 2;
    static constexpr CellCode kFirstSet = 3;
    static constexpr CellCode kEndOfValues = 113;
    static constexpr CellCode kKeptWhole = 127;
    static constexpr CellCode kEdited = 0x80;
    static constexpr CellCode kValueBits = 0x7f;

    // The code of a cell that is not edited and has no note or picture, holding `set` with
    // the given type and interpretation (the loaders' form); kKeptWhole when no code names
    // that value.
    static CellCode Of(long set, Attribute::AttributeType kind, int interpretation);
    // The code of a whole cell, its edited mark taken from `edited`; kKeptWhole when the
    // cell has extras (a note, a picture, a real or text value) or no code names its value.
    static CellCode Of(const Attribute& cell, bool edited);
    // True when the code stands for a value of its own (not empty, not kept whole).
    static bool IsValue(CellCode code) {
        return (code & kValueBits) != kEmpty && (code & kValueBits) < kEndOfValues;
    }
    static bool IsEdited(CellCode code) { return (code & kEdited) != 0; }
    // The cell a value code stands for, its edited mark included; the object lives as
    // long as the program.
    static const Attribute& Cell(CellCode code);
    // The states of a value code's cell (0 for missing and inapplicable cells).
    static std::uint32_t States(CellCode code) { return kStates[code & kValueBits]; }

  private:
    static const std::array<std::uint32_t, 128> kStates;
};

#endif
