#ifndef TAVIK_FRAMEWORK_SAFESAVE_H
#define TAVIK_FRAMEWORK_SAFESAVE_H

#include <iosfwd>
#include <string>

#include "framework/WideFiles.h"

// SafeSave writes a file so that a failed save changes nothing: the new contents go to a
// temporary file beside the old one, which takes the old file's place only when every
// byte has reached the disk. A backup of the old file is made only then, by moving the
// old file to the backup name, so that a save that fails (a full disk, say) leaves both
// the file and its earlier backup byte for byte as they were.

// Fills the stream SafeSave opens; returns false when it could not write everything.
class SafeSaveWriter {
  public:
    virtual ~SafeSaveWriter() = default;
    virtual bool WriteTo(std::ostream& out) = 0;
};

struct SaveOptions {
    // The bytes exactly as written (a line feed stays one byte); otherwise a Windows text
    // file, each line feed written as CR LF.
    bool exactBytes = false;
    // Where the old file goes once the new one is complete ("" for no backup).
    std::wstring backup;
    // Told of the bytes written now and then; returning false cancels the save.
    FileProgress progress;
};

// Saves through `writer` into `path` (symbolic links followed, so that the file a link
// points to is written). A file with several hard links, or one in a folder that takes no
// new file, is written over in place, its old contents kept in memory and put back when
// the write fails; a device (NUL) is written directly. Returns true on success; on failure
// `reason` says why and the file and the backup are as they were.
bool SafeSave(const std::wstring& path, SafeSaveWriter& writer, std::string& reason,
              const SaveOptions& options);
// The same for a path in the Windows (ANSI) character set, without a backup.
bool SafeSave(const char* path, SafeSaveWriter& writer, std::string& reason,
              bool exactBytes = false);

#endif
