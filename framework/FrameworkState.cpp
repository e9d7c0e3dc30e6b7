// The framework-wide variables and helpers declared in FrameworkState.h.
#include "framework/FrameworkState.h"

#include <cstring>

HINSTANCE _hInst = nullptr;
HWND _hWndFrame = nullptr;
HWND _hWndMDIClient = nullptr;
HMENU _hMenu = nullptr;
WORD _itemHit = 0;
WORD _itemMsg = 0;
char _szAppName[128] = "";
const char szAppClassName[] = "Tavik";
int _bWin95 = 0;
HFONT ControlFont = nullptr;
UINT uFindReplaceMsg = 0;
MRUMENU* lpMruMenu = nullptr;
VApp* TheApp = nullptr;
int HasHelp = 0;
HMENU hFontMenu = nullptr;
int FontCount = 0;

VObject::~VObject() = default;

// Frees the nodes, and the items too when the owning flag is set.
VList::~VList() {
    Clear();
}

// Puts a new node holding `item` in front of the list.
void VList::Add(VObject* item) {
    first = new VListNode{item, first};
}

// Unlinks the first node holding `item`; the item itself is not deleted. A cursor on the
// removed node moves to the node after it.
void VList::Delete(VObject* item) {
    VListNode** link = &first;
    while (*link != nullptr && (*link)->item != item) {
        link = &(*link)->next;
    }
    VListNode* node = *link;
    if (node == nullptr) {
        return;
    }
    *link = node->next;
    if (cursor == node) {
        cursor = node->next;
    }
    delete node;
}

// The node holding `item`, or null.
VListNode* VList::Member(VObject* item) const {
    for (VListNode* node = first; node != nullptr; node = node->next) {
        if (node->item == item) {
            return node;
        }
    }
    return nullptr;
}

// Moves the cursor to the newest item and returns it; null when the list is empty.
VObject* VList::First() {
    cursor = first;
    return cursor != nullptr ? cursor->item : nullptr;
}

// Moves the cursor on and returns its item; null at the end.
VObject* VList::Next() {
    if (cursor != nullptr) {
        cursor = cursor->next;
    }
    return cursor != nullptr ? cursor->item : nullptr;
}

// Frees every node and, when the owning flag is set, deletes the items as well.
void VList::Clear() {
    while (first != nullptr) {
        VListNode* node = first;
        first = node->next;
        if (owning) {
            delete node->item;
        }
        delete node;
    }
    cursor = nullptr;
}

// The number of items.
int VList::Count() const {
    int count = 0;
    for (VListNode* node = first; node != nullptr; node = node->next) {
        ++count;
    }
    return count;
}

// Shows a message box owned by the frame. The caption is `caption`, or the application
// name when none is given. Returns 2 for Cancel, 0 for No and 1 for OK or Yes.
int Message(int kind, const char* text, const char* caption) {
    char title[128];
    CopyText(title, sizeof title, caption != nullptr ? caption : _szAppName);
    UINT style = MB_ICONINFORMATION | MB_OK;
    if (kind == kMessageError) {
        style = MB_ICONSTOP | MB_OK;
    } else if (kind == kMessageYesNo) {
        style = MB_ICONEXCLAMATION | MB_YESNO;
    } else if (kind == kMessageYesNoCancel) {
        style = MB_ICONEXCLAMATION | MB_YESNOCANCEL;
    }
    const int answer = MessageBoxA(_hWndFrame, text != nullptr ? text : "", title, style);
    if (answer == IDCANCEL) {
        return kAnswerCancel;
    }
    if (answer == IDNO) {
        return kAnswerNo;
    }
    return kAnswerYes;
}

namespace {

unsigned long long freeMemoryCap = 0;

}  // namespace

unsigned long long FreeMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    unsigned long long free = ~0ULL;
    if (GlobalMemoryStatusEx(&status)) {
        free = status.ullAvailVirtual < status.ullAvailPageFile ? status.ullAvailVirtual
                                                                : status.ullAvailPageFile;
    }
    return freeMemoryCap != 0 && freeMemoryCap < free ? freeMemoryCap : free;
}

void CapFreeMemory(unsigned long long bytes) {
    freeMemoryCap = bytes;
}

// The default system beep.
void Beep() {
    MessageBeep(MB_OK);
}

// Shows the system wait cursor.
void WatchCursor() {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

// Shows the system arrow cursor.
void ArrowCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// Enables (nonzero) or greys (0) the item with command `id` in the frame menu.
void VEnableMenuItem(int id, int enable) {
    if (_hMenu != nullptr) {
        EnableMenuItem(_hMenu, static_cast<UINT>(id),
                       MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
}

// Checks (nonzero) or unchecks the item with command `id` in the frame menu.
void VCheckMenuItem(int id, int check) {
    if (_hMenu != nullptr) {
        CheckMenuItem(_hMenu, static_cast<UINT>(id),
                      MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
    }
}

char* CopyText(char* destination, std::size_t size, const char* source) {
    if (size == 0) {
        return destination;
    }
    const std::size_t length = source != nullptr ? std::strlen(source) : 0;
    const std::size_t count = length < size - 1 ? length : size - 1;
    if (count > 0) {
        std::memcpy(destination, source, count);
    }
    destination[count] = '\0';
    return destination;
}
