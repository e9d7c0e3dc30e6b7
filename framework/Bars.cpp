// VStatusBar, VToolBar, the tooltip server, the splash screen, the About box and the
// program's version text.
#include "framework/Bars.h"

#include <cstdio>
#include <vector>

#include "framework/Handles.h"
#include "framework/Port.h"
#include "resources/resource.h"
#include "tavik-version.h"

// ---------------------------------------------------------------------------------------
// VToolBar

void VToolBar::SetClassProc() {
    windowClass.lpfnWndProc = ToolBarProc;
}
void VToolBar::SetClass() {
    windowClass.lpszClassName = "VToolBar";
}
void VToolBar::SetClassColor() {
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

// A visible child of the parent object's window at (0, 0), the bar's width and 30 pixels.
void VToolBar::Create_Window(const char* title) {
    VWindow* owner = dynamic_cast<VWindow*>(parent);
    HWND ownerWindow = owner != nullptr ? owner->GetHandle() : nullptr;
    handle = CreateWindowExA(0, windowClass.lpszClassName, title,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width, 30, ownerWindow,
                             nullptr, _hInst, nullptr);
}

// Puts every button of the bar with an id from `first` to `last` up, then button `item`
// down: a group of which one button is down.
void VToolBar::ToggleButtons(int first, int last, int item) {
    for (HWND child = GetWindow(handle, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id >= first && id <= last) {
            SendMessageA(child, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    HWND chosen = GetDlgItem(handle, item);
    if (chosen != nullptr) {
        SendMessageA(chosen, BM_SETCHECK, BST_CHECKED, 0);
    }
}

// Paints only its background. A click of a control on it (BN_CLICKED) goes to the parent
// window as a menu command (lParam 0). CBN_SELCHANGE goes on the same way, after giving
// the parent the focus, only from a control without CBS_AUTOHSCROLL in its style (a
// drop-down list reports its selection change so; a combo box with an edit field sends
// the same code for other things). Static texts are drawn on light grey.
LRESULT CALLBACK ToolBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
                return 1;
            }
            // The bar is a plain child, not an MDI child: DefWindowProc asks the parent.
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_COMMAND: {
            const int code = HIWORD(wParam);
            HWND parentWindow = GetParent(window);
            if (code == BN_CLICKED) {
                SendMessageA(parentWindow, WM_COMMAND, LOWORD(wParam), 0);
            } else if (code == CBN_SELCHANGE) {
                HWND control = reinterpret_cast<HWND>(lParam);
                if (control != nullptr &&
                    (GetWindowLongA(control, GWL_STYLE) & CBS_AUTOHSCROLL) == 0) {
                    SetFocus(parentWindow);
                    SendMessageA(parentWindow, WM_COMMAND, LOWORD(wParam), 0);
                }
            }
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0xC0, 0xC0, 0xC0));
            return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// ---------------------------------------------------------------------------------------
// The tooltip server

VTipServer _TipServer;

void RegisterTips() {
    _TipServer.Create();
}

// Creates the tooltip window, owned by the frame, showing tips whether or not the program
// is active.
void VTipServer::Create() {
    tipWindow =
        CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, _hWndFrame, nullptr, _hInst, nullptr);
}

// Registers `tool` as a tool covering its whole window. Its text is asked of the frame
// each time the tip shows (the frame answers with the tool's window text), so `text` is
// not kept. Nothing happens before Create.
void VTipServer::AddTool(HWND tool, const char*) {
    if (tipWindow == nullptr || !IsWindow(tipWindow)) {
        return;
    }
    toolInfo = TOOLINFOA{};
    // The first layout of the record: accepted by every version of the common controls.
    toolInfo.cbSize = TTTOOLINFOA_V1_SIZE;
    toolInfo.uFlags = TTF_IDISHWND;
    toolInfo.hwnd = _hWndFrame;
    toolInfo.uId = reinterpret_cast<UINT_PTR>(tool);
    toolInfo.hinst = _hInst;
    toolInfo.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo));
}

// Hands one mouse message of `window` to the tooltip window; nothing before Create.
void VTipServer::RelayEvent(HWND window, WPARAM wParam, LPARAM lParam, UINT message) {
    if (tipWindow == nullptr || !IsWindow(tipWindow)) {
        return;
    }
    relayed = MSG{};
    relayed.hwnd = window;
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    SendMessageA(tipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// ---------------------------------------------------------------------------------------
// The version resource

namespace {

// The program file's version block, or an empty one when it has none.
std::vector<char> ReadVersionBlock() {
    char path[520] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, block.data())) {
        block.clear();
    }
    return block;
}

// The value of `key` in the US English / Windows Latin-1 string table, or null. The text
// lives inside `block`.
const char* VersionValue(std::vector<char>& block, const char* key) {
    if (block.empty()) {
        return nullptr;
    }
    char query[300];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\040904E4\\%s", key);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), query, &value, &length) || length == 0) {
        return nullptr;
    }
    return static_cast<const char*>(value);
}

}  // namespace

const char* GetVersionString() {
    static char version[128];
    CopyText(version, sizeof version, TAVIK_VERSION_STRING);
    std::vector<char> block = ReadVersionBlock();
    const char* value = VersionValue(block, "FileVersion");
    if (value != nullptr && value[0] != '\0') {
        CopyText(version, sizeof version, value);
    }
    return version;
}

// ---------------------------------------------------------------------------------------
// The splash screen

HWND SplashPanel = nullptr;
HBITMAP SplashBitmap = nullptr;

// Registers "VSplash", loads the picture and shows it in a topmost popup of its size in
// the middle of the screen, painted at once (no messages run until KillSplash).
int ShowSplash() {
    WNDCLASSA splashClass{};
    splashClass.style = CS_HREDRAW | CS_VREDRAW;
    splashClass.lpfnWndProc = SplashProc;
    splashClass.hInstance = _hInst;
    splashClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    splashClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    splashClass.lpszClassName = "VSplash";
    WNDCLASSA existing;
    if (!GetClassInfoA(_hInst, splashClass.lpszClassName, &existing)) {
        RegisterClassA(&splashClass);
    }
    SplashBitmap = LoadBitmapA(_hInst, "SPLASH");
    if (SplashBitmap == nullptr) {
        return 0;
    }
    BITMAP info{};
    GetObjectA(SplashBitmap, sizeof info, &info);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - info.bmWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - info.bmHeight) / 2;
    SplashPanel = CreateWindowExA(WS_EX_TOPMOST, "VSplash", "", WS_POPUP | WS_VISIBLE, left, top,
                                  info.bmWidth, info.bmHeight, nullptr, nullptr, _hInst, nullptr);
    if (SplashPanel != nullptr) {
        UpdateWindow(SplashPanel);
    }
    return 1;
}

void KillSplash() {
    if (SplashPanel != nullptr && IsWindow(SplashPanel)) {
        DestroyWindow(SplashPanel);
    }
    SplashPanel = nullptr;
    if (SplashBitmap != nullptr) {
        DeleteObject(SplashBitmap);
    }
    SplashBitmap = nullptr;
}

namespace {

// Draws the picture combined with the window colour (SRCAND) and "Version %s" in bold
// across the middle of it.
void PaintSplash(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (SplashBitmap != nullptr) {
        BITMAP info{};
        GetObjectA(SplashBitmap, sizeof info, &info);
        OwnedDC memory(CreateCompatibleDC(dc));
        SetMapMode(memory.Get(), GetMapMode(dc));
        POINT size{info.bmWidth, info.bmHeight};
        DPtoLP(dc, &size, 1);
        POINT origin{0, 0};
        DPtoLP(memory.Get(), &origin, 1);
        {
            SelectionGuard select(memory.Get(), SplashBitmap);
            BitBlt(dc, 0, 0, size.x, size.y, memory.Get(), origin.x, origin.y, SRCAND);
        }
        LOGFONTA description{};
        GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof description, &description);
        description.lfWeight = FW_BOLD;
        GdiObject<HFONT> bold(CreateFontIndirectA(&description));
        SelectionGuard selectFont(dc, bold.Get());
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        const int w = info.bmWidth;
        const int h = info.bmHeight;
        const int t = metrics.tmHeight;
        RECT band{0, h / 2 - t / 2, w, h / 2 - t / 2 + t};
        char text[160];
        std::snprintf(text, sizeof text, "Version %s", GetVersionString());
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, text, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(window, &paint);
}

}  // namespace

LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintSplash(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The About box

void SystemVersionText(const OSVERSIONINFOA* version, char* out, std::size_t size) {
    if (version == nullptr) {
        CopyText(out, size, "Microsoft Windows");
        return;
    }
    std::snprintf(out, size,
                  version->dwPlatformId == VER_PLATFORM_WIN32_NT
                      ? "Microsoft Windows NT %u.%u (Build: %u)"
                      : "Microsoft Windows %u.%u (Build: %u)",
                  static_cast<unsigned>(version->dwMajorVersion),
                  static_cast<unsigned>(version->dwMinorVersion),
                  static_cast<unsigned>(version->dwBuildNumber & 0xFFFF));
}

namespace {

// Fills the About box: placed over its parent, titled with the product name, each control
// from 100 to 105 showing the version value its text names, and the system line.
void FillAbout(HWND dialog) {
    ShowWindow(dialog, SW_HIDE);
    PlaceOverOwner(dialog, GetParent(dialog));
    std::vector<char> block = ReadVersionBlock();
    if (!block.empty()) {
        const char* product = VersionValue(block, "ProductName");
        char title[160];
        std::snprintf(title, sizeof title, "About %s", product != nullptr ? product : "");
        SetWindowTextA(dialog, title);
        for (int id = IDC_ABOUT_VALUES_FIRST; id <= IDC_ABOUT_VALUES_LAST; ++id) {
            HWND control = GetDlgItem(dialog, id);
            if (control == nullptr) {
                continue;
            }
            char key[256] = "";
            GetWindowTextA(control, key, sizeof key);
            const char* value = VersionValue(block, key);
            if (value != nullptr && value[0] != '\0') {
                SetWindowTextA(control, value);
            } else {
                char error[32];
                std::snprintf(error, sizeof error, "Error %lu", GetLastError());
                SetWindowTextA(control, error);
            }
        }
    }
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    char system[128];
    SystemVersionText(GetVersionExA(&version) ? &version : nullptr, system, sizeof system);
    SetDlgItemTextA(dialog, IDC_ABOUT_SYSTEM, system);
    ShowWindow(dialog, SW_SHOW);
}

}  // namespace

// The dialog procedure of the About box; OK, Cancel and Escape end it with 1.
INT_PTR CALLBACK About(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        FillAbout(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}
