#include "tools/convert/OutputFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <process.h>
#endif

namespace {

std::string ErrorText(int code) {
    return std::strerror(code);
}

// A bare file name has no parent part; "." stands in for it, so that the result can be opened as a
// folder or have a name joined to it.
std::string FolderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The temporary files not yet moved into place, removed when a signal ends the program.
// Fixed storage: the signal handler may only call functions that are safe there.
constexpr int kMaxTemporaries = 8;
constexpr std::size_t kMaxPathLength = 4096;
char pendingPaths[kMaxTemporaries][kMaxPathLength];
// Nonzero marks a slot in use. The type is one that a signal handler may share with the code it
// interrupts.
volatile std::sig_atomic_t pendingUsed[kMaxTemporaries];

// Restoring the default action and raising the signal again makes the program end by that signal,
// so its parent sees the true cause and not a normal exit.
extern "C" void RemovePendingAndExit(int signalNumber) {
    for (int k = 0; k < kMaxTemporaries; ++k) {
        if (pendingUsed[k]) {
#ifndef _WIN32
            unlink(pendingPaths[k]);
#else
            std::remove(pendingPaths[k]);
#endif
        }
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Installs the handlers on first use, so a program that makes no temporary keeps its own signal
// handling. A path that is too long or finds no free slot is left out of the table; the destructor
// does not depend on the table to remove it.
void RegisterPending(const std::string& path) {
    static bool handlersSet = false;
    if (!handlersSet) {
        std::signal(SIGINT, RemovePendingAndExit);
        std::signal(SIGTERM, RemovePendingAndExit);
        handlersSet = true;
    }
    if (path.size() >= kMaxPathLength) {
        return;
    }
    for (int k = 0; k < kMaxTemporaries; ++k) {
        if (!pendingUsed[k]) {
            // The path, with its closing zero, is copied before the slot is marked, so the handler
            // does not take a half-copied name for a pending one.
            std::memcpy(pendingPaths[k], path.c_str(), path.size() + 1);
            pendingUsed[k] = 1;
            return;
        }
    }
}

void UnregisterPending(const std::string& path) {
    for (int k = 0; k < kMaxTemporaries; ++k) {
        if (pendingUsed[k] && path == pendingPaths[k]) {
            pendingUsed[k] = 0;
        }
    }
}

// The file a path finally names: symbolic links followed (also one whose target does
// not exist yet), so that the link itself stays as it is.
std::string FollowLinks(const std::string& path) {
    std::filesystem::path current(path);
    // The limit ends the walk when links point at each other in a circle.
    for (int step = 0; step < 40; ++step) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            break;
        }
        std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) {
            break;
        }
        // A relative link counts from the folder that holds it: /a/out pointing to b/x gives
        // /a/b/x.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current.string();
}

#ifndef _WIN32
// Writes all of `text` to `fd`. False with errno set when a write fails.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked. If it takes 4 of 10, the next round starts 4
        // bytes further on with 6 left. A call interrupted by a signal is simply repeated.
        ssize_t written = write(fd, p, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                // A write of zero bytes sets no errno, so one is supplied for the caller's
                // message.
                errno = EIO;
            }
            return false;
        }
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Works for a file and, for Replace, for a folder, as both can be opened for reading. errno is
// saved because close may overwrite the reason fsync gave.
bool SyncPath(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    bool synced = fsync(fd) == 0;
    int saved = errno;
    close(fd);
    errno = saved;
    return synced;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives 0644, the mode of an ordinarily created file, where mkstemp alone would leave 0600.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
#endif

}  // namespace

// Following links first makes the later rename hit the real file and leave the link alone. The
// order of the tests matters: devices and files with several links must be sorted out before a
// replacement is prepared. A failure is only stored here; Finish reports it.
OutputFile::OutputFile(const std::string& path) : target(FollowLinks(path)) {
#ifndef _WIN32
    struct stat info;
    bool exists = stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        way = kDirect;  // a device, FIFO or socket: there is nothing to replace
        open = true;
        return;
    }
    if (exists && info.st_nlink > 1) {
        way = kInPlace;  // replacing would break the other links
        open = access(target.c_str(), W_OK) == 0;
        failure = open ? "" : "cannot write " + target + ": " + ErrorText(errno);
        return;
    }
    if (PrepareReplacement()) {
        return;
    }
    // Saved now, because the access call below may change errno before the message is built.
    int reason = errno;
    if (exists && access(target.c_str(), W_OK) == 0) {
        way = kInPlace;  // the folder takes no new file, but the file itself is writable
        open = true;
        failure.clear();
        return;
    }
    failure = "cannot create " + target + ": " + ErrorText(reason);
#else
    if (PrepareReplacement()) {
        return;
    }
    failure = "cannot create " + target + ": " + ErrorText(errno);
#endif
}

// Covers an output given up before Commit as well as a failed Finish or Replace. The stream may
// already have been closed by Finish; if not, it is closed first, since Windows does not remove an
// open file.
OutputFile::~OutputFile() {
    if (way == kReplace && open && !committed) {
        if (file.is_open()) {
            file.close();
        }
        std::remove(temporary.c_str());
        UnregisterPending(temporary);
    }
}

// Creates the temporary in the target's own folder, since a rename cannot cross file systems. On
// failure it cleans up after itself and leaves the reason in errno for the constructor.
bool OutputFile::PrepareReplacement() {
    std::string folder = FolderOf(target);
    std::string name = std::filesystem::path(target).filename().string();
#ifndef _WIN32
    // For the target "out.txt" this gives "./.out.txt.tavik-XXXXXX". mkstemp overwrites the X's in
    // the buffer with a unique ending, which is why it needs a writable copy.
    std::string pattern = folder + "/." + name + ".tavik-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = mkstemp(buffer.data());
    if (fd < 0) {
        return false;
    }
    temporary = buffer.data();
    RegisterPending(temporary);
    struct stat info;
    if (stat(target.c_str(), &info) == 0) {
        // The new file takes over the old one's permissions. As this happens before the stream
        // opens it by name, a write-protected target makes that open fail for an ordinary user.
        fchmod(fd, info.st_mode & 07777);
        // Only a privileged user may give the file away; otherwise it stays ours.
        if (fchown(fd, info.st_uid, info.st_gid) != 0) {
            errno = 0;
        }
    } else {
        fchmod(fd, NewFileMode());
    }
    close(fd);
#else
    temporary = folder + "\\" + name + ".tavik-" + std::to_string(_getpid()) + ".tmp";
    RegisterPending(temporary);
#endif
    file.open(temporary, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        int reason = errno;
        std::remove(temporary.c_str());
        UnregisterPending(temporary);
        errno = reason;
        return false;
    }
    way = kReplace;
    open = true;
    return true;
}

// For the other two ways the text collects in memory, so the target stays untouched until Finish.
std::ostream& OutputFile::Stream() {
    if (way == kReplace) {
        return file;
    }
    return memory;
}

// Brings the whole text out and reports the first error. For a replacement the target is still
// unchanged afterwards; for the other two ways it has already been written, and Replace cannot
// undo that.
bool OutputFile::Finish(std::string& reason) {
    if (!open) {
        reason = failure;
        return false;
    }
    if (way == kInPlace) {
        finished = WriteInPlace(reason);
        return finished;
    }
    if (way == kDirect) {
        finished = WriteDirectly(reason);
        return finished;
    }
    // Cleared so that an old error code is not reported as the reason for this write. The code is
    // read again before close, which may change it.
    errno = 0;
    file.flush();
    bool written = static_cast<bool>(file);
    int code = errno;
    file.close();
    if (written && file.fail()) {
        written = false;
        code = errno;
    }
#ifndef _WIN32
    // The contents must be on the disk before the rename; otherwise a crash could leave the
    // target's name on an incomplete file.
    if (written && !SyncPath(temporary)) {
        written = false;
        code = errno;
    }
#endif
    if (!written) {
        reason = "cannot write " + target + (code != 0 ? ": " + ErrorText(code) : "");
        return false;
    }
    finished = true;
    return true;
}

// Needs a successful Finish before it. If the rename fails, `committed` stays false and the
// destructor removes the temporary.
bool OutputFile::Replace(std::string& reason) {
    if (!finished) {
        reason = "cannot write " + target;
        return false;
    }
    if (way != kReplace) {
        committed = true;
        return true;
    }
    // std::rename refuses to replace an existing file on Windows; the filesystem
    // library's rename replaces it on every system.
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        reason = "cannot replace " + target + ": " + error.message();
        return false;
    }
    // Comes after the rename: a signal in between finds a name that no longer exists, and removing
    // that does no harm.
    UnregisterPending(temporary);
    committed = true;
#ifndef _WIN32
    SyncPath(FolderOf(target));  // the rename itself onto the disk
#endif
    return true;
}

bool OutputFile::Commit(std::string& reason) {
    return Finish(reason) && Replace(reason);
}

bool OutputFile::WriteDirectly(std::string& reason) {
#ifndef _WIN32
    // The `::` is needed because the member `open` hides the system call. There is no fsync in
    // this way, as pipes and many devices do not support it.
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) {
        reason = "cannot write " + target + ": " + ErrorText(errno);
        return false;
    }
    bool written = WriteAll(fd, memory.str());
    int code = errno;
    // close can report a late write error, so it counts too, but it does not replace the code of
    // an earlier failure.
    if (close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        reason = "cannot write " + target + ": " + ErrorText(code);
    }
    return written;
#else
    reason = "cannot write " + target;
    return false;
#endif
}

bool OutputFile::WriteInPlace(std::string& reason) {
#ifndef _WIN32
    std::ifstream old(target, std::ios::binary);
    std::string backup((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (old.bad()) {
        reason = "cannot read " + target + " to keep its contents: " + ErrorText(errno);
        return false;
    }
    old.close();
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) {
        reason = "cannot write " + target + ": " + ErrorText(errno);
        return false;
    }
    bool written = WriteAll(fd, memory.str()) && fsync(fd) == 0;
    int code = errno;
    if (written) {
        if (close(fd) != 0) {
            reason = "cannot write " + target + ": " + ErrorText(errno);
            return false;
        }
        return true;
    }
    bool restored = ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, backup) &&
                    fsync(fd) == 0;
    close(fd);
    reason = "cannot write " + target + ": " + ErrorText(code) +
             (restored ? "; its old contents are back in place"
                       : "; its old contents could not be put back");
    return false;
#else
    reason = "cannot write " + target;
    return false;
#endif
}
