// The repairing reading: the forms other programs write that the strict reading refuses.
// Each one read is recorded with its line and column (NoteRepair). A file that the strict
// reading accepts reads the same way here.
//
//   TAXA, DATA, CHARACTERS  TITLE, LINK and BLOCKID before DIMENSIONS (kept)
//   DATA, CHARACTERS        CHARSET commands, before or after the matrix
//   DIMENSIONS              NTAX and NCHAR in either order; NTAX in a CHARACTERS block;
//                           more than 1,000 taxa, as many as the matrix can hold
//   FORMAT                  subcommands in any order, with or without values; SYMBOLS
//                           unquoted; DATATYPE=PROTEIN and NUCLEOTIDE
//   CHARSTATELABELS         labels in double quotes
//   cells                   digits beyond "01" without SYMBOLS; DNA, RNA and protein
//                           symbols in either case and ambiguity codes as uncertain sets
//   a second matrix         kept as it stands
//   kept blocks             commands that do not begin with a word (";;") passed over
#include <cstring>
#include <sstream>

#include "model/Attribute.h"
#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSFile.h"

namespace {

const char kProteinSymbols[] = "ACDEFGHIKLMNPQRSTVWY";

// An ambiguity code and the symbols it stands for.
struct AmbiguityCode {
    char symbol;
    const char* members;
};

const AmbiguityCode kDNACodes[] = {{'N', "ACGT"}, {'X', "ACGT"}};
const AmbiguityCode kRNACodes[] = {{'N', "ACGU"}, {'X', "ACGU"}};
const AmbiguityCode kProteinCodes[] = {{'X', kProteinSymbols}, {'B', "DN"}, {'Z', "EQ"}};

// Kinds of cell repairs, each reported once per matrix.
enum CellRepair : unsigned {
    kRepairDigits = 1,
    kRepairCase = 2,
    kRepairAmbiguity = 4,
    kRepairMatch = 8,
    kRepairNumberedLabels = 16,
    kRepairGapInSet = 32,
    kRepairKeptCommands = 64,
};

char OtherCase(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    return c;
}

std::string UpperCase(const char* text) {
    std::string upper(text);
    for (char& c : upper) {
        c = AsciiUpper(c);
    }
    return upper;
}

}  // namespace

void NEXUSFile::NoteRepair(const std::string& text) {
    repairs.push_back(ReadingRepair{GetTokenLine(), GetTokenColumn(), text});
    ReportRepair(repairs.back());
}

void NEXUSFile::NoteRepairOnce(unsigned kind, const std::string& text) {
    if ((matrixRepairNotes & kind) == 0) {
        matrixRepairNotes |= kind;
        NoteRepair(text);
    }
}

void NEXUSFile::ReportRepair(const ReadingRepair& repair) {
    if (trace != nullptr) {
        *trace << "Repair at line " << repair.line << ", column " << repair.column << ": "
               << repair.text << "\n";
    }
}

const char* NEXUSFile::WordAsName(const char* word) {
    if (WasQuoted()) {
        // Underscores inside quotes are part of the name.
        stripped = word;
        return stripped.c_str();
    }
    return StripUnderscores(word);
}

int NEXUSFile::GetBlockCommand() {
    int command = GetCommand();
    while (options.repair && kind == kWord && IsHeadingCommand(token.c_str())) {
        // Kept, and written where the strict reading reads them: after TAXLABELS, or among
        // the commands before MATRIX. Blocks kept as they stood may LINK to this block by
        // its title.
        if (std::strcmp(currentBlock, "DISTANCES") == 0) {
            // The whole block is kept as it stands.
            NoteRepair(UpperCase(token.c_str()) + " command passed over");
            if (SkipCommand() != 0) {
                return kCmdNone;
            }
        } else {
            NoteRepair(UpperCase(token.c_str()) +
                       " command kept (a save writes it later in the block)");
            if (KeepOtherCommand(currentBlock) != 0) {
                return kCmdNone;
            }
        }
        command = GetCommand();
    }
    return command;
}

bool NEXUSFile::IsHeadingCommand(const char* word) {
    return EqualIgnoringCase(word, "TITLE") || EqualIgnoringCase(word, "LINK") ||
           EqualIgnoringCase(word, "BLOCKID");
}

int NEXUSFile::ReadSecondMatrix(const char* name) {
    NoteRepair(std::string("a second matrix (") + name + " block) is kept as it stands");
    return SkipAndKeepBlock(LookupBlock(name));
}

// The rows of a DATA block (or of a CHARACTERS block that gives NTAX): when the taxa are
// named already they belong to them and may not be more.
int NEXUSFile::StoreDataTaxaCount(int n) {
    blockTaxa = n;
    if (taxaDefined) {
        return n > taxaCount ? kTooManyTaxa : 0;
    }
    return StoreNumberOfTaxa(n);
}

// DIMENSIONS with NTAX and NCHAR in either order, NTAX also in a CHARACTERS block, and
// other statements (NEWTAXA) passed over.
int NEXUSFile::ReadDataDimensionsRepairing(int isCharacters) {
    if (GetBlockCommand() != kCmdDimensions) {
        return Fail(kExpectingDimensions);
    }
    EnteringCommand("DIMENSIONS");
    bool ntaxRead = false;
    bool ncharRead = false;
    int m = 0;
    for (;;) {
        int statement = GetCommand();
        if (kind == kSemicolon) {
            error = 0;
            break;
        }
        double value = 0;
        int code = 0;
        if (statement == kCmdNtax) {
            EnteringStatement("NTAX");
            if (isCharacters) {
                NoteRepair("NTAX in a CHARACTERS block is checked against the taxa");
            } else if (ncharRead) {
                NoteRepair("NTAX after NCHAR");
            }
            if ((code = GetValueField(value)) != 0 ||
                (code = StoreDataTaxaCount(TruncateCount(value))) != 0) {
                return Fail(code);
            }
            ntaxRead = true;
        } else if (statement == kCmdNchar) {
            EnteringStatement("NCHAR");
            if ((code = GetValueField(value)) != 0) {
                return Fail(code);
            }
            m = TruncateCount(value);
            ncharRead = true;
        } else if (kind == kWord) {
            NoteRepair("DIMENSIONS " + UpperCase(token.c_str()) + " passed over");
        } else {
            return Fail(kSyntaxError);
        }
    }
    if (!isCharacters && !ntaxRead) {
        return Fail(kExpectingNtax);
    }
    if (!ncharRead) {
        return Fail(kExpectingNchar);
    }
    int code = CheckDimensions(taxaCount, m);
    if (code != 0) {
        return Fail(code);
    }
    blockChars = m;
    StoreNumberOfCharacters(m);
    YieldToOthers();
    return 0;
}

// The value after "=" of a subcommand that is passed over: one token, a parenthesised list
// or a double-quoted list.
int NEXUSFile::SkipFormatValue() {
    GetToken(0);
    int closer =
        kind == kLeftParenthesis ? kRightParenthesis : (kind == kDoubleQuote ? kDoubleQuote : 0);
    if (kind == kEnd || kind == kSemicolon) {
        return Fail(kind == kEnd ? kUnexpectedEndOfFile : kSyntaxError);
    }
    while (closer != 0 && GetToken(0) != closer) {
        if (kind == kEnd) {
            return Fail(kUnexpectedEndOfFile);
        }
    }
    error = 0;
    return 0;
}

// FORMAT with its subcommands in any order; those the strict reading passes over or
// refuses (INTERLEAVE=NO, a keyword with a value, an unknown word) are read or passed
// over up to the semicolon.
int NEXUSFile::ReadDataFormatRepairing() {
    int command = GetBlockCommand();
    if (command != kCmdFormat) {
        // No FORMAT: the default format, and the command read is the next one.
        NoteRepair("no FORMAT command: the default format is used");
        pendingCommand = command;
        error = 0;
        return 0;
    }
    EnteringCommand("FORMAT");
    int previous = kCmdNone;
    std::string previousWord;
    // Where the strict reading ends the subcommands (a keyword's value), or "".
    std::string strictEnd;
    for (;;) {
        GetToken(0);
        if (kind == kSemicolon) {
            break;
        }
        if (kind == kWord && !strictEnd.empty()) {
            NoteRepair("FORMAT subcommands after " + strictEnd + "= read");
            strictEnd = "-";
        }
        int code = 0;
        if (kind == kEquals) {
            if (strictEnd.empty()) {
                strictEnd = previousWord;
            }
            if (previous == kCmdInterleave) {
                GetToken(0);
                interleaved = !(kind == kWord && EqualIgnoringCase(token.c_str(), "NO"));
            } else {
                // A keyword's value is passed over as the strict reading does; a word
                // that is no keyword is refused there.
                if (previous == kCmdNone) {
                    NoteRepair("FORMAT " + previousWord + "= passed over");
                }
                code = SkipFormatValue();
            }
            previous = kCmdNone;
            if (code != 0) {
                return code;
            }
            continue;
        }
        if (kind != kWord) {
            return kind == kEnd ? Fail(kUnexpectedEndOfFile) : Fail(kSyntaxError);
        }
        int subcommand = LookupCommand(token.c_str());
        previousWord = UpperCase(token.c_str());
        if (subcommand == kCmdDatatype) {
            code = ReadDataTypeRepairing();
        } else if (subcommand == kCmdSymbols) {
            code = ReadSymbolsRepairing();
        } else if (subcommand == kCmdMissing || subcommand == kCmdGap ||
                   subcommand == kCmdMatchchar || subcommand == kCmdEquate ||
                   subcommand == kCmdInterleave || subcommand == kCmdRespectcase) {
            code = ReadFormatSubcommand(subcommand);
        }
        if (code != 0) {
            return code;
        }
        previous = subcommand;
    }
    error = 0;
    return 0;
}

// DATATYPE=word with PROTEIN and NUCLEOTIDE besides the strict types; a SYMBOLS list read
// before it stays for standard data. Continuous and mixed data are refused.
int NEXUSFile::ReadDataTypeRepairing() {
    EnteringStatement("DATATYPE");
    char type[64];
    int code = GetStringField(type, sizeof type);
    if (code != 0) {
        return Fail(code);
    }
    if (EqualIgnoringCase(type, "DNA") || EqualIgnoringCase(type, "NUCLEOTIDE")) {
        dataType = kDataDNA;
        CopyBounded(symbols, "ACMGRSVTWYHKDB", sizeof symbols);
        if (EqualIgnoringCase(type, "NUCLEOTIDE")) {
            NoteRepair("DATATYPE=NUCLEOTIDE read as DNA");
        }
    } else if (EqualIgnoringCase(type, "RNA")) {
        dataType = kDataRNA;
        CopyBounded(symbols, "ACMGRSVUWYHKDB", sizeof symbols);
    } else if (EqualIgnoringCase(type, "STANDARD")) {
        dataType = kDataStandard;
        if (!symbolsGiven) {
            CopyBounded(symbols, "01", sizeof symbols);
        }
    } else if (EqualIgnoringCase(type, "PROTEIN")) {
        dataType = kDataProtein;
        CopyBounded(symbols, kProteinSymbols, sizeof symbols);
        NoteRepair("DATATYPE=PROTEIN read");
    } else {
        SaveToken(type);
        return Fail(kDiscreteDataOnly);
    }
    return 0;
}

// SYMBOLS = "list" as the strict reading reads it, or SYMBOLS = word without quotes.
int NEXUSFile::ReadSymbolsRepairing() {
    EnteringStatement("SYMBOLS");
    if (!ExpectToken(kEquals, kExpectingEquals)) {
        return fileError;
    }
    GetToken(0);
    if (kind == kDoubleQuote) {
        if (GetStateSymbols() != 0) {
            return Fail(kInvalidSymbol);
        }
    } else if (kind == kWord || kind == kNumber) {
        NoteRepair("SYMBOLS without double quotes");
    } else {
        return Fail(kExpectingDoubleQuote);
    }
    symbolsGiven = true;
    if (dataType == kDataStandard) {
        CopyBounded(symbols, token.c_str(), sizeof symbols);
        return 0;
    }
    // For DNA, RNA and protein data the list adds to the symbols of the data type.
    NoteRepair("SYMBOLS added to those of the data type");
    std::size_t length = std::strlen(symbols);
    for (const char* c = token.c_str(); *c != '\0' && length + 1 < sizeof symbols; ++c) {
        if (std::strchr(symbols, *c) == nullptr) {
            symbols[length++] = *c;
            symbols[length] = '\0';
        }
    }
    return 0;
}

// CHARLABELS n label , ... : the number gives the character of the label that follows
// (k becomes its 0-based position and the label is the next token). Returns 1 when no
// label follows, so that the caller reads on.
int NEXUSFile::ReadNumberedLabelPosition(int& k) {
    NoteRepairOnce(kRepairNumberedLabels, "CHARLABELS with character numbers");
    int n = TruncateCount(BufferToNumber());
    error = 0;
    GetToken(0);
    if (kind != kWord) {
        return 1;
    }
    // A number beyond the matrix names no character: its label is passed over.
    k = n < 1 || n > blockChars ? blockChars : n - 1;
    return 0;
}

// Standard data whose symbols are digits (or "01" when no SYMBOLS list is given): the
// digits the list lacks are states after it, and the list keeps those the cells used
// (digits up to 9, as other readers take them). A digit that is the missing, gap or
// match character is none of them.
void NEXUSFile::PrepareRepairingSymbols() {
    declaredSymbols = static_cast<int>(std::strlen(symbols));
    if (dataType != kDataStandard) {
        return;
    }
    for (const char* c = symbols; *c != '\0'; ++c) {
        if (!IsDigit(*c)) {
            return;
        }
    }
    std::size_t length = std::strlen(symbols);
    // A list of repeated digits may nearly fill the symbols already: digits are added while
    // there is room.
    for (char digit = '0'; digit <= '9' && length + 1 < sizeof symbols; ++digit) {
        if (std::strchr(symbols, digit) == nullptr && digit != missingChar && digit != gapChar &&
            digit != matchChar) {
            symbols[length++] = digit;
            symbols[length] = '\0';
        }
    }
    digitsAsStates = static_cast<int>(length) > declaredSymbols;
}

void NEXUSFile::FinishRepairingSymbols() {
    if (!digitsAsStates) {
        return;
    }
    int kept = declaredSymbols;
    // A cell's set has 32 bits: symbols past them are never used.
    for (int k = declaredSymbols; symbols[k] != '\0' && k < 32; ++k) {
        if ((usedDigitBits >> k & 1u) != 0) {
            kept = k + 1;
        }
    }
    symbols[kept] = '\0';
}

// DNA, RNA and protein symbols of either case, and the ambiguity codes that are not
// symbols of their own, which read as positions after the list (`listLength` on) and are
// turned into the sets they stand for by ExpandAmbiguityCodes.
void NEXUSFile::AddCaseAndAmbiguityAliases(CellSymbols& table, std::size_t listLength) {
    const AmbiguityCode* codes = nullptr;
    std::size_t count = 0;
    if (dataType == kDataDNA) {
        codes = kDNACodes;
        count = sizeof kDNACodes / sizeof kDNACodes[0];
    } else if (dataType == kDataRNA) {
        codes = kRNACodes;
        count = sizeof kRNACodes / sizeof kRNACodes[0];
    } else if (dataType == kDataProtein) {
        codes = kProteinCodes;
        count = sizeof kProteinCodes / sizeof kProteinCodes[0];
    } else {
        return;
    }
    for (int k = 0; symbols[k] != '\0'; ++k) {
        if (IsAsciiLetter(symbols[k])) {
            table.AddAlias(OtherCase(symbols[k]), k);
        }
    }
    int next = static_cast<int>(listLength);
    for (std::size_t k = 0; k < count && next < 32; ++k) {
        if (table.Position(codes[k].symbol) >= 0) {
            continue;
        }
        std::uint32_t members = 0;
        for (const char* m = codes[k].members; *m != '\0'; ++m) {
            const char* found = std::strchr(symbols, *m);
            if (found != nullptr && found - symbols < 32) {
                members |= std::uint32_t{1} << (found - symbols);
            }
        }
        table.AddAlias(codes[k].symbol, next);
        table.AddAlias(OtherCase(codes[k].symbol), next);
        ambiguityCodes.emplace_back(next, static_cast<long>(members));
        if (codes[k].symbol == 'N') {
            everyBaseBits = members;
        }
        ++next;
    }
    int gap = gapChar != '\0' ? table.Position(gapChar) : -1;
    gapInSetBit = gap >= 0 && gap < 32 ? std::uint32_t{1} << gap : 0;
}

// N as EQUATE="N={ACGT}" gives it, the form a save writes for a DNA or RNA cell that may be
// any base: the uncertain set of the four bases (as the repairing reading takes N).
void NEXUSFile::AddEveryBaseCode(CellSymbols& table, std::size_t listLength) {
    if ((dataType != kDataDNA && dataType != kDataRNA) || table.Position('N') >= 0 ||
        listLength >= 32) {
        return;
    }
    const char* bases = dataType == kDataDNA ? "ACGT" : "ACGU";
    std::uint32_t members = 0;
    for (const char* m = bases; *m != '\0'; ++m) {
        const char* found = std::strchr(symbols, *m);
        if (found != nullptr && found - symbols < 32) {
            members |= std::uint32_t{1} << (found - symbols);
        }
    }
    const int position = static_cast<int>(listLength);
    table.AddAlias('N', position);
    ambiguityCodes.emplace_back(position, static_cast<long>(members));
    everyBaseBits = members;
}

// A cell as the repairing reading takes it: ambiguity codes become uncertain sets, and the
// digits and letters it used are reported once per matrix. A set of every base and the gap
// is the missing value, as the nucleotide data types define "?"; a cell cannot hold the
// gap with some states only, so such a set is refused (53).
int NEXUSFile::ExpandAmbiguityCodes(Cell& cell) {
    if (cell.set == kMissingOrGap) {
        return 0;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(cell.set);
    if (digitsAsStates) {
        usedDigitBits |= bits;
        if (declaredSymbols < 32 && bits >> declaredSymbols != 0) {
            NoteRepairOnce(kRepairDigits, "digits not among the symbols read as states");
        }
    }
    if (options.repair && cell.closer == 0 && dataType != kDataStandard) {
        int c = LastCharacterRead();
        if (c >= 'a' && c <= 'z' && std::strchr(symbols, c) == nullptr) {
            NoteRepairOnce(kRepairCase, "symbols read without regard to case");
        }
    }
    for (const std::pair<int, long>& code : ambiguityCodes) {
        std::uint32_t bit = std::uint32_t{1} << code.first;
        if ((bits & bit) != 0) {
            bits = (bits & ~bit) | static_cast<std::uint32_t>(code.second);
            if (cell.closer == 0) {
                cell.closer = '}';
            }
            if (options.repair) {
                NoteRepairOnce(kRepairAmbiguity, "ambiguity codes read as uncertain sets");
            }
        }
    }
    if (gapInSetBit != 0 && (bits & gapInSetBit) != 0 && cell.closer != 0) {
        bits &= ~gapInSetBit;
        if (everyBaseBits == 0 || (bits & everyBaseBits) != everyBaseBits) {
            char gap[2] = {gapChar, '\0'};
            SaveToken(gap);
            return kInvalidSymbol;
        }
        NoteRepairOnce(kRepairGapInSet, "a set of every base and the gap read as missing");
        cell.set = kMissingOrGap;
        cell.closer = missingChar;
        return 0;
    }
    cell.set = static_cast<long>(bits);
    return 0;
}

// Skips the commands of a block kept as it stands up to its END; (or ENDBLOCK;) as SkipBlock
// does, but passes over a command that does not begin with a word (an empty command ";;", a
// number, a word run into a quote) instead of stopping there: the block is kept as text, so
// its commands need not make sense. Returns 0, or the scanner's error at the end of input.
int NEXUSFile::SkipKeptBlockRepairing() {
    for (;;) {
        error = 0;
        GetToken(0);
        if (kind == kEnd) {
            error = kUnexpectedEndOfFile;
            return error;
        }
        if (kind == kWord && LookupCommand(token.c_str()) == kCmdEnd) {
            GetToken(0);
            return 0;
        }
        if (kind != kWord) {
            NoteRepairOnce(kRepairKeptCommands,
                           "a command of a kept block that does not begin with a word passed over");
        }
        if (kind != kSemicolon) {
            SkipCommand();
        }
    }
}

bool NEXUSFile::KeepsFurtherTaxaBlock(int code) const {
    return options.repair && code == kBlockTaxa && taxaBlocksRead > 0;
}

// The text up to the next double quote; the opening one has been read.
int NEXUSFile::ReadDoubleQuotedText(std::string& text) {
    NoteRepair("a text in double quotes");
    for (int c = ReadChar(); c != '"'; c = ReadChar()) {
        if (c == kEndOfInput) {
            return Fail(kUnexpectedEndOfFile);
        }
        text.push_back(static_cast<char>(c));
    }
    return 0;
}

// = word  or  = "text in double quotes", the text of a note.
int NEXUSFile::ReadNoteTextRepairing(std::string& text) {
    if (!ExpectToken(kEquals, kExpectingEquals)) {
        return fileError;
    }
    GetToken(0);
    if (kind == kWord) {
        text = token;
        return 0;
    }
    if (kind != kDoubleQuote) {
        return Fail(kExpectingString);
    }
    text.clear();
    return ReadDoubleQuotedText(text);
}

// A matrix before any taxa are named and without NTAX: each row up to the closing
// semicolon names a new taxon.
int NEXUSFile::ReadRowsUpToSemicolon(const CellSymbols& cellSymbols) {
    int rows = 0;
    firstRowIndex = 0;
    for (;;) {
        GetToken(0);
        if (kind == kSemicolon) {
            break;
        }
        if (kind != kWord) {
            return Fail(kExpectingTaxonName);
        }
        if (rows == 0) {
            NoteRepair("no taxa named before the matrix: its rows name them");
        }
        if (!WithinLimits(rows + 1, blockChars)) {
            return Fail(kTooManyTaxa);
        }
        StoreTaxonName(rows, WordAsName(token.c_str()));
        YieldToOthers();
        if (int code = ReadRowCells(cellSymbols, rows, 0, blockChars)) {
            return code;
        }
        WriteNewline();
        ++rows;
    }
    matrixSemicolonRead = true;
    blockTaxa = rows;
    int code = StoreNumberOfTaxa(rows);
    return code != 0 ? Fail(code) : 0;
}

// "." is the match character of many files that do not declare one; it is read as one
// when it is no other symbol of the matrix.
void NEXUSFile::PrepareUndeclaredMatchChar() {
    if (matchChar == '\0' && std::strchr(symbols, '.') == nullptr && missingChar != '.' &&
        gapChar != '.') {
        matchChar = '.';
        undeclaredMatch = true;
    }
}

void NEXUSFile::NoteUndeclaredMatchChar() {
    NoteRepairOnce(kRepairMatch, "\".\" read as the match character (no MATCHCHAR given)");
}

// A CHARSET inside a DATA or CHARACTERS block, where other programs write them: read as a
// character set once the matrix is read (its characters exist only then).
int NEXUSFile::DeferCharSet() {
    NoteRepair("a CHARSET inside the " + std::string(currentBlock) +
               " block read as a character set");
    const int line = GetTokenLine();
    StartRecording();
    const int code = SkipCommand();
    StopRecording();
    if (code != 0) {
        return Fail(error);
    }
    deferredCharSets.push_back(KeptCommand{currentBlock, "CHARSET", GetRecorded(), line});
    return 0;
}

int NEXUSFile::ReadDeferredCharSets() {
    std::vector<KeptCommand> pending;
    pending.swap(deferredCharSets);
    for (const KeptCommand& command : pending) {
        NXSet* set = CreateCharSet();
        if (set == nullptr) {
            continue;
        }
        std::istringstream text(command.text);
        NEXUSReader reader;
        reader.SetInput(text);
        int code = set->ReadName(reader);
        if (code == 0) {
            code = set->Read(reader, charCount);
        }
        if (code != 0) {
            // A form the reader does not read stays as it stood.
            delete set;
            keptCommands.push_back(
                KeptCommand{command.block, "CHARSET", "CHARSET" + command.text, command.line});
            continue;
        }
        StoreCharSet(set);
    }
    return 0;
}

// Text between blocks (or after the last) that is no block start: kept as a comment, which a
// save writes after the blocks (brackets in it become parentheses, so the comment ends
// where it should). The text runs from the token read to the next BEGIN, which is then
// read as a block's. True when a BEGIN follows.
bool NEXUSFile::KeepStrayText() {
    const int line = GetTokenLine();
    const int column = GetTokenColumn();
    while (kind != kEnd &&
           !(kind == kWord && !WasQuoted() && EqualIgnoringCase(token.c_str(), "BEGIN"))) {
        error = 0;
        GetToken(0);
    }
    const bool blockFollows = kind != kEnd;
    std::string text = GetRecorded();
    if (blockFollows && text.size() >= token.size()) {
        text.erase(text.size() - token.size());
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first != std::string::npos) {
        std::string comment = "[";
        for (std::size_t k = first; k <= last; ++k) {
            const char c = text[k];
            comment.push_back(c == '[' ? '(' : (c == ']' ? ')' : c));
        }
        comment += "]";
        keptBlocks.push_back(KeptBlock{"text outside blocks", comment, line});
        repairs.push_back(ReadingRepair{line, column, "text outside blocks kept as a comment"});
        ReportRepair(repairs.back());
    }
    if (blockFollows) {
        RestartRecordingWith(token);
    } else {
        StopRecording();
    }
    error = blockFollows ? 0 : kExpectingBegin;
    return blockFollows;
}
