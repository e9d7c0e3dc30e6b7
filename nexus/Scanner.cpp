// The NEXUS tokenizer. Input: 8-bit text with blanks (space, tab, line feed, carriage
// return), bracketed comments that do not nest, quoted words with doubled quotes, and the
// punctuation ()[]{}/\,;:=*'"`+- ; every other byte is a word character.
#include "nexus/Scanner.h"

#include <cstdlib>
#include <cstring>

#include "nexus/ErrorMessages.h"

namespace {

// States of the number recogniser.
enum NumberState {
    kStart,
    kSign,
    kInteger,
    kFraction,
    kExponent,
    kExpSign,
    kExpDigits,
    kBad,
    // A sign straight after integer digits. It ends the number validly, so that the "3" of the
    // range "3-7" is a number and the minus becomes the next token.
    kDash
};

// The state after `c` in state `state`.
NumberState NextNumberState(NumberState state, int c) {
    // Only an integer may be followed directly by a sign. After a fraction a sign gives kBad, so
    // "1.5-3" is no number, while in "1e-5" the minus comes in state kExponent and belongs to the
    // number.
    bool digit = Scanner::IsDigit(c);
    bool sign = c == '-' || c == '+';
    bool point = c == '.';
    bool exponent = c == 'e' || c == 'E';
    switch (state) {
        case kStart:
            return digit ? kInteger : sign ? kSign : kBad;
        case kSign:
            return digit ? kInteger : kBad;
        case kInteger:
            return digit      ? kInteger
                   : sign     ? kDash
                   : point    ? kFraction
                   : exponent ? kExponent
                              : kBad;
        case kFraction:
            return digit ? kFraction : exponent ? kExponent : kBad;
        case kExponent:
            return digit ? kExpDigits : sign ? kExpSign : kBad;
        case kExpSign:
        case kExpDigits:
            return digit ? kExpDigits : kBad;
        default:
            return kBad;
    }
}

// "5." is a valid number, since the point alone leads to kFraction. "1e" and "1e-" stop in
// kExponent and kExpSign and are not.
bool IsValidNumberEnd(NumberState state) {
    return state == kInteger || state == kFraction || state == kExpDigits || state == kDash;
}

}  // namespace

// Until SetInput is called the null `input` makes ReadChar report the end of input. kEndOfInput in
// `pushedBack` means that no character waits to be read again, and -1 in the size and offset
// fields means not known.
Scanner::Scanner()
    : ch('\0'),
      error(0),
      stream(nullptr),
      kind(kEnd),
      position(0),
      input(nullptr),
      inputSize(-1),
      pushedBack(kEndOfInput),
      nextLine(1),
      nextColumn(1),
      lastLine(1),
      lastColumn(1),
      afterReturn(false),
      lastAfterReturn(false),
      tokenLine(1),
      tokenColumn(1),
      lastRead(kEndOfInput),
      quoted(false),
      nestedComments(false),
      nestedLine(0),
      nestedColumn(0),
      digitWords(false),
      digitWordLine(0),
      digitWordColumn(0),
      tokenLimit(0),
      recording(false),
      recordingLine(1),
      recordStart(-1),
      recordStop(-1),
      inLead(false),
      droppedLead(0) {}

Scanner::~Scanner() = default;

// Leaves the line end unread, so that GetToken sees it as a blank and sets `atLineStart` again.
// Without that, the second of two "#" lines in a row would be read as a word.
void Scanner::PassOverHashLine() {
    ++position;
    for (int c = ReadChar(); c != kEndOfInput; c = ReadChar()) {
        if (c == '\n' || c == '\r') {
            PutBack(c);  // the line end is a blank of its own
            return;
        }
        ++position;
    }
}

void Scanner::SetInput(std::istream& in) {
    stream = &in;
    input = in.rdbuf();
    // A character put back and the offsets of a recording belong to the previous input and mean
    // nothing in the new one.
    pushedBack = kEndOfInput;
    afterReturn = false;
    recording = false;
    recordStart = -1;
    inputSize = -1;
    if (input != nullptr) {
        // The size is found by seeking to the end, so the reading place must be restored before
        // anything is read. It counts from the present place, not from the start of the stream.
        // When either seek fails the size stays -1, which also makes NextOffset return -1 and
        // recordings go into memory.
        std::streampos here = input->pubseekoff(0, std::ios::cur, std::ios::in);
        std::streampos end = input->pubseekoff(0, std::ios::end, std::ios::in);
        if (here != std::streampos(-1) && end != std::streampos(-1)) {
            input->pubseekpos(here, std::ios::in);
            inputSize = static_cast<long long>(end - here);
        }
    }
}

bool Scanner::PassOverByteOrderMark() {
    static const int kMark[] = {0xEF, 0xBB, 0xBF};
    // Looks at the stream buffer itself, so the mark adds nothing to the line and column counts.
    // This works only before a character has been put back, because such a character would come
    // ahead of the buffer's next byte.
    if (input == nullptr || pushedBack != kEndOfInput || input->sgetc() != kMark[0]) {
        return true;
    }
    for (int byte : kMark) {
        // On a mismatch the bytes already matched stay consumed, so the caller cannot go on
        // reading the text from its start after a false result.
        if (input->sgetc() != byte) {
            return false;
        }
        input->sbumpc();
    }
    return true;
}

long long Scanner::NextOffset() const {
    if (input == nullptr || inputSize < 0) {
        return -1;
    }
    std::streampos here = input->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) {
        return -1;
    }
    // The buffer is already past a character that was put back, so one is taken off: with the
    // buffer at 120 and a character waiting, the next one read is at 119.
    return static_cast<long long>(here) - (pushedBack != kEndOfInput ? 1 : 0);
}

std::string Scanner::TokenAsWritten() const {
    if (!quoted) {
        return token;
    }
    std::string written = "'";
    // Undoes what ParseString did to doubled quotes: the token it's is written as 'it''s'.
    for (char c : token) {
        written += c;
        if (c == '\'') {
            written += c;
        }
    }
    return written + "'";
}

void Scanner::StartRecording() {
    // clear() keeps the capacity, so the memory of a large earlier recording is given back by
    // swapping with an empty string.
    if (recorded.capacity() > 4096) {
        std::string().swap(recorded);
    }
    recorded.clear();
    recording = true;
    recordingLine = pushedBack != kEndOfInput ? lastLine : nextLine;
    recordingColumn = pushedBack != kEndOfInput ? lastColumn : nextColumn;
    // The result selects the kind of recording. With an offset, only places are kept and
    // GetRecorded reads the text again; with -1, ReadChar appends each character to `recorded`.
    recordStart = NextOffset();
    recordStop = -1;
    inLead = true;
    droppedLead = 0;
}

void Scanner::RestartRecordingWith(const std::string& text) {
    StartRecording();
    recordingLine = tokenLine;
    recordingColumn = tokenColumn;
    inLead = false;
    if (recordStart >= 0) {
        // `text` must be exactly the bytes just before the next character, because only its length
        // is used here. With the next character at 120 and a text of 5 bytes, the recording starts
        // at 115.
        recordStart -= static_cast<long long>(text.size());
    } else {
        recorded = text;
    }
}

void Scanner::StopRecording() {
    // Once `recording` is false a further call leaves the stop where it is, even if more input has
    // been read since.
    if (recording && recordStart >= 0) {
        recordStop = NextOffset();
    }
    recording = false;
}

// From an input that can seek, the buffer is filled anew on each call, so a returned reference
// shows the later text after the next call. While recording goes on, the text reaches up to the
// next unread character.
const std::string& Scanner::GetRecorded() const {
    if (recordStart < 0) {
        return recorded;
    }
    long long stop = recording ? NextOffset() : recordStop;
    recorded.clear();
    std::streampos here = input->pubseekoff(0, std::ios::cur, std::ios::in);
    if (stop <= recordStart || here == std::streampos(-1) ||
        input->pubseekpos(std::streampos(recordStart), std::ios::in) == std::streampos(-1)) {
        return recorded;
    }
    recorded.resize(static_cast<std::size_t>(stop - recordStart));
    std::streamsize got = input->sgetn(&recorded[0], static_cast<std::streamsize>(recorded.size()));
    // The stream may deliver fewer bytes than the two offsets suggest, so the text is cut to what
    // arrived. The reading place is then restored, or the scanner would go on from the end of the
    // recorded text.
    recorded.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    input->pubseekpos(here, std::ios::in);
    return recorded;
}

// The loop of the fused matrix reading: it goes straight to the stream buffer, as the
// scan of a file does, and settles the position once at the end. A run takes no line end,
// so the line stays and no carriage return comes before a character after the first.
int Scanner::ReadCodedCells(const std::uint8_t* codes, std::uint8_t* out, int room) {
    // These reads bypass ReadChar, which is what fills a recording held in memory. Cells read here
    // would be missing from it, so the function declines and returns 0.
    if ((recording && recordStart < 0) || input == nullptr || room <= 0) {
        return 0;
    }
    int c = pushedBack;
    pushedBack = kEndOfInput;
    if (c == kEndOfInput) {
        c = input->sbumpc();
    }
    int column = nextColumn;  // the column of c
    int cellColumn = 0;
    int stored = 0;
    int consumed = 0;
    int previous = kEndOfInput;  // the last byte read
    while (c != kEndOfInput) {
        const std::uint8_t code = codes[static_cast<unsigned char>(c)];
        if (code != 0) {
            out[stored++] = code;
            cellColumn = column;
        } else if (c != ' ' && c != '\t') {
            // Not part of the run: read and put back, as PutBack leaves it.
            pushedBack = c;
            previous = c;
            break;
        }
        previous = c;
        ++consumed;
        ++column;
        // Stops without fetching another byte, so whatever follows the last cell that fits is
        // still in the stream for the next read.
        if (stored == room) {
            break;
        }
        c = input->sbumpc();
    }
    if (previous != kEndOfInput) {
        // Tells whether a carriage return came just before the last byte read. That is possible
        // only when this byte is the first one of the call. If a line feed is met first after a
        // carriage return, the flag must survive, or ReadChar would count the CR LF pair as two
        // lines.
        const bool returnBefore =
            consumed > (pushedBack != kEndOfInput ? 0 : 1) ? false : afterReturn;
        lastRead = previous;
        lastLine = nextLine;
        // With "A C;" starting at column 5 and codes for A and C, the semicolon is put back at
        // column 8. The last and the next column are then both 8, and the token's column is 7,
        // that of C.
        lastColumn = pushedBack != kEndOfInput ? column : column - 1;
        nextColumn = column;
        lastAfterReturn = returnBefore;
        afterReturn = pushedBack != kEndOfInput ? returnBefore : false;
    }
    if (stored > 0) {
        tokenLine = nextLine;
        tokenColumn = cellColumn;
        kind = kOtherPunctuation;
        error = 0;
    }
    return stored;
}

// These characters end a plain word. A mark missing here would be taken into words and never reach
// PunctuationKind.
bool Scanner::IsPunctuation(int c) {
    switch (c) {
        case '(':
        case ')':
        case '[':
        case ']':
        case '{':
        case '}':
        case '/':
        case '\\':
        case ',':
        case ';':
        case ':':
        case '=':
        case '*':
        case '\'':
        case '"':
        case '`':
        case '+':
        case '-':
            return true;
        default:
            return false;
    }
}

int Scanner::PunctuationKind(char c) const {
    switch (c) {
        case ';':
            return kSemicolon;
        case '(':
            return kLeftParenthesis;
        case ')':
            return kRightParenthesis;
        case '=':
            return kEquals;
        case ',':
            return kComma;
        case '*':
            return kAsterisk;
        case ':':
            return kColon;
        case '-':
            return kMinus;
        case '"':
            return kDoubleQuote;
        case '/':
            return kSlash;
        default:
            // Covers brackets, braces, the backslash, the plus sign and the backquote. A caller
            // that must tell them apart compares the token text.
            return kOtherPunctuation;
    }
}

int Scanner::GetToken(int) {
    kind = kEnd;
    quoted = false;
    // Blanks, comments and "#" lines leave `kind` at kEnd, so the loop goes on until a real token
    // or the end of input.
    while (kind == kEnd) {
        int c = ReadChar();
        if (c == kEndOfInput) {
            break;
        }
        ch = static_cast<char>(c);
        if (IsBlank(c)) {
            // A line end counts as the two characters of a CR LF pair, whichever
            // convention the file uses.
            position += c == '\n' ? 2 : (c == '\r' ? 0 : 1);
            atLineStart = atLineStart || c == '\n' || c == '\r';
            continue;
        }
        MarkTokenStart();
        if (c == '#' && hashLines && atLineStart) {
            if (hashLineLine == 0) {
                hashLineLine = tokenLine;
                hashLineColumn = tokenColumn;
            }
            PassOverHashLine();
            continue;
        }
        atLineStart = false;
        // Comments count as part of the lead of a recording, so only another kind of token ends
        // it.
        if (c != '[') {
            EndLead(c);
        }
        if (IsPunctuation(c)) {
            ++position;
            if (c == '[') {
                ParseComment();
            } else if (c == '\'') {
                kind = ParseString() ? kWord : kBadToken;
                quoted = true;
            } else {
                kind = PunctuationKind(ch);
            }
        } else if (IsDigit(c)) {
            kind = ParseNumber() ? kNumber : kBadToken;
            // For "1_seta" ParseNumber stops with "1" in `token` and the underscore in `ch`, and
            // the word goes on from there. If a blank or a punctuation mark ended the bad number,
            // as in "1.5-3", there is no word to continue and the token stays bad.
            if (kind == kBadToken && digitWords && !IsBlank(ch) && !IsPunctuation(ch)) {
                kind = ContinueAsWord();
                if (digitWordLine == 0) {
                    digitWordLine = tokenLine;
                    digitWordColumn = tokenColumn;
                }
            }
        } else {
            kind = ParseToken() ? kWord : kBadToken;
        }
    }
    // Partial text of a bad token is replaced by the last character examined, which for abc' is
    // the quote.
    if (kind != kWord && kind != kNumber) {
        SetSingleCharacterToken(ch);
    }
    SaveToken(token.c_str());
    return kind;
}

void Scanner::ParseComment() {
    int c = ReadChar();
    if (c == kEndOfInput) {
        return;
    }
    ++position;
    ch = static_cast<char>(c);
    if (c == '!') {
        // An output comment: kept whole for the caller, without carriage returns.
        std::string text;
        // The first closing bracket ends an output comment even when nested comments are on. The
        // text replaces an earlier one that was not fetched with GetComments.
        while ((c = ReadChar()) != kEndOfInput) {
            ++position;
            ch = static_cast<char>(c);
            if (c == ']') {
                break;
            }
            if (c != '\r' && !AtTokenLimit(text.size())) {
                text.push_back(ch);
            }
        }
        comments.Set(text.data(), text.size());
        return;
    }
    if (c == '\\') {
        // A formatting comment: the format letter and the closing bracket, unchecked.
        for (int k = 0; k < 2; ++k) {
            c = ReadChar();
            if (c == kEndOfInput) {
                return;
            }
            ch = static_cast<char>(c);
        }
        return;
    }
    int depth = 1;
    // `depth` falls only at a closing bracket. With nesting on, "[a[b]c]" goes 1, 2, 1, 0 and ends
    // at the last bracket; with nesting off it ends after b, and c is read as a token. For "[]"
    // the first character already ends the loop.
    while (c != ']' || --depth > 0) {
        if (c == '[' && nestedComments) {
            ++depth;
            if (nestedLine == 0) {
                nestedLine = lastLine;
                nestedColumn = lastColumn;
            }
        }
        c = ReadChar();
        if (c == kEndOfInput) {
            return;
        }
        ++position;
        ch = static_cast<char>(c);
    }
}

int Scanner::ParseString() {
    token.clear();
    for (;;) {
        int c = ReadChar();
        if (c == kEndOfInput) {
            return 0;
        }
        ++position;
        ch = static_cast<char>(c);
        if (c == '\'') {
            // Only the character after a quote shows whether the quote closes the word or stands
            // for itself. Any other character is put back, as it may be the semicolon that ends
            // the command.
            int next = ReadChar();
            if (next == '\'') {
                ++position;
                token.push_back('\'');
                continue;
            }
            if (next != kEndOfInput) {
                PutBack(next);
            }
            return 1;
        }
        // Line ends are left out, so a quoted word broken over two lines is joined without a
        // blank.
        if (c == '\n' || c == '\r') {
            continue;
        }
        token.push_back(ch);
        if (AtTokenLimit(token.size())) {
            return 0;
        }
    }
}

int Scanner::ParseToken() {
    token.assign(1, ch);
    int ender = kEndOfInput;
    while (!AtTokenLimit(token.size())) {
        int c = ReadChar();
        if (c == kEndOfInput) {
            break;
        }
        if (IsBlank(c) || IsPunctuation(c)) {
            PutBack(c);
            ender = c;
            // GetToken takes the text of a bad token from `ch`, so the ending character is kept
            // there although it is put back.
            ch = static_cast<char>(c);
            break;
        }
        ch = static_cast<char>(c);
        token.push_back(ch);
    }
    position += static_cast<long>(token.size());
    return ender == '\'' ? 0 : 1;
}

// The rest of a word whose first characters were read as a number; `ch` is the character
// that ended the number.
int Scanner::ContinueAsWord() {
    token.push_back(ch);
    ++position;
    while (!AtTokenLimit(token.size())) {
        int c = ReadChar();
        if (c == kEndOfInput) {
            break;
        }
        if (IsBlank(c) || IsPunctuation(c)) {
            PutBack(c);
            break;
        }
        ch = static_cast<char>(c);
        token.push_back(ch);
        ++position;
    }
    return kWord;
}

int Scanner::ParseNumber() {
    NumberState state = kStart;
    token.clear();
    int c = static_cast<unsigned char>(ch);
    int ender = kEndOfInput;
    for (;;) {
        // A minus is let through to the state table, which alone can tell the sign of an exponent
        // from the dash of a range.
        if (IsBlank(c) || (IsPunctuation(c) && c != '-')) {
            ender = c;
            break;
        }
        NumberState next = NextNumberState(state, c);
        state = next;
        if (next == kBad || next == kDash) {
            ender = c;
            break;
        }
        token.push_back(static_cast<char>(c));
        if (AtTokenLimit(token.size())) {
            return 0;
        }
        c = ReadChar();
        if (c == kEndOfInput) {
            break;
        }
        ch = static_cast<char>(c);
    }
    position += static_cast<long>(token.size());
    if (!IsValidNumberEnd(state)) {
        return 0;
    }
    kind = kNumber;
    // The mark is a token of its own, such as the minus in "3-7" or the semicolon in "3;", and
    // must be read again.
    if (ender != kEndOfInput && IsPunctuation(ender)) {
        PutBack(ender);
    }
    return 1;
}

double Scanner::BufferToNumber() {
    const char* text = token.c_str();
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // The value is returned even when text remains: "12abc" gives 12 with the error set, so a
    // caller that cares must check GetScannerError. Success resets an earlier error to 0.
    error = (end == text || *end != '\0') ? kBadNumber : 0;
    return value;
}

OwnedText Scanner::GetComments() {
    OwnedText taken = std::move(comments);
    // Makes sure that a second call returns nothing, whatever state the move left behind.
    comments.Clear();
    return taken;
}
