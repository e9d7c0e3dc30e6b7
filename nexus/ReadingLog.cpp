/*
 * Hands text written to the stream straight to the current sink, and reports success without one,
 * so that discarded text sets no error state.
 */
#include "nexus/ReadingLog.h"

LogSink::~LogSink() = default;

ReadingLogBuffer::int_type ReadingLogBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    char text = traits_type::to_char_type(c);
    if (sink != nullptr) {
        sink->WriteLogText(&text, 1);
    }
    return c;
}

std::streamsize ReadingLogBuffer::xsputn(const char* text, std::streamsize count) {
    if (sink != nullptr && count > 0) {
        sink->WriteLogText(text, static_cast<std::size_t>(count));
    }
    return count;
}

ReadingLog::ReadingLog() : std::ostream(nullptr) {
    // The base is constructed before the buffer member, so the buffer is attached here, which also
    // clears the bad state a null buffer causes.
    rdbuf(&buffer);
}

ReadingLog Log;
