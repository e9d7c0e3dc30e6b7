#ifndef TAVIK_MODEL_CELLBLOCK_H
#define TAVIK_MODEL_CELLBLOCK_H

#include <string>
#include <vector>

#include "model/Data.h"
#include "model/Progress.h"

// A block of cells as text, the way spreadsheets exchange it on the clipboard: one line
// per taxon, the cells separated by tabs.

// The cells of rows top..bottom and columns left..right in the NEXUS form, tab-separated,
// each line ended by CR LF; with `names` each line starts with the taxon's name and a tab.
std::string BlockText(const Data& data, int top, int left, int bottom, int right, bool names);

// The fields of pasted text: one row per line (a last empty line dropped), the fields of a
// line separated by tabs when it has any, else by runs of blanks.
std::vector<std::vector<std::string>> ParseBlock(const std::string& text);

// The size of pasted text as ParseBlock would split it, without making the fields: its
// rows, the fields of its widest row and all its fields. A paste checks with it that it
// fits in memory before it starts.
struct BlockShape {
    long long rows = 0;
    long long widest = 0;
    long long fields = 0;
};
BlockShape ShapeOfBlock(const std::string& text);

// True when the first field of every row names a taxon of the matrix (without regard to
// case): the block was copied with its taxon names.
bool StartsWithTaxonNames(const Data& data, const std::vector<std::vector<std::string>>& rows);

// A typed or pasted field in the editor's form: the NEXUS form of a set of states, "(01)"
// or "{01}" (blanks and commas between the symbols allowed), becomes "0+1" or "0/1"; any
// other field is unchanged.
std::string TypedFormOf(const std::string& field);

// The first pasted value that typing could not store in its cell (block row and column
// from 0, its text, and Data::kNotAState or Data::kBadEntry as IsValidNEXUSAttribute gives), or row
// -1 when every value is good. `rows` goes to the cells from (top, left) on; fields beyond the
// matrix are not looked at. With `progress` each row looked at is told (done counts rows); when it
// asks to stop, `stopped` is set and row is -1.
struct BadValue {
    int row = -1;
    int column = -1;
    std::string text;
    long result = 0;
    bool stopped = false;
};
BadValue FirstBadValue(const Data& data, int top, int left,
                       const std::vector<std::vector<std::string>>& rows,
                       Progress* progress = nullptr);

// The widest row of a block.
int BlockWidth(const std::vector<std::vector<std::string>>& rows);

#endif
