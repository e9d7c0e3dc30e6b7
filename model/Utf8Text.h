#ifndef TAVIK_MODEL_UTF8TEXT_H
#define TAVIK_MODEL_UTF8TEXT_H

#include <cstddef>
#include <istream>

// Whether a file's text is UTF-8. The model keeps every text as the bytes the file held;
// the windows show a file's texts in UTF-8 only when the whole file is valid UTF-8 and
// not plain ASCII (a file in an 8-bit code page almost never is valid UTF-8 by chance).

// Utf8Checker reads a text in pieces and tells what it is: plain ASCII, valid UTF-8 with
// other characters, or neither. Sequences may be split between pieces.
class Utf8Checker {
  public:
    enum Kind { kAscii, kUtf8, kOther };

    void Feed(const char* bytes, std::size_t size);
    // What the text fed so far is (a sequence cut off at the end makes it kOther).
    Kind Result() const;
    // True once a byte was met that UTF-8 does not allow there.
    bool Failed() const { return invalid; }

  private:
    int pending = 0;       // continuation bytes the current sequence still needs
    unsigned least = 0;    // the least the sequence's second byte may be
    unsigned most = 0xBF;  // and the most (shortest forms and surrogates are refused)
    bool beyondAscii = false;
    bool invalid = false;
};

// What the text of the stream is, read from its present position to its end.
Utf8Checker::Kind KindOfText(std::istream& in);

#endif
