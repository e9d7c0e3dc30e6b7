// SafeSave: writing a file under a temporary name and putting it in place, with the backup.
#include "framework/SafeSave.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "framework/Handles.h"

namespace {

// The file `path` finally names: symbolic links followed, so that a save writes the file a
// link points to and leaves the link. A path that names nothing yet stays as it is.
std::wstring FinalPathOf(const std::wstring& path) {
    KernelHandle file(CreateFileW(FileSystemPath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsValid()) {
        return path;
    }
    const DWORD needed = GetFinalPathNameByHandleW(file.Get(), nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed == 0) {
        return path;
    }
    std::wstring final(needed, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file.Get(), &final[0], needed, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= needed) {
        return path;
    }
    final.resize(length);
    if (final.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
        return L"\\\\" + final.substr(8);
    }
    if (final.compare(0, 4, L"\\\\?\\") == 0) {
        return final.substr(4);
    }
    return final;
}

// How a save reaches the file: through a temporary file that replaces it, by writing
// over it in place (a file with several hard links, or one in a folder that takes no new
// file), or directly (a device such as NUL).
enum SaveWay { kSaveReplacing, kSaveInPlace, kSaveDirectly };

SaveWay SaveWayFor(const std::wstring& path) {
    KernelHandle file(CreateFileW(FileSystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid()) {
        return kSaveReplacing;
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return kSaveDirectly;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file.Get(), &information) && information.nNumberOfLinks > 1) {
        return kSaveInPlace;
    }
    return kSaveReplacing;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(FileSystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Rename(const std::wstring& from, const std::wstring& to, DWORD flags) {
    return MoveFileExW(FileSystemPath(from).c_str(), FileSystemPath(to).c_str(), flags) != FALSE;
}

void Remove(const std::wstring& path) {
    const std::wstring name = FileSystemPath(path);
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(name.c_str());
}

// A name for a new file beside `target` that nothing has yet ("~tvk" and a number).
std::wstring NameBeside(const std::wstring& target, unsigned attempt) {
    std::wstring folder = FolderOfPath(target);
    wchar_t number[40];
    static unsigned counter = 0;
    wsprintfW(number, L"~tvk%lx%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
              static_cast<unsigned long>((++counter) * 7919u + attempt));
    return folder + number;
}

// Creates a new file beside `target` for `out`; false when the folder takes none.
bool CreateBeside(const std::wstring& target, bool textMode, FileOutput& out, std::wstring& created,
                  std::string& reason) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        created = NameBeside(target, attempt);
        if (out.Create(created, CREATE_NEW, textMode, reason)) {
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
        out.clear();
    }
    created.clear();
    return false;
}

// Moves the old file `target` to `backup` and the complete new file `written` into its
// place. An earlier backup is first moved aside and removed only at the end, so that
// whichever step fails, everything is put back as it was.
bool ReplaceKeepingBackup(const std::wstring& target, const std::wstring& written,
                          const std::wstring& backup, std::string& reason) {
    std::wstring aside;
    if (Exists(backup)) {
        aside = NameBeside(backup, 0);
        if (!Rename(backup, aside, 0)) {
            reason = "its backup could not be replaced (" + LastErrorText() + ")";
            return false;
        }
    }
    if (!Rename(target, backup, 0)) {
        reason = "it could not be kept as its backup (" + LastErrorText() + ")";
        if (!aside.empty()) {
            Rename(aside, backup, 0);
        }
        return false;
    }
    if (!Rename(written, target, MOVEFILE_WRITE_THROUGH)) {
        reason = LastErrorText();
        Rename(backup, target, 0);
        if (!aside.empty()) {
            Rename(aside, backup, 0);
        }
        return false;
    }
    if (!aside.empty()) {
        Remove(aside);
    }
    return true;
}

// The document's text as the file will hold it: line feeds become CR LF unless the
// bytes are to be kept exactly. False when the writer failed.
bool WriteToText(SafeSaveWriter& writer, bool exactBytes, std::string& text) {
    std::ostringstream out;
    if (!writer.WriteTo(out) || !out) {
        return false;
    }
    text = out.str();
    if (!exactBytes) {
        std::string converted;
        converted.reserve(text.size() + text.size() / 16);
        for (char c : text) {
            if (c == '\n') {
                converted += '\r';
            }
            converted += c;
        }
        text.swap(converted);
    }
    return true;
}

bool WriteAllTo(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

std::string ReadWhole(const std::wstring& path) {
    FileInput in;
    std::string ignored;
    std::string old;
    if (in.Open(path, ignored)) {
        std::ostringstream copy;
        copy << in.rdbuf();
        old = copy.str();
    }
    return old;
}

// Writes `bytes` over the file itself. Its old contents are kept in memory first and put
// back when the write fails, so that a failed save still leaves the old file. The backup
// (when asked for and the folder takes a new file) is written from the old contents
// beside it first and given its name only once the save is done.
bool SaveInPlace(const std::wstring& path, const std::string& bytes, bool device,
                 const std::wstring& backup, std::string& reason) {
    const std::string old = device ? std::string() : ReadWhole(path);
    std::wstring backupCopy;
    if (!device && !backup.empty()) {
        FileOutput copy;
        std::string ignored;
        if (CreateBeside(backup, false, copy, backupCopy, ignored)) {
            copy.write(old.data(), static_cast<std::streamsize>(old.size()));
            if (!copy.Close(ignored)) {
                Remove(backupCopy);
                backupCopy.clear();
            }
        }
    }
    KernelHandle file(CreateFileW(FileSystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    bool written = file.IsValid();
    if (!written) {
        reason = LastErrorText();
    } else {
        written = WriteAllTo(file.Get(), bytes);
        if (written && !device) {
            written = SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get());
        }
        if (!written) {
            reason = "writing it failed (" + LastErrorText() + ")";
            if (!device) {
                LARGE_INTEGER start{};
                const bool restored = SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) &&
                                      WriteAllTo(file.Get(), old) && SetEndOfFile(file.Get());
                reason += restored ? "; its old contents are back" : "; its old contents are lost";
            }
        }
    }
    if (!backupCopy.empty()) {
        if (!written || !Rename(backupCopy, backup, MOVEFILE_REPLACE_EXISTING)) {
            Remove(backupCopy);
        }
    }
    return written;
}

// What became of writing the new contents beside the old file.
enum WriteResult { kWritten, kNoNewFile, kWriteFailed };

// Writes the new contents into a new file beside `target` (its name in `written`). A
// file that could not be written whole is removed again.
WriteResult WriteBeside(const std::wstring& target, SafeSaveWriter& writer,
                        const SaveOptions& options, std::wstring& written, std::string& reason) {
    FileOutput out;
    if (!CreateBeside(target, !options.exactBytes, out, written, reason)) {
        return kNoNewFile;
    }
    out.Buffer().SetProgress(options.progress);
    const bool filled = writer.WriteTo(out);
    std::string failure;
    const bool closed = out.Close(failure);
    if (filled && closed) {
        return kWritten;
    }
    if (out.Buffer().Stopped()) {
        reason = "it was cancelled";
    } else if (!failure.empty()) {
        reason = "writing it failed (" + failure + ")";
    } else {
        reason = "the document could not be written";
    }
    Remove(written);
    written.clear();
    return kWriteFailed;
}

}  // namespace

bool SafeSave(const std::wstring& given, SafeSaveWriter& writer, std::string& reason,
              const SaveOptions& options) {
    const std::wstring target = FinalPathOf(given);
    SaveWay way = SaveWayFor(target);
    std::wstring written;
    if (way == kSaveReplacing) {
        const WriteResult result = WriteBeside(target, writer, options, written, reason);
        if (result == kWriteFailed) {
            return false;
        }
        if (result == kNoNewFile) {
            if (!Exists(target)) {
                reason = "its folder cannot be written (" + reason + ")";
                return false;
            }
            way = kSaveInPlace;  // the folder takes no new file, but the file may be writable
        }
    }
    if (way != kSaveReplacing) {
        std::string text;
        if (!WriteToText(writer, options.exactBytes, text)) {
            reason = "the document could not be written";
            return false;
        }
        return SaveInPlace(target, text, way == kSaveDirectly, options.backup, reason);
    }
    const DWORD attributes = GetFileAttributesW(FileSystemPath(target).c_str());
    bool placed = false;
    if (attributes != INVALID_FILE_ATTRIBUTES && !options.backup.empty()) {
        placed = ReplaceKeepingBackup(target, written, options.backup, reason);
    } else {
        placed = Rename(written, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!placed) {
            reason = LastErrorText();
        }
    }
    if (!placed) {
        Remove(written);
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // The new file is the old one to the user: hidden, system and archive stay set.
        SetFileAttributesW(FileSystemPath(target).c_str(), attributes);
    }
    return true;
}

bool SafeSave(const char* path, SafeSaveWriter& writer, std::string& reason, bool exactBytes) {
    SaveOptions options;
    options.exactBytes = exactBytes;
    return SafeSave(WidenAnsi(path), writer, reason, options);
}
