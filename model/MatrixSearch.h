#ifndef TAVIK_MODEL_MATRIXSEARCH_H
#define TAVIK_MODEL_MATRIXSEARCH_H

#include <cstdint>
#include <string>

#include "model/Data.h"

// Find in a matrix: a taxon or character by part of its name, or the next cell holding a
// value. Every search starts after a given place, runs to the end and wraps around to the
// beginning, so that the place itself is looked at last.

// A cell value to look for, read as a typed entry: one symbol, symbols joined by "+"
// (polymorphic) or "/" (uncertain), the NEXUS forms "(01)" and "{01}", or the missing or
// gap symbol.
struct CellPattern {
    Attribute::AttributeType type = Attribute::kMissing;
    std::uint32_t states = 0;                           // the state set of a state-set pattern
    int interpretation = Attribute::kNoInterpretation;  // for several states
};

// Reads `text` as a value of the matrix's symbols; false when it is none.
bool ParseCellPattern(const Data& data, const std::string& text, CellPattern& pattern);

// True when the cell (null: an empty position, which shows as missing) holds the value.
bool CellMatches(const Attribute* cell, const CellPattern& pattern);

// The next cell after (row, col) that holds the value, in row order (along each row, then
// the next row) or, with `byColumns`, in column order; (-1, -1) as the start searches from
// the first cell. True with the cell's place in row and col; false (unchanged) when no cell
// holds it.
bool FindCell(const Data& data, const CellPattern& pattern, bool byColumns, int& row, int& col);

// The first taxon (character) after position `after` (-1: from the first) whose name
// holds `part` without regard to case; -1 when none does. An empty part finds nothing.
int FindTaxon(const Data& data, const std::string& part, int after);
int FindCharacter(const Data& data, const std::string& part, int after);

// True when `text` holds `part`, letters compared without regard to case.
bool ContainsIgnoringCase(const char* text, const std::string& part);

#endif
