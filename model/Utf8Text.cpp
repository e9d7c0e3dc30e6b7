// Telling UTF-8 text from text in an 8-bit code page.
#include "model/Utf8Text.h"

#include <vector>

// The state lives in the members, so a sequence may begin in one call and end in the next. Once
// `invalid` is set, further bytes are ignored.
void Utf8Checker::Feed(const char* bytes, std::size_t size) {
    for (std::size_t k = 0; k < size && !invalid; ++k) {
        const unsigned byte = static_cast<unsigned char>(bytes[k]);
        if (pending > 0) {
            if (byte < least || byte > most) {
                invalid = true;
                break;
            }
            // Only the second byte has a narrowed range; later ones may be 80 to BF. E2 82 AC
            // passes, while E0 80 fails because 80 is below A0.
            least = 0x80;
            most = 0xBF;
            --pending;
            continue;
        }
        if (byte < 0x80) {
            continue;
        }
        beyondAscii = true;
        least = 0x80;
        most = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            pending = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            pending = 2;
            least = byte == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            most = byte == 0xED ? 0x9F : 0xBF;   // no surrogates
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            pending = 3;
            least = byte == 0xF0 ? 0x90 : 0x80;
            most = byte == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        } else {
            // Lands here for a stray continuation byte (80 to BF), C0, C1 and F5 upwards.
            invalid = true;
        }
    }
}

Utf8Checker::Kind Utf8Checker::Result() const {
    if (invalid || pending > 0) {
        return kOther;
    }
    return beyondAscii ? kUtf8 : kAscii;
}

Utf8Checker::Kind KindOfText(std::istream& in) {
    Utf8Checker checker;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually falls short and sets the stream's fail state, but its bytes still
        // count. An empty stream ends as kAscii.
        const std::streamsize got = in.gcount();
        if (got <= 0) {
            break;
        }
        checker.Feed(buffer.data(), static_cast<std::size_t>(got));
        if (checker.Failed()) {
            return Utf8Checker::kOther;  // the rest cannot change it
        }
    }
    return checker.Result();
}
