#include "framework/GridScrollBars.h"

#include <algorithm>

#include "framework/Handles.h"
#include "resources/resource.h"

namespace {

// The system's scroll bar procedure, which both bars are subclassed from.
WNDPROC systemBarProc = nullptr;

GridScrollBars::Picture* PictureOf(HWND bar) {
    return reinterpret_cast<GridScrollBars::Picture*>(GetWindowLongPtrA(bar, GWLP_USERDATA));
}

// Messages after which a bar looks as before: painting, questions about it, a move without a
// new size. Every other one (a new range or position, enabling, a new size, the mouse over
// it, a theme or colour change, ...) may change its look, so the picture is made again.
bool KeepsLook(UINT message) {
    switch (message) {
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_NCPAINT:
        case WM_NCHITTEST:
        case WM_SETCURSOR:
        case WM_GETDLGCODE:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_MOVE:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case SBM_GETPOS:
        case SBM_GETRANGE:
        case SBM_GETSCROLLINFO:
        case SBM_GETSCROLLBARINFO:
            return true;
        default:
            return false;
    }
}

// Paints the bar from its picture, making the picture first (the system drawing the bar
// into a bitmap of its size) when there is none or it may be out of date. Drawing a themed
// bar costs the system several milliseconds, about as much as the whole screen of cells;
// repainting the grid when nothing about the bar changed (uncovered, restored, redrawn
// whole) then costs one copy.
void PaintFromPicture(HWND bar, GridScrollBars::Picture& picture) {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(bar, &paint);
    RECT client;
    GetClientRect(bar, &client);
    OwnedDC memory(CreateCompatibleDC(screen));
    const bool sameSize = picture.width == client.right && picture.height == client.bottom;
    if (!sameSize || picture.bitmap.Get() == nullptr) {
        picture.bitmap.Reset(CreateCompatibleBitmap(screen, client.right, client.bottom));
        picture.width = client.right;
        picture.height = client.bottom;
        picture.upToDate = false;
    }
    if (memory.Get() == nullptr || picture.bitmap.Get() == nullptr) {
        CallWindowProcA(systemBarProc, bar, WM_PAINT, reinterpret_cast<WPARAM>(screen), 0);
        EndPaint(bar, &paint);
        return;
    }
    SelectionGuard selected(memory.Get(), picture.bitmap.Get());
    if (!picture.upToDate) {
        CallWindowProcA(systemBarProc, bar, WM_PAINT, reinterpret_cast<WPARAM>(memory.Get()), 0);
        picture.upToDate = true;
    }
    BitBlt(screen, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
    EndPaint(bar, &paint);
}

LRESULT CALLBACK PicturedBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    // The keyboard stays with the cells or their editor: a bar that is clicked scrolls but
    // hands the focus straight back.
    HWND previousFocus = reinterpret_cast<HWND>(wParam);
    if (message == WM_SETFOCUS && previousFocus != nullptr && IsWindow(previousFocus)) {
        SetFocus(previousFocus);
        return 0;
    }
    GridScrollBars::Picture* picture = PictureOf(bar);
    if (picture != nullptr) {
        if (message == WM_PAINT && wParam == 0) {
            PaintFromPicture(bar, *picture);
            return 0;
        }
        if (!KeepsLook(message)) {
            picture->upToDate = false;
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(bar, GWLP_USERDATA, 0);
        }
    }
    return CallWindowProcA(systemBarProc, bar, message, wParam, lParam);
}

HWND CreateBar(HWND cells, DWORD direction, int id) {
    return CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | direction, 0, 0, 0, 0, cells,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(cells, GWLP_HINSTANCE)),
                           nullptr);
}

}  // namespace

GridScrollBars::~GridScrollBars() {
    Forget();
}

void GridScrollBars::Create(HWND cells) {
    Forget();
    vertical = CreateBar(cells, SBS_VERT, IDC_GRID_VERTICAL_BAR);
    horizontal = CreateBar(cells, SBS_HORZ, IDC_GRID_HORIZONTAL_BAR);
    Subclass(vertical, verticalPicture);
    Subclass(horizontal, horizontalPicture);
}

void GridScrollBars::Subclass(HWND bar, Picture& picture) {
    if (bar == nullptr) {
        return;
    }
    picture.bitmap.Reset();
    picture.upToDate = false;
    SetWindowLongPtrA(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&picture));
    systemBarProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PicturedBarProc)));
}

// The bars' windows may outlive this object (they go with the cell area's window): they
// are told to forget their pictures.
void GridScrollBars::Forget() {
    for (HWND bar : {vertical, horizontal}) {
        if (bar != nullptr && IsWindow(bar)) {
            SetWindowLongPtrA(bar, GWLP_USERDATA, 0);
        }
    }
    vertical = nullptr;
    horizontal = nullptr;
    verticalPicture.bitmap.Reset();
    horizontalPicture.bitmap.Reset();
    client = SIZE{0, 0};
}

SIZE GridScrollBars::Layout(int width, int height) {
    client = SIZE{std::max(0, width), std::max(0, height)};
    const RECT corner = Corner();
    if (vertical != nullptr) {
        MoveWindow(vertical, corner.left, 0, corner.right - corner.left, corner.top, TRUE);
    }
    if (horizontal != nullptr) {
        MoveWindow(horizontal, 0, corner.top, corner.left, corner.bottom - corner.top, TRUE);
    }
    return SIZE{corner.left, corner.top};
}

RECT GridScrollBars::Corner() const {
    const int left = std::max(0, static_cast<int>(client.cx) - GetSystemMetrics(SM_CXVSCROLL));
    const int top = std::max(0, static_cast<int>(client.cy) - GetSystemMetrics(SM_CYHSCROLL));
    return RECT{left, top, client.cx, client.cy};
}

void GridScrollBars::KeepAbove() const {
    for (HWND bar : {vertical, horizontal}) {
        if (bar != nullptr) {
            SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// A bar whose range, page and position stay as they are is left alone (not repainted).
// Otherwise it takes them without drawing and is invalidated, so that it is painted through
// its picture; a bar with nothing to scroll is disabled (its arrows grey), as the system
// does for a window's own bars.
void GridScrollBars::Set(int bar, const SCROLLINFO& info) {
    HWND control = Handle(bar);
    if (control == nullptr) {
        return;
    }
    const bool needed = info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0) > info.nMin;
    SCROLLINFO present{};
    present.cbSize = sizeof present;
    present.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (GetScrollInfo(control, SB_CTL, &present) && present.nMin == info.nMin &&
        present.nMax == info.nMax && present.nPage == info.nPage && present.nPos == info.nPos &&
        (IsWindowEnabled(control) != FALSE) == needed) {
        return;
    }
    SCROLLINFO copy = info;
    SetScrollInfo(control, SB_CTL, &copy, FALSE);
    EnableWindow(control, needed ? TRUE : FALSE);
    Outdate(bar);
    InvalidateRect(control, nullptr, FALSE);
}

bool GridScrollBars::Get(int bar, SCROLLINFO& info) const {
    HWND control = Handle(bar);
    return control != nullptr && GetScrollInfo(control, SB_CTL, &info) != FALSE;
}

void GridScrollBars::SetPosition(int bar, int position) {
    HWND control = Handle(bar);
    if (control != nullptr) {
        SetScrollPos(control, SB_CTL, position, FALSE);
        Outdate(bar);
        InvalidateRect(control, nullptr, FALSE);
    }
}

void GridScrollBars::Outdate(int bar) {
    (bar == SB_VERT ? verticalPicture : horizontalPicture).upToDate = false;
}
