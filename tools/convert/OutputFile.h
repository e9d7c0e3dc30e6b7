#ifndef TAVIK_TOOLS_CONVERT_OUTPUTFILE_H
#define TAVIK_TOOLS_CONVERT_OUTPUTFILE_H

#include <fstream>
#include <string>

// OutputFile writes a file in full or not at all: the text goes to a temporary file in the
// same folder, which replaces the target only when Commit succeeds. A file that is never
// committed is removed, so a failed conversion leaves no half-written output behind.
class OutputFile {
  public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // False when the temporary file could not be created.
    bool IsOpen() const { return stream.is_open(); }
    std::ostream& Stream() { return stream; }
    // Flushes, closes and moves the text into place. False (with the reason in
    // `failure`) when any write or the move failed; the target is then unchanged.
    bool Commit(std::string& failure);

  private:
    std::string target;
    std::string temporary;
    std::ofstream stream;
    bool committed = false;
};

#endif
