// VStatusBar and VToolBar.
#include "framework/Bars.h"

#include <cstdio>
#include <vector>

#include "framework/Port.h"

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

// Paints only its background; commands of its controls go to the parent window as menu
// commands (lParam 0).
LRESULT CALLBACK ToolBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == 0) {
                SendMessageA(GetParent(window), WM_COMMAND, LOWORD(wParam), 0);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0xC0, 0xC0, 0xC0));
            return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

namespace {

// The program file's version block, or an empty one when it has none.
std::vector<char> ReadVersionBlock() {
    char path[256] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, block.data())) {
        block.clear();
    }
    return block;
}

// The value of `key` in the US English / Windows Latin-1 string table, or null.
const char* VersionValue(std::vector<char>& block, const char* key) {
    if (block.empty()) {
        return nullptr;
    }
    char query[128];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\040904E4\\%s", key);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), query, &value, &length) || length == 0) {
        return nullptr;
    }
    return static_cast<const char*>(value);
}

}  // namespace

// Fills the About box from the version resource (each control's text names the key it
// shows) and the system version, placed over its parent; OK or Cancel ends it.
INT_PTR CALLBACK About(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        ShowWindow(dialog, SW_HIDE);
        PlaceOverOwner(dialog, GetParent(dialog));
        std::vector<char> block = ReadVersionBlock();
        if (!block.empty()) {
            const char* product = VersionValue(block, "ProductName");
            char title[160];
            std::snprintf(title, sizeof title, "About %s", product != nullptr ? product : "");
            SetWindowTextA(dialog, title);
            for (int id = 100; id <= 105; ++id) {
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
        char system[128] = "Microsoft Windows";
        if (GetVersionExA(&version)) {
            std::snprintf(system, sizeof system,
                          version.dwPlatformId == VER_PLATFORM_WIN32_NT
                              ? "Microsoft Windows NT %u.%u (Build: %u)"
                              : "Microsoft Windows %u.%u (Build: %u)",
                          static_cast<unsigned>(version.dwMajorVersion),
                          static_cast<unsigned>(version.dwMinorVersion),
                          static_cast<unsigned>(version.dwBuildNumber & 0xFFFF));
        }
        SetDlgItemTextA(dialog, 104, system);
        ShowWindow(dialog, SW_SHOW);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}
