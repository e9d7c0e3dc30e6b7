// VFrameWindow: the MDI frame, its document list, commands, layout, hints and placement.
#include "framework/FrameWindow.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/App.h"
#include "framework/Bars.h"
#include "framework/Document.h"
#include "framework/Files.h"
#include "framework/Preferences.h"
#include "framework/ViewWindow.h"
#include "framework/WWWHelp.h"
#include "resources/resource.h"

void PostOpenFile(HWND frame, const char* path) {
    PostOpenFile(frame, WidenAnsi(path));
}

void PostOpenFile(HWND frame, const std::wstring& path) {
    wchar_t* copy = new wchar_t[path.size() + 1];
    std::memcpy(copy, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    if (!PostMessageA(frame, kOpenFileMessage, 0, reinterpret_cast<LPARAM>(copy))) {
        delete[] copy;
    }
}

namespace {

// Help topics: the help page of the setting "Help"/"Contents" in the web browser (by
// default the user's guide beside the program, so that it opens with no network). A
// missing guide file is named instead of handing the browser an address that leads
// nowhere.
void OpenHelpPage() {
    if (!HasHelp) {
        Message(kMessageInfo, Help.errorText.c_str());
        return;
    }
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof program);
    const HelpPage page = HelpPageOf(
        TheApp != nullptr ? TheApp->Preferences().GetStrPreference("Help", "Contents", "") : "",
        DirectoryOf(program));
    if (!page.localFile.empty() && !FileExists(page.localFile.c_str())) {
        const std::string text = "The help page is not there:\n" + page.localFile +
                                 "\n\nThe user's guide is installed in the folder \"guide\" "
                                 "beside the program.";
        Message(kMessageError, text.c_str());
        return;
    }
    Help.LoadTopic(page.address.c_str());
}

}  // namespace

// Deletes the documents (the list owns them).
VFrameWindow::~VFrameWindow() {
    documents.SetOwning(1);
    documents.Clear();
    closedDocuments.SetOwning(1);
    closedDocuments.Clear();
}

// The frame's document commands; 1 when handled, 0 for any other id.
int VFrameWindow::OnMenuCommand(int id) {
    switch (id) {
        case IDM_HELP_TOPICS:
            OpenHelpPage();
            return 1;
        case IDM_ABOUT:
            DialogBoxParamA(_hInst, MAKEINTRESOURCEA(IDD_ABOUT), handle, About, 0);
            return 1;
        case IDM_NEW:
            NewDoc();
            return 1;
        case IDM_OPEN:
            OpenDoc(0);
            return 1;
        case IDM_SAVE:
            if (currentDoc != nullptr) {
                if (currentDoc->IsUntitled()) {
                    // The document's own save dialog: its file type, and its extension
                    // added to a name typed without one.
                    currentDoc->SaveAs();
                } else {
                    currentDoc->Save();
                }
            }
            return 1;
        case IDM_SAVE_AS:
            if (currentDoc != nullptr) {
                currentDoc->SaveAs();
            }
            return 1;
        case IDM_PRINT_SETUP:
            Port.SetPort(nullptr, handle, kDisplay);
            Port.PrinterSetup();
            return 1;
        case IDM_CLOSE:
            if (currentDoc != nullptr) {
                if (currentDoc->InPreview()) {
                    currentDoc->ClosePreview();
                    AfterPreview();
                } else if (currentDoc->DoesViewCloseDoc() && currentDoc->CanClose()) {
                    CloseDoc();
                }
            }
            return 1;
        case IDM_PREVIEW:
            if (currentDoc != nullptr) {
                BeforePreview();
                currentDoc->Preview();
                if (!currentDoc->InPreview()) {
                    AfterPreview();
                }
            }
            return 1;
        case IDM_PREFERENCES:
            if (TheApp != nullptr) {
                TheApp->EditPreferences();
            }
            return 1;
        default:
            return 0;
    }
}

// Places the status bar along the bottom and the tool bar along the top; the MDI client
// fills the rest.
void VFrameWindow::OnSize(int width, int height) {
    int top = 0;
    int bottom = height;
    if (statusBar != nullptr && statusBar->GetHandle() != nullptr) {
        const int barHeight = BarHeight(statusBar);
        MoveWindow(statusBar->GetHandle(), 0, height - barHeight, width, barHeight, TRUE);
        bottom -= barHeight;
    }
    if (toolBar != nullptr && toolBar->GetHandle() != nullptr) {
        const int barHeight = BarHeight(toolBar);
        MoveWindow(toolBar->GetHandle(), 0, 0, width, barHeight, TRUE);
        top = barHeight;
    }
    if (_hWndMDIClient != nullptr) {
        MoveWindow(_hWndMDIClient, 0, top, width, bottom - top > 0 ? bottom - top : 0, TRUE);
    }
}

void VFrameWindow::Draw(VRect&) {}
void VFrameWindow::SetClassIcon() {
    windowClass.hIcon = LoadIconA(_hInst, "VApp");
}
void VFrameWindow::SetClassMenu() {
    windowClass.lpszMenuName = "VApp";
}
void VFrameWindow::SetClassProc() {
    windowClass.lpfnWndProc = FrameWndProc;
}
void VFrameWindow::SetClass() {
    windowClass.lpszClassName = szAppClassName;
}

// Creates the frame at its saved place (or maximised, or at the system's default place
// when the saved one is missing or unusable) with its status bar.
void VFrameWindow::Create_Window(const char* title) {
    const VPreferences* prefs = TheApp != nullptr ? &TheApp->Preferences() : nullptr;
    int left = prefs != nullptr ? prefs->GetIntPreference("Startup", "Left", CW_USEDEFAULT)
                                : CW_USEDEFAULT;
    int top =
        prefs != nullptr ? prefs->GetIntPreference("Startup", "Top", CW_USEDEFAULT) : CW_USEDEFAULT;
    int width = prefs != nullptr ? prefs->GetIntPreference("Startup", "Width", CW_USEDEFAULT)
                                 : CW_USEDEFAULT;
    int height = prefs != nullptr ? prefs->GetIntPreference("Startup", "Height", CW_USEDEFAULT)
                                  : CW_USEDEFAULT;
    const char* maximised =
        prefs != nullptr ? prefs->GetStrPreference("Startup", "Maximised", "No") : "No";
    if (width <= GetSystemMetrics(SM_CXMINIMIZED) || height <= GetSystemMetrics(SM_CYMINIMIZED) ||
        left < 0 || left > GetSystemMetrics(SM_CXSCREEN) || top < 0 ||
        top > GetSystemMetrics(SM_CYSCREEN)) {
        left = top = width = height = CW_USEDEFAULT;
    }
    const bool showMaximised = maximised != nullptr && lstrcmpiA(maximised, "Yes") == 0;
    if (showMaximised) {
        left = top = width = height = CW_USEDEFAULT;
    }
    handle =
        CreateWindowExA(0, windowClass.lpszClassName, title,
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (showMaximised ? 0 : WS_VISIBLE),
                        left, top, width, height, nullptr, nullptr, _hInst, nullptr);
    if (handle == nullptr) {
        return;
    }
    if (showMaximised) {
        ShowWindow(handle, SW_SHOWMAXIMIZED);
    }
    HMENU menuBar = ::GetMenu(handle);
    if (menuBar != nullptr) {
        EnableMenuItem(menuBar, IDM_HELP_TOPICS, MF_BYCOMMAND | MF_ENABLED);
    }
    AddStatusBar();
}

HMENU VFrameWindow::GetMenu() {
    return handle != nullptr ? ::GetMenu(handle) : nullptr;
}

VDocument* VFrameWindow::GetNewDoc() {
    return new VDocument;
}
VDocument* VFrameWindow::GetCurrentDoc() {
    return currentDoc;
}

// Makes `document` current; the document commands are enabled when the first one comes.
void VFrameWindow::SetCurrentDoc(VDocument* document) {
    if (currentDoc == nullptr && document != nullptr) {
        NewDocMenu();
    }
    currentDoc = document;
    if (document != nullptr) {
        document->ShowSaveCommand();
    }
}

void VFrameWindow::LogDoc() {}

// A new document from GetNewDoc, its New(), and it joins the list as the current one.
void VFrameWindow::NewDoc() {
    if (documents.First() == nullptr) {
        NewDocMenu();
    }
    VDocument* document = GetNewDoc();
    document->New();
    documents.Add(document);
    ++docCount;
    currentDoc = document;
    document->ShowSaveCommand();
}

// Asks for a file and opens it in a new document; a failed or cancelled one is deleted.
void VFrameWindow::OpenDoc(int) {
    VDocument* document = GetNewDoc();
    if (document->Open() == 0) {
        NewWindow(document);
    } else {
        delete document;
    }
}

void VFrameWindow::OpenFromDropEvent(const char* path) {
    OpenFilePath(WidenAnsi(path));
}

// Opens `path` (a drop, a recent file, the command line) in a new document; on success the
// working directory becomes the file's folder.
void VFrameWindow::OpenFilePath(const std::wstring& path) {
    VDocument* document = GetNewDoc();
    if (document->OpenPath(path) == 0) {
        if (TheApp != nullptr) {
            char folder[261];
            CopyText(folder, sizeof folder, AnsiOf(FolderOfPath(path)).c_str());
            TheApp->SetWorkingDirectory(folder);
        }
        NewWindow(document);
    } else {
        delete document;
    }
}

void VFrameWindow::ReloadDocument(VDocument* old) {
    VViewWindow* oldView = old != nullptr ? old->GetFirstView() : nullptr;
    if (oldView == nullptr || oldView->GetHandle() == nullptr) {
        return;
    }
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    GetWindowPlacement(oldView->GetHandle(), &place);
    VDocument* fresh = GetNewDoc();
    old->SetBeingReplaced(true);
    const int opened = fresh->OpenPath(old->GetFilePath());
    old->SetBeingReplaced(false);
    if (opened != 0) {
        delete fresh;
        return;
    }
    VViewWindow* freshView = fresh->GetFirstView();
    if (freshView != nullptr && freshView->GetHandle() != nullptr) {
        SetWindowPlacement(freshView->GetHandle(), &place);
    }
    old->Close();
    RetireDocument(old);
    NewWindow(fresh);
    if (freshView != nullptr && freshView->GetHandle() != nullptr && _hWndMDIClient != nullptr) {
        SendMessageA(_hWndMDIClient, WM_MDIACTIVATE,
                     reinterpret_cast<WPARAM>(freshView->GetHandle()), 0);
    }
}

void VFrameWindow::CheckFileOnDiskSoon() {
    if (handle != nullptr) {
        PostMessageA(handle, kCheckFileOnDiskMessage, 0, 0);
    }
}

void VFrameWindow::DeleteDoc(VDocument* document) {
    document->Close();
}

void VFrameWindow::RetireDocument(VDocument* document) {
    documents.Delete(document);
    --docCount;
    if (currentDoc == document) {
        currentDoc = nullptr;
    }
    closedDocuments.Add(document);
    if (handle != nullptr) {
        PostMessageA(handle, kReleaseDocumentsMessage, 0, 0);
    }
}

void VFrameWindow::ReleaseClosedDocuments() {
    closedDocuments.SetOwning(1);
    closedDocuments.Clear();
    closedDocuments.SetOwning(0);
}

void VFrameWindow::NoDocumentMenu() {
    currentDoc = nullptr;
    const int ids[] = {IDM_PRINT,   IDM_PREVIEW,   IDM_SAVE,         IDM_SAVE_AS,
                       IDM_CLOSE,   IDM_SAVE_TEXT, IDM_SAVE_PICTURE, IDM_COPY,
                       IDM_CASCADE, IDM_TILE,      IDM_ARRANGE};
    for (int id : ids) {
        VEnableMenuItem(id, 0);
    }
    EnableStyleMenu(0);
}

// Closes the current document and takes it off the list; the document of the view that
// is active now becomes current, or the document commands are greyed when none is left.
void VFrameWindow::CloseDoc() {
    if (currentDoc == nullptr) {
        return;
    }
    VDocument* closing = currentDoc;
    closing->Close();
    RetireDocument(closing);
    if (documents.First() == nullptr) {
        NoDocumentMenu();
        return;
    }
    HWND active = _hWndMDIClient != nullptr
                      ? reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0))
                      : nullptr;
    VWindow* view = WindowObject(active);
    currentDoc = view != nullptr ? dynamic_cast<VDocument*>(view->GetParent()) : nullptr;
}

// Enables the commands that need a document.
void VFrameWindow::NewDocMenu() {
    const int ids[] = {IDM_PRINT,     IDM_PREVIEW, IDM_SAVE_AS, IDM_CLOSE, IDM_SAVE_PICTURE,
                       IDM_SAVE_TEXT, IDM_COPY,    IDM_CASCADE, IDM_TILE,  IDM_ARRANGE};
    for (int id : ids) {
        VEnableMenuItem(id, 1);
    }
    EnableStyleMenu(1);
}

// Adds an opened document to the list and makes it current.
void VFrameWindow::NewWindow(VDocument* document) {
    if (currentDoc == nullptr) {
        NewDocMenu();
    }
    documents.Add(document);
    ++docCount;
    currentDoc = document;
    document->ShowSaveCommand();
}

HMENU VFrameWindow::FramePopup(int position) {
    HMENU bar = _hMenu != nullptr ? _hMenu : GetMenu();
    if (bar == nullptr) {
        return nullptr;
    }
    BOOL maximised = FALSE;
    if (_hWndMDIClient != nullptr) {
        SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
    }
    return GetSubMenu(bar, position + (maximised ? 1 : 0));
}

// Enables or greys the Style menu's Size and Font popups and Plain, Bold and Italic.
void VFrameWindow::EnableStyleMenu(int enable) {
    HMENU style = FramePopup(2);
    const UINT state = enable ? MF_ENABLED : MF_GRAYED;
    if (style != nullptr) {
        EnableMenuItem(style, 4, MF_BYPOSITION | state);
        EnableMenuItem(style, 5, MF_BYPOSITION | state);
    }
    VEnableMenuItem(IDM_PLAIN, enable);
    VEnableMenuItem(IDM_BOLD, enable);
    VEnableMenuItem(IDM_ITALIC, enable);
}

void VFrameWindow::SetMaxDocs(int limit) {
    maxDocs = limit;
}

// Asks every document, newest first, whether it may close and closes it; the first
// refusal stops and returns 0. When all agreed the placement (unless minimised) and the
// preferences are saved and 1 is returned.
int VFrameWindow::CloseDown() {
    for (VObject* item = documents.First(); item != nullptr; item = documents.First()) {
        VDocument* document = static_cast<VDocument*>(item);
        if (!document->CanClose()) {
            return 0;
        }
        document->Close();
        RetireDocument(document);
    }
    NoDocumentMenu();
    if (handle != nullptr && !IsIconic(handle) && TheApp != nullptr) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(handle, &placement);
        RECT r = placement.rcNormalPosition;
        if (!IsZoomed(handle)) {
            GetWindowRect(handle, &r);
        }
        VPreferences& prefs = TheApp->Preferences();
        prefs.SetIntPreference("Startup", "Left", r.left, 1);
        prefs.SetIntPreference("Startup", "Top", r.top, 1);
        prefs.SetIntPreference("Startup", "Width", r.right - r.left, 1);
        prefs.SetIntPreference("Startup", "Height", r.bottom - r.top, 1);
        prefs.SetStrPreference("Startup", "Maximised", IsZoomed(handle) ? "Yes" : "No", 1);
    }
    if (TheApp != nullptr) {
        TheApp->SavePreferences();
    }
    return 1;
}

// Shows the hint of a highlighted command in the status bar, a blank otherwise.
void VFrameWindow::OnMenuSelect(int item, int isCommand) {
    if (statusBar == nullptr) {
        return;
    }
    if (isCommand && item != -1) {
        SetStatusText(MenuHint(item));
    } else {
        SetStatusText(" ");
    }
}

// The hint of command `id`: its string resource, else a text for the font faces or the
// id in decimal. The text stays valid until the next call.
const char* VFrameWindow::MenuHint(int id) {
    if (LoadStringA(_hInst, static_cast<UINT>(id), menuHint, sizeof menuHint) > 0) {
        return menuHint;
    }
    if (id >= IDM_FONT_FIRST && id <= IDM_FONT_LAST) {
        CopyText(menuHint, sizeof menuHint, "Use this font in active window");
    } else {
        std::snprintf(menuHint, sizeof menuHint, "%d", id);
    }
    return menuHint;
}

// Gives the frame a tool bar and lays it out.
void VFrameWindow::CreateToolBar() {
    AddToolBar();
}

void VFrameWindow::OnActivateApp(int) {}

void VFrameWindow::SetStatusText(const char* text) {
    if (statusBar != nullptr) {
        statusBar->SetTitle(text);
        statusBar->Invalidate();
    }
}

// Takes the menu bar off the frame for the preview and refuses dropped files meanwhile.
void VFrameWindow::BeforePreview() {
    BOOL maximised = FALSE;
    if (_hWndMDIClient != nullptr) {
        SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
    }
    previewMaximised = maximised;
    DragAcceptFiles(handle, FALSE);
    previewMenu = ::GetMenu(handle);
    SetMenu(handle, nullptr);
    DrawMenuBar(handle);
}

// Puts the menu bar back after the preview, restores the views when the active one was
// not maximised before, and accepts dropped files again.
void VFrameWindow::AfterPreview() {
    if (previewMenu != nullptr) {
        SetMenu(handle, previewMenu);
        previewMenu = nullptr;
    }
    DrawMenuBar(handle);
    if (!previewMaximised && _hWndMDIClient != nullptr) {
        for (HWND child = GetWindow(_hWndMDIClient, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetWindow(child, GW_OWNER) == nullptr && IsZoomed(child)) {
                SendMessageA(_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
            }
        }
    }
    DragAcceptFiles(handle, TRUE);
}

void VFrameWindow::FollowActiveView(HWND child) {
    VWindow* childObject = WindowObject(child);
    if (childObject != nullptr) {
        SetCurrentDoc(dynamic_cast<VDocument*>(childObject->GetParent()));
    }
}

void VFrameWindow::LayOutForPresentSize() {
    RECT area;
    ::GetClientRect(handle, &area);
    OnSize(area.right, area.bottom);
}

void VFrameWindow::MenuSelectMessage(WPARAM wParam, LPARAM lParam) {
    // The flags and menu of WM_MENUSELECT when the menu closes.
    const UINT kMenuClosed = 0xFFFF;
    const UINT flags = HIWORD(wParam);
    if (flags == kMenuClosed && lParam == 0) {
        OnMenuSelect(-1, 1);
    } else if ((flags & MF_POPUP) != 0) {
        OnMenuSelect(LOWORD(wParam), 0);
    } else if ((flags & (MF_SEPARATOR | MF_SYSMENU)) == 0) {
        OnMenuSelect(LOWORD(wParam), 1);
    }
}

void VFrameWindow::OpenDroppedFiles(HDROP drop) {
    // The index that asks DragQueryFile for the number of files.
    const UINT kCountFiles = 0xFFFFFFFF;
    const UINT count = DragQueryFileW(drop, kCountFiles, nullptr, 0);
    const UINT limit = TheApp != nullptr ? static_cast<UINT>(TheApp->GetMaxDocsOpen()) : count;
    for (UINT i = 0; i < count && i < limit; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, &path[0], length + 1);
        path.resize(length);
        if (path.size() > 4 && lstrcmpiW(path.c_str() + path.size() - 4, L".lnk") == 0) {
            path = ResolveLink(handle, path);
        }
        OpenFilePath(path);
    }
    DragFinish(drop);
}
