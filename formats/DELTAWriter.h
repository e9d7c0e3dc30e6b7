#ifndef TAVIK_FORMATS_DELTAWRITER_H
#define TAVIK_FORMATS_DELTAWRITER_H

#include <ostream>
#include <sstream>

// The DELTA export: DELTAWriter.cpp defines the four Data::WriteDELTA... writers,
// Character::WriteDELTA, CharacterState::WriteDELTA and NEXUSReaderFile::WriteDELTA.
// Each directive entry is built in a text buffer and written through OutputFixedWidth.

// Writes the text of `text` to `out` wrapped at `width` columns, then a line feed.
// A text shorter than width - firstIndent is written unchanged (without indentation).
// Otherwise lines break at the last blank before the column limit (the blank is dropped),
// at every line feed in the text (dropped too) and at the end; the first line is indented
// by `firstIndent` blanks, later lines by `laterIndent`. The column count restarts at
// `laterIndent` where a line breaks, so a line carrying a word over may run past the
// width by that word. A word with no blank before it on the line is never split: the line
// runs on to the next blank, so no character of the text is lost or joined to another.
void OutputFixedWidth(std::ostream& out, const std::ostringstream& text, int width, int firstIndent,
                      int laterIndent);

#endif
