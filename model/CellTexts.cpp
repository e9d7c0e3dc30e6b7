/*
 * Fills the table of texts by cell code and copies runs of cells from it. Make runs the writer for
 * a code without a stored text and keeps the result for later cells of that code; CopyPadded only
 * reads the table and leaves cells it cannot serve to Of.
 */
#include "model/CellTexts.h"

#include <cstring>

std::string_view CellTexts::Make(const Taxon& row, int column, CellCode code) {
    if (lengths[code] == kLong) {
        return longTexts[code];
    }
    const Attribute* cell = row.PeekAttribute(column);
    scratch.clear();
    writer(cell, scratch);
    // Cells kept whole share this code but not their text, so nothing is stored under it and its
    // length stays kNotMade.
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

int CellTexts::CopyPadded(const Taxon& row, int first, int count, char* to,
                          std::size_t& written) const {
    // A local count, which the stores through `to` cannot change, stays in a register.
    std::size_t bytes = 0;
    const int end = first + count < row.Width() ? first + count : row.Width();
    const CellCode* codes = row.codes.data();
    int c = first;
    for (; c < end; ++c) {
        const CellCode code = codes[c];
        const std::uint8_t length = lengths[code];
        // kNotMade and kLong both exceed kPadded, so one comparison stops at either.
        if (length > kPadded) {
            break;
        }
        // The move has a fixed size, but the position advances by the real length, so the next
        // text overwrites the padding.
        std::memcpy(to + bytes, padded[code].data(), kPadded);
        bytes += length;
    }
    written = bytes;
    return c - first;
}
