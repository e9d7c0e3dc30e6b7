// VDocument: new, open, save, save as, backup, close and preview of a document.
#include "framework/Document.h"

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Files.h"
#include "framework/FrameWindow.h"
#include "framework/Preferences.h"
#include "framework/PreviewWindow.h"
#include "framework/ProgressWindow.h"
#include "framework/SafeSave.h"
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

// The "File Changed" question, its text put in while the dialog is made (the system
// activates it before its creator could fill it).
class FileChangedDialog : public VDialog {
  public:
    explicit FileChangedDialog(std::string question) : text(std::move(question)) {}
    void WMInitDialogMsg(HWND dialog) override {
        VDialog::WMInitDialogMsg(dialog);
        SetDlgItemTextA(dialog, IDC_FILE_CHANGED_TEXT, text.c_str());
    }

  private:
    std::string text;
};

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

std::wstring VDocument::PathOfName(const char* path) {
    return path == nullptr || lstrcmpiA(path, "Untitled") == 0 ? std::wstring() : WidenAnsi(path);
}

void VDocument::SetFileName(const char* path) {
    CopyText(fileName, sizeof fileName, path);
    filePath = PathOfName(path);
}

void VDocument::SetFilePath(const std::wstring& path) {
    filePath = path;
    CopyText(fileName, sizeof fileName, path.empty() ? "Untitled" : AnsiOf(path).c_str());
}

std::string VDocument::DisplayName() {
    VViewWindow* view = GetFirstView();
    char title[260] = "";
    if (view != nullptr && view->GetHandle() != nullptr) {
        view->GetTitle(title, sizeof title);
    }
    return title[0] != '\0' ? std::string(title) : std::string(NameOf(fileName));
}

bool VDocument::CommitViews() {
    // Collected first: storing an entry may walk the list (its cursor is shared).
    std::vector<VViewWindow*> shown;
    for (VObject* item = views.First(); item != nullptr; item = views.Next()) {
        shown.push_back(static_cast<VViewWindow*>(item));
    }
    for (VViewWindow* view : shown) {
        if (!view->CommitEntry()) {
            return false;
        }
    }
    return true;
}

// Closes every view.
void VDocument::Close() {
    for (VObject* item = views.First(); item != nullptr; item = views.Next()) {
        static_cast<VViewWindow*>(item)->Close();
    }
}

// 1 when there are no unsaved changes (an entry still typed into a view is stored first;
// 0 when it is refused); otherwise the user is asked whether to save:
// Yes saves (and agrees only when the save worked), No agrees, Cancel refuses.
int VDocument::CanClose() {
    if (!CommitViews()) {
        return 0;
    }
    if (!modified) {
        return 1;
    }
    char text[700];
    std::snprintf(text, sizeof text, "Document \"%s\" has been modified.\n\nSave before closing?",
                  DisplayName().c_str());
    const int answer = Message(kMessageYesNoCancel, text, "Tavik");
    if (answer == kAnswerYes) {
        return SaveBeforeClosing();
    }
    return answer == kAnswerNo ? 1 : 0;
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
    std::wstring path;
    if (GetInputFilePath(path)) {
        return OpenPath(path);
    }
    return 1;
}

int VDocument::Open(const char* path) {
    return OpenPath(WidenAnsi(path));
}

// Takes `path` as the file name and shows it in a plain view titled with its name.
int VDocument::OpenPath(const std::wstring& path) {
    SetFilePath(path);
    NoteFileOnDisk();
    VViewWindow* view = new VViewWindow;
    view->SetParent(this);
    view->Create(NameOf(fileName));
    views.Add(view);
    view->OnActivate(1);
    return 0;
}

std::wstring VDocument::BackupPathOf(const std::wstring& path) {
    return FolderOfPath(path) + L"Backup of " + NameOfPath(path);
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

// Saves the document under its file name. An entry still typed into a view is stored
// first; when another program changed the file since it was read or saved, the user
// chooses between saving anyway, saving under another name and cancelling. The new
// contents go to a temporary file that replaces the original only when Write succeeded
// completely; with backup on, the old file becomes "Backup of <name>" beside it only then.
// Returns 1 on success; on failure the user is told which file and why, the file and its
// backup stay as they were, and the document stays modified.
int VDocument::Save() {
    if (!CommitViews()) {
        return 0;
    }
    int savedElsewhere = 0;
    const int goOn = AskBeforeOverwritingChanges(savedElsewhere);
    if (goOn != 1) {
        return goOn == 2 ? savedElsewhere : 0;
    }
    DocumentWriter writer(*this);
    SaveOptions options;
    options.exactBytes = exactBytes != 0;
    if (backup) {
        options.backup = BackupPathOf(filePath);
    }
    std::string reason;
    bool saved = false;
    bool cancelled = false;
    {
        VProgressWindow window("Saving",
                               ("Writing \"" + std::string(NameOf(fileName)) + "\"...").c_str());
        options.progress = [&](ULONGLONG done) {
            return window.Step(static_cast<long long>(done), 0);
        };
        saved = SafeSave(filePath, writer, reason, options);
        cancelled = window.Cancelled();
    }
    if (saved) {
        NoteFileOnDisk();
        SetModified(0);
        return 1;
    }
    if (cancelled) {
        return 0;  // the user stopped it; the file and its backup are as they were
    }
    char text[900];
    std::snprintf(text, sizeof text, "Could not save \"%s\": %s.\n\n%s", fileName, reason.c_str(),
                  backup ? "The file on disk and its backup are as they were."
                         : "The file on disk is as it was.");
    Message(kMessageError, text);
    return 0;
}

void VDocument::NoteFileOnDisk() {
    diskStamp = StampOfFile(filePath);
    stampedPath = filePath;
    toldStamp = diskStamp;
}

bool VDocument::FileChangedOnDisk() const {
    return !filePath.empty() && diskStamp.exists && SamePath(stampedPath, filePath) &&
           StampOfFile(filePath) != diskStamp;
}

int VDocument::AskBeforeOverwritingChanges(int& saved) {
    saved = 0;
    if (!FileChangedOnDisk() || TheApp == nullptr) {
        return 1;
    }
    char text[900];
    std::snprintf(text, sizeof text,
                  "\"%s\" has been changed by another program since it was opened or last "
                  "saved here.\n\nSave anyway (replacing the other program's changes%s), save "
                  "under another name, or cancel?",
                  fileName, backup ? ", which the backup then keeps" : "");
    VDialog* dialog = TheApp->Create_Dialog(new FileChangedDialog(text), IDD_FILE_CHANGED);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return 0;
    }
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    do {
        hit = TheApp->DialogItemHit();
    } while (hit != IDC_SAVE_ANYWAY && hit != IDC_SAVE_ELSEWHERE && hit != IDCANCEL);
    TheApp->DestroyDialog();
    if (hit == IDC_SAVE_ELSEWHERE) {
        saved = SaveAs();
        return 2;
    }
    return hit == IDC_SAVE_ANYWAY ? 1 : 0;
}

void VDocument::OfferReloadIfChanged() {
    if (!FileChangedOnDisk()) {
        return;
    }
    const FileStamp now = StampOfFile(filePath);
    if (now == toldStamp) {
        return;
    }
    toldStamp = now;
    VFrameWindow* frame = Frame();
    char text[900];
    if (!now.exists) {
        std::snprintf(text, sizeof text,
                      "\"%s\" is no longer on disk: another program has removed or renamed "
                      "it.\n\nThe document stays open here; Save writes it again.",
                      fileName);
        Message(kMessageInfo, text);
        return;
    }
    if (!CommitViews() || GetModified()) {
        std::snprintf(text, sizeof text,
                      "\"%s\" has been changed by another program.\n\nIt has changes here "
                      "that are not saved, so it was not read again. Saving it asks before "
                      "the other program's changes are replaced.",
                      fileName);
        Message(kMessageInfo, text);
        return;
    }
    std::snprintf(text, sizeof text,
                  "\"%s\" has been changed by another program.\n\nRead it again from disk?",
                  fileName);
    if (Message(kMessageYesNo, text) == kAnswerYes && frame != nullptr) {
        frame->ReloadDocument(this);
    }
}

// Asks for a new name with the save dialog and saves under it.
int VDocument::SaveAs() {
    if (!CommitViews()) {
        return 0;
    }
    std::wstring path;
    if (GetSaveAsFilePath(path)) {
        const std::wstring previous = filePath;
        SetFilePath(path);
        if (!Save()) {
            SetFilePath(previous);
            return 0;
        }
        ShowNewName();
        return 1;
    }
    return 0;
}

// Saves under `path`; on failure the old name comes back. After a successful save a
// document with exactly one view gives it the new name (without folder) as title.
int VDocument::SaveAs(const char* path) {
    const std::wstring previous = filePath;
    SetFileName(path);
    if (!Save()) {
        SetFilePath(previous);
        return 0;
    }
    ShowNewName();
    return 1;
}

void VDocument::ShowNewName() {
    if (GetNumViews() == 1) {
        VViewWindow* view = GetFirstView();
        if (view != nullptr) {
            view->SetTitle(NameOf(fileName));
        }
    }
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

// Stores the flag; Save (103) follows it (ShowSaveCommand) while this is the frame's
// current document, or when there is no frame.
void VDocument::SetModified(int value) {
    modified = value;
    VFrameWindow* frame = Frame();
    if (frame == nullptr || frame->GetCurrentDoc() == this || frame->GetCurrentDoc() == nullptr) {
        ShowSaveCommand();
    }
}

// Save (103) is offered while there is something to save: unsaved changes, or a document
// that has no file yet (Save then asks for a name, as Save as does).
void VDocument::ShowSaveCommand() {
    VEnableMenuItem(IDM_SAVE, modified || IsUntitled() ? 1 : 0);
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

// Lists the file, in the case the user gave it, at the top of the recent files and places
// the list in the File menu again.
void VDocument::AddToFileList() {
    AddNewItem(lpMruMenu, Utf8Of(filePath).c_str());
    VFrameWindow* frame = Frame();
    if (frame != nullptr) {
        PlaceMenuMRUItem(lpMruMenu, frame->FramePopup(0), IDM_EXIT);
    }
}

void VDocument::PrepareFileDialog(OPENFILENAMEW& settings, std::wstring& dialogFilter,
                                  std::wstring& initialFolder, std::wstring& extension,
                                  std::wstring& name, const char* filterText) {
    dialogFilter = WidenAnsi(filterText);
    if (!dialogFilter.empty()) {
        const wchar_t separator = dialogFilter.back();
        for (wchar_t& c : dialogFilter) {
            if (c == separator) {
                c = L'\0';
            }
        }
    }
    dialogFilter.push_back(L'\0');
    initialFolder = TheApp != nullptr ? WidenAnsi(TheApp->GetWorkingDirectory()) : std::wstring();
    extension = WidenAnsi(defaultExtension);
    // Room for the longest path the file functions take.
    name.assign(kLongestPath, L'\0');
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = _hWndFrame;
    settings.hInstance = _hInst;
    settings.lpstrFilter = dialogFilter.c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = &name[0];
    settings.nMaxFile = static_cast<DWORD>(name.size());
    settings.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    settings.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    settings.lpfnHook = Win95_FileOpenHookProc;
}

namespace {

// The path a file dialog chose, from its name buffer; the working directory becomes its
// folder.
std::wstring ChosenPath(const std::wstring& name) {
    std::wstring path(name.c_str());
    if (TheApp != nullptr) {
        TheApp->SetWorkingDirectory(AnsiOf(FolderOfPath(path)).c_str());
    }
    return path;
}

}  // namespace

// Shows the open dialog (the document's filter and all files).
int VDocument::GetInputFilePath(std::wstring& path) {
    SetFileType();
    const std::string filterText = std::string(filter) + "All files (*.*)|*.*|";
    OPENFILENAMEW settings{};
    std::wstring dialogFilter, initialFolder, extension, name;
    PrepareFileDialog(settings, dialogFilter, initialFolder, extension, name, filterText.c_str());
    settings.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    CustomiseOpenFileDialog(settings);
    if (!GetOpenFileNameW(&settings)) {
        return 0;
    }
    path = ChosenPath(name);
    return 1;
}

// Shows the save dialog with the document's filter, asking before overwriting.
int VDocument::GetSaveAsFilePath(std::wstring& path) {
    SetFileType();
    OPENFILENAMEW settings{};
    std::wstring dialogFilter, initialFolder, extension, name;
    PrepareFileDialog(settings, dialogFilter, initialFolder, extension, name, filter);
    settings.Flags |= OFN_OVERWRITEPROMPT;
    CustomiseOpenFileDialog(settings);
    if (!GetSaveFileNameW(&settings)) {
        return 0;
    }
    path = ChosenPath(name);
    return 1;
}

// The chosen path (at most 519 characters) in the Windows character set.
int VDocument::GetInputFileName(char* buffer) {
    std::wstring path;
    if (!GetInputFilePath(path)) {
        return 0;
    }
    CopyText(buffer, 520, AnsiOf(path).c_str());
    return 1;
}

int VDocument::GetSaveAsFileName(char* buffer) {
    std::wstring path;
    if (!GetSaveAsFilePath(path)) {
        return 0;
    }
    CopyText(buffer, 520, AnsiOf(path).c_str());
    return 1;
}

void VDocument::SetBackup(int value) {
    backup = value;
}

void VDocument::SetFileType() {
    CopyText(filter, sizeof filter, "Text files (*.txt)|*.txt|");
    CopyText(defaultExtension, sizeof defaultExtension, "txt");
}

void VDocument::CustomiseOpenFileDialog(OPENFILENAMEW&) {}
