#ifndef TAVIK_TOOLS_CONVERT_OUTPUTFILE_H
#define TAVIK_TOOLS_CONVERT_OUTPUTFILE_H

#include <fstream>
#include <sstream>
#include <string>

// OutputFile writes a file in full or not at all. Where it can, the text goes to a
// temporary file with a unique name in the target's folder, which replaces the target
// only when it is complete and on disk; a file that is never committed is removed (also
// on SIGINT and SIGTERM), so a failed conversion leaves no half-written output behind.
//
// What the name stands for is kept: a symbolic link is written through to the file it
// points to, the replacement gets the old file's mode (and owner, where allowed), and a
// device or FIFO is written directly. A file with several hard links, or one in a folder
// where no temporary file can be made, is written in place, after a copy of its old
// contents is taken to put back should the write fail.
class OutputFile {
  public:
    explicit OutputFile(const std::string& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // False when the output could not be prepared (the reason is in Failure()).
    bool IsOpen() const { return open; }
    const std::string& Failure() const { return failure; }
    std::ostream& Stream();
    // Flushes the text to its temporary file and onto the disk, or, for a target written
    // directly or in place, writes it there. False (with the reason in `failure`) when
    // any write failed; the target is then unchanged.
    bool Finish(std::string& failure);
    // Moves a finished temporary file into place. False with the reason in `failure`.
    bool Replace(std::string& failure);
    // Finish and Replace.
    bool Commit(std::string& failure);

  private:
    enum Way { kReplace, kInPlace, kDirect };

    bool PrepareReplacement();
    bool WriteInPlace(std::string& reason);
    bool WriteDirectly(std::string& reason);

    std::string target;     // the file written: a link's final target
    std::string temporary;  // kReplace: the temporary file
    Way way = kReplace;
    bool open = false;
    bool finished = false;
    bool committed = false;
    std::string failure;
    std::ofstream file;         // kReplace
    std::ostringstream memory;  // kInPlace, kDirect: the whole text until it is written
};

#endif
