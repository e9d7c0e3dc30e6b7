#ifndef TAVIK_FRAMEWORK_WIDEFILES_H
#define TAVIK_FRAMEWORK_WIDEFILES_H

#include <windows.h>

#include <functional>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// Files named by wide-character paths. The program's texts are 8-bit (the Windows ANSI
// code page), which cannot name every file Windows accepts (a Japanese name on a Western
// system, say); documents therefore keep the wide path of their file beside the ANSI text
// they show, and open, save, compare and watch the file through the functions here. The
// recent-files list and the hand-over of a second start carry paths as UTF-8.

// Conversions. The ANSI form of a path that the code page cannot hold shows "?" for what
// it lacks: it is for showing, never for opening.
std::wstring WidenAnsi(const char* text);
std::string AnsiOf(const std::wstring& text);
std::wstring WidenUtf8(const char* text);
std::string Utf8Of(const std::wstring& text);
// True when the ANSI code page holds `text` exactly (no character replaced or approximated),
// with its ANSI form in `ansi`.
bool AnsiHoldsExactly(const std::wstring& text, std::string& ansi);

// The form the file functions take: an absolute path too long for the plain form (260
// characters with its end) gets the "\\?\" prefix ("\\?\UNC\" for a network path), so
// that every path Windows accepts can be opened; others are left as they are.
std::wstring FileSystemPath(const std::wstring& path);
// The folder of `path` with its trailing backslash ("" without one), and the name after it.
std::wstring FolderOfPath(const std::wstring& path);
std::wstring NameOfPath(const std::wstring& path);
// The full path of `path` (folders resolved against the current one), as given in case.
std::wstring FullPathOf(const std::wstring& path);
// `path` relative to the folder of the file `base`, in lower case ("..\\" for each level
// up); a path on another drive, or with no folder in common, comes back whole in lower
// case. With no base the path comes back unchanged.
std::wstring PathRelativeTo(const std::wstring& base, const std::wstring& path);
// `relative` (relative to the folder of the file `base`) made absolute, in lower case; a
// path with a colon, or with no base, comes back unchanged.
std::wstring PathResolvedAgainst(const std::wstring& base, const std::wstring& relative);
// True when the two paths name the same file (their full paths, ignoring case).
bool SamePath(const std::wstring& first, const std::wstring& second);
// The system's text for an error code, without the line end ("error N" when it has none).
std::string SystemErrorText(DWORD code);
// The same for the last error (GetLastError).
std::string LastErrorText();

// What identifies the state of a file on disk for the question "has another program
// changed it?": whether it exists, its last write time and its size.
struct FileStamp {
    bool exists = false;
    ULONGLONG writeTime = 0;
    ULONGLONG size = 0;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && writeTime == other.writeTime && size == other.size;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
FileStamp StampOfFile(const std::wstring& path);

// Told of the bytes done so far (read, or written) now and then during long work; returns
// false to stop it (the stream then fails, as at an error).
using FileProgress = std::function<bool(ULONGLONG done)>;

// The buffer of a FileInput or FileOutput: reads or writes the file in blocks through the
// Win32 file functions, keeping the system's reason for a failure. An output buffer in
// text mode writes each line feed as CR LF. It owns the file handle.
class FileBuffer : public std::streambuf {
  public:
    FileBuffer() = default;
    ~FileBuffer() override;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Opens `path` for reading (others may read and write it meanwhile), or creates it
    // for writing (`disposition` CREATE_NEW or CREATE_ALWAYS). False with `reason` set when
    // it cannot be opened.
    bool OpenForReading(const std::wstring& path, std::string& reason);
    bool OpenForWriting(const std::wstring& path, DWORD disposition, bool textMode,
                        std::string& reason);
    // Writes what is buffered, flushes the file to disk and closes it; false with the
    // reason when any write failed (or the work was stopped). Reading buffers just close.
    bool Close(std::string& reason);
    void SetProgress(FileProgress report) { progress = std::move(report); }

    ULONGLONG Done() const { return done; }
    ULONGLONG Size() const { return size; }
    // The reason of the first failure ("" when none), or that the work was stopped.
    const std::string& Failure() const { return failure; }
    bool Stopped() const { return stopped; }

  protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;
    // A reading buffer goes back (or on) to a place of the file, so that a reader may read
    // the file's head again.
    pos_type seekoff(off_type offset, std::ios_base::seekdir way,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

  private:
    static constexpr std::size_t kBlock = 1 << 16;
    // Writes the put area to the file (line feeds as CR LF in text mode) and empties it.
    bool WriteOut();
    // Tells the progress function the bytes done; false when it asks to stop.
    bool Report();
    void Fail(const std::string& reason);

    HANDLE file = INVALID_HANDLE_VALUE;
    bool writing = false;
    bool textMode = false;
    std::vector<char> block;
    ULONGLONG done = 0;
    ULONGLONG size = 0;
    FileProgress progress;
    std::string failure;
    bool stopped = false;
};

// An input stream over a file named by a wide path. The readers take it as any
// std::istream; Failure() tells a read error from the end of the file.
class FileInput : public std::istream {
  public:
    FileInput() : std::istream(&buffer) {}
    bool Open(const std::wstring& path, std::string& reason);
    FileBuffer& Buffer() { return buffer; }

  private:
    FileBuffer buffer;
};

// An output stream into a new file named by a wide path; Close says whether every byte
// reached the disk.
class FileOutput : public std::ostream {
  public:
    FileOutput() : std::ostream(&buffer) {}
    bool Create(const std::wstring& path, DWORD disposition, bool textMode, std::string& reason);
    bool Close(std::string& reason);
    FileBuffer& Buffer() { return buffer; }

  private:
    FileBuffer buffer;
};

#endif
