// The preference tree, its registry form and the recent-files list.
#include "framework/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Handles.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

// ---------------------------------------------------------------------------------------
// Preference tree

Subkey::Subkey(const char* valueName) {
    CopyText(name, sizeof name, valueName);
}

// Writes the value into the open `key`: REG_DWORD for integers, REG_SZ for texts.
void Subkey::Write(HKEY key) const {
    if (isText) {
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
    } else {
        const DWORD value = static_cast<DWORD>(number);
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
    }
}

Key::Key(const char* keyName) {
    CopyText(name, sizeof name, keyName);
}

Key::~Key() {
    while (firstValue != nullptr) {
        Subkey* value = firstValue;
        firstValue = value->next;
        delete value;
    }
}

Subkey* Key::FindSubkey(const char* valueName) const {
    for (Subkey* value = firstValue; value != nullptr; value = value->next) {
        if (lstrcmpiA(value->name, valueName) == 0) {
            return value;
        }
    }
    return nullptr;
}

// Appends a new value (name cut to 31 characters) and returns it.
Subkey* Key::CreateSubkey(const char* valueName) {
    Subkey* value = new Subkey(valueName);
    if (lastValue != nullptr) {
        lastValue->next = value;
    } else {
        firstValue = value;
    }
    lastValue = value;
    return value;
}

// Writes every value, in order, into the open `key`.
void Key::Write(HKEY key) const {
    for (const Subkey* value = firstValue; value != nullptr; value = value->next) {
        value->Write(key);
    }
}

VPreferences::~VPreferences() {
    Clear();
}

void VPreferences::Clear() {
    while (firstKey != nullptr) {
        Key* key = firstKey;
        firstKey = key->next;
        delete key;
    }
    lastKey = nullptr;
}

// Appends a new key (name cut to 31 characters) and returns it.
Key* VPreferences::CreateKey(const char* keyName) {
    Key* key = new Key(keyName);
    if (lastKey != nullptr) {
        lastKey->next = key;
    } else {
        firstKey = key;
    }
    lastKey = key;
    return key;
}

Key* VPreferences::FindKey(const char* keyName) const {
    for (Key* key = firstKey; key != nullptr; key = key->next) {
        if (lstrcmpiA(key->name, keyName) == 0) {
            return key;
        }
    }
    return nullptr;
}

// The value `valueName` of key `keyName`, or null when the key or the value is missing.
Subkey* VPreferences::FindValue(const char* keyName, const char* valueName) const {
    const Key* key = FindKey(keyName);
    return key != nullptr ? key->FindSubkey(valueName) : nullptr;
}

// The value to set: the existing one, or with `create` nonzero a new one (and its key when
// that is missing too). Null when it is missing and `create` is 0.
Subkey* VPreferences::ValueToSet(const char* keyName, const char* valueName, int create) {
    Key* key = FindKey(keyName);
    if (key == nullptr) {
        if (!create) {
            return nullptr;
        }
        key = CreateKey(keyName);
    }
    Subkey* value = key->FindSubkey(valueName);
    if (value == nullptr && create) {
        value = key->CreateSubkey(valueName);
    }
    return value;
}

// The value's integer, or `defaultValue` when the key or the value is missing.
int VPreferences::GetIntPreference(const char* keyName, const char* valueName,
                                   int defaultValue) const {
    const Subkey* value = FindValue(keyName, valueName);
    return value != nullptr ? value->number : defaultValue;
}

// The value's stored text (valid until the tree changes), or `defaultValue`.
const char* VPreferences::GetStrPreference(const char* keyName, const char* valueName,
                                           const char* defaultValue) const {
    const Subkey* value = FindValue(keyName, valueName);
    return value != nullptr ? value->text : defaultValue;
}

// Makes the value an integer; a missing key or value is made only when `create` is nonzero.
void VPreferences::SetIntPreference(const char* keyName, const char* valueName, int number,
                                    int create) {
    Subkey* value = ValueToSet(keyName, valueName, create);
    if (value == nullptr) {
        return;
    }
    value->number = number;
    value->isText = 0;
}

// Makes the value a text (cut to 255 characters); a missing key or value is made only when
// `create` is nonzero.
void VPreferences::SetStrPreference(const char* keyName, const char* valueName, const char* text,
                                    int create) {
    Subkey* value = ValueToSet(keyName, valueName, create);
    if (value == nullptr) {
        return;
    }
    CopyText(value->text, sizeof value->text, text);
    value->isText = 1;
}

// Reads every subkey of the open `root` into the tree (a key for each, even one that
// cannot be opened), its DWORD values as integers and every other value as text. Returns
// 1 when the root had no subkeys at all, else 0.
int VPreferences::ReadPreferences(HKEY root) {
    int subkeys = 0;
    for (DWORD index = 0;; ++index) {
        char keyName[80];
        DWORD keyNameLength = sizeof keyName;
        if (RegEnumKeyExA(root, index, keyName, &keyNameLength, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS) {
            break;
        }
        ++subkeys;
        Key* key = CreateKey(keyName);
        RegistryKey subkey;
        if (RegOpenKeyExA(root, keyName, 0, KEY_READ, subkey.Receive()) != ERROR_SUCCESS) {
            continue;
        }
        for (DWORD valueIndex = 0;; ++valueIndex) {
            char valueName[79];
            DWORD valueNameLength = sizeof valueName;
            BYTE data[2049];
            DWORD dataLength = 2048;
            DWORD type = 0;
            if (RegEnumValueA(subkey.Get(), valueIndex, valueName, &valueNameLength, nullptr, &type,
                              data, &dataLength) != ERROR_SUCCESS) {
                break;
            }
            Subkey* value = key->CreateSubkey(valueName);
            if (type == REG_DWORD && dataLength >= sizeof(DWORD)) {
                DWORD number = 0;
                std::memcpy(&number, data, sizeof number);
                value->number = static_cast<int>(number);
                value->isText = 0;
            } else {
                data[dataLength < 2048 ? dataLength : 2048] = '\0';
                CopyText(value->text, sizeof value->text, reinterpret_cast<const char*>(data));
                value->isText = 1;
            }
        }
    }
    return subkeys == 0 ? 1 : 0;
}

// Writes every key of the tree as a subkey of the open `root`; a key that cannot be
// created is skipped. Registry values the tree does not hold are left as they are.
void VPreferences::WritePreferences(HKEY root) const {
    for (const Key* key = firstKey; key != nullptr; key = key->next) {
        RegistryKey subkey;
        if (RegCreateKeyExA(root, key->name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                            nullptr, subkey.Receive(), nullptr) != ERROR_SUCCESS) {
            continue;
        }
        key->Write(subkey.Get());
    }
}

// The message for a registry error code, in one buffer that the next call overwrites.
const char* RegistryError(LONG code) {
    static char message[64];
    const char* text = "Undocumented registry error";
    switch (code) {
        case ERROR_ACCESS_DENIED:
            text = "Access to registry denied";
            break;
        case ERROR_OUTOFMEMORY:
            text = "Out of memory reading registry";
            break;
        case ERROR_INVALID_PARAMETER:
            text = "Invalid registry parameter";
            break;
        case ERROR_BADDB:
            text = "Bad registry DB";
            break;
        case ERROR_BADKEY:
            text = "Bad registry key";
            break;
        case ERROR_CANTOPEN:
            text = "Unable to open registry";
            break;
        case ERROR_CANTREAD:
            text = "Unable to read registry";
            break;
        case ERROR_CANTWRITE:
            text = "Unable to write to registry";
            break;
        default:
            break;
    }
    return CopyText(message, sizeof message, text);
}

// ---------------------------------------------------------------------------------------
// Recent-files list

namespace {

char* Entry(const MRUMENU* list, WORD index) {
    return list->entries + static_cast<std::size_t>(index) * list->entrySize;
}

// The entry index of `number`: a menu id when isMenuId is nonzero, else the index itself.
int EntryIndex(const MRUMENU* list, WORD number, int isMenuId) {
    return isMenuId ? static_cast<int>(number) - list->baseId - 1 : static_cast<int>(number);
}

}  // namespace

MRUMENU* CreateMruMenu(WORD shown, WORD capacity, WORD entrySize, WORD baseId) {
    if (capacity == 0 || entrySize == 0) {
        return nullptr;
    }
    MRUMENU* list = new MRUMENU{0, shown, capacity, entrySize, baseId, nullptr};
    list->entries = new char[static_cast<std::size_t>(capacity) * entrySize]();
    return list;
}

// Nine remembered files, six shown, separator IDM_RECENT_BASE; each entry holds the
// longest path Windows takes (in UTF-8).
MRUMENU* CreateMruMenuDefault() {
    return CreateMruMenu(6, 9, kMruEntrySize, IDM_RECENT_BASE);
}

void DeleteMruMenu(MRUMENU* list) {
    if (list != nullptr) {
        delete[] list->entries;
        delete list;
    }
}

// Stores `text` as entry `index` (below the capacity); the filled count grows to cover it.
int SetMenuItem(MRUMENU* list, WORD index, const char* text) {
    if (list == nullptr || index >= list->capacity) {
        return 0;
    }
    CopyText(Entry(list, index), list->entrySize, text);
    if (list->filled < index + 1) {
        list->filled = static_cast<WORD>(index + 1);
    }
    return 1;
}

// Copies an entry in use into `buffer` (always terminated); 0 when there is none.
int GetMenuItem(const MRUMENU* list, WORD number, int isMenuId, char* buffer, WORD size) {
    if (list == nullptr || buffer == nullptr || size == 0) {
        return 0;
    }
    const int index = EntryIndex(list, number, isMenuId);
    if (index < 0 || index >= list->filled) {
        return 0;
    }
    CopyText(buffer, size, Entry(list, static_cast<WORD>(index)));
    return 1;
}

// Puts `path` at the top: a path already listed (ignoring case) moves up and keeps the
// count; a new one pushes the others down, the oldest falling off a full list.
int AddNewItem(MRUMENU* list, const char* path) {
    if (list == nullptr || path == nullptr) {
        return 0;
    }
    int found = -1;
    const std::wstring wanted = WidenUtf8(path);
    for (int i = 0; i < list->filled; ++i) {
        if (lstrcmpiW(WidenUtf8(Entry(list, static_cast<WORD>(i))).c_str(), wanted.c_str()) == 0) {
            found = i;
            break;
        }
    }
    int last = found;
    if (found < 0) {
        if (list->filled < list->capacity) {
            ++list->filled;
        }
        last = list->filled - 1;
    }
    for (int i = last; i > 0; --i) {
        std::memcpy(Entry(list, static_cast<WORD>(i)), Entry(list, static_cast<WORD>(i - 1)),
                    list->entrySize);
    }
    CopyText(Entry(list, 0), list->entrySize, path);
    return 1;
}

// Removes an entry in use; the entries after it move up. 0 when there is none.
int DelMenuItem(MRUMENU* list, WORD number, int isMenuId) {
    if (list == nullptr) {
        return 0;
    }
    const int index = EntryIndex(list, number, isMenuId);
    if (index < 0 || index >= list->filled) {
        return 0;
    }
    for (int i = index; i + 1 < list->filled; ++i) {
        std::memcpy(Entry(list, static_cast<WORD>(i)), Entry(list, static_cast<WORD>(i + 1)),
                    list->entrySize);
    }
    --list->filled;
    Entry(list, list->filled)[0] = '\0';
    return 1;
}

void MruDisplayName(const char* path, char* out, std::size_t size) {
    int backslashes = 0;
    for (const char* p = path; *p != '\0'; ++p) {
        backslashes += *p == '\\';
    }
    if (backslashes < 3) {
        CopyText(out, size, path);
        return;
    }
    const char* first = std::strchr(path, '\\');
    const char* last = std::strrchr(path, '\\');
    std::string shown(path, static_cast<std::size_t>(first - path));
    shown += "\\...";
    shown += last;
    CopyText(out, size, shown.c_str());
}

// Replaces the list's items in `menu`: the old ones (ids baseId to baseId + capacity) are
// removed; a non-empty list gets a separator (id baseId) before `beforeId` and its first
// `shown` entries above it, labelled "&1 path" and so on.
void PlaceMenuMRUItem(const MRUMENU* list, HMENU menu, UINT beforeId) {
    if (list == nullptr || menu == nullptr) {
        return;
    }
    for (UINT id = list->baseId; id <= static_cast<UINT>(list->baseId + list->capacity); ++id) {
        RemoveMenu(menu, id, MF_BYCOMMAND);
    }
    if (list->filled == 0) {
        return;
    }
    InsertMenuA(menu, beforeId, MF_BYCOMMAND | MF_SEPARATOR, list->baseId, nullptr);
    const int count = list->filled < list->shown ? list->filled : list->shown;
    for (int i = 0; i < count; ++i) {
        std::vector<char> shown(list->entrySize + 8, '\0');
        MruDisplayName(Entry(list, static_cast<WORD>(i)), shown.data(), shown.size());
        const std::wstring label = L"&" + std::to_wstring(i + 1) + L" " + WidenUtf8(shown.data());
        InsertMenuW(menu, list->baseId, MF_BYCOMMAND | MF_STRING,
                    static_cast<UINT_PTR>(list->baseId + 1 + i), label.c_str());
    }
}

// Writes File1 to File9 under HKEY_CURRENT_USER\subkeyPath (empty texts past the filled
// count), each with its terminating zero as REG_SZ values should have. Returns 1; nothing
// is written when the key cannot be created.
int SaveMruInReg(const MRUMENU* list, const char* subkeyPath) {
    if (list == nullptr) {
        return 0;
    }
    RegistryKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, subkeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key.Receive(), nullptr) != ERROR_SUCCESS) {
        return 1;
    }
    for (unsigned long i = 1; i <= list->capacity; ++i) {
        const std::wstring valueName = L"File" + std::to_wstring(i);
        const std::wstring text =
            i <= list->filled ? WidenUtf8(Entry(list, static_cast<WORD>(i - 1))) : std::wstring();
        RegSetValueExW(key.Get(), valueName.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    return 1;
}

// Loads File1, File2, ... into the list until a value is missing or empty. A value longer
// than the read buffer cannot be read whole and also ends the loading.
int LoadMruInReg(MRUMENU* list, const char* subkeyPath) {
    if (list == nullptr) {
        return 0;
    }
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subkeyPath, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) {
        return 1;
    }
    for (unsigned long i = 1; i <= list->capacity; ++i) {
        const std::wstring valueName = L"File" + std::to_wstring(i);
        std::wstring text(kMruEntrySize, L'\0');
        DWORD length = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        DWORD type = 0;
        if (RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(&text[0]), &length) != ERROR_SUCCESS ||
            type != REG_SZ) {
            break;
        }
        text.resize(std::min<std::size_t>(length / sizeof(wchar_t), text.size()));
        text = text.c_str();
        if (text.empty()) {
            break;
        }
        SetMenuItem(list, static_cast<WORD>(i - 1), Utf8Of(text).c_str());
    }
    return 1;
}
