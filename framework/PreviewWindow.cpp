// VPreviewWindow: the print preview, and the arithmetic of its layout.
#include "framework/PreviewWindow.h"

#include "framework/Bars.h"
#include "framework/Controls.h"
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

int Truncated(double value) {
    return static_cast<int>(value);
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

// The picture, then the buttons (close, copy, print, picture); the tool bar goes with the
// base.
VPreviewWindow::~VPreviewWindow() {
    if (picture != nullptr) {
        DeleteMetaFile(picture);
        picture = nullptr;
    }
    delete closeButton;
    delete copyButton;
    delete printButton;
    delete pictureButton;
}

void VPreviewWindow::OnActivate(int active) {
    VViewWindow::OnActivate(active);
}

// Close goes to the frame, which destroys and deletes this preview: nothing here may touch
// the object afterwards. Every other command is the plain window's (Print, Picture, Copy,
// or the "not implemented" box), not the view's font commands.
int VPreviewWindow::OnMenuCommand(int id) {
    if (id == IDM_CLOSE) {
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        return 1;
    }
    return VWindow::OnMenuCommand(id);
}

// The grey background, the sheet and the picture. While the window is too small for a
// sheet only the grey shows.
void VPreviewWindow::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (layout.scale > 0) {
        Port.SetPort(dc, handle, kDisplay);
        HCURSOR previous = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
        DrawPage(layout.sheet);
        DrawImage(dc);
        ::SetCursor(previous != nullptr ? previous : LoadCursor(nullptr, IDC_ARROW));
    }
    EndPaint(handle, &paint);
}

void VPreviewWindow::OnSize(int width, int height) {
    VWindow::OnSize(width, height);
    CalcPageSize();
}

// Restore and minimise are refused: the preview stays maximised.
int VPreviewWindow::OnSysCommand(int code) {
    const int command = code & 0xFFF0;
    return command == SC_RESTORE || command == SC_MINIMIZE ? 1 : 0;
}

void VPreviewWindow::Draw(VRect&) {}

void VPreviewWindow::Print() {
    if (theView != nullptr) {
        theView->Print();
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
    VCheckMenuItem(fontSize / 2 + 123, 1);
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

void VPreviewWindow::CalcPageSize() {
    VRect phys;
    Port.PhysPageRect(phys);
    VRect printable;
    Port.PrintingRect(printable);
    VRect client;
    if (handle != nullptr) {
        GetClientRect(client);
    }
    layout = LayOutPreview(phys, printable, client, numberOfPages, GetSystemMetrics(SM_CYSIZE),
                           GetSystemMetrics(SM_CYMENU));
}

// Records the view's drawing once; later changes of the document do not show.
void VPreviewWindow::SetTheView(VViewWindow* view) {
    theView = view;
    if (view == nullptr || picture != nullptr) {
        return;
    }
    HCURSOR previous = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    view->SetNumberOfPages(numberOfPages);
    view->GetPicture(picture);
    ::SetCursor(previous != nullptr ? previous : LoadCursor(nullptr, IDC_ARROW));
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
