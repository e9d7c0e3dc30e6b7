// VWindow, VCursor, VEvent and the window binding helpers.
#include "framework/Window.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <ostream>

#include "framework/App.h"
#include "framework/Bars.h"
#include "framework/Files.h"
#include "framework/Handles.h"
#include "resources/resource.h"

void BindWindow(HWND window, VWindow* object) {
    SetWindowLongPtrA(window, kObjectWord, reinterpret_cast<LONG_PTR>(object));
}

VWindow* WindowObject(HWND window) {
    if (window == nullptr || !IsWindow(window)) {
        return nullptr;
    }
    if (GetClassLongPtrA(window, GCL_CBWNDEXTRA) < kWindowExtraBytes) {
        return nullptr;
    }
    return reinterpret_cast<VWindow*>(GetWindowLongPtrA(window, kObjectWord));
}

int BarHeight(const VWindow* bar) {
    if (bar == nullptr || bar->GetHandle() == nullptr) {
        return 0;
    }
    RECT r;
    GetWindowRect(bar->GetHandle(), &r);
    return r.bottom - r.top;
}

// ---------------------------------------------------------------------------------------
// VCursor and VEvent

VCursor::~VCursor() {
    if (cursor != nullptr) {
        DestroyCursor(cursor);
    }
}

// Loads the cursor resource `resourceId`, replacing (and destroying) the one held so far.
void VCursor::Load(int resourceId) {
    if (cursor != nullptr) {
        DestroyCursor(cursor);
    }
    cursor = LoadCursorA(_hInst, MAKEINTRESOURCEA(resourceId));
}

// Stores the point and sets the flags of `message`; every other flag is cleared.
void VEvent::SetPosition(POINT point, UINT message) {
    position = point;
    leftButtonDown = leftButtonUp = mouseMoved = rightButtonDown = doubleClick = 0;
    switch (message) {
        case WM_MOUSEMOVE:
            mouseMoved = 1;
            break;
        case WM_LBUTTONDOWN:
            leftButtonDown = 1;
            break;
        case WM_LBUTTONUP:
            leftButtonUp = 1;
            break;
        case WM_LBUTTONDBLCLK:
            leftButtonDown = 1;
            doubleClick = 1;
            break;
        case WM_RBUTTONDOWN:
            rightButtonDown = 1;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------
// VWindow

VWindow::VWindow() = default;

// Deletes the bars; a system window that still exists is unbound so that its procedure no
// longer reaches this object.
VWindow::~VWindow() {
    delete toolBar;
    delete statusBar;
    if (handle != nullptr && IsWindow(handle) && WindowObject(handle) == this) {
        BindWindow(handle, nullptr);
    }
}

int VWindow::CanClose() {
    return 1;
}

// Registers the class, creates the window and binds it to this object. Messages sent
// during creation reach an unbound window and get the default processing.
void VWindow::Create(const char* title) {
    Register();
    Create_Window(title);
    if (handle != nullptr) {
        BindWindow(handle, this);
    }
}

void VWindow::SetHandle(HWND window) {
    handle = window;
}

// The client rectangle less the tool bar at the top and the status bar at the bottom.
void VWindow::GetClientRect(VRect& r) {
    RECT client{0, 0, 0, 0};
    if (handle != nullptr) {
        ::GetClientRect(handle, &client);
    }
    r.SetRect(client);
    r.top += BarHeight(toolBar);
    r.bottom -= BarHeight(statusBar);
}

void VWindow::OnActivate(int) {}
int VWindow::OnChar(int) {
    return 0;
}
void VWindow::OnControlNotification(int) {}
void VWindow::OnEvent(VEvent&) {}

// The window output commands: 106 Print, 108 save as picture, 109 save as text, 113 Copy.
// Any other id is reported as not implemented and returns 0.
int VWindow::OnMenuCommand(int id) {
    switch (id) {
        case 106:
            Print();
            return 1;
        case 108:
            SaveAsPicture();
            return 1;
        case 109:
            SaveAsText();
            return 1;
        case 113:
            Copy();
            return 1;
        default: {
            char text[80];
            std::snprintf(text, sizeof text, "Sorry, command %d is not implemented yet.", id);
            MessageBoxA(_hWndFrame, text, "Tavik", MB_ICONEXCLAMATION | MB_OK);
            return 0;
        }
    }
}

namespace {

// Draws a polyline of `count` points in `colour` on `dc`.
void ColouredLine(HDC dc, int colour, const POINT* points, int count) {
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(colour)));
    SelectionGuard select(dc, pen.Get());
    Polyline(dc, points, count);
}

}  // namespace

// Paints a two-pixel sunken border on the edge of the client area (less the bars) and
// lets Draw paint inside it, with the port bound to the paint context.
void VWindow::OnPaint() {
    WatchCursor();
    BeginPaint(handle, &paint);
    VRect r;
    GetClientRect(r);
    Port.SetPort(paint.hdc, handle, kDisplay);
    printing = 0;
    const int l = r.left;
    const int t = r.top;
    const int rt = r.right;
    const int b = r.bottom;
    const POINT outerTopLeft[] = {{rt - 1, t}, {l, t}, {l, b - 1}};
    const POINT innerTopLeft[] = {{rt - 2, t + 1}, {l + 1, t + 1}, {l + 1, b - 2}};
    const POINT outerBottomRight[] = {{rt - 1, t}, {rt - 1, b - 1}, {l - 1, b - 1}};
    const POINT innerBottomRight[] = {{rt - 2, t + 1}, {rt - 2, b - 2}, {l, b - 2}};
    ColouredLine(paint.hdc, COLOR_BTNSHADOW, outerTopLeft, 3);
    ColouredLine(paint.hdc, COLOR_3DDKSHADOW, innerTopLeft, 3);
    ColouredLine(paint.hdc, COLOR_BTNHIGHLIGHT, outerBottomRight, 3);
    ColouredLine(paint.hdc, COLOR_BTNFACE, innerBottomRight, 3);
    r.Inset(2, 2);
    Draw(r);
    ArrowCursor();
    EndPaint(handle, &paint);
    Port.SetPort(nullptr, handle, kDisplay);
}

void VWindow::PaintWholeClientArea() {
    WatchCursor();
    BeginPaint(handle, &paint);
    Port.SetPort(paint.hdc, handle, kDisplay);
    printing = 0;
    VRect client;
    GetClientRect(client);
    Draw(client);
    ArrowCursor();
    EndPaint(handle, &paint);
    Port.SetPort(nullptr, handle, kDisplay);
}

// Stretches the tool bar across the top and the status bar across the bottom.
void VWindow::OnSize(int width, int height) {
    if (toolBar != nullptr && toolBar->GetHandle() != nullptr) {
        MoveWindow(toolBar->GetHandle(), 0, 0, width, BarHeight(toolBar), TRUE);
    }
    if (statusBar != nullptr && statusBar->GetHandle() != nullptr) {
        const int barHeight = BarHeight(statusBar);
        MoveWindow(statusBar->GetHandle(), 0, height - barHeight, width, barHeight, TRUE);
    }
}

void VWindow::OnVScroll(int, int) {}
int VWindow::OnSysCommand(int) {
    return 0;
}
void VWindow::OnMouseMove(POINT&) {}

// A demonstration figure: a framed oval with a diagonal. Real windows override Draw.
void VWindow::Draw(VRect& r) {
    Port.Black();
    VRect oval = r;
    oval.Inset(r.GetWidth() / 8, r.GetHeight() / 8);
    Port.FrameOval(oval);
    Port.DrawLine(POINT{oval.left, oval.top}, POINT{oval.right, oval.bottom});
}

// Prints the drawing on one page after the print dialog; a cancelled dialog does nothing.
void VWindow::Print() {
    if (!Port.StartDocA(TheApp != nullptr ? TheApp->GetTitle() : "Tavik", 0, 0)) {
        return;
    }
    VRect r;
    Port.PrintingRect(r);
    if (Port.StartPage()) {
        printing = 1;
        Draw(r);
        printing = 0;
        Port.EndPage();
    }
    Port.EndDoc();
}

void VWindow::DrawPicture() {
    VRect r;
    Port.PrintingRect(r);
    r.bottom = r.top + r.GetHeight() * numberOfPages;
    Port.CreateMetafile(numberOfPages);
    printing = 1;
    Draw(r);
    printing = 0;
}

// Puts the drawing on the clipboard as an enhanced metafile.
void VWindow::Copy() {
    WatchCursor();
    Port.SetPort(nullptr, handle, kMetafile);
    DrawPicture();
    Port.CopyMetafileToClipboard(1, numberOfPages);
    ArrowCursor();
}

// Asks for a picture file and saves the drawing in it: an enhanced metafile for the first
// filter, a Windows metafile for the second.
void VWindow::SaveAsPicture() {
    std::wstring name(kLongestDialogPath, L'\0');
    const std::wstring untitled = L"Untitled";
    name.replace(0, untitled.size(), untitled);
    const std::wstring filter =
        WideDialogFilter("Enhanced metafile (*.emf)|*.emf|Windows metafile (*.wmf)|*.wmf|");
    const std::wstring folder =
        TheApp != nullptr ? WidenAnsi(TheApp->GetWorkingDirectory()) : std::wstring();
    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = _hWndFrame;
    settings.lpstrFilter = filter.c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = &name[0];
    settings.nMaxFile = static_cast<DWORD>(name.size());
    settings.lpstrTitle = L"Save Picture";
    settings.lpstrDefExt = L"emf";
    settings.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    settings.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetSaveFileNameW(&settings)) {
        return;
    }
    const std::wstring path(name.c_str());
    WatchCursor();
    Port.SetPort(nullptr, handle, kMetafile);
    DrawPicture();
    if (!Port.SaveMetafileToDisk(path, settings.nFilterIndex == 1, numberOfPages)) {
        const std::string text = "Could not save the picture \"" + AnsiOf(path) + "\".";
        Message(kMessageError, text.c_str());
    }
    ArrowCursor();
}

namespace {

// Lets SafeSave fill a file through a window's Write.
class WindowTextWriter : public SafeSaveWriter {
  public:
    explicit WindowTextWriter(VWindow& source) : window(source) {}
    bool WriteTo(std::ostream& out) override {
        window.Write(out);
        return static_cast<bool>(out);
    }

  private:
    VWindow& window;
};

}  // namespace

// Asks for a text file and writes the window's text contents (Write) into it.
void VWindow::SaveAsText() {
    std::wstring path;
    if (!GetFileName(path, "Untitled.txt", 1)) {
        return;
    }
    WindowTextWriter writer(*this);
    std::string reason;
    if (!SafeSave(path, writer, reason, SaveOptions())) {
        const std::string text = "Could not save \"" + AnsiOf(path) + "\": " + reason + ".";
        Message(kMessageError, text.c_str());
    }
}

void VWindow::Write(std::ostream&) {}

// Records Draw into a Windows metafile as tall as numberOfPages pages and hands it over
// (the caller deletes it).
void VWindow::GetPicture(HMETAFILE& metafile) {
    HDC recording = CreateMetaFileA(nullptr);
    metafile = nullptr;
    if (recording == nullptr) {
        return;
    }
    SetMapMode(recording, MM_ANISOTROPIC);
    Port.SetPort(recording, handle, kMetafile);
    VRect r;
    Port.PrintingRect(r);
    VRect page;
    Port.PhysPageRect(page);
    r.bottom += page.GetHeight() * (numberOfPages - 1);
    printing = 1;
    Draw(r);
    Port.GetPicture(metafile);
    printing = 0;
}

// Shows the window's cursor, or the arrow when it has none.
void VWindow::MaintainCursor() {
    ::SetCursor(cursor != nullptr ? cursor : LoadCursor(nullptr, IDC_ARROW));
}

int VWindow::DragCursor() {
    return 0;
}
void VWindow::SetCurrentCursor(HCURSOR newCursor) {
    cursor = newCursor;
}
void VWindow::SetCursor(VCursor& source) {
    cursor = source.Get();
}

void VWindow::SetCursor(int resourceId) {
    cursorObject.Load(resourceId);
    cursor = cursorObject.Get();
}

void VWindow::MaintainMenu(HMENU) {}

// Invalidates (with erasing) the client area inside the border.
void VWindow::Invalidate() {
    VRect r;
    GetClientRect(r);
    r.Inset(2, 2);
    RECT area = r.GetRectTool();
    InvalidateRect(handle, &area, TRUE);
}

void VWindow::Invalidate(VRect& r, int erase) {
    RECT area = r.GetRectTool();
    InvalidateRect(handle, &area, erase ? TRUE : FALSE);
}

void VWindow::Hide() {
    ShowWindow(handle, SW_HIDE);
}
void VWindow::Show() {
    ShowWindow(handle, SW_SHOW);
}
void VWindow::SetTitle(const char* text) {
    SetWindowTextA(handle, text);
}

void VWindow::GetTitle(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    buffer[0] = '\0';
    if (handle != nullptr) {
        GetWindowTextA(handle, buffer, size);
    }
}

void VWindow::Enable() {
    EnableWindow(handle, TRUE);
}
void VWindow::Disable() {
    EnableWindow(handle, FALSE);
}
void VWindow::OnFocus() {}
VObject* VWindow::GetParent() {
    return parent;
}
void VWindow::SetParent(VObject* newParent) {
    parent = newParent;
}
VWindow* VWindow::GetToolBar() {
    return toolBar;
}
void VWindow::SetToolBar(VWindow* bar) {
    toolBar = bar;
}
void VWindow::SetStatusBar(VWindow* bar) {
    statusBar = bar;
}
void VWindow::SetNumberOfPages(int pages) {
    numberOfPages = pages;
}
int VWindow::GetNumberOfPages() {
    return numberOfPages;
}
void VWindow::OnFindAndReplace(LPARAM) {}
void VWindow::OnHScroll(int, int) {}
void VWindow::OnSizing(int, RECT*) {}
void VWindow::WMNotify(WPARAM, LPARAM) {}

// Fills the class record through the SetClass... operations and registers it; a class
// that exists already is left as it is.
void VWindow::Register() {
    windowClass = WNDCLASSA{};
    SetClassStyle();
    SetClassProc();
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = kWindowExtraBytes;
    windowClass.hInstance = _hInst;
    SetClassCursor();
    SetClassIcon();
    SetClassColor();
    SetClassMenu();
    SetClass();
    WNDCLASSA existing;
    if (!GetClassInfoA(_hInst, windowClass.lpszClassName, &existing)) {
        RegisterClassA(&windowClass);
    }
}

void VWindow::SetClassIcon() {
    windowClass.hIcon = nullptr;
}
void VWindow::SetClassCursor() {
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
}
void VWindow::SetClassMenu() {
    windowClass.lpszMenuName = nullptr;
}
void VWindow::SetClassProc() {
    windowClass.lpfnWndProc = WndProc;
}
void VWindow::SetClassStyle() {
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
}
void VWindow::SetClass() {
    windowClass.lpszClassName = "VWindow";
}
void VWindow::SetClassColor() {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}
void VWindow::SetExStyle() {
    exStyle = 0;
}

// A visible overlapped top-level window of the class at the default place and size.
void VWindow::Create_Window(const char* title) {
    SetExStyle();
    handle = CreateWindowExA(static_cast<DWORD>(exStyle), windowClass.lpszClassName, title,
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, _hInst, nullptr);
}

void VWindow::AddToolBar() {
    VToolBar* bar = new VToolBar(1000, 20);
    bar->SetParent(this);
    bar->Create("Window");
    toolBar = bar;
    RECT client;
    ::GetClientRect(handle, &client);
    PostMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void VWindow::AddStatusBar() {
    VStatusBar* bar = new VStatusBar;
    bar->SetParent(this);
    bar->SetHandle(CreateWindowExA(0, "msctls_statusbar32", "", WS_CHILD | WS_VISIBLE, -100, -100,
                                   10, 10, handle, reinterpret_cast<HMENU>(IDC_STATUS_BAR), _hInst,
                                   nullptr));
    statusBar = bar;
}
