// VRect, VFont and the drawing and font operations of VPort. Printing and pictures are in
// Printing.cpp.
#include "framework/Port.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/Handles.h"
#include "framework/ModelText.h"

VPort Port;

// ---------------------------------------------------------------------------------------
// VRect

void VRect::Load(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
}

// The rectangle spanned by two corners given in any order.
void VRect::Load(const POINT& a, const POINT& b) {
    left = a.x < b.x ? a.x : b.x;
    right = a.x < b.x ? b.x : a.x;
    top = a.y < b.y ? a.y : b.y;
    bottom = a.y < b.y ? b.y : a.y;
}

// The rectangle spanned by two framework points given in any order.
void VRect::Load(const VPoint& a, const VPoint& b) {
    Load(a.GetPointTool(), b.GetPointTool());
}

RECT VRect::GetRectTool() const {
    return RECT{left, top, right, bottom};
}

// Left and top grow by dx and dy, right and bottom shrink by them; negative values enlarge.
void VRect::Inset(int dx, int dy) {
    left += dx;
    top += dy;
    right -= dx;
    bottom -= dy;
}

void VRect::Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Nonzero when the point lies inside: left and top edges inside, right and bottom outside.
int VRect::PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

void VRect::SetRect(const VRect& other) {
    Load(other.left, other.top, other.right, other.bottom);
}

void VRect::SetRect(const RECT& other) {
    Load(other.left, other.top, other.right, other.bottom);
}

// ---------------------------------------------------------------------------------------
// VFont

int PointsToPixels(int points, int dotsPerInch) {
    return static_cast<int>(std::lround(points * dotsPerInch / 72.0));
}

VFont::~VFont() {
    if (screenFont != nullptr) {
        DeleteObject(screenFont);
    }
    if (printerFont != nullptr) {
        DeleteObject(printerFont);
    }
}

void VFont::SetFontRec(const VFontRec& description) {
    rec = description;
}

// True when the faces are equal ignoring case and size and every flag are equal.
bool VFont::SameFontRec(const VFontRec& description) const {
    return lstrcmpiA(rec.face, description.face) == 0 && rec.pointSize == description.pointSize &&
           (rec.bold != 0) == (description.bold != 0) &&
           (rec.italic != 0) == (description.italic != 0) &&
           (rec.underline != 0) == (description.underline != 0);
}

// Makes the handle for `technology`: the screen handle for the display, the printer handle
// (used for printer and metafile drawing) otherwise. A handle made before is replaced.
void VFont::Create(Technology technology) {
    const int dotsPerInch =
        technology == kDisplay ? Port.GetScreenResolution() : Port.GetPrinterResolution();
    const int height = PointsToPixels(rec.pointSize, dotsPerInch);
    HFONT handle =
        CreateFontA(-height, 0, 0, 0, rec.bold ? FW_BOLD : FW_NORMAL, rec.italic ? TRUE : FALSE,
                    rec.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, rec.face);
    HFONT& slot = technology == kDisplay ? screenFont : printerFont;
    if (slot != nullptr) {
        DeleteObject(slot);
    }
    slot = handle;
    if (technology != kDisplay) {
        printerAveWidth = 0;
        printerAscent = 0;
    }
}

HFONT VFont::GetFontHandle(Technology technology) const {
    return technology == kDisplay ? screenFont : printerFont;
}

// ---------------------------------------------------------------------------------------
// VPort: binding

VPort::~VPort() {
    while (fonts != nullptr) {
        VFont* font = fonts;
        fonts = font->next;
        delete font;
    }
    ReplacePen(nullptr, true);
    ReplaceBrush(nullptr, true);
    if (printerMode != nullptr) {
        GlobalFree(printerMode);
    }
    if (printerNames != nullptr) {
        GlobalFree(printerNames);
    }
}

// Measures the display, selects the black pen and white brush as current and reads the
// default printer. Returns 0 when the system has no printer (the program cannot run).
int VPort::Initialise() {
    {
        OwnedDC display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
        if (display.Get() != nullptr) {
            screenResolution = GetDeviceCaps(display.Get(), LOGPIXELSY);
        }
    }
    dc = nullptr;
    window = nullptr;
    ReplacePen(static_cast<HPEN>(GetStockObject(BLACK_PEN)), true);
    ReplaceBrush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), true);
    return GetPrinterInfo(1);
}

// Binds the port to `target` for `window`; drawing calls do nothing while it is null.
void VPort::SetPort(HDC target, HWND forWindow, Technology which) {
    dc = target;
    window = forWindow;
    technology = which;
    if (dc != nullptr) {
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        SetTextColor(dc, colour);
        if (currentFont != nullptr) {
            SelectAFont(currentFont);
        }
        SetMode(mode);
    }
}

// Keeps the binding (one level) so it can be brought back after drawing elsewhere.
void VPort::SavePort() {
    savedDC = dc;
    savedWindow = window;
    savedTechnology = technology;
}

void VPort::RestorePort() {
    dc = savedDC;
    window = savedWindow;
    technology = savedTechnology;
}

// Stores the mode and, with a device context, sets the matching raster operation.
void VPort::SetMode(Mode newMode) {
    mode = newMode;
    if (dc != nullptr) {
        SetROP2(dc, mode == kTransparent ? R2_MASKPEN : R2_COPYPEN);
    }
}

// ---------------------------------------------------------------------------------------
// VPort: colours and pens

namespace {

// Selects `replacement` (when there is one) into `dc` (when bound) and makes it the
// `current` pen or brush; the one it replaces is deleted unless it is a stock object.
template <typename Handle>
void ReplaceObject(HDC dc, Handle& current, bool& currentIsStock, Handle replacement, bool stock) {
    if (dc != nullptr && replacement != nullptr) {
        SelectObject(dc, replacement);
    }
    if (current != nullptr && !currentIsStock) {
        DeleteObject(current);
    }
    current = replacement;
    currentIsStock = stock;
}

// A solid geometric pen `width` pixels wide with square ends and mitred joins.
HPEN SolidPen(COLORREF colour, int width) {
    LOGBRUSH logBrush{BS_SOLID, colour, 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                        static_cast<DWORD>(width), &logBrush, 0, nullptr);
}

}  // namespace

void VPort::ReplacePen(HPEN newPen, bool stock) {
    ReplaceObject(dc, pen, penIsStock, newPen, stock);
}

void VPort::ReplaceBrush(HBRUSH newBrush, bool stock) {
    ReplaceObject(dc, brush, brushIsStock, newBrush, stock);
}

// Makes `value` the colour of text and pens; the brush becomes the stock brush
// `stockBrush`, or a new solid brush of that colour when it is -1.
void VPort::SetColour(COLORREF value, int stockBrush) {
    colour = value;
    if (dc != nullptr) {
        SetTextColor(dc, colour);
    }
    ReplacePen(SolidPen(colour, penWidth), false);
    if (stockBrush >= 0) {
        ReplaceBrush(static_cast<HBRUSH>(GetStockObject(stockBrush)), true);
    } else {
        ReplaceBrush(CreateSolidBrush(colour), false);
    }
}

void VPort::Black() {
    SetColour(RGB(0, 0, 0), BLACK_BRUSH);
}
void VPort::Blue() {
    SetColour(RGB(0, 0, 0xFF), -1);
}
void VPort::Red() {
    SetColour(RGB(0xFF, 0, 0), -1);
}
void VPort::White() {
    SetColour(RGB(0xFF, 0xFF, 0xFF), WHITE_BRUSH);
}
void VPort::LtGray() {
    SetColour(RGB(0xC0, 0xC0, 0xC0), LTGRAY_BRUSH);
}

// Pen width := width, converted from points to pixels of the current technology when
// inPoints is nonzero.
void VPort::SetPenWidth(int width, int inPoints) {
    penWidth = inPoints ? static_cast<int>(width * PixelsPerPt(technology)) : width;
    if (penWidth < 1) {
        penWidth = 1;
    }
}

// A black solid pen `width` wide (points on printers and pictures, pixels on screen).
void VPort::WidePen(int width) {
    SetPenWidth(width, technology != kDisplay);
    ReplacePen(SolidPen(RGB(0, 0, 0), penWidth), false);
}

// A one-pixel dotted pen in the current colour.
void VPort::Dotted() {
    penWidth = 1;
    ReplacePen(CreatePen(PS_DOT, 1, colour), false);
}

// ---------------------------------------------------------------------------------------
// VPort: shapes and text

void VPort::DrawLine(POINT a, POINT b) {
    if (dc == nullptr) {
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    SetBkMode(dc, OPAQUE);
}

void VPort::FrameRect(const VRect& r) {
    if (dc == nullptr) {
        return;
    }
    SelectionGuard hollow(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void VPort::FrameOval(const VRect& r) {
    if (dc == nullptr) {
        return;
    }
    SelectionGuard hollow(dc, GetStockObject(HOLLOW_BRUSH));
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

// Fills with the current brush and no outline (the null pen draws nothing, so the
// rectangle is one pixel larger on each side to cover the same area as a framed one).
void VPort::PaintRect(const VRect& r) {
    if (dc == nullptr) {
        return;
    }
    SelectionGuard noPen(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

// Fills the oval; the outline is kept only in metafiles.
void VPort::PaintOval(const VRect& r) {
    if (dc == nullptr) {
        return;
    }
    if (technology == kMetafile) {
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        return;
    }
    SelectionGuard noPen(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

// Fills the rectangle with the device context's background colour.
void VPort::EraseRect(const VRect& r) {
    if (dc == nullptr || window == nullptr) {
        return;
    }
    GdiObject<HBRUSH> background(CreateSolidBrush(GetBkColor(dc)));
    RECT area = r.GetRectTool();
    ::FillRect(dc, &area, background.Get());
}

void VPort::DrawString(const VRect& r, const char* text, char align, int grey) {
    DrawTextA(r, text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0, align, grey);
}

// Draws one line of text in `r` aligned 'c' (centre), 'r' (right) or left, in grey text
// when `grey` is nonzero. In metafiles the text is placed by measuring (the picture is
// replayed on other devices); elsewhere the system centres it vertically.
void VPort::DrawTextA(const VRect& r, const char* text, int length, char align, int grey) {
    if (dc == nullptr) {
        return;
    }
    const int quarter = FontHeight() / 4;
    RECT work{r.left, r.top - quarter, r.right, r.bottom + quarter};
    if (mode == kTransparent) {
        SetBkMode(dc, TRANSPARENT);
    } else if (technology != kMetafile) {
        if (window != nullptr) {
            EraseRect(r);
        } else {
            ::FillRect(dc, &work, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
    }
    if (text == nullptr || length < 1) {
        return;
    }
    const COLORREF previous = grey ? SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT)) : 0;
    if (technology == kMetafile) {
        const int width = TextWidth(text, length);
        int x = r.left;
        if (align == 'r') {
            x = r.right - width;
        } else if (align == 'c') {
            x = r.left + r.GetWidth() / 2 - width / 2;
        }
        const int y = r.top - (FontHeight() - FontAscent());
        ModelTextOut(dc, x, y, text, length);
    } else {
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;
        format |= align == 'c' ? DT_CENTER : (align == 'r' ? DT_RIGHT : DT_LEFT);
        DrawModelText(dc, text, length, &work, format);
    }
    if (grey) {
        SetTextColor(dc, previous);
    }
}

// An information context to measure on when the port has no device context of its own
// (the printer's for printer and metafile drawing, the display's otherwise). The caller's
// `owner` deletes it.
HDC VPort::MeasuringDC(OwnedDC& owner) const {
    if (dc != nullptr && technology != kMetafile) {
        return dc;
    }
    if (technology != kDisplay) {
        owner.Reset(GetPrinterIC());
    }
    if (owner.Get() == nullptr) {
        owner.Reset(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    }
    return owner.Get();
}

// Fills the text metrics from the device context, or from a fresh information context
// when there is none or the port is recording a picture.
void VPort::GetTextMetricsA() {
    OwnedDC owner;
    HDC target = MeasuringDC(owner);
    if (target == nullptr) {
        return;
    }
    HFONT handle = currentFont != nullptr ? currentFont->GetFontHandle(technology) : nullptr;
    SelectionGuard font(target != dc ? target : nullptr, handle);
    ::GetTextMetricsA(target, &metrics);
}

// Measures the current font on the printer once (average width and ascent).
void VPort::MeasurePrinterFont(VFont* font) {
    if (font == nullptr || font->printerAveWidth != 0) {
        return;
    }
    if (font->printerFont == nullptr) {
        font->Create(kPrinter);
    }
    OwnedDC printer(GetPrinterIC());
    if (printer.Get() == nullptr) {
        return;
    }
    SelectionGuard select(printer.Get(), font->printerFont);
    TEXTMETRICA printerMetrics{};
    ::GetTextMetricsA(printer.Get(), &printerMetrics);
    font->printerAveWidth = printerMetrics.tmAveCharWidth;
    font->printerAscent = printerMetrics.tmAscent;
}

// The width of the first `length` characters of `text`. In metafiles every character
// counts as the printer's average width of the current font.
int VPort::TextWidth(const char* text, int length) {
    if (text == nullptr || length < 1) {
        return 0;
    }
    if (technology == kMetafile) {
        MeasurePrinterFont(currentFont);
        return currentFont != nullptr ? length * currentFont->printerAveWidth : 0;
    }
    OwnedDC owner;
    HDC target = MeasuringDC(owner);
    SIZE extent{0, 0};
    if (target != nullptr) {
        HFONT handle = currentFont != nullptr ? currentFont->GetFontHandle(technology) : nullptr;
        SelectionGuard font(target != dc ? target : nullptr, handle);
        ModelTextExtent(target, text, length, &extent);
    }
    return extent.cx;
}

// Pixels per point times the current font's size, cut to an integer.
int VPort::FontHeight() const {
    if (currentFont == nullptr) {
        return 0;
    }
    return static_cast<int>(PixelsPerPt(technology) * currentFont->rec.pointSize);
}

int VPort::FontAscent() {
    if (technology == kMetafile) {
        MeasurePrinterFont(currentFont);
        return currentFont != nullptr ? currentFont->printerAscent : 0;
    }
    GetTextMetricsA();
    return metrics.tmAscent;
}

int VPort::MaxCharWidth() {
    if (technology == kMetafile) {
        return FontHeight();
    }
    GetTextMetricsA();
    return metrics.tmMaxCharWidth;
}

int VPort::AveCharWidth() {
    if (technology == kMetafile) {
        return FontHeight();
    }
    GetTextMetricsA();
    return metrics.tmAveCharWidth;
}

// Vertical resolution / 72: the display's for the display, the printer's otherwise (a
// picture is recorded against the printer).
double VPort::PixelsPerPt(Technology which) const {
    return (which == kDisplay ? screenResolution : printerResolution) / 72.0;
}

// ---------------------------------------------------------------------------------------
// VPort: fonts

// Parses "Face,size,flags": the face up to the first comma (at most 127 characters), the
// decimal size after it, and after a second comma the flags B, I and U in any case and
// order. Missing parts are 0.
void VPort::GetFontRec(const char* description, VFontRec& out) {
    out = VFontRec{};
    if (description == nullptr) {
        return;
    }
    const char* comma = std::strchr(description, ',');
    const std::size_t faceLength =
        comma != nullptr ? static_cast<std::size_t>(comma - description) : std::strlen(description);
    const std::size_t kept = faceLength < sizeof out.face - 1 ? faceLength : sizeof out.face - 1;
    std::memcpy(out.face, description, kept);
    out.face[kept] = '\0';
    if (comma == nullptr) {
        return;
    }
    out.pointSize = std::atoi(comma + 1);
    const char* flags = std::strchr(comma + 1, ',');
    if (flags == nullptr) {
        return;
    }
    for (const char* p = flags + 1; *p != '\0'; ++p) {
        const int letter = std::toupper(static_cast<unsigned char>(*p));
        if (letter == 'B') {
            out.bold = 1;
        } else if (letter == 'I') {
            out.italic = 1;
        } else if (letter == 'U') {
            out.underline = 1;
        }
    }
}

// The port's font for `description`, made (with its screen handle) when it has none equal
// yet. The port owns the result for the whole run.
VFont* VPort::ParseFont(const char* description) {
    VFontRec rec;
    GetFontRec(description, rec);
    return FindOrMakeFont(rec);
}

// The same as ParseFont with the parts given directly.
VFont* VPort::GetFont(const char* face, int size, int bold, int italic, int underline) {
    VFontRec rec;
    CopyText(rec.face, sizeof rec.face, face);
    rec.pointSize = size;
    rec.bold = bold != 0;
    rec.italic = italic != 0;
    rec.underline = underline != 0;
    return FindOrMakeFont(rec);
}

// The port's font equal to `rec`, made (with its screen handle) when it has none yet.
VFont* VPort::FindOrMakeFont(const VFontRec& rec) {
    VFont* font = FindFont(rec);
    if (font == nullptr) {
        font = new VFont;
        font->SetFontRec(rec);
        font->Create(kDisplay);
        font->next = fonts;
        fonts = font;
    }
    return font;
}

// The first font of the list equal to `description`, or null.
VFont* VPort::FindFont(const VFontRec& description) const {
    for (VFont* font = fonts; font != nullptr; font = font->next) {
        if (font->SameFontRec(description)) {
            return font;
        }
    }
    return nullptr;
}

// `handle` when it is the screen handle of one of the port's fonts, else null.
HFONT VPort::FindFontFromHandle(HFONT handle) const {
    for (VFont* font = fonts; font != nullptr; font = font->next) {
        if (handle != nullptr && font->screenFont == handle) {
            return handle;
        }
    }
    return nullptr;
}

// Makes `font` current and, with a device context, selects its handle for the current
// technology (making the printer handle first when needed).
void VPort::SelectAFont(VFont* font) {
    if (font == nullptr) {
        return;
    }
    currentFont = font;
    if (dc == nullptr) {
        return;
    }
    if (technology != kDisplay && font->printerFont == nullptr) {
        font->Create(kPrinter);
    }
    SelectObject(dc, font->GetFontHandle(technology));
}
