// VDialog, its control-value calls and its dialog procedure GenericDlgProc.
#include "framework/Dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/Controls.h"
#include "framework/Handles.h"
#include "framework/ModelText.h"
#include "framework/Port.h"

VDialog::~VDialog() {
    if (handle != nullptr && IsWindow(handle)) {
        SetWindowLongPtrA(handle, DWLP_USER, 0);
        DestroyWindow(handle);
    }
    handle = nullptr;
}

// Binds `control` to the dialog's control `id`; the dialog keeps owning the window.
void VDialog::Associate(VControl* control, int id, int) {
    if (control != nullptr) {
        control->SetHandle(GetControl(id));
    }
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
    // A dialog of wide-character windows holds any text (see ModelText.h); the ANSI calls
    // work on it as before.
    handle = CreateDialogParamW(_hInst, MAKEINTRESOURCEW(resourceId), ownerWindow, GenericDlgProc,
                                reinterpret_cast<LPARAM>(this));
}

HWND VDialog::GetControl(int id) {
    return GetDlgItem(handle, id);
}

// Checks `id` and unchecks the other radio buttons from `first` to `last`.
void VDialog::CheckRadioButton(int first, int last, int id) {
    ::CheckRadioButton(GetWindowWithControl(id), first, last, id);
}

// The control's text (at most 2047 characters) in a buffer shared by all dialogs, valid
// until the next call.
const char* VDialog::GetItemText(int id) {
    static char text[2048];
    const std::string whole = GetModelWindowText(GetDlgItem(GetWindowWithControl(id), id));
    CopyText(text, sizeof text, whole.substr(0, ModelTextPrefix(whole, sizeof text - 1)).c_str());
    return text;
}

void VDialog::SetItemText(int id, const char* text) {
    SetModelWindowText(GetDlgItem(GetWindowWithControl(id), id), text);
}

// Shows the low 16 bits of `value` as an unsigned number (0 to 65535).
void VDialog::SetItemInt(int id, int value) {
    SetDlgItemInt(GetWindowWithControl(id), id, static_cast<UINT>(value) & 0xFFFF, FALSE);
}

// The text read as an unsigned decimal number (blanks around it allowed); -1 when it is
// not one, is empty or does not fit an int.
int VDialog::GetItemInt(int id) {
    char text[256] = "";
    GetDlgItemTextA(GetWindowWithControl(id), id, text, sizeof text);
    const char* c = text;
    while (*c == ' ' || *c == '\t') {
        ++c;
    }
    if (*c < '0' || *c > '9') {
        return -1;
    }
    long long value = 0;
    while (*c >= '0' && *c <= '9') {
        value = value * 10 + (*c - '0');
        if (value > 0x7FFFFFFF) {
            return -1;
        }
        ++c;
    }
    while (*c == ' ' || *c == '\t') {
        ++c;
    }
    return *c == '\0' ? static_cast<int>(value) : -1;
}

// The notification code of the last command (from a list box or multi-line edit), which
// is then forgotten.
int VDialog::GetItemMsg() {
    const int code = _itemMsg;
    _itemMsg = 0;
    return code;
}

// Sets a check box or radio button: 0 cleared, 1 set, 2 indeterminate.
void VDialog::SetItemState(int id, int state) {
    CheckDlgButton(GetWindowWithControl(id), id, static_cast<UINT>(state));
}

int VDialog::GetItemState(int id) {
    return static_cast<int>(IsDlgButtonChecked(GetWindowWithControl(id), id));
}

void VDialog::EnableItem(int id, int enable) {
    EnableWindow(GetControl(id), enable ? TRUE : FALSE);
}

// Gives the control the focus and selects all its text.
void VDialog::SelectItemText(int id) {
    HWND control = GetControl(id);
    ::SetFocus(control);
    SendMessageA(control, EM_SETSEL, 0, -1);
}

// The text (at most 255 characters) read as a signed decimal number; an empty text reads
// as 0 and a text with anything after the number gives -1.
int VDialog::GetItemLong(int id) {
    char text[256] = "";
    GetDlgItemTextA(GetWindowWithControl(id), id, text, sizeof text);
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' ? static_cast<int>(value) : -1;
}

void VDialog::SetItemLong(int id, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemTextA(GetWindowWithControl(id), id, text);
}

// Places the dialog over its owner: centred across, a third of the free height above;
// without an owner window it stays where its template puts it.
void VDialog::WMInitDialogMsg(HWND dialog) {
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    if (owner != nullptr && IsWindow(owner)) {
        PlaceOverOwner(dialog, owner);
    }
}

// Shows `icon` in the static icon control `id` and shows the control.
void VDialog::SetIcon(int id, HICON icon) {
    SendDlgItemMessageA(GetWindowWithControl(id), id, STM_SETICON, reinterpret_cast<WPARAM>(icon),
                        0);
    ShowWindow(GetControl(id), SW_SHOW);
}

namespace {

// Adds each TrueType face of the ANSI character set once to the combo box.
int CALLBACK AddTrueTypeFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType,
                             LPARAM combo) {
    HWND list = reinterpret_cast<HWND>(combo);
    if ((fontType & TRUETYPE_FONTTYPE) != 0 && font->lfFaceName[0] != '@' &&
        SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(font->lfFaceName)) == CB_ERR) {
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    }
    return 1;
}

// Selects the item of `combo` whose whole text is `text`; the item `fallback` when none.
void SelectComboText(HWND combo, const char* text, int fallback) {
    LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(text));
    if (index == CB_ERR) {
        index = fallback;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The selected text of `combo` into `out` ("" when nothing is selected).
void SelectedComboText(HWND combo, char* out, std::size_t size) {
    out[0] = '\0';
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return;
    }
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR || static_cast<std::size_t>(length) >= size) {
        return;
    }
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out));
}

}  // namespace

// Fills the font group at `id`: id a list of the display's TrueType faces, id + 1 the
// sizes 6 to 14, id + 2 the bold and id + 3 the italic check box, and selects the
// description "face,size[,flags]" (B/b bold, I/i italic). Without a description, or for a
// face or size the lists lack, the first face and size 10 are chosen.
void VDialog::SetFontGroupFont(int id, const char* description) {
    HWND window = GetWindowWithControl(id);
    HWND faces = GetDlgItem(window, id);
    HWND sizes = GetDlgItem(window, id + 1);
    SendMessageA(faces, CB_RESETCONTENT, 0, 0);
    SendMessageA(sizes, CB_RESETCONTENT, 0, 0);
    OwnedDC display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    if (display.Get() != nullptr) {
        LOGFONTA wanted{};
        wanted.lfCharSet = ANSI_CHARSET;
        EnumFontFamiliesExA(display.Get(), &wanted, AddTrueTypeFace,
                            reinterpret_cast<LPARAM>(faces), 0);
    }
    const char* const kSizes[] = {"6", "8", "10", "12", "14"};
    for (const char* size : kSizes) {
        SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    }
    char face[128] = "";
    char size[16] = "10";
    char flags[16] = "";
    if (description != nullptr && description[0] != '\0') {
        const char* comma = std::strchr(description, ',');
        const std::size_t faceLength = comma != nullptr
                                           ? static_cast<std::size_t>(comma - description)
                                           : std::strlen(description);
        CopyText(face, faceLength + 1 < sizeof face ? faceLength + 1 : sizeof face, description);
        if (comma != nullptr) {
            const char* sizeStart = comma + 1;
            const char* second = std::strchr(sizeStart, ',');
            const std::size_t sizeLength = second != nullptr
                                               ? static_cast<std::size_t>(second - sizeStart)
                                               : std::strlen(sizeStart);
            CopyText(size, sizeLength + 1 < sizeof size ? sizeLength + 1 : sizeof size, sizeStart);
            if (second != nullptr) {
                CopyText(flags, sizeof flags, second + 1);
            }
        }
    }
    SelectComboText(faces, face, 0);
    SelectComboText(sizes, size, 2);
    const bool bold = std::strchr(flags, 'b') != nullptr || std::strchr(flags, 'B') != nullptr;
    const bool italic = std::strchr(flags, 'i') != nullptr || std::strchr(flags, 'I') != nullptr;
    CheckDlgButton(window, id + 2, bold ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, id + 3, italic ? BST_CHECKED : BST_UNCHECKED);
}

// Writes the font group's choice as "face,size", then ",b" when bold and ",i" when
// italic, into `out` (cut to `size`).
void VDialog::GetFontGroupFont(int id, char* out, std::size_t size) {
    if (out == nullptr || size == 0) {
        return;
    }
    HWND window = GetWindowWithControl(id);
    char face[128];
    char points[16];
    SelectedComboText(GetDlgItem(window, id), face, sizeof face);
    SelectedComboText(GetDlgItem(window, id + 1), points, sizeof points);
    std::snprintf(out, size, "%s,%s%s%s", face, points,
                  IsDlgButtonChecked(window, id + 2) == BST_CHECKED ? ",b" : "",
                  IsDlgButtonChecked(window, id + 3) == BST_CHECKED ? ",i" : "");
}

// Reads the text (at most 255 characters) as a decimal number into `value` (the number
// read so far is stored either way); 0 when the whole text was the number, -1 otherwise.
int VDialog::GetItemDouble(int id, double& value) {
    char text[256] = "";
    GetDlgItemTextA(GetWindowWithControl(id), id, text, sizeof text);
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *end == '\0' ? 0 : -1;
}

void VDialog::SetItemDouble(int id, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    SetDlgItemTextA(GetWindowWithControl(id), id, text);
}

void VDialog::OnTimer() {}

// Gives the button `id` the bitmap image and shows it.
void VDialog::SetItemBitmap(int id, HBITMAP bitmap) {
    HWND window = GetWindowWithControl(id);
    SendDlgItemMessageA(window, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    ShowWindow(GetDlgItem(window, id), SW_SHOW);
}

int VDialog::GetItemTextLength(int id) {
    return ModelTextIsUtf8() ? static_cast<int>(GetModelWindowText(GetControl(id)).size())
                             : GetWindowTextLengthA(GetControl(id));
}

std::string VDialog::GetWholeItemText(int id) {
    return GetModelWindowText(GetDlgItem(GetWindowWithControl(id), id));
}

void VDialog::LiftTypingLimit(int id) {
    // A limit of 0 asks for the largest the control supports.
    SendDlgItemMessageA(GetWindowWithControl(id), id, EM_SETLIMITTEXT, 0, 0);
}

void VDialog::OnNotify(int, int) {}
void VDialog::WMHScroll(int, int, int) {}

HWND VDialog::GetWindowWithControl(int) {
    return handle;
}

// ---------------------------------------------------------------------------------------
// GenericDlgProc

namespace {

VDialog* DialogObject(HWND dialog) {
    return reinterpret_cast<VDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

}  // namespace

HBRUSH ReadOnlyEditBrush(HWND control, HDC dc) {
    char className[16] = "";
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Edit") == 0 &&
        (GetWindowLongA(control, GWL_STYLE) & ES_READONLY) != 0) {
        SetBkColor(dc, RGB(0xC0, 0xC0, 0xC0));
        return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    }
    return nullptr;
}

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
        case WM_CTLCOLORSTATIC:
            // The system asks a read-only edit control's colours with WM_CTLCOLORSTATIC;
            // only edit controls are painted grey here, static texts keep their colours.
            return reinterpret_cast<INT_PTR>(
                ReadOnlyEditBrush(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
        case WM_NOTIFY:
            if (object != nullptr) {
                object->WMNotify(wParam, lParam);
            }
            return TRUE;
        default:
            return FALSE;
    }
}
