// DELTAFilePicker: the four files of the DELTA import and export dialogs.
#include "editor/DELTAFilePicker.h"

#include "framework/App.h"
#include "framework/Dialog.h"
#include "resources/resource.h"

namespace {

constexpr int kOpenButtons[DELTAFilePicker::kFiles] = {IDC_DELTA_CHARS_OPEN, IDC_DELTA_ITEMS_OPEN,
                                                       IDC_DELTA_SPECS_OPEN, IDC_DELTA_NOTES_OPEN};
constexpr int kNameFields[DELTAFilePicker::kFiles] = {IDC_DELTA_CHARS_NAME, IDC_DELTA_ITEMS_NAME,
                                                      IDC_DELTA_SPECS_NAME, IDC_DELTA_NOTES_NAME};

// The save dialog's title and proposed name of each file of the export.
struct SavePrompt {
    const char* title;
    const char* proposedName;
};
constexpr SavePrompt kSavePrompts[DELTAFilePicker::kFiles] = {
    {"Save characters as:", "chars."},
    {"Save taxa as:", "items."},
    {"Save specifications as:", "specs."},
    {"Save notes as:", "cnotes."},
};

}  // namespace

DELTAFilePicker::DELTAFilePicker(VDialog& shownIn, Use how) : dialog(shownIn), use(how) {}

// The import asks for any file; the export for names without extension.
void DELTAFilePicker::Start() {
    for (VFile& file : files) {
        file.SetCreator(use == kOpening ? ".*" : ".");
    }
    if (TheApp != nullptr) {
        files[0].SetWorkingDirectory(TheApp->GetWorkingDirectory());
    }
    for (int k = 1; k < kFiles; ++k) {
        dialog.EnableItem(kOpenButtons[k], 0);
    }
    dialog.EnableItem(IDOK, 0);
}

bool DELTAFilePicker::Choose(int k) {
    if (use == kOpening) {
        return files[k].GetInputFileName() != 0;
    }
    return files[k].GetOutputFileName(kSavePrompts[k].title, kSavePrompts[k].proposedName) != 0;
}

void DELTAFilePicker::Hit(int id) {
    const int k = IndexOfButton(id);
    if (k < 0) {
        return;
    }
    VFile& file = files[k];
    if (Choose(k)) {
        chosen[k] = true;
        dialog.SetItemText(kNameFields[k], file.GetShortName());
        if (k == 0) {
            const std::wstring folder = FolderOfPath(file.GetFilePath());
            for (int other = 1; other < kFiles; ++other) {
                files[other].SetWorkingFolder(folder);
            }
        }
        if (k + 1 < kFiles) {
            dialog.EnableItem(kOpenButtons[k + 1], 1);
        }
    } else {
        chosen[k] = false;
        dialog.SetItemText(kNameFields[k], "");
    }
    // The file dialog gave its owner, the frame, back its input; the DELTA dialog is still
    // modal.
    if (_hWndFrame != nullptr) {
        EnableWindow(_hWndFrame, FALSE);
    }
    SetActiveWindow(dialog.GetHandle());
    SetFocus(dialog.GetControl(id));
    dialog.EnableItem(IDOK, Ready() ? 1 : 0);
}

int DELTAFilePicker::IndexOfButton(int id) {
    for (int k = 0; k < kFiles; ++k) {
        if (kOpenButtons[k] == id) {
            return k;
        }
    }
    return -1;
}
