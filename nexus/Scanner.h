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
// PutBack, which keep one character of look-back of their own. A line ends at a line
// feed, a carriage return or the pair of both, so that the lines of a file written with
// any of the three conventions are counted alike.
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
    // The most characters kept of the first token of an input, which only has to tell
    // what kind of file it is.
    static constexpr std::size_t kHeadTokenLimit = 256;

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
    // Passes over a UTF-8 byte-order mark at the start of the input. False when the input
    // starts with the first byte of one but not with the whole mark (such a text is no
    // NEXUS or Hennig86 file); true otherwise.
    bool PassOverByteOrderMark();
    // While a limit is set (0: none), a word, a number or an output comment keeps at most
    // that many characters and a word or a number stops there, leaving the rest of the
    // input unread: the first token of an input that may be anything is read in bounded
    // memory.
    void SetTokenLimit(std::size_t limit) { tokenLimit = limit; }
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
    // The current token as the input gave it: a quoted word is quoted again (its quotes
    // doubled), so that text kept from the token reads back as the same token.
    std::string TokenAsWritten() const;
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

    // A line that begins with "#" (after blanks) is a comment, as some programs write them
    // (off by default: "#" is a word character).
    void SetHashCommentLines(bool on) { hashLines = on; }
    // Line and column of the first such line (0 when none).
    int GetHashLineLine() const { return hashLineLine; }
    int GetHashLineColumn() const { return hashLineColumn; }

    // Recording keeps every character read from now on, so that text the parser skips can
    // be kept as it stood. Starting again clears what was kept. From an input that can
    // seek (a file, a text in memory) only the place where the recording starts and stops
    // is kept, and the text is read again when it is asked for: text that turns out not to
    // be wanted (a long comment before a block that is read) costs no memory.
    void StartRecording();
    // Starts recording again with `text` as what was recorded so far: the current token,
    // which the text ends with.
    void RestartRecordingWith(const std::string& text);
    // The line of the first character recorded.
    int GetRecordingLine() const { return recordingLine; }
    int GetRecordingColumn() const { return recordingColumn; }
    void StopRecording();
    // The text recorded so far (up to the stop when the recording has stopped).
    const std::string& GetRecorded() const;
    // From an input that cannot seek, blanks and comments before the first token of a
    // recording are kept up to kRecordedLeadLimit bytes; a longer lead is left out of the
    // recording whole, and this is its size (0 when nothing was left out).
    static constexpr std::size_t kRecordedLeadLimit = std::size_t{1} << 20;
    long long GetDroppedLeadBytes() const { return droppedLead; }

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
        if (recording && recordStart < 0) {
            RecordCharacter(c);
        }
        lastLine = nextLine;
        lastColumn = nextColumn;
        lastAfterReturn = afterReturn;
        if (c == '\n' || c == '\r') {
            // The line feed of a CR LF pair ends the line its carriage return ended.
            nextLine += c == '\r' || !afterReturn ? 1 : 0;
            nextColumn = 1;
        } else {
            ++nextColumn;
        }
        afterReturn = c == '\r';
        return c;
    }
    // Puts the character just read back; the next ReadChar returns it again.
    void PutBack(int c) {
        pushedBack = c;
        if (recording && recordStart < 0 && !recorded.empty()) {
            recorded.pop_back();
        }
        nextLine = lastLine;
        nextColumn = lastColumn;
        afterReturn = lastAfterReturn;
    }
    // Reads a run of one-byte cells: while the next byte, blanks and tabs passed over, has a
    // code in `codes` (a table of 256, 0 for none), stores the code into `out`, at most
    // `room` of them. Stops before any other byte (a line end among them), which the next
    // read gives again, and returns how many codes were stored. Line, column, the last
    // character and the token's place (the last cell's) end as reading each byte with
    // ReadChar and marking each cell would leave them. Nothing is read while recording
    // into memory (from an input that cannot seek).
    int ReadCodedCells(const std::uint8_t* codes, std::uint8_t* out, int room);
    // Keeps a character read while recording in memory, leaving a lead longer than
    // kRecordedLeadLimit out whole.
    void RecordCharacter(int c) {
        if (inLead && droppedLead == 0 && recorded.size() >= kRecordedLeadLimit) {
            droppedLead = static_cast<long long>(recorded.size());
            std::string().swap(recorded);
        }
        if (inLead && droppedLead > 0) {
            ++droppedLead;
        } else {
            recorded.push_back(static_cast<char>(c));
        }
    }
    // The first token of a recording, other than a comment, starts with `c`.
    void EndLead(int c) {
        if (!inLead) {
            return;
        }
        inLead = false;
        if (recording && recordStart < 0 && droppedLead > 0) {
            --droppedLead;
            recorded.push_back(static_cast<char>(c));
        }
    }
    // True while the text kept for the caller has reached the token limit.
    bool AtTokenLimit(std::size_t size) const { return tokenLimit > 0 && size >= tokenLimit; }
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
    // The offset in the input of the next character ReadChar returns, or -1 when the
    // input cannot tell.
    long long NextOffset() const;
    int ReadQuotedCharacters();
    int ContinueAsWord();

    std::streambuf* input;
    long long inputSize;
    int pushedBack;
    int nextLine;
    int nextColumn;
    int lastLine;
    int lastColumn;
    bool afterReturn;
    bool lastAfterReturn;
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
    bool hashLines = false;
    bool atLineStart = true;  // only blanks have been read on the current line
    int hashLineLine = 0;
    int hashLineColumn = 0;
    std::size_t tokenLimit;
    bool recording;
    int recordingLine;
    int recordingColumn = 1;
    // From an input that can seek: where the recording starts and stops (-1: not known);
    // `recorded` is then filled when asked for.
    long long recordStart;
    long long recordStop;
    bool inLead;  // no token but comments since the recording started
    long long droppedLead;
    mutable std::string recorded;

    // Passes over the rest of a "#" comment line, up to its line end.
    void PassOverHashLine();
};

#endif
