#include "formats/NEXUSString.h"

#include <cstring>

#include "formats/TextSink.h"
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

// The text in single quotes, each quote in it doubled; returns the number of characters.
int AppendQuoted(const char* text, TextSink& sink) {
    int written = 2;
    sink.Append('\'');
    for (const char* piece = text; *piece != '\0';) {
        const char* quote = std::strchr(piece, '\'');
        const std::size_t length =
            quote != nullptr ? static_cast<std::size_t>(quote - piece + 1) : std::strlen(piece);
        // A quote ends its piece and is written once more.
        sink.Append(piece, length);
        written += static_cast<int>(length);
        if (quote == nullptr) {
            break;
        }
        sink.Append('\'');
        ++written;
        piece = quote + 1;
    }
    sink.Append('\'');
    return written;
}

}  // namespace

int AppendNEXUSString(const char* text, TextSink& sink, int width) {
    if (text == nullptr) {
        text = "";
    }
    int written = 0;
    if (NeedsQuotes(text)) {
        written = AppendQuoted(text, sink);
    } else {
        const std::size_t length = std::strlen(text);
        sink.Append(text, length);
        written = static_cast<int>(length);
    }
    if (written < width) {
        sink.AppendBlanks(width - written);
    }
    return written;
}

int OutputNEXUSString(const char* text, std::ostream& out, int width) {
    TextSink sink(out);
    return AppendNEXUSString(text, sink, width);
}
