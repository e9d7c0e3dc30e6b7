#ifndef TAVIK_NEXUS_PAUPTEXT_H
#define TAVIK_NEXUS_PAUPTEXT_H

#include <string>

// The PAUP block's text as the block dialog's multi-line edit shows it, and back. The
// stored text has single line feeds; the edit wants a carriage return before each.

// Every non-empty line of `stored` followed by CR LF (empty lines are dropped, and the last
// line also ends with a line break). Null gives "".
std::string PAUPTextForEdit(const char* stored);

// The edit's text without its carriage returns.
std::string PAUPTextFromEdit(const std::string& edited);

#endif
