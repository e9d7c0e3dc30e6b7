#ifndef TAVIK_FORMATS_NEXUSSTRING_H
#define TAVIK_FORMATS_NEXUSSTRING_H

#include <ostream>

// Writes `text` as one NEXUS word, then blanks until `width` characters have been written
// (0: no blanks). The text is written bare when it starts with an ASCII letter and holds
// only ASCII letters, digits, "_" and "."; otherwise, and when it is empty, it is quoted
// with every single quote doubled. Returns the number of characters written before the
// padding.
int OutputNEXUSString(const char* text, std::ostream& out, int width);

#endif
