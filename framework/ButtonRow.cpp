// VButtonRow, the grid's column and row header strips.
#include "framework/ButtonRow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/Bars.h"
#include "framework/ColumnWidths.h"
#include "framework/Handles.h"
#include "framework/ModelText.h"
#include "framework/SpreadSheet.h"
#include "framework/SpreadSheetWindow.h"
#include "resources/resource.h"

namespace {

// Labels longer than this are cut.
constexpr int kLabelSize = 32;
// A tip holds a whole name (the frame hands out tips of up to 127 characters).
constexpr int kTipSize = 128;

}  // namespace

VButtonRow::~VButtonRow() = default;

VSpreadSheetWindow* VButtonRow::Host() const {
    return dynamic_cast<VSpreadSheetWindow*>(parent);
}

void VButtonRow::SetClassCursor() {
    windowClass.hCursor = LoadCursorA(_hInst, MAKEINTRESOURCEA(IDR_HAND_CURSOR));
    if (windowClass.hCursor == nullptr) {
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    }
}

void VButtonRow::SetClass() {
    windowClass.lpszClassName = "VButtonRow";
}

// Double-clicks reach the strip, so that one on a column's edge fits the column.
void VButtonRow::SetClassStyle() {
    VWindow::SetClassStyle();
    windowClass.style |= CS_DBLCLKS;
}

void VButtonRow::SetClassColor() {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// Creates the strip as a visible child of the host's window at (5, 5), 200 x 200 until the
// host lays it out, takes the host's base font and computes the button size. The strip's
// window procedure shows the window's own cursor over the client area, so the strip keeps
// its class cursor (the hand) as that cursor.
void VButtonRow::Create_Window(const char* title) {
    VWindow* owner = dynamic_cast<VWindow*>(parent);
    HWND ownerWindow = owner != nullptr ? owner->GetHandle() : nullptr;
    handle = CreateWindowExA(0, windowClass.lpszClassName, title,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 5, 5, 200, 200, ownerWindow,
                             nullptr, _hInst, nullptr);
    SetCurrentCursor(windowClass.hCursor);
    VViewWindow* view = dynamic_cast<VViewWindow*>(parent);
    font = view != nullptr ? view->GetBaseFont() : nullptr;
    AdjustCellSize();
}

// Button height = font height + 6, width = average character width x characters per
// button, measured with the strip's font on a screen context. Without a font nothing
// changes.
void VButtonRow::AdjustCellSize() {
    if (font == nullptr) {
        return;
    }
    MeasureGridCell(handle, font, charsPerCell, cellWidth, cellHeight);
}

int VButtonRow::GetCellHeight() {
    return cellHeight;
}
int VButtonRow::GetCellWidth() {
    return cellWidth;
}

// "Column %d" with index + horizontal position for a column strip, "Row %d" with index +
// vertical position for a row strip; for a row whose label is cut in its button, the whole
// label. The text is a static buffer overwritten by the next call.
const char* VButtonRow::GetToolTipText(int index) {
    static char tip[kTipSize];
    if (IsColumnStrip()) {
        std::snprintf(tip, sizeof tip, "Column %d", index + hPos);
        return tip;
    }
    if (index + vPos < numRows && IsLabelCut(index)) {
        CopyText(tip, sizeof tip, GetFullLabel(index).c_str());
    } else {
        std::snprintf(tip, sizeof tip, "Row %d", index + vPos);
    }
    return tip;
}

// The buttons that fit are counted again at once: a new button size may leave the
// strip's window as large as it was, which then gets no WM_SIZE.
void VButtonRow::SetCharsPerCell(int count) {
    charsPerCell = count;
    AdjustCellSize();
    CountVisibleButtons();
}

void VButtonRow::CountVisibleButtons() {
    if (handle == nullptr) {
        return;
    }
    RECT client;
    ::GetClientRect(handle, &client);
    OnSize(client.right, client.bottom);
}
void VButtonRow::SetNumRows(int count) {
    numRows = count;
}
void VButtonRow::SetNumCols(int count) {
    numCols = count;
}
void VButtonRow::SetHPos(int position) {
    hPos = position;
}
void VButtonRow::SetVPos(int position) {
    vPos = position;
}

void VButtonRow::OnSize(int width, int height) {
    VWindow::OnSize(width, height);
    colsVisible = cellWidth > 0 ? width / cellWidth : 0;
    if (IsColumnStrip() && widths != nullptr && widths->AnyOwn()) {
        colsVisible = widths->WholeColumns(hPos, hPos + width + 1, width);
    }
    rowsVisible = cellHeight > 0 ? height / cellHeight : 0;
}

void VButtonRow::SetButtonWidth(int pixels) {
    cellWidth = pixels;
    CountVisibleButtons();
}

int VButtonRow::ButtonLeft(int i) const {
    if (widths == nullptr || !widths->AnyOwn()) {
        return i * cellWidth;
    }
    const long long left = widths->Offset(hPos, hPos + i);
    return static_cast<int>(std::max(-1000000LL, std::min(left, 1000000LL)));
}

int VButtonRow::ButtonWidth(int i) const {
    return widths == nullptr || !widths->AnyOwn() ? cellWidth : widths->Width(hPos + i);
}

int VButtonRow::ColumnEdgeAt(int x) const {
    if (!IsColumnStrip() || handle == nullptr || cellWidth <= 0) {
        return -1;
    }
    constexpr int kEdgeReach = 3;
    const int i = widths != nullptr ? widths->ColumnAt(hPos, std::max(0, x + kEdgeReach)) - hPos
                                    : (x + kEdgeReach) / cellWidth;
    // The edge at the right of button i - 1 is the left edge of button i.
    const int col = hPos + i - 1;
    if (col < 0 || col >= numCols || std::abs(ButtonLeft(i) - x) > kEdgeReach) {
        return -1;
    }
    return col;
}

int VButtonRow::SizedWidth(int x) const {
    return x + grabOffset - ButtonLeft(sizingColumn - hPos);
}

void VButtonRow::InvalidateButton(int index) {
    if (handle == nullptr) {
        return;
    }
    RECT client;
    ::GetClientRect(handle, &client);
    RECT band = client;
    if (IsColumnStrip()) {
        band.left = ButtonLeft(index - hPos) + client.left;
        band.right = band.left + ButtonWidth(index - hPos) + 1;
    } else {
        band.top = (index - vPos) * cellHeight + client.top;
        band.bottom = band.top + cellHeight + 1;
    }
    InvalidateRect(handle, &band, TRUE);
}

// Moves the bold highlight to button `index` (-1: none), repainting the old and the new
// button.
void VButtonRow::HiliteCell(int index) {
    if (index == highlighted) {
        return;
    }
    if (highlighted >= 0) {
        InvalidateButton(highlighted);
    }
    highlighted = index;
    if (highlighted >= 0) {
        InvalidateButton(highlighted);
    }
}

// A left-button release reports the column (column strip) or row (row strip) under the
// pointer to the host, or -1 beyond the last one. On the row strip's right edge the left
// button instead starts a drag that widens or narrows the label column; its release ends
// it, and the host keeps the width.
void VButtonRow::OnEvent(VEvent& event) {
    VSpreadSheetWindow* host = Host();
    if (host == nullptr || cellWidth <= 0 || cellHeight <= 0) {
        return;
    }
    POINT point;
    event.GetPosition(point);
    if (event.leftButtonDown && !IsColumnStrip() && OnEdge(point.x)) {
        BeginEdgeDrag();
        return;
    }
    // The column strip's first pixels lie beside the label column's edge: a press there
    // takes the edge rather than the first column's number.
    if (event.leftButtonDown && IsColumnStrip() && point.x < kLabelEdgeGrab &&
        host->GetRowButtons() != nullptr) {
        host->GetRowButtons()->BeginEdgeDrag();
        return;
    }
    if (IsColumnStrip() && OnColumnEdgeEvent(event)) {
        return;
    }
    if (!event.leftButtonUp) {
        return;
    }
    if (draggingEdge) {
        draggingEdge = false;
        ReleaseCapture();
        host->SetLabelWidth(host->LabelWidthAt(point.x));
        host->KeepLabelWidth();
        return;
    }
    // A header click opens the column's or row's properties: an entry still being typed
    // is stored first.
    if (!host->CommitEntry()) {
        return;
    }
    if (IsColumnStrip()) {
        const int col = widths != nullptr ? widths->ColumnAt(hPos, std::max(0L, point.x))
                                          : point.x / cellWidth + hPos;
        host->OnColumnButtonClick(col >= 0 && col < numCols ? col : -1);
    } else {
        const int row = point.y / cellHeight + vPos;
        host->OnRowButtonClick(row >= 0 && row < numRows ? row : -1);
    }
}

void VButtonRow::BeginEdgeDrag() {
    if (IsColumnStrip() || handle == nullptr) {
        return;
    }
    draggingEdge = true;
    SetCapture(handle);
    ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
}

bool VButtonRow::OnColumnEdgeEvent(VEvent& event) {
    VSpreadSheetWindow* host = Host();
    VSpreadSheet* grid = host != nullptr ? host->GetSpreadSheet() : nullptr;
    POINT point;
    event.GetPosition(point);
    if (event.leftButtonDown) {
        const int col = ColumnEdgeAt(point.x);
        if (col < 0 || grid == nullptr) {
            return false;
        }
        if (event.doubleClick) {
            fittedByDoubleClick = true;
            grid->FitColumnToCells(col);
            return true;
        }
        sizingColumn = col;
        grabOffset = ButtonLeft(col - hPos + 1) - point.x;
        SetCapture(handle);
        return true;
    }
    if (!event.leftButtonUp) {
        return false;
    }
    if (fittedByDoubleClick) {
        fittedByDoubleClick = false;
        return true;
    }
    if (sizingColumn < 0) {
        return false;
    }
    const int col = sizingColumn;
    const int width = SizedWidth(point.x);
    sizingColumn = -1;
    if (GetCapture() == handle) {
        ReleaseCapture();
    }
    if (grid != nullptr && width != ButtonWidth(col - hPos)) {
        grid->SetColumnWidth(col, width);
    }
    return true;
}

bool VButtonRow::OnEdge(int x) const {
    RECT client;
    ::GetClientRect(handle, &client);
    return x >= client.right - 4 && x <= client.right + 1;
}

void VButtonRow::OnMouseMove(POINT& point) {
    if (sizingColumn >= 0) {
        VSpreadSheetWindow* host = Host();
        const int width = SizedWidth(point.x);
        if (host != nullptr && host->GetSpreadSheet() != nullptr &&
            width != ButtonWidth(sizingColumn - hPos)) {
            host->GetSpreadSheet()->SetColumnWidth(sizingColumn, width);
        }
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return;
    }
    if (draggingEdge) {
        VSpreadSheetWindow* host = Host();
        if (host != nullptr) {
            host->SetLabelWidth(host->LabelWidthAt(point.x));
        }
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return;
    }
    if (!IsColumnStrip()) {
        UpdateTip(point.y);
        _TipServer.RelayEvent(handle, 0, MAKELPARAM(point.x, point.y), WM_MOUSEMOVE);
    }
}

void VButtonRow::UpdateTip(int y) {
    if (cellHeight <= 0) {
        return;
    }
    const int index = y / cellHeight;
    const bool cut = index + vPos < numRows && IsLabelCut(index);
    SetWindowTextA(handle, cut ? GetToolTipText(index) : "");
}

// The sizing cursor on (or while dragging) the row strip's right edge, else the hand.
void VButtonRow::MaintainCursor() {
    POINT where;
    GetCursorPos(&where);
    ScreenToClient(handle, &where);
    if ((!IsColumnStrip() && (draggingEdge || OnEdge(where.x))) ||
        (IsColumnStrip() &&
         (where.x < kLabelEdgeGrab || sizingColumn >= 0 || ColumnEdgeAt(where.x) >= 0))) {
        ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return;
    }
    VWindow::MaintainCursor();
}

// Paints the whole strip (no sunken border of a framework window).
void VButtonRow::OnPaint() {
    PaintWholeClientArea();
}

// A sunken edge on the strip's outer sides (top, right and left of a column strip; left,
// top and bottom of a row strip), then every button that fits, the last one partly.
void VButtonRow::Draw(VRect&) {
    ModelTextScope texts(TextIsUtf8());
    HDC dc = Port.GetDC();
    if (dc == nullptr) {
        return;
    }
    Port.SelectAFont(font);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT client;
    ::GetClientRect(handle, &client);
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_SUNKEN,
             IsColumnStrip() ? (BF_TOP | BF_RIGHT | BF_LEFT) : (BF_LEFT | BF_TOP | BF_BOTTOM));
    if (IsColumnStrip()) {
        // Every button that begins inside the strip, the last one partly.
        for (int i = 0; ButtonLeft(i) < client.right; ++i) {
            DrawButton(dc, client, i);
        }
        return;
    }
    for (int i = 0; i <= rowsVisible; ++i) {
        DrawButton(dc, client, i);
    }
}

std::string VButtonRow::GetFullLabel(int i) const {
    const bool columns = IsColumnStrip();
    const int index = i + (columns ? hPos : vPos);
    if (!columns && index < numRows) {
        VSpreadSheetWindow* host = Host();
        const char* label = host != nullptr ? host->GetRowLabel(index) : nullptr;
        return label != nullptr ? label : "";
    }
    return std::to_string(index + 1);
}

// A label longer than 31 characters keeps 30 of them and the mark that more follows.
std::string VButtonRow::GetLabelText(int i) const {
    ModelTextScope texts(TextIsUtf8());
    std::string label = GetFullLabel(i);
    if (label.size() > kLabelSize - 1) {
        label.resize(ModelTextPrefix(label, kLabelSize - 2));
        label += ModelMoreTextMark();
    }
    return label;
}

bool VButtonRow::TextIsUtf8() const {
    const VSpreadSheetWindow* host = Host();
    return host != nullptr && host->TextIsUtf8();
}

bool VButtonRow::IsLabelCut(int i) const {
    ModelTextScope texts(TextIsUtf8());
    const std::string label = GetLabelText(i);
    return label != GetFullLabel(i) || LabelWidth(label.c_str()) > LabelRoom();
}

namespace {

// The bold face of the highlighted button: the system's variable-pitch font at weight 700.
HFONT MakeBoldLabelFont() {
    LOGFONTA description{};
    GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof description, &description);
    description.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&description);
}

int TextWidth(HDC dc, HFONT font, const char* text) {
    SelectionGuard selected(dc, font);
    SIZE extent{0, 0};
    ModelTextExtent(dc, text, static_cast<int>(std::strlen(text)), &extent);
    return extent.cx;
}

}  // namespace

int VButtonRow::LabelWidth(const char* label) const {
    if (handle == nullptr || label == nullptr) {
        return 0;
    }
    WindowDC dc(handle);
    GdiObject<HFONT> bold(MakeBoldLabelFont());
    int width = TextWidth(dc.Get(), bold.Get(), label);
    if (font != nullptr) {
        width = std::max(width, TextWidth(dc.Get(), font->GetFontHandle(kDisplay), label));
    }
    return width;
}

// The button less the one-pixel inset on each side (and the row strip's further three).
int VButtonRow::LabelRoom() const {
    return cellWidth - 2 - (IsColumnStrip() ? 0 : 6);
}

void VButtonRow::DrawBold(HDC dc, const char* label, RECT& r, UINT format) {
    GdiObject<HFONT> bold(MakeBoldLabelFont());
    SelectionGuard selected(dc, bold.Get());
    DrawModelText(dc, label, -1, &r, format);
}

// Button i of the strip: an existing column shows its number from 1, centred; an existing
// row the host's label (at most 31 characters), left-aligned; the highlighted one is bold.
// A position beyond the last column or row shows its number centred in grey.
void VButtonRow::DrawButton(HDC dc, const RECT& client, int i) {
    const bool columns = IsColumnStrip();
    const int index = i + (columns ? hPos : vPos);
    const bool exists = columns ? index < numCols : index < numRows;
    const std::string text = GetLabelText(i);
    const char* label = text.c_str();
    RECT r;
    if (columns) {
        r.left = client.left + ButtonLeft(i);
        r.top = client.top;
        r.right = r.left + ButtonWidth(i);
        r.bottom = r.top + cellHeight + GetSystemMetrics(SM_CYFRAME);
    } else {
        r.left = client.left;
        r.top = client.top + i * cellHeight;
        r.right = r.left + cellWidth;
        r.bottom = r.top + cellHeight + 2;
    }
    InflateRect(&r, -1, -1);
    OffsetRect(&r, 0, 1);
    if (!columns) {
        InflateRect(&r, -3, 0);
    }
    const UINT vertical = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (!exists) {
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawModelText(dc, label, -1, &r, DT_CENTER | vertical);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return;
    }
    // A row label wider than its button ends in an ellipsis, so that a cut name never
    // reads as another one (its tooltip shows it whole).
    const UINT align = columns ? DT_CENTER : (DT_LEFT | DT_END_ELLIPSIS);
    if (index != highlighted) {
        DrawModelText(dc, label, -1, &r, align | vertical);
        return;
    }
    DrawBold(dc, label, r, align | vertical);
}
