// Tests of the framework parts that need no window: the list, rectangles, font
// descriptions, paths, filters, the recent-files list, the preference tree and its
// registry form, command lines and safe saving.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <ostream>
#include <string>

#include "WinTestSupport.h"
#include "framework/App.h"
#include "framework/Document.h"
#include "framework/Files.h"
#include "framework/Port.h"
#include "framework/Preferences.h"
#include "framework/Window.h"

namespace {

// Checks the framework's value-like parts by calling them directly and comparing results with
// worked values. Each test builds its own objects, apart from the font tests, which use the shared
// Port. File tests work in a temporary folder, and the registry test works under a key named after
// the process. Several tests change one object step by step (a rectangle, a recent-files list, a
// preference tree), so later expectations rest on the calls before them. Item counts its own
// destructions, and TextWriter lets a test choose whether a save succeeds.
struct Item : VObject {
    explicit Item(int* counter) : deleted(counter) {}
    ~Item() override { ++*deleted; }
    int* deleted;
};

TEST(VList, NewestItemComesFirstAndDeleteUnlinksOnly) {
    // Declared before the items because their destructors write to it when the test ends.
    int deleted = 0;
    Item a(&deleted), b(&deleted), c(&deleted);
    VList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(list.Next(), &b);
    EXPECT_EQ(list.Next(), &a);
    EXPECT_EQ(list.Next(), nullptr);
    // Delete takes the item out of the list without destroying it, which the zero count after
    // Clear confirms.
    list.Delete(&b);
    EXPECT_EQ(list.Member(&b), nullptr);
    EXPECT_NE(list.Member(&a), nullptr);
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(list.First(), nullptr);
}

TEST(VList, ClearDeletesItemsOnlyWhenOwning) {
    int deleted = 0;
    VList list;
    list.Add(new Item(&deleted));
    list.Add(new Item(&deleted));
    // Items added before this call are owned as well, so Clear destroys both.
    list.SetOwning(1);
    list.Clear();
    EXPECT_EQ(deleted, 2);
}

TEST(VRect, CornersInsetOffsetAndPointRule) {
    // The corners arrive in the wrong order and are sorted: left and top take the smaller values,
    // right and bottom the larger.
    VRect r(POINT{30, 40}, POINT{10, 5});
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    // The inset applies to both sides, so the width goes from 20 to 16 and the height from 35 to
    // 29.
    r.Inset(2, 3);
    EXPECT_EQ(r.GetWidth(), 16);
    EXPECT_EQ(r.GetHeight(), 29);
    // Negative insets grow the rectangle back to 10, 5, 30, 40, and the offset then makes it 15,
    // 10, 35, 45.
    r.Inset(-2, -3);
    r.Offset(5, 5);
    EXPECT_EQ(r.GetRectTool().left, 15);
    // The left and top edges belong to the rectangle, while x = 35 on the right edge and y = 45 on
    // the bottom edge do not.
    EXPECT_TRUE(r.PtInRect(POINT{15, 10}));
    EXPECT_FALSE(r.PtInRect(POINT{35, 10}));
    EXPECT_FALSE(r.PtInRect(POINT{20, 45}));
}

TEST(VEvent, FlagsFollowTheMessage) {
    VEvent event;
    // A double click also counts as a button press, so both flags are set.
    event.SetPosition(POINT{3, 4}, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(event.leftButtonDown && event.doubleClick);
    EXPECT_FALSE(event.leftButtonUp || event.mouseMoved || event.rightButtonDown);
    // The same event object is reused to show that flags from the previous message are cleared and
    // do not pile up.
    event.SetPosition(POINT{5, 6}, WM_RBUTTONUP);
    EXPECT_FALSE(event.leftButtonDown || event.doubleClick || event.rightButtonDown);
    POINT point;
    event.GetPosition(point);
    EXPECT_EQ(point.x, 5);
}

TEST(VFont, DescriptionsParse) {
    struct Case {
        const char* text;
        const char* face;
        int size, bold, italic, underline;
    } cases[] = {
        {"Arial,10", "Arial", 10, 0, 0, 0},     {"Arial,8,b", "Arial", 8, 1, 0, 0},
        {"Arial,36,i,b", "Arial", 36, 1, 1, 0}, {"Courier New,10,Ub", "Courier New", 10, 1, 0, 1},
        {"Tahoma", "Tahoma", 0, 0, 0, 0},
    };
    // Style letters may come in either case and order, as separate fields ("i,b") or run together
    // ("Ub"). Without a size the point size is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VFontRec rec;
        VPort::GetFontRec(c.text, rec);
        EXPECT_STREQ(rec.face, c.face);
        EXPECT_EQ(rec.pointSize, c.size);
        EXPECT_EQ(rec.bold, c.bold);
        EXPECT_EQ(rec.italic, c.italic);
        EXPECT_EQ(rec.underline, c.underline);
    }
    VFontRec longFace;
    // A face name of 200 characters is cut to 127 instead of running past the record's field.
    VPort::GetFontRec(std::string(200, 'x').c_str(), longFace);
    EXPECT_EQ(std::strlen(longFace.face), 127u);
}

TEST(VFont, SameDescriptionGivesTheSameFont) {
    VFont* a = Port.ParseFont("Arial,8,b");
    // Descriptions that differ in case alone must give the same VFont object, so pointers are
    // compared, not contents. GetFont with the parts spelled out reaches that object too.
    VFont* b = Port.ParseFont("arial,8,B");
    VFont* c = Port.GetFont("ARIAL", 8, 1, 0, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, Port.ParseFont("Arial,8"));
    EXPECT_NE(a->GetFontHandle(kDisplay), nullptr);
    // The lookup returns the handle when it belongs to one of the port's fonts, and null for a
    // handle made elsewhere, such as a stock font.
    EXPECT_EQ(Port.FindFontFromHandle(a->GetFontHandle(kDisplay)), a->GetFontHandle(kDisplay));
    EXPECT_EQ(Port.FindFontFromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))), nullptr);
}

TEST(VFont, PointsBecomePixelsOfTheDevice) {
    // A point is 1/72 inch, so 10 points at 96 dots per inch are 10 * 96 / 72 = 13.3, giving 13.
    // The others are 83.3 and 33.3.
    EXPECT_EQ(PointsToPixels(10, 96), 13);
    EXPECT_EQ(PointsToPixels(10, 600), 83);
    EXPECT_EQ(PointsToPixels(8, 300), 33);
}

TEST(VPort, PrintingRectangleIsThePageLessAnInch) {
    VPort port;
    // The figures are dots per inch, page width and page height, so the test needs no real
    // printer.
    port.SetPrinterMetricsForTest(600, 5100, 6600);
    VRect r;
    port.SetPort(nullptr, nullptr, kPrinter);
    // One inch, 600 dots, comes off each side: 5100 - 600 = 4500 on the right and 6600 - 600 =
    // 6000 at the bottom.
    port.PrintingRect(r);
    EXPECT_EQ(r.GetRectTool().left, 600);
    EXPECT_EQ(r.top, 600);
    EXPECT_EQ(r.right, 4500);
    EXPECT_EQ(r.bottom, 6000);
    port.SetPort(nullptr, nullptr, kMetafile);
    // A metafile gets the same area moved to the origin, so its size becomes 4500 - 600 = 3900 by
    // 6000 - 600 = 5400.
    port.PrintingRect(r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 3900);
    EXPECT_EQ(r.bottom, 5400);
    // The physical page keeps its full width of 5100, with no margins taken off.
    port.PhysPageRect(r);
    EXPECT_EQ(r.right, 5100);
}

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
    // The comparison ignores case and the relative result is in lower case. When the drives differ
    // no relative form exists, so the path is returned as given. The database row guards against
    // matching c:\data as plain text instead of as a whole folder name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(AbsoluteToRelativePath(c.base, c.path), c.relative);
    }
    // These calls undo the rows above: each ".." removes one folder from the base's directory
    // before the rest is appended.
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\data\\birds.nex", "..\\pictures\\owl.gif"),
                 "c:\\pictures\\owl.gif");
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\a\\b\\data.nex", "..\\..\\x.gif"), "c:\\x.gif");
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\Data\\birds.nex", "Pics\\Owl.gif"),
                 "c:\\data\\pics\\owl.gif");
    // A path with its own drive ignores the base and keeps its capitals.
    EXPECT_STREQ(RelativeToAbsolutePath("c:\\data\\birds.nex", "E:\\Owl.gif"), "E:\\Owl.gif");
    EXPECT_STREQ(NameOf("c:\\data\\birds.nex"), "birds.nex");
    // The directory keeps its closing backslash, so a file name can be appended directly.
    EXPECT_EQ(DirectoryOf("c:\\data\\birds.nex"), "c:\\data\\");
}

TEST(VFile, TypesAndExtensionFilters) {
    VFile file;
    EXPECT_STREQ(file.GetFilter(), "Text file (*.txt)|*.txt|");
    EXPECT_STREQ(file.GetDefaultExtension(), "");
    file.SetType(4);
    const std::string pictures = file.GetFilter();
    EXPECT_EQ(pictures.find("All files"), std::string::npos);
    int bars = 0;
    for (char ch : pictures) {
        // The comparison adds 1 for a bar and 0 otherwise; two bars per filter make 16 for eight
        // filters.
        bars += ch == '|';
    }
    // "All pictures" and one filter for each of BMP, EPS, GIF, JPEG, PICT, PNG and TIFF.
    EXPECT_EQ(bars, 16);
    EXPECT_NE(pictures.find("*.png"), std::string::npos);
    file.SetType(5);
    EXPECT_STREQ(file.GetDefaultExtension(), "HTML");
    // A type number without a filter of its own falls back to all files.
    file.SetType(99);
    EXPECT_STREQ(file.GetFilter(), "All files (*.*)|*.*|");
    file.SetCreator("ss");
    // Held as a copy so that it can be compared with the text from a later GetFilter call.
    const std::string withoutDot = file.GetFilter();
    file.SetCreator(".ss");
    EXPECT_EQ(withoutDot, "Filtered Files (*.ss)|*.ss|All Files (*.*)|*.*|");
    EXPECT_EQ(std::string(file.GetFilter()), withoutDot);
    // An empty creator drops the filtered entry and leaves the one for all files.
    file.SetCreator("");
    EXPECT_STREQ(file.GetFilter(), "All Files (*.*)|*.*|");
    file.SetFileName("c:\\data\\birds.nex");
    EXPECT_STREQ(file.GetShortName(), "birds.nex");
    char filter[] = "A (*.a)|*.a|";
    MakeDialogFilter(filter);
    EXPECT_STREQ(filter, "A (*.a)");
    // Index 7 holds the zero that replaced the first bar, so the pattern begins at index 8.
    EXPECT_STREQ(filter + 8, "*.a");
}

TEST(VFile, SizeAndTextOfFiles) {
    wintest::TemporaryFolder folder;
    wintest::WriteFileBytes(folder.File("a.txt"), "one\ntwo\r\n");
    VFile file;
    file.SetFileName(folder.File("a.txt").c_str());
    // The size counts bytes on disk, 4 for the first line and 5 for the second, although the text
    // read back is one byte longer.
    EXPECT_EQ(file.GetSizeOfFile(), 9);
    char* text = file.ReadTextFile();
    EXPECT_STREQ(text, "one\r\ntwo\r\n");
    delete[] text;
    file.SetFileName(folder.File("missing.txt").c_str());
    // A missing file reports size 0, the same as an empty one would, so FileExists is needed to
    // tell them apart.
    EXPECT_EQ(file.GetSizeOfFile(), 0);
    text = file.ReadTextFile();
    EXPECT_STREQ(text, "");
    delete[] text;
    wintest::WriteFileBytes(folder.File("big.txt"), std::string(40000, 'x'));
    file.SetFileName(folder.File("big.txt").c_str());
    // Null marks a file too large to read, unlike the empty string for a missing one; callers must
    // check for it before using the text.
    EXPECT_EQ(file.ReadTextFile(), nullptr);
    EXPECT_TRUE(FileExists(folder.File("a.txt").c_str()));
    EXPECT_FALSE(FileExists(folder.File("missing.txt").c_str()));
    // The folder exists on disk, yet FileExists answers for files and rejects it.
    EXPECT_FALSE(FileExists(folder.Path().c_str()));
}

TEST(ResolveIt, FollowsAShellLink) {
    // COM must be running on this thread before the shell link object can be created.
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
    // IPersistFile takes a wide path, so the folder's ANSI path is converted; -1 makes the
    // conversion include the closing zero.
    MultiByteToWideChar(CP_ACP, 0, folder.File("target.lnk").c_str(), -1, linkPath, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(file->Save(linkPath, TRUE)));
    file->Release();
    link->Release();
    // Starting from "x" makes sure that a resolved path was really written by the call.
    char resolved[MAX_PATH] = "x";
    EXPECT_TRUE(SUCCEEDED(ResolveIt(nullptr, folder.File("target.lnk").c_str(), resolved)));
    char longForm[MAX_PATH] = "";
    GetLongPathNameA(resolved, longForm, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(longForm, target.c_str()), 0) << resolved;
    // The buffer holds the previous target at this point, so a failure must empty it, not leave
    // the old path behind.
    EXPECT_TRUE(FAILED(ResolveIt(nullptr, folder.File("none.lnk").c_str(), resolved)));
    EXPECT_STREQ(resolved, "");
    CoUninitialize();
}

class TextWriter : public SafeSaveWriter {
  public:
    // The pointer is stored without copying the text, so the contents must outlive the writer;
    // string literals do.
    TextWriter(const char* contents, bool succeed) : text(contents), ok(succeed) {}
    bool WriteTo(std::ostream& out) override {
        out << text;
        return ok;
    }
    const char* text;
    bool ok;
};

// Counts the files in a folder (to see that no temporary file is left behind).
int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    int count = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The entries "." and ".." are directories, so they drop out of the count along with
            // any subfolders.
            count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? 1 : 0;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return count;
}

TEST(SafeSave, ReplacesOnlyAfterACompleteWrite) {
    wintest::TemporaryFolder folder;
    // The literal is split after \xE4 because the following "fe" would otherwise be read as more
    // hex digits. The name also puts a non-ASCII character through the save.
    const std::string path = folder.File(
        "K\xE4"
        "fer.nex");
    wintest::WriteFileBytes(path, "old\n");
    std::string reason;
    TextWriter failing("half", false);
    // The writer has already put out "half" when it reports failure, so the unchanged "old\n"
    // shows that output does not go straight to the target.
    EXPECT_FALSE(SafeSave(path.c_str(), failing, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(wintest::ReadFileBytes(path), "old\n");
    EXPECT_EQ(FilesIn(folder.Path()), 1);
    TextWriter working("new\n", true);
    EXPECT_TRUE(SafeSave(path.c_str(), working, reason));
    // The line feed written to the stream reaches the disk as a carriage return and line feed.
    EXPECT_EQ(wintest::ReadFileBytes(path), "new\r\n");
    EXPECT_EQ(FilesIn(folder.Path()), 1);
    // The writer itself would succeed here; the missing folder makes the save fail, and the reason
    // must mention it.
    EXPECT_FALSE(SafeSave(folder.File("no such folder\\x.nex").c_str(), working, reason));
    EXPECT_NE(reason.find("folder"), std::string::npos) << reason;
}

TEST(VDocument, BackupNameSitsBesideTheFile) {
    char copy[600];
    VDocument::BackupPath("c:\\data\\data.nex", copy, sizeof copy);
    EXPECT_STREQ(copy, "c:\\data\\Backup of data.nex");
    // Without a directory in the name, the copy's name has none either.
    VDocument::BackupPath("data.nex", copy, sizeof copy);
    EXPECT_STREQ(copy, "Backup of data.nex");
}

TEST(CommandLine, FileNameRules) {
    struct Case {
        const char* line;
        int newShell;
        const char* name;
    } cases[] = {
        {"\"C:\\My Data\\birds.nex\"", 1, "C:\\My Data\\birds.nex"},
        {"C:\\My Data\\birds.nex", 0, "C:\\My"},
        {"C:\\My Data\\birds.nex", 1, "C:\\My Data\\birds.nex"},
        {"\"C:\\My Data\\birds.nex", 1, "C:\\My Data\\birds.nex"},
        {"", 1, ""},
        {"  birds.nex  ", 1, "birds.nex"},
    };
    // With newShell 0 an unquoted name ends at the first space, giving "C:\My"; with 1 it runs on
    // through spaces. Quotes are stripped even if the closing one is absent, and outer blanks are
    // trimmed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        char name[256];
        CommandLineFileName(c.line, c.newShell, name, sizeof name);
        EXPECT_STREQ(name, c.name);
    }
    char name[256];
    // The 400 characters are cut to 255, leaving room for the closing zero in the 256-byte buffer.
    CommandLineFileName(std::string(400, 'a').c_str(), 1, name, sizeof name);
    EXPECT_EQ(std::strlen(name), 255u);
}

TEST(RecentFiles, AddMoveDropAndDelete) {
    MRUMENU* list = CreateMruMenuDefault();
    // Ten names go into a list that holds nine, so f1, the oldest, falls out. Index 0 is then f10
    // and index 8 is f2.
    for (int i = 1; i <= 10; ++i) {
        AddNewItem(list, ("c:\\f" + std::to_string(i) + ".nex").c_str());
    }
    EXPECT_EQ(list->filled, 9);
    char entry[256];
    ASSERT_TRUE(GetMenuItem(list, 0, 0, entry, sizeof entry));
    EXPECT_STREQ(entry, "c:\\f10.nex");
    ASSERT_TRUE(GetMenuItem(list, 8, 0, entry, sizeof entry));
    EXPECT_STREQ(entry, "c:\\f2.nex");
    EXPECT_FALSE(GetMenuItem(list, 9, 0, entry, sizeof entry));
    // A name already present in another case moves to the front with its new spelling and adds no
    // entry. The order becomes F8, f10, f9, f7.
    AddNewItem(list, "C:\\F8.NEX");
    EXPECT_EQ(list->filled, 9);
    // With the fourth argument 1 the number is a menu id, where 8001 means index 0; with 0 it is
    // the index itself.
    GetMenuItem(list, 8001, 1, entry, sizeof entry);
    EXPECT_STREQ(entry, "C:\\F8.NEX");
    GetMenuItem(list, 1, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f10.nex");
    GetMenuItem(list, 2, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f9.nex");
    GetMenuItem(list, 3, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f7.nex");
    // Id 8002 is index 1, so f10 goes and f9 moves up into its place.
    EXPECT_TRUE(DelMenuItem(list, 8002, 1));
    EXPECT_EQ(list->filled, 8);
    GetMenuItem(list, 1, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f9.nex");
    // Eight entries remain, at indexes 0 to 7, so index 8 is refused.
    EXPECT_FALSE(DelMenuItem(list, 8, 0));
    EXPECT_FALSE(SetMenuItem(list, 9, "x"));
    // Four bytes leave room for three characters and the zero, so the entry is cut short.
    char small[4];
    GetMenuItem(list, 0, 0, small, sizeof small);
    EXPECT_STREQ(small, "C:\\");
    DeleteMruMenu(list);
}

TEST(RecentFiles, MenuLabelsAndSeparator) {
    char shown[300];
    MruDisplayName("C:\\Data\\birds.nex", shown, sizeof shown);
    EXPECT_STREQ(shown, "C:\\Data\\birds.nex");
    // With one more folder than the path above, the middle is replaced by dots while the drive and
    // file name stay.
    MruDisplayName("C:\\Data\\Nexus\\birds.nex", shown, sizeof shown);
    EXPECT_STREQ(shown, "C:\\...\\birds.nex");

    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 101, "&New");
    AppendMenuA(menu, MF_STRING, 150, "E&xit");
    MRUMENU* list = CreateMruMenuDefault();
    // An empty list leaves the menu alone, without even a separator.
    PlaceMenuMRUItem(list, menu, 150);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    AddNewItem(list, "C:\\Data\\birds.nex");
    // The entry and its separator go in front of item 150, turning two items into four.
    PlaceMenuMRUItem(list, menu, 150);
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    char text[300];
    GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 C:\\Data\\birds.nex");
    EXPECT_EQ(GetMenuItemID(menu, 1), 8001u);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    for (int i = 0; i < 8; ++i) {
        AddNewItem(list, ("C:\\Data\\Nexus\\f" + std::to_string(i) + ".nex").c_str());
    }
    // The list now holds nine names but the menu shows six. Entries from the earlier placement
    // must be removed first, or the count would exceed two items, six names and one separator.
    PlaceMenuMRUItem(list, menu, 150);
    EXPECT_EQ(GetMenuItemCount(menu), 2 + 6 + 1);
    GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 C:\\...\\f7.nex");
    DestroyMenu(menu);
    DeleteMruMenu(list);
}

TEST(VPreferences, ValuesByKeyWithDefaults) {
    VPreferences prefs;
    EXPECT_EQ(prefs.GetIntPreference("Startup", "Left", 7), 7);
    EXPECT_EQ(prefs.GetStrPreference("Startup", "Maximised", nullptr), nullptr);
    // A last argument of 0 does not create what is absent, so not even the key appears.
    prefs.SetIntPreference("Startup", "Left", 5, 0);
    EXPECT_EQ(prefs.FindKey("Startup"), nullptr);
    // With 1 the key and value are made, and later lookups ignore the case of both names.
    prefs.SetIntPreference("Startup", "Left", -5, 1);
    prefs.SetStrPreference("STARTUP", "maximised", "Yes", 1);
    EXPECT_EQ(prefs.GetIntPreference("startup", "LEFT", 0), -5);
    EXPECT_STREQ(prefs.GetStrPreference("Startup", "Maximised", "No"), "Yes");
    // The default applies to absent values. Reading one of the other type gives an empty string or
    // 0 instead, not "x" or 9.
    EXPECT_STREQ(prefs.GetStrPreference("Startup", "Left", "x"), "");
    EXPECT_EQ(prefs.GetIntPreference("Startup", "Maximised", 9), 0);
    const std::string longName(40, 'k');
    prefs.SetIntPreference(longName.c_str(), "v", 1, 1);
    // Key names are cut to 31 characters, and string values below to 255.
    EXPECT_STREQ(prefs.lastKey->name, longName.substr(0, 31).c_str());
    prefs.SetStrPreference("Help", "Contents", std::string(300, 'h').c_str(), 1);
    EXPECT_EQ(std::strlen(prefs.GetStrPreference("Help", "Contents", "")), 255u);
    // Keys and values stay in the order they were added, with later keys at the end.
    EXPECT_STREQ(prefs.firstKey->name, "Startup");
    EXPECT_STREQ(prefs.firstKey->firstValue->name, "Left");
}

// The process id in the key name keeps test programs running at the same time apart.
TEST(VPreferences, RegistryRoundTrip) {
    const std::string root =
        "Software\\Kesmar\\TavikUnitTest" + std::to_string(GetCurrentProcessId());
    // Clears anything left under the same name, since the first read must find the key empty.
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    VPreferences empty;
    // ReadPreferences returns 1 when it finds nothing and 0 once there is something to read.
    EXPECT_EQ(empty.ReadPreferences(key), 1);
    VPreferences prefs;
    prefs.SetIntPreference("Startup", "Left", 123, 1);
    prefs.SetStrPreference("Startup", "Maximised", "No", 1);
    prefs.SetIntPreference("Viewers", "Browser", 1, 1);
    prefs.WritePreferences(key);
    // This value sits directly under the root instead of in a subkey, and must not upset the
    // reading.
    RegSetValueExA(key, "Ignored", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    VPreferences back;
    EXPECT_EQ(back.ReadPreferences(key), 0);
    EXPECT_EQ(back.GetIntPreference("Startup", "Left", 0), 123);
    EXPECT_STREQ(back.GetStrPreference("Startup", "Maximised", ""), "No");
    EXPECT_EQ(back.GetIntPreference("Viewers", "Browser", 0), 1);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // Reads the value past VPreferences to check its stored form, a DWORD and not text.
    EXPECT_EQ(RegGetValueA(key, "Startup", "Left", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 123u);
    RegCloseKey(key);

    const std::string recent = root + "\\Recent Files";
    MRUMENU* list = CreateMruMenuDefault();
    AddNewItem(list, "c:\\b.nex");
    // Added last, so it must still be first after the round trip, with its non-ASCII letter
    // intact.
    AddNewItem(list,
               "c:\\k\xE4"
               "fer.nex");
    SaveMruInReg(list, recent.c_str());
    MRUMENU* loaded = CreateMruMenuDefault();
    LoadMruInReg(loaded, recent.c_str());
    EXPECT_EQ(loaded->filled, 2);
    char entry[256];
    GetMenuItem(loaded, 0, 0, entry, sizeof entry);
    EXPECT_STREQ(entry,
                 "c:\\k\xE4"
                 "fer.nex");
    HKEY files = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, recent.c_str(), 0, KEY_ALL_ACCESS, &files);
    // Loading stops at the first empty entry, so File3 is not reached although it holds a name,
    // and one entry is loaded.
    RegSetValueExA(files, "File2", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegSetValueExA(files, "File3", 0, REG_SZ, reinterpret_cast<const BYTE*>("c:\\c.nex"), 9);
    RegCloseKey(files);
    MRUMENU* stopped = CreateMruMenuDefault();
    LoadMruInReg(stopped, recent.c_str());
    EXPECT_EQ(stopped->filled, 1);
    DeleteMruMenu(list);
    DeleteMruMenu(loaded);
    DeleteMruMenu(stopped);
    // Removes the preference keys and the recent files together, as both lie under the root.
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
}

TEST(RegistryError, MessagesByCode) {
    EXPECT_STREQ(RegistryError(5), "Access to registry denied");
    EXPECT_STREQ(RegistryError(1013), "Unable to write to registry");
    // A code without a message of its own gets the general text, not null.
    EXPECT_STREQ(RegistryError(42), "Undocumented registry error");
}

}  // namespace
