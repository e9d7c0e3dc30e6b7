#ifndef TAVIK_NEXUS_SCANNER_H
#define TAVIK_NEXUS_SCANNER_H

#include <cstdint>
#include <istream>
#include <string>

#include "model/OwnedText.h"

// Scanner splits NEXUS text into tokens: words (plain or quoted), numbers, punctuation
// marks and the end of input. It skips blanks and bracketed comments, keeps the text of
// output comments ("[!...]") for its caller, counts the characters it consumes (the
// progress value of a long read) and knows the line and column of the last token, so that
// an error can say where it happened. Every token is also copied into the shared
// offending token (ErrorMessages.h).
//
// The scanner reads from a stream it does not own. All reading goes through ReadChar and
// PutBack, which keep one character of look-back of their own.
class Scanner {
  public:
    enum TokenKind {
        kEnd = 0,
        kWord = 1,
        kNumber = 3,
        kSemicolon = 4,
        kLeftParenthesis = 5,
        kRightParenthesis = 6,
        kEquals = 7,
        kComma = 9,
        kAsterisk = 10,
        kColon = 11,
        kOtherPunctuation = 12,
        kBadToken = 13,
        kMinus = 14,
        kDoubleQuote = 15,
        kSlash = 17
    };
    // The size of the fixed buffers that callers copy short fields into. Words, quoted
    // words and output comments themselves have no limit but the input's.
    static constexpr int kTokenSize = 2048;

    Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;
    virtual ~Scanner();

    // Reads the next token into `token`, sets `kind` and returns it.
    virtual int GetToken(int unused);
    // Consumes a comment; `[` has just been read.
    virtual void ParseComment();
    // Reads a quoted word; the opening quote has just been read. Returns 1 when the
    // closing quote was found, else 0.
    virtual int ParseString();
    // Reads a plain word starting with `ch`. Returns 0 when a single quote follows it
    // directly, else 1.
    virtual int ParseToken();
    // Reads a number starting with the digit in `ch`. Returns nonzero for a valid number.
    virtual int ParseNumber();
    // Converts `token` to a number; sets `error` to 10 when characters remain, else 0.
    virtual double BufferToNumber();
    // Hands the last output comment to the caller (empty when there is none).
    virtual OwnedText GetComments();

    void SetInput(std::istream& input);
    const char* GetTokenText() const { return token.c_str(); }
    std::size_t GetTokenLength() const { return token.size(); }
    int GetKind() const { return kind; }
    int GetScannerError() const { return error; }
    void SetScannerError(int code) { error = code; }
    long GetPosition() const { return position; }
    // The size of the input in bytes when the stream can tell (a file, a text in memory),
    // else -1. Measured when the input is set.
    long long GetInputSize() const { return inputSize; }
    // Line and column (both from 1) of the first character of the last token, or of the
    // last character a character-level reader examined.
    int GetTokenLine() const { return tokenLine; }
    int GetTokenColumn() const { return tokenColumn; }
    // The last character read (kEndOfInput at the end).
    int LastCharacterRead() const { return lastRead; }
    // True when the last token was a quoted word.
    bool WasQuoted() const { return quoted; }
    // Comments that open inside a comment close with their own bracket (off by default:
    // the first "]" ends a comment).
    void SetNestedComments(bool on) { nestedComments = on; }
    // Line and column of the first comment that opened inside another (0 when none).
    int GetNestedCommentLine() const { return nestedLine; }
    int GetNestedCommentColumn() const { return nestedColumn; }
    // A token that starts with digits and goes on with word characters (1_seta) is a word
    // (off by default: it is a bad number).
    void SetDigitWords(bool on) { digitWords = on; }
    // Line and column of the first such word (0 when none).
    int GetDigitWordLine() const { return digitWordLine; }
    int GetDigitWordColumn() const { return digitWordColumn; }

    // Recording keeps every character read from now on, so that text the parser skips can
    // be kept as it stood. Starting again clears what was kept.
    void StartRecording() {
        recorded.clear();
        recording = true;
        recordingLine = pushedBack != kEndOfInput ? lastLine : nextLine;
    }
    // The line of the first character recorded.
    int GetRecordingLine() const { return recordingLine; }
    void StopRecording() { recording = false; }
    const std::string& GetRecorded() const { return recorded; }

    // Character classes of the NEXUS text.
    static bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool IsPunctuation(int c);
    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

  protected:
    static constexpr int kEndOfInput = std::char_traits<char>::eof();

    // The next character of the input, or kEndOfInput.
    int ReadChar() {
        int c;
        if (pushedBack != kEndOfInput) {
            c = pushedBack;
            pushedBack = kEndOfInput;
        } else if (input != nullptr) {
            c = input->sbumpc();
            if (c == kEndOfInput) {
                return c;
            }
        } else {
            return kEndOfInput;
        }
        lastRead = c;
        if (recording) {
            recorded.push_back(static_cast<char>(c));
        }
        lastLine = nextLine;
        lastColumn = nextColumn;
        if (c == '\n') {
            ++nextLine;
            nextColumn = 1;
        } else {
            ++nextColumn;
        }
        return c;
    }
    // Puts the character just read back; the next ReadChar returns it again.
    void PutBack(int c) {
        pushedBack = c;
        if (recording && !recorded.empty()) {
            recorded.pop_back();
        }
        nextLine = lastLine;
        nextColumn = lastColumn;
    }
    // Reads a run of one-byte cells: while the next byte, blanks and tabs passed over, has a
    // code in `codes` (a table of 256, 0 for none), stores the code into `out`, at most
    // `room` of them. Stops before any other byte (a line end among them), which the next
    // read gives again, and returns how many codes were stored. Line, column, the last
    // character and the token's place (the last cell's) end as reading each byte with
    // ReadChar and marking each cell would leave them. Nothing is read while recording.
    int ReadCodedCells(const std::uint8_t* codes, std::uint8_t* out, int room);
    // Records the character just read as the place of the current token.
    void MarkTokenStart() {
        tokenLine = lastLine;
        tokenColumn = lastColumn;
    }
    void SetSingleCharacterToken(char c) { token.assign(1, c); }

    std::string token;
    char ch;
    int error;
    std::istream* stream;
    int kind;
    OwnedText comments;
    long position;

  private:
    int PunctuationKind(char c) const;
    int ReadQuotedCharacters();
    int ContinueAsWord();

    std::streambuf* input;
    long long inputSize;
    int pushedBack;
    int nextLine;
    int nextColumn;
    int lastLine;
    int lastColumn;
    int tokenLine;
    int tokenColumn;
    int lastRead;
    bool quoted;
    bool nestedComments;
    int nestedLine;
    int nestedColumn;
    bool digitWords;
    int digitWordLine;
    int digitWordColumn;
    bool recording;
    int recordingLine;
    std::string recorded;
};

#endif
