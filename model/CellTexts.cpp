#include "model/CellTexts.h"

#include <cstring>

std::string_view CellTexts::Make(const Taxon& row, int column, CellCode code) {
    if (lengths[code] == kLong) {
        return longTexts[code];
    }
    const Attribute* cell = row.PeekAttribute(column);
    scratch.clear();
    writer(cell, scratch);
    if (code == CellCodes::kKeptWhole) {
        if (scratch.size() <= kPadded) {
            std::memcpy(keptPadded.data(), scratch.data(), scratch.size());
            return std::string_view(keptPadded.data(), scratch.size());
        }
        return scratch;
    }
    if (scratch.size() <= kPadded) {
        std::memcpy(padded[code].data(), scratch.data(), scratch.size());
        lengths[code] = static_cast<std::uint8_t>(scratch.size());
        return std::string_view(padded[code].data(), lengths[code]);
    }
    longTexts[code] = scratch;
    lengths[code] = kLong;
    return longTexts[code];
}
