// TavikDoc (new, open, save, the DELTA and Hennig86 imports) and VHennigFile.
#include "editor/TavikDoc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "editor/DELTAFilePicker.h"
#include "editor/TavikFrame.h"
#include "editor/TavikView.h"
#include "editor/ZorLog.h"
#include "formats/DELTAReader.h"
#include "formats/Hennig86.h"
#include "formats/ImportFailure.h"
#include "formats/InputHead.h"
#include "formats/MatrixCheck.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/FrameWindow.h"
#include "framework/ProgressWindow.h"
#include "framework/WideFiles.h"
#include "model/Utf8Text.h"
#include "nexus/ErrorMessages.h"
#include "nexus/ReadingLog.h"
#include "resources/resource.h"

namespace {

// What ReadCatching returns when the reading was cut short by an exception.
constexpr int kReadingAborted = -2;

// Runs one reading of `path` (`read` returns the reader's code). A reader that runs out of
// memory, or a stream that fails under it, throws: the document then opens nothing, the
// user and the log are told, and the program and its other documents go on.
template <typename Read>
int ReadCatching(const char* path, Read read) {
    std::string problem;
    try {
        return read();
    } catch (const std::bad_alloc&) {
        problem = "there is not enough memory to read it";
    } catch (const std::exception& thrown) {
        problem = std::string("it could not be read (") + thrown.what() + ")";
    }
    Log << "Cannot open \"" << path << "\": " << problem << "\n";
    std::string text = "Could not open \"" + std::string(path) + "\": " + problem + ".";
    Message(kMessageError, text.c_str());
    return kReadingAborted;
}

// Writes where and why the last import failed (when the importer said) to the log.
void LogImportFailure() {
    const ImportFailure& failure = GetImportFailure();
    if (failure.what.empty()) {
        return;
    }
    Log << failure.what;
    if (!failure.file.empty()) {
        Log << " in \"" << NameOf(failure.file.c_str()) << "\"";
    }
    if (failure.line > 0) {
        Log << ", line " << failure.line << ", column " << failure.column;
    }
    Log << "\n";
}

// The last import failure as one sentence part: what went wrong, in which file and where
// ("" when none was recorded).
std::string ImportFailureText() {
    const ImportFailure& failure = GetImportFailure();
    std::string text = failure.what;
    if (text.empty()) {
        return text;
    }
    if (!failure.file.empty()) {
        text += " in \"" + std::string(NameOf(failure.file.c_str())) + "\"";
    }
    if (failure.line > 0) {
        text +=
            ", line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column);
    }
    return text;
}

// The box after a failed import: what was imported and why it failed (the log has the
// details).
void TellImportFailed(const std::string& what, const std::string& reason) {
    const std::string text = "Could not import " + what + ": " +
                             (reason.empty() ? std::string("the import failed") : reason) +
                             ".\n\nThe log lists what was read.";
    Message(kMessageError, text.c_str());
}

// The frame's list of documents (null without a frame).
VList* FrameDocuments() {
    VFrameWindow* frame = TheApp != nullptr ? TheApp->GetMainWindow() : nullptr;
    return frame != nullptr ? &frame->GetDocuments() : nullptr;
}

// After a failed open or import: the log comes to the front with its error lines in view.
void ShowLogAfterFailure() {
    VList* documents = FrameDocuments();
    for (VObject* item = documents != nullptr ? documents->First() : nullptr; item != nullptr;
         item = documents->Next()) {
        ZorLogDoc* log = dynamic_cast<ZorLogDoc*>(item);
        if (log != nullptr) {
            log->ShowNewestLines();
            return;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TavikDoc

// A document with an empty NEXUS file; every save keeps a backup of the file it replaces
// and writes the NEXUS text byte for byte, each line ending in a single line feed.
TavikDoc::TavikDoc() {
    SetBackup(1);
    SetExactBytes(1);
}

// The view goes first (it refers to the matrix file), then the file, then the base.
TavikDoc::~TavikDoc() {
    views.SetOwning(1);
    views.Clear();
    views.SetOwning(0);
}

// A new matrix of 3 taxa and 1 character in a view titled "Untitled", marked modified.
// Returns 0.
int TavikDoc::New() {
    TavikView* view = new TavikView;
    view->SetParent(this);
    view->SetNEXUSFile(&nexusFile);
    view->Create("Untitled");
    view->NewMatrix(3, 1);
    views.Add(view);
    view->OnActivate(1);
    return 0;
}

// Reads the NEXUS file `path` into this document and shows it in a view titled with the
// file's name; the file joins the recent-files list. The reading log gets the "Open" line,
// then "Invalid file" for a text that is not NEXUS, or the reader's progress and, on an
// error, its "Error: ..." line and where the error is, and whether Open with Repairs would
// read it; a box then says why nothing opened. Read with repairs, a file that needed any is
// marked modified. Returns 0, or 1 when nothing was opened (the frame then deletes the
// document).
int TavikDoc::OpenPath(const std::wstring& given) {
    // Windows takes slashes as well as backslashes between folders; the name is kept with
    // backslashes, so that the title, the start folder and the recent files all find the
    // file's own name.
    std::wstring path(given);
    for (wchar_t& c : path) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    if (path.empty() || ActivateIfOpen(path)) {
        return 1;
    }
    SetFilePath(path);
    const char* name = GetFileName();
    // The file's state before reading: a change made while it is read is seen later.
    NoteFileOnDisk();
    FileInput in;
    std::string reason;
    if (!in.Open(path, reason)) {
        Log << "Open \"" << name << "\""
            << "\n\n";
        Log << "Cannot open the file: " << reason << "\n";
        TellOpenFailed(reason);
        return 1;
    }
    int code = 0;
    {
        VProgressWindow window("Opening",
                               ("Reading \"" + std::string(NameOf(name)) + "\"...").c_str());
        const ULONGLONG size = in.Buffer().Size();
        in.Buffer().SetProgress([&](ULONGLONG done) {
            return window.Step(static_cast<long long>(done), static_cast<long long>(size));
        });
        code = ReadCatching(name, [&] { return LoadNEXUS(nexusFile, in, name, readingOptions); });
    }
    if (code == kReadingAborted) {
        ShowLogAfterFailure();
        return 1;
    }
    if (in.Buffer().Stopped()) {
        Log << "Opening \"" << name << "\" was cancelled\n";
        return 1;
    }
    if (!in.Buffer().Failure().empty()) {
        Log << "Cannot read the file: " << in.Buffer().Failure() << "\n";
        TellOpenFailed("reading it failed (" + in.Buffer().Failure() + ")");
        return 1;
    }
    if (code == kNotNEXUS && TellIfHennig86(in, name)) {
        return 1;
    }
    if (code != 0) {
        if (code > 0 && nexusFile.GetErrorLine() > 0) {
            Log << "Line " << nexusFile.GetErrorLine() << ", column " << nexusFile.GetErrorColumn()
                << " of \"" << NameOf(name) << "\"\n";
        }
        if (code > 0) {
            return TellWhyNotOpened(name, code);
        }
        TellOpenFailed("it is not a NEXUS file (a NEXUS file begins with #NEXUS)");
        return 1;
    }
    if (!nexusFile.GetLeftOut().empty() && TellWhatWasLeftOut(name)) {
        // Opened again with repairs, in a document of its own.
        return 1;
    }
    in.clear();
    in.seekg(0);
    utf8Text = KindOfText(in) == Utf8Checker::kUtf8;
    ShowMatrix(NameOf(name));
    AddToFileList();
    if (!nexusFile.GetRepairs().empty()) {
        // Saving writes the strict form of what the repairs read.
        SetModified(1);
    }
    TellIfNoMatrix();
    LogCheckSummary();
    return 0;
}

// After a failed open: the log comes to the front with its error lines in view, and a box
// names the file and the reason (and `advice`, when there is some).
void TavikDoc::TellOpenFailed(const std::string& reason, const std::string& advice) {
    ShowLogAfterFailure();
    std::string text = "Could not open \"" + std::string(GetFileName()) + "\": " + reason + ".";
    if (!advice.empty()) {
        text += "\n\n" + advice;
    }
    Message(kMessageError, text.c_str());
}

// A file the reader refused: a box says why and where, and when the repairing reading
// opens it, offers that (Yes opens it with repairs). Returns 1: this document opened
// nothing.
int TavikDoc::TellWhyNotOpened(const char* path, int code) {
    std::string text =
        "\"" + std::string(NameOf(path)) + "\" could not be opened: " + GetErrorMsg(code);
    if (nexusFile.GetErrorLine() > 0) {
        text += " (line " + std::to_string(nexusFile.GetErrorLine()) + ", column " +
                std::to_string(nexusFile.GetErrorColumn()) + ")";
    }
    text += ".";
    std::string hint;
    if (!readingOptions.repair) {
        hint = SuggestRepairs(path, "File > Open with Repairs...");
    }
    ShowLogAfterFailure();
    if (hint.empty()) {
        Message(kMessageError, text.c_str());
        return 1;
    }
    text +=
        "\n\nIt opens with repairs, which read what other programs write; the log lists "
        "each repair.\n\nOpen it with repairs?";
    if (Message(kMessageYesNo, text.c_str()) == 1) {
        OpenWithRepairs(GetFilePath());
    }
    return 1;
}

// A file that opened with parts the reading could not follow: a box names them, and when
// the repairing reading keeps them, offers that instead. True when the user chose to open
// the file with repairs (done here, in a document of its own).
bool TavikDoc::TellWhatWasLeftOut(const char* path) {
    std::string text = "\"" + std::string(NameOf(path)) + "\" was opened, but not all of it " +
                       "could be read; a save leaves out:\n";
    for (const std::string& what : nexusFile.GetLeftOut()) {
        text += "\n" + what;
    }
    if (readingOptions.repair || !RepairsKeepWhatIsLeftOut(path)) {
        Message(kMessageInfo, text.c_str());
        return false;
    }
    text += "\n\nOpening it with repairs keeps it. Open it with repairs instead?";
    if (Message(kMessageYesNo, text.c_str()) != 1) {
        return false;
    }
    OpenWithRepairs(GetFilePath());
    return true;
}

// Opens `path` with repairs in a new document of the frame.
void TavikDoc::OpenWithRepairs(const std::wstring& path) {
    TavikFrame* frame =
        TheApp != nullptr ? dynamic_cast<TavikFrame*>(TheApp->GetMainWindow()) : nullptr;
    if (frame != nullptr) {
        frame->OpenWithRepairs(path);
    }
}

// A Hennig86 or TNT file given to Open is not read as a NEXUS file that fails: a box and
// the log say what it is and which command reads it. True when it was such a file.
bool TavikDoc::TellIfHennig86(std::istream& in, const char* path) {
    in.clear();
    if (!in.seekg(0)) {
        return false;
    }
    const InputKind kind = ReadInputKind(in);
    if (kind != InputKind::kHennig86 && kind != InputKind::kTNT) {
        return false;
    }
    const std::string text = "\"" + std::string(NameOf(path)) +
                             "\" is a TNT/Hennig86 file, not a NEXUS file: use File > Import > "
                             "Hennig86... to read it.";
    Log << text << "\n";
    Message(kMessageInfo, text.c_str());
    ShowLogAfterFailure();
    return true;
}

// Two windows on one file would each save over the other's edits: a file that is open
// already has its window activated instead (restored when it was an icon). A document
// whose file is being read again into a new one does not count.
bool TavikDoc::ActivateIfOpen(const std::wstring& path) {
    VList* documents = FrameDocuments();
    for (VObject* item = documents != nullptr ? documents->First() : nullptr; item != nullptr;
         item = documents->Next()) {
        TavikDoc* other = dynamic_cast<TavikDoc*>(item);
        if (other == nullptr || other == this || other->GetView() == nullptr ||
            other->IsBeingReplaced() || other->GetFilePath().empty() ||
            !SamePath(other->GetFilePath(), path)) {
            continue;
        }
        HWND window = other->GetView()->GetHandle();
        if (_hWndMDIClient != nullptr && window != nullptr) {
            if (IsIconic(window)) {
                SendMessageA(_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(window), 0);
            }
            SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        }
        return true;
    }
    return false;
}

// A file without a matrix (only trees, or nothing after "#NEXUS") opens as an empty grid:
// the log and a box say so, so that the empty window is not taken for a damaged file.
void TavikDoc::TellIfNoMatrix() {
    const Data& data = nexusFile.GetData();
    if (data.GetNumTaxa() > 0 && data.GetNumCharacters() > 0) {
        return;
    }
    char text[700];
    std::snprintf(text, sizeof text, "\"%s\" holds no matrix (%d taxa, %d characters).",
                  NameOf(GetFileName()), data.GetNumTaxa(), data.GetNumCharacters());
    Log << text << "\n";
    Message(kMessageInfo, text);
}

// The one line of what the matrix check finds (Data > Check matrix... lists it all).
void TavikDoc::LogCheckSummary() {
    const Data& data = nexusFile.GetData();
    if (data.GetNumTaxa() == 0 || data.GetNumCharacters() == 0) {
        return;
    }
    Log << "Check of \"" << NameOf(GetFileName()) << "\": " << MatrixCheckSummary(CheckMatrix(data))
        << "\n";
}

// A save (0) marks the history's saved point; a change made outside the history (1) means
// that no undo leads back to the saved state.
void TavikDoc::SetModified(int value) {
    if (value == 0) {
        history.MarkSaved();
    } else {
        history.LoseSavedPoint();
    }
    StoreModified(value);
}

// The framework's flag, and the matrix's (and the file object's own) with it.
void TavikDoc::StoreModified(int value) {
    VDocument::SetModified(value);
    nexusFile.GetData().SetModified(value != 0);
    nexusFile.SetModified(value != 0 ? 1 : 0);
}

void TavikDoc::Perform(std::unique_ptr<EditCommand> command) {
    history.Perform(std::move(command));
    FollowHistory();
}

void TavikDoc::Record(std::unique_ptr<EditCommand> command) {
    history.Record(std::move(command));
    FollowHistory();
}

bool TavikDoc::Undo() {
    const bool undone = history.Undo();
    FollowHistory();
    return undone;
}

bool TavikDoc::Redo() {
    const bool redone = history.Redo();
    FollowHistory();
    return redone;
}

void TavikDoc::FollowHistory() {
    StoreModified(history.IsAtSavedPoint() ? 0 : 1);
}

// Writes the whole NEXUS file. 1 when the stream took it all, 0 otherwise. Commands kept
// from the file that no longer fit the taxa and characters (they number them, and cannot be
// renumbered) are left out: a box names them.
int TavikDoc::Write(std::ostream& out) {
    const std::vector<std::string> leftOut = nexusFile.CommandsLeftOutOnSave();
    if (!leftOut.empty()) {
        std::string text =
            "Taxa or characters were deleted or moved, and these commands kept "
            "from \"" +
            std::string(NameOf(GetFileName())) +
            "\" number them in a way that cannot be renumbered; the saved file "
            "leaves them out:\n";
        for (const std::string& what : leftOut) {
            text += "\n" + what;
            Log << "Left out on saving: " << what << "\n";
        }
        Message(kMessageInfo, text.c_str());
    }
    return nexusFile.Write(out) && out.good() ? 1 : 0;
}

// The open dialog offers NEXUS files; a saved name without extension gets ".nex".
void TavikDoc::SetFileType() {
    CopyText(filter, sizeof filter, "NEXUS data files (*.nex,*.nx)|*.nex;*.nx|");
    CopyText(defaultExtension, sizeof defaultExtension, "nex");
}

// Runs dialog 146 in which the user picks the characters, items, specifications and
// (optionally) character notes files of a DELTA data set, and imports them. The view is
// titled "Untitled" (Save asks for a NEXUS name). Returns 0, or 1 when the dialog was
// cancelled or the import failed (the import has logged why).
int TavikDoc::DoDELTAImport() {
    if (TheApp == nullptr) {
        return 1;
    }
    VDialog* dialog = TheApp->Create_Dialog(IDD_IMPORT_DELTA);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return 1;
    }
    DELTAFilePicker picker(*dialog, DELTAFilePicker::kOpening);
    picker.Start();
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    for (;;) {
        hit = TheApp->DialogItemHit();
        if (hit == IDCANCEL || (hit == IDOK && picker.Ready())) {
            break;
        }
        picker.Hit(hit);
    }
    std::wstring paths[DELTAFilePicker::kFiles];
    std::string names[DELTAFilePicker::kFiles];
    for (int k = 0; k < DELTAFilePicker::kFiles; ++k) {
        paths[k] = picker.Path(k);
        names[k] = picker.ShownPath(k);
    }
    const std::string& chars = names[0];
    TheApp->DestroyDialog();
    if (hit != IDOK) {
        return 1;
    }
    const int code = ReadCatching(chars.c_str(), [&] {
        // The characters, items and specifications files; the notes file is only named.
        constexpr int kReadFiles = 3;
        DELTAFile files[kReadFiles];
        for (int k = 0; k < kReadFiles; ++k) {
            FileInput in;
            std::string reason;
            in.Open(paths[k], reason);
            ReadDELTAFile(in, names[k].c_str(), files[k]);
        }
        return LoadDELTA(nexusFile, files[0], files[1], files[2], names[3].c_str());
    });
    if (code != 0) {
        Log << "Error importing DELTA files (" << code << ")\n";
        LogImportFailure();
        ShowLogAfterFailure();
        TellImportFailed("the DELTA files \"" + std::string(NameOf(chars.c_str())) + "\"",
                         ImportFailureText());
        return 1;
    }
    return ShowImportedMatrix("Untitled");
}

// Asks for a Hennig86 file and imports it. The view is titled with the file's name, but
// the document stays "Untitled", so the first Save asks for a NEXUS name. Returns 0, or 1
// when the dialog was cancelled or the import failed (the log says why).
int TavikDoc::DoHennigImport() {
    VHennigFile file;
    file.SetCreator(nullptr);
    if (TheApp != nullptr) {
        file.SetWorkingDirectory(TheApp->GetWorkingDirectory());
    }
    if (!file.GetInputFileName()) {
        return 1;
    }
    const char* name = file.GetFileName();
    FileInput in;
    std::string reason;
    int code = -1;
    if (in.Open(file.GetFilePath(), reason)) {
        VProgressWindow window("Importing",
                               ("Reading \"" + std::string(file.GetShortName()) + "\"...").c_str());
        const ULONGLONG size = in.Buffer().Size();
        in.Buffer().SetProgress([&](ULONGLONG done) {
            return window.Step(static_cast<long long>(done), static_cast<long long>(size));
        });
        code = ReadCatching(name, [&] { return LoadHennig86(nexusFile, in, name); });
    }
    if (in.Buffer().Stopped()) {
        Log << "Importing \"" << name << "\" was cancelled\n";
        return 1;
    }
    if (code != 0) {
        if (code == -1) {
            Log << "Error importing file\n\n ";
            Log << "Cannot open \"" << name << "\": " << reason << "\n";
        } else {
            LogImportFailure();
        }
        ShowLogAfterFailure();
        TellImportFailed("\"" + std::string(file.GetShortName()) + "\"",
                         code == -1 ? "it cannot be opened (" + reason + ")" : ImportFailureText());
        return 1;
    }
    return ShowImportedMatrix(file.GetShortName());
}

TavikView* TavikDoc::GetView() {
    return dynamic_cast<TavikView*>(GetFirstView());
}

// An imported matrix exists nowhere else yet: it is shown modified, so that closing it
// asks whether to save it.
int TavikDoc::ShowImportedMatrix(const char* title) {
    ShowMatrix(title);
    SetModified(1);
    return 0;
}

int TavikDoc::ShowMatrix(const char* title) {
    TavikView* view = new TavikView;
    view->SetParent(this);
    view->SetNEXUSFile(&nexusFile);
    view->Create(title);
    views.Add(view);
    view->OnActivate(1);
    return 0;
}

// ---------------------------------------------------------------------------------------
// VHennigFile

// Whatever it is given: the extension "*.ss" and the filters Hennig86 (the names the
// programs that read it give their files: .ss, .hen and .tnt), text files and all files.
// A name typed without extension is looked for with ".ss".
void VHennigFile::SetCreator(const char*) {
    CopyText(creator, sizeof creator, "*.ss");
    CopyText(defaultExtension, sizeof defaultExtension, "ss");
    CopyText(filter, sizeof filter,
             "Hennig86 (*.ss,*.hen,*.tnt)|*.ss;*.hen;*.tnt|Text files (*.txt)|*.txt|All Files "
             "(*.*)|*.*|");
}
