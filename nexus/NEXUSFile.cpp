// The NEXUS file loop and the two blocks that carry the matrix.
//
//   file        = #NEXUS { block } ;  anything that is not a block start ends the file
//   TAXA        = DIMENSIONS NTAX=n ; TAXLABELS name... ; END ;
//   DATA        = DIMENSIONS NTAX=n NCHAR=m ; FORMAT ... ; [CHARLABELS ...;]
//                 [STATELABELS ...;] [other commands] MATRIX rows ; END ;
//   CHARACTERS  = the same without NTAX (the taxa are known already)
#include "nexus/NEXUSFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "model/Attribute.h"
#include "model/CellCodes.h"
#include "model/DataElement.h"
#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/ReadingLog.h"

namespace {

const char kDNASymbols[] = "ACMGRSVTWYHKDB";
const char kRNASymbols[] = "ACMGRSVUWYHKDB";

// Symbols that may not stand for missing, gap or match.
bool IsForbiddenFormatSymbol(char c) {
    return c == '\0' || std::strchr(" \t\n\r()[]{},;=*'\"`/\\", c) != nullptr;
}

// The blocks other than the matrix blocks that the parser reads itself and does not keep
// as they stood (DISTANCES gives only its names, so the block is kept whole).
bool IsBlockRead(int code) {
    return code == kBlockTaxa || code == kBlockNotes || code == kBlockAssumptions ||
           code == kBlockSets || code == kBlockPaup;
}

// The offset in `text` of the character at `line` and `column`, when `text` starts at
// `startLine` and `startColumn` (lines end as the scanner ends them); npos when the text does
// not reach it.
std::size_t OffsetOf(const std::string& text, int startLine, int startColumn, int line,
                     int column) {
    int here = startLine;
    int at = startColumn;
    bool afterReturn = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (here == line && at == column) {
            return k;
        }
        const char c = text[k];
        if (c == '\n' || c == '\r') {
            here += c == '\r' || !afterReturn ? 1 : 0;
            at = 1;
        } else {
            ++at;
        }
        afterReturn = c == '\r';
    }
    return std::string::npos;
}

// True when only blanks, whole comments and "#" comment lines stand between `from` and
// `to`.
bool IsCommentLead(const std::string& text, std::size_t from, std::size_t to) {
    std::size_t at = from;
    while (at < to) {
        if (Scanner::IsBlank(text[at])) {
            ++at;
        } else if (text[at] == '#') {
            at = text.find_first_of("\r\n", at);
            at = at == std::string::npos ? text.size() : at;
        } else if (text[at] == '[') {
            int depth = 0;
            for (; at < to; ++at) {
                depth += text[at] == '[' ? 1 : (text[at] == ']' ? -1 : 0);
                if (depth == 0) {
                    break;
                }
            }
            if (at >= to) {
                return false;
            }
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

NEXUSFile::NEXUSFile()
    : fileError(0),
      errorEnd(0),
      errorStart(0),
      taxaCount(0),
      charCount(0),
      taxaDefined(false),
      missingChar('?'),
      gapChar('-'),
      matchChar('\0'),
      dataType(2),
      blockTaxa(0),
      blockChars(0),
      defaultType(0),
      polytCount(0),
      maxTaxa(1000),
      errorLine(0),
      errorColumn(0),
      interleaved(false),
      matrixRead(false),
      matchBit(0),
      firstRowIndex(0),
      trace(&std::cout),
      symbolsGiven(false),
      digitsAsStates(false),
      usedDigitBits(0),
      gapInSetBit(0),
      everyBaseBits(0),
      declaredSymbols(2),
      matrixRepairNotes(0),
      taxaBlocksRead(0),
      pendingCommand(-1),
      matrixSemicolonRead(false),
      undeclaredMatch(false) {
    errorToken[0] = '\0';
    std::strcpy(symbols, "01");
}

NEXUSFile::~NEXUSFile() {
    for (NXObject* set = charSets.FirstElement(); set != nullptr; set = charSets.NextElement()) {
        delete set;
    }
    charSets.Clear();
}

void NEXUSFile::SetStream(std::istream& in) {
    SetInput(in);
}

int NEXUSFile::IsNEXUSFile() {
    return NEXUSReader::IsNEXUSFile();
}

int NEXUSFile::Fail(int code) {
    CopyBounded(errorToken, GetOffendingToken(), sizeof errorToken);
    errorEnd = static_cast<int>(position);
    errorStart = errorEnd - static_cast<int>(std::strlen(errorToken));
    if (errorStart < 0) {
        errorStart = 0;
    }
    errorLine = GetTokenLine();
    errorColumn = GetTokenColumn();
    fileError = code;
    return code;
}

bool NEXUSFile::ExpectToken(int expected, NEXUSError code) {
    if (GetToken(0) == expected) {
        return true;
    }
    Fail(code);
    return false;
}

bool NEXUSFile::ExpectCommand(int expected, NEXUSError code) {
    if (GetCommand() == expected) {
        return true;
    }
    Fail(code);
    return false;
}

bool NEXUSFile::ExpectBlockCommand(int expected, NEXUSError code) {
    if (GetBlockCommand() == expected) {
        return true;
    }
    Fail(code);
    return false;
}

int NEXUSFile::TruncateCount(double value) {
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int NEXUSFile::Parse() {
    fileError = 0;
    int blocksRead = 0;
    SetNestedComments(options.repair);
    SetDigitWords(options.repair);
    SetHashCommentLines(options.repair);
    for (;;) {
        // A block the reader skips is kept as it stands, from its BEGIN on.
        StartRecording();
        int code = GetBlock();
        if (options.repair && error == kExpectingBegin && kind != kEnd && KeepStrayText()) {
            code = GetBlockAfterBegin();
        }
        if (IsBlockRead(code) && !KeepsFurtherTaxaBlock(code)) {
            StopRecording();
        }
        if (error != 0) {
            StopRecording();
            // The end of input, or something that is not a block start: the file ends here.
            if (kind != kEnd) {
                return EndAtStrayText(blocksRead);
            }
            KeepClosingComments();
            break;
        }
        ++blocksRead;
        switch (code) {
            case kBlockData:
            case kBlockCharacters: {
                const char* name = code == kBlockData ? "DATA" : "CHARACTERS";
                if (matrixRead) {
                    if (options.repair) {
                        ReadSecondMatrix(name);
                        break;
                    }
                    // One matrix per file: a second one would be laid over the first.
                    StopRecording();
                    SaveToken(name);
                    return Fail(kUnexpectedBlock);
                }
                StopRecording();
                EnteringBlock(name);
                currentBlock = name;
                DoDATABlock(code == kBlockCharacters ? 1 : 0);
                matrixRead = true;
                break;
            }
            case kBlockTaxa:
                if (KeepsFurtherTaxaBlock(code)) {
                    NoteRepair("a further TAXA block is kept as it stands");
                    SkipAndKeepBlock(code);
                    break;
                }
                EnteringBlock("TAXA");
                currentBlock = "TAXA";
                DoTAXABlock();
                ++taxaBlocksRead;
                break;
            case kBlockDistances:
                EnteringBlock("DISTANCES");
                currentBlock = "DISTANCES";
                DoDISTANCESBlock();
                StopRecording();
                if (fileError == 0) {
                    KeepRecordedBlock("DISTANCES");
                }
                break;
            case kBlockNotes:
                EnteringBlock("NOTES");
                currentBlock = "NOTES";
                DoNOTESBlock();
                break;
            case kBlockAssumptions:
                EnteringBlock("ASSUMPTIONS");
                currentBlock = "ASSUMPTIONS";
                DoASSUMPTIONSBlock();
                break;
            case kBlockSets:
                EnteringBlock("SETS");
                currentBlock = "SETS";
                DoSETSBlock();
                break;
            case kBlockPaup:
                EnteringBlock("PAUP");
                DoPAUPBlock();
                break;
            default:
                if (SkipAndKeepBlock(code) != 0) {
                    return fileError;
                }
                break;
        }
        if (fileError != 0) {
            break;
        }
    }
    if (GetNestedCommentLine() > 0) {
        repairs.push_back(ReadingRepair{GetNestedCommentLine(), GetNestedCommentColumn(),
                                        "a comment inside a comment"});
        ReportRepair(repairs.back());
    }
    if (GetHashLineLine() > 0) {
        repairs.push_back(ReadingRepair{GetHashLineLine(), GetHashLineColumn(),
                                        "lines beginning with \"#\" read as comments"});
        ReportRepair(repairs.back());
    }
    if (GetDigitWordLine() > 0) {
        repairs.push_back(ReadingRepair{GetDigitWordLine(), GetDigitWordColumn(),
                                        "words that start with digits"});
        ReportRepair(repairs.back());
    }
    return fileError;
}

// Comments after the last block (the repairing reading's comment of text outside blocks
// among them) are kept, so that a save writes them again.
void NEXUSFile::KeepClosingComments() {
    if (GetDroppedLeadBytes() > 0) {
        char warning[200];
        std::snprintf(warning, sizeof warning,
                      "The %lld bytes of comments after the last block are not kept: read from a "
                      "pipe, text that long is not held.",
                      GetDroppedLeadBytes());
        ShowWarning(warning);
        return;
    }
    const std::string& text = GetRecorded();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text[first] != '[') {
        return;
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    keptBlocks.push_back(KeptBlock{"comments after the last block",
                                   text.substr(first, last - first + 1), GetRecordingLine()});
}

// Text that is not a block start ends the file quietly when nothing but more such text
// follows. When no block has been read, or a block start follows later, stopping there
// would drop what the file holds: the stray text is then an error.
int NEXUSFile::EndAtStrayText(int blocksRead) {
    int code = error;
    Fail(code);
    bool blockFollows = false;
    while (!blockFollows && GetToken(0) != kEnd) {
        blockFollows = kind == kWord && EqualIgnoringCase(token.c_str(), "BEGIN");
    }
    SaveToken(errorToken);
    if (blocksRead == 0 || blockFollows) {
        return code;
    }
    fileError = 0;
    return 0;
}

// A block this reader does not read, kept as it stands. A listed name has been followed by
// its semicolon already; an unlisted one is still in `token`.
int NEXUSFile::SkipAndKeepBlock(int code) {
    char name[kTokenSize];
    CopyBounded(name, code != kBlockNone ? BlockName(code) : token.c_str(), sizeof name);
    SkippingBlock(name);
    if (code == kBlockNone && GetToken(0) != kSemicolon) {
        StopRecording();
        return Fail(kExpectingSemicolon);
    }
    const int line = GetTokenLine();
    const int skipped = options.repair ? SkipKeptBlockRepairing() : SkipBlock();
    StopRecording();
    if (skipped != 0 && kind != kEnd) {
        // The commands could not be followed to the block's END: what was read of it is not
        // kept, since a save would write the block without its end (and without the rest).
        char text[300];
        std::snprintf(text, sizeof text,
                      "The %.64s block of line %d could not be read to its end (line %d, column "
                      "%d): it is not kept, so a save leaves it out; reading with repairs keeps "
                      "it whole.",
                      name, line, GetTokenLine(), GetTokenColumn());
        NoteLeftOut(text);
        return 0;
    }
    KeepRecordedBlock(name);
    return 0;
}

// The recorded text from its first character that is not a blank (the BEGIN, or a comment
// standing before it). The heading comment of a save is not the block's: every save writes
// it anew, so a file without taxa (whose first block is kept) would otherwise gain one
// heading per save.
void NEXUSFile::KeepRecordedBlock(const char* name) {
    const std::string& text = GetRecorded();
    if (GetDroppedLeadBytes() > 0) {
        char warning[300];
        std::snprintf(warning, sizeof warning,
                      "The %lld bytes of comments before the %.64s block of line %d are not kept "
                      "with it: read from a pipe, text that long before a block is not held.",
                      GetDroppedLeadBytes(), name, GetTokenLine());
        ShowWarning(warning);
    }
    std::size_t start = text.find_first_not_of(" \t\r\n");
    static const char kHeading[] = "[ File saved by Tavik version ";
    if (start != std::string::npos && text.compare(start, sizeof kHeading - 1, kHeading) == 0) {
        const std::size_t end = text.find(']', start);
        start = end == std::string::npos ? end : text.find_first_not_of(" \t\r\n", end + 1);
    }
    if (start == std::string::npos) {
        return;
    }
    // When the recording began inside a comment or a quoted word the reader had taken
    // already (after a block it could not follow), what stands before the BEGIN is the rest
    // of that text: a save would write it bare, and read back it would run into the blocks
    // around it. The kept text then starts at the BEGIN.
    const std::size_t begin =
        OffsetOf(text, GetRecordingLine(), GetRecordingColumn(), GetBeginLine(), GetBeginColumn());
    if (begin != std::string::npos && begin >= start && !IsCommentLead(text, start, begin)) {
        start = begin;
    }
    int line = GetRecordingLine();
    for (std::size_t k = 0; k < start; ++k) {
        // LF, CR LF and CR alone each end a line.
        line += text[k] == '\n' || (text[k] == '\r' && (k + 1 >= start || text[k + 1] != '\n'));
    }
    keptBlocks.push_back(KeptBlock{name, text.substr(start), line});
}

void NEXUSFile::NoteLeftOut(const std::string& text) {
    leftOut.push_back(text);
    ShowWarning(text.c_str());
}

const char* NEXUSFile::StripUnderscores(const char* text) {
    stripped = text;
    for (char& c : stripped) {
        if (c == '_') {
            c = ' ';
        }
    }
    return stripped.c_str();
}

int NEXUSFile::EndTaxaBlock() {
    int command = GetBlockCommand();
    while (kind == kWord && IsHeadingCommand(token.c_str())) {
        if (int code = KeepOtherCommand("TAXA")) {
            return code;
        }
        command = GetBlockCommand();
    }
    if (command != kCmdEnd) {
        return Fail(kUnexpectedEndOfFile);
    }
    EnteringCommand("ENDBLOCK");
    if (!ExpectToken(kSemicolon, kExpectingSemicolon)) {
        return fileError;
    }
    return 0;
}

// END ; after the matrix. The repairing reading reads the CHARSET commands other programs
// put there first.
int NEXUSFile::EndTaxaOrDataBlock() {
    int command = GetBlockCommand();
    while (options.repair && command == kCmdCharset && std::strcmp(currentBlock, "TAXA") != 0 &&
           std::strcmp(currentBlock, "DISTANCES") != 0) {
        if (int code = DeferCharSet()) {
            return code;
        }
        command = GetBlockCommand();
    }
    if (command != kCmdEnd) {
        return Fail(kUnexpectedEndOfFile);
    }
    EnteringCommand("ENDBLOCK");
    if (!ExpectToken(kSemicolon, kExpectingSemicolon)) {
        return fileError;
    }
    return 0;
}

int NEXUSFile::CheckDimensions(int ntax, int nchar) {
    if (!WithinLimits(ntax, nchar)) {
        return kInsufficientMemory;
    }
    return 0;
}

// DIMENSIONS NTAX=n ;   of the TAXA and DISTANCES blocks. Known taxa are only looked up
// later, so their count stays.
int NEXUSFile::ReadTaxaDimensions(int& n) {
    if (!ExpectBlockCommand(kCmdDimensions, kExpectingDimensions)) {
        return fileError;
    }
    EnteringCommand("DIMENSIONS");
    if (!ExpectCommand(kCmdNtax, kExpectingNtax)) {
        return fileError;
    }
    EnteringStatement("NTAX");
    double value = 0;
    int code = GetValueCommand(value);
    if (code != 0) {
        return Fail(code);
    }
    n = TruncateCount(value);
    if (!taxaDefined && (code = StoreNumberOfTaxa(n)) != 0) {
        return Fail(code);
    }
    YieldToOthers();
    return 0;
}

// TAXA: DIMENSIONS NTAX=n ; TAXLABELS name... ; END ;
int NEXUSFile::DoTAXABlock() {
    fileError = 0;
    int n = 0;
    int code = ReadTaxaDimensions(n);
    if (code != 0) {
        return code;
    }
    if (!ExpectBlockCommand(kCmdTaxlabels, kExpectingTaxlabels)) {
        return fileError;
    }
    EnteringCommand("TAXLABELS");
    PrepareTaxonLabels();
    // When an earlier block has named the taxa, this list must name the same ones.
    bool checkOnly = taxaDefined;
    if (checkOnly && n != taxaCount) {
        SaveToken("TAXA");
        return Fail(kUnexpectedBlock);
    }
    // A block of no taxa lists no names (an empty matrix is saved that way).
    int i = 0;
    while (i < n) {
        if (GetToken(0) != kWord) {
            code = kExpectingTaxonName;
            break;
        }
        if (!checkOnly) {
            StoreTaxonName(i, WordAsName(token.c_str()));
        } else if (LookUpTaxonName(WordAsName(token.c_str())) < 0) {
            code = kUnknownLabel;
            break;
        }
        ++i;
    }
    YieldToOthers();
    if (code != 0) {
        return Fail(code);
    }
    taxaDefined = true;
    if (!ExpectToken(kSemicolon, kExpectingSemicolon)) {
        return fileError;
    }
    if ((code = EndTaxaBlock()) != 0) {
        return code;
    }
    if (!checkOnly) {
        taxaCount = n;
    }
    StoreComments(GetComments());
    return 0;
}

// DATA and CHARACTERS blocks.
int NEXUSFile::DoDATABlock(int isCharacters) {
    fileError = 0;
    interleaved = false;
    missingChar = '?';
    gapChar = '-';
    matchChar = '\0';
    dataType = 2;
    blockTaxa = taxaCount;
    blockChars = 0;
    std::strcpy(symbols, "01");
    symbolsGiven = false;
    digitsAsStates = false;
    ambiguityCodes.clear();
    usedDigitBits = 0;
    gapInSetBit = 0;
    everyBaseBits = 0;
    matrixRepairNotes = 0;
    pendingCommand = -1;
    matrixSemicolonRead = false;
    undeclaredMatch = false;
    everyBaseEquated = false;
    int code = options.repair ? ReadDataDimensionsRepairing(isCharacters)
                              : ReadDataDimensions(isCharacters);
    if (code == 0) {
        code = options.repair ? ReadDataFormatRepairing() : ReadDataFormat();
    }
    if (code != 0) {
        return code;
    }
    if (options.repair) {
        PrepareRepairingSymbols();
    }
    PrepareCharacterMatrix();
    if ((code = ReadCommandsBeforeMatrix()) != 0) {
        return code;
    }
    if ((code = ReadMatrix()) != 0) {
        return code;
    }
    return ReadDeferredCharSets();
}

// DIMENSIONS [NTAX=n] NCHAR=m ;
int NEXUSFile::ReadDataDimensions(int isCharacters) {
    if (!ExpectBlockCommand(kCmdDimensions, kExpectingDimensions)) {
        return fileError;
    }
    EnteringCommand("DIMENSIONS");
    double value = 0;
    int code;
    if (!isCharacters) {
        if (!ExpectCommand(kCmdNtax, kExpectingNtax)) {
            return fileError;
        }
        EnteringStatement("NTAX");
        if ((code = GetValueField(value)) != 0) {
            return Fail(code);
        }
        if ((code = StoreDataTaxaCount(TruncateCount(value))) != 0) {
            return Fail(code);
        }
    }
    if (!ExpectCommand(kCmdNchar, kExpectingNchar)) {
        return fileError;
    }
    EnteringStatement("NCHAR");
    if ((code = GetValueField(value)) != 0) {
        return Fail(code);
    }
    int m = TruncateCount(value);
    if ((code = CheckDimensions(taxaCount, m)) != 0) {
        return Fail(code);
    }
    if (!ExpectToken(kSemicolon, kExpectingSemicolon)) {
        return fileError;
    }
    blockChars = m;
    StoreNumberOfCharacters(m);
    YieldToOthers();
    return 0;
}

// FORMAT subcommand... ;
int NEXUSFile::ReadDataFormat() {
    if (!ExpectCommand(kCmdFormat, kExpectingFormat)) {
        return fileError;
    }
    EnteringCommand("FORMAT");
    int previous = kCmdNone;
    for (;;) {
        int subcommand = GetCommand();
        if (subcommand == kCmdNone) {
            break;
        }
        int code = ReadFormatSubcommand(subcommand);
        if (code != 0) {
            return code;
        }
        previous = subcommand;
    }
    if (kind == kEquals) {
        // A keyword with a value that FORMAT does not read (such as INTERLEAVE=NO): the
        // value and the rest of the command are passed over.
        error = 0;
        if (previous == kCmdInterleave && GetToken(0) == kWord &&
            EqualIgnoringCase(token.c_str(), "NO")) {
            interleaved = false;
        }
        if (kind != kSemicolon && SkipCommand() != 0) {
            return Fail(error);
        }
    }
    error = 0;
    return 0;
}

int NEXUSFile::ReadFormatSubcommand(int subcommand) {
    switch (subcommand) {
        case kCmdDatatype: {
            EnteringStatement("DATATYPE");
            char type[64];
            int code = GetStringField(type, sizeof type);
            if (code != 0) {
                return Fail(code);
            }
            if (EqualIgnoringCase(type, "DNA")) {
                dataType = 0;
                CopyBounded(symbols, kDNASymbols, sizeof symbols);
            } else if (EqualIgnoringCase(type, "RNA")) {
                dataType = 1;
                CopyBounded(symbols, kRNASymbols, sizeof symbols);
            } else if (EqualIgnoringCase(type, "STANDARD")) {
                dataType = 2;
                CopyBounded(symbols, "01", sizeof symbols);
            } else {
                return Fail(kSyntaxError);
            }
            return 0;
        }
        case kCmdMissing:
            EnteringStatement("MISSING");
            return ReadFormatSymbol(missingChar);
        case kCmdGap:
            EnteringStatement("GAP");
            return ReadFormatSymbol(gapChar);
        case kCmdMatchchar:
            EnteringStatement("MATCHCHAR");
            return ReadFormatSymbol(matchChar);
        case kCmdSymbols:
            EnteringStatement("SYMBOLS");
            return ReadSymbolsList();
        case kCmdEquate:
            EnteringStatement("EQUATE");
            return SkipEquateList();
        case kCmdInterleave:
            EnteringStatement("INTERLEAVE");
            interleaved = true;
            return 0;
        case kCmdRespectcase:
            SkippingStatement("RESPECTCASE");
            return 0;
        default:
            return 0;
    }
}

// = x  for MISSING, GAP and MATCHCHAR
int NEXUSFile::ReadFormatSymbol(char& target) {
    char symbol = '\0';
    int code = GetSymbolField(symbol);
    if (code != 0) {
        return Fail(code);
    }
    if (IsForbiddenFormatSymbol(symbol)) {
        return Fail(kInvalidSymbol);
    }
    target = symbol;
    return 0;
}

// SYMBOLS = " list "
int NEXUSFile::ReadSymbolsList() {
    if (!ExpectToken(kEquals, kExpectingEquals)) {
        return fileError;
    }
    if (!ExpectToken(kDoubleQuote, kExpectingDoubleQuote)) {
        return fileError;
    }
    if (GetStateSymbols() != 0) {
        return Fail(kInvalidSymbol);
    }
    CopyBounded(symbols, token.c_str(), sizeof symbols);
    return 0;
}

// EQUATE = " ... " : read and not applied, except N={ACGT} (N={ACGU} for RNA), which a save
// writes for the cells of a nucleotide matrix that may be any base.
int NEXUSFile::SkipEquateList() {
    if (!ExpectToken(kEquals, kExpectingEquals)) {
        return fileError;
    }
    if (!ExpectToken(kDoubleQuote, kExpectingDoubleQuote)) {
        return fileError;
    }
    std::string list;
    while (GetToken(0) != kDoubleQuote && kind != kEnd) {
        list += token;
    }
    everyBaseEquated =
        EqualIgnoringCase(list.c_str(), "N={ACGT}") || EqualIgnoringCase(list.c_str(), "N={ACGU}");
    return 0;
}

// Commands between FORMAT and MATRIX.
int NEXUSFile::ReadCommandsBeforeMatrix() {
    for (;;) {
        int command = pendingCommand >= 0 ? pendingCommand : GetBlockCommand();
        pendingCommand = -1;
        if (command == kCmdMatrix) {
            return 0;
        }
        int code = 0;
        if (command == kCmdCharlabels) {
            code = ReadCharacterLabels();
        } else if (options.repair && command == kCmdCharset) {
            code = DeferCharSet();
        } else if (kind == kWord && EqualIgnoringCase(token.c_str(), "CHARSTATELABELS")) {
            code = ReadCharStateLabels();
        } else if (command == kCmdStatelabels) {
            code = ReadStateLabels();
        } else if (command == kCmdEnd || command == kCmdTaxlabels) {
            // TAXLABELS names the rows, which the matrix and the TAXA block of a save name.
            // A block without MATRIX: the strict reading goes on over the next blocks, and
            // fails at the end of input, as it always has.
            code = SkipOtherCommand();
        } else {
            code = KeepOtherCommand(currentBlock);
        }
        if (code != 0) {
            return code;
        }
    }
}

// CHARLABELS label... ;   ("_" alone leaves a character unlabelled)
int NEXUSFile::ReadCharacterLabels() {
    EnteringCommand("CHARLABELS");
    for (int k = 0;; ++k) {
        GetToken(0);
        if (kind == kSemicolon) {
            return 0;
        }
        if (options.repair && kind == kNumber && ReadNumberedLabelPosition(k) != 0 &&
            kind == kSemicolon) {
            return 0;
        }
        if (options.repair && kind == kComma) {
            // The numbered form separates its labels with commas.
            --k;
            continue;
        }
        if (kind != kWord) {
            return Fail(kSyntaxError);
        }
        if (k < blockChars && std::strcmp(token.c_str(), "_") != 0) {
            StoreCharacterLabel(k, WordAsName(token.c_str()));
        }
    }
}

// CHARSTATELABELS n [name] [/ state...] , ... ;  the names of characters and of their
// states. Files were read without these names before, and none was refused for them: when
// the strict reading cannot follow the command, it keeps the names read so far, passes over
// the rest of the command and says what was left out.
int NEXUSFile::ReadCharStateLabels() {
    EnteringCommand("CHARSTATELABELS");
    charStateLabelsRead = true;
    const int line = GetTokenLine();
    const int code = ReadCharStateLabelEntries();
    if (code == 0 || options.repair) {
        return code;
    }
    char text[400];
    std::snprintf(text, sizeof text,
                  "The CHARSTATELABELS command of line %d could not be read from line %d, "
                  "column %d (%s): the names from there on are not read.",
                  line, GetTokenLine(), GetTokenColumn(), GetErrorMsg(code));
    fileError = 0;
    error = 0;
    if (kind != kSemicolon && kind != kEnd && SkipCommand() != 0) {
        return Fail(error);
    }
    NoteLeftOut(text);
    return 0;
}

// The entries of CHARSTATELABELS up to its semicolon.
int NEXUSFile::ReadCharStateLabelEntries() {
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
            for (int s = 0;; ++s) {
                GetToken(0);
                if (options.repair && kind == kDoubleQuote) {
                    std::string quoted;
                    if (ReadDoubleQuotedText(quoted) != 0) {
                        return fileError;
                    }
                    StoreCharacterStateLabel(n - 1, s, quoted.c_str());
                    continue;
                }
                if (kind != kWord && kind != kNumber) {
                    break;
                }
                if (int code = StoreCharacterStateLabel(n - 1, s, StateLabelOfToken())) {
                    return Fail(code);
                }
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

// The token that begins an entry of STATELABELS or CHARSTATELABELS: the number of a
// character of the block, which `n` receives (counting from 1), or the command's
// semicolon, for which `n` is 0. Returns 0 or the code of the failure.
int NEXUSFile::ReadLabelledCharacter(int& n) {
    GetToken(0);
    n = 0;
    if (kind == kSemicolon) {
        return 0;
    }
    if (kind != kNumber) {
        return Fail(kSyntaxError);
    }
    n = TruncateCount(BufferToNumber());
    error = 0;
    if (n < 1 || n > blockChars) {
        return Fail(kCharacterOutOfRange);
    }
    return 0;
}

// A state label as stored: "_" (a state without a name) as it stands, any other word as a
// name.
const char* NEXUSFile::StateLabelOfToken() {
    return std::strcmp(token.c_str(), "_") == 0 ? "_" : WordAsName(token.c_str());
}

// STATELABELS n label... [, n label...] ;
int NEXUSFile::ReadStateLabels() {
    EnteringCommand("STATELABELS");
    for (;;) {
        int n = 0;
        if (int code = ReadLabelledCharacter(n)) {
            return code;
        }
        if (n == 0) {
            return 0;
        }
        for (int s = 0;; ++s) {
            GetToken(0);
            if (kind == kComma) {
                break;
            }
            if (kind == kSemicolon) {
                return 0;
            }
            if (options.repair && kind == kDoubleQuote) {
                std::string quoted;
                if (ReadDoubleQuotedText(quoted) != 0) {
                    return fileError;
                }
                StoreCharacterStateLabel(n - 1, s, quoted.c_str());
                continue;
            }
            if (kind != kWord && kind != kNumber) {
                return Fail(kSyntaxError);
            }
            if (int code = StoreCharacterStateLabel(n - 1, s, StateLabelOfToken())) {
                return Fail(code);
            }
        }
    }
}

// MATRIX rows ; END ;
int NEXUSFile::ReadMatrix() {
    YieldToOthers();
    EnteringCommand("MATRIX");
    if (options.repair) {
        PrepareUndeclaredMatchChar();
    }
    // The cell symbols: the state symbols, then missing, gap and match characters.
    char cellSymbols[kSymbolsSize + 4];
    CopyBounded(cellSymbols, symbols, kSymbolsSize + 1);
    std::size_t length = std::strlen(cellSymbols);
    cellSymbols[length++] = missingChar;
    if (gapChar != '\0') {
        cellSymbols[length++] = gapChar;
    }
    if (matchChar != '\0') {
        cellSymbols[length++] = matchChar;
    }
    cellSymbols[length] = '\0';
    CopyBounded(cellSymbolList, cellSymbols, sizeof cellSymbolList);
    matchBit = 0;
    if (matchChar != '\0') {
        std::size_t match = std::strchr(cellSymbols, matchChar) - cellSymbols;
        if (match < 32) {
            matchBit = static_cast<long>(std::uint32_t{1} << match);
        }
    }
    firstRow.clear();
    // Both grow with the lines read, not with the declared number of rows.
    rowOfLine.clear();
    rowTaken.clear();
    CellSymbols table(cellSymbols);
    if (options.repair) {
        AddCaseAndAmbiguityAliases(table, length);
    } else if (everyBaseEquated) {
        AddEveryBaseCode(table, length);
    }
    // Where the repairing reading gives the gap a state bit, it judges a set holding the
    // gap itself; elsewhere the gap inside a set names no state and is passed over.
    gapMembersKept = gapInSetBit != 0;
    PreparePlainCells(table);
    int code = 0;
    if (options.repair && blockTaxa == 0 && !taxaDefined && !interleaved) {
        code = ReadRowsUpToSemicolon(table);
    } else {
        code = interleaved ? ReadInterleavedMatrixRows(table) : ReadPlainMatrixRows(table);
    }
    if (code != 0) {
        return code;
    }
    // Names stored by the rows are the file's taxa: a later block looks them up.
    taxaDefined = true;
    if (options.repair) {
        FinishRepairingSymbols();
    }
    if (!matrixSemicolonRead && !ExpectToken(kSemicolon, kExpectingSemicolon)) {
        return fileError;
    }
    StoreComments(GetComments());
    if ((code = ValidateCharacterMatrix()) != 0) {
        return Fail(code);
    }
    return EndTaxaOrDataBlock();
}

// The name at the start of matrix line i, the line's first appearance (it stores the name
// unless the taxa are known), and the row that the line's cells belong to. When the taxa
// are known, a line goes to the taxon it names, unless that taxon already has its line (a
// name given twice): then, as when the name is not found, to the row at the line's
// position.
int NEXUSFile::ReadRowName(int i, int& row) {
    if (!ExpectToken(kWord, kExpectingTaxonName)) {
        return fileError;
    }
    row = i;
    if (taxaDefined) {
        int found = LookUpTaxonName(WordAsName(token.c_str()));
        bool taken = found >= 0 && static_cast<std::size_t>(found) < rowTaken.size() &&
                     rowTaken[static_cast<std::size_t>(found)];
        if (found >= 0 && found < taxaCount && !taken) {
            row = found;
        }
    } else {
        StoreTaxonName(i, WordAsName(token.c_str()));
    }
    if (static_cast<std::size_t>(row) >= rowTaken.size()) {
        rowTaken.resize(static_cast<std::size_t>(row) + 1, false);
    }
    rowTaken[static_cast<std::size_t>(row)] = true;
    // First appearances come in line order, so line i is the next entry.
    rowOfLine.push_back(row);
    return 0;
}

// Names of interleaved lines are matched without regard to case, an underscore matching a
// blank, as taxon names are looked up.
std::string NEXUSFile::LineNameKey(const char* name) {
    std::string key(name);
    for (char& c : key) {
        c = c == '_' ? ' ' : AsciiUpper(c);
    }
    return key;
}

// The name at the start of a line after the first pass of an interleaved matrix, and the row
// of the first-pass line of that name (of the first such line whose row is not complete,
// when several have it). A name no first-pass line has is an error, and so is the end of
// the matrix while a row lacks cells.
int NEXUSFile::ReadLaterRowName(const std::vector<int>& filled, int& row) {
    if (GetToken(0) == kSemicolon) {
        for (std::size_t line = 0; line < rowOfLine.size(); ++line) {
            if (filled[static_cast<std::size_t>(rowOfLine[line])] < blockChars) {
                SaveToken(lineNames[line].c_str());
                return Fail(kShortRow);
            }
        }
    }
    if (kind != kWord) {
        return Fail(kExpectingTaxonName);
    }
    // The host sees every name a line gives, as in the first pass.
    LookUpTaxonName(WordAsName(token.c_str()));
    auto found = linesOfName.find(LineNameKey(WordAsName(token.c_str())));
    if (found == linesOfName.end()) {
        return Fail(kUnknownLabel);
    }
    row = rowOfLine[static_cast<std::size_t>(found->second.front())];
    for (int line : found->second) {
        const int candidate = rowOfLine[static_cast<std::size_t>(line)];
        if (filled[static_cast<std::size_t>(candidate)] < blockChars) {
            row = candidate;
            break;
        }
    }
    return 0;
}

// Each byte that is one whole cell needing nothing but storing (a state symbol, the missing
// or the gap symbol, not the match character, not one the repairing reading turns into
// something else or reports), with the code of the cell it stands for; every other byte
// 0. A byte gets a code exactly when ReadCell would give a single-character cell of it that
// StoreCharacterStateSet stores as that code.
void NEXUSFile::PreparePlainCells(const CellSymbols& table) {
    const bool expanding = !ambiguityCodes.empty() || digitsAsStates;
    for (int c = 0; c < 256; ++c) {
        plainCells[c] = 0;
        const int p = table.Position(c);
        if (p < 0) {
            continue;
        }
        const char x = static_cast<char>(c);
        long set = kMissingOrGap;
        char closer = x;
        if (x != missingChar && x != gapChar) {
            if (p >= Character::kMaxStates) {
                continue;
            }
            set = static_cast<long>(std::uint32_t{1} << p);
            closer = 0;
            if (set == matchBit) {
                continue;
            }
            if (expanding) {
                const bool beyondDeclared =
                    digitsAsStates && declaredSymbols < 32 && p >= declaredSymbols;
                const bool otherCase = dataType != kDataStandard && c >= 'a' && c <= 'z' &&
                                       std::strchr(symbols, c) == nullptr;
                bool ambiguous = false;
                for (const std::pair<int, long>& code : ambiguityCodes) {
                    ambiguous = ambiguous || code.first == p;
                }
                if (beyondDeclared || otherCase || ambiguous) {
                    continue;
                }
            }
        }
        Attribute::AttributeType type = Attribute::kStateSet;
        int interpretation = Attribute::kNoInterpretation;
        CellValueOf(closer, type, interpretation);
        const CellCode code = CellCodes::Of(set, type, interpretation);
        plainCells[c] = CellCodes::IsValue(code) ? code : 0;
    }
}

void NEXUSFile::CellValueOf(char closer, Attribute::AttributeType& type,
                            int& interpretation) const {
    type = Attribute::kStateSet;
    if (closer != '\0' && closer == gapChar) {
        type = Attribute::kInapplicable;
    } else if (closer != '\0' && closer == missingChar) {
        type = Attribute::kMissing;
    }
    interpretation = closer == ')'   ? Attribute::kPolymorphic
                     : closer == '}' ? Attribute::kUncertain
                                     : Attribute::kNoInterpretation;
}

int NEXUSFile::ReadPlainCells(int row, int column, int room) {
    if (room <= 0 || (matchBit != 0 && row == firstRowIndex)) {
        // The first row's cells are kept for the match character, one by one.
        return 0;
    }
    CellCode* codes = CellCodesOfRow(row, column, room);
    if (codes == nullptr) {
        return 0;
    }
    const int count = ReadCodedCells(plainCells, codes, room);
    if (count > 0) {
        if (digitsAsStates) {
            for (int k = 0; k < count; ++k) {
                usedDigitBits |= CellCodes::States(codes[k]);
            }
        }
        CellCodesRead(row, column, count);
    }
    return count;
}

// The `count` cells of `row` from column `first` on, line ends being blanks: runs of plain
// cells straight into the row, every other cell through ReadCell.
int NEXUSFile::ReadRowCells(const CellSymbols& cellSymbols, int row, int first, int count) {
    const int end = first + count;
    for (int j = first; j < end; ++j) {
        j += ReadPlainCells(row, j, end - j);
        if (j == end) {
            break;
        }
        Cell cell;
        if (int code = ReadCell(cellSymbols, true, row, j, cell)) {
            return Fail(code);
        }
        if (cell.set == 0 && cell.closer == 0) {
            return Fail(kUnexpectedEndOfFile);  // the input ended inside the row
        }
        StoreCharacterStateSet(row, j, cell.set, cell.closer);
    }
    return 0;
}

// The cells of an interleaved line up to its end, stored from column filled[row] on, which
// grows by their number. More cells than the row has room for is an error.
int NEXUSFile::ReadLineSegment(const CellSymbols& cellSymbols, int row, std::vector<int>& filled) {
    int& column = filled[static_cast<std::size_t>(row)];
    for (;;) {
        column += ReadPlainCells(row, column, blockChars - column);
        Cell cell;
        if (int code = ReadCell(cellSymbols, false, row, column, cell)) {
            Log << "state set error\n";
            return Fail(code);
        }
        if (cell.set == 0 && (cell.closer == '\n' || cell.closer == '\r' || cell.closer == 0)) {
            return 0;  // the segment ends at the line end (or the input ends)
        }
        if (column >= blockChars) {
            // More cells than the matrix has columns: the cell's last character is named.
            Log << "state set error\n";
            const char symbol[2] = {static_cast<char>(LastCharacterRead()), '\0'};
            SaveToken(symbol);
            return Fail(kInvalidSymbol);
        }
        StoreCharacterStateSet(row, column, cell.set, cell.closer);
        ++column;
    }
}

// One cell; a match character takes the cell of the first row in that column.
int NEXUSFile::ReadCell(const CellSymbols& cellSymbols, bool ignoreNewlines, int row, int column,
                        Cell& cell) {
    int code = ReadStateSet(cellSymbols, cell.set, cell.closer, missingChar, gapChar,
                            ignoreNewlines, false);
    if (code != 0) {
        return code;
    }
    if ((!ambiguityCodes.empty() || digitsAsStates) && (code = ExpandAmbiguityCodes(cell)) != 0) {
        return code;
    }
    if (cell.set != kMissingOrGap &&
        (static_cast<std::uint32_t>(cell.set) & ~matchBit) >> Character::kMaxStates != 0) {
        // A character has at most 26 states: a symbol further down the list names none.
        int bit = Character::kMaxStates;
        while ((static_cast<std::uint32_t>(cell.set) >> bit & 1u) == 0 ||
               (std::uint32_t{1} << bit) == static_cast<std::uint32_t>(matchBit)) {
            ++bit;
        }
        char symbol[2] = {cellSymbolList[bit], '\0'};
        SaveToken(symbol);
        return kInvalidSymbol;
    }
    if (matchBit == 0) {
        return 0;
    }
    if (cell.set == 0) {
        // The line end of an interleaved segment is no cell: the first row's cells must
        // stay in their columns.
        return 0;
    }
    if (cell.set == matchBit && cell.closer == 0) {
        if (undeclaredMatch) {
            NoteUndeclaredMatchChar();
        }
        if (row != firstRowIndex && static_cast<std::size_t>(column) < firstRow.size()) {
            cell = firstRow[static_cast<std::size_t>(column)];
        } else {
            cell.set = kMissingOrGap;
            cell.closer = missingChar;
        }
    } else if (cell.set != kMissingOrGap && (cell.set & matchBit) != 0) {
        MatchInsideSet(row, column, cell);
    }
    if (row == firstRowIndex && static_cast<std::size_t>(column) == firstRow.size()) {
        firstRow.push_back(cell);
    }
    return 0;
}

// The match character inside a set stands for the states of the first row's cell in that
// column; in the first row, or where that cell is missing or a gap, it names no state. A set
// left with no state reads as missing.
void NEXUSFile::MatchInsideSet(int row, int column, Cell& cell) const {
    long states = cell.set & ~matchBit;
    if (row != firstRowIndex && static_cast<std::size_t>(column) < firstRow.size() &&
        firstRow[static_cast<std::size_t>(column)].set != kMissingOrGap) {
        states |= firstRow[static_cast<std::size_t>(column)].set;
    }
    if (states == 0) {
        cell.set = kMissingOrGap;
        cell.closer = missingChar;
    } else {
        cell.set = states;
    }
}

int NEXUSFile::ReadPlainMatrixRows(const CellSymbols& cellSymbols) {
    for (int i = 0; i < blockTaxa; ++i) {
        int row = 0;
        int code = ReadRowName(i, row);
        if (code != 0) {
            return code;
        }
        if (i == 0) {
            firstRowIndex = row;
        }
        YieldToOthers();
        if ((code = ReadRowCells(cellSymbols, row, 0, blockChars)) != 0) {
            return code;
        }
        WriteNewline();
    }
    return 0;
}

// The first pass names the rows (blockTaxa lines, as a plain matrix does); every later line
// goes to the row its name names, its cells after those the row has, until every row has
// all of its cells. Passes may list the rows in any order.
int NEXUSFile::ReadInterleavedMatrixRows(const CellSymbols& cellSymbols) {
    if (blockTaxa <= 0 || blockChars <= 0) {
        return 0;
    }
    std::vector<int> filled;
    linesOfName.clear();
    lineNames.clear();
    for (int i = 0; i < blockTaxa; ++i) {
        int row = 0;
        int code = ReadRowName(i, row);
        if (code != 0) {
            return code;
        }
        if (i == 0) {
            firstRowIndex = row;
        }
        lineNames.emplace_back(WordAsName(token.c_str()));
        linesOfName[LineNameKey(lineNames.back().c_str())].push_back(i);
        if (static_cast<std::size_t>(row) >= filled.size()) {
            filled.resize(static_cast<std::size_t>(row) + 1, 0);
        }
        YieldToOthers();
        if ((code = ReadLineSegment(cellSymbols, row, filled)) != 0) {
            return code;
        }
        WriteNewline();
    }
    for (;;) {
        bool complete = true;
        for (int row : rowOfLine) {
            complete = complete && filled[static_cast<std::size_t>(row)] >= blockChars;
        }
        if (complete) {
            return 0;
        }
        int row = 0;
        int code = ReadLaterRowName(filled, row);
        if (code != 0) {
            return code;
        }
        YieldToOthers();
        if ((code = ReadLineSegment(cellSymbols, row, filled)) != 0) {
            return code;
        }
        WriteNewline();
    }
}

// Default callbacks: a trace, nothing stored.

void NEXUSFile::Trace(const char* first, const char* second, const char* third) {
    if (trace != nullptr) {
        *trace << first << second << third;
    }
}

int NEXUSFile::StoreTaxonName(int, const char* name) {
    Trace("\t\tTaxon: ", name, "\n");
    return 0;
}

int NEXUSFile::LookUpTaxonName(const char* name) {
    Trace("\t\tLooking up taxon: ", name, "\n");
    return 0;
}

int NEXUSFile::StorePairwiseDistance(int, int, double) {
    Trace("\t\tDistance\n");
    return 0;
}

int NEXUSFile::StoreCharacterStateSet(int, int, long, char) {
    Trace(".");
    return 0;
}

CellCode* NEXUSFile::CellCodesOfRow(int, int, int) {
    return nullptr;
}

void NEXUSFile::CellCodesRead(int, int, int) {}

int NEXUSFile::StoreCharacterLabel(int, const char* label) {
    Trace("\t\tCharacter label: ", label, "\n");
    return 0;
}

int NEXUSFile::StoreCharacterStateLabel(int, int, const char* label) {
    Trace("\t\tState label: ", label, "\n");
    return 0;
}

int NEXUSFile::StoreComments(OwnedText) {
    return 0;
}

// The strict reading takes at most maxTaxa taxa; the repairing reading takes as many as a
// matrix of one character could hold, and lists that as a repair.
int NEXUSFile::StoreNumberOfTaxa(int n) {
    taxaCount = n;
    if (n > maxTaxa) {
        if (!options.repair || !WithinLimits(n, 1)) {
            return error = kTooManyTaxa;
        }
        NoteRepair(std::to_string(n) + " taxa, more than the " + std::to_string(maxTaxa) +
                   " of the strict reading");
    }
    return 0;
}

int NEXUSFile::StoreNumberOfCharacters(int n) {
    charCount = n;
    return 0;
}

int NEXUSFile::StoreTextComment(int, int, int, const char* text) {
    Trace("\t\tNote: ", text, "\n");
    return 0;
}

int NEXUSFile::StorePicture(int, int, int, const char*, const char*, const char*,
                            const char* picture) {
    Trace("\t\tPicture: ", picture, "\n");
    return 0;
}

int NEXUSFile::SetCharacterType(int, NX_CharacterType type) {
    Trace("\t\tCharacter type: ", type == 1 ? "ordered" : "unordered", "\n");
    return 0;
}

int NEXUSFile::SetDefaultCharacterType() {
    return 0;
}
void NEXUSFile::PrepareDistanceMatrix() {}
void NEXUSFile::PrepareCharacterMatrix() {}
void NEXUSFile::PrepareTaxonLabels() {}
int NEXUSFile::ValidateDistanceMatrix() {
    return 0;
}
int NEXUSFile::ValidateCharacterMatrix() {
    return 0;
}

void NEXUSFile::ShowErrorMsg() {
    if (trace != nullptr) {
        *trace << "*"
               << "Error at [" << errorStart << "-" << errorEnd << "]: " << GetErrorMsg(fileError)
               << "\n";
    }
}

void NEXUSFile::ShowWarning(const char* text) {
    Trace("Warning: ", text, "\n");
}
void NEXUSFile::EnteringBlock(const char* name) {
    Trace("Entering ", name, " block...\n");
}
void NEXUSFile::SkippingBlock(const char* name) {
    Trace("Skipping ", name, " block...\n");
}
void NEXUSFile::EnteringCommand(const char* name) {
    Trace("\tEntering ", name, " command...\n");
}
void NEXUSFile::SkippingCommand(const char* name) {
    Trace("\tIgnoring ", name, " command...\n");
}
void NEXUSFile::EnteringStatement(const char* name) {
    Trace("\t\tEntering ", name, " statement...\n");
}
void NEXUSFile::SkippingStatement(const char* name) {
    Trace("\t\tIgnoring ", name, " statement...\n");
}
void NEXUSFile::WriteNewline() {
    Trace("\n");
}
void NEXUSFile::YieldToOthers() {}

void NEXUSFile::StoreCharSet(NXSet* set) {
    charSets.Add(set);
}

NXSet* NEXUSFile::CreateCharSet() {
    return nullptr;
}

void NEXUSFile::DestroyCharSet(int k) {
    NXObject* set = charSets[k];
    if (set != nullptr) {
        charSets.Delete(set);
        delete set;
    }
}
