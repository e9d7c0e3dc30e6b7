// The library's entry point and the window procedure of the picture push button.
//
// A button shows the bitmap resource named by its window text. It is pushed with the left
// mouse button (which it captures until release; releasing off the button cancels) or
// with the space bar, and a push sends WM_COMMAND with its control id and lParam 0 to its
// parent. Its look follows the flags of its state word (see PictButtonState.h).

#include "pictbutton/PictButton.h"

#include "framework/Handles.h"
#include "pictbutton/PictButtonLooks.h"
#include "pictbutton/PictButtonState.h"

namespace {

// Longest bitmap name read from the window text.
constexpr int kMaxBitmapName = 256;

// Answers to WM_GETDLGCODE: a push button that is, or is not, the default one.
constexpr LRESULT kDefaultButtonCode = DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
constexpr LRESULT kOrdinaryButtonCode = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;

// The button-type bits of a button's creation style.
constexpr DWORD kButtonTypeBits = 0x1F;

// Returns the bitmap resource `name` of `module` with its 3-D greys mapped to the system's
// button colours (so the picture's grey background matches the face it is drawn on), or
// null when the module has no such bitmap.
HBITMAP LoadMappedBitmap(HINSTANCE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

// Returns the bitmap named `name` for `button`: from the module that created the window
// (a dialog's module for a button in a dialog template), else from the program's main
// module. Null when neither has it. The caller owns the bitmap.
HBITMAP LoadButtonBitmap(HWND button, const char* name) {
    auto creator = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(button, GWLP_HINSTANCE));
    HBITMAP bitmap = LoadMappedBitmap(creator, name);
    HINSTANCE program = GetModuleHandleA(nullptr);
    if (bitmap == nullptr && creator != program) {
        bitmap = LoadMappedBitmap(program, name);
    }
    return bitmap;
}

// Returns true when `point` (client coordinates) lies inside the client rectangle of
// `button` inset by one pixel.
bool IsInsideButton(HWND button, POINT point) {
    RECT client{};
    GetClientRect(button, &client);
    InflateRect(&client, -1, -1);
    return PtInRect(&client, point) != FALSE;
}

// Returns the client point packed in a mouse message's lParam; coordinates left of or
// above a captured button are negative.
POINT PointFrom(LPARAM lParam) {
    POINT point;
    point.x = static_cast<short>(LOWORD(lParam));
    point.y = static_cast<short>(HIWORD(lParam));
    return point;
}

// Called when the window is created: loads the bitmap named by the window text (showing
// the "Error" box with its name when there is none), sizes the window to the bitmap
// keeping its top-left corner, and takes the default and disabled flags from the style.
void OnCreate(HWND button, const CREATESTRUCTA& create) {
    char name[kMaxBitmapName] = "";
    GetWindowTextA(button, name, kMaxBitmapName);
    HBITMAP bitmap = LoadButtonBitmap(button, name);
    SIZE size{0, 0};
    BITMAP info{};
    if (bitmap == nullptr) {
        MessageBoxA(nullptr, name, "Error", MB_OK);
    } else if (GetObjectA(bitmap, sizeof info, &info) != 0) {
        size.cx = info.bmWidth;
        size.cy = info.bmHeight;
    }
    SetButtonBitmap(button, bitmap);
    SetWindowPos(button, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);

    WORD state = 0;
    if ((static_cast<DWORD>(create.style) & kButtonTypeBits) == BS_DEFPUSHBUTTON) {
        state |= kDefaultFlag;
    }
    if ((create.style & WS_DISABLED) != 0) {
        state |= kDisabledFlag;
    }
    SetWindowLongPtrA(button, kStateWordOffset, state);
}

// Pushes the button: clears pressed, tracking and outside (one repaint), then tells the
// parent with WM_COMMAND (the control id, notification 0, lParam 0). The parent may
// destroy the button in answer, so nothing touches the window afterwards.
void Click(HWND button) {
    ChangeButtonFlags(button, 0, kPressedFlag | kTrackingFlag | kOutsideFlag);
    const int id = GetDlgCtrlID(button);
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Called for a left button press or double click at `point`: inside the button and while
// it is not held by the keyboard, it takes the focus and starts tracking the mouse.
void OnButtonDown(HWND button, POINT point) {
    if (!IsInsideButton(button, point) || (GetButtonState(button) & kPressedFlag) != 0) {
        return;
    }
    if (GetFocus() != button) {
        SetFocus(button);
    }
    ChangeButtonFlags(button, kTrackingFlag, kOutsideFlag);
    SetCapture(button);
}

// Called when the mouse moves while tracking: notes whether it is off the button.
void OnMouseMove(HWND button, POINT point) {
    if ((GetButtonState(button) & kTrackingFlag) == 0) {
        return;
    }
    if (IsInsideButton(button, point)) {
        ChangeButtonFlags(button, 0, kOutsideFlag);
    } else {
        ChangeButtonFlags(button, kOutsideFlag, 0);
    }
}

// Called when the left button is released while tracking: ends the capture and pushes
// the button unless the mouse was off it.
void OnButtonUp(HWND button) {
    const WORD state = GetButtonState(button);
    if ((state & kTrackingFlag) == 0) {
        return;
    }
    ReleaseCapture();
    ChangeButtonFlags(button, 0, kTrackingFlag | kOutsideFlag);
    if ((state & kOutsideFlag) == 0) {
        Click(button);
    }
}

// Called when the button loses the mouse capture to another window (a message box or a
// window switch during the press): it stops tracking, so it does not stay drawn pushed.
void OnCaptureLost(HWND button, HWND newCapture) {
    if (newCapture != button) {
        ChangeButtonFlags(button, 0, kTrackingFlag | kOutsideFlag);
    }
}

// Called for a key going down: the space bar holds the button down unless the mouse is
// already holding it. Returns true when the key was the space bar.
bool OnKeyDown(HWND button, WPARAM key) {
    if (key != VK_SPACE) {
        return false;
    }
    if ((GetButtonState(button) & (kTrackingFlag | kPressedFlag)) == 0) {
        ChangeButtonFlags(button, kPressedFlag, 0);
    }
    return true;
}

// Called for a key going up: releasing the space bar pushes a held button. Returns true
// when the key was the space bar.
bool OnKeyUp(HWND button, WPARAM key) {
    if (key != VK_SPACE) {
        return false;
    }
    if ((GetButtonState(button) & kPressedFlag) != 0) {
        Click(button);
    }
    return true;
}

// Called for WM_PAINT: draws the button in the look of its state.
void OnPaint(HWND button) {
    PaintSession paint(button);
    PaintPictButton(button, paint.Get(), GetButtonState(button), GetButtonBitmap(button));
}

// Registers the control's window class for `library`, global to the process. Returns
// false when the class cannot be registered (or is registered already).
bool RegisterPictButtonClass(HINSTANCE library) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = VPictButtonProc;
    windowClass.cbWndExtra = kPictButtonExtraBytes;
    windowClass.hInstance = library;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kPictButtonClassName;
    return RegisterClassA(&windowClass) != 0;
}

}  // namespace

// Dispatches the messages of a picture button (see the file comment); everything else
// goes to the default window procedure.
extern "C" LRESULT CALLBACK VPictButtonProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
            return 0;
        case WM_SETFOCUS:
            ChangeButtonFlags(window, kFocusedFlag, 0);
            return 0;
        case WM_KILLFOCUS:
            ChangeButtonFlags(window, 0, kFocusedFlag);
            return 0;
        case WM_ENABLE:
            if (wParam != 0) {
                ChangeButtonFlags(window, 0, kDisabledFlag);
            } else {
                ChangeButtonFlags(window, kDisabledFlag, 0);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnButtonDown(window, PointFrom(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(window, PointFrom(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(window);
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureLost(window, reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_KEYDOWN:
            if (OnKeyDown(window, wParam)) {
                return 0;
            }
            break;
        case WM_KEYUP:
            if (OnKeyUp(window, wParam)) {
                return 0;
            }
            break;
        case BM_GETSTATE:
            return (GetButtonState(window) & kPressedFlag) != 0 ? 1 : 0;
        case BM_SETSTATE:
            if (wParam != 0) {
                ChangeButtonFlags(window, kPressedFlag, 0);
            } else {
                ChangeButtonFlags(window, 0, kPressedFlag);
            }
            return 0;
        case WM_GETDLGCODE:
            return (GetButtonState(window) & kDefaultFlag) != 0 ? kDefaultButtonCode
                                                                : kOrdinaryButtonCode;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_NCDESTROY: {
            GdiObject<HBITMAP> bitmap(GetButtonBitmap(window));
            SetButtonBitmap(window, nullptr);
            return DefWindowProcA(window, message, wParam, lParam);
        }
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the window class when the library is loaded; a failed registration fails the
// load. When the library is freed before the process ends, the class goes with it (at
// process exit the system removes it anyway, and user32 may be gone already).
BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            DisableThreadLibraryCalls(library);
            return RegisterPictButtonClass(library) ? TRUE : FALSE;
        case DLL_PROCESS_DETACH:
            if (reserved == nullptr) {
                UnregisterClassA(kPictButtonClassName, library);
            }
            return TRUE;
        default:
            return TRUE;
    }
}
