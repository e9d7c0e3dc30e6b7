#ifndef TAVIK_MODEL_CELLTEXTS_H
#define TAVIK_MODEL_CELLTEXTS_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/DataElement.h"

// CellTexts gives the text a writer puts out for each cell of a matrix for the cost of a
// look-up: the writer says once how a cell is written (a function of the cell alone), the
// text of each cell code is made the first time a cell of that code comes, and only the
// cells a row keeps whole (a note, a picture, a larger set) are written by the function
// every time.
class CellTexts {
  public:
    // Appends the text of a cell (null for an empty position) to `text`.
    using Writer = std::function<void(const Attribute* cell, std::string& text)>;
    // A text of this many bytes or fewer lies at the start of that many readable bytes,
    // so that it can be copied whole in one move (TextSink::AppendPadded).
    static constexpr std::size_t kPadded = 16;

    explicit CellTexts(Writer writer) : writer(std::move(writer)) { lengths.fill(kNotMade); }
    CellTexts(const CellTexts&) = delete;
    CellTexts& operator=(const CellTexts&) = delete;

    // The text of the cell at `column` of `row`; valid until the next call.
    std::string_view Of(const Taxon& row, int column) {
        const CellCode code = row.CodeAt(column);
        if (lengths[code] <= kPadded) {
            return std::string_view(padded[code].data(), lengths[code]);
        }
        return Make(row, column, code);
    }

    // Copies the texts of the cells of `row` from column `first` on, at most `count` of
    // them, to `to`, which has room for kPadded bytes a cell; stops before a cell whose text
    // is longer than kPadded or not made yet (Of makes it). Returns how many cells were
    // copied; `written` receives the number of bytes.
    int CopyPadded(const Taxon& row, int first, int count, char* to, std::size_t& written) const;

  private:
    static constexpr std::uint8_t kNotMade = 255;
    static constexpr std::uint8_t kLong = 254;  // the text is in `longTexts`

    std::string_view Make(const Taxon& row, int column, CellCode code);

    Writer writer;
    std::array<std::array<char, kPadded>, 256> padded{};
    std::array<std::uint8_t, 256> lengths;  // of the padded texts, or kNotMade or kLong
    std::array<std::string, 256> longTexts;
    std::string scratch;                     // the text of the last cell kept whole
    std::array<char, kPadded> keptPadded{};  // the same when it is short
};

#endif
