// VDocument: new, open, save, save as, backup, close and preview of a document.
#include "framework/Document.h"

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "framework/App.h"
#include "framework/Files.h"
#include "framework/FrameWindow.h"
#include "framework/Preferences.h"
#include "framework/PreviewWindow.h"
#include "framework/ViewWindow.h"
#include "resources/resource.h"

namespace {

// Lets SafeSave fill the file through the document's Write.
class DocumentWriter : public SafeSaveWriter {
  public:
    explicit DocumentWriter(VDocument& source) : document(source) {}
    bool WriteTo(std::ostream& out) override { return document.Write(out) != 0 && out; }

  private:
    VDocument& document;
};

VFrameWindow* Frame() {
    return TheApp != nullptr ? TheApp->GetMainWindow() : nullptr;
}

}  // namespace

VDocument::VDocument() = default;

// Deletes the views (the list owns them).
// The preview goes before the views it shows.
VDocument::~VDocument() {
    if (preview != nullptr) {
        preview->Close();
        delete preview;
        preview = nullptr;
    }
    views.SetOwning(1);
    views.Clear();
}

void VDocument::SetFileName(const char* path) {
    CopyText(fileName, sizeof fileName, path);
}

// Closes every view.
void VDocument::Close() {
    for (VObject* item = views.First(); item != nullptr; item = views.Next()) {
        static_cast<VViewWindow*>(item)->Close();
    }
}

// 1 when there are no unsaved changes; otherwise the user is asked whether to save:
// Yes saves (and agrees only when the save worked), No agrees, Cancel refuses.
int VDocument::CanClose() {
    if (!modified) {
        return 1;
    }
    char text[700];
    std::snprintf(text, sizeof text, "Document \"%s\" has been modified.\n\nSave before closing?",
                  fileName);
    const int answer = Message(kMessageYesNoCancel, text, "Tavik");
    if (answer == 1) {
        return SaveBeforeClosing();
    }
    return answer == 0 ? 1 : 0;
}

int VDocument::IsUntitled() {
    return lstrcmpiA(fileName, "Untitled") == 0;
}

void VDocument::InvalidateViews() {
    for (VObject* item = views.First(); item != nullptr; item = views.Next()) {
        static_cast<VViewWindow*>(item)->Invalidate();
    }
}

// A plain view titled "A view", activated (its first activation came before it was
// bound). Returns 0.
int VDocument::New() {
    VViewWindow* view = new VViewWindow;
    view->SetParent(this);
    view->Create("A view");
    views.Add(view);
    view->OnActivate(1);
    return 0;
}

// Parents `view` to this document and adds it to the views. Returns 0.
int VDocument::New(VViewWindow* view) {
    view->SetParent(this);
    views.Add(view);
    return 0;
}

// Asks for a file with the open dialog and opens it; 1 when cancelled.
int VDocument::Open() {
    SetFileType();
    char name[520] = "";
    if (GetInputFileName(name)) {
        return Open(name);
    }
    return 1;
}

// Takes `path` as the file name and shows it in a plain view titled with its name.
int VDocument::Open(const char* path) {
    SetFileName(path);
    VViewWindow* view = new VViewWindow;
    view->SetParent(this);
    view->Create(NameOf(fileName));
    views.Add(view);
    view->OnActivate(1);
    return 0;
}

void VDocument::BackupPath(const char* path, char* out, std::size_t size) {
    char directory[256];
    char name[256];
    const std::string folder = DirectoryOf(path);
    CopyText(directory, sizeof directory,
             folder.empty() ? "" : folder.substr(0, folder.size() - 1).c_str());
    CopyText(name, sizeof name, NameOf(path));
    if (folder.empty()) {
        std::snprintf(out, size, "Backup of %s", name);
    } else {
        std::snprintf(out, size, "%s\\Backup of %s", directory, name);
    }
}

// Saves the document under its file name. With backup on, an existing file is first
// copied to "Backup of <name>" beside it. The new contents go to a temporary file that
// replaces the original only when Write succeeded completely. Returns 1 on success; on
// failure the user is told which file and why, the original stays, and the document stays
// modified.
int VDocument::Save() {
    if (backup && FileExists(fileName)) {
        char copy[540];
        BackupPath(fileName, copy, sizeof copy);
        CopyFileA(fileName, copy, FALSE);
    }
    DocumentWriter writer(*this);
    std::string reason;
    if (SafeSave(fileName, writer, reason, exactBytes != 0)) {
        SetModified(0);
        return 1;
    }
    char text[900];
    std::snprintf(text, sizeof text, "Could not save \"%s\": %s.", fileName, reason.c_str());
    Message(kMessageError, text);
    return 0;
}

// Asks for a new name with the save dialog and saves under it.
int VDocument::SaveAs() {
    char name[520] = "";
    if (GetSaveAsFileName(name)) {
        return SaveAs(name);
    }
    return 0;
}

// Saves under `path`; on failure the old name comes back. After a successful save a
// document with exactly one view gives it the new name (without folder) as title.
int VDocument::SaveAs(const char* path) {
    char previous[520];
    CopyText(previous, sizeof previous, fileName);
    SetFileName(path);
    if (!Save()) {
        SetFileName(previous);
        return 0;
    }
    if (GetNumViews() == 1) {
        VViewWindow* view = GetFirstView();
        if (view != nullptr) {
            view->SetTitle(NameOf(fileName));
        }
    }
    return 1;
}

// Saves before closing: a named document with Save, an untitled one after asking for a
// name in the document's own save dialog (its file type and extension). Returns 1 when the document
// was saved (so it may close), 0 when the save failed or the dialog was cancelled.
int VDocument::SaveBeforeClosing() {
    if (!IsUntitled()) {
        return Save();
    }
    return SaveAs();
}

// Stores the flag; for a named document Save (103) is enabled exactly while modified.
void VDocument::SetModified(int value) {
    modified = value;
    if (!IsUntitled()) {
        VEnableMenuItem(IDM_SAVE, modified);
    }
}

int VDocument::GetModified() {
    return modified;
}

// Writes nothing and fails; documents with contents override it and return nonzero.
int VDocument::Write(std::ostream&) {
    return 0;
}

VViewWindow* VDocument::GetFirstView() {
    return static_cast<VViewWindow*>(views.First());
}
VViewWindow* VDocument::GetNextView() {
    return static_cast<VViewWindow*>(views.Next());
}
int VDocument::GetNumViews() {
    return views.Count();
}

// Closes the preview window and enables the menu bar's popups again.
void VDocument::ClosePreview() {
    if (preview != nullptr) {
        preview->Close();
        delete preview;
        preview = nullptr;
    }
    inPreview = 0;
    for (int position = 0; position < 8 && _hMenu != nullptr; ++position) {
        EnableMenuItem(_hMenu, static_cast<UINT>(position), MF_BYPOSITION | MF_ENABLED);
    }
}

int VDocument::InPreview() {
    return inPreview;
}

// Opens the preview of the active view: the frame's popups are greyed meanwhile.
void VDocument::Preview() {
    // The view to show is the one active now, before the preview window itself becomes
    // the active child.
    HWND active = _hWndMDIClient != nullptr
                      ? reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0))
                      : nullptr;
    inPreview = 1;
    preview = CreatePreviewWindow();
    if (preview == nullptr) {
        inPreview = 0;
        return;
    }
    preview->SetParent(this);
    preview->Create("Preview");
    preview->CreateToolBar();
    HMENU bar = _hWndFrame != nullptr ? ::GetMenu(_hWndFrame) : nullptr;
    for (int position = 0; position < 8 && bar != nullptr; ++position) {
        EnableMenuItem(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_GRAYED);
    }
    VViewWindow* view = nullptr;
    if (active == nullptr || !IsWindow(active)) {
        MessageBoxA(_hWndFrame, "Not a window", "Error", MB_OK);
    } else {
        view = dynamic_cast<VViewWindow*>(WindowObject(active));
        if (view == nullptr) {
            MessageBoxA(_hWndFrame, "Not a win", "Error", MB_OK);
        }
    }
    preview->SetTheView(view);
    if (view != nullptr) {
        view->SetNumberOfPages(1);
    }
}

// The print preview of this document.
VPreviewWindow* VDocument::CreatePreviewWindow() {
    return new VPreviewWindow;
}

// Whether closing the active view closes this document: a secondary view closes alone
// (0), a main view linked to another window is refused (0), otherwise 1.
int VDocument::DoesViewCloseDoc() {
    HWND active = _hWndMDIClient != nullptr
                      ? reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0))
                      : nullptr;
    VViewWindow* view =
        active != nullptr ? dynamic_cast<VViewWindow*>(WindowObject(active)) : nullptr;
    if (view == nullptr) {
        return 1;
    }
    const int closes = view->ClosesDocument();
    if (closes == 0) {
        if (view->CanClose()) {
            view->Close();
            views.Delete(view);
            delete view;
        }
        return 0;
    }
    VViewWindow* linked = view->GetLinkedWindow();
    if (linked != nullptr) {
        char title[64] = "";
        linked->GetTitle(title, sizeof title);
        char text[160];
        std::snprintf(text, sizeof text,
                      "You must close linked window \"%s\" before closing this window.", title);
        Message(kMessageInfo, text);
        return 0;
    }
    return closes;
}

// Lists the file (in lower case, as the document's own name then is) at the top of the
// recent files and places the list in the File menu again.
void VDocument::AddToFileList() {
    CharLowerA(fileName);
    AddNewItem(lpMruMenu, fileName);
    VFrameWindow* frame = Frame();
    if (frame != nullptr) {
        PlaceMenuMRUItem(lpMruMenu, frame->FramePopup(0), IDM_EXIT);
    }
}

void VDocument::PrepareFileDialog(OPENFILENAMEA& settings, char* dialogFilter, char* name) {
    SetFileType();
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = _hWndFrame;
    settings.hInstance = _hInst;
    settings.lpstrFilter = dialogFilter;
    settings.nFilterIndex = 1;
    settings.lpstrFile = name;
    settings.nMaxFile = 520;
    settings.lpstrInitialDir = TheApp != nullptr ? TheApp->GetWorkingDirectory() : nullptr;
    settings.lpstrDefExt = defaultExtension[0] != '\0' ? defaultExtension : nullptr;
    settings.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    settings.lpfnHook = Win95_FileOpenHookProc;
}

// Shows the open dialog (the document's filter and all files); on OK the path goes to
// `buffer` (520 characters), the working directory becomes its folder, and 1 is returned.
int VDocument::GetInputFileName(char* buffer) {
    char name[520] = "";
    char dialogFilter[600];
    SetFileType();
    std::snprintf(dialogFilter, sizeof dialogFilter, "%sAll files (*.*)|*.*|", filter);
    MakeDialogFilter(dialogFilter);
    OPENFILENAMEA settings{};
    PrepareFileDialog(settings, dialogFilter, name);
    settings.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    CustomiseOpenFileDialog(settings);
    if (!GetOpenFileNameA(&settings)) {
        return 0;
    }
    CopyText(buffer, 520, name);
    if (TheApp != nullptr) {
        TheApp->SetWorkingDirectory(DirectoryOf(name).c_str());
    }
    return 1;
}

// Shows the save dialog with the document's filter, asking before overwriting.
int VDocument::GetSaveAsFileName(char* buffer) {
    char name[520] = "";
    char dialogFilter[600];
    SetFileType();
    CopyText(dialogFilter, sizeof dialogFilter, filter);
    MakeDialogFilter(dialogFilter);
    OPENFILENAMEA settings{};
    PrepareFileDialog(settings, dialogFilter, name);
    settings.Flags |= OFN_OVERWRITEPROMPT;
    CustomiseOpenFileDialog(settings);
    if (!GetSaveFileNameA(&settings)) {
        return 0;
    }
    CopyText(buffer, 520, name);
    if (TheApp != nullptr) {
        TheApp->SetWorkingDirectory(DirectoryOf(name).c_str());
    }
    return 1;
}

void VDocument::SetBackup(int value) {
    backup = value;
}

void VDocument::SetFileType() {
    CopyText(filter, sizeof filter, "Text files (*.txt)|*.txt|");
    CopyText(defaultExtension, sizeof defaultExtension, "txt");
}

void VDocument::CustomiseOpenFileDialog(OPENFILENAMEA&) {}
