/*
 * Replaces a text by filling a new buffer before the old one is released, so even a piece of the
 * stored text may be passed to Set.
 */
#include "model/OwnedText.h"

#include <cstring>

OwnedText& OwnedText::operator=(const OwnedText& other) {
    if (this != &other) {
        Set(other.Get());
    }
    return *this;
}

void OwnedText::Set(const char* text) {
    if (text == nullptr) {
        text_.reset();
        return;
    }
    Set(text, std::strlen(text));
}

void OwnedText::Set(const char* text, std::size_t length) {
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    text_ = std::move(copy);
}
