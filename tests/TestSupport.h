#ifndef TAVIK_TESTS_TESTSUPPORT_H
#define TAVIK_TESTS_TESTSUPPORT_H

#include <sstream>
#include <string>

#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

// Collects what is written to the reading log while it lives, and restores the previous
// sink afterwards.
class CapturedLog : public LogSink {
  public:
    CapturedLog() : previous(Log.GetSink()) { Log.SetSink(this); }
    ~CapturedLog() override { Log.SetSink(previous); }
    void WriteLogText(const char* text, std::size_t length) override { text_.append(text, length); }
    const std::string& Text() const { return text_; }

  private:
    LogSink* previous;
    std::string text_;
};

// Loads NEXUS text into `file` as the editor would; returns LoadNEXUS's result.
inline int LoadText(NEXUSReaderFile& file, const std::string& text,
                    const ReadingOptions& options = ReadingOptions()) {
    std::istringstream in(text);
    return LoadNEXUS(file, in, "test.nex", options);
}

// The folder of the shared corpus of real files, or "" when it is not there.
std::string CorpusDir();
// The path of a fixture in tests/data.
std::string TestDataPath(const std::string& name);
// The whole content of a file ("" when it cannot be read).
std::string ReadFileText(const std::string& path);

#endif
