// VControl, VListControl, VListBox, VButton, VIconButton and the icon button's window
// procedure IconButtonProc.
#include "framework/Controls.h"

#include <windowsx.h>

#include "framework/Bars.h"
#include "framework/Handles.h"
#include "framework/ModelText.h"
#include "framework/Window.h"

// ---------------------------------------------------------------------------------------
// VControl

// A bound control belongs to its dialog and a created one to its parent window, which
// destroys it; the object only forgets it.
VControl::~VControl() = default;

void VControl::Enable(int enable) {
    EnableWindow(handle, enable ? TRUE : FALSE);
}

HWND VControl::GetHandle() {
    return handle;
}

void VControl::SetTitle(const char* text) {
    SetModelWindowText(handle, text);
}

// Copies the control's text into `buffer` (at most size - 1 characters, always ended).
void VControl::GetTitle(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    buffer[0] = '\0';
    if (handle != nullptr) {
        CopyText(buffer, static_cast<std::size_t>(size), GetModelWindowText(handle).c_str());
    }
}

void VControl::SetFocus() {
    ::SetFocus(handle);
}

// ---------------------------------------------------------------------------------------
// VListControl: the trivial bases of the multiple-selection operations

int VListControl::GetSelections(int** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    return 0;
}

int VListControl::GetNumSelections() {
    return 0;
}

void VListControl::Insert(int, const char*) {}

// ---------------------------------------------------------------------------------------
// VListBox

VListBox::~VListBox() {
    delete[] selections;
}

bool VListBox::IsMultipleSelection() const {
    return (GetWindowLongA(handle, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Adds the text; a list box with the sort style places it in order.
void VListBox::Append(const char* item, int) {
    AddModelString(handle, LB_ADDSTRING, 0, item);
}

void VListBox::Clear() {
    SendMessageA(handle, LB_RESETCONTENT, 0, 0);
}

void VListBox::Delete(int index) {
    SendMessageA(handle, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

// The index of the item whose whole text equals `text`, ignoring case; -1 when none.
int VListBox::FindString(const char* item) {
    const LRESULT found = SendMessageA(handle, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(item != nullptr ? item : ""));
    return found == LB_ERR ? -1 : static_cast<int>(found);
}

int VListBox::GetNumItems() {
    const LRESULT count = SendMessageA(handle, LB_GETCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

// The selected item of a single-selection list; -1 when none.
int VListBox::GetSelection() {
    const LRESULT index = SendMessageA(handle, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

// Selects item `index`. In a multiple- or extended-selection list every other item is
// deselected first, so that item alone stays selected.
void VListBox::SetSelection(int index) {
    if (IsMultipleSelection()) {
        SendMessageA(handle, LB_SETSEL, FALSE, -1);
        SendMessageA(handle, LB_SETSEL, TRUE, index);
        SendMessageA(handle, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    } else {
        SendMessageA(handle, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

// Selects the item whose text is `text`; nothing is selected when there is none.
void VListBox::SetStringSelection(const char* item) {
    const int index = FindString(item);
    if (index >= 0) {
        SetSelection(index);
    }
}

// The text of item `index` (at most 255 characters; "" for no such item), in a buffer of
// this object that the next call overwrites.
const char* VListBox::String(int index) {
    text[0] = '\0';
    // A longer item is cut to the buffer rather than written past it.
    const std::string whole = GetModelListString(handle, false, index);
    CopyText(text, sizeof text, whole.substr(0, ModelTextPrefix(whole, sizeof text - 1)).c_str());
    return text;
}

// Points *out at a new array (owned by this object, valid until the next call) of the
// selected indexes in ascending order and returns their number; with none selected, *out
// is null and the result 0.
int VListBox::GetSelections(int** out) {
    const int count = GetNumSelections();
    if (out == nullptr) {
        return count;
    }
    *out = nullptr;
    if (count <= 0) {
        return count;
    }
    delete[] selections;
    selections = new int[static_cast<std::size_t>(count)];
    const LRESULT got = SendMessageA(handle, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                     reinterpret_cast<LPARAM>(selections));
    *out = selections;
    return got == LB_ERR ? 0 : static_cast<int>(got);
}

// The number of selected items of a multiple-selection list (0 for a single-selection list).
int VListBox::GetNumSelections() {
    const LRESULT count = SendMessageA(handle, LB_GETSELCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

// Inserts the text at `index` (-1: at the end) without sorting.
void VListBox::Insert(int index, const char* item) {
    AddModelString(handle, LB_INSERTSTRING, static_cast<WPARAM>(index), item);
}

void VListBox::SelectAll() {
    SendMessageA(handle, LB_SETSEL, TRUE, -1);
}

// Moves every selected item, in list order, to the end of `other`, then enables this list
// only when it still has items and enables `other`. Returns the number of items left here.
int VListBox::MoveSelection(VListBox* other) {
    const int toMove = GetNumSelections();
    int moved = 0;
    int index = 0;
    while (moved < toMove && index < GetNumItems()) {
        if (SendMessageA(handle, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0) {
            if (other != nullptr) {
                other->Append(String(index));
            }
            Delete(index);
            ++moved;
        } else {
            ++index;
        }
    }
    const int left = GetNumItems();
    Enable(left > 0);
    if (other != nullptr) {
        other->Enable(1);
    }
    return left;
}

// ---------------------------------------------------------------------------------------
// VButton

namespace {

HWND WindowOf(VWindow* owner) {
    return owner != nullptr ? owner->GetHandle() : nullptr;
}

}  // namespace

// A visible push button with `text` at the rectangle's place and size, child `id` of the
// owner's window, in the framework's control font.
VButton::VButton(VWindow* owner, VRect& place, const char* text, int id) {
    handle = CreateWindowExA(0, "button", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place.left,
                             place.top, place.GetWidth(), place.GetHeight(), WindowOf(owner),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), _hInst, nullptr);
    if (handle != nullptr && ControlFont != nullptr) {
        SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont), FALSE);
    }
}

// ---------------------------------------------------------------------------------------
// VIconButton

// Registers the class and creates the button: a visible child of the owner's window with
// the tip text as its window text, `id` as its id (and bitmap number) and the kind bits
// in its style. The window takes its bitmap's size, whatever the rectangle's size.
VIconButton::VIconButton(VWindow* owner, VRect& place, const char* tipText, int id, DWORD kind) {
    Register();
    handle =
        CreateWindowExA(0, "VIconButton", tipText, WS_CHILD | WS_VISIBLE | (kind & 3), place.left,
                        place.top, place.GetWidth(), place.GetHeight(), WindowOf(owner),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), _hInst, nullptr);
}

// Puts the button down (nonzero) or up; ignored while it is disabled.
void VIconButton::SetState(int down) {
    SendMessageA(handle, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Registers the class "VIconButton" once: three window words, the arrow, no icon, the
// button-face background, redrawn when resized.
void VIconButton::Register() {
    windowClass = WNDCLASSA{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = IconButtonProc;
    windowClass.cbWndExtra = kIconButtonExtraBytes;
    windowClass.hInstance = _hInst;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = nullptr;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "VIconButton";
    WNDCLASSA existing;
    if (!GetClassInfoA(_hInst, windowClass.lpszClassName, &existing)) {
        RegisterClassA(&windowClass);
    }
}

namespace {

LONG_PTR StateOf(HWND window) {
    return GetWindowLongPtrA(window, kIconStateWord);
}

void SetStateOf(HWND window, LONG_PTR state) {
    SetWindowLongPtrA(window, kIconStateWord, state);
}

HBITMAP BitmapOf(HWND window) {
    return reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, kIconBitmapWord));
}

DWORD KindOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & 3;
}

bool IsToggle(DWORD kind) {
    return (kind & kIconButtonToggle) != 0;
}

bool IsPush(DWORD kind) {
    return !IsToggle(kind) && (kind & kIconButtonPush) != 0;
}

// True when `point` lies in the client area less a one-pixel border.
bool InsideButton(HWND window, POINT point) {
    RECT area;
    GetClientRect(window, &area);
    InflateRect(&area, -1, -1);
    return PtInRect(&area, point) != FALSE;
}

// A one-colour line from (x0, y0) to (x1, y1), the end point excluded.
void EdgeLine(HDC dc, COLORREF colour, int x0, int y0, int x1, int y1) {
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
    SelectionGuard select(dc, pen.Get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// The raised frame of an up button: highlight outer top and left lines with face lines
// inside them, black outer right and bottom lines with shadow lines inside them.
void RaisedFrame(HDC dc, int width, int height) {
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EdgeLine(dc, highlight, 0, 0, width - 1, 0);
    EdgeLine(dc, highlight, 0, 0, 0, height - 1);
    EdgeLine(dc, face, 1, 1, width - 2, 1);
    EdgeLine(dc, face, 1, 1, 1, height - 2);
    EdgeLine(dc, RGB(0, 0, 0), width - 1, 0, width - 1, height);
    EdgeLine(dc, RGB(0, 0, 0), 0, height - 1, width, height - 1);
    EdgeLine(dc, shadow, width - 2, 1, width - 2, height - 1);
    EdgeLine(dc, shadow, 1, height - 2, width - 1, height - 2);
}

// The sunken frame of a down button: black outer top and left lines with shadow lines
// inside them, highlight outer right and bottom lines with face lines inside them.
void SunkenFrame(HDC dc, int width, int height) {
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EdgeLine(dc, RGB(0, 0, 0), 0, 0, width - 1, 0);
    EdgeLine(dc, RGB(0, 0, 0), 0, 0, 0, height - 1);
    EdgeLine(dc, shadow, 1, 1, width - 2, 1);
    EdgeLine(dc, shadow, 1, 1, 1, height - 2);
    EdgeLine(dc, highlight, width - 1, 0, width - 1, height);
    EdgeLine(dc, highlight, 0, height - 1, width, height - 1);
    EdgeLine(dc, face, width - 2, 1, width - 2, height - 1);
    EdgeLine(dc, face, 1, height - 2, width - 1, height - 2);
}

// A one-bit mask of `image` in which the pixels of `transparent` (and, when `alsoClear`
// is not CLR_INVALID, of that colour too) are white and all others black. The caller owns
// the bitmap.
HBITMAP MakeMask(HDC imageDC, int width, int height, COLORREF transparent, COLORREF alsoClear) {
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    OwnedDC maskDC(CreateCompatibleDC(imageDC));
    SelectionGuard selectMask(maskDC.Get(), mask);
    // Copying colour to one bit makes the source's background colour white, the rest black.
    const COLORREF oldBack = SetBkColor(imageDC, transparent);
    BitBlt(maskDC.Get(), 0, 0, width, height, imageDC, 0, 0, SRCCOPY);
    if (alsoClear != CLR_INVALID) {
        SetBkColor(imageDC, alsoClear);
        BitBlt(maskDC.Get(), 0, 0, width, height, imageDC, 0, 0, SRCPAINT);
    }
    SetBkColor(imageDC, oldBack);
    return mask;
}

// The raster operation DSna: the destination where the source is black, else black.
constexpr DWORD kRopDSna = 0x00220326;

// Draws the pixels of `imageDC` that are black in `maskDC` onto `dc` at (x, y); the others
// leave what `dc` holds. With `ink` other than CLR_INVALID those pixels are drawn in that
// one colour instead of the image's.
void DrawThroughMask(HDC dc, int x, int y, int width, int height, HDC imageDC, HDC maskDC,
                     COLORREF ink) {
    // One-bit sources are expanded with the destination's text colour for 0 and background
    // colour for 1: black and white, so that the mask can cut and fill.
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    OwnedDC pieceDC(CreateCompatibleDC(dc));
    GdiObject<HBITMAP> piece(CreateCompatibleBitmap(dc, width, height));
    SelectionGuard selectPiece(pieceDC.Get(), piece.Get());
    if (ink == CLR_INVALID) {
        BitBlt(pieceDC.Get(), 0, 0, width, height, imageDC, 0, 0, SRCCOPY);
    } else {
        GdiObject<HBRUSH> brush(CreateSolidBrush(ink));
        RECT all{0, 0, width, height};
        FillRect(pieceDC.Get(), &all, brush.Get());
    }
    // The piece keeps its own pixels where the mask is black and turns black elsewhere.
    SetTextColor(pieceDC.Get(), RGB(0, 0, 0));
    SetBkColor(pieceDC.Get(), RGB(255, 255, 255));
    BitBlt(pieceDC.Get(), 0, 0, width, height, maskDC, 0, 0, kRopDSna);
    // The destination turns black where the image goes, then takes the piece by OR.
    BitBlt(dc, x, y, width, height, maskDC, 0, 0, SRCAND);
    BitBlt(dc, x, y, width, height, pieceDC.Get(), 0, 0, SRCPAINT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// Paints the button in its state into `dc` (a memory context of the client's size).
void PaintIconButton(HWND window, HDC dc, int width, int height) {
    const LONG_PTR state = StateOf(window);
    const DWORD kind = KindOf(window);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    RECT all{0, 0, width, height};
    HBITMAP bitmap = BitmapOf(window);
    BITMAP info{};
    if (bitmap != nullptr) {
        GetObjectA(bitmap, sizeof info, &info);
    }
    OwnedDC imageDC(CreateCompatibleDC(dc));
    SelectionGuard selectImage(imageDC.Get(), bitmap);
    const bool pressedInside = (state & kIconPressing) != 0 && (state & kIconLeft) == 0;
    if ((state & kIconDown) != 0 || pressedInside) {
        if (IsPush(kind)) {
            FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        } else {
            GdiObject<HBITMAP> hatch(LoadBitmapA(_hInst, "HATCH"));
            if (hatch.Get() != nullptr) {
                GdiObject<HBRUSH> pattern(CreatePatternBrush(hatch.Get()));
                FillRect(dc, &all, pattern.Get());
            } else {
                FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
            }
        }
        if (bitmap != nullptr) {
            GdiObject<HBITMAP> mask(
                MakeMask(imageDC.Get(), info.bmWidth, info.bmHeight, face, CLR_INVALID));
            OwnedDC maskDC(CreateCompatibleDC(dc));
            SelectionGuard selectMask(maskDC.Get(), mask.Get());
            DrawThroughMask(dc, 1, 1, info.bmWidth, info.bmHeight, imageDC.Get(), maskDC.Get(),
                            CLR_INVALID);
        }
        SunkenFrame(dc, width, height);
        return;
    }
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    if (bitmap != nullptr) {
        const bool disabled = (state & kIconDisabled) != 0;
        GdiObject<HBITMAP> mask(MakeMask(imageDC.Get(), info.bmWidth, info.bmHeight, face,
                                         disabled ? GetSysColor(COLOR_BTNHIGHLIGHT) : CLR_INVALID));
        OwnedDC maskDC(CreateCompatibleDC(dc));
        SelectionGuard selectMask(maskDC.Get(), mask.Get());
        if (disabled) {
            DrawThroughMask(dc, 1, 1, info.bmWidth, info.bmHeight, imageDC.Get(), maskDC.Get(),
                            GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawThroughMask(dc, 0, 0, info.bmWidth, info.bmHeight, imageDC.Get(), maskDC.Get(),
                            GetSysColor(COLOR_BTNSHADOW));
        } else {
            DrawThroughMask(dc, 0, 0, info.bmWidth, info.bmHeight, imageDC.Get(), maskDC.Get(),
                            CLR_INVALID);
        }
    }
    RaisedFrame(dc, width, height);
}

// Paints through a memory bitmap so that the button does not flicker.
void OnIconButtonPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    const int width = area.right;
    const int height = area.bottom;
    if (width > 0 && height > 0) {
        OwnedDC memory(CreateCompatibleDC(dc));
        GdiObject<HBITMAP> canvas(CreateCompatibleBitmap(dc, width, height));
        {
            SelectionGuard select(memory.Get(), canvas.Get());
            PaintIconButton(window, memory.Get(), width, height);
            BitBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
        }
    }
    EndPaint(window, &paint);
}

// Loads the bitmap numbered by the control id (the system colours replacing the classic
// greys), sizes the window to it and registers the button with the tooltip server.
void OnIconButtonCreate(HWND window, const CREATESTRUCTA* create) {
    const int id = GetDlgCtrlID(window);
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(_hInst, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    SetWindowLongPtrA(window, kIconBitmapWord, reinterpret_cast<LONG_PTR>(bitmap));
    if (bitmap != nullptr) {
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        SetWindowPos(window, nullptr, create->x, create->y, info.bmWidth, info.bmHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetStateOf(window, (create->style & WS_DISABLED) != 0 ? kIconDisabled : kIconNormal);
    SetWindowLongPtrA(window, kIconTipWord, 0);
    _TipServer.AddTool(window, create->lpszName);
}

// The release of a press: a release outside sends nothing; otherwise the kind decides the
// new state and the parent gets the command as a menu command (lParam 0).
void OnIconButtonRelease(HWND window) {
    LONG_PTR state = StateOf(window);
    const bool wasOutside = (state & kIconLeft) != 0;
    state &= ~(kIconPressing | kIconLeft);
    SetStateOf(window, state);
    ReleaseCapture();
    InvalidateRect(window, nullptr, FALSE);
    if (wasOutside) {
        return;
    }
    const DWORD kind = KindOf(window);
    if (IsToggle(kind)) {
        state = (state & kIconDown) != 0 ? ((state & ~kIconDown) | kIconNormal)
                                         : ((state & ~kIconNormal) | kIconDown);
    } else if (!IsPush(kind)) {
        if ((state & kIconDown) != 0) {
            return;
        }
        state = (state & ~kIconNormal) | kIconDown;
    }
    SetStateOf(window, state);
    InvalidateRect(window, nullptr, FALSE);
    SendMessageA(GetParent(window), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(window)), 0);
}

}  // namespace

// The icon button's window procedure: creation, enabling, the check messages, the mouse
// (relayed to the tooltip server) and painting.
LRESULT CALLBACK IconButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        _TipServer.RelayEvent(window, wParam, lParam, message);
    }
    switch (message) {
        case WM_CREATE:
            OnIconButtonCreate(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
            return 0;
        case WM_ENABLE:
            SetStateOf(window, wParam ? kIconNormal : kIconDisabled);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case BM_GETCHECK:
            return (StateOf(window) & kIconDown) != 0 ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK: {
            const LONG_PTR state = StateOf(window);
            if ((state & kIconDisabled) == 0) {
                const LONG_PTR pressing = state & (kIconPressing | kIconLeft);
                SetStateOf(window, pressing | (wParam != 0 ? kIconDown : kIconNormal));
            }
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (InsideButton(window, point)) {
                SetStateOf(window, (StateOf(window) | kIconPressing) & ~kIconLeft);
                SetCapture(window);
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            const LONG_PTR state = StateOf(window);
            if ((state & kIconPressing) != 0) {
                const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                const LONG_PTR changed =
                    InsideButton(window, point) ? (state & ~kIconLeft) : (state | kIconLeft);
                if (changed != state) {
                    SetStateOf(window, changed);
                    InvalidateRect(window, nullptr, FALSE);
                }
            }
            return 0;
        }
        case WM_LBUTTONUP:
            if ((StateOf(window) & kIconPressing) != 0) {
                OnIconButtonRelease(window);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window ends a press without a command.
            if (reinterpret_cast<HWND>(lParam) != window &&
                (StateOf(window) & kIconPressing) != 0) {
                SetStateOf(window, StateOf(window) & ~(kIconPressing | kIconLeft));
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            OnIconButtonPaint(window);
            return 0;
        case WM_DESTROY: {
            HBITMAP bitmap = BitmapOf(window);
            SetWindowLongPtrA(window, kIconBitmapWord, 0);
            if (bitmap != nullptr) {
                DeleteObject(bitmap);
            }
            return 0;
        }
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}
