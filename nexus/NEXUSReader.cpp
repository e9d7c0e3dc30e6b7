// Keyword lookup and the shared field readers of NEXUS commands.
#include "nexus/NEXUSReader.h"

#include <cstring>

#include "model/Attribute.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"

namespace {

// The command table: slots grouped by keyword length, some left empty for growth. A
// keyword's code is its slot; kCommandRuns[L] is the first slot for length L and
// kCommandRuns[L + 1] the end of that run.
// clang-format off
const char kCommandTable[97][12] = {
    "",
    "ALL", "END", "GAP", "",
    "FILE", "NTAX", "SEED", "TREE", "TEXT", "", "", "", "", "",
    "BEGIN", "EXSET", "MODEL", "NCHAR", "RANGE", "TITLE", "UTREE", "WTSET", "TAXON", "STATE",
    "", "", "", "", "",
    "EQUATE", "FORMAT", "IMPORT", "RANDOM", "MATRIX", "NTREES", "LABELS", "SOURCE", "ENCODE",
    "", "", "", "", "", "",
    "CHARSET", "GENCODE", "MISSING", "OPTIONS", "SYMBOLS", "TYPESET", "JUMPSET", "DMATRIX",
    "PICTURE", "DEFTYPE", "GAPMODE", "", "", "", "",
    "DATATYPE", "ENDBLOCK", "FILETYPE", "LABELPOS", "USERTYPE", "TRIANGLE", "NOLABELS",
    "DIAGONAL", "", "", "", "", "", "", "",
    "ANCSTATES", "CODPOSSET", "MATCHCHAR", "TAXLABELS", "TRANSLATE", "TRANSPOSE", "CHARACTER",
    "", "", "",
    "CHARLABELS", "DIMENSIONS", "INTERLEAVE", "NODIAGONAL", "CONSTRAINT", "POLYTCOUNT",
    "", "", "", "",
    "RESPECTCASE", "STATELABELS",
};
// A keyword's slot must equal its constant in NEXUSCommand, so a new keyword goes into an empty
// slot of its own run, which moves no other code. Length 5 shows the layout: the run starts at
// slot 15 (BEGIN) and ends before kCommandRuns[6], which is 30.
const int kCommandRuns[14] = {0, 0, 0, 1, 5, 15, 30, 45, 60, 75, 85, 95, 97, 0};

const char kBlockTable[23][16] = {
    "",
    "DATA", "HOST", "PAUP", "SETS", "TAXA", "",
    "NOTES", "TREES",
    "CODONS",
    "",
    "MACCLADE", "PARASITE", "SPECTRUM",
    "UNALIGNED", "DISTANCES",
    "SPLITSTREE", "CHARACTERS",
    "ASSUMPTIONS",
    "DISTRIBUTION",
    "",
    "",
    "RECONSTRUCTIONS",
};
// Read like kCommandRuns. A six-letter name has the run from 9 up to 10, which is the single slot
// of CODONS. A seven-letter name can only meet the empty slot 10, so it is never found.
const int kBlockRuns[18] = {0, 0, 0, 0, 1, 7, 9, 10, 11, 14, 16, 18, 19, 20, 21, 22, 23, 0};
// clang-format on

// The slot of `word` among the entries of its length, or 0. Entries are Width bytes wide,
// so names run from 1 to Width - 1 characters; runs[L] is the first slot for length L and
// runs[L + 1] the end of that run.
template <std::size_t Slots, std::size_t Width>
int FindSlot(const char (&table)[Slots][Width], const int* runs, const char* word) {
    std::size_t length = std::strlen(word);
    // This test also guards the index into `runs`: with 12-byte entries the longest accepted word
    // has 11 characters, so the furthest element read is runs[12].
    if (length == 0 || length >= Width) {
        return 0;
    }
    for (int slot = runs[length]; slot < runs[length + 1]; ++slot) {
        if (table[slot][0] != '\0' && EqualIgnoringCase(table[slot], word)) {
            return slot;
        }
    }
    return 0;
}

// Characters that may not stand in a SYMBOLS list.
bool IsForbiddenSymbol(int c) {
    // strchr also finds the terminating zero of its string, so without the first test a zero
    // character would count as forbidden.
    return c != '\0' && std::strchr("()[]{},;=*'\"/\\<>:", c) != nullptr;
}

}  // namespace

int LookupCommand(const char* word) {
    int slot = FindSlot(kCommandTable, kCommandRuns, word);
    // Folding the two closing keywords into one code lets SkipBlock test for kCmdEnd alone.
    return slot == kCmdEndblock ? kCmdEnd : slot;
}

int LookupBlock(const char* word) {
    return FindSlot(kBlockTable, kBlockRuns, word);
}

const char* BlockName(int code) {
    return (code > 0 && code < static_cast<int>(sizeof kBlockTable / sizeof kBlockTable[0]))
               ? kBlockTable[code]
               : "";
}

int NEXUSReader::GetCommand() {
    error = 0;
    GetToken(0);
    if (kind == kWord) {
        return LookupCommand(token.c_str());
    }
    error = kSyntaxError;
    return 0;
}

int NEXUSReader::GetBlock() {
    error = 0;
    if (GetCommand() != kCmdBegin) {
        if (error == 0) {
            error = kExpectingBegin;
        }
        return 0;
    }
    return GetBlockAfterBegin();
}

int NEXUSReader::GetBlockAfterBegin() {
    error = 0;
    beginLine = GetTokenLine();
    beginColumn = GetTokenColumn();
    if (GetToken(0) != kWord) {
        if (error == 0) {
            error = kExpectingBlockName;
        }
        return 0;
    }
    int code = LookupBlock(token.c_str());
    if (code == 0) {
        return 0;
    }
    if (GetToken(0) != kSemicolon) {
        if (error == 0) {
            error = kExpectingSemicolon;
        }
        return 0;
    }
    return code;
}

int NEXUSReader::IsNEXUSFile() {
    if (!PassOverByteOrderMark()) {
        return 0;
    }
    // Whatever the input is, its first token is read in bounded memory.
    SetTokenLimit(kHeadTokenLimit);
    bool nexus = GetToken(0) == kWord && EqualIgnoringCase(token.c_str(), "#NEXUS");
    SetTokenLimit(0);
    return nexus ? 1 : 0;
}

int NEXUSReader::GetStringField(char* buffer, int n) {
    if (GetToken(0) != kEquals) {
        return error = kExpectingEquals;
    }
    if (GetToken(0) != kWord) {
        return error = (error != 0 ? error : kExpectingString);
    }
    if (n > 0) {
        CopyBounded(buffer, token.c_str(), static_cast<std::size_t>(n));
    }
    return 0;
}

int NEXUSReader::GetStringField(std::string& text) {
    if (GetToken(0) != kEquals) {
        return error = kExpectingEquals;
    }
    if (GetToken(0) != kWord) {
        return error = (error != 0 ? error : kExpectingString);
    }
    text = token;
    return 0;
}

int NEXUSReader::GetStringCommand(char* buffer, int n) {
    // GetStringField returns 0 without clearing `error`, so assigning its result is what removes
    // an older error here.
    error = GetStringField(buffer, n);
    if (error == 0 && GetToken(0) != kSemicolon) {
        error = kExpectingSemicolon;
    }
    return error;
}

int NEXUSReader::GetSymbolField(char& symbol) {
    if (GetToken(0) != kEquals) {
        return error = kExpectingEquals;
    }
    // Symbols may be punctuation or digits as well as letters, so each kind but a bad token is
    // accepted. For "= 12" the symbol is '1' and the rest of the token is dropped.
    if (GetToken(0) == kBadToken) {
        return error = kSyntaxError;
    }
    symbol = token[0];
    return 0;
}

int NEXUSReader::GetValueField(double& value) {
    if (GetToken(0) != kEquals) {
        return error = kExpectingEquals;
    }
    if (GetToken(0) != kNumber) {
        return error = kNotAValidNumber;
    }
    value = BufferToNumber();
    // `value` has been overwritten by this point, so a caller must not use it after a nonzero
    // return.
    if (error != 0) {
        return error = kNotAValidNumber;
    }
    return 0;
}

int NEXUSReader::GetValueCommand(double& value) {
    error = GetValueField(value);
    if (error == 0 && GetToken(0) != kSemicolon) {
        error = kExpectingSemicolon;
    }
    return error;
}

int NEXUSReader::SkipCommand() {
    // With an error already pending nothing is read, so `error` must be 0 on entry. End of input
    // stops the loop without setting an error.
    while (error == 0) {
        int k = GetToken(0);
        if (k == kSemicolon || k == kEnd) {
            break;
        }
    }
    return error;
}

int NEXUSReader::SkipBlock() {
    for (;;) {
        // GetCommand clears `error` on each turn, and unknown words are skipped like known
        // commands. If the input ends before END, the next GetCommand finds no word and its syntax
        // error ends the loop.
        int code = GetCommand();
        if (error != 0 || code == kCmdEnd) {
            break;
        }
        SkipCommand();
        if (error != 0) {
            break;
        }
    }
    if (error == 0) {
        GetToken(0);
    }
    return error;
}

int NEXUSReader::GetStateSymbols() {
    error = 0;
    token.clear();
    int previous = -1;
    bool range = false;
    for (;;) {
        int c = ReadChar();
        if (c == kEndOfInput || c == '"') {
            break;
        }
        if (IsBlank(c)) {
            continue;
        }
        if (c == '~') {
            range = true;
            continue;
        }
        if (IsForbiddenSymbol(c)) {
            error = kInvalidSymbol;
            break;
        }
        if (range && previous >= 0) {
            // Every character after the previous symbol up to and including this one that
            // can stand in a list of symbols: a range over punctuation or blanks (0~z) takes
            // the letters and digits, not characters a saved list could not hold again.
            for (int r = previous + 1; r <= c && token.size() < kTokenSize - 1; ++r) {
                if (r != '~' && !IsBlank(r) && !IsForbiddenSymbol(r)) {
                    token.push_back(static_cast<char>(r));
                }
            }
            previous = c;  // a further range (0~9~F) goes on from here
        } else if (token.size() < kTokenSize - 1) {
            token.push_back(static_cast<char>(c));
            previous = c;
        }
        range = false;
    }
    if (error != 0) {
        SaveToken(token.c_str());
    }
    return error;
}

CellSymbols::CellSymbols(const char* symbols) {
    for (signed char& p : position) {
        p = -1;
    }
    // Positions must fit a signed char, so the list is read up to position 126. When a symbol is
    // repeated the first position wins: in "010" the '0' stays at 0.
    for (int k = 0; symbols[k] != '\0' && k < 127; ++k) {
        signed char& p = position[static_cast<unsigned char>(symbols[k])];
        if (p < 0) {
            p = static_cast<signed char>(k);
        }
    }
}

// Returns the first state symbol that has no bit in a 32-bit set (one at position 32 or
// further down the list), or kEndOfInput when every listed member has one. The missing
// and gap characters name no state and are passed over wherever they stand in the list.
int NEXUSReader::ReadSetMembers(const CellSymbols& symbols, char closeMark, char missing, char gap,
                                char& unknown, long& set) {
    std::uint32_t bits = 0;
    int unrepresentable = kEndOfInput;
    unknown = '\0';
    for (;;) {
        int c = ReadChar();
        if (c == kEndOfInput || c == static_cast<unsigned char>(closeMark)) {
            break;
        }
        if (c == static_cast<unsigned char>(missing) ||
            (c == static_cast<unsigned char>(gap) && !gapMembersKept)) {
            // No state: a set of states and "unknown" reads as the states.
            unknown = unknown != '\0' ? unknown : static_cast<char>(c);
            continue;
        }
        int p = symbols.Position(c);
        if (p >= 0 && p < 32) {
            bits |= std::uint32_t{1} << p;
        } else if (p >= 32 && unrepresentable == kEndOfInput) {
            unrepresentable = c;
        }
    }
    set = static_cast<long>(bits);
    return unrepresentable;
}

int NEXUSReader::GetDataStateSet(const char* symbols, long& set, char& closer, char missing,
                                 char gap, bool ignoreNewlines, bool bracketIsSet) {
    return ReadStateSet(CellSymbols(symbols), set, closer, missing, gap, ignoreNewlines,
                        bracketIsSet);
}

int NEXUSReader::ReadStateSet(const CellSymbols& symbols, long& set, char& closer, char missing,
                              char gap, bool ignoreNewlines, bool bracketIsSet) {
    set = 0;
    closer = 0;
    error = 0;
    kind = kOtherPunctuation;
    while (set == 0 && closer == 0 && error == 0) {
        int c = ReadChar();
        if (c == kEndOfInput) {
            break;
        }
        char x = static_cast<char>(c);
        int p = symbols.Position(c);
        if (p >= 0) {
            MarkTokenStart();
            if (x == missing || x == gap) {
                closer = x;
                set = kMissingOrGap;
            } else if (p < 32) {
                set = static_cast<long>(std::uint32_t{1} << p);
            } else {
                // A state set has 32 bits; a symbol further down the list has no bit.
                error = kInvalidSymbol;
            }
        } else if (IsPunctuation(c)) {
            MarkTokenStart();
            if (x == '(' || x == '{' || (x == '[' && bracketIsSet)) {
                char closeMark = x == '(' ? ')' : (x == '{' ? '}' : ']');
                char unknown = '\0';
                int unrepresentable =
                    ReadSetMembers(symbols, closeMark, missing, gap, unknown, set);
                closer = closeMark;
                if (set == 0 && unknown != '\0') {
                    // Only missing or gap: the cell is that, as when written alone.
                    set = kMissingOrGap;
                    closer = unknown;
                }
                if (unrepresentable != kEndOfInput) {
                    // Dropping the member would store a different set than the file's.
                    x = static_cast<char>(unrepresentable);
                    error = kInvalidSymbol;
                }
            } else if (x == '[') {
                ParseComment();
            } else {
                error = kInvalidSymbol;
            }
        } else if ((x == '\n' || x == '\r') && !ignoreNewlines) {
            closer = x;
        } else if (IsBlank(c)) {
            continue;
        } else {
            MarkTokenStart();
            error = kInvalidSymbol;
        }
        if (error != 0) {
            ch = x;
            SetSingleCharacterToken(x);
            SaveToken(token.c_str());
        }
    }
    return error;
}
