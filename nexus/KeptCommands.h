#ifndef TAVIK_NEXUS_KEPTCOMMANDS_H
#define TAVIK_NEXUS_KEPTCOMMANDS_H

#include <string>
#include <vector>

// Where a save writes a kept command back.
enum class KeptPlace {
    kOwnCommand,   // as a command of its own, in its block or a block of that name
    kOption,       // an option of an OPTIONS command ("GAPMODE=NEWSTATE"): in the OPTIONS
                   // command the save writes
    kTypesetParts  // the parts of the default TYPESET of types the reader does not read
                   // ("TYPESET * default = DOLLO: 3-4;"): in the TYPESET the save writes
};

// The text of kept typeset parts begins with this: what stands after it, up to the
// semicolon, is written into the TYPESET a save writes.
constexpr char kKeptTypesetHead[] = "TYPESET * default =";

// A command of a block the reader reads that it does not understand itself (an EXSET,
// a CHARPARTITION, a USERTYPE, a program's own command): kept as it stood, from its first
// word to its semicolon, and written back on saving. Also the parts of a command that the
// reader reads only partly (an option, the types of a TYPESET other than ORD and UNORD).
struct KeptCommand {
    std::string block;  // the block it stood in, in upper case: CHARACTERS, SETS, ...
    std::string name;   // its first word, in upper case
    std::string text;   // as it stood, from the first word to the semicolon
    int line;
    KeptPlace place = KeptPlace::kOwnCommand;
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
