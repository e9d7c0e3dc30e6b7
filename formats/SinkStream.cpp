#include "formats/SinkStream.h"

SinkStreamBuffer::int_type SinkStreamBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    sink.Append(traits_type::to_char_type(c));
    sink.FlushWhenFull();
    return c;
}

std::streamsize SinkStreamBuffer::xsputn(const char* text, std::streamsize count) {
    if (count > 0) {
        sink.AppendOrPass(text, static_cast<std::size_t>(count));
    }
    return count;
}

// The base stream starts without a buffer; rdbuf then sets this one and clears the state.
SinkStream::SinkStream(TextSink& sink, const std::ostream& target)
    : std::ostream(nullptr), buffer(sink) {
    rdbuf(&buffer);
    imbue(target.getloc());
    flags(target.flags());
    precision(target.precision());
    fill(target.fill());
}
