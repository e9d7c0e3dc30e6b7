#ifndef TAVIK_NEXUS_KEPTCOMMANDS_H
#define TAVIK_NEXUS_KEPTCOMMANDS_H

#include <string>
#include <vector>

// A command of a block the reader reads that it does not understand itself (an EXSET,
// a CHARPARTITION, a USERTYPE, a program's own command): kept as it stood, from its first
// word to its semicolon, and written back on saving.
struct KeptCommand {
    std::string block;  // the block it stood in, in upper case: CHARACTERS, SETS, ...
    std::string name;   // its first word, in upper case
    std::string text;   // as it stood, from the first word to the semicolon
    int line;
};

// What the numbers of a kept command count.
enum class NumberedItems {
    kNone,        // it holds no number: it reads the same whatever moves
    kCharacters,  // set lists of characters (CHARSET, EXSET, WTSET, CHARPARTITION, ...)
    kTaxa,        // set lists of taxa (TAXSET, TAXPARTITION)
    kUnknown      // numbers whose meaning the reader does not know
};

NumberedItems ItemsNumberedBy(const KeptCommand& command);

// The command with the numbers of its set lists renumbered: newNumber[k] is the new
// 1-based number of the item that was number k + 1, or 0 when it is gone; `last` is the
// number "." stood for. Ranges are written out again as runs ("3-7"); a list part left
// with no member is dropped. False when the lists cannot be followed (a VECTOR or TOKENS
// form, a token no set list holds) or nothing is left: the command cannot be kept.
bool RenumberCommand(const std::string& text, const std::vector<int>& newNumber, std::string& out);

#endif
