#include "pictbutton/PictButtonLooks.h"

#include <array>

#include "framework/Handles.h"
#include "pictbutton/PictButtonState.h"

namespace {

// The three ways a button can look; the focus rectangle is drawn over any of them.
enum class Look { kUp, kDown, kDisabled };

// One edge of the raised frame: a pen colour and a line from `from` over `corner` to `to`,
// the last point excluded as LineTo does.
struct EdgeLine {
    COLORREF colour;
    POINT from;
    POINT corner;
    POINT to;
};

// The colours of the frame, read from the system on each paint so a change of the
// system colours shows at once.
struct FrameColours {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF black = RGB(0, 0, 0);
};

// The raster operation that paints the selected brush where a one-bit source is black and
// leaves the destination where it is white (destination text black, background white).
constexpr DWORD kBrushWhereMaskBlack = 0x00B8074A;

// Returns the look for a state word: down while pressed or tracking with the mouse on the
// button, embossed while disabled and not down, up otherwise.
Look LookFor(WORD state) {
    bool held = (state & (kPressedFlag | kTrackingFlag)) != 0;
    if (held && (state & kOutsideFlag) == 0) {
        return Look::kDown;
    }
    if ((state & kDisabledFlag) != 0) {
        return Look::kDisabled;
    }
    return Look::kUp;
}

// Returns the four edge lines of a look for a client area `right` x `bottom`, in the
// order they are drawn (later lines cover the corners of earlier ones).
std::array<EdgeLine, 4> EdgesFor(Look look, const FrameColours& c, int right, int bottom) {
    const int r = right;
    const int b = bottom;
    switch (look) {
        case Look::kDown:
            return {{{c.black, {0, b - 2}, {0, 0}, {r, 0}},
                     {c.shadow, {r - 1, 1}, {1, 1}, {1, b + 1}},
                     {c.highlight, {r - 1, 1}, {r - 1, b - 1}, {-1, b - 1}},
                     {c.face, {2, b - 2}, {r - 2, b - 2}, {r - 2, 0}}}};
        case Look::kDisabled:
            return {{{c.highlight, {0, b - 2}, {0, 0}, {r, 0}},
                     {c.face, {r - 1, 1}, {1, 1}, {1, b + 1}},
                     {c.black, {r - 1, 1}, {r - 1, b - 1}, {-1, b - 1}},
                     {c.shadow, {2, b - 2}, {r - 2, b - 2}, {r - 2, 0}}}};
        case Look::kUp:
        default:
            return {{{c.highlight, {0, b - 2}, {0, 0}, {r, 0}},
                     {c.face, {r - 1, 1}, {1, 1}, {1, b + 1}},
                     {c.black, {r - 1, 0}, {r - 1, b - 1}, {-1, b - 1}},
                     {c.shadow, {1, b - 2}, {r - 2, b - 2}, {r - 2, 0}}}};
    }
}

// Draws one edge line into `dc` with a pen of its own colour.
void DrawEdgeLine(HDC dc, const EdgeLine& line) {
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, line.colour));
    SelectionGuard selected(dc, pen.Get());
    MoveToEx(dc, line.from.x, line.from.y, nullptr);
    LineTo(dc, line.corner.x, line.corner.y);
    LineTo(dc, line.to.x, line.to.y);
}

// Fills `area` of `dc` with `colour`.
void FillWith(HDC dc, const RECT& area, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc, &area, brush.Get());
}

// Draws the picture in `pictureDC` (w x h) at (x, y) of `dc`, leaving the pixels that are
// white in `maskDC` as they are in `dc` (the button face there): an XOR, an AND with the
// mask and a second XOR give the picture where the mask is black and the old pixel elsewhere.
void DrawTransparent(HDC dc, int x, int y, int w, int h, HDC pictureDC, HDC maskDC) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, w, h, pictureDC, 0, 0, SRCINVERT);
    BitBlt(dc, x, y, w, h, maskDC, 0, 0, SRCAND);
    BitBlt(dc, x, y, w, h, pictureDC, 0, 0, SRCINVERT);
}

// Paints `colour` into `dc` at (x, y) wherever the w x h mask in `maskDC` is black.
void DrawShape(HDC dc, int x, int y, int w, int h, HDC maskDC, COLORREF colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    SelectionGuard selected(dc, brush.Get());
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, w, h, maskDC, 0, 0, kBrushWhereMaskBlack);
}

// Draws the button's picture into `dc` for `look`: as it is at (0, 0) when up, moved to
// (1, 1) when down, and as an embossed outline (highlight at (1, 1) under shadow at (0, 0))
// when disabled. Button-face pixels of the picture are transparent; when disabled,
// highlight pixels are too, so only the darker shape is embossed.
void DrawPicture(HDC dc, Look look, HBITMAP bitmap, const FrameColours& colours) {
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) == 0) {
        return;
    }
    const int w = info.bmWidth;
    const int h = info.bmHeight;
    OwnedDC pictureDC(CreateCompatibleDC(dc));
    OwnedDC maskDC(CreateCompatibleDC(dc));
    GdiObject<HBITMAP> mask(CreateBitmap(w, h, 1, 1, nullptr));
    if (pictureDC.Get() == nullptr || maskDC.Get() == nullptr || mask.Get() == nullptr) {
        return;
    }
    SelectionGuard pictureSelected(pictureDC.Get(), bitmap);
    SelectionGuard maskSelected(maskDC.Get(), mask.Get());

    // Copying colour to one bit turns pixels of the source's background colour white.
    SetBkColor(pictureDC.Get(), colours.face);
    BitBlt(maskDC.Get(), 0, 0, w, h, pictureDC.Get(), 0, 0, SRCCOPY);

    if (look == Look::kDisabled) {
        SetBkColor(pictureDC.Get(), colours.highlight);
        BitBlt(maskDC.Get(), 0, 0, w, h, pictureDC.Get(), 0, 0, SRCPAINT);
        DrawShape(dc, 1, 1, w, h, maskDC.Get(), colours.highlight);
        DrawShape(dc, 0, 0, w, h, maskDC.Get(), colours.shadow);
        return;
    }
    const int offset = look == Look::kDown ? 1 : 0;
    DrawTransparent(dc, offset, offset, w, h, pictureDC.Get(), maskDC.Get());
}

}  // namespace

void PaintPictButton(HWND button, HDC dc, WORD state, HBITMAP bitmap) {
    RECT client{};
    GetClientRect(button, &client);
    if (client.right <= 0 || client.bottom <= 0) {
        return;
    }
    // Everything is drawn off screen first and copied in one step, so the button never
    // shows a half-drawn frame; the fill also covers any area beyond the picture.
    OwnedDC buffer(CreateCompatibleDC(dc));
    GdiObject<HBITMAP> bufferBitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    if (buffer.Get() == nullptr || bufferBitmap.Get() == nullptr) {
        return;
    }
    SelectionGuard bufferSelected(buffer.Get(), bufferBitmap.Get());

    const FrameColours colours;
    const Look look = LookFor(state);
    FillWith(buffer.Get(), client, colours.face);
    if (bitmap != nullptr) {
        DrawPicture(buffer.Get(), look, bitmap, colours);
    }
    for (const EdgeLine& line : EdgesFor(look, colours, client.right, client.bottom)) {
        DrawEdgeLine(buffer.Get(), line);
    }
    const WORD focusedDefault = kFocusedFlag | kDefaultFlag;
    if ((state & focusedDefault) == focusedDefault) {
        RECT focus = client;
        InflateRect(&focus, -4, -4);
        SetTextColor(buffer.Get(), RGB(0, 0, 0));
        SetBkColor(buffer.Get(), RGB(255, 255, 255));
        DrawFocusRect(buffer.Get(), &focus);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer.Get(), 0, 0, SRCCOPY);
}
