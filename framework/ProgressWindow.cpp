// VProgressWindow: the progress of long work, with Cancel.
#include "framework/ProgressWindow.h"

#include <commctrl.h>

#include "framework/FrameworkState.h"
#include "framework/Port.h"
#include "resources/resource.h"

namespace {

DWORD delay = 1000;

// A bar for work of unknown length: it fills ever more slowly, a half after this many
// units.
constexpr long long kUnknownHalfWay = 1 << 20;

}  // namespace

void VProgressWindow::SetDelay(DWORD milliseconds) {
    delay = milliseconds;
}

DWORD VProgressWindow::GetDelay() {
    return delay;
}

VProgressWindow::VProgressWindow(const char* workCaption, const char* workText, bool canCancel)
    : caption(workCaption != nullptr ? workCaption : ""),
      text(workText != nullptr ? workText : ""),
      cancellable(canCancel),
      start(GetTickCount()),
      focusBefore(GetFocus()) {}

// Enables the frame and activates it before the window goes, so that the window system
// never chooses another window to activate; then the focus goes back where it was.
VProgressWindow::~VProgressWindow() {
    if (window == nullptr) {
        return;
    }
    if (frameDisabled && _hWndFrame != nullptr && IsWindow(_hWndFrame)) {
        EnableWindow(_hWndFrame, TRUE);
        SetActiveWindow(_hWndFrame);
    }
    DestroyWindow(window);
    if (focusBefore != nullptr && IsWindow(focusBefore)) {
        SetFocus(focusBefore);
    }
}

bool VProgressWindow::Step(long long done, long long total) {
    const DWORD now = GetTickCount();
    if (cancelled || (lastStep != 0 && now - lastStep < kStepInterval)) {
        return !cancelled;
    }
    lastStep = now == 0 ? 1 : now;
    if (window == nullptr && now - start >= delay) {
        Show();
    }
    if (window != nullptr) {
        int position = 0;
        if (total > 0) {
            const long long clamped = done < 0 ? 0 : (done > total ? total : done);
            position = static_cast<int>(clamped * kBarRange / total);
        } else if (done > 0) {
            position = static_cast<int>(done * kBarRange / (done + kUnknownHalfWay));
        }
        SendDlgItemMessageA(window, IDC_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(position), 0);
        HandleMessages();
    }
    return !cancelled;
}

void VProgressWindow::SetText(const char* shown) {
    text = shown != nullptr ? shown : "";
    if (window != nullptr) {
        SetDlgItemTextA(window, IDC_PROGRESS_TEXT, text.c_str());
    }
}

void VProgressWindow::ShowNow() {
    if (window == nullptr) {
        Show();
    }
    HandleMessages();
}

// The window over the frame, which is disabled while it shows.
void VProgressWindow::Show() {
    window = CreateDialogParamA(_hInst, MAKEINTRESOURCEA(IDD_PROGRESS), _hWndFrame, ProgressDlgProc,
                                reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        return;
    }
    if (_hWndFrame != nullptr && IsWindowEnabled(_hWndFrame)) {
        EnableWindow(_hWndFrame, FALSE);
        frameDisabled = true;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

// Handles the messages waiting now: the window's own (Cancel, Esc) through its dialog
// handling, painting and the rest as the main loop would, without its accelerators, so
// that no command starts while the work runs. A quit message is put back for the main
// loop.
void VProgressWindow::HandleMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (window != nullptr && IsDialogMessageA(window, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The caption, the text, the bar's range and Cancel, set while the window is made (the
// system may activate it before its maker could fill it).
void VProgressWindow::Fill(HWND dialog) {
    SetWindowTextA(dialog, caption.c_str());
    SetDlgItemTextA(dialog, IDC_PROGRESS_TEXT, text.c_str());
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, kBarRange);
    EnableWindow(GetDlgItem(dialog, IDCANCEL), cancellable ? TRUE : FALSE);
    PlaceOverOwner(dialog, _hWndFrame);
}

void VProgressWindow::OnCancel() {
    if (!cancellable || cancelled) {
        return;
    }
    cancelled = true;
    SetText("Cancelling...");
    EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
}

INT_PTR CALLBACK ProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<VProgressWindow*>(lParam)->Fill(dialog);
        return TRUE;
    }
    VProgressWindow* progress =
        reinterpret_cast<VProgressWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && progress != nullptr) {
        progress->OnCancel();
        return TRUE;
    }
    return FALSE;
}
