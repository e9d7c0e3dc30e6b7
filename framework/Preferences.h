#ifndef TAVIK_FRAMEWORK_PREFERENCES_H
#define TAVIK_FRAMEWORK_PREFERENCES_H

#include <windows.h>

#include "framework/FrameworkState.h"

// The preference tree (VPreferences, Key, Subkey) that lives in the registry under the
// current user, the recent-files list of the File menu (MRUMENU and its functions), and
// RegistryError. The tree is read once at start-up, changed in memory during the run and
// written back at shut-down.

// Subkey is one named value of a key: an integer, a text or both (the kind flag says which
// one is written).
class Subkey {
  public:
    explicit Subkey(const char* valueName);
    void Write(HKEY key) const;

    char name[32] = "";
    int isText = 0;
    int number = 0;
    char text[256] = "";
    Subkey* next = nullptr;
};

// Key is one named group of values; it owns its values.
class Key {
  public:
    explicit Key(const char* keyName);
    ~Key();
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    Subkey* FindSubkey(const char* valueName) const;
    Subkey* CreateSubkey(const char* valueName);
    void Write(HKEY key) const;

    Key* next = nullptr;
    Subkey* firstValue = nullptr;
    Subkey* lastValue = nullptr;
    char name[32] = "";
};

// VPreferences is the ordered tree of keys; names compare without regard to case and new
// keys and values are appended, so the tree is written in the order it was built.
class VPreferences : public VObject {
  public:
    VPreferences() = default;
    VPreferences(const VPreferences&) = delete;
    VPreferences& operator=(const VPreferences&) = delete;
    ~VPreferences() override;

    Key* CreateKey(const char* keyName);
    Key* FindKey(const char* keyName) const;
    int GetIntPreference(const char* keyName, const char* valueName, int defaultValue) const;
    const char* GetStrPreference(const char* keyName, const char* valueName,
                                 const char* defaultValue) const;
    void SetIntPreference(const char* keyName, const char* valueName, int value, int create);
    void SetStrPreference(const char* keyName, const char* valueName, const char* value,
                          int create);
    int ReadPreferences(HKEY key);
    void WritePreferences(HKEY key) const;
    void Clear();

    Key* firstKey = nullptr;
    Key* lastKey = nullptr;

  private:
    Subkey* FindValue(const char* keyName, const char* valueName) const;
    Subkey* ValueToSet(const char* keyName, const char* valueName, int create);
};

const char* RegistryError(LONG code);

// The recent-files list: `capacity` entries of `entrySize` bytes, entry 0 the most recent;
// the first `shown` are placed in the File menu with ids baseId + 1 onwards. Entries are
// paths in UTF-8 (so that every file Windows accepts can be listed), compared without
// regard to case; the registry and the menu hold them in wide characters.
struct MRUMENU {
    WORD filled;
    WORD shown;
    WORD capacity;
    WORD entrySize;
    WORD baseId;
    char* entries;
};

// The entry size of the default list: room for a path of 32,767 characters of the Latin
// alphabets, and for very long paths in other scripts.
constexpr WORD kMruEntrySize = 32768;

MRUMENU* CreateMruMenu(WORD shown, WORD capacity, WORD entrySize, WORD baseId);
MRUMENU* CreateMruMenuDefault();
void DeleteMruMenu(MRUMENU* list);
int SetMenuItem(MRUMENU* list, WORD index, const char* text);
int GetMenuItem(const MRUMENU* list, WORD number, int isMenuId, char* buffer, WORD size);
int AddNewItem(MRUMENU* list, const char* path);
int DelMenuItem(MRUMENU* list, WORD number, int isMenuId);
void PlaceMenuMRUItem(const MRUMENU* list, HMENU menu, UINT beforeId);
int SaveMruInReg(const MRUMENU* list, const char* subkeyPath);
int LoadMruInReg(MRUMENU* list, const char* subkeyPath);
// The menu label of a path: the whole path with fewer than three backslashes, otherwise
// "drive\...\name". Writes into `out` (of `size` characters).
void MruDisplayName(const char* path, char* out, std::size_t size);

#endif
