#ifndef TAVIK_NEXUS_ERRORMESSAGES_H
#define TAVIK_NEXUS_ERRORMESSAGES_H

// The numbered error messages of NEXUS reading, and the "offending token" that the
// messages quote. Both texts are shared by the whole program (it reads on one thread).

// The error codes of NEXUS reading, with the numbers users see in messages and logs (0 is
// success). Codes 47 to 49 have no message of their own.
enum NEXUSError {
    kSyntaxError = 1,
    kUnexpectedEndOfFile = 2,
    kMissingLeftParenthesis = 3,
    kUnbalancedTree = 4,
    kStackNotEmpty = 5,
    kExpectingSemicolon = 6,
    kInsufficientMemory = 7,
    kTooManyTrees = 8,
    kStackOverflow = 9,
    kBadNumber = 10,
    kExtraParentheses = 11,
    kExpectingEquals = 12,
    kExpectingTreeName = 13,
    kExpectingBegin = 14,
    kExpectingBlockName = 15,
    kLabelTableOverflow = 16,
    kLabelExists = 17,
    kTooFewLabels = 18,
    kUnknownLabel = 19,
    kExpectingComma = 20,
    kMixedRootedAndUnrooted = 21,
    kCommandUsedIncorrectly = 22,
    kNotNEXUSFile = 23,
    kExpectingString = 24,
    kNotAValidNumber = 25,
    kTranslateNeedsLabels = 26,
    kUnrecognisedCommand = 27,
    kExpectingTreesBlock = 28,
    kCannotOpenImportFile = 29,
    kUnrecognisedImportFormat = 30,
    kExpectingFiletype = 31,
    kExpectingFile = 32,
    kImportFileMismatch = 33,
    kUnexpectedBlock = 34,
    kTreesNotBinary = 35,
    kNotATreeFile = 36,
    kExpectingEndblock = 37,
    kExpectingDimensions = 38,
    kExpectingTaxlabels = 39,
    kExpectingNtax = 40,
    kExpectingNchar = 41,
    kExpectingFormat = 42,
    kExpectingMatrix = 43,
    kExpectingTaxonName = 44,
    kExpectingDmatrix = 45,
    kExpectingDoubleQuote = 46,
    kAsymmetricDistances = 50,
    kNegativeDistance = 51,
    kTooManyTaxa = 52,
    kInvalidSymbol = 53,
    kCharacterOutOfRange = 54,
    kExpectingTypeColon = 55,
    kUnsupportedPictureFormat = 56,
    kUnsupportedPictureEncoding = 57,
    kPictureNotFromFile = 58,
    kTreeMissingTaxa = 59,
    kUnterminatedQuote = 60,
    kDiscreteDataOnly = 61,
    kSizeBeyondFile = 62,
    kShortRow = 63,
};

// The largest code with a message of its own; larger codes read "Undocumented error".
constexpr int kLastErrorCode = kShortRow;
constexpr int kOffendingTokenSize = 128;

// Copies at most 127 characters of `text` into the offending token.
void SaveToken(const char* text);
// The offending token: the last token read, or the text a failed reader chose.
// Valid until the next SaveToken.
char* GetOffendingToken();
// The message of an error code, with the offending token in place of "%s". The result
// lives in a shared buffer, valid until the next call.
char* GetErrorMsg(int code);

#endif
