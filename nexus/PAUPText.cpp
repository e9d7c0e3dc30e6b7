// The PAUP block's text for the block dialog's edit and back.
#include "nexus/PAUPText.h"

#include <cstring>

// Stored "a\n\nb" is shown as "a\r\nb\r\n". Text that already ends in a line feed gains no second
// break, because the next line then starts at the terminating zero.
std::string PAUPTextForEdit(const char* stored) {
    std::string shown;
    if (stored == nullptr) {
        return shown;
    }
    const char* line = stored;
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        if (length > 0) {
            shown.append(line, length);
            shown += "\r\n";
        }
        if (end == nullptr) {
            break;
        }
        line = end + 1;
    }
    return shown;
}

std::string PAUPTextFromEdit(const std::string& edited) {
    std::string stored;
    stored.reserve(edited.size());
    for (char c : edited) {
        // Line feeds stay, so "a" shown by PAUPTextForEdit and read back unchanged becomes "a\n".
        if (c != '\r') {
            stored += c;
        }
    }
    return stored;
}
