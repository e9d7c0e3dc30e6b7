/*
 * Compares and copies NUL-terminated texts byte by byte.
 */
#include "model/TextTools.h"

#include <cstring>

bool EqualIgnoringCase(const char* a, const char* b) {
    // Checking only a for its end suffices: a shorter b stops the loop at its own NUL.
    while (*a != '\0' && AsciiUpper(*a) == AsciiUpper(*b)) {
        ++a;
        ++b;
    }
    return AsciiUpper(*a) == AsciiUpper(*b);
}

void CopyBounded(char* target, const char* source, std::size_t size) {
    if (size == 0) {
        return;
    }
    std::size_t length = 0;
    while (length + 1 < size && source[length] != '\0') {
        ++length;
    }
    std::memcpy(target, source, length);
    target[length] = '\0';
}
