#ifndef TAVIK_MODEL_TEXTTOOLS_H
#define TAVIK_MODEL_TEXTTOOLS_H

#include <cstddef>

// Small helpers for the fixed-size 8-bit texts of the model and the readers.

// Case-insensitive comparison of 8-bit texts: only the ASCII letters fold, so that
// names in other code pages compare byte for byte, the same on every platform and locale.
bool EqualIgnoringCase(const char* a, const char* b);

// The ASCII upper-case form of one character; other bytes are returned unchanged.
inline char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// ASCII letters and digits only, whatever the locale: bytes of other code pages are
// neither.
inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies at most size - 1 bytes of `source` into `target` and always terminates it.
void CopyBounded(char* target, const char* source, std::size_t size);

#endif
