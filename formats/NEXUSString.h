#ifndef TAVIK_FORMATS_NEXUSSTRING_H
#define TAVIK_FORMATS_NEXUSSTRING_H

#include <ostream>

class TextSink;

// Writes `text` as one NEXUS word, then blanks until `width` characters have been written
// (0: no blanks). The text is written bare when it starts with an ASCII letter and holds
// only ASCII letters, digits and "."; otherwise, and when it is empty, it is quoted with
// every single quote doubled (a bare "_" would read back as a blank). Returns the number
// of characters written before the padding.
int OutputNEXUSString(const char* text, std::ostream& out, int width);

// The same, appended to a sink.
int AppendNEXUSString(const char* text, TextSink& sink, int width);

#endif
