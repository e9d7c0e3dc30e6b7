#ifndef TAVIK_FRAMEWORK_BARS_H
#define TAVIK_FRAMEWORK_BARS_H

// The small windows around the documents: tool bars, status bars, the tooltip server, the
// splash screen and the About box with the program's version.
//
// Using the tooltip server:
//   - RegisterTips() once after the frame exists (it creates the tooltip window, owned by
//     the frame _hWndFrame). Before that AddTool and RelayEvent do nothing.
//   - _TipServer.AddTool(window, text) registers a window as a tool; its tip is the
//     window's own text at the moment the tip shows (the frame answers TTN_NEEDTEXTA with
//     it, at most 127 characters), so change the tip with SetWindowText.
//   - _TipServer.RelayEvent(window, wParam, lParam, message) must be called with every
//     mouse message of the tool window. VIconButton (Controls.h) does both by itself.
//
// Tool bars: a frame or view's CreateToolBar makes a VToolBar(1000, 20) titled "Window",
// 30 pixels high along the top; controls created on it (VIconButton, VButton, combo boxes)
// have the bar as parent. A click (notification 0) reaches the bar's parent as a menu
// command (WM_COMMAND with lParam 0, so OnMenuCommand(id) runs). Status bars: the owner
// makes a "msctls_statusbar32" child with id 100 and binds it to a VStatusBar with
// SetHandle; SetStatusText(text) of the frame or view shows the text.

// commctrl.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstddef>

#include "framework/Window.h"

// VStatusBar is the framework object of a system status bar; its owner creates the control
// and binds it with SetHandle. Its text is the control's window text.
class VStatusBar : public VWindow {
  public:
    VStatusBar() = default;
};

// VToolBar is a light grey child strip 30 pixels high at the top of its parent object's
// window. A command from a control on it reaches the parent window as a menu command. The
// maker keeps it as its toolBar, whose destructor deletes it.
class VToolBar : public VWindow {
  public:
    VToolBar(int barWidth, int barHeight) : width(barWidth), height(barHeight) {}
    ~VToolBar() override = default;

    void SetClassProc() override;
    void SetClass() override;
    void SetClassColor() override;
    void Create_Window(const char* title) override;

    virtual void ToggleButtons(int first, int last, int item);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

  protected:
    int width;
    int height;
};

LRESULT CALLBACK ToolBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// VTipServer is the program's one tooltip window (the global _TipServer): it shows the
// texts of the tools registered with it. The frame owns the tooltip window, so there is
// no destructor.
class VTipServer {
  public:
    virtual void Create();
    virtual void AddTool(HWND tool, const char* text);
    virtual void RelayEvent(HWND window, WPARAM wParam, LPARAM lParam, UINT message);

    HWND GetWindow() const { return tipWindow; }

  protected:
    HWND tipWindow = nullptr;
    TOOLINFOA toolInfo{};
    MSG relayed{};
};

extern VTipServer _TipServer;

// Creates the tooltip window (once the frame exists).
void RegisterTips();

// The splash window and its picture while the splash screen shows (null otherwise).
extern HWND SplashPanel;
extern HBITMAP SplashBitmap;

// Shows the splash screen centred on the screen: 1 when shown, 0 when the program has no
// "SPLASH" bitmap. KillSplash removes it.
int ShowSplash();
void KillSplash();
LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The About box (dialog 128): the program's version texts and the system it runs on.
INT_PTR CALLBACK About(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The "FileVersion" of the program file's version resource, or the project's version when
// it has none, in a static text shared by all callers (valid until the next call).
const char* GetVersionString();

// The About box's system line for a system version: "Microsoft Windows NT %u.%u (Build:
// %u)" for the NT platform, "Microsoft Windows %u.%u (Build: %u)" otherwise, with the low
// 16 bits of the build; "Microsoft Windows" when `version` is null (it could not be read).
void SystemVersionText(const OSVERSIONINFOA* version, char* out, std::size_t size);

#endif
