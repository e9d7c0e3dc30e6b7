// TavikFrame: the editor's frame, its import commands and menu hints.
#include "editor/TavikFrame.h"

#include "editor/TavikDoc.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

namespace {

struct Hint {
    int id;
    const char* text;
};

const Hint kHints[] = {
    {IDM_CHARACTERS, "Display character properties dialog"},
    {IDM_CHARACTER_REPORT, "Write character report in Rich Text Format (RTF)"},
    {IDM_EXPORT_DELTA, "Export data in DELTA format"},
    {IDM_TAXA, "Display taxon properties dialog"},
    {IDM_ADD_TAXA, "Add new taxa to the data matrix"},
    {IDM_MANAGE_TAXA, "Delete and/or reorder taxa"},
    {IDM_NEW_CHARACTERS, "Add new characters to the data matrix"},
    {IDM_MANAGE_CHARACTERS, "Delete and/or reorder characters"},
    {IDM_GOTO_TAXON, "Goto a taxon in the data matrix"},
    {IDM_ABOUT_DATA, "Display information about the data file"},
    {IDM_IMPORT_DELTA, "Import data from DELTA files"},
    {IDM_IMPORT_HENNIG, "Import data from Hennig86 file"},
    {IDM_EXPORT_HENNIG, "Export data in Hennig86 format"},
    {IDM_TAXON_ATTRIBUTES, "Edit attributes for a taxon"},
    {IDM_EXPORT_HTML, "Write a report in HTML format"},
    {IDM_EXPORT_TABLE, "Export data as a simple table"},
    {IDM_PAUP_BLOCK, "Edit PAUP block"},
    {IDM_OPEN_WITH_REPAIRS,
     "Open a file from another program, repairing what the strict reading refuses"},
};

}  // namespace

const char* EditorMenuHint(int id) {
    for (const Hint& hint : kHints) {
        if (hint.id == id) {
            return hint.text;
        }
    }
    return nullptr;
}

std::vector<int> EditorMenuHintIds() {
    std::vector<int> ids;
    for (const Hint& hint : kHints) {
        ids.push_back(hint.id);
    }
    return ids;
}

TavikFrame::~TavikFrame() = default;

// The two imports: a new document that joins the frame when its import succeeds and is
// deleted otherwise. Every other command goes to the framework's frame (and, when it does
// not handle it, on to the active view).
int TavikFrame::OnMenuCommand(int id) {
    if (id == IDM_IMPORT_DELTA || id == IDM_IMPORT_HENNIG) {
        TavikDoc* document = static_cast<TavikDoc*>(GetNewDoc());
        const int result =
            id == IDM_IMPORT_DELTA ? document->DoDELTAImport() : document->DoHennigImport();
        if (result == 0) {
            NewWindow(document);
        } else {
            delete document;
        }
        return 1;
    }
    if (id == IDM_OPEN_WITH_REPAIRS) {
        TavikDoc* document = static_cast<TavikDoc*>(GetNewDoc());
        ReadingOptions repairing;
        repairing.repair = true;
        document->SetReadingOptions(repairing);
        if (document->Open() == 0) {
            NewWindow(document);
        } else {
            delete document;
        }
        return 1;
    }
    return VFrameWindow::OnMenuCommand(id);
}

int TavikFrame::OpenWithRepairs(const char* path) {
    return OpenWithRepairs(WidenAnsi(path));
}

int TavikFrame::OpenWithRepairs(const std::wstring& path) {
    TavikDoc* document = static_cast<TavikDoc*>(GetNewDoc());
    ReadingOptions repairing;
    repairing.repair = true;
    document->SetReadingOptions(repairing);
    if (document->OpenPath(path) == 0) {
        NewWindow(document);
        return 0;
    }
    delete document;
    return 1;
}

// A new, empty matrix document (for New, Open, drops, recent files and the imports).
VDocument* TavikFrame::GetNewDoc() {
    return new TavikDoc;
}

// The editor's own hint for its commands, the framework's (the string table) for others.
// The text stays valid until the next call.
const char* TavikFrame::MenuHint(int id) {
    const char* hint = EditorMenuHint(id);
    if (hint == nullptr) {
        return VFrameWindow::MenuHint(id);
    }
    CopyText(menuHint, sizeof menuHint, hint);
    return menuHint;
}
