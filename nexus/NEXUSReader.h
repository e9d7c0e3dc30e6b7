#ifndef TAVIK_NEXUS_NEXUSREADER_H
#define TAVIK_NEXUS_NEXUSREADER_H

#include "nexus/Scanner.h"

// Codes of the command keywords (a keyword's code is its slot in the command table).
// clang-format off
enum NEXUSCommand {
    kCmdNone = 0,
    kCmdAll = 1, kCmdEnd = 2, kCmdGap = 3,
    kCmdFile = 5, kCmdNtax = 6, kCmdSeed = 7, kCmdTree = 8, kCmdText = 9,
    kCmdBegin = 15, kCmdExset = 16, kCmdModel = 17, kCmdNchar = 18, kCmdRange = 19,
    kCmdTitle = 20, kCmdUtree = 21, kCmdWtset = 22, kCmdTaxon = 23, kCmdState = 24,
    kCmdEquate = 30, kCmdFormat = 31, kCmdImport = 32, kCmdRandom = 33, kCmdMatrix = 34,
    kCmdNtrees = 35, kCmdLabels = 36, kCmdSource = 37, kCmdEncode = 38,
    kCmdCharset = 45, kCmdGencode = 46, kCmdMissing = 47, kCmdOptions = 48, kCmdSymbols = 49,
    kCmdTypeset = 50, kCmdJumpset = 51, kCmdDmatrix = 52, kCmdPicture = 53, kCmdDeftype = 54,
    kCmdGapmode = 55,
    kCmdDatatype = 60, kCmdEndblock = 61, kCmdFiletype = 62, kCmdLabelpos = 63,
    kCmdUsertype = 64, kCmdTriangle = 65, kCmdNolabels = 66, kCmdDiagonal = 67,
    kCmdAncstates = 75, kCmdCodposset = 76, kCmdMatchchar = 77, kCmdTaxlabels = 78,
    kCmdTranslate = 79, kCmdTranspose = 80, kCmdCharacter = 81,
    kCmdCharlabels = 85, kCmdDimensions = 86, kCmdInterleave = 87, kCmdNodiagonal = 88,
    kCmdConstraint = 89, kCmdPolytcount = 90,
    kCmdRespectcase = 95, kCmdStatelabels = 96
};

// Codes of the block names.
enum NEXUSBlock {
    kBlockNone = 0,
    kBlockData = 1, kBlockHost = 2, kBlockPaup = 3, kBlockSets = 4, kBlockTaxa = 5,
    kBlockNotes = 7, kBlockTrees = 8, kBlockCodons = 9,
    kBlockMacclade = 11, kBlockParasite = 12, kBlockSpectrum = 13,
    kBlockUnaligned = 14, kBlockDistances = 15, kBlockSplitstree = 16, kBlockCharacters = 17,
    kBlockAssumptions = 18, kBlockDistribution = 19, kBlockReconstructions = 22
};
// clang-format on

// The code of a command keyword (case ignored, whole words only), or 0. ENDBLOCK gives
// the code of END.
int LookupCommand(const char* word);
// The code of a block name (case ignored), or 0.
int LookupBlock(const char* word);
// The name of a block code as the table writes it, or "" for a code without a name.
const char* BlockName(int code);

// CellSymbols is the symbol list of a matrix's cells (state symbols, then the missing, gap
// and match characters) with a table from byte to list position, so that reading a cell
// costs one look-up per character.
class CellSymbols {
  public:
    explicit CellSymbols(const char* symbols);
    // The position of the first occurrence of byte c in the list, or -1.
    int Position(int c) const { return position[static_cast<unsigned char>(c)]; }
    // Makes byte c read as list position p, unless c is in the list itself.
    void AddAlias(int c, int p) {
        signed char& entry = position[static_cast<unsigned char>(c)];
        if (entry < 0) {
            entry = static_cast<signed char>(p);
        }
    }

  private:
    signed char position[256];
};

// NEXUSReader reads the field shapes that NEXUS commands share (NAME=value, a symbol, a
// number), recognises commands and blocks by keyword, skips what it does not read, and
// reads symbol lists and single matrix cells. Every operation returns an error code (0 for
// success) and most also leave it in the scanner's `error`.
class NEXUSReader : public Scanner {
  public:
    NEXUSReader() = default;

    // Reads one token: the code of a command word (0 for other words); any other token
    // gives 0 and sets `error` 1.
    virtual int GetCommand();
    // Reads BEGIN name ; and returns the block's code, or 0 (see the block loop).
    virtual int GetBlock();
    // GetBlock once its BEGIN has been read: the name and the semicolon.
    int GetBlockAfterBegin();
    // Passes over a byte-order mark and reads one token of at most kHeadTokenLimit
    // characters; 1 when it is the word #NEXUS in any case.
    virtual int IsNEXUSFile();
    // = word : copies the word into `buffer` (n bytes, always terminated).
    virtual int GetStringField(char* buffer, int n);
    // = word : the whole word, however long (notes and other free text).
    int GetStringField(std::string& text);
    // = word ;
    virtual int GetStringCommand(char* buffer, int n);
    // = token : the first character of the token.
    virtual int GetSymbolField(char& symbol);
    // = number
    virtual int GetValueField(double& value);
    // = number ;
    virtual int GetValueCommand(double& value);
    // Skips tokens up to and including the next semicolon (or the end of input).
    virtual int SkipCommand();
    // Skips commands up to END; or ENDBLOCK; and the semicolon after it.
    virtual int SkipBlock();
    // Reads a SYMBOLS list up to its closing double quote into `token`; a tilde gives a
    // range of characters.
    virtual int GetStateSymbols();
    // Reads one matrix cell. `symbols` is the cell symbol list (state symbols, then the
    // missing, gap and match characters); state p is bit p of `set`. `closer` becomes 0
    // for one state, ')' or '}' (or ']' when `bracketIsSet`) for a set, the missing or gap
    // character for those, or a line-end character when line ends count.
    virtual int GetDataStateSet(const char* symbols, long& set, char& closer, char missing,
                                char gap, bool ignoreNewlines, bool bracketIsSet);
    // The same with the symbol table made once for a whole matrix.
    int ReadStateSet(const CellSymbols& symbols, long& set, char& closer, char missing, char gap,
                     bool ignoreNewlines, bool bracketIsSet);

    // Line and column of the BEGIN of the block GetBlock read last.
    int GetBeginLine() const { return beginLine; }
    int GetBeginColumn() const { return beginColumn; }

  protected:
    // True while a gap inside a set is to be read as a member (its bit in the symbols),
    // for a caller that judges such sets itself.
    bool gapMembersKept = false;
    int beginLine = 0;
    int beginColumn = 0;

  private:
    // Reads the members of a set up to `closeMark`; returns the first state symbol without
    // a bit of its own, or kEndOfInput. `unknown` receives the first missing or gap
    // character among the members ('\0' for none).
    int ReadSetMembers(const CellSymbols& symbols, char closeMark, char missing, char gap,
                       char& unknown, long& set);
};

#endif
