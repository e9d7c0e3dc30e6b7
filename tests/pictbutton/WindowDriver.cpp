#include "WindowDriver.h"

#include "framework/Handles.h"

namespace {

// The answerer whose hook is installed (tests run on one thread, one answerer at a time).
MessageBoxAnswerer* activeAnswerer = nullptr;

// Sends one mouse input event with `flags` (and absolute coordinates when moving).
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dx = dx;
    input.mi.dy = dy;
    SendInput(1, &input, sizeof input);
}

// Keeps the text of the first Static child with a non-empty text in the std::string at
// `param`, then stops the enumeration.
BOOL CALLBACK KeepFirstStaticText(HWND child, LPARAM param) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    char text[512] = "";
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(className, "Static") != 0 || text[0] == '\0') {
        return TRUE;
    }
    *reinterpret_cast<std::string*>(param) = text;
    return FALSE;
}

// Returns the message of a message box: the first text of its children (its icon has none).
std::string FirstChildText(HWND box) {
    std::string found;
    EnumChildWindows(box, KeepFirstStaticText, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

bool PumpUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (dialog == nullptr || !IsDialogMessageA(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        const DWORD wait = static_cast<DWORD>(deadline - now < 10 ? deadline - now : 10);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
}

void PumpFor(HWND dialog, DWORD milliseconds) {
    PumpUntil(
        dialog, [] { return false; }, milliseconds);
}

void MoveMouseTo(HWND window, POINT clientPoint) {
    POINT screen = clientPoint;
    ClientToScreen(window, &screen);
    // Absolute input runs from 0 to 65535 over the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const LONG dx = MulDiv(screen.x, 65535, width - 1);
    const LONG dy = MulDiv(screen.y, 65535, height - 1);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy);
}

void PressLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTUP);
}

ClientCapture::ClientCapture(HWND window) {
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    if (width_ <= 0 || height_ <= 0) {
        return;
    }
    WindowDC windowDC(window);
    OwnedDC memoryDC(CreateCompatibleDC(windowDC.Get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> section(
        CreateDIBSection(windowDC.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (section.Get() == nullptr) {
        return;
    }
    SelectionGuard selected(memoryDC.Get(), section.Get());
    BitBlt(memoryDC.Get(), 0, 0, width_, height_, windowDC.Get(), 0, 0, SRCCOPY);
    GdiFlush();
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        pixels_[i] = RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]);
    }
}

COLORREF ClientCapture::At(int x, int y) const {
    return pixels_.at(static_cast<size_t>(y) * width_ + x);
}

int ClientCapture::Count(COLORREF colour, int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            count += At(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

MessageBoxAnswerer::MessageBoxAnswerer(HWND ignored) : ignored_(ignored) {
    activeAnswerer = this;
    hook_ = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    UnhookWindowsHookEx(hook_);
    activeAnswerer = nullptr;
}

// Notes each dialog box as it becomes active and posts it the OK button; the post is
// handled by the box's own modal loop once it runs.
LRESULT CALLBACK MessageBoxAnswerer::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && activeAnswerer != nullptr) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char className[32] = "";
        GetClassNameA(box, className, sizeof className);
        if (box != activeAnswerer->ignored_ && lstrcmpA(className, "#32770") == 0) {
            char caption[256] = "";
            GetWindowTextA(box, caption, sizeof caption);
            activeAnswerer->boxes_.push_back({caption, FirstChildText(box)});
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
