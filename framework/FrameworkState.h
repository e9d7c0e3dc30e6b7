#ifndef TAVIK_FRAMEWORK_FRAMEWORKSTATE_H
#define TAVIK_FRAMEWORK_FRAMEWORKSTATE_H

#include <windows.h>

#include <cstddef>

// The window framework's process-wide variables, its root class, its list and the small
// helpers (message boxes, beep, cursors, menu items) that every framework class uses.
// The variables are set once at start-up by the application object (App.cpp); until then
// they hold null handles and pointers.

class VApp;
struct MRUMENU;

// VObject is the framework's root class: every framework object derives from it so that
// lists can hold any of them and delete them through this base.
class VObject {
  public:
    VObject() = default;
    virtual ~VObject();
};

// VListNode is one link of a VList; it points at an item it does not own.
struct VListNode {
    VObject* item;
    VListNode* next;
};

// VList is a singly linked list of VObject pointers, newest first, with one cursor for
// walking. It owns its nodes; it owns the items only while its owning flag is set, which
// the frame and document destructors set before clearing their lists.
class VList : public VObject {
  public:
    VList() = default;
    VList(const VList&) = delete;
    VList& operator=(const VList&) = delete;
    ~VList() override;

    void Add(VObject* item);
    void Delete(VObject* item);
    VListNode* Member(VObject* item) const;
    VObject* First();
    VObject* Next();
    void Clear();
    int Count() const;
    void SetOwning(int owns) { owning = owns; }
    int GetOwning() const { return owning; }

  private:
    VListNode* first = nullptr;
    int owning = 0;
    VListNode* cursor = nullptr;
};

extern HINSTANCE _hInst;
extern HWND _hWndFrame;
extern HWND _hWndMDIClient;
extern HMENU _hMenu;
extern WORD _itemHit;
extern WORD _itemMsg;
extern char _szAppName[128];
extern const char szAppClassName[];
extern int _bWin95;
extern HFONT ControlFont;
extern UINT uFindReplaceMsg;
extern MRUMENU* lpMruMenu;
extern VApp* TheApp;
extern int HasHelp;
// The "&Font" popup of the Style menu and the number of faces in it (SetupFontMenu).
extern HMENU hFontMenu;
extern int FontCount;

// Message kinds: 0 error with OK, 1 question Yes/No, 3 question Yes/No/Cancel, others
// information with OK.
enum MessageKind {
    kMessageError = 0,
    kMessageYesNo = 1,
    kMessageInfo = 2,
    kMessageYesNoCancel = 3
};

// What Message answers: Yes (or OK), No, or Cancel.
enum MessageAnswer { kAnswerNo = 0, kAnswerYes = 1, kAnswerCancel = 2 };

int Message(int kind, const char* text, const char* caption = nullptr);
void Beep();
void WatchCursor();
void ArrowCursor();
void VEnableMenuItem(int id, int enable);
void VCheckMenuItem(int id, int check);

// Copies at most size - 1 characters of `source` (null counts as empty) into `destination`
// and always terminates it. Returns `destination`.
char* CopyText(char* destination, std::size_t size, const char* source);

// The memory the program can still take, in bytes: the smaller of its free address space
// and what the system can still commit (free memory and page file), and never more than a
// cap set with CapFreeMemory. Work that needs much memory checks with it before it starts.
unsigned long long FreeMemoryBytes();
// Caps what FreeMemoryBytes reports (0 removes the cap), so that a test can see the checks
// refuse work as on a machine with little memory.
void CapFreeMemory(unsigned long long bytes);

#endif
