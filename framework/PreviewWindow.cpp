// VPreviewWindow: the print preview, and the arithmetic of its layout.
#include "framework/PreviewWindow.h"

#include <algorithm>
#include <cstdio>

#include "framework/App.h"
#include "framework/Bars.h"
#include "framework/Controls.h"
#include "framework/Handles.h"
#include "resources/resource.h"

namespace {

// The margin around the sheet and the extra drop of its band.
constexpr int kMargin = 50;
constexpr int kBandDrop = 30;

// The tool bar's buttons: text, command and place (each 74 pixels right of the last).
struct PreviewButton {
    const char* text;
    int command;
};
constexpr PreviewButton kButtons[] = {
    {"Copy", IDM_COPY}, {"Picture", IDM_SAVE_PICTURE}, {"Print", IDM_PRINT}, {"Close", IDM_CLOSE}};

// A paged preview's tool bar: Print, Previous, Next, the zoom and Close, then the page
// number.
struct PageButton {
    const char* text;
    int command;
};
constexpr PageButton kPageButtons[] = {{"Print", IDM_PRINT},
                                       {"Previous", IDM_PREVIEW_PREVIOUS},
                                       {"Next", IDM_PREVIEW_NEXT},
                                       {"Actual size", IDM_PREVIEW_ZOOM},
                                       {"Close", IDM_CLOSE}};
constexpr int kButtonLeft = 4;
constexpr int kButtonTop = 4;
constexpr int kButtonWidth = 66;
constexpr int kButtonHeight = 19;
constexpr int kButtonStep = 74;
constexpr int kPageLabelWidth = 180;

// The margin around the sheet at actual size, and how far an arrow key or a notch of the
// wheel scrolls it (screen pixels).
constexpr int kActualMargin = 20;
constexpr int kScrollStep = 40;

int Truncated(double value) {
    return static_cast<int>(value);
}

// Printer pixels to hundredths of a millimetre at `dotsPerInch`.
LONG Hundredths(int pixels, int dotsPerInch) {
    return MulDiv(pixels, 2540, dotsPerInch > 0 ? dotsPerInch : 300);
}

}  // namespace

PreviewLayout LayOutPreview(const VRect& phys, const VRect& printable, const VRect& client,
                            int pages, int captionButton, int menuBar) {
    PreviewLayout layout;
    VRect page(phys.left, phys.top, phys.right, phys.bottom);
    if (pages > 1) {
        page.bottom = page.top + page.GetHeight() * pages;
    }
    VRect area(client.left, client.top, client.right, client.bottom);
    area.Inset(kMargin, kMargin);
    if (area.GetWidth() <= 0 || area.GetHeight() <= 0 || page.GetWidth() <= 0 ||
        page.GetHeight() <= 0) {
        return layout;
    }
    float scale = 0;
    VRect sheet;
    if (page.GetHeight() > page.GetWidth()) {
        scale = static_cast<float>(area.GetHeight()) / static_cast<float>(page.GetHeight());
        sheet.Load(0, 0, Truncated(page.GetWidth() * scale), area.GetHeight());
    } else {
        scale = static_cast<float>(area.GetWidth()) / static_cast<float>(page.GetWidth());
        int w = area.GetWidth();
        int h = Truncated(page.GetHeight() * scale);
        if (h > area.GetHeight()) {
            scale = static_cast<float>(area.GetHeight()) / static_cast<float>(page.GetHeight());
            h = area.GetHeight();
            w = Truncated(page.GetWidth() * scale);
        }
        sheet.Load(0, 0, w, h);
    }
    sheet.Offset(
        area.left + area.GetWidth() / 2 - sheet.GetWidth() / 2,
        captionButton + menuBar + area.GetHeight() / 2 + kBandDrop - sheet.GetHeight() / 2);
    VRect printed(printable.left, printable.top, printable.right, printable.bottom);
    if (pages > 1) {
        printed.bottom =
            printed.top + phys.GetHeight() * pages - (phys.GetHeight() - printed.GetHeight());
    }
    VRect image(0, 0, Truncated(printed.GetWidth() * scale),
                Truncated(printed.GetHeight() * scale));
    image.Offset(sheet.left + sheet.GetWidth() / 2 - image.GetWidth() / 2,
                 sheet.top + sheet.GetHeight() / 2 - image.GetHeight() / 2);
    layout.page.SetRect(printed);
    layout.sheet.SetRect(sheet);
    layout.image.SetRect(image);
    layout.scale = scale;
    return layout;
}

PreviewLayout LayOutActualSize(const VRect& phys, const VRect& client, float scale, int scrollX,
                               int scrollY) {
    PreviewLayout layout;
    if (scale <= 0 || phys.GetWidth() <= 0 || phys.GetHeight() <= 0 || client.GetWidth() <= 0 ||
        client.GetHeight() <= 0) {
        return layout;
    }
    const int width = Truncated(phys.GetWidth() * scale);
    const int height = Truncated(phys.GetHeight() * scale);
    int left = client.left + kActualMargin;
    if (width + 2 * kActualMargin < client.GetWidth()) {
        left = client.left + (client.GetWidth() - width) / 2;
    }
    VRect sheet(left, client.top + kActualMargin, left + width,
                client.top + kActualMargin + height);
    sheet.Offset(-scrollX, -scrollY);
    layout.page.SetRect(phys);
    layout.sheet.SetRect(sheet);
    layout.image.SetRect(sheet);
    layout.scale = scale;
    return layout;
}

// The pictures, then the buttons (close, copy, print, picture, then the page buttons); the
// tool bar and the page label go with the base.
VPreviewWindow::~VPreviewWindow() {
    if (picture != nullptr) {
        DeleteMetaFile(picture);
        picture = nullptr;
    }
    DropPagePicture();
    delete closeButton;
    delete copyButton;
    delete printButton;
    delete pictureButton;
    delete previousButton;
    delete nextButton;
    delete zoomButton;
}

void VPreviewWindow::OnActivate(int active) {
    VViewWindow::OnActivate(active);
}

// Close goes to the frame, which destroys and deletes this preview: nothing here may touch
// the object afterwards. Every other command is the plain window's (Print, Picture, Copy,
// or the "not implemented" box), not the view's font commands.
// The page commands of a paged preview give the keyboard back to the preview, which a
// click on a button took.
int VPreviewWindow::OnMenuCommand(int id) {
    if (id == IDM_CLOSE) {
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        return 1;
    }
    if (pageCount > 0) {
        switch (id) {
            case IDM_PREVIEW_PREVIOUS:
                ShowPage(currentPage - 1);
                break;
            case IDM_PREVIEW_NEXT:
                ShowPage(currentPage + 1);
                break;
            case IDM_PREVIEW_FIRST:
                ShowPage(0);
                break;
            case IDM_PREVIEW_LAST:
                ShowPage(pageCount - 1);
                break;
            case IDM_PREVIEW_ZOOM:
                SetActualSize(!actualSize);
                break;
            default:
                return VWindow::OnMenuCommand(id);
        }
        ::SetFocus(handle);
        return 1;
    }
    return VWindow::OnMenuCommand(id);
}

// The grey background, the sheet and the picture (of the page shown, in a paged preview).
// While the window is too small for a sheet only the grey shows.
void VPreviewWindow::OnPaint() {
    HENHMETAFILE page = pageCount > 0 && layout.scale > 0 ? GetPagePicture() : nullptr;
    PAINTSTRUCT painting;
    HDC dc = BeginPaint(handle, &painting);
    if (layout.scale > 0) {
        Port.SetPort(dc, handle, kDisplay);
        HCURSOR previous = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
        DrawPage(layout.sheet);
        if (pageCount > 0) {
            const RECT sheet = layout.sheet.GetRectTool();
            if (page != nullptr) {
                PlayEnhMetaFile(dc, page, &sheet);
            }
        } else {
            DrawImage(dc);
        }
        ::SetCursor(previous != nullptr ? previous : LoadCursor(nullptr, IDC_ARROW));
    }
    EndPaint(handle, &painting);
}

void VPreviewWindow::OnSize(int width, int height) {
    VWindow::OnSize(width, height);
    CalcPageSize();
}

// Restore and minimise are refused: the preview stays maximised.
int VPreviewWindow::OnSysCommand(int code) {
    // The low four bits of a system command are the system's own.
    const int kSysCommandMask = 0xFFF0;
    const int command = code & kSysCommandMask;
    return command == SC_RESTORE || command == SC_MINIMIZE ? 1 : 0;
}

void VPreviewWindow::Draw(VRect&) {}

// Prints the view; a paged preview then follows the paper the print dialog chose.
void VPreviewWindow::Print() {
    if (theView == nullptr) {
        return;
    }
    theView->Print();
    if (pageCount > 0 && handle != nullptr) {
        const int pages = theView->PlanPrintedPages();
        pageCount = pages > 0 ? pages : 1;
        DropPagePicture();
        currentPage = std::min(currentPage, pageCount - 1);
        UpdatePageLabel();
        CalcPageSize();
        InvalidateRect(handle, nullptr, TRUE);
    }
}

void VPreviewWindow::Copy() {
    if (theView != nullptr) {
        theView->Copy();
    }
}

void VPreviewWindow::SaveAsPicture() {
    if (theView != nullptr) {
        theView->SaveAsPicture();
    }
}

// The icon "VPREV", which the program does not ship: the window has none.
void VPreviewWindow::SetClassIcon() {
    windowClass.hIcon = LoadIconA(_hInst, "VPREV");
}

void VPreviewWindow::SetClassProc() {
    windowClass.lpfnWndProc = PreviewWndProc;
}

void VPreviewWindow::SetClass() {
    VViewWindow::SetClass();
    windowClass.lpszClassName = "VPreviewWindow";
}

void VPreviewWindow::SetClassColor() {
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
}

// A maximised MDI child; the Style menu is ticked for its base font as for any view.
void VPreviewWindow::Create_Window(const char* title) {
    SetBaseFont();
    MDICREATESTRUCTA create{};
    create.szClass = windowClass.lpszClassName;
    create.szTitle = title;
    create.hOwner = _hInst;
    create.x = CW_USEDEFAULT;
    create.y = CW_USEDEFAULT;
    create.cx = CW_USEDEFAULT;
    create.cy = CW_USEDEFAULT;
    create.style = WS_MAXIMIZE;
    handle = _hWndMDIClient != nullptr
                 ? reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDICREATE, 0,
                                                       reinterpret_cast<LPARAM>(&create)))
                 : nullptr;
    VCheckMenuItem(IDM_BOLD, bold);
    VCheckMenuItem(IDM_ITALIC, italic);
    VCheckMenuItem(IDM_PLAIN, !bold && !italic);
    VCheckMenuItem(FontSizeMenuItem(fontSize), 1);
    VCheckMenuItem(IDM_FONT_FIRST + fontIndex, 1);
    CalcPageSize();
}

// The tool bar across the top with Copy, Picture, Print and Close. No size message
// follows: the layout stays until the window's size next changes.
void VPreviewWindow::CreateToolBar() {
    RECT client{0, 0, 0, 0};
    if (handle != nullptr) {
        ::GetClientRect(handle, &client);
    }
    VToolBar* bar = new VToolBar(client.right, 30);
    bar->SetParent(this);
    bar->Create("Window");
    toolBar = bar;
    VButton** fields[] = {&copyButton, &pictureButton, &printButton, &closeButton};
    int left = 4;
    for (int k = 0; k < 4; ++k) {
        VRect place(left, 4, left + 66, 4 + 19);
        *fields[k] = new VButton(bar, place, kButtons[k].text, kButtons[k].command);
        left += 74;
    }
}

// The layout for the client's present size: the sheet fitted into the window (or at
// actual size, scrolled, in a paged preview, whose scroll bars follow).
void VPreviewWindow::CalcPageSize() {
    VRect phys;
    Port.PhysPageRect(phys);
    VRect printable;
    Port.PrintingRect(printable);
    if (pageCount > 0) {
        UpdateScrollBars();
    }
    VRect client;
    if (handle != nullptr) {
        GetClientRect(client);
    }
    if (pageCount > 0 && actualSize) {
        const float scale = static_cast<float>(Port.GetScreenResolution()) /
                            static_cast<float>(std::max(1, Port.GetPrinterResolution()));
        layout = LayOutActualSize(phys, client, scale, scrollX, scrollY);
        return;
    }
    layout = LayOutPreview(phys, printable, client, pageCount > 0 ? 1 : numberOfPages,
                           GetSystemMetrics(SM_CYSIZE), GetSystemMetrics(SM_CYMENU));
    if (pageCount > 0) {
        // A page's picture covers the whole sheet.
        layout.image.SetRect(layout.sheet);
    }
}

// Takes the view. A view printed as pages is shown page by page from the first; any other
// has its drawing recorded once. Later changes of the document do not show in a recorded
// picture (a page not yet shown is recorded as the document is then).
void VPreviewWindow::SetTheView(VViewWindow* view) {
    theView = view;
    if (view == nullptr || picture != nullptr || pageCount > 0) {
        return;
    }
    HCURSOR previous = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const int pages = view->PlanPrintedPages();
    if (pages > 0) {
        pageCount = pages;
        currentPage = 0;
        AddPageControls();
        CalcPageSize();
        if (handle != nullptr) {
            InvalidateRect(handle, nullptr, TRUE);
            ::SetFocus(handle);
        }
    } else {
        view->SetNumberOfPages(numberOfPages);
        view->GetPicture(picture);
    }
    ::SetCursor(previous != nullptr ? previous : LoadCursor(nullptr, IDC_ARROW));
}

// Turns to page `index`, kept inside the plan, shown from its top.
void VPreviewWindow::ShowPage(int index) {
    if (pageCount <= 0) {
        return;
    }
    index = std::max(0, std::min(index, pageCount - 1));
    if (index == currentPage) {
        return;
    }
    currentPage = index;
    scrollY = 0;
    DropPagePicture();
    UpdatePageLabel();
    CalcPageSize();
    if (handle != nullptr) {
        InvalidateRect(handle, nullptr, TRUE);
    }
}

// Whole page (the sheet fitted into the window) or actual size (the sheet as large as on
// paper, with scroll bars), from the top left.
void VPreviewWindow::SetActualSize(bool actual) {
    actualSize = actual;
    scrollX = 0;
    scrollY = 0;
    if (zoomButton != nullptr) {
        zoomButton->SetTitle(actual ? "Whole page" : "Actual size");
    }
    CalcPageSize();
    if (handle != nullptr) {
        InvalidateRect(handle, nullptr, TRUE);
    }
}

// The page shown, recorded against the printer (an enhanced metafile whose frame is the
// whole sheet) the first time it is asked for; null when there is no printer or view.
HENHMETAFILE VPreviewWindow::GetPagePicture() {
    if (pagePicture == nullptr && pageCount > 0 && theView != nullptr) {
        RecordPage();
    }
    return pagePicture;
}

void VPreviewWindow::RecordPage() {
    OwnedDC printer(Port.GetPrinterIC());
    if (printer.Get() == nullptr) {
        return;
    }
    HDC reference = printer.Get();
    const int resolutionX = GetDeviceCaps(reference, LOGPIXELSX);
    const int resolutionY = GetDeviceCaps(reference, LOGPIXELSY);
    const int offsetX = GetDeviceCaps(reference, PHYSICALOFFSETX);
    const int offsetY = GetDeviceCaps(reference, PHYSICALOFFSETY);
    const int width = GetDeviceCaps(reference, PHYSICALWIDTH);
    const int height = GetDeviceCaps(reference, PHYSICALHEIGHT);
    // The printer's device origin is the corner of its printable part; the frame reaches
    // back to the sheet's corner, so that the picture played into the sheet puts the
    // drawing where the paper gets it.
    const RECT frame{-Hundredths(offsetX, resolutionX), -Hundredths(offsetY, resolutionY),
                     Hundredths(width - offsetX, resolutionX),
                     Hundredths(height - offsetY, resolutionY)};
    HCURSOR previous = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HDC recording = CreateEnhMetaFileA(reference, nullptr, &frame, "Tavik\0Print preview\0\0");
    if (recording != nullptr) {
        Port.SavePort();
        Port.SetPort(recording, handle, kPrinter);
        theView->DrawPrintedPage(currentPage);
        Port.RestorePort();
        pagePicture = CloseEnhMetaFile(recording);
    }
    ::SetCursor(previous != nullptr ? previous : LoadCursor(nullptr, IDC_ARROW));
}

void VPreviewWindow::DropPagePicture() {
    if (pagePicture != nullptr) {
        DeleteEnhMetaFile(pagePicture);
        pagePicture = nullptr;
    }
}

// Hides Copy and Picture and lays out Print, Previous, Next, the zoom and Close, with the
// page number after them.
void VPreviewWindow::AddPageControls() {
    if (toolBar == nullptr || toolBar->GetHandle() == nullptr) {
        return;
    }
    HWND bar = toolBar->GetHandle();
    for (VButton* unused : {copyButton, pictureButton}) {
        if (unused != nullptr && unused->GetHandle() != nullptr) {
            ShowWindow(unused->GetHandle(), SW_HIDE);
        }
    }
    VButton** fields[] = {&printButton, &previousButton, &nextButton, &zoomButton, &closeButton};
    int left = kButtonLeft;
    for (int k = 0; k < 5; ++k) {
        VRect place(left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight);
        VButton*& button = *fields[k];
        if (button == nullptr) {
            button = new VButton(toolBar, place, kPageButtons[k].text, kPageButtons[k].command);
        } else if (button->GetHandle() != nullptr) {
            MoveWindow(button->GetHandle(), place.left, place.top, kButtonWidth, kButtonHeight,
                       TRUE);
        }
        left += kButtonStep;
    }
    pageLabel = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE,
                                left + 8, kButtonTop, kPageLabelWidth, kButtonHeight, bar,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PREVIEW_PAGE)),
                                _hInst, nullptr);
    if (pageLabel != nullptr && ControlFont != nullptr) {
        SendMessageA(pageLabel, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont), FALSE);
    }
    UpdatePageLabel();
}

// "Page N of M", and Previous and Next greyed at the ends.
void VPreviewWindow::UpdatePageLabel() {
    char text[64];
    std::snprintf(text, sizeof text, "Page %d of %d", currentPage + 1, pageCount);
    if (pageLabel != nullptr) {
        SetWindowTextA(pageLabel, text);
    }
    if (previousButton != nullptr) {
        previousButton->Enable(currentPage > 0);
    }
    if (nextButton != nullptr) {
        nextButton->Enable(currentPage + 1 < pageCount);
    }
}

// At actual size the scroll bars span the sheet and its margin; at whole page they are
// hidden. Showing or hiding a bar changes the client, which sizes the window again: the
// nested layout leaves the bars alone, and they are set once more for the new client.
void VPreviewWindow::UpdateScrollBars() {
    if (updatingScrollBars || handle == nullptr) {
        return;
    }
    updatingScrollBars = true;
    VRect phys;
    Port.PhysPageRect(phys);
    const float scale = static_cast<float>(Port.GetScreenResolution()) /
                        static_cast<float>(std::max(1, Port.GetPrinterResolution()));
    const int contentWidth =
        actualSize ? Truncated(phys.GetWidth() * scale) + 2 * kActualMargin : 0;
    const int contentHeight =
        actualSize ? Truncated(phys.GetHeight() * scale) + 2 * kActualMargin : 0;
    for (int round = 0; round < 2; ++round) {
        VRect client;
        GetClientRect(client);
        scrollX = std::max(0, std::min(scrollX, contentWidth - client.GetWidth()));
        scrollY = std::max(0, std::min(scrollY, contentHeight - client.GetHeight()));
        SCROLLINFO across{sizeof across,
                          SIF_RANGE | SIF_PAGE | SIF_POS,
                          0,
                          std::max(0, contentWidth - 1),
                          static_cast<UINT>(std::max(0, client.GetWidth())),
                          scrollX,
                          0};
        SCROLLINFO down{sizeof down,
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        std::max(0, contentHeight - 1),
                        static_cast<UINT>(std::max(0, client.GetHeight())),
                        scrollY,
                        0};
        SetScrollInfo(handle, SB_HORZ, &across, TRUE);
        SetScrollInfo(handle, SB_VERT, &down, TRUE);
        VRect after;
        GetClientRect(after);
        if (after.GetWidth() == client.GetWidth() && after.GetHeight() == client.GetHeight()) {
            break;
        }
    }
    updatingScrollBars = false;
}

bool VPreviewWindow::OnKey(int key) {
    if (pageCount <= 0) {
        return false;
    }
    switch (key) {
        case VK_NEXT:
            ShowPage(currentPage + 1);
            return true;
        case VK_PRIOR:
            ShowPage(currentPage - 1);
            return true;
        case VK_HOME:
            ShowPage(0);
            return true;
        case VK_END:
            ShowPage(pageCount - 1);
            return true;
        case VK_RIGHT:
        case VK_LEFT:
            if (actualSize) {
                OnScroll(SB_HORZ, key == VK_RIGHT ? SB_LINEDOWN : SB_LINEUP);
            } else {
                ShowPage(currentPage + (key == VK_RIGHT ? 1 : -1));
            }
            return true;
        case VK_DOWN:
        case VK_UP:
            if (actualSize) {
                OnScroll(SB_VERT, key == VK_DOWN ? SB_LINEDOWN : SB_LINEUP);
            } else {
                ShowPage(currentPage + (key == VK_DOWN ? 1 : -1));
            }
            return true;
        case VK_ESCAPE:
            // The frame closes and deletes this preview.
            SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
            return true;
        default:
            return false;
    }
}

// A scroll bar's request: a step, a page (the client's size), the ends or the thumb.
void VPreviewWindow::OnScroll(int bar, int code) {
    if (pageCount <= 0 || !actualSize || handle == nullptr) {
        return;
    }
    VRect client;
    GetClientRect(client);
    int& position = bar == SB_HORZ ? scrollX : scrollY;
    const int page = bar == SB_HORZ ? client.GetWidth() : client.GetHeight();
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(handle, bar, &info);
    switch (code) {
        case SB_LINEUP:
            position -= kScrollStep;
            break;
        case SB_LINEDOWN:
            position += kScrollStep;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        default:
            return;
    }
    CalcPageSize();
    InvalidateRect(handle, nullptr, TRUE);
}

// The wheel scrolls the sheet at actual size and turns the pages at whole page (towards
// the user: the next page).
void VPreviewWindow::OnWheel(int delta) {
    if (pageCount <= 0 || delta == 0) {
        return;
    }
    if (actualSize) {
        for (int notch = 0; notch < std::max(1, std::abs(delta) / WHEEL_DELTA); ++notch) {
            OnScroll(SB_VERT, delta < 0 ? SB_LINEDOWN : SB_LINEUP);
        }
    } else {
        ShowPage(currentPage + (delta < 0 ? 1 : -1));
    }
}

LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VPreviewWindow* preview = dynamic_cast<VPreviewWindow*>(WindowObject(window));
    if (preview != nullptr && preview->GetPageCount() > 0) {
        switch (message) {
            case WM_KEYDOWN:
                if (preview->OnKey(static_cast<int>(wParam))) {
                    return 0;
                }
                break;
            case WM_HSCROLL:
                preview->OnScroll(SB_HORZ, LOWORD(wParam));
                return 0;
            case WM_VSCROLL:
                preview->OnScroll(SB_VERT, LOWORD(wParam));
                return 0;
            case WM_MOUSEWHEEL:
                preview->OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
                return 0;
            default:
                break;
        }
    }
    return MDIWndProc(window, message, wParam, lParam);
}

// The picture, recorded in printer pixels from the printable part's top left, mapped onto
// the image rectangle.
void VPreviewWindow::DrawImage(HDC dc) {
    if (layout.scale <= 0) {
        return;
    }
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, layout.page.GetWidth(), layout.page.GetHeight(), nullptr);
    SetViewportExtEx(dc, layout.image.GetWidth(), layout.image.GetHeight(), nullptr);
    SetWindowOrgEx(dc, static_cast<int>(-layout.image.left / layout.scale),
                   static_cast<int>(-layout.image.top / layout.scale), nullptr);
    if (picture != nullptr) {
        PlayMetaFile(dc, picture);
    }
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
}

// The white sheet with its black frame, the dotted lines between stacked pages, and the
// shadow below and to the right.
void VPreviewWindow::DrawPage(VRect& r) {
    Port.White();
    Port.PaintRect(r);
    Port.WidePen(1);
    Port.Black();
    Port.FrameRect(r);
    if (numberOfPages > 1) {
        Port.Dotted();
        const int step = r.GetHeight() / numberOfPages;
        for (int i = 1; i < numberOfPages; ++i) {
            Port.DrawLine(POINT{r.left, r.top + i * step}, POINT{r.right, r.top + i * step});
        }
        Port.Black();
    }
    HDC dc = Port.GetDC();
    if (dc == nullptr) {
        return;
    }
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT below{r.left + 5, r.bottom, r.right + 5, r.bottom + 5};
    const RECT right{r.right, r.top + 5, r.right + 5, r.bottom + 5};
    ::FillRect(dc, &below, black);
    ::FillRect(dc, &right, black);
}
