#include "formats/TextSink.h"

TextSink::TextSink(std::ostream& out) : out(out) {}

// The buffer starts small, so that a sink for one short entry costs little, and grows to
// a little over the flush size for a long writer.
void TextSink::Grow(std::size_t length) {
    constexpr std::size_t kFirstSize = 4096;
    const std::size_t wanted = used + length;
    std::size_t size = capacity * 2 > kFirstSize ? capacity * 2 : kFirstSize;
    size = size > wanted ? size : wanted;
    std::unique_ptr<char[]> grown(new char[size]);
    if (used > 0) {
        std::memcpy(grown.get(), buffer.get(), used);
    }
    buffer = std::move(grown);
    capacity = size;
}

void TextSink::AppendBlanks(int count) {
    for (int k = 0; k < count; ++k) {
        Append(' ');
    }
}

void TextSink::AppendNumber(long long value) {
    char digits[24];
    int n = 0;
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
