// The repairing reading: the forms other programs write that the strict reading refuses.
// Each one read is recorded with its line and column (NoteRepair). A file that the strict
// reading accepts reads the same way here.
//
//   TAXA, DATA, CHARACTERS  TITLE, LINK and BLOCKID commands are passed over
//   DIMENSIONS              NTAX and NCHAR in either order; NTAX in a CHARACTERS block;
//                           more than 1,000 taxa, as many as the matrix can hold
//   FORMAT                  subcommands in any order, with or without values; SYMBOLS
//                           unquoted; DATATYPE=PROTEIN and NUCLEOTIDE
//   CHARSTATELABELS         n name / state names , ...
//   cells                   digits beyond "01" without SYMBOLS; DNA, RNA and protein
//                           symbols in either case and ambiguity codes as uncertain sets
//   a second matrix         kept as it stands
//   kept blocks             commands that do not begin with a word (";;") passed over
#include <cstring>

#include "model/Attribute.h"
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
    while (options.repair && kind == kWord &&
           (command == kCmdTitle || EqualIgnoringCase(token.c_str(), "LINK") ||
            EqualIgnoringCase(token.c_str(), "BLOCKID"))) {
        NoteRepair(UpperCase(token.c_str()) + " command passed over");
        bool title = command == kCmdTitle;
        if (GetToken(0) == kWord && title) {
            // Blocks kept as they stood may LINK to this block by its title.
            rewrittenTitles.emplace_back(token);
        }
        if (kind != kSemicolon && SkipCommand() != 0) {
            return kCmdNone;
        }
        command = GetCommand();
    }
    return command;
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

// CHARSTATELABELS n [name] [/ state...] , ... ;  the names of characters and of their states.
int NEXUSFile::ReadCharStateLabels() {
    EnteringCommand("CHARSTATELABELS");
    NoteRepair("CHARSTATELABELS read as CHARLABELS and STATELABELS");
    for (;;) {
        int n = 0;
        if (int code = ReadLabelledCharacter(n)) {
            return code;
        }
        if (n == 0) {
            return 0;
        }
        GetToken(0);
        if (kind == kWord || kind == kNumber) {
            if (std::strcmp(token.c_str(), "_") != 0) {
                StoreCharacterLabel(n - 1, WordAsName(token.c_str()));
            }
            GetToken(0);
        }
        if (kind == kSlash) {
            for (int s = 0; GetToken(0) == kWord || kind == kNumber; ++s) {
                StoreCharacterStateLabel(n - 1, s, StateLabelOfToken());
            }
        }
        if (kind == kSemicolon) {
            return 0;
        }
        if (kind != kComma) {
            return Fail(kSyntaxError);
        }
    }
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
    if (cell.closer == 0 && dataType != kDataStandard) {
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
            NoteRepairOnce(kRepairAmbiguity, "ambiguity codes read as uncertain sets");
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

// The name a LINK command gives after its "=" (quotes taken off), from `command`, the
// text from LINK up to its semicolon.
static std::string LinkedName(const std::string& command) {
    std::size_t equals = command.find('=');
    std::string name = equals == std::string::npos ? std::string() : command.substr(equals + 1);
    std::size_t first = name.find_first_not_of(" \t\r\n");
    std::size_t last = name.find_last_not_of(" \t\r\n;");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
        std::string unquoted;
        for (std::size_t k = 1; k + 1 < name.size(); ++k) {
            if (name[k] != '\'' || name[k - 1] != '\'') {
                unquoted.push_back(name[k]);
            }
        }
        return unquoted;
    }
    return name;
}

static bool NamesOneOf(const std::string& name, const std::vector<std::string>& titles) {
    for (const std::string& title : titles) {
        if (EqualIgnoringCase(title.c_str(), name.c_str())) {
            return true;
        }
    }
    return false;
}

// At a quote or an opening bracket, text[k]: the position after the quoted word or the
// comment it begins (comments nest, as the repairing reading takes them), or the end of
// the text when it does not close.
static std::size_t AfterQuoteOrComment(const std::string& text, std::size_t k) {
    if (text[k] == '\'') {
        const std::size_t end = text.find('\'', k + 1);
        return end == std::string::npos ? text.size() : end + 1;
    }
    int depth = 0;
    for (std::size_t i = k; i < text.size(); ++i) {
        if (text[i] == '[') {
            ++depth;
        } else if (text[i] == ']' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The position after the semicolon that ends the command beginning at text[k], passing
// over quoted words and comments as the reader does; npos when no semicolon ends it.
static std::size_t CommandEnd(const std::string& text, std::size_t k) {
    while (k < text.size()) {
        const char c = text[k];
        if (c == '\'' || c == '[') {
            k = AfterQuoteOrComment(text, k);
        } else if (c == ';') {
            return k + 1;
        } else {
            ++k;
        }
    }
    return std::string::npos;
}

// The text without the LINK commands (up to their semicolons) that name one of `titles`.
// Comments and quoted words are passed over whole, also inside a LINK command, so that
// what stays reads as the same tokens as before.
static std::string WithoutLinksTo(const std::string& text, const std::vector<std::string>& titles) {
    std::string kept;
    std::size_t k = 0;
    bool wordStart = true;
    while (k < text.size()) {
        char c = text[k];
        if (c == '[' || c == '\'') {
            const std::size_t end = AfterQuoteOrComment(text, k);
            kept.append(text, k, end - k);
            k = end;
            wordStart = false;
            continue;
        }
        if (wordStart && text.size() - k > 4 &&
            EqualIgnoringCase(text.substr(k, 4).c_str(), "LINK") && Scanner::IsBlank(text[k + 4])) {
            const std::size_t end = CommandEnd(text, k);
            if (end != std::string::npos &&
                NamesOneOf(LinkedName(text.substr(k, end - k)), titles)) {
                k = end;
                continue;
            }
        }
        wordStart = Scanner::IsBlank(c) || c == ';';
        kept.push_back(c);
        ++k;
    }
    return kept;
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

// The blocks written on saving have no titles, so a kept block's LINK to the taxa or the
// matrix that were read (and are written anew) would name nothing: the repairing reading
// drops such commands after the parse, when every title is known (the blocks then belong
// to the only taxa and matrix written). LINKs to blocks kept as they stood stay.
void NEXUSFile::DropLinksToRewrittenBlocks() {
    if (rewrittenTitles.empty()) {
        return;
    }
    for (KeptBlock& block : keptBlocks) {
        std::string text = WithoutLinksTo(block.text, rewrittenTitles);
        if (text != block.text) {
            block.text = text;
            repairs.push_back(ReadingRepair{block.line, 1,
                                            "LINK commands of the kept " + block.name +
                                                " block to the blocks written anew dropped"});
            ReportRepair(repairs.back());
        }
    }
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
