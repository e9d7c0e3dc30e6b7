// VViewWindow: the MDI child view with its font commands, links and multi-page printing.
#include "framework/ViewWindow.h"

#include <cstring>
#include <ostream>

#include "framework/App.h"
#include "framework/Bars.h"
#include "framework/Document.h"
#include "framework/FrameWindow.h"
#include "framework/Handles.h"
#include "resources/resource.h"

namespace {

VFrameWindow* Frame() {
    return TheApp != nullptr ? TheApp->GetMainWindow() : nullptr;
}

}  // namespace

// Leaves the link and the system window behind: a window still shown is destroyed.
VViewWindow::~VViewWindow() {
    if (linkedWindow != nullptr && linkedWindow->GetLinkedWindow() == this) {
        linkedWindow->CreateLink(nullptr);
    }
    if (handle != nullptr && IsWindow(handle)) {
        BindWindow(handle, nullptr);
        if (_hWndMDIClient != nullptr && IsWindow(_hWndMDIClient)) {
            SendMessageA(_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(handle), 0);
        }
        handle = nullptr;
    }
}

bool VViewWindow::CommitEntry() {
    return true;
}

VDocument* VViewWindow::GetDocument() {
    return dynamic_cast<VDocument*>(parent);
}

// Sets the menus for the active view (font items enabled and ticked from its font, focus,
// current document) or takes them back when it is deactivated.
void VViewWindow::OnActivate(int active) {
    if (active) {
        VEnableMenuItem(IDM_PREVIEW, 1);
        VEnableMenuItem(IDM_BOLD, 1);
        VEnableMenuItem(IDM_ITALIC, 1);
        VEnableMenuItem(IDM_PLAIN, 1);
        VCheckMenuItem(IDM_BOLD, bold);
        VCheckMenuItem(IDM_ITALIC, italic);
        VCheckMenuItem(IDM_PLAIN, !bold && !italic);
        if (handle != nullptr) {
            ::SetFocus(handle);
        }
        VDocument* document = GetDocument();
        VFrameWindow* frame = Frame();
        if (document != nullptr && frame != nullptr) {
            frame->SetCurrentDoc(document);
            // Another program may have changed the file while another window was active.
            frame->CheckFileOnDiskSoon();
        }
    } else {
        VEnableMenuItem(IDM_PREVIEW, 0);
        VCheckMenuItem(IDM_BOLD, 0);
        VCheckMenuItem(IDM_ITALIC, 0);
        VCheckMenuItem(IDM_PLAIN, 0);
        for (int id = IDM_SIZE_6; id <= IDM_SIZE_14; ++id) {
            VCheckMenuItem(id, 0);
        }
    }
    VCheckMenuItem(FontSizeMenuItem(fontSize), active);
    VCheckMenuItem(IDM_FONT_FIRST + fontIndex, active);
    VEnableMenuItem(IDM_COPY, active);
    VEnableMenuItem(IDM_SAVE_TEXT, active);
    VEnableMenuItem(IDM_SAVE_PICTURE, active);
}

// The Style menu commands: sizes 6 to 14, Plain, Bold, Italic and the font faces. Bold
// and italic add up; only Plain removes them. Other ids go to VWindow.
int VViewWindow::OnMenuCommand(int id) {
    if (id >= IDM_SIZE_6 && id <= IDM_SIZE_14) {
        const int size = id * 2 - 246;
        if (size != fontSize) {
            VCheckMenuItem(FontSizeMenuItem(fontSize), 0);
            VCheckMenuItem(id, 1);
            SetFontSize(size);
            Invalidate();
        }
        return 1;
    }
    switch (id) {
        case IDM_PLAIN:
            VCheckMenuItem(IDM_BOLD, 0);
            VCheckMenuItem(IDM_ITALIC, 0);
            VCheckMenuItem(IDM_PLAIN, 1);
            SetPlainFont();
            Invalidate();
            return 1;
        case IDM_BOLD:
            if (!bold) {
                VCheckMenuItem(IDM_BOLD, 1);
                VCheckMenuItem(IDM_PLAIN, 0);
                SetBoldFont();
                Invalidate();
            }
            return 1;
        case IDM_ITALIC:
            if (!italic) {
                VCheckMenuItem(IDM_ITALIC, 1);
                VCheckMenuItem(IDM_PLAIN, 0);
                SetItalicFont();
                Invalidate();
            }
            return 1;
        default:
            break;
    }
    if (id >= IDM_FONT_FIRST && id <= IDM_FONT_LAST) {
        if (IDM_FONT_FIRST + fontIndex != id) {
            char name[128] = "";
            if (_hMenu != nullptr) {
                GetMenuStringA(_hMenu, static_cast<UINT>(id), name, sizeof name, MF_BYCOMMAND);
            }
            VCheckMenuItem(IDM_FONT_FIRST + fontIndex, 0);
            VCheckMenuItem(id, 1);
            SetFontFace(id - IDM_FONT_FIRST, name);
            Invalidate();
        }
        return 1;
    }
    return VWindow::OnMenuCommand(id);
}

// A demonstration figure in the view's font: a framed rectangle with the font's name.
void VViewWindow::Draw(VRect& r) {
    Port.Black();
    VRect box = r;
    box.Inset(10, 10);
    Port.FrameRect(box);
    if (baseFont != nullptr) {
        Port.SelectAFont(baseFont);
    }
    Port.DrawString(box, fontFace, 'c', 0);
}

void VViewWindow::Write(std::ostream&) {}

void VViewWindow::SetClassIcon() {
    windowClass.hIcon = LoadIconA(_hInst, "View");
}
void VViewWindow::SetClassProc() {
    windowClass.lpfnWndProc = MDIWndProc;
}

void VViewWindow::SetClass() {
    windowClass.lpszClassName = "VViewWindow";
    if (!closeable) {
        windowClass.style |= CS_NOCLOSE;
    }
}

void VViewWindow::SetExStyle() {
    exStyle = WS_EX_MDICHILD;
}

// Creates the MDI child at the system's default place (maximised when the active one is)
// and ticks the Style menu for its font.
void VViewWindow::Create_Window(const char* title) {
    SetBaseFont();
    SetExStyle();
    // The MDI convention: a new window opens maximised when the active one is, rather
    // than opening restored and restoring the active one with it.
    BOOL activeMaximised = FALSE;
    if (_hWndMDIClient != nullptr) {
        SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0,
                     reinterpret_cast<LPARAM>(&activeMaximised));
    }
    handle = CreateWindowExA(static_cast<DWORD>(exStyle), windowClass.lpszClassName, title,
                             WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                                 (activeMaximised ? WS_MAXIMIZE : 0),
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             _hWndMDIClient, nullptr, _hInst, nullptr);
    VCheckMenuItem(IDM_BOLD, bold);
    VCheckMenuItem(IDM_ITALIC, italic);
    VCheckMenuItem(IDM_PLAIN, !bold && !italic);
    VCheckMenuItem(FontSizeMenuItem(fontSize), 1);
    VCheckMenuItem(IDM_FONT_FIRST + fontIndex, 1);
}

// Asks the MDI client to destroy the view window.
void VViewWindow::Close() {
    if (handle != nullptr && IsWindow(handle)) {
        BindWindow(handle, nullptr);
        if (_hWndMDIClient != nullptr) {
            SendMessageA(_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(handle), 0);
        } else {
            DestroyWindow(handle);
        }
    }
    handle = nullptr;
}

// Gives the view a tool bar at its top.
void VViewWindow::CreateToolBar() {
    AddToolBar();
}

// Gives the view a status bar along its bottom.
void VViewWindow::CreateStatusLine() {
    AddStatusBar();
}

void VViewWindow::SetStatusText(const char* text) {
    if (statusBar != nullptr) {
        statusBar->SetTitle(text);
        statusBar->Invalidate();
    }
}

int VViewWindow::ClosesDocument() {
    return 1;
}
void VViewWindow::CreateLink(VViewWindow* other) {
    linkedWindow = other;
}
int VViewWindow::CanEndLink() {
    return 1;
}
void VViewWindow::OnLinkEnding() {}

void VViewWindow::EndLink() {
    if (!CanEndLink()) {
        return;
    }
    if (linkedWindow != nullptr) {
        linkedWindow->OnLinkEnding();
        linkedWindow->CreateLink(nullptr);
    }
    linkedWindow = nullptr;
}

VViewWindow* VViewWindow::GetLinkedWindow() {
    return linkedWindow;
}
VFont* VViewWindow::GetBaseFont() {
    return baseFont;
}

// Prints the drawing, numberOfPages pages tall, one page of the printable height at a
// time: each page is recorded into a metafile whose origin moves down by one page height,
// then played on the printer clipped to the printable area.
void VViewWindow::PrintMultipageImage() {
    if (!Port.StartDocA(TheApp != nullptr ? TheApp->GetTitle() : "Tavik", 0, 0)) {
        return;
    }
    VRect printable;
    Port.PrintingRect(printable);
    VRect physical;
    Port.PhysPageRect(physical);
    const int margin = physical.GetWidth() - printable.GetWidth();
    const int pageWidth = printable.GetWidth();
    const int pageHeight = printable.GetHeight();
    const int totalHeight = pageHeight * numberOfPages;
    for (int page = 0; page < numberOfPages; ++page) {
        if (!Port.StartPage()) {
            return;
        }
        HDC printer = Port.GetDC();
        printing = 1;
        HDC recording = CreateMetaFileA(nullptr);
        SetMapMode(recording, MM_ANISOTROPIC);
        SetWindowOrgEx(recording, -printable.left, pageHeight * page - printable.top, nullptr);
        SetWindowExtEx(recording, pageWidth, pageHeight, nullptr);
        Port.SavePort();
        Port.SetPort(recording, handle, kMetafile);
        VRect all(0, 0, pageWidth, totalHeight);
        Draw(all);
        Port.RestorePort();
        Port.SetPort(printer, handle, kPrinter);
        HMETAFILE picture = CloseMetaFile(recording);
        SetMapMode(printer, MM_ANISOTROPIC);
        SetWindowExtEx(printer, pageWidth, pageHeight, nullptr);
        SetViewportExtEx(printer, pageWidth, pageHeight, nullptr);
        SetWindowOrgEx(printer, margin / 2, margin / 2, nullptr);
        if (GetDeviceCaps(printer, CLIPCAPS) != 0) {
            GdiObject<HRGN> clip(
                CreateRectRgn(printable.left, printable.top, printable.right, printable.bottom));
            SelectClipRgn(printer, clip.Get());
        }
        if (picture != nullptr) {
            PlayMetaFile(printer, picture);
            DeleteMetaFile(picture);
        }
        printing = 0;
        if (!Port.EndPage()) {
            break;
        }
    }
    Port.EndDoc();
}

void VViewWindow::SetBoldFont() {
    bold = 1;
    SetFont();
}

void VViewWindow::SetItalicFont() {
    italic = 1;
    SetFont();
}

void VViewWindow::SetPlainFont() {
    bold = 0;
    italic = 0;
    SetFont();
}

void VViewWindow::SetFontSize(int size) {
    fontSize = size;
    SetFont();
}

void VViewWindow::SetFontFace(int index, const char* name) {
    fontIndex = index;
    CopyText(fontFace, sizeof fontFace, name);
    SetFont();
}

// The base font becomes the port's font for the view's face, size and style.
void VViewWindow::SetFont() {
    baseFont = Port.GetFont(fontFace, fontSize, bold, italic, 0);
}

// Arial 8, plain, with the face's position in the Font popup.
void VViewWindow::SetBaseFont() {
    CopyText(fontFace, sizeof fontFace, "Arial");
    fontSize = 8;
    bold = 0;
    italic = 0;
    fontIndex = FindFaceInFontMenu();
    SetFont();
}

int VViewWindow::PlanPrintedPages() {
    return 0;
}

void VViewWindow::DrawPrintedPage(int) {}

int VViewWindow::FontSizeMenuItem(int pointSize) {
    const int kSmallestListedSize = 6;
    return IDM_SIZE_6 + pointSize / 2 - kSmallestListedSize / 2;
}

int VViewWindow::FindFaceInFontMenu() const {
    int position = 0;
    for (; position < FontCount && hFontMenu != nullptr; ++position) {
        char name[128] = "";
        GetMenuStringA(hFontMenu, static_cast<UINT>(IDM_FONT_FIRST + position), name, sizeof name,
                       MF_BYCOMMAND);
        if (lstrcmpiA(name, fontFace) == 0) {
            return position;
        }
    }
    return position;
}
