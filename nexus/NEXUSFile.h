#ifndef TAVIK_NEXUS_NEXUSFILE_H
#define TAVIK_NEXUS_NEXUSFILE_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Attribute.h"
#include "model/CellCodes.h"
#include "model/NXObject.h"
#include "model/OwnedText.h"
#include "nexus/ErrorMessages.h"
#include "nexus/KeptCommands.h"
#include "nexus/NEXUSReader.h"

class NXSet;

// 1 means ordered; any other value unordered.
typedef int NX_CharacterType;

// How a file is read. The strict reading accepts the fixed subset of NEXUS that the
// editor writes; the repairing reading, chosen by the user, also reads the commands and
// forms that other programs write (each one it reads is reported as a repair).
struct ReadingOptions {
    bool repair = false;
};

// A form the repairing reading accepted where the strict one refuses: where it stood and
// what was done.
struct ReadingRepair {
    int line;
    int column;
    std::string text;
};

// The text of a block the reader skips, from its BEGIN to its closing semicolon, as it
// stood in the file.
struct KeptBlock {
    std::string name;
    std::string text;
    int line;  // where the text starts in the file
};

// The data types of a matrix.
enum NEXUSDataType { kDataDNA = 0, kDataRNA = 1, kDataStandard = 2, kDataProtein = 3 };

// NEXUSFile reads a NEXUS file block by block and hands what it finds to virtual store
// operations (the callbacks): taxon names, sizes, labels, cells, notes, pictures, types,
// character sets, the PAUP text, progress and errors. It keeps only what parsing needs:
// counts, the block settings, the error record, the character sets (which it owns) and the
// PAUP text. The default callbacks write a trace to a trace stream (standard output unless
// a subclass turns it off) and store nothing.
//
// The accepted grammar is a strict subset of NEXUS: commands come in a fixed order, and a
// command the parser does not expect is an error unless the block skips it. Every failure
// is an error code of ErrorMessages.h with the error record filled; parsing stops at the
// first failing block.
class NEXUSFile : public NEXUSReader {
  public:
    static constexpr int kSymbolsSize = 64;
    // Refuses dimensions whose cells could not be held (error 7).
    static constexpr long kMaxCharacters = 10000000;
    static constexpr long kMaxCells = 100000000;
    // True when a matrix of `taxa` x `characters` stays inside those limits.
    static bool WithinLimits(long long taxa, long long characters) {
        return characters <= kMaxCharacters && taxa * characters <= kMaxCells;
    }

    NEXUSFile();
    ~NEXUSFile() override;

    virtual void SetStream(std::istream& in);
    int IsNEXUSFile() override;
    // Reads every block; returns 0 or the error code of the block that failed.
    virtual int Parse();
    virtual int DoASSUMPTIONSBlock();
    virtual int DoDATABlock(int isCharacters);
    virtual int DoDISTANCESBlock();
    virtual int DoNOTESBlock();
    virtual int DoTAXABlock();
    virtual int GetDataType() const { return dataType; }
    virtual int GetError() const { return fileError; }
    virtual const char* GetErrorToken() const { return errorToken; }
    virtual int GetNumChar() const { return charCount; }
    virtual int GetNumTaxa() const { return taxaCount; }
    virtual bool IsNucleotideData() const { return dataType == 0 || dataType == 1; }

    // Callbacks. Numbers are 0-based; store callbacks return an error code, 0 to go on.
    virtual int StoreTaxonName(int i, const char* name);
    virtual int LookUpTaxonName(const char* name);
    virtual int StorePairwiseDistance(int i, int j, double distance);
    virtual int StoreCharacterStateSet(int taxon, int character, long set, char closer);
    // The fused reading of matrix rows, for a subclass that keeps its cells as cell codes:
    // room for the codes of `count` cells of row `taxon` from column `character` on (the
    // reader writes the codes of plain cells there itself and then calls CellCodesRead with
    // their number), valid until the next callback; null, the default, sends every cell
    // through StoreCharacterStateSet.
    virtual CellCode* CellCodesOfRow(int taxon, int character, int count);
    virtual void CellCodesRead(int taxon, int character, int count);
    virtual int StoreCharacterLabel(int character, const char* label);
    virtual int StoreCharacterStateLabel(int character, int state, const char* label);
    virtual int StoreComments(OwnedText text);
    virtual int StoreNumberOfTaxa(int n);
    virtual int StoreNumberOfCharacters(int n);
    virtual int StoreTextComment(int taxon, int character, int state, const char* text);
    virtual int StorePicture(int taxon, int character, int state, const char* format,
                             const char* encoding, const char* source, const char* picture);
    virtual int SetCharacterType(int character, NX_CharacterType type);
    virtual int SetDefaultCharacterType();
    virtual void PrepareDistanceMatrix();
    virtual void PrepareCharacterMatrix();
    virtual void PrepareTaxonLabels();
    virtual int ValidateDistanceMatrix();
    virtual int ValidateCharacterMatrix();
    virtual void ShowErrorMsg();
    virtual void ShowWarning(const char* text);
    virtual void EnteringBlock(const char* name);
    virtual void SkippingBlock(const char* name);
    virtual void EnteringCommand(const char* name);
    virtual void SkippingCommand(const char* name);
    virtual void EnteringStatement(const char* name);
    virtual void SkippingStatement(const char* name);
    virtual void WriteNewline();
    virtual void YieldToOthers();
    virtual int DoSETSBlock();
    // Appends the set to the list; the file object owns it from then on.
    virtual void StoreCharSet(NXSet* set);
    // A new set for a CHARSET command, or null when sets are not kept.
    virtual NXSet* CreateCharSet();
    virtual void SetNumChar(int n) { charCount = n; }
    virtual void SetNumTaxa(int n) { taxaCount = n; }
    // The text with every "_" turned into a blank, cut at 256 characters. The result is a
    // buffer shared by all calls, valid until the next call.
    virtual const char* StripUnderscores(const char* text);
    virtual const char* GetPAUPBlockText() const { return paupText.Get(); }
    virtual void SetPAUPBlockText(OwnedText text) { paupText = std::move(text); }
    virtual int DoPAUPBlock();

    void SetReadingOptions(const ReadingOptions& chosen) { options = chosen; }
    const ReadingOptions& GetReadingOptions() const { return options; }
    const std::vector<ReadingRepair>& GetRepairs() const { return repairs; }
    // The blocks skipped while reading, in file order; they are written back on saving.
    const std::vector<KeptBlock>& GetKeptBlocks() const { return keptBlocks; }
    // Called for each repair after it is recorded; the default writes a trace.
    virtual void ReportRepair(const ReadingRepair& repair);
    // What the reading had to leave out of the document (a block it could not follow to its
    // end, names it could not read), each said in a sentence; the user is told at open.
    const std::vector<std::string>& GetLeftOut() const { return leftOut; }
    // The commands of the blocks read that the reader does not understand, in file order;
    // they are written back on saving.
    const std::vector<KeptCommand>& GetKeptCommands() const { return keptCommands; }
    // Called for each command kept as it stood; the default writes a trace.
    virtual void KeepingCommand(const char* name);
    // The matrix's names came from CHARSTATELABELS.
    bool GetCharStateLabelsRead() const { return charStateLabelsRead; }

    // The error record of the failed block.
    int GetErrorStart() const { return errorStart; }
    int GetErrorEnd() const { return errorEnd; }
    int GetErrorLine() const { return errorLine; }
    int GetErrorColumn() const { return errorColumn; }
    char GetMissingChar() const { return missingChar; }
    char GetGapChar() const { return gapChar; }
    char GetMatchChar() const { return matchChar; }
    const char* GetBlockSymbols() const { return symbols; }
    int GetDefaultType() const { return defaultType; }
    int GetPolytCount() const { return polytCount; }
    bool GetTaxaDefined() const { return taxaDefined; }
    NXList& GetCharSets() { return charSets; }

  protected:
    // Fills the error record from the offending token and the scanner's position, and
    // returns `code` (also kept as the file's error).
    int Fail(int code);
    // Reads one token (one command word); true when it is of kind `expected` (is the
    // command `expected`), otherwise fails with `code` (kept in fileError) and gives false.
    bool ExpectToken(int expected, NEXUSError code);
    bool ExpectCommand(int expected, NEXUSError code);
    // ExpectCommand for the commands of TAXA, DATA and CHARACTERS blocks (GetBlockCommand).
    bool ExpectBlockCommand(int expected, NEXUSError code);
    // The stream the default callbacks trace to; null turns the trace off.
    void SetTraceStream(std::ostream* out) { trace = out; }
    // Removes and destroys the k-th character set (0-based).
    void DestroyCharSet(int k);
    // What a cell read with `closer` (as StoreCharacterStateSet receives it) is: its type
    // and interpretation.
    void CellValueOf(char closer, Attribute::AttributeType& type, int& interpretation) const;

    int fileError;
    char errorToken[128];
    int errorEnd;
    int errorStart;
    int taxaCount;
    int charCount;
    bool taxaDefined;
    char missingChar;
    char gapChar;
    char matchChar;
    int dataType;
    int blockTaxa;
    int blockChars;
    char symbols[kSymbolsSize];
    int defaultType;
    int polytCount;
    int maxTaxa;
    NXList charSets;
    OwnedText paupText;
    ReadingOptions options;
    std::vector<ReadingRepair> repairs;
    std::vector<KeptBlock> keptBlocks;
    std::vector<std::string> leftOut;
    std::vector<KeptCommand> keptCommands;
    bool charStateLabelsRead = false;

  private:
    // One matrix cell as read, with match characters resolved.
    struct Cell {
        long set;
        char closer;
    };

    int EndAtStrayText(int blocksRead);
    bool KeepStrayText();
    void KeepClosingComments();
    int SkipAndKeepBlock(int code);
    int SkipKeptBlockRepairing();
    int ReadSecondMatrix(const char* name);
    // The next command of a TAXA, DATA or CHARACTERS block; the repairing reading passes
    // over TITLE, LINK and BLOCKID commands first.
    int GetBlockCommand();
    static bool IsHeadingCommand(const char* word);
    // Records a repair at the last token's place.
    void NoteRepair(const std::string& text);
    // Records and shows as a warning something the reading leaves out.
    void NoteLeftOut(const std::string& text);
    // A word as a name: underscores become blanks unless the word was quoted.
    const char* WordAsName(const char* word);
    int ReadDataDimensionsRepairing(int isCharacters);
    int StoreDataTaxaCount(int n);
    int ReadDataFormatRepairing();
    int ReadDataTypeRepairing();
    int SkipFormatValue();
    int ReadSymbolsRepairing();
    int ReadCharStateLabels();
    int ReadCharStateLabelEntries();
    int ReadNumberedLabelPosition(int& k);
    void PrepareRepairingSymbols();
    void FinishRepairingSymbols();
    void AddCaseAndAmbiguityAliases(CellSymbols& table, std::size_t listLength);
    void AddEveryBaseCode(CellSymbols& table, std::size_t listLength);
    int ExpandAmbiguityCodes(Cell& cell);
    void NoteRepairOnce(unsigned kind, const std::string& text);
    void KeepRecordedBlock(const char* name);
    bool KeepsFurtherTaxaBlock(int code) const;
    int ReadNoteTextRepairing(std::string& text);
    int ReadDoubleQuotedText(std::string& text);
    int ReadRowsUpToSemicolon(const CellSymbols& cellSymbols);
    void PrepareUndeclaredMatchChar();
    void NoteUndeclaredMatchChar();
    int ReadTaxaDimensions(int& n);
    int SkipOtherCommand();
    // Keeps the command whose first word was just read, up to its semicolon, as a command
    // of `block`; a command that does not begin with a word is passed over.
    int KeepOtherCommand(const char* block);
    // Keeps TITLE, LINK and BLOCKID after TAXLABELS (where a save writes them), then reads
    // the block's END.
    int EndTaxaBlock();
    // A CHARSET of a DATA or CHARACTERS block, read once the matrix is (repairing reading).
    int DeferCharSet();
    int ReadDeferredCharSets();
    int ReadDataDimensions(int isCharacters);
    int ReadDataFormat();
    int ReadFormatSubcommand(int subcommand);
    int ReadFormatSymbol(char& target);
    int ReadSymbolsList();
    int SkipEquateList();
    int ReadCommandsBeforeMatrix();
    int ReadCharacterLabels();
    int ReadStateLabels();
    int ReadLabelledCharacter(int& n);
    const char* StateLabelOfToken();
    int ReadMatrix();
    int ReadPlainMatrixRows(const CellSymbols& cellSymbols);
    int ReadInterleavedMatrixRows(const CellSymbols& cellSymbols);
    int ReadRowName(int i, int& row);
    int ReadLaterRowName(const std::vector<int>& filled, int& row);
    static std::string LineNameKey(const char* name);
    void PreparePlainCells(const CellSymbols& table);
    // Reads the plain cells that come next (at most `room`) straight into the row as codes,
    // when the subclass keeps codes; returns how many.
    int ReadPlainCells(int row, int column, int room);
    int ReadRowCells(const CellSymbols& cellSymbols, int row, int first, int count);
    int ReadLineSegment(const CellSymbols& cellSymbols, int row, std::vector<int>& filled);
    int ReadCell(const CellSymbols& cellSymbols, bool ignoreNewlines, int row, int column,
                 Cell& cell);
    void MatchInsideSet(int row, int column, Cell& cell) const;
    int EndTaxaOrDataBlock();
    int CheckDimensions(int ntax, int nchar);
    int ReadDistanceFormat(bool& lowerTriangle, bool& diagonal);
    int ReadDistanceRows(int n, bool lowerTriangle, bool diagonal);
    int ReadNoteCommand(bool picture, bool otherContext);
    int ReadNoteNumber(int& target, int adjustment);
    int ReadPictureName(std::string& name);
    int ReadCharSetCommand();
    int ReadOptionsCommand();
    void ReadOption(const std::string& key, const std::string& value, int line);
    static std::string OptionKey(const std::string& option);
    bool KeepsDefaultType() const;
    int ReadTypesetCommand();
    int ReadTypesetRepairing();
    // Characters first to last (1-based) of one type, given once a TYPESET is read.
    struct TypedRange {
        int first;
        int last;
        NX_CharacterType type;
    };
    int ReadTypesetRanges(NX_CharacterType type, std::vector<TypedRange>* typed, std::string& kept);
    int EndBlockWithSemicolon();
    void Trace(const char* first, const char* second = "", const char* third = "");
    static int TruncateCount(double value);

    int errorLine;
    int errorColumn;
    bool interleaved;
    bool matrixRead;
    char cellSymbolList[kSymbolsSize + 4];  // state symbols, missing, gap, match
    long matchBit;                          // the state bit a match character reads as, or 0
    std::vector<Cell> firstRow;             // cells of the first row, for match characters
    std::vector<int> rowOfLine;  // the row each matrix line went to in its first appearance
    std::vector<bool> rowTaken;  // rows that already have their line
    // Interleaved matrices: the names of the first pass's lines, and the lines by the key
    // of their names (LineNameKey).
    std::vector<std::string> lineNames;
    std::unordered_map<std::string, std::vector<int>> linesOfName;
    // The fused reading: for each byte, the code of the one-byte cell it is when it needs
    // nothing but storing, else 0 (PreparePlainCells).
    CellCode plainCells[256];
    int firstRowIndex;
    std::ostream* trace;
    std::string stripped;
    // Repairing reading: digits beyond the declared symbols are states (no SYMBOLS given).
    bool symbolsGiven;
    bool digitsAsStates;
    // Repairing reading: cell symbol positions standing for sets of states (ambiguity
    // codes), with the states they stand for.
    std::vector<std::pair<int, long>> ambiguityCodes;
    std::uint32_t usedDigitBits;
    std::uint32_t gapInSetBit;    // the bit the gap symbol has inside a set, or 0
    std::uint32_t everyBaseBits;  // the states of N (every base), or 0
    int declaredSymbols;          // the length of the symbol list the FORMAT command gave
    unsigned matrixRepairNotes;   // the kinds of cell repairs already reported for this matrix
    int taxaBlocksRead;
    int pendingCommand;             // a command read in place of FORMAT, or -1
    bool matrixSemicolonRead;       // the rows were read up to the closing semicolon
    bool undeclaredMatch;           // "." reads as the match character without MATCHCHAR
    bool everyBaseEquated = false;  // EQUATE gave N as every base
    const char* currentBlock = "";  // the name of the block being read
    bool fullDistanceRows = false;  // DISTANCES TRIANGLE=BOTH
    std::vector<KeptCommand> deferredCharSets;  // CHARSETs of the matrix block, after its name
};

#endif
