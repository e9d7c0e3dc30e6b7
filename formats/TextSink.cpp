/*
 * Text collects at the end of one growable buffer, where the fill count marks both the next write
 * position and how much a flush sends to the stream. Appending methods first secure room, then
 * write, then advance the count. Only flushing, or passing on a very large text, writes to the
 * stream, and flushing keeps the buffer's memory for reuse. Rows of cells are copied in chunks,
 * with a slower path for single texts the table cannot supply.
 */
#include "formats/TextSink.h"

#include <algorithm>

TextSink::TextSink(std::ostream& stream) : out(stream) {}

// The buffer starts small, so that a sink for one short entry costs little, and grows to
// a little over the flush size for a long writer.
void TextSink::Grow(std::size_t length) {
    constexpr std::size_t kFirstSize = 4096;
    const std::size_t wanted = used + length;
    std::size_t size = capacity * 2 > kFirstSize ? capacity * 2 : kFirstSize;
    // Doubling may not suffice: with 4096 bytes of capacity, 4000 used and 5000 more wanted, the
    // size becomes 9000.
    size = size > wanted ? size : wanted;
    std::unique_ptr<char[]> grown(new char[size]);
    if (used > 0) {
        std::memcpy(grown.get(), buffer.get(), used);
    }
    buffer = std::move(grown);
    capacity = size;
}

void TextSink::AppendBlanks(int count) {
    if (count > 0) {
        std::memset(Room(static_cast<std::size_t>(count)), ' ', static_cast<std::size_t>(count));
        used += static_cast<std::size_t>(count);
    }
}

void TextSink::AppendNumber(long long value) {
    char digits[24];
    int n = 0;
    // Negating as unsigned keeps the lowest long long valid, whose magnitude does not fit the
    // signed type.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[n++] = '-';
    }
    if (static_cast<std::size_t>(n) > capacity - used) {
        Grow(static_cast<std::size_t>(n));
    }
    // The digits were produced lowest first, so -120 is held as "021-" and copied out backwards.
    while (n > 0) {
        buffer[used++] = digits[--n];
    }
}

void TextSink::Flush() {
    if (used > 0) {
        out.write(buffer.get(), static_cast<std::streamsize>(used));
        used = 0;
    }
}

void TextSink::AppendOrPass(const char* text, std::size_t length) {
    if (length < kFlushSize) {
        Append(text, length);
        FlushWhenFull();
        return;
    }
    // What was gathered earlier must reach the stream before this text.
    Flush();
    out.write(text, static_cast<std::streamsize>(length));
}

void TextSink::AppendCellTexts(CellTexts& texts, const Taxon& row, int first, int count,
                               int groupSize, char separator) {
    constexpr int kChunk = 4096;
    const int group = groupSize > 0 ? groupSize : kChunk;
    const int end = first + count;
    int c = first;
    while (c < end) {
        // Room for a chunk of cells and a separator before each group of them.
        const int chunk = end - c < kChunk ? end - c : kChunk;
        char* to = Room((CellTexts::kPadded + 1) * static_cast<std::size_t>(chunk) + 1);
        const int chunkEnd = c + chunk;
        std::size_t bytes = 0;
        bool longText = false;
        while (c < chunkEnd && !longText) {
            // Counting from the first column carries groups across chunks: with groups of 3, the
            // second chunk starts at 4096 % 3 = 1, so it gets no separator.
            const int inGroup = (c - first) % group;
            if (groupSize > 0 && inGroup == 0) {
                to[bytes++] = separator;
            }
            const int wanted = std::min(group - inGroup, chunkEnd - c);
            std::size_t written = 0;
            const int copied = texts.CopyPadded(row, c, wanted, to + bytes, written);
            bytes += written;
            c += copied;
            longText = copied < wanted;
        }
        // The count must include these bytes before the append below, which writes at the end and
        // may move the buffer.
        used += bytes;
        if (longText) {
            // A text longer than the table holds, or one not made yet.
            AppendPadded(texts.Of(row, c));
            // Any separator due before this cell is already written, and stepping past it prevents
            // a second one.
            ++c;
        }
    }
}
