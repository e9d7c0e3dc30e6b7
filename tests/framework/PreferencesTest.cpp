// Tests of framework/Preferences: the recent-files list, the preference tree and its registry form,
// and the registry messages; they need no window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/Preferences.h"
#include "framework/WideFiles.h"

namespace {

// Checks the recent-files list and the preference tree in memory, in a menu and through the
// registry. The list runs from newest to oldest, and its items are addressed by position with flag
// 0 or by menu id, counted from 8001, with flag 1. Each test makes and deletes its own lists. The
// registry test works under a root key of its own and removes it at both ends.
TEST(RecentFiles, AddMoveDropAndDelete) {
    MRUMENU* list = CreateMruMenuDefault();
    // Ten names go into a list of nine, so f1 drops out and f10 down to f2 remain at positions 0
    // to 8.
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
    // Names match without regard to case: f8, at position 2 until now, moves to the front in its
    // new spelling, and the count stays 9. The order is then F8, f10, f9, f7.
    AddNewItem(list, "C:\\F8.NEX");
    EXPECT_EQ(list->filled, 9);
    GetMenuItem(list, 8001, 1, entry, sizeof entry);
    EXPECT_STREQ(entry, "C:\\F8.NEX");
    GetMenuItem(list, 1, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f10.nex");
    GetMenuItem(list, 2, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f9.nex");
    GetMenuItem(list, 3, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f7.nex");
    // Id 8002 is position 1, which holds f10; f9 moves up into its place.
    EXPECT_TRUE(DelMenuItem(list, 8002, 1));
    EXPECT_EQ(list->filled, 8);
    GetMenuItem(list, 1, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, "c:\\f9.nex");
    // Eight items are left at positions 0 to 7, so 8 is the first position past the end.
    EXPECT_FALSE(DelMenuItem(list, 8, 0));
    EXPECT_FALSE(SetMenuItem(list, 9, "x"));
    // Four bytes hold three characters and the terminator, so the name is cut and still ends
    // properly.
    char small[4];
    GetMenuItem(list, 0, 0, small, sizeof small);
    EXPECT_STREQ(small, "C:\\");
    DeleteMruMenu(list);
}

TEST(RecentFiles, MenuLabelsAndSeparator) {
    char shown[300];
    MruDisplayName("C:\\Data\\birds.nex", shown, sizeof shown);
    EXPECT_STREQ(shown, "C:\\Data\\birds.nex");
    MruDisplayName("C:\\Data\\Nexus\\birds.nex", shown, sizeof shown);
    EXPECT_STREQ(shown, "C:\\...\\birds.nex");

    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 101, "&New");
    AppendMenuA(menu, MF_STRING, 150, "E&xit");
    MRUMENU* list = CreateMruMenuDefault();
    // An empty list adds nothing to the menu, not even a separator.
    PlaceMenuMRUItem(list, menu, 150);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    AddNewItem(list, "C:\\Data\\birds.nex");
    PlaceMenuMRUItem(list, menu, 150);
    // The two own items, one file and its separator make four; the file goes in ahead of item 150.
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    char text[300];
    GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 C:\\Data\\birds.nex");
    EXPECT_EQ(GetMenuItemID(menu, 1), 8001u);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    for (int i = 0; i < 8; ++i) {
        AddNewItem(list, ("C:\\Data\\Nexus\\f" + std::to_string(i) + ".nex").c_str());
    }
    PlaceMenuMRUItem(list, menu, 150);
    // The list now holds nine files but the menu shows six, plus one separator and its two own
    // items. The earlier file and separator were taken out first, otherwise there would be eleven
    // items.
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
    // With a last argument of 0 nothing is stored, and not even the key is created.
    prefs.SetIntPreference("Startup", "Left", 5, 0);
    EXPECT_EQ(prefs.FindKey("Startup"), nullptr);
    prefs.SetIntPreference("Startup", "Left", -5, 1);
    // This finds the key made as "Startup", whose first spelling is kept, as the check of firstKey
    // below shows.
    prefs.SetStrPreference("STARTUP", "maximised", "Yes", 1);
    EXPECT_EQ(prefs.GetIntPreference("startup", "LEFT", 0), -5);
    EXPECT_STREQ(prefs.GetStrPreference("Startup", "Maximised", "No"), "Yes");
    // A value that exists with the other type does not give the default: a number read as text is
    // "", a text read as a number is 0.
    EXPECT_STREQ(prefs.GetStrPreference("Startup", "Left", "x"), "");
    EXPECT_EQ(prefs.GetIntPreference("Startup", "Maximised", 9), 0);
    // Key names are cut to 31 characters and texts, further down, to 255; neither case is refused.
    const std::string longName(40, 'k');
    prefs.SetIntPreference(longName.c_str(), "v", 1, 1);
    EXPECT_STREQ(prefs.lastKey->name, longName.substr(0, 31).c_str());
    prefs.SetStrPreference("Help", "Contents", std::string(300, 'h').c_str(), 1);
    EXPECT_EQ(std::strlen(prefs.GetStrPreference("Help", "Contents", "")), 255u);
    EXPECT_STREQ(prefs.firstKey->name, "Startup");
    EXPECT_STREQ(prefs.firstKey->firstValue->name, "Left");
}

TEST(VPreferences, RegistryRoundTrip) {
    // The process id keeps test programs running at the same time out of each other's keys.
    const std::string root =
        "Software\\Kesmar\\TavikUnitTest" + std::to_string(GetCurrentProcessId());
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    VPreferences empty;
    // A key without any preferences gives 1; a successful read, further down, gives 0.
    EXPECT_EQ(empty.ReadPreferences(key), 1);
    VPreferences prefs;
    prefs.SetIntPreference("Startup", "Left", 123, 1);
    prefs.SetStrPreference("Startup", "Maximised", "No", 1);
    prefs.SetIntPreference("Viewers", "Browser", 1, 1);
    prefs.WritePreferences(key);
    // This value lies directly in the root key, not in a subkey as preferences do; reading must
    // still succeed with it there.
    RegSetValueExA(key, "Ignored", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    VPreferences back;
    EXPECT_EQ(back.ReadPreferences(key), 0);
    EXPECT_EQ(back.GetIntPreference("Startup", "Left", 0), 123);
    EXPECT_STREQ(back.GetStrPreference("Startup", "Maximised", ""), "No");
    EXPECT_EQ(back.GetIntPreference("Viewers", "Browser", 0), 1);
    // Read past VPreferences to pin the stored form: numbers are kept as REG_DWORD, not as text.
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegGetValueA(key, "Startup", "Left", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 123u);
    RegCloseKey(key);

    const std::string recent = root + "\\Recent Files";
    MRUMENU* list = CreateMruMenuDefault();
    AddNewItem(list, "c:\\b.nex");
    // Entries are UTF-8; the registry holds them in wide characters.
    AddNewItem(list,
               "c:\\K\xC3\xA4"
               "fer.nex");
    SaveMruInReg(list, recent.c_str());
    MRUMENU* loaded = CreateMruMenuDefault();
    LoadMruInReg(loaded, recent.c_str());
    EXPECT_EQ(loaded->filled, 2);
    char entry[256];
    GetMenuItem(loaded, 0, 0, entry, sizeof entry);
    // The literal is split because a hex escape takes all hex digits that follow, and the f and e
    // of "fer" are hex digits.
    EXPECT_STREQ(entry,
                 "c:\\K\xC3\xA4"
                 "fer.nex");
    wchar_t stored[64] = L"";
    DWORD storedSize = sizeof stored;
    // File1 is the newest entry, and the two UTF-8 bytes of the umlaut have become one wide
    // character.
    RegGetValueW(HKEY_CURRENT_USER, WidenAnsi(recent.c_str()).c_str(), L"File1", RRF_RT_REG_SZ,
                 nullptr, stored, &storedSize);
    EXPECT_EQ(std::wstring(stored), L"c:\\K\u00E4fer.nex");
    HKEY files = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, recent.c_str(), 0, KEY_ALL_ACCESS, &files);
    // An empty entry ends the list: File1 is loaded, and File3 is not reached although it holds a
    // name. The sizes count the terminator, so the eight characters of File3 make 9.
    RegSetValueExA(files, "File2", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegSetValueExA(files, "File3", 0, REG_SZ, reinterpret_cast<const BYTE*>("c:\\c.nex"), 9);
    RegCloseKey(files);
    MRUMENU* stopped = CreateMruMenuDefault();
    LoadMruInReg(stopped, recent.c_str());
    EXPECT_EQ(stopped->filled, 1);
    DeleteMruMenu(list);
    DeleteMruMenu(loaded);
    DeleteMruMenu(stopped);
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
}

TEST(RegistryError, MessagesByCode) {
    // The codes are Win32 errors: 5 is access denied and 1013 a failed registry write. A code
    // without a text of its own, such as 42, gets the general message.
    EXPECT_STREQ(RegistryError(5), "Access to registry denied");
    EXPECT_STREQ(RegistryError(1013), "Unable to write to registry");
    EXPECT_STREQ(RegistryError(42), "Undocumented registry error");
}

}  // namespace
