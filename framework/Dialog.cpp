// VDialog and its dialog procedure GenericDlgProc.
#include "framework/Dialog.h"

#include "framework/Port.h"

VDialog::~VDialog() {
    if (handle != nullptr && IsWindow(handle)) {
        SetWindowLongPtrA(handle, DWLP_USER, 0);
        DestroyWindow(handle);
    }
    handle = nullptr;
}

// Disables `owner` and creates the modeless dialog from template `resourceId`, bound to
// this object. The window handle is known only after creation, so WMInitDialogMsg works
// on the window it is given.
void VDialog::Create(VWindow* owner, int resourceId) {
    _itemHit = 0;
    HWND ownerWindow = owner != nullptr ? owner->GetHandle() : nullptr;
    if (ownerWindow != nullptr) {
        EnableWindow(ownerWindow, FALSE);
    }
    handle = CreateDialogParamA(_hInst, MAKEINTRESOURCEA(resourceId), ownerWindow, GenericDlgProc,
                                reinterpret_cast<LPARAM>(this));
}

HWND VDialog::GetControl(int id) {
    return GetDlgItem(handle, id);
}

// The control's text (at most 2047 characters) in a buffer shared by all dialogs, valid
// until the next call.
const char* VDialog::GetItemText(int id) {
    static char text[2048];
    text[0] = '\0';
    GetDlgItemTextA(GetWindowWithControl(id), id, text, sizeof text);
    return text;
}

void VDialog::SetItemText(int id, const char* text) {
    SetDlgItemTextA(GetWindowWithControl(id), id, text);
}

// Places the dialog over its owner: centred across, a third of the free height above.
void VDialog::WMInitDialogMsg(HWND dialog) {
    PlaceOverOwner(dialog, ::GetWindow(dialog, GW_OWNER));
}

void VDialog::OnTimer() {}
void VDialog::OnNotify(int, int) {}
void VDialog::WMHScroll(int, int, int) {}
HWND VDialog::GetWindowWithControl(int) {
    return handle;
}

namespace {

VDialog* DialogObject(HWND dialog) {
    return reinterpret_cast<VDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

}  // namespace

// The procedure of every framework dialog: records the control that reported a command
// in _itemHit (and its notification in _itemMsg for list boxes and multi-line edits, whose
// style has bit 0x1000) and turns the other messages into calls of the dialog object.
INT_PTR CALLBACK GenericDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    VDialog* object = DialogObject(dialog);
    switch (message) {
        case WM_INITDIALOG:
            if (lParam != 0) {
                SetWindowLongPtrA(dialog, DWLP_USER, lParam);
                reinterpret_cast<VDialog*>(lParam)->WMInitDialogMsg(dialog);
            }
            return TRUE;
        case WM_COMMAND: {
            _itemHit = LOWORD(wParam);
            HWND control = reinterpret_cast<HWND>(lParam);
            if (control != nullptr && (GetWindowLongA(control, GWL_STYLE) & 0x1000) != 0) {
                _itemMsg = HIWORD(wParam);
            }
            if (object != nullptr) {
                object->OnNotify(LOWORD(wParam), HIWORD(wParam));
            }
            return TRUE;
        }
        case WM_TIMER:
            if (object != nullptr) {
                object->OnTimer();
            }
            return TRUE;
        case WM_HSCROLL:
            if (object != nullptr) {
                object->WMHScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam),
                                  HIWORD(wParam));
            }
            return FALSE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            // The system asks a read-only edit control's colours with WM_CTLCOLORSTATIC;
            // only edit controls are painted grey here, static texts keep their colours.
            HWND control = reinterpret_cast<HWND>(lParam);
            char className[16] = "";
            GetClassNameA(control, className, sizeof className);
            if (lstrcmpiA(className, "Edit") == 0 &&
                (GetWindowLongA(control, GWL_STYLE) & ES_READONLY) != 0) {
                SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0xC0, 0xC0, 0xC0));
                return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
            }
            return FALSE;
        }
        case WM_NOTIFY:
            if (object != nullptr) {
                object->WMNotify(wParam, lParam);
            }
            return TRUE;
        default:
            return FALSE;
    }
}
