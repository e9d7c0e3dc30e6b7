#ifndef TAVIK_FORMATS_SINKSTREAM_H
#define TAVIK_FORMATS_SINKSTREAM_H

#include <ostream>
#include <streambuf>

#include "formats/TextSink.h"

// SinkStream is an output stream whose text goes straight into a TextSink, in order with
// what a writer appends to the sink itself: a writer keeps the stream for its short pieces
// of text, appends its long runs to the sink, and the target stream still gets the whole
// output a megabyte at a time. The stream has no buffer of its own, so nothing waits
// between it and the sink; the sink hands its text on when it passes the flush size, and a
// text of that size or more (a large kept block) straight after what it holds, uncopied.
// The stream formats numbers as `target` does (its locale, flags, precision and fill).
class SinkStreamBuffer : public std::streambuf {
  public:
    explicit SinkStreamBuffer(TextSink& textSink) : sink(textSink) {}
    SinkStreamBuffer(const SinkStreamBuffer&) = delete;
    SinkStreamBuffer& operator=(const SinkStreamBuffer&) = delete;

  protected:
    // Called for each character the stream puts on its own.
    int_type overflow(int_type c) override;
    // Called for each text the stream writes.
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    TextSink& sink;
};

class SinkStream : public std::ostream {
  public:
    SinkStream(TextSink& sink, const std::ostream& target);
    SinkStream(const SinkStream&) = delete;
    SinkStream& operator=(const SinkStream&) = delete;

  private:
    SinkStreamBuffer buffer;
};

#endif
