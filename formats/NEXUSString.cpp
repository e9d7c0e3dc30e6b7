/*
 * Turns a text into a single NEXUS word: NeedsQuotes chooses the bare or the quoted form, and the
 * writer counts what it puts out, so that padding and return value agree.
 */
#include "formats/NEXUSString.h"

#include "model/TextTools.h"

namespace {

bool NeedsQuotes(const char* text) {
    // An empty text is settled here, as its terminating zero is not a letter, so the loop can
    // start at text + 1.
    if (!IsAsciiLetter(text[0])) {
        return true;
    }
    for (const char* c = text + 1; *c != '\0'; ++c) {
        // A bare underscore reads back as a blank, so a name holding one is quoted.
        if (!IsAsciiLetter(*c) && !IsAsciiDigit(*c) && *c != '.') {
            return true;
        }
    }
    return false;
}

}  // namespace

int OutputNEXUSString(const char* text, std::ostream& out, int width) {
    if (text == nullptr) {
        text = "";
    }
    int written = 0;
    if (NeedsQuotes(text)) {
        out.put('\'');
        ++written;
        for (const char* c = text; *c != '\0'; ++c) {
            // The text it's goes out as 'it''s', and 7 is returned.
            if (*c == '\'') {
                out.put('\'');
                ++written;
            }
            out.put(*c);
            ++written;
        }
        out.put('\'');
        ++written;
    } else {
        for (const char* c = text; *c != '\0'; ++c) {
            out.put(*c);
            ++written;
        }
    }
    for (int pad = written; pad < width; ++pad) {
        out.put(' ');
    }
    return written;
}
