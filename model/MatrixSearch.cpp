// Find in a matrix: names by part, cells by value.
#include "model/MatrixSearch.h"

#include <cstring>

#include "model/CellBlock.h"

namespace {

// Folds only A to Z, so any other byte, accented letters included, has to match exactly, whatever
// the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Looks at the cells of row `row` from column `first` up to (not including) `end`.
bool FindInRow(const Taxon* taxon, const CellPattern& pattern, int first, int end, int& col) {
    // An empty range, as when the start cell is the last of its row, finds nothing and leaves
    // `col` alone.
    for (int c = first; c < end; ++c) {
        if (CellMatches(taxon->PeekAttribute(c), pattern)) {
            col = c;
            return true;
        }
    }
    return false;
}

bool FindInColumn(const Data& data, const CellPattern& pattern, int col, int first, int end,
                  int& row) {
    for (int t = first; t < end; ++t) {
        if (CellMatches(data.GetIthTaxon(t)->PeekAttribute(col), pattern)) {
            row = t;
            return true;
        }
    }
    return false;
}

// Row order: the rest of the start row, the rows after it, the rows before it, and the
// start row up to the start cell.
bool FindByRows(const Data& data, const CellPattern& pattern, int& row, int& col) {
    // With 3 rows, 4 columns and a start of (1, 2), this looks at (1, 3), then all of row 2, all
    // of row 0, and last (1, 0) to (1, 2). Without a start (row -1) the first step is skipped and
    // the loop covers each row in full.
    const int rows = data.GetNumTaxa();
    const int cols = data.GetNumCharacters();
    int found = -1;
    if (row >= 0 && FindInRow(data.GetIthTaxon(row), pattern, col + 1, cols, found)) {
        col = found;
        return true;
    }
    const int start = row < 0 ? 0 : row + 1;
    for (int k = 0; k < rows; ++k) {
        // The remainder brings a start one past the last row back to row 0; the last round, k =
        // rows - 1, then lands on the start row itself.
        const int t = (start + k) % rows;
        // In the start row the range ends just after the start cell, because the cells beyond it
        // were searched first.
        const int end = t == row ? col + 1 : cols;
        if (FindInRow(data.GetIthTaxon(t), pattern, 0, end, found)) {
            row = t;
            col = found;
            return true;
        }
        if (t == row) {
            break;
        }
    }
    return false;
}

// The same walk as FindByRows with the roles exchanged: the rest of the start column below the
// start cell, the other columns in turn, then the start column down to and including the start
// cell.
bool FindByColumns(const Data& data, const CellPattern& pattern, int& row, int& col) {
    const int rows = data.GetNumTaxa();
    const int cols = data.GetNumCharacters();
    int found = -1;
    if (col >= 0 && FindInColumn(data, pattern, col, row + 1, rows, found)) {
        row = found;
        return true;
    }
    const int start = col < 0 ? 0 : col + 1;
    for (int k = 0; k < cols; ++k) {
        const int c = (start + k) % cols;
        const int end = c == col ? row + 1 : rows;
        if (FindInColumn(data, pattern, c, 0, end, found)) {
            row = found;
            col = c;
            return true;
        }
        if (c == col) {
            break;
        }
    }
    return false;
}

template <typename NameAt>
int FindName(int count, const std::string& part, int after, NameAt nameAt) {
    if (part.empty() || count <= 0) {
        return -1;
    }
    // With 5 names and `after` 3 the order is 4, 0, 1, 2, 3, so a name that is the only match is
    // found again from its own position.
    const int start = after < 0 ? 0 : after + 1;
    for (int k = 0; k < count; ++k) {
        const int position = (start + k) % count;
        if (ContainsIgnoringCase(nameAt(position), part)) {
            return position;
        }
    }
    return -1;
}

}  // namespace

// `pattern` is written only once the text has proved valid, so a false return leaves the caller's
// pattern as it was.
bool ParseCellPattern(const Data& data, const std::string& text, CellPattern& pattern) {
    const std::string typed = TypedFormOf(text);
    const char* symbols = data.GetSymbols();
    const auto stateOf = [symbols](char c) -> int {
        // strchr would also find the list's terminating NUL, hence the test of `c` first. Places
        // from 32 on are refused because a state is one bit of a 32-bit set.
        const char* place = c != '\0' ? std::strchr(symbols, c) : nullptr;
        return place != nullptr && place - symbols < 32 ? static_cast<int>(place - symbols) : -1;
    };
    if (typed.size() == 1) {
        const char c = typed[0];
        // Tested before the symbol list, so the missing and gap symbols keep their meaning even if
        // the list holds them too.
        if (c == data.GetMissingChar() || c == data.GetGapChar()) {
            pattern.type =
                c == data.GetMissingChar() ? Attribute::kMissing : Attribute::kInapplicable;
            pattern.states = 0;
            pattern.interpretation = Attribute::kNoInterpretation;
            return true;
        }
        const int state = stateOf(c);
        if (state < 0) {
            return false;
        }
        pattern.type = Attribute::kStateSet;
        pattern.states = std::uint32_t{1} << state;
        pattern.interpretation = Attribute::kNoInterpretation;
        return true;
    }
    // A slash decides the separator. In a mixed text such as "0/1+2" the plus is then looked up as
    // a state symbol, and the text is refused unless the matrix has such a symbol.
    const bool uncertain = typed.find('/') != std::string::npos;
    const char separator = uncertain ? '/' : '+';
    if (!uncertain && typed.find('+') == std::string::npos) {
        return false;
    }
    std::uint32_t states = 0;
    for (char c : typed) {
        if (c == separator) {
            continue;
        }
        const int state = stateOf(c);
        if (state < 0) {
            return false;
        }
        // With the symbols "012", "0+2" gives 1 | 4 = 5; a repeated symbol sets the same bit
        // again.
        states |= std::uint32_t{1} << state;
    }
    // Reached with no bit set when the text consists of separators alone.
    if (states == 0) {
        return false;
    }
    pattern.type = Attribute::kStateSet;
    pattern.states = states;
    // The states are counted after merging, so "1/1" becomes a plain single state and not an
    // uncertain one.
    pattern.interpretation = CountStates(static_cast<long>(states)) < 2
                                 ? Attribute::kNoInterpretation
                                 : (uncertain ? Attribute::kUncertain : Attribute::kPolymorphic);
    return true;
}

bool CellMatches(const Attribute* cell, const CellPattern& pattern) {
    if (cell == nullptr) {
        return pattern.type == Attribute::kMissing;
    }
    if (cell->GetType() != pattern.type) {
        return false;
    }
    if (pattern.type != Attribute::kStateSet) {
        return true;
    }
    // The sets must be equal, not merely overlap: a search for the first state (bits 1) passes
    // over a cell holding the first two (bits 3).
    if (cell->GetStateBits() != pattern.states) {
        return false;
    }
    return pattern.interpretation == Attribute::kNoInterpretation ||
           cell->GetMultiStateInterpretation() == pattern.interpretation;
}

bool FindCell(const Data& data, const CellPattern& pattern, bool byColumns, int& row, int& col) {
    if (data.GetNumTaxa() <= 0 || data.GetNumCharacters() <= 0) {
        return false;
    }
    // One index out of range discards both, since the searches below use them to reach taxa and
    // cells without checking them again.
    if (row < 0 || col < 0 || row >= data.GetNumTaxa() || col >= data.GetNumCharacters()) {
        row = -1;
        col = -1;
    }
    int foundRow = row;
    int foundCol = col;
    const bool found = byColumns ? FindByColumns(data, pattern, foundRow, foundCol)
                                 : FindByRows(data, pattern, foundRow, foundCol);
    if (found) {
        row = foundRow;
        col = foundCol;
    }
    return found;
}

int FindTaxon(const Data& data, const std::string& part, int after) {
    return FindName(data.GetNumTaxa(), part, after,
                    [&data](int t) { return data.GetIthTaxonName(t); });
}

int FindCharacter(const Data& data, const std::string& part, int after) {
    return FindName(data.GetNumCharacters(), part, after, [&data](int c) {
        // A position without a character counts as nameless and is passed over, since
        // ContainsIgnoringCase answers false for null.
        const Character* character = data.GetIthCharacter(c);
        return character != nullptr ? character->GetName() : nullptr;
    });
}

bool ContainsIgnoringCase(const char* text, const std::string& part) {
    if (text == nullptr || part.empty()) {
        return false;
    }
    const std::size_t length = std::strlen(text);
    // The sum is compared, rather than length - part.size(), because that unsigned difference
    // would wrap to a huge number when the part is longer than the text.
    for (std::size_t start = 0; start + part.size() <= length; ++start) {
        std::size_t k = 0;
        while (k < part.size() && Lower(text[start + k]) == Lower(part[k])) {
            ++k;
        }
        if (k == part.size()) {
            return true;
        }
    }
    return false;
}
