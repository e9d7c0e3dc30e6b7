#ifndef TAVIK_MODEL_LISTLINES_H
#define TAVIK_MODEL_LISTLINES_H

#include <cstddef>
#include <string>

class Data;
class DataElement;

// The texts that the editor's dialogs show for the model: the lines of the taxon,
// character, state and set-member lists, the words for one cell, and the symbols proposed
// for new states. They are plain texts so that the dialogs only copy them into controls.

// The most characters of a name that an item or state line shows, and a set-member line.
constexpr std::size_t kListNameLength = 64;
constexpr std::size_t kSetListNameLength = 63;

// The mark of an item with notes, and of one with a picture (byte 0xA4).
constexpr char kNotesMark = '*';
constexpr char kPictureMark = static_cast<char>(0xA4);

// `name` cut to `limit` characters; "(untitled)" for no name or an empty one.
std::string ListName(const char* name, std::size_t limit);

// True when the element has a note (or a picture) that is not empty.
bool HasNotes(const DataElement& element);
bool HasPicture(const DataElement& element);

// A taxon or character line, "%d %c %c\t%s": the 1-based number, the notes mark or a
// blank, the picture mark or a blank, a tab and the name as ListName shows it.
std::string ItemLine(int number, const char* name, bool notes, bool picture);
std::string ItemLine(int number, const DataElement& element);

// A state line, "%c %c %c\t%s": the state's symbol (a blank for none, '\0'), the marks,
// a tab and the name.
std::string StateLine(char symbol, const char* name, bool notes, bool picture);
std::string StateLine(char symbol, const DataElement& state);

// The symbol of state `state` as the dialogs and the info pane show it: a blank for a
// state beyond the end of the matrix's symbol list.
char ShownStateSymbol(const Data& data, int state);

// A set-member line, "%3d\t%s": the 1-based number right-aligned in three places, a tab
// and the name cut to 63 characters ("(untitled)" for none).
std::string SetListLine(int number, const char* name);

// The 0-based item index of an item line: the decimal number before its tab, less 1; -1
// when the line does not start with a number.
int ItemIndexOfLine(const char* line);

// The value of the cell (taxon, character) in words: "unknown", "inapplicable", or the
// names of the states the cell holds (each cut to 63 characters, "(Untitled)" for a state
// without a name) joined by " and " for a polymorphic cell and " or " otherwise; at most
// 256 characters in all.
std::string CellDescription(const Data& data, int taxon, int character);

// A stored text as a multi-line edit control shows it: every line feed not already after
// a carriage return gets one (null gives ""). And back: every CR LF pair becomes a line
// feed; other carriage returns stay.
std::string ToEditLineEnds(const char* stored);
std::string FromEditLineEnds(const std::string& edited);

// The 42 symbols proposed for new states: digits, then letters without I, O, i and o.
extern const char kStateSymbolAlphabet[];

// How proposing a symbol went.
enum class SymbolProposal {
    kProposed,       // `symbol` is free
    kNotInAlphabet,  // the symbol to follow is not one of the alphabet
    kNoneLeft        // every symbol of the alphabet is in use
};

struct ProposedSymbol {
    SymbolProposal result;
    char symbol;  // '\0' unless proposed
};

// The first symbol of the alphabet after `current`, going round to its start, that is not
// in `used`; `current` '\0' starts at the alphabet's first symbol.
ProposedSymbol NextFreeSymbol(char current, const char* used);

// The matrix's symbol list made at least `states` symbols long into `symbols`, each new
// symbol the next free one after the list's last (never the missing or gap symbol); an
// empty list starts with "0". Stops at the first symbol it cannot propose and returns
// why, `symbols` then holding the symbols proposed before.
SymbolProposal ProposeSymbolList(const Data& data, int states, std::string& symbols);
// ProposeSymbolList stored into the matrix, only when every symbol could be proposed.
SymbolProposal ExtendSymbolList(Data& data, int states);

#endif
