#ifndef TAVIK_FORMATS_MATRIXCHECK_H
#define TAVIK_FORMATS_MATRIXCHECK_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "model/Data.h"

// The check of a matrix: what a systematist looks over before an analysis (repeated
// names and rows, empty taxa, characters that cannot group taxa, states that are named
// but not used or used but not named, cells whose state has no symbol) and the counts of
// cells by kind. The editor's Check matrix window and the converter's --check write the
// same texts. Taxa and characters are numbered from 1 in every text, states go by their
// symbols.

// One state of one character (both 0-based positions).
struct CheckedState {
    int character;
    int state;
};

// One cell (0-based positions).
struct CheckedCell {
    int taxon;
    int character;
};

// What the check found; positions are 0-based.
struct MatrixCheck {
    int taxa = 0;
    int characters = 0;
    // Cells by kind: one state, several states polymorphic or uncertain, missing, gap,
    // and any other value (a number or text).
    long long single = 0;
    long long polymorphic = 0;
    long long uncertain = 0;
    long long missing = 0;
    long long gap = 0;
    long long other = 0;

    // Groups of taxa (ascending) with one name, compared ignoring case.
    std::vector<std::vector<int>> duplicateNames;
    // Groups of taxa (ascending) whose cells are all the same.
    std::vector<std::vector<int>> duplicateRows;
    // Taxa with every cell missing.
    std::vector<int> emptyTaxa;
    // Characters whose cells hold at most one state between them.
    std::vector<int> constantCharacters;
    // Characters that are not constant but have fewer than two states each held alone by
    // two or more taxa, so that they group no taxa under parsimony.
    std::vector<int> uninformativeCharacters;
    // Named states that no cell holds.
    std::vector<CheckedState> unusedStates;
    // States held by cells but without a name, in characters that name some of their
    // states (a matrix without state names is not listed state by state).
    std::vector<CheckedState> unnamedStates;
    // Cells holding a state beyond the matrix's symbols: their number and the first ones.
    long long cellsWithoutSymbol = 0;
    std::vector<CheckedCell> firstCellsWithoutSymbol;

    // The number of findings listed (groups, taxa, characters, states, cells).
    long long Findings() const;
};

// The most cells without a symbol the check keeps for the report.
constexpr std::size_t kCheckedCellsKept = 20;

// Checks the matrix (one pass over the cells, row by row).
MatrixCheck CheckMatrix(const Data& data);

// The report: a title naming `name`, the counts, then one section per kind of finding
// ("none" when there is none); long lists stop after the first entries with how many more
// there are.
void WriteMatrixCheck(std::ostream& out, const Data& data, const MatrixCheck& check,
                      const std::string& name);

// The report's one-line summary: "4 taxa, 6 characters: 1 duplicate row, 2 constant
// characters" or "4 taxa, 6 characters: nothing found".
std::string MatrixCheckSummary(const MatrixCheck& check);

#endif
