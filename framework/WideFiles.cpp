// Wide-character paths: conversions, the long-path form, file stamps and the file streams.
#include "framework/WideFiles.h"

#include <cwctype>

namespace {

// Converts text between UTF-16 and the ANSI or UTF-8 code page, works on paths as text, and reads
// and writes files through standard streams over Win32 handles. FileInput and FileOutput open a
// FileBuffer, which moves the data block by block and counts it in done for the progress callback.
// The first failure, a cancellation included, is kept in the buffer; later transfers then stop,
// and Close reports it. A writer should therefore call Close and look at its result, because the
// destructor discards it. Paths take their long form just before they reach the system.
std::wstring Widen(UINT codePage, const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return std::wstring();
    }
    // With -1 as the length the count includes the terminating null, so 0 is a failure and 1 is
    // empty text. The second call writes that null as well, and the resize takes it off: "ab"
    // needs 3 and ends as 2.
    const int length = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (length <= 1) {
        return std::wstring();
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

// Works in two passes like Widen. Characters missing from the code page are replaced without
// notice, which is why AnsiHoldsExactly exists.
std::string Narrow(UINT codePage, const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int length =
        WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return std::string();
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(length - 1));
    return narrow;
}

// The longest path the plain form of the file functions takes, without its end.
constexpr std::size_t kPlainPathLimit = MAX_PATH - 1;

// `text` in lower case (the letters of every script that has cases).
std::wstring LowerCase(const std::wstring& text) {
    std::wstring lower = text;
    if (!lower.empty()) {
        CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
    }
    return lower;
}

// `path` without its last backslash and what follows; empty when it has none.
void DropLastPart(std::wstring& path) {
    const std::size_t slash = path.rfind(L'\\');
    path.resize(slash != std::wstring::npos ? slash : 0);
}

// True when `path` starts with the folder `folder` followed by a backslash.
bool IsInside(const std::wstring& path, const std::wstring& folder) {
    // The backslash after the folder is what keeps c:\ab\x from counting as inside c:\a. The
    // comparison is exact, so callers pass both texts in lower case.
    return !folder.empty() && path.size() > folder.size() &&
           path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == L'\\';
}

}  // namespace

std::wstring WidenAnsi(const char* text) {
    return Widen(CP_ACP, text);
}
std::string AnsiOf(const std::wstring& text) {
    return Narrow(CP_ACP, text);
}
std::wstring WidenUtf8(const char* text) {
    return Widen(CP_UTF8, text);
}
std::string Utf8Of(const std::wstring& text) {
    return Narrow(CP_UTF8, text);
}

bool AnsiHoldsExactly(const std::wstring& text, std::string& ansi) {
    ansi = AnsiOf(text);
    // For UTF-8 the system rejects a call that asks whether a character was replaced, so this test
    // is left out and the round trip below decides alone.
    if (GetACP() != CP_UTF8) {
        BOOL replaced = FALSE;
        // Only the flag is wanted here, so there is no output buffer. WC_NO_BEST_FIT_CHARS makes a
        // character with a mere lookalike in the code page count as replaced.
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(),
                            static_cast<int>(text.size()), nullptr, 0, nullptr, &replaced);
        if (replaced) {
            return false;
        }
    }
    // A character the code page maps onto another one does not come back as itself.
    return WidenAnsi(ansi.c_str()) == text;
}

std::wstring PathRelativeTo(const std::wstring& base, const std::wstring& path) {
    // A different first letter means another drive, which no relative path can reach, so the path
    // is returned unchanged.
    if (base.empty() || path.empty() || towlower(base[0]) != towlower(path[0])) {
        return path;
    }
    std::wstring folder = LowerCase(base);
    const std::wstring lowerPath = LowerCase(path);
    DropLastPart(folder);
    std::wstring prefix;
    while (!folder.empty() && !IsInside(lowerPath, folder)) {
        prefix += L"..\\";
        DropLastPart(folder);
    }
    if (folder.empty()) {
        return lowerPath;
    }
    return prefix + lowerPath.substr(folder.size() + 1);
}

// Reverses PathRelativeTo: with the base C:\a\b\x.txt, ..\c\y.txt drops b and gives c:\a\c\y.txt.
// Text with a colon has a drive of its own and is returned as it is.
std::wstring PathResolvedAgainst(const std::wstring& base, const std::wstring& relative) {
    if (base.empty() || relative.find(L':') != std::wstring::npos) {
        return relative;
    }
    std::wstring folder = LowerCase(base);
    const std::wstring lowerRelative = LowerCase(relative);
    DropLastPart(folder);
    std::size_t rest = 0;
    while (lowerRelative.compare(rest, 3, L"..\\") == 0) {
        rest += 3;
        DropLastPart(folder);
    }
    return folder + L"\\" + lowerRelative.substr(rest);
}

std::wstring FileSystemPath(const std::wstring& path) {
    // Short paths and those already in the long form need no change. MAX_PATH counts the
    // terminating null, so the plain form ends at 259 characters.
    if (path.size() <= kPlainPathLimit || path.compare(0, 4, L"\\\\?\\") == 0) {
        return path;
    }
    const std::wstring full = FullPathOf(path);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') {
        return L"\\\\?\\" + full;
    }
    // A network path loses its two leading backslashes: \\server\share\f becomes
    // \\?\UNC\server\share\f.
    if (full.compare(0, 2, L"\\\\") == 0) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return path;
}

std::wstring FolderOfPath(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring NameOfPath(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FullPathOf(const std::wstring& path) {
    if (path.empty()) {
        return path;
    }
    // Asked without a buffer, the system returns the size including the terminating null; the
    // second call returns the length without it.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return path;
    }
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, &full[0], nullptr);
    // A result that does not fit means that the full path grew between the calls, as when the
    // current directory changed. The path is then returned as given.
    if (written == 0 || written >= length) {
        return path;
    }
    full.resize(written);
    return full;
}

// Compares the full paths as text, ignoring case, and does not look at the files: a link or a
// short name for the same file counts as different.
bool SamePath(const std::wstring& first, const std::wstring& second) {
    const std::wstring a = FullPathOf(first);
    const std::wstring b = FullPathOf(second);
    return a.size() == b.size() &&
           CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                          b.c_str(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::string SystemErrorText(DWORD code) {
    char text[256] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string result(text, length);
    // System messages end with a full stop and a line break, which are removed so that the text
    // can stand inside a longer message.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.')) {
        result.pop_back();
    }
    if (result.empty()) {
        result = "error " + std::to_string(code);
    }
    return result;
}

std::string LastErrorText() {
    // This has to be called directly after the failed function, since another system call may
    // replace the error code.
    return SystemErrorText(GetLastError());
}

FileStamp StampOfFile(const std::wstring& path) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An empty path, a file that cannot be queried and a folder all give the untouched default
    // stamp.
    if (path.empty() ||
        !GetFileAttributesExW(FileSystemPath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return stamp;
    }
    stamp.exists = true;
    // Both numbers arrive as two 32-bit halves. The high half is widened before the shift, which
    // would otherwise lose it.
    stamp.writeTime = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return stamp;
}

// ---------------------------------------------------------------------------------------
// FileBuffer

FileBuffer::~FileBuffer() {
    std::string ignored;
    Close(ignored);
}

bool FileBuffer::OpenForReading(const std::wstring& path, std::string& reason) {
    // The sharing flags let other programs write, rename or delete the file while it is being
    // read.
    file = CreateFileW(FileSystemPath(path).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastErrorText();
        return false;
    }
    LARGE_INTEGER length{};
    size = GetFileSizeEx(file, &length) ? static_cast<ULONGLONG>(length.QuadPart) : 0;
    writing = false;
    block.resize(kBlock);
    // The empty get area makes the first read go through underflow, which fetches a block.
    setg(block.data(), block.data(), block.data());
    return true;
}

bool FileBuffer::OpenForWriting(const std::wstring& path, DWORD disposition, bool text,
                                std::string& reason) {
    // A share mode of 0 keeps others from opening the file until Close. The caller's disposition
    // decides what happens to an existing file.
    file = CreateFileW(FileSystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = LastErrorText();
        return false;
    }
    writing = true;
    textMode = text;
    block.resize(kBlock);
    setp(block.data(), block.data() + block.size());
    return true;
}

void FileBuffer::Fail(const std::string& reason) {
    // Only the first reason is kept, since later failures are usually consequences of it.
    if (failure.empty()) {
        failure = reason;
    }
}

bool FileBuffer::Report() {
    // Without a callback the transfer simply goes on. A callback that returns false is recorded as
    // a failure, so the reads and writes that follow stop as well.
    if (progress && !progress(done)) {
        stopped = true;
        Fail("it was cancelled");
        return false;
    }
    return true;
}

FileBuffer::int_type FileBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // A failure lasts: once one is recorded, no further block is read, even if the stream's state
    // has been cleared.
    if (file == INVALID_HANDLE_VALUE || writing || !failure.empty()) {
        return traits_type::eof();
    }
    DWORD read = 0;
    if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr)) {
        Fail(LastErrorText());
        return traits_type::eof();
    }
    if (read == 0) {
        return traits_type::eof();
    }
    // From here on done is the file position behind the block, which seekoff relies on. On
    // cancellation the block just read is not handed out.
    done += read;
    if (!Report()) {
        return traits_type::eof();
    }
    setg(block.data(), block.data(), block.data() + read);
    return traits_type::to_int_type(*gptr());
}

FileBuffer::pos_type FileBuffer::seekoff(off_type offset, std::ios_base::seekdir way,
                                         std::ios_base::openmode) {
    if (file == INVALID_HANDLE_VALUE || writing) {
        return pos_type(off_type(-1));
    }
    // Where the reader is: the file's place less what is buffered and not yet taken.
    const long long here = static_cast<long long>(done) - (egptr() - gptr());
    long long target = offset;
    if (way == std::ios_base::cur) {
        target = here + offset;
    } else if (way == std::ios_base::end) {
        // The size is the one found when the file was opened, so later growth is not taken into
        // account.
        target = static_cast<long long>(size) + offset;
    }
    if (target < 0) {
        return pos_type(off_type(-1));
    }
    // A mere question for the position leaves the buffered block in place, so asking often costs
    // no extra reading.
    if (way == std::ios_base::cur && offset == 0) {
        return pos_type(here);
    }
    LARGE_INTEGER place{};
    place.QuadPart = target;
    if (!SetFilePointerEx(file, place, nullptr, FILE_BEGIN)) {
        return pos_type(off_type(-1));
    }
    // The count follows the new position, and the block is emptied because it belongs to the old
    // one; the next read fetches from the target. The progress shown can therefore go backwards.
    done = static_cast<ULONGLONG>(target);
    setg(block.data(), block.data(), block.data());
    return pos_type(target);
}

FileBuffer::pos_type FileBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

bool FileBuffer::WriteOut() {
    // The range is noted before setp resets the put area. The bytes themselves stay in the block
    // until they have been written.
    const char* start = pbase();
    const char* end = pptr();
    setp(block.data(), block.data() + block.size());
    if (start == end) {
        return failure.empty();
    }
    if (file == INVALID_HANDLE_VALUE || !failure.empty()) {
        return false;
    }
    std::string converted;
    // Each line feed gets a carriage return before it, so "a\nb" takes 3 bytes in the block and 4
    // in the file. The count in done is that of the file.
    if (textMode) {
        converted.reserve(static_cast<std::size_t>(end - start) + 512);
        for (const char* c = start; c < end; ++c) {
            if (*c == '\n') {
                converted += '\r';
            }
            converted += *c;
        }
        start = converted.data();
        end = start + converted.size();
    }
    // The system may accept only part of the data, so the rest is offered again. A write of 0
    // bytes counts as a failure, or the loop would never end.
    while (start < end) {
        DWORD written = 0;
        if (!WriteFile(file, start, static_cast<DWORD>(end - start), &written, nullptr) ||
            written == 0) {
            Fail(LastErrorText());
            return false;
        }
        start += written;
        done += written;
    }
    return Report();
}

FileBuffer::int_type FileBuffer::overflow(int_type c) {
    // A successful WriteOut leaves the whole block free, so there is room for the character that
    // did not fit.
    if (!writing || !WriteOut()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // When called with eof there is no character to store, and not_eof turns it into another value
    // so that success is not mistaken for failure.
    return traits_type::not_eof(c);
}

int FileBuffer::sync() {
    if (!writing) {
        return 0;
    }
    // This passes the data to the system but does not force it to the disk; Close does that.
    return WriteOut() ? 0 : -1;
}

bool FileBuffer::Close(std::string& reason) {
    // A repeated call, such as the destructor's after an explicit Close, closes nothing and gives
    // the same result again.
    if (file == INVALID_HANDLE_VALUE) {
        reason = failure;
        return failure.empty();
    }
    if (writing) {
        // The result can be ignored because a failed write has been recorded through Fail, which
        // the next line checks.
        WriteOut();
        // Forcing the data out brings up disk errors that would otherwise appear only after the
        // file had been reported as written.
        if (failure.empty() && !FlushFileBuffers(file)) {
            Fail(LastErrorText());
        }
    }
    // The handle is closed after a failure too; only the reason of the earlier failure is kept.
    if (!CloseHandle(file) && failure.empty()) {
        Fail(LastErrorText());
    }
    file = INVALID_HANDLE_VALUE;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    reason = failure;
    return failure.empty();
}

// ---------------------------------------------------------------------------------------
// Streams

bool FileInput::Open(const std::wstring& path, std::string& reason) {
    if (!buffer.OpenForReading(path, reason)) {
        setstate(std::ios::failbit);
        return false;
    }
    // Clears the state an earlier failed attempt may have left, which would otherwise block
    // reading from the file now open.
    clear();
    return true;
}

bool FileOutput::Create(const std::wstring& path, DWORD disposition, bool textMode,
                        std::string& reason) {
    if (!buffer.OpenForWriting(path, disposition, textMode, reason)) {
        setstate(std::ios::failbit);
        return false;
    }
    clear();
    return true;
}

bool FileOutput::Close(std::string& reason) {
    // The flush does nothing on a stream already marked bad, so the result comes from the buffer,
    // whose Close writes what is left and knows the first failure.
    flush();
    const bool closed = buffer.Close(reason);
    if (!closed) {
        setstate(std::ios::badbit);
    }
    return closed;
}
