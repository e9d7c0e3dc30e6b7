#ifndef TAVIK_FRAMEWORK_APP_H
#define TAVIK_FRAMEWORK_APP_H

#include <windows.h>

#include <string>
#include <vector>

#include "framework/FrameworkState.h"
#include "framework/Preferences.h"

class VFrameWindow;
class VDialog;

// The application object, the program's start-up and message loop, and the four window
// procedures that turn Windows messages into calls of the framework objects' virtual
// operations. Everything runs on the one user-interface thread.

// VApp is the one application object (`TheApp`, the program's subclass). It owns the
// preference tree and the frame, runs start-up and shut-down, and runs framework dialogs
// with their item loop.
class VApp : public VObject {
  public:
    VApp() = default;
    VApp(const VApp&) = delete;
    VApp& operator=(const VApp&) = delete;
    ~VApp() override;

    virtual VFrameWindow* CreateFrameWindow();
    virtual void OnInit();
    virtual void Create();
    virtual int GetMaxDocsOpen();
    virtual void SetMaxDocsOpen(int count);
    virtual const char* GetTitle();
    virtual void SetTitle(const char* text);
    virtual void SetupFontMenu();
    virtual void GetPreferences();
    virtual void SavePreferences();
    virtual void SetDefaultPreferences();
    virtual void EditPreferences();
    virtual VFrameWindow* GetMainWindow();
    virtual const char* GetWorkingDirectory();
    virtual void SetWorkingDirectory(const char* path);

    VDialog* Create_Dialog(int resourceId, int unused1 = 0, int unused2 = 0);
    VDialog* Create_Dialog(VDialog* newDialog, int resourceId, int unused1 = 0, int unused2 = 0);
    void DestroyDialog();
    int DialogItemHit();
    void SetDialog(VDialog* watched);

    VPreferences& Preferences() { return prefs; }
    const char* GetRegistryKey() const { return registryKey; }
    VDialog* GetDialog() const { return dialog; }

    // Keeping the activation when a modal window closes under an X server (see App.cpp):
    // armed by DestroyDialog, SetDialog and the frame's re-enabling; the frame reports its
    // deactivation and runs the message it then posts itself.
    void KeepActivationForAMoment();
    void OnProgramDeactivated();
    void RegainActivation();

  protected:
    void GiveBackFocus();
    void FocusGivenBackWindow();

    VPreferences prefs;
    char title[128] = "";
    VFrameWindow* mainWindow = nullptr;
    VDialog* dialog = nullptr;
    HWND dialogWindow = nullptr;
    // The windows of dialogs that a running dialog was created over, innermost last; they
    // are owned by their callers.
    std::vector<HWND> outerDialogWindows;
    // The window that had the keyboard focus when the first of the running dialogs opened.
    HWND focusBeforeDialogs = nullptr;
    // The window given the focus back when the last dialog closed, and until when (tick
    // count) a loss of the activation to no window is taken back; 0 when it is not.
    HWND focusToGiveBack = nullptr;
    DWORD regainActivationUntil = 0;
    int maxDocsOpen = 100;
    char registryKey[520] = "";
    char workingDirectory[261] = "";
};

// The program's entry, called by WinMain with TheApp already set: hands the command line
// (UTF-8, so that it can name any file) to a running copy and ends, or starts the
// framework, builds the application, opens the file named on the command line and runs
// the message loop. Returns the exit code.
int FrameworkMain(HINSTANCE instance, const char* commandLine);
// The program's command line after the program's own name, in UTF-8.
std::string CommandLineArguments();

// The steps of FrameworkMain, for tests that build an application in their own process.
// When a top-level window of class "Tavik" exists, sends it the command line (when not
// empty), brings it to the front and returns 1; otherwise 0.
int HandOverToRunningCopy(const char* commandLine);
// Reads the system version, initialises the common controls, OLE, the find message, the
// drawing port with its default font and the control font. 0 when there is no printer.
int InitialiseFramework(HINSTANCE instance);
// Shuts down OLE and deletes the control font.
void ShutDownFramework();
// Runs the message loop until the quit message; returns its code.
int RunMessageLoop(HACCEL accelerators);
// The file name in a command line: the first blank-separated word without the new shell;
// with it the whole line, or, when it has a double quote, the text after the first quote
// up to the last one. The whole line is used, however long (the name is cut only by `size`).
void CommandLineFileName(const char* commandLine, int newShell, char* out, std::size_t size);

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MDIWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Posted by the frame to itself to take back an activation lost to no window.
constexpr UINT kRegainActivationMessage = WM_USER + 103;
// How long after the last dialog closed such a loss is taken back.
constexpr DWORD kRegainActivationMilliseconds = 2000;

// The largest block a second start may hand over with WM_COPYDATA: the longest path
// Windows takes, in UTF-8, with room for quotes and options.
constexpr DWORD kMaxHandOverBytes = 3 * 32768 + 1024;

#endif
