// Shows a dialog with all twelve picture buttons in their looks, for a person to look
// at (or to take a screenshot of): DELETE and LEFT_ARROW held down, EDIT the focused
// default button, VIEW, RIGHT and RIGHT_ARROW disabled, the others up.
//
//     pictbutton_showcase.exe [SECONDS]     (default 5; Esc or the close box end it sooner)

#include <windows.h>

#include <cstdlib>

#include "PictButtonTestIds.h"
#include "pictbutton/PictButton.h"

namespace {

// Puts the buttons in their looks, and closes the dialog on Esc, the close box or the
// end of the time given in WM_INITDIALOG's lParam (seconds).
INT_PTR CALLBACK ShowcaseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SendDlgItemMessageA(dialog, IDC_SHOW_DELETE, BM_SETSTATE, TRUE, 0);
            SendDlgItemMessageA(dialog, IDC_SHOW_LEFT_ARROW, BM_SETSTATE, TRUE, 0);
            SetFocus(GetDlgItem(dialog, IDC_SHOW_EDIT));
            SetTimer(dialog, 1, static_cast<UINT>(lParam) * 1000, nullptr);
            return FALSE;  // the focus is set already
        case WM_TIMER:
            EndDialog(dialog, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // Checks that the class is the library's, which also makes this program import it.
    WNDCLASSA info{};
    if (!GetClassInfoA(instance, kPictButtonClassName, &info) ||
        info.lpfnWndProc != &VPictButtonProc) {
        MessageBoxA(nullptr, "The picture button library is not loaded.", "Showcase", MB_OK);
        return 1;
    }
    const int seconds = commandLine[0] != '\0' ? std::atoi(commandLine) : 5;
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_SHOWCASE), nullptr, ShowcaseDialogProc,
                    seconds > 0 ? seconds : 5);
    return 0;
}
