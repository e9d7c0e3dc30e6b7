#ifndef TAVIK_FORMATS_TEXTSINK_H
#define TAVIK_FORMATS_TEXTSINK_H

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

#include "model/CellTexts.h"

// TextSink gathers a writer's text in a buffer of its own and hands it to the stream in
// large pieces, and writes numbers itself: a writer of ten million cells then pays for the
// stream's per-call work once a megabyte instead of once a cell. Text reaches the stream
// when the buffer passes a megabyte at FlushWhenFull, at Flush and when the sink goes; a
// writer that also writes to the stream directly flushes the sink first. Stream errors are
// the caller's to detect, as with the stream itself.
class TextSink {
  public:
    explicit TextSink(std::ostream& out);
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { Flush(); }

    // Copies `length` bytes; most texts of cells are a few bytes, which two fixed-size
    // copies that may overlap move faster than a call to memcpy.
    static void Copy(char* to, const char* from, std::size_t length) {
        if (length >= 8 && length <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + length - 8, from + length - 8, 8);
        } else if (length >= 4 && length < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + length - 4, from + length - 4, 4);
        } else if (length > 0 && length < 4) {
            to[0] = from[0];
            to[length / 2] = from[length / 2];
            to[length - 1] = from[length - 1];
        } else if (length > 16) {
            std::memcpy(to, from, length);
        }
    }

    void Append(const char* text, std::size_t length) {
        Copy(Room(length), text, length);
        used += length;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    // Appends a text that, when it is 16 bytes or shorter, lies at the start of 16 readable
    // bytes (a text of CellTexts): those are copied in one move.
    void AppendPadded(std::string_view text) {
        if (text.size() <= kPadding) {
            std::memcpy(Room(kPadding), text.data(), kPadding);
            used += text.size();
        } else {
            Append(text);
        }
    }
    // A null text appends nothing.
    void Append(const char* text) {
        if (text != nullptr) {
            Append(text, std::strlen(text));
        }
    }
    void Append(char c) {
        if (used == capacity) {
            Grow(1);
        }
        buffer[used++] = c;
    }
    // Appends text(0) to text(count - 1), texts as AppendPadded takes them: the texts of a
    // row of cells, at a few instructions each (room is taken for many at once).
    template <typename Text>
    void AppendPaddedRun(int count, Text text) {
        constexpr int kChunk = 4096;
        for (int first = 0; first < count; first += kChunk) {
            const int end = count - first < kChunk ? count : first + kChunk;
            char* run = Room(kPadding * static_cast<std::size_t>(end - first));
            char* to = run;
            for (int k = first; k < end; ++k) {
                const std::string_view piece = text(k);
                if (piece.size() <= kPadding) {
                    std::memcpy(to, piece.data(), kPadding);
                    to += piece.size();
                } else {
                    used += static_cast<std::size_t>(to - run);
                    Append(piece);
                    run = Room(kPadding * static_cast<std::size_t>(end - k));
                    to = run;
                }
            }
            used += static_cast<std::size_t>(to - run);
        }
    }
    // Appends the texts of the cells of `row` from column `first` on, `count` of them,
    // as `texts` gives them: most of them copied straight from its table. With a group
    // size, `separator` goes before the first cell of every group of that many.
    void AppendCellTexts(CellTexts& texts, const Taxon& row, int first, int count,
                         int groupSize = 0, char separator = ' ');
    void AppendBlanks(int count);
    // Room for `length` more bytes at the end, for the caller to write into; Commit then
    // says how many it wrote. Valid until the next call that appends.
    char* Room(std::size_t length) {
        if (length > capacity - used) {
            Grow(length);
        }
        return buffer.get() + used;
    }
    void Commit(std::size_t length) { used += length; }
    // The number of bytes gathered and not yet handed on, and where the one at `offset` (a
    // Size() taken earlier, since the last flush) is, for changing text in place; valid
    // until the next call that appends.
    std::size_t Size() const { return used; }
    char* At(std::size_t offset) { return buffer.get() + offset; }
    // The number in decimal, with a minus sign when negative, as a stream writes an int.
    void AppendNumber(long long value);
    void FlushWhenFull() {
        if (used >= kFlushSize) {
            Flush();
        }
    }
    void Flush();
    // Appends a text, or, when it is at least the flush size, hands what is gathered and
    // then the text to the stream directly: a kept block of many megabytes is not copied.
    // Offsets taken with Size() before do not stay valid.
    void AppendOrPass(const char* text, std::size_t length);

  private:
    static constexpr std::size_t kFlushSize = std::size_t{1} << 20;
    static constexpr std::size_t kPadding = 16;

    void Grow(std::size_t length);

    std::ostream& out;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t used = 0;
};

#endif
