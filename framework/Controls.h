#ifndef TAVIK_FRAMEWORK_CONTROLS_H
#define TAVIK_FRAMEWORK_CONTROLS_H

// The framework's control objects: VControl (one control window), VListControl and
// VListBox (a list box bound to a dialog's list), VButton (a push button the framework
// creates) and VIconButton (the framework's own bitmap tool button).
//
// Using VIconButton (tool bars, the grid's button row):
//
//     VRect place(x, 2, x + 26, 28);                  // only left and top count
//     VIconButton* lock = new VIconButton(toolBar, place, "Lock data", IDM_LOCK,
//                                         kIconButtonToggle);
//
//   - The id is both the command id and the number of the BITMAP resource shown; the window
//     takes the bitmap's size. Pixels of the button-face grey are transparent.
//   - Kinds: kIconButtonPush (a click is a command, never stays down), kIconButtonToggle
//     (each click flips down/up and sends the command), kIconButtonLatch (a click puts it
//     down and sends the command; a click while down sends nothing; the program sets it up
//     again with SetState(0)).
//   - A click reaches the parent window as WM_COMMAND with the id and lParam 0, i.e. as a
//     menu command; VToolBar passes it on to its own parent the same way.
//   - SetState(1/0) or BM_SETCHECK puts it down/up (ignored while disabled); BM_GETCHECK
//     reads it. Enable(0/1) (EnableWindow) disables (embossed look) or enables it; either
//     also puts it up.
//   - The tip text is the window text; the button registers itself with the tooltip server
//     _TipServer (Bars.h) on creation, so tips show once RegisterTips() has run.
//   - The object does not own the window (its parent destroys it); whoever made the object
//     deletes it.

#include <windows.h>

#include "framework/FrameworkState.h"
#include "framework/Port.h"

class VWindow;

// VControl is one control window, either created by the framework inside its own windows
// or bound to a dialog's control (VDialog::Associate). It does not own a bound window.
class VControl : public VObject {
  public:
    VControl() = default;
    VControl(const VControl&) = delete;
    VControl& operator=(const VControl&) = delete;
    ~VControl() override;

    virtual void Enable(int enable);
    virtual HWND GetHandle();
    virtual void SetTitle(const char* text);
    virtual void GetTitle(char* buffer, int size);
    virtual void SetFocus();

    // Binds the object to an existing control window (VDialog::Associate).
    void SetHandle(HWND window) { handle = window; }

  protected:
    HWND handle = nullptr;
    WNDCLASSA windowClass{};
};

// VListControl is the interface of a list of texts; VListBox implements it on a list box.
class VListControl : public VControl {
  public:
    virtual void Append(const char* text, int unused = 0) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual int FindString(const char* text) = 0;
    virtual int GetNumItems() = 0;
    virtual int GetSelection() = 0;
    virtual void SetSelection(int index) = 0;
    virtual void SetStringSelection(const char* text) = 0;
    virtual const char* String(int index) = 0;
    virtual int GetSelections(int** out);
    virtual int GetNumSelections();
    virtual void Insert(int index, const char* text);
};

// VListBox is a list box control of a dialog, bound with VDialog::Associate. It owns the
// array of selected indexes handed out by GetSelections.
class VListBox : public VListControl {
  public:
    VListBox() = default;
    ~VListBox() override;

    void Append(const char* item, int unused = 0) override;
    void Clear() override;
    void Delete(int index) override;
    int FindString(const char* item) override;
    int GetNumItems() override;
    int GetSelection() override;
    void SetSelection(int index) override;
    void SetStringSelection(const char* item) override;
    const char* String(int index) override;
    int GetSelections(int** out) override;
    int GetNumSelections() override;
    void Insert(int index, const char* item) override;
    virtual void SelectAll();
    virtual int MoveSelection(VListBox* other);

  private:
    // True when the list box lets several items be selected.
    bool IsMultipleSelection() const;

    char text[256] = "";
    int* selections = nullptr;
};

// VButton is a push button that the framework creates in one of its windows.
class VButton : public VControl {
  public:
    VButton() = default;
    VButton(VWindow* owner, VRect& place, const char* text, int id);
};

// The kind of an icon button: the low two bits of its window style.
constexpr DWORD kIconButtonLatch = 0;
constexpr DWORD kIconButtonPush = 1;
constexpr DWORD kIconButtonToggle = 2;

// State bits of an icon button (its first window word).
constexpr LONG_PTR kIconDown = 0x10;
constexpr LONG_PTR kIconDisabled = 0x20;
constexpr LONG_PTR kIconPressing = 0x80;
constexpr LONG_PTR kIconLeft = 0x100;
constexpr LONG_PTR kIconNormal = 0x200;

// The window words of an icon button: state bits, its bitmap, the tip state. Pointer-sized
// so that the bitmap handle fits in 64-bit builds.
constexpr int kIconStateWord = 0;
constexpr int kIconBitmapWord = static_cast<int>(sizeof(LONG_PTR));
constexpr int kIconTipWord = static_cast<int>(2 * sizeof(LONG_PTR));
constexpr int kIconButtonExtraBytes = static_cast<int>(3 * sizeof(LONG_PTR));

// VIconButton is a bitmap tool button of class "VIconButton" drawn by the framework in a
// three-dimensional style, with push, toggle or latch behaviour. Its parent window
// destroys the window; the maker deletes the object.
class VIconButton : public VButton {
  public:
    VIconButton(VWindow* owner, VRect& place, const char* tipText, int id, DWORD kind);

    virtual void SetState(int down);
    virtual void Register();
};

LRESULT CALLBACK IconButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
