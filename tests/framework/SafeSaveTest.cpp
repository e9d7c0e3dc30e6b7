// Saves keep what the name stands for: the other names of a file with hard links see
// the new text, the file's attributes stay, and a device is written, not replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Files.h"
#include "framework/WideFiles.h"
#include "tests/winsupport/WinTestSupport.h"

namespace {

class FixedText : public SafeSaveWriter {
  public:
    explicit FixedText(const char* contents) : text(contents) {}
    bool WriteTo(std::ostream& out) override {
        out << text;
        return true;
    }

  private:
    const char* text;
};

// The names of the files in a folder, each followed by a blank, sorted.
std::string NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                names.push_back(found.cFileName);
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += name + " ";
    }
    return text;
}

TEST(SafeSave, KeepsHardLinksAttributesAndDevices) {
    wintest::TemporaryFolder folder;
    const std::string first = folder.File("first.nex");
    const std::string second = folder.File("second.nex");
    ASSERT_TRUE(wintest::WriteFileBytes(first, "old\n"));
    ASSERT_TRUE(CreateHardLinkA(second.c_str(), first.c_str(), nullptr));
    std::string reason;
    FixedText text("new\n");
    ASSERT_TRUE(SafeSave(first.c_str(), text, reason)) << reason;
    EXPECT_EQ(wintest::ReadFileBytes(first), "new\r\n");
    EXPECT_EQ(wintest::ReadFileBytes(second), "new\r\n");

    const std::string hidden = folder.File("hidden.nex");
    ASSERT_TRUE(wintest::WriteFileBytes(hidden, "old\n"));
    if (SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN) &&
        (GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0) {
        ASSERT_TRUE(SafeSave(hidden.c_str(), text, reason)) << reason;
        EXPECT_NE(GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
        EXPECT_EQ(wintest::ReadFileBytes(hidden), "new\r\n");
    }

    // A device name in a folder is the device: the save writes to it and leaves no file.
    EXPECT_TRUE(SafeSave(folder.File("NUL").c_str(), text, reason)) << reason;
    EXPECT_EQ(NamesIn(folder.Path()), "first.nex hidden.nex second.nex ");
}

// A writer that writes `before`, then fails (as a full disk would stop it).
class BrokenOff : public SafeSaveWriter {
  public:
    explicit BrokenOff(const char* written) : before(written) {}
    bool WriteTo(std::ostream& out) override {
        out << before;
        return false;
    }

  private:
    const char* before;
};

// The old file becomes the backup only once the new one is complete: a save that fails
// or is cancelled leaves the file and an earlier backup byte for byte as they were, and no
// temporary file behind.
TEST(SafeSave, TheBackupIsMadeOnlyWhenTheNewFileIsComplete) {
    struct Case {
        const char* name;
        bool oldBackup;
        int outcome;  // 0 completes, 1 the writer fails, 2 the progress cancels
    };
    const Case cases[] = {
        {"complete, replacing a backup", true, 0},
        {"complete, first backup", false, 0},
        {"writer fails", true, 1},
        {"cancelled", true, 2},
        {"writer fails without a backup", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wintest::TemporaryFolder folder;
        const std::string path = folder.File("data.nex");
        const std::string backup = folder.File("Backup of data.nex");
        ASSERT_TRUE(wintest::WriteFileBytes(path, "old\n"));
        if (c.oldBackup) {
            ASSERT_TRUE(wintest::WriteFileBytes(backup, "older\n"));
        }
        SaveOptions options;
        options.exactBytes = true;
        options.backup = WidenAnsi(backup.c_str());
        if (c.outcome == 2) {
            options.progress = [](ULONGLONG) { return false; };
        }
        FixedText complete("new\n");
        BrokenOff broken("ne");
        SafeSaveWriter& writer = c.outcome == 1 ? static_cast<SafeSaveWriter&>(broken) : complete;
        std::string reason;
        const bool saved = SafeSave(WidenAnsi(path.c_str()), writer, reason, options);
        EXPECT_EQ(saved, c.outcome == 0) << reason;
        if (c.outcome == 0) {
            EXPECT_EQ(wintest::ReadFileBytes(path), "new\n");
            EXPECT_EQ(wintest::ReadFileBytes(backup), "old\n");
        } else {
            EXPECT_EQ(wintest::ReadFileBytes(path), "old\n");
            EXPECT_EQ(wintest::ReadFileBytes(backup), c.oldBackup ? "older\n" : "");
            EXPECT_NE(reason.find(c.outcome == 2 ? "cancelled" : "could not be written"),
                      std::string::npos)
                << reason;
        }
        const bool backupThere = c.outcome == 0 || c.oldBackup;
        EXPECT_EQ(NamesIn(folder.Path()),
                  std::string(backupThere ? "Backup of data.nex " : "") + "data.nex ");
    }
}

}  // namespace
