// Saves keep what the name stands for: the other names of a file with hard links see
// the new text, the file's attributes stay, and a device is written, not replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Files.h"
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

}  // namespace
