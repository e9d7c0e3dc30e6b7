// VApp, start-up, the message loop and the window procedures WndProc, MDIWndProc and
// FrameWndProc (the dialog procedure GenericDlgProc is in Dialog.cpp).
#include "framework/App.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Bars.h"
#include "framework/Dialog.h"
#include "framework/Document.h"
#include "framework/Files.h"
#include "framework/FrameWindow.h"
#include "framework/Handles.h"
#include "framework/Port.h"
#include "framework/SpreadSheet.h"
#include "framework/SpreadSheetWindow.h"
#include "framework/ViewWindow.h"
#include "framework/WWWHelp.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

namespace {

// The help page address that earlier versions set by default, a web page that never
// existed: a setting that still holds it is given the present default.
const char kRetiredHelpAddress[] = "https://www.example.org/tavik/help/";

// The default of the help page setting: the program's string resource 1, or the user's
// guide beside the program when it carries none.
std::string DefaultHelpAddress() {
    char address[256] = "";
    if (LoadStringA(_hInst, IDS_HELP_CONTENTS, address, sizeof address) <= 0) {
        CopyText(address, sizeof address, kShippedGuide);
    }
    return address;
}

bool controlFontIsStock = false;

// Makes ControlFont: the stock variable-pitch font, 3 units smaller when it is tall enough.
void MakeControlFont() {
    HFONT stock = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    LOGFONTA description{};
    GetObjectA(stock, sizeof description, &description);
    if (description.lfHeight < 4) {
        ControlFont = stock;
        controlFontIsStock = true;
        return;
    }
    description.lfHeight -= 3;
    description.lfWidth = 0;
    ControlFont = CreateFontIndirectA(&description);
    controlFontIsStock = false;
}

// The product name from the program's version resource ("" when it has none).
std::string ProductName() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) {
        return std::string();
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data())) {
        return std::string();
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductName", &value, &length) ||
        length == 0) {
        return std::string();
    }
    return std::string(static_cast<const char*>(value));
}

// Collects every TrueType family into the Font popup (ids 500 onwards).
int CALLBACK AddFontFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM) {
    if ((fontType & TRUETYPE_FONTTYPE) != 0 && font->lfFaceName[0] != '@' &&
        IDM_FONT_FIRST + FontCount <= IDM_FONT_LAST) {
        AppendMenuA(hFontMenu, MF_STRING, static_cast<UINT_PTR>(IDM_FONT_FIRST + FontCount),
                    font->lfFaceName);
        ++FontCount;
    }
    return 1;
}

POINT PositionOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The commands that work on the text typed into a cell editor while there is some (Undo
// gives it up, the clipboard commands edit it); every other command first stores it.
bool WorksOnTypedEntry(int id) {
    return id == IDM_UNDO || id == IDM_CUT || id == IDM_COPY || id == IDM_PASTE || id == IDM_CLEAR;
}

// Stores what the user typed into `view` and has not committed, before command `id` acts;
// false when it was refused (the user was told) and the command must not go on.
bool CommitBeforeCommand(VWindow* view, int id) {
    VViewWindow* typedInto = dynamic_cast<VViewWindow*>(view);
    return typedInto == nullptr || WorksOnTypedEntry(id) || typedInto->CommitEntry();
}

HWND ActiveChild() {
    return _hWndMDIClient != nullptr
               ? reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0))
               : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// VApp

// Deletes the frame, then the preference tree, and releases the recent-files list.
VApp::~VApp() {
    delete mainWindow;
    mainWindow = nullptr;
    prefs.Clear();
    if (TheApp == this) {
        DeleteMruMenu(lpMruMenu);
        lpMruMenu = nullptr;
    }
}

// A plain frame titled "VApp"; the program's application returns its own frame.
VFrameWindow* VApp::CreateFrameWindow() {
    SetTitle("VApp");
    return new VFrameWindow;
}

// Reads the preferences, makes the frame object and takes the program's folder as the
// working directory.
void VApp::OnInit() {
    GetPreferences();
    HasHelp = Help.Initialise();
    mainWindow = CreateFrameWindow();
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    SetWorkingDirectory(DirectoryOf(path).c_str());
}

// Builds the application: recent-files list, preferences, the frame window with its menu,
// the recent files in the File menu and the font menu.
void VApp::Create() {
    if (lpMruMenu == nullptr) {
        lpMruMenu = CreateMruMenuDefault();
    }
    OnInit();
    mainWindow->Create(title);
    _hWndFrame = mainWindow->GetHandle();
    _hMenu = mainWindow->GetMenu();
    PlaceMenuMRUItem(lpMruMenu, _hMenu != nullptr ? GetSubMenu(_hMenu, 0) : nullptr, IDM_EXIT);
    SetupFontMenu();
    if (_hWndFrame != nullptr) {
        UpdateWindow(_hWndFrame);
    }
}

int VApp::GetMaxDocsOpen() {
    return maxDocsOpen;
}
void VApp::SetMaxDocsOpen(int count) {
    maxDocsOpen = count;
}
const char* VApp::GetTitle() {
    return title;
}

void VApp::SetTitle(const char* text) {
    CopyText(title, sizeof title, text);
    CopyText(_szAppName, sizeof _szAppName, text);
}

// Appends the greyed "&Font" popup to the Style menu with every TrueType family of the
// display.
void VApp::SetupFontMenu() {
    if (_hMenu == nullptr) {
        return;
    }
    HMENU style = GetSubMenu(_hMenu, 2);
    if (style == nullptr) {
        return;
    }
    hFontMenu = CreatePopupMenu();
    FontCount = 0;
    AppendMenuA(style, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(hFontMenu), "&Font");
    OwnedDC display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    if (display.Get() != nullptr) {
        EnumFontFamiliesA(display.Get(), nullptr, AddFontFamily, 0);
    }
}

// Reads the preference tree (and, when it has keys, the recent files) from
// HKEY_CURRENT_USER\Software\Kesmar\<product name>; a missing or empty key gets the
// defaults. Without a version resource nothing is read.
void VApp::GetPreferences() {
    const std::string product = ProductName();
    if (product.empty()) {
        return;
    }
    std::snprintf(registryKey, sizeof registryKey, "Software\\Kesmar\\%s", product.c_str());
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, registryKey, 0, KEY_READ, key.Receive()) ==
        ERROR_SUCCESS) {
        const int empty = prefs.ReadPreferences(key.Get());
        key.Reset();
        if (!empty) {
            LoadMruInReg(lpMruMenu, (std::string(registryKey) + "\\Recent Files").c_str());
            if (std::strcmp(prefs.GetStrPreference("Help", "Contents", ""), kRetiredHelpAddress) ==
                0) {
                prefs.SetStrPreference("Help", "Contents", DefaultHelpAddress().c_str(), 0);
            }
            return;
        }
    } else {
        RegCreateKeyExA(HKEY_CURRENT_USER, registryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, key.Receive(), nullptr);
    }
    SetDefaultPreferences();
}

// Writes the tree and then the recent files back; nothing when the key does not open.
void VApp::SavePreferences() {
    if (registryKey[0] == '\0') {
        return;
    }
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, registryKey, 0, KEY_ALL_ACCESS, key.Receive()) !=
        ERROR_SUCCESS) {
        return;
    }
    prefs.WritePreferences(key.Get());
    SaveMruInReg(lpMruMenu, (std::string(registryKey) + "\\Recent Files").c_str());
}

// The frame's default place and the help page address.
void VApp::SetDefaultPreferences() {
    prefs.SetIntPreference("Startup", "Left", 50, 1);
    prefs.SetIntPreference("Startup", "Top", 50, 1);
    prefs.SetIntPreference("Startup", "Width", 500, 1);
    prefs.SetIntPreference("Startup", "Height", 400, 1);
    prefs.SetStrPreference("Help", "Contents", DefaultHelpAddress().c_str(), 1);
}

void VApp::EditPreferences() {}
VFrameWindow* VApp::GetMainWindow() {
    return mainWindow;
}
const char* VApp::GetWorkingDirectory() {
    return workingDirectory;
}
void VApp::SetWorkingDirectory(const char* path) {
    CopyText(workingDirectory, sizeof workingDirectory, path);
}

// Makes a plain framework dialog from template `resourceId` and watches it.
VDialog* VApp::Create_Dialog(int resourceId, int, int) {
    return Create_Dialog(new VDialog, resourceId);
}

// Creates `newDialog` from template `resourceId` over the frame (which it disables) and
// watches it with DialogItemHit. The application owns the dialog until DestroyDialog.
// A dialog already running stays alive under the new one, disabled so that its controls
// cannot answer the new dialog's loop; its owner keeps the pointer and makes it current
// again with SetDialog once the new one is destroyed. The first dialog notes the window
// that has the keyboard focus, so that the last one to close can give it back.
VDialog* VApp::Create_Dialog(VDialog* newDialog, int resourceId, int, int) {
    if (dialog != nullptr && dialog != newDialog) {
        if (dialogWindow != nullptr && IsWindow(dialogWindow)) {
            EnableWindow(dialogWindow, FALSE);
            outerDialogWindows.push_back(dialogWindow);
        } else {
            delete dialog;  // left from a loop whose window is gone
        }
    }
    if (outerDialogWindows.empty()) {
        focusBeforeDialogs = GetFocus();
    }
    dialog = newDialog;
    dialog->Create(mainWindow, resourceId);
    dialogWindow = dialog->GetHandle();
    return dialog;
}

// Deletes the dialog (which destroys its window). When it ran over another dialog that is
// still open, that one is enabled and made active and the frame stays disabled under it;
// otherwise the frame is enabled and made active, and the window that had the keyboard
// focus before the first dialog opened (a view's grid, say) has it again. The window
// beneath is activated before the dialog window goes, so that the window system never
// has to choose one (the dialog's owner is the frame, which is still disabled under an
// outer dialog).
void VApp::DestroyDialog() {
    HWND outer = nullptr;
    while (outer == nullptr && !outerDialogWindows.empty()) {
        outer = outerDialogWindows.back();
        outerDialogWindows.pop_back();
        if (!IsWindow(outer)) {
            outer = nullptr;
        }
    }
    HWND beneath = outer != nullptr ? outer : _hWndFrame;
    if (beneath != nullptr && IsWindow(beneath)) {
        EnableWindow(beneath, TRUE);
        if (dialogWindow != nullptr && GetActiveWindow() == dialogWindow) {
            SetActiveWindow(beneath);
        }
    }
    delete dialog;
    dialog = nullptr;
    dialogWindow = nullptr;
    if (outer != nullptr) {
        SetActiveWindow(outer);
    } else {
        GiveBackFocus();
    }
    KeepActivationForAMoment();
}

// Makes the frame active again after the last dialog and puts the keyboard focus back on
// the window that had it before the first dialog.
void VApp::GiveBackFocus() {
    focusToGiveBack = focusBeforeDialogs;
    focusBeforeDialogs = nullptr;
    if (_hWndFrame == nullptr || !IsWindow(_hWndFrame) || !IsWindowEnabled(_hWndFrame)) {
        return;
    }
    if (GetActiveWindow() != _hWndFrame) {
        SetActiveWindow(_hWndFrame);
    }
    FocusGivenBackWindow();
}

// Puts the keyboard focus on the window noted when the first dialog opened, when it is
// still a visible, enabled window of the frame; otherwise the frame's activation has
// placed it (on the active view).
void VApp::FocusGivenBackWindow() {
    HWND focus = focusToGiveBack;
    if (focus != nullptr && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus) &&
        GetAncestor(focus, GA_ROOT) == _hWndFrame) {
        SetFocus(focus);
    }
}

// Called when a modal window over the program has closed and a window of ours was made
// active again: for kRegainActivationMilliseconds a loss of the activation to no window
// at all is taken back.
//
// Under an X server without a window manager the window system can take the activation
// away just after such a close without giving it to anyone. The closed window asked for
// the keyboard focus as it appeared, stamped with the time it was shown; when a key typed
// before that moment closes it, the focus request for the window beneath carries the
// key's earlier time and the server refuses it. The server then hands the focus to its
// root window when the closed window goes, and the program is active nowhere: every key
// is lost until the user clicks one of its windows.
void VApp::KeepActivationForAMoment() {
    regainActivationUntil = GetTickCount() + kRegainActivationMilliseconds;
    if (regainActivationUntil == 0) {
        regainActivationUntil = 1;
    }
}

// Called by the frame when the program stops being the active one. Within the moment after
// a modal window closed, the activation is taken back once the message that reports its
// loss has been handled, if by then no window is active (a switch to another program's
// window is left alone).
void VApp::OnProgramDeactivated() {
    if (regainActivationUntil == 0 || _hWndFrame == nullptr) {
        return;
    }
    if (static_cast<LONG>(GetTickCount() - regainActivationUntil) > 0) {
        regainActivationUntil = 0;
        return;
    }
    PostMessageA(_hWndFrame, kRegainActivationMessage, 0, 0);
}

// Activates the running dialog again, or the frame with the focus given back to the window
// that had it before the dialogs, when no window is active.
void VApp::RegainActivation() {
    HWND foreground = GetForegroundWindow();
    if (foreground != nullptr && foreground != GetDesktopWindow()) {
        return;
    }
    if (dialogWindow != nullptr && IsWindow(dialogWindow) && IsWindowEnabled(dialogWindow)) {
        SetForegroundWindow(dialogWindow);
    } else if (_hWndFrame != nullptr && IsWindowEnabled(_hWndFrame)) {
        SetForegroundWindow(_hWndFrame);
        FocusGivenBackWindow();
    }
}

// What _itemHit holds until a control of the watched dialog reports a command.
constexpr int kNoItemHit = 0xFFFF;

// Runs messages until a control of the watched dialog reports a command and returns its
// id. Every other window keeps working meanwhile. A dialog that disappears, or the end of
// the program, answers IDCANCEL.
int VApp::DialogItemHit() {
    _itemHit = kNoItemHit;
    MSG message;
    while (dialogWindow != nullptr && IsWindow(dialogWindow)) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            return IDCANCEL;
        }
        if (IsDialogMessageA(dialogWindow, &message)) {
            if (_itemHit != kNoItemHit) {
                return _itemHit;
            }
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return IDCANCEL;
}

// Watches `watched`, a dialog made current again after a dialog or message box over it has
// closed.
void VApp::SetDialog(VDialog* watched) {
    dialog = watched;
    dialogWindow = watched != nullptr ? watched->GetHandle() : nullptr;
    KeepActivationForAMoment();
}

// ---------------------------------------------------------------------------------------
// Start-up

void CommandLineFileName(const char* commandLine, int newShell, char* out, std::size_t size) {
    const std::string whole = commandLine != nullptr ? commandLine : "";
    const char* line = whole.c_str();
    std::string name;
    if (!newShell) {
        const char* start = line;
        while (*start == ' ' || *start == '\t') {
            ++start;
        }
        const char* end = start;
        while (*end != '\0' && *end != ' ' && *end != '\t') {
            ++end;
        }
        name.assign(start, static_cast<std::size_t>(end - start));
    } else {
        const char* firstQuote = std::strchr(line, '"');
        if (firstQuote != nullptr) {
            const char* lastQuote = std::strrchr(line, '"');
            if (lastQuote != firstQuote) {
                name.assign(firstQuote + 1, static_cast<std::size_t>(lastQuote - firstQuote - 1));
            } else {
                name.assign(firstQuote + 1);
            }
        } else {
            name.assign(line);
            const std::size_t first = name.find_first_not_of(" \t");
            const std::size_t last = name.find_last_not_of(" \t");
            name =
                first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        }
    }
    CopyText(out, size, name.c_str());
}

std::string CommandLineArguments() {
    const wchar_t* line = GetCommandLineW();
    if (line == nullptr) {
        return std::string();
    }
    // The program's name: quoted, or up to the first blank.
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') {
            ++line;
        }
        if (*line == L'"') {
            ++line;
        }
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return Utf8Of(line);
}

int HandOverToRunningCopy(const char* commandLine) {
    HWND running = FindWindowA(szAppClassName, nullptr);
    if (running == nullptr) {
        return 0;
    }
    if (commandLine != nullptr && commandLine[0] != '\0') {
        const std::size_t length =
            std::min<std::size_t>(std::strlen(commandLine), kMaxHandOverBytes - 1);
        std::vector<char> text(commandLine, commandLine + length);
        text.push_back('\0');
        COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), text.data()};
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    if (IsIconic(running)) {
        ShowWindow(running, SW_RESTORE);
    }
    SetForegroundWindow(running);
    return 1;
}

int InitialiseFramework(HINSTANCE instance) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        _bWin95 = 1;
    } else {
        _bWin95 = version.dwMajorVersion > 3 ? 1 : 0;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    _hInst = instance;
    OleInitialize(nullptr);
    uFindReplaceMsg = RegisterWindowMessageA("commdlg_FindReplace");
    if (!Port.Initialise()) {
        MessageBoxA(nullptr,
                    "Sorry, this program could not find a default printer driver on your system. "
                    "\nPlease install a printer driver before running this program.",
                    "Printer Driver Not Found", MB_ICONSTOP | MB_OK | MB_SETFOREGROUND);
        OleUninitialize();
        return 0;
    }
    Port.SelectAFont(Port.ParseFont("Arial,10"));
    MakeControlFont();
    return 1;
}

void ShutDownFramework() {
    OleUninitialize();
    if (ControlFont != nullptr && !controlFontIsStock) {
        DeleteObject(ControlFont);
    }
    ControlFont = nullptr;
}

int RunMessageLoop(HACCEL accelerators) {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (_hWndMDIClient != nullptr && TranslateMDISysAccel(_hWndMDIClient, &message)) {
            continue;
        }
        if (accelerators != nullptr && _hWndFrame != nullptr &&
            TranslateAcceleratorA(_hWndFrame, accelerators, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

int FrameworkMain(HINSTANCE instance, const char* commandLine) {
    if (commandLine == nullptr) {
        commandLine = "";
    }
    if (HandOverToRunningCopy(commandLine)) {
        return 0;
    }
    _hInst = instance;
    ShowSplash();
    if (!InitialiseFramework(instance)) {
        KillSplash();
        return 0;
    }
    TheApp->Create();
    HACCEL accelerators = LoadAcceleratorsA(_hInst, "VApp");
    std::vector<char> name(std::strlen(commandLine) + 1, '\0');
    CommandLineFileName(commandLine, _bWin95, name.data(), name.size());
    if (name[0] != '\0' && _hWndFrame != nullptr) {
        PostOpenFile(_hWndFrame, WidenUtf8(name.data()));
    }
    KillSplash();
    const int code = RunMessageLoop(accelerators);
    ShutDownFramework();
    return code;
}

// ---------------------------------------------------------------------------------------
// Window procedures

namespace {

// The decoding the window procedures share.

// A mouse message as the event object's OnEvent takes it.
void DeliverMouseEvent(VWindow* object, UINT message, LPARAM lParam) {
    VEvent event;
    event.SetPosition(PositionOf(lParam), message);
    object->OnEvent(event);
}

void DeliverMouseMove(VWindow* object, LPARAM lParam) {
    POINT point = PositionOf(lParam);
    object->OnMouseMove(point);
}

// The system window is gone: the object forgets it and the window its object.
void UnbindDestroyedWindow(HWND window, VWindow* object) {
    object->ForgetHandle();
    BindWindow(window, nullptr);
}

// A plain window without an object (while it is created, or after its object let it go):
// mouse messages and WM_SIZING are swallowed, the rest gets the default processing.
LRESULT UnboundWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_SIZING:
            return 0;
        case WM_SIZE:
            DefWindowProcA(window, message, wParam, lParam);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The activation marker of a view (its second window word): the window that was under
// the mouse when the view was last activated, or null.
void SetViewMarker(HWND view, HWND marker) {
    SetWindowLongPtrA(view, kMarkerWord, reinterpret_cast<LONG_PTR>(marker));
}
HWND ViewMarker(HWND view) {
    return reinterpret_cast<HWND>(GetWindowLongPtrA(view, kMarkerWord));
}

// Keeps a view's activation marker, bound or not, for the messages that move it.
void KeepViewMarker(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetViewMarker(window, nullptr);
            break;
        case WM_SETCURSOR:
            SetViewMarker(window, window);
            break;
        case WM_MDIACTIVATE:
            if (reinterpret_cast<HWND>(lParam) == window) {
                HWND deactivated = reinterpret_cast<HWND>(wParam);
                SetViewMarker(window, deactivated != nullptr ? deactivated : window);
            } else {
                SetViewMarker(window, nullptr);
            }
            break;
        default:
            break;
    }
}

// A view without an object (while the MDI client creates it, or after the view let it go
// on closing): what would reach the object is swallowed, the rest gets the default MDI
// child processing.
LRESULT UnboundViewMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_SETFOCUS:
        case WM_CLOSE:
        case WM_QUERYENDSESSION:
        case WM_SYSCOMMAND:
        case WM_INITMENUPOPUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MDIACTIVATE:
            return 0;
        case WM_SIZE:
            DefMDIChildProcA(window, message, wParam, lParam);
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                return 0;
            }
            break;
        case WM_COMMAND:
            if (lParam != 0) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
}

// The wheel turned while the focus is elsewhere in a view than in its cells (on a strip, a
// button, a pane): a view with a grid scrolls the grid, as with the focus in the cells.
// False for a view without a grid, which passes the wheel on as usual.
bool SendWheelToGrid(VWindow* view, UINT message, WPARAM wParam, LPARAM lParam) {
    VSpreadSheetWindow* gridView = dynamic_cast<VSpreadSheetWindow*>(view);
    VSpreadSheet* grid = gridView != nullptr ? gridView->GetSpreadSheet() : nullptr;
    if (grid == nullptr || grid->GetHandle() == nullptr) {
        return false;
    }
    SendMessageA(grid->GetHandle(), message, wParam, lParam);
    return true;
}

}  // namespace

// Plain framework windows.
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VWindow* object = WindowObject(window);
    if (object == nullptr) {
        return UnboundWindowMessage(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            DefWindowProcA(window, message, wParam, lParam);
            object->OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_PAINT:
            object->OnPaint();
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                object->MaintainCursor();
                return 0;
            }
            if (object->DragCursor()) {
                return 0;
            }
            break;
        case WM_HSCROLL:
            object->OnHScroll(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_VSCROLL:
            object->OnVScroll(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_MOUSEMOVE:
            DeliverMouseMove(object, lParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            DeliverMouseEvent(object, message, lParam);
            return 0;
        case WM_SIZING:
            object->OnSizing(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
            return 1;
        case WM_NCDESTROY:
            UnbindDestroyedWindow(window, object);
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// View windows (MDI children). The second window word is the activation marker: a click
// that activates a view is eaten unless the marker shows the view was already under the
// mouse, so the click does not act on the view.
LRESULT CALLBACK MDIWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KeepViewMarker(window, message, wParam, lParam);
    if (message == WM_MOUSEACTIVATE) {
        return (ViewMarker(window) == window || LOWORD(lParam) != HTCLIENT) ? MA_ACTIVATE
                                                                            : MA_ACTIVATEANDEAT;
    }
    VWindow* object = WindowObject(window);
    if (object == nullptr) {
        return UnboundViewMessage(window, message, wParam, lParam);
    }
    if (message != 0 && message == uFindReplaceMsg) {
        object->OnFindAndReplace(lParam);
        return DefMDIChildProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_CREATE:
            object->MaintainCursor();
            return 0;
        case WM_SIZE:
            DefMDIChildProcA(window, message, wParam, lParam);
            object->OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SETFOCUS:
            object->OnFocus();
            return 0;
        case WM_PAINT:
            object->OnPaint();
            return 0;
        case WM_CLOSE:
            if (_hWndFrame != nullptr) {
                SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
            }
            return 0;
        case WM_QUERYENDSESSION:
            return object->CanClose();
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                object->MaintainCursor();
                return 0;
            }
            break;
        case WM_NOTIFY:
            object->WMNotify(wParam, lParam);
            break;
        case WM_CHAR:
            if (object->OnChar(static_cast<short>(wParam)) != 0) {
                return 0;
            }
            break;
        case WM_COMMAND:
            if (lParam != 0) {
                object->OnControlNotification(HIWORD(wParam));
                return 0;
            }
            // A view's own tool buttons reach it here without the frame.
            if (!CommitBeforeCommand(object, LOWORD(wParam)) ||
                object->OnMenuCommand(LOWORD(wParam)) != 0) {
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            if (object->OnSysCommand(static_cast<int>(wParam)) != 0) {
                return 0;
            }
            break;
        case WM_VSCROLL:
            object->OnVScroll(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_INITMENUPOPUP:
            object->MaintainMenu(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_MOUSEMOVE:
            DeliverMouseMove(object, lParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            DeliverMouseEvent(object, message, lParam);
            return 0;
        case WM_MDIACTIVATE:
            object->OnActivate(reinterpret_cast<HWND>(lParam) == window ? 1 : 0);
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            if (SendWheelToGrid(object, message, wParam, lParam)) {
                return 0;
            }
            break;
        case WM_NCDESTROY:
            UnbindDestroyedWindow(window, object);
            break;
        default:
            break;
    }
    return DefMDIChildProcA(window, message, wParam, lParam);
}

namespace {

// A handed-over command line: accepted only as a NUL-terminated text of bounded length,
// reduced to a file name, and only ever opened as a file.
void AcceptHandOver(HWND frame, const COPYDATASTRUCT* data) {
    if (data == nullptr || data->dwData != 0 || data->lpData == nullptr || data->cbData == 0 ||
        data->cbData > kMaxHandOverBytes) {
        return;
    }
    const char* text = static_cast<const char*>(data->lpData);
    if (std::memchr(text, '\0', data->cbData) == nullptr) {
        return;
    }
    std::vector<char> name(data->cbData, '\0');
    CommandLineFileName(text, _bWin95, name.data(), name.size());
    if (name[0] != '\0') {
        PostOpenFile(frame, WidenUtf8(name.data()));
    }
}

// A command of the frame (menu or accelerator).
void FrameCommand(HWND window, VFrameWindow* frame, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    HWND active = ActiveChild();
    if (!CommitBeforeCommand(WindowObject(active), id)) {
        return;
    }
    if (id >= IDM_RECENT_FIRST && id <= IDM_RECENT_LAST) {
        std::vector<char> entry(lpMruMenu != nullptr ? lpMruMenu->entrySize : 1, '\0');
        if (!GetMenuItem(lpMruMenu, static_cast<WORD>(id), 1, entry.data(),
                         static_cast<WORD>(entry.size()))) {
            return;
        }
        const std::wstring path = WidenUtf8(entry.data());
        if (StampOfFile(path).exists) {
            if (frame != nullptr) {
                frame->OpenFilePath(path);
            }
        } else {
            MessageBoxW(window, path.c_str(), L"File not found", MB_ICONEXCLAMATION | MB_OK);
            DelMenuItem(lpMruMenu, static_cast<WORD>(id), 1);
            if (frame != nullptr) {
                PlaceMenuMRUItem(lpMruMenu, frame->FramePopup(0), IDM_EXIT);
            }
        }
        return;
    }
    switch (id) {
        case IDM_EXIT:
            SendMessageA(window, WM_CLOSE, 0, 0);
            return;
        case IDM_CASCADE:
            SendMessageA(_hWndMDIClient, WM_MDICASCADE, 0, 0);
            return;
        case IDM_TILE:
            SendMessageA(_hWndMDIClient, WM_MDITILE, 0, 0);
            return;
        case IDM_ARRANGE:
            SendMessageA(_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
            return;
        default:
            break;
    }
    if (frame != nullptr && frame->OnMenuCommand(id) != 0) {
        return;
    }
    HWND child = ActiveChild();
    if (child != nullptr && IsWindow(child)) {
        SendMessageA(child, WM_COMMAND, wParam, lParam);
    }
}

}  // namespace

namespace {

// Creates the MDI client, whose window list lives in the Window popup (the one before
// Help), and asks for a layout and a cascade once the frame runs.
void CreateMDIClient(HWND frame) {
    DragAcceptFiles(frame, TRUE);
    HMENU menuBar = GetMenu(frame);
    const int popups = menuBar != nullptr ? GetMenuItemCount(menuBar) : 0;
    CLIENTCREATESTRUCT client{};
    client.hWindowMenu = popups >= 2 ? GetSubMenu(menuBar, popups - 2) : nullptr;
    client.idFirstChild = IDM_WINDOW_FIRST;
    _hWndMDIClient = CreateWindowExA(
        WS_EX_CLIENTEDGE, "MDIClient", "",
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL, 0, 0,
        0, 0, frame, nullptr, _hInst, &client);
    RECT area;
    GetClientRect(frame, &area);
    PostMessageA(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(area.right, area.bottom));
    PostMessageA(_hWndMDIClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
}

// The end of the session reaches every view (the MDI client's top-level children).
void EndSessionOfViews(WPARAM ending) {
    for (HWND view = _hWndMDIClient != nullptr ? GetWindow(_hWndMDIClient, GW_CHILD) : nullptr;
         view != nullptr; view = GetWindow(view, GW_HWNDNEXT)) {
        if (GetWindow(view, GW_OWNER) == nullptr) {
            SendMessageA(view, WM_ENDSESSION, ending, 0);
        }
    }
}

// A tooltip asks for its text: the tool window's title.
void AnswerToolTip(LPARAM lParam) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->code == TTN_NEEDTEXTA) {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        static char tip[128];
        tip[0] = '\0';
        GetWindowTextA(reinterpret_cast<HWND>(header->idFrom), tip, sizeof tip);
        info->lpszText = tip;
    }
}

// The ids of the MDI window list, which the frame's default processing handles.
bool IsWindowListCommand(WPARAM wParam) {
    return LOWORD(wParam) >= IDM_WINDOW_FIRST &&
           !(LOWORD(wParam) >= IDM_RECENT_FIRST && LOWORD(wParam) <= IDM_RECENT_LAST);
}

// The menu bar's popups are maintained by the frame and by the active view.
void ForwardMenuPopup(HWND child, WPARAM wParam, LPARAM lParam) {
    if (child != nullptr) {
        SendMessageA(child, WM_INITMENUPOPUP, wParam, lParam);
    }
}

// The frame without an object (while it is created, or after its object let it go):
// commands still run, dropped files and handed-over paths are released, the rest of what
// would reach the object is answered as if it had nothing to do.
LRESULT UnboundFrameMessage(HWND window, HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
        case WM_ACTIVATEAPP:
        case WM_MENUSELECT:
        case kReleaseDocumentsMessage:
            return 0;
        case WM_QUERYENDSESSION:
            return 1;
        case WM_COMMAND:
            if (IsWindowListCommand(wParam)) {
                break;
            }
            FrameCommand(window, nullptr, wParam, lParam);
            return 0;
        case WM_INITMENUPOPUP:
            if (HIWORD(lParam) == 0) {
                ForwardMenuPopup(child, wParam, lParam);
            }
            return 0;
        case WM_DROPFILES:
            DragFinish(reinterpret_cast<HDROP>(wParam));
            return 0;
        case kOpenFileMessage:
            delete[] reinterpret_cast<wchar_t*>(lParam);
            return 0;
        case kCheckFileOnDiskMessage:
            return 0;
        default:
            break;
    }
    return DefFrameProcA(window, _hWndMDIClient, message, wParam, lParam);
}

}  // namespace

// The MDI frame. The frame's current document always follows the active view.
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VFrameWindow* frame = dynamic_cast<VFrameWindow*>(WindowObject(window));
    HWND child = ActiveChild();
    if (frame != nullptr) {
        frame->FollowActiveView(child);
    }
    if (message != 0 && message == uFindReplaceMsg) {
        if (child != nullptr) {
            SendMessageA(child, message, wParam, lParam);
        }
        return DefFrameProcA(window, _hWndMDIClient, message, wParam, lParam);
    }
    // What the frame window does for itself, bound or not.
    switch (message) {
        case WM_CREATE:
            CreateMDIClient(window);
            return 0;
        case WM_DESTROY:
            DragAcceptFiles(window, FALSE);
            Help.Uninitialise();
            _hWndMDIClient = nullptr;
            PostQuitMessage(0);
            return 0;
        case WM_ENDSESSION:
            EndSessionOfViews(wParam);
            return 0;
        case WM_COPYDATA:
            AcceptHandOver(window, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
            return 1;
        case WM_NOTIFY:
            AnswerToolTip(lParam);
            return DefFrameProcA(window, _hWndMDIClient, message, wParam, lParam);
        case WM_NCDESTROY:
            if (frame != nullptr) {
                UnbindDestroyedWindow(window, frame);
            }
            if (_hWndFrame == window) {
                _hWndFrame = nullptr;
                _hMenu = nullptr;
            }
            return DefFrameProcA(window, _hWndMDIClient, message, wParam, lParam);
        default:
            break;
    }
    if (frame == nullptr) {
        return UnboundFrameMessage(window, child, message, wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            // The frame posts itself layout requests while it starts; by the time one is
            // read the frame may have been maximised, so it lays out for its size now.
            frame->LayOutForPresentSize();
            return 0;
        case WM_CLOSE:
            if (frame->CloseDown() != 0) {
                break;
            }
            return 0;
        case WM_QUERYENDSESSION:
            return frame->CloseDown();
        case WM_ACTIVATEAPP:
            if (wParam == FALSE && TheApp != nullptr) {
                TheApp->OnProgramDeactivated();
            }
            if (wParam != FALSE) {
                // Back from another program, which may have changed the open file.
                frame->CheckFileOnDiskSoon();
            }
            frame->OnActivateApp(static_cast<int>(wParam));
            return 0;
        case WM_ENABLE:
            // A message box or system dialog owned by the frame has closed.
            if (wParam != FALSE && TheApp != nullptr) {
                TheApp->KeepActivationForAMoment();
            }
            break;
        case kRegainActivationMessage:
            if (TheApp != nullptr) {
                TheApp->RegainActivation();
            }
            return 0;
        case WM_COMMAND:
            if (IsWindowListCommand(wParam)) {
                break;
            }
            FrameCommand(window, frame, wParam, lParam);
            return 0;
        case WM_INITMENUPOPUP:
            if (HIWORD(lParam) == 0) {
                frame->MaintainMenu(reinterpret_cast<HMENU>(wParam));
                ForwardMenuPopup(child, wParam, lParam);
            }
            return 0;
        case WM_MENUSELECT:
            frame->MenuSelectMessage(wParam, lParam);
            return 0;
        case WM_DROPFILES:
            frame->OpenDroppedFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case kOpenFileMessage: {
            wchar_t* path = reinterpret_cast<wchar_t*>(lParam);
            if (path != nullptr) {
                frame->OpenFilePath(path);
            }
            delete[] path;
            return 0;
        }
        case kCheckFileOnDiskMessage:
            if (frame->GetCurrentDoc() != nullptr && IsWindowEnabled(window)) {
                frame->GetCurrentDoc()->OfferReloadIfChanged();
            }
            return 0;
        case kReleaseDocumentsMessage:
            frame->ReleaseClosedDocuments();
            return 0;
        default:
            break;
    }
    return DefFrameProcA(window, _hWndMDIClient, message, wParam, lParam);
}
