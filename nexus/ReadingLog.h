#ifndef TAVIK_NEXUS_READINGLOG_H
#define TAVIK_NEXUS_READINGLOG_H

#include <cstddef>
#include <ostream>
#include <streambuf>

// LogSink receives the text written to the reading log. The program's log window is one;
// the converter's standard-error writer is another. A sink must outlive its use as the
// log's sink.
class LogSink {
  public:
    virtual ~LogSink();
    virtual void WriteLogText(const char* text, std::size_t length) = 0;
};

// The stream buffer behind Log: every write goes straight to the current sink, or
// nowhere when there is none.
class ReadingLogBuffer : public std::streambuf {
  public:
    void SetSink(LogSink* target) { sink = target; }
    LogSink* GetSink() const { return sink; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    LogSink* sink = nullptr;
};

// ReadingLog is the reading log of the program: what was read from each file and every
// error met. It is an output stream, so writers use `<<` for text, numbers and characters.
class ReadingLog : public std::ostream {
  public:
    ReadingLog();
    // Sends everything written from now on to `sink` (not owned; null discards).
    void SetSink(LogSink* sink) { buffer.SetSink(sink); }
    LogSink* GetSink() const { return buffer.GetSink(); }

  private:
    ReadingLogBuffer buffer;
};

extern ReadingLog Log;

#endif
