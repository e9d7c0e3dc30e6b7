/*
 * Turns items of the matrix into the text shown for them and works out symbols for new states. The
 * line builders put a number or symbol and the marks before a tab and a shortened name, and
 * ItemIndexOfLine reads the number back from such a line. Cell descriptions and line-end
 * conversion stand on their own. For symbols, ExtendSymbolList asks ProposeSymbolList for a full
 * list, which in turn calls NextFreeSymbol once per added symbol; only ExtendSymbolList changes
 * the matrix.
 */
#include "model/ListLines.h"

#include <cstdio>
#include <cstring>

#include "model/Data.h"

const char kStateSymbolAlphabet[] = "0123456789ABCDEFGHJKLMNPQRabcdefghjklmnpqr";

namespace {

bool IsEmptyText(const char* text) {
    return text == nullptr || text[0] == '\0';
}

// The limit counts bytes and applies to the name only, not to the words that replace an empty one.
// strnlen looks no further than the limit.
std::string CutName(const char* name, std::size_t limit, const char* untitled) {
    if (IsEmptyText(name)) {
        return untitled;
    }
    return std::string(name, strnlen(name, limit));
}

}  // namespace

std::string ListName(const char* name, std::size_t limit) {
    return CutName(name, limit, "(untitled)");
}

bool HasNotes(const DataElement& element) {
    return !IsEmptyText(element.GetComment());
}

bool HasPicture(const DataElement& element) {
    return !IsEmptyText(element.GetPicture());
}

// The number must stay at the very start of the line, since ItemIndexOfLine reads it from there.
// Blanks hold the places of absent marks, so the layout stays the same.
std::string ItemLine(int number, const char* name, bool notes, bool picture) {
    char head[32];
    std::snprintf(head, sizeof head, "%d %c %c\t", number, notes ? kNotesMark : ' ',
                  picture ? kPictureMark : ' ');
    return head + ListName(name, kListNameLength);
}

std::string ItemLine(int number, const DataElement& element) {
    return ItemLine(number, element.GetName(), HasNotes(element), HasPicture(element));
}

std::string StateLine(char symbol, const char* name, bool notes, bool picture) {
    // The head is used as a C string, so a '\0' symbol would end it at once and lose the marks and
    // the tab; a blank takes its place.
    const char head[] = {symbol != '\0' ? symbol : ' ',
                         ' ',
                         notes ? kNotesMark : ' ',
                         ' ',
                         picture ? kPictureMark : ' ',
                         '\t',
                         '\0'};
    return head + ListName(name, kListNameLength);
}

std::string StateLine(char symbol, const DataElement& state) {
    return StateLine(symbol, state.GetName(), HasNotes(state), HasPicture(state));
}

char ShownStateSymbol(const Data& data, int state) {
    const char symbol = data.GetIthSymbol(state);
    return symbol != '\0' ? symbol : ' ';
}

// Numbers below 100 are padded with leading blanks, so ItemIndexOfLine returns -1 for such lines.
std::string SetListLine(int number, const char* name) {
    char head[32];
    std::snprintf(head, sizeof head, "%3d\t", number);
    return head + ListName(name, kSetListNameLength);
}

// Turns the number counted from 1 into an index from 0: "12" followed by anything gives 11. Lines
// that do not start with a digit give -1, and so does the number 0.
int ItemIndexOfLine(const char* line) {
    if (line == nullptr || line[0] < '0' || line[0] > '9') {
        return -1;
    }
    long long number = 0;
    for (const char* c = line; *c >= '0' && *c <= '9'; ++c) {
        number = number * 10 + (*c - '0');
        // Tested after each digit, so that even a very long run of digits cannot overflow the
        // wider type.
        if (number > 0x7FFFFFFFLL) {
            return -1;
        }
    }
    return static_cast<int>(number) - 1;
}

std::string CellDescription(const Data& data, int taxon, int character) {
    constexpr std::size_t kLimit = 256;
    constexpr std::size_t kStateNameLength = 63;
    const Attribute* cell = data.GetAttribute(taxon, character);
    if (cell == nullptr || cell->GetType() == Attribute::kMissing) {
        return "unknown";
    }
    if (cell->GetType() == Attribute::kInapplicable) {
        return "inapplicable";
    }
    const Character* column = data.GetIthCharacter(character);
    if (column == nullptr || cell->GetType() != Attribute::kStateSet) {
        return "";
    }
    const char* joint =
        cell->GetMultiStateInterpretation() == Attribute::kPolymorphic ? " and " : " or ";
    const unsigned long set = static_cast<unsigned long>(cell->GetStateSet());
    std::string words;
    // A set has 32 positions at most, and bits past the character's own states are passed over.
    const int states = column->GetNumStates() < 32 ? column->GetNumStates() : 32;
    for (int i = 0; i < states; ++i) {
        if (((set >> i) & 1u) == 0) {
            continue;
        }
        if (!words.empty()) {
            words += joint;
        }
        const CharacterState* state = column->GetIthState(i);
        words +=
            CutName(state != nullptr ? state->GetName() : nullptr, kStateNameLength, "(Untitled)");
    }
    // The cut is made on the joined text, so it can fall inside a state name.
    if (words.size() > kLimit) {
        words.resize(kLimit);
    }
    return words;
}

std::string ToEditLineEnds(const char* stored) {
    std::string text;
    if (stored == nullptr) {
        return text;
    }
    for (const char* c = stored; *c != '\0'; ++c) {
        // Only a line feed without a carriage return before it gets one, so text that already has
        // both is not doubled. The first test keeps c[-1] from reading before the start.
        if (*c == '\n' && (c == stored || c[-1] != '\r')) {
            text += '\r';
        }
        text += *c;
    }
    return text;
}

std::string FromEditLineEnds(const std::string& edited) {
    std::string text;
    text.reserve(edited.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; one standing alone is
        // kept.
        if (edited[i] == '\r' && i + 1 < edited.size() && edited[i + 1] == '\n') {
            continue;
        }
        text += edited[i];
    }
    return text;
}

// Searches the alphabet from just after current, wrapping at the end, so after the last symbol 'r'
// the search goes on at '0'. One full round tries each symbol once, current itself last.
ProposedSymbol NextFreeSymbol(char current, const char* used) {
    const std::size_t size = sizeof kStateSymbolAlphabet - 1;
    std::size_t start = 0;
    // Without this test strchr would find the terminator for '\0'. With no current symbol the
    // search starts at '0'.
    if (current != '\0') {
        const char* found = std::strchr(kStateSymbolAlphabet, current);
        if (found == nullptr) {
            return {SymbolProposal::kNotInAlphabet, '\0'};
        }
        start = static_cast<std::size_t>(found - kStateSymbolAlphabet) + 1;
    }
    for (std::size_t step = 0; step < size; ++step) {
        const char candidate = kStateSymbolAlphabet[(start + step) % size];
        if (used == nullptr || std::strchr(used, candidate) == nullptr) {
            return {SymbolProposal::kProposed, candidate};
        }
    }
    return {SymbolProposal::kNoneLeft, '\0'};
}

// Existing symbols keep their places and new ones are appended. With "01", four states and '2' as
// the gap symbol, the result is "0134". On failure the output still holds the part built so far,
// so the caller must check the result.
SymbolProposal ProposeSymbolList(const Data& data, int states, std::string& symbols) {
    symbols = data.GetSymbols();
    while (static_cast<int>(symbols.size()) < states) {
        if (symbols.size() >= static_cast<std::size_t>(Data::kSymbolsSize)) {
            return SymbolProposal::kNoneLeft;
        }
        std::string used = symbols;
        for (char mark : {data.GetMissingChar(), data.GetGapChar()}) {
            // An unset mark must be left out: its '\0' would end the C string early and hide a
            // mark added after it.
            if (mark != '\0') {
                used += mark;
            }
        }
        const char last = symbols.empty() ? '\0' : symbols.back();
        const ProposedSymbol next = NextFreeSymbol(last, used.c_str());
        if (next.result != SymbolProposal::kProposed) {
            return next.result;
        }
        symbols += next.symbol;
    }
    return SymbolProposal::kProposed;
}

SymbolProposal ExtendSymbolList(Data& data, int states) {
    std::string symbols;
    const SymbolProposal result = ProposeSymbolList(data, states, symbols);
    // The matrix gets the list only when it is complete, so a failure leaves its symbols as they
    // were.
    if (result == SymbolProposal::kProposed) {
        data.SetSymbols(symbols.c_str());
    }
    return result;
}
