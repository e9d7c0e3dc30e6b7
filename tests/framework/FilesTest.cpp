// Tests of framework/Files: paths, file-type filters, file sizes and texts, shell links and safe
// saving; they need no window.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <ostream>
#include <string>

#include "WinTestSupport.h"
#include "framework/Files.h"
#include "framework/WideFiles.h"

namespace {

TEST(Paths, RelativeAndAbsolute) {
    struct Case {
        const char* base;
        const char* path;
        const char* relative;
    } cases[] = {
        {"c:\\data\\birds.nex", "C:\\Data\\Pics\\owl.gif", "pics\\owl.gif"},
        {"c:\\data\\birds.nex", "c:\\pictures\\owl.gif", "..\\pictures\\owl.gif"},
        {"c:\\data\\birds.nex", "D:\\Pictures\\Owl.gif", "D:\\Pictures\\Owl.gif"},
        {"c:\\data\\birds.nex", "c:\\database\\owl.gif", "..\\database\\owl.gif"},
        {"c:\\a\\b\\data.nex", "c:\\x.gif", "..\\..\\x.gif"},
    };
    // Folders are compared without regard to case, and results on the same drive come out in lower
    // case; a path on another drive is returned unchanged. "data" and "database" share letters but
    // not a folder, so that case needs a step up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(AbsoluteToRelativePath(c.base, c.path), c.relative);
    }
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\data\\birds.nex", "..\\pictures\\owl.gif"),
                 "c:\\pictures\\owl.gif");
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\a\\b\\data.nex", "..\\..\\x.gif"), "c:\\x.gif");
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\Data\\birds.nex", "Pics\\Owl.gif"),
                 "c:\\data\\pics\\owl.gif");
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\data\\birds.nex", "E:\\Owl.gif"), "E:\\Owl.gif");
    EXPECT_STREQ(NameOf("c:\\data\\birds.nex"), "birds.nex");
    // DirectoryOf keeps the trailing backslash, so a file name can be appended directly.
    EXPECT_EQ(DirectoryOf("c:\\data\\birds.nex"), "c:\\data\\");
}

// The wide path helpers make the same relative and absolute paths as the ANSI ones, and
// also of names the code page cannot hold and of paths longer than 255 characters.
TEST(Paths, RelativeAndAbsoluteByWidePaths) {
    struct Case {
        const char* base;
        const char* path;
    } ansiCases[] = {
        {"c:\\data\\birds.nex", "C:\\Data\\Pics\\owl.gif"},
        {"c:\\data\\birds.nex", "c:\\pictures\\owl.gif"},
        {"c:\\data\\birds.nex", "D:\\Pictures\\Owl.gif"},
        {"c:\\data\\birds.nex", "c:\\database\\owl.gif"},
        {"c:\\a\\b\\data.nex", "c:\\x.gif"},
    };
    for (const Case& c : ansiCases) {
        SCOPED_TRACE(c.path);
        // The ANSI functions supply the expected values here, so a difference in behaviour between
        // the two sets shows up without a second table.
        const std::string relative = AbsoluteToRelativePath(c.base, c.path);
        EXPECT_TRUE(PathRelativeTo(WidenAnsi(c.base), WidenAnsi(c.path)) ==
                    WidenAnsi(relative.c_str()));
        const std::string absolute = RelativeToAbsolutePath(c.base, relative.c_str());
        EXPECT_TRUE(PathResolvedAgainst(WidenAnsi(c.base), WidenAnsi(relative.c_str())) ==
                    WidenAnsi(absolute.c_str()));
    }
    // The folder is 3 + 300 + 1 = 304 characters long; substr(3) further down drops the "c:\" to
    // give the relative form.
    const std::wstring deep = L"c:\\" + std::wstring(300, L'd') + L"\\";
    struct WideCase {
        std::wstring base;
        std::wstring path;
        std::wstring relative;
    } wideCases[] = {
        {L"c:\\\u6A19\u672C\\m.nex", L"c:\\\u6A19\u672C\\Img\\\u5199.GIF", L"img\\\u5199.gif"},
        {L"c:\\\u0414\\m.nex", L"c:\\\u0414\\\u0416.gif", L"\u0436.gif"},  // Cyrillic, lowered
        {L"c:\\m.nex", deep + L"x.gif", deep.substr(3) + L"x.gif"},
        {deep + L"m.nex", L"c:\\x.gif", L"..\\x.gif"},
        {L"", L"C:\\Pics\\Owl.gif", L"C:\\Pics\\Owl.gif"},  // no matrix file yet
    };
    for (const WideCase& c : wideCases) {
        SCOPED_TRACE(Utf8Of(c.path));
        EXPECT_TRUE(PathRelativeTo(c.base, c.path) == c.relative)
            << Utf8Of(PathRelativeTo(c.base, c.path));
        // Without a base there is no folder to resolve against, so that case checks only that the
        // path comes back unchanged.
        if (!c.base.empty()) {
            std::wstring lower = c.path;
            // Resolving gives lower case throughout, so the original path is lowered as well.
            // CharLowerBuffW works in place and also lowers letters outside the code page.
            CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
            EXPECT_TRUE(PathResolvedAgainst(c.base, c.relative) == lower)
                << Utf8Of(PathResolvedAgainst(c.base, c.relative));
        }
    }
}

TEST(Paths, AnsiHoldsExactlyOnlyWhatComesBackAsItself) {
    std::string ansi;
    EXPECT_TRUE(AnsiHoldsExactly(L"img\\owl.gif", ansi));
    EXPECT_EQ(ansi, "img\\owl.gif");
    // The byte \xE9 stands for this letter in windows-1252, and other code pages can hold a
    // different set of letters, so the remaining checks apply to that one only.
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the cases below are those of windows-1252";
    }
    EXPECT_TRUE(AnsiHoldsExactly(L"caf\u00E9.gif", ansi));
    EXPECT_EQ(ansi, "caf\xE9.gif");
    EXPECT_FALSE(AnsiHoldsExactly(L"\u0141odz.gif", ansi));  // would become "Lodz"
    EXPECT_FALSE(AnsiHoldsExactly(L"\u5199\u771F.gif", ansi));
}

TEST(VFile, TypesAndExtensionFilters) {
    VFile file;
    EXPECT_STREQ(file.GetFilter(), "Text file (*.txt)|*.txt|");
    EXPECT_STREQ(file.GetDefaultExtension(), "");
    file.SetType(4);
    const std::string pictures = file.GetFilter();
    EXPECT_EQ(pictures.find("All files"), std::string::npos);
    // A filter is a description and a pattern, each ended by a bar. One filter for all the
    // pictures and seven for single formats make 8, and so 16 bars.
    int bars = 0;
    for (char ch : pictures) {
        bars += ch == '|';
    }
    // "All pictures" and one filter for each of BMP, EPS, GIF, JPEG, PICT, PNG and TIFF.
    EXPECT_EQ(bars, 16);
    EXPECT_NE(pictures.find("*.png"), std::string::npos);
    file.SetType(5);
    EXPECT_STREQ(file.GetDefaultExtension(), "HTML");
    // A type number outside the known ones falls back to the filter for all files.
    file.SetType(99);
    EXPECT_STREQ(file.GetFilter(), "All files (*.*)|*.*|");
    file.SetCreator("ss");
    const std::string withoutDot = file.GetFilter();
    // The dot before the extension is optional: both spellings must give the same filter.
    file.SetCreator(".ss");
    EXPECT_EQ(withoutDot, "Filtered Files (*.ss)|*.ss|All Files (*.*)|*.*|");
    EXPECT_EQ(std::string(file.GetFilter()), withoutDot);
    file.SetCreator("");
    EXPECT_STREQ(file.GetFilter(), "All Files (*.*)|*.*|");
    file.SetFileName("c:\\data\\birds.nex");
    EXPECT_STREQ(file.GetShortName(), "birds.nex");
    // The bars are turned into zero characters in place, hence a writable array. "A (*.a)" takes 7
    // characters, the bar at index 7 ends it, and the pattern starts at index 8.
    char filter[] = "A (*.a)|*.a|";
    MakeDialogFilter(filter);
    EXPECT_STREQ(filter, "A (*.a)");
    EXPECT_STREQ(filter + 8, "*.a");
}

TEST(VFile, SizeAndTextOfFiles) {
    wintest::TemporaryFolder folder;
    wintest::WriteFileBytes(folder.File("a.txt"), "one\ntwo\r\n");
    VFile file;
    file.SetFileName(folder.File("a.txt").c_str());
    // Sizes are counted in bytes as stored: 4 for "one\n" and 5 for "two\r\n".
    EXPECT_EQ(file.GetSizeOfFile(), 9);
    char* text = file.ReadTextFile();
    // A lone "\n" becomes "\r\n", while an existing "\r\n" is not doubled. The caller owns the
    // text and frees it with delete[].
    EXPECT_STREQ(text, "one\r\ntwo\r\n");
    delete[] text;
    file.SetFileName(folder.File("missing.txt").c_str());
    EXPECT_EQ(file.GetSizeOfFile(), 0);
    text = file.ReadTextFile();
    // A missing file gives an empty text and not null, and it has to be freed like any other.
    EXPECT_STREQ(text, "");
    delete[] text;
    wintest::WriteFileBytes(folder.File("big.txt"), std::string(40000, 'x'));
    file.SetFileName(folder.File("big.txt").c_str());
    // Null is the answer for a file that is too large, here 40000 bytes, so callers must tell it
    // apart from an empty text.
    EXPECT_EQ(file.ReadTextFile(), nullptr);
    EXPECT_TRUE(FileExists(folder.File("a.txt").c_str()));
    EXPECT_FALSE(FileExists(folder.File("missing.txt").c_str()));
    // A folder exists on disk but does not count as a file.
    EXPECT_FALSE(FileExists(folder.Path().c_str()));
}

TEST(ResolveIt, FollowsAShellLink) {
    // COM must be started on this thread before the link object is created, and is ended only
    // after both interface pointers have been released.
    CoInitialize(nullptr);
    wintest::TemporaryFolder folder;
    const std::string target = folder.File("target.nex");
    wintest::WriteFileBytes(target, "#NEXUS\n");
    IShellLinkA* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkA, reinterpret_cast<void**>(&link))));
    link->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    WCHAR linkPath[MAX_PATH];
    // IPersistFile takes wide paths only, so the name of the link is converted first.
    MultiByteToWideChar(CP_ACP, 0, folder.File("target.lnk").c_str(), -1, linkPath, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(file->Save(linkPath, TRUE)));
    file->Release();
    link->Release();
    char resolved[MAX_PATH] = "x";
    EXPECT_TRUE(SUCCEEDED(ResolveIt(nullptr, folder.File("target.lnk").c_str(), resolved)));
    char longForm[MAX_PATH] = "";
    // The link may give the target in its short 8.3 form, so it is expanded before the comparison,
    // which ignores case.
    GetLongPathNameA(resolved, longForm, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(longForm, target.c_str()), 0) << resolved;
    EXPECT_TRUE(FAILED(ResolveIt(nullptr, folder.File("none.lnk").c_str(), resolved)));
    // A failed call clears the result, which still held the target from the call before.
    EXPECT_STREQ(resolved, "");
    CoUninitialize();
}

class TextWriter : public SafeSaveWriter {
  public:
    // Only the pointer is stored, so the text must outlive the writer; the tests pass string
    // literals.
    TextWriter(const char* contents, bool succeed) : text(contents), ok(succeed) {}
    bool WriteTo(std::ostream& out) override {
        // The text is written even when the writer is going to report failure, which imitates a
        // save that breaks off halfway.
        out << text;
        return ok;
    }
    const char* text;
    bool ok;
};

// Counts the files in a folder (to see that no temporary file is left behind).
int FilesIn(const std::string& folder) {
    // The folder must end with a backslash, since the search pattern is made by adding "*" to it.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    int count = 0;
    if (search != INVALID_HANDLE_VALUE) {
        // FindFirstFileA has already delivered the first entry, so it is counted before the next
        // one is asked for. Subfolders, "." and ".." are left out.
        do {
            count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? 1 : 0;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return count;
}

TEST(SafeSave, ReplacesOnlyAfterACompleteWrite) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File(
        "K\xE4"
        "fer.nex");
    wintest::WriteFileBytes(path, "old\n");
    std::string reason;
    TextWriter failing("half", false);
    EXPECT_FALSE(SafeSave(path.c_str(), failing, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(wintest::ReadFileBytes(path), "old\n");
    // One file means that only the original is left and that the failed attempt did not leave its
    // temporary file behind.
    EXPECT_EQ(FilesIn(folder.Path()), 1);
    TextWriter working("new\n", true);
    EXPECT_TRUE(SafeSave(path.c_str(), working, reason));
    EXPECT_EQ(wintest::ReadFileBytes(path), "new\r\n");
    EXPECT_EQ(FilesIn(folder.Path()), 1);
    // The writer would succeed, so the failure comes from the missing folder, and the reason must
    // say so.
    EXPECT_FALSE(SafeSave(folder.File("no such folder\\x.nex").c_str(), working, reason));
    EXPECT_NE(reason.find("folder"), std::string::npos) << reason;
}

}  // namespace
