// TavikView's export commands: the character report (with its panel in the save dialog),
// the HTML report, the plain table, the Hennig86 file and the DELTA files. Every file is
// written through the safe save, byte for byte as its writer makes it.
#include <cstring>
#include <sstream>
#include <string>

#include "editor/DELTAFilePicker.h"
#include "editor/ExportFile.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Files.h"
#include "framework/Port.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// The character report's two options, kept for the run of the program and shared by all
// views: whether notes are written, and the layout (1 list, 2 paragraph).
struct ReportOptions {
    bool includeNotes = true;
    int format = 1;
};
ReportOptions reportOptions;

// The wait cursor while a file is written; the arrow again afterwards.
class WaitCursor {
  public:
    WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
    ~WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Asks for the character report's file; true with `path` set on OK.
bool AskForReportFile(std::wstring& path) {
    std::wstring name(kLongestDialogPath, L'\0');
    const std::wstring proposed = L"Characters.rtf";
    name.replace(0, proposed.size(), proposed);
    const std::wstring filter = WideDialogFilter("Rich Text Format (*.rtf)|*.rtf|");
    const std::wstring start =
        TheApp != nullptr ? WidenAnsi(TheApp->GetWorkingDirectory()) : std::wstring();
    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = _hWndFrame;
    settings.hInstance = _hInst;
    settings.lpstrFilter = filter.c_str();
    settings.lpstrFile = &name[0];
    settings.nMaxFile = static_cast<DWORD>(name.size());
    settings.lpstrTitle = L"Save Character Report As";
    settings.lpstrDefExt = L"RTF";
    settings.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    settings.Flags =
        OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    settings.lpfnHook = Win95_FileSaveHookProc;
    settings.lpTemplateName = MAKEINTRESOURCEW(IDD_REPORT_OPTIONS);
    if (!GetSaveFileNameW(&settings)) {
        return false;
    }
    path = name.c_str();
    return true;
}

// Runs a framework dialog whose only events that matter are OK and Cancel, after `fill`
// has set its controls; `read` takes them on OK, before the dialog goes. True on OK.
template <typename Fill, typename Read>
bool RunOptionsDialog(int resourceId, Fill fill, Read read) {
    if (TheApp == nullptr) {
        return false;
    }
    VDialog* dialog = TheApp->Create_Dialog(resourceId);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return false;
    }
    fill(*dialog);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
    }
    if (hit == IDOK) {
        read(*dialog);
    }
    TheApp->DestroyDialog();
    return hit == IDOK;
}

// True when no two of the chosen DELTA files are the same file (ignoring case).
bool DistinctPaths(const std::wstring paths[], int count, std::string& twice) {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (!paths[i].empty() && !paths[j].empty() && SamePath(paths[i], paths[j])) {
                twice = AnsiOf(paths[i]);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The character report's panel: shows the options when it is made, centres the dialog
// over the frame once it is laid out, and takes the options when the user confirms.
UINT_PTR CALLBACK Win95_FileSaveHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CheckDlgButton(hook, IDC_REPORT_NOTES, reportOptions.includeNotes ? BST_CHECKED : 0);
        CheckRadioButton(hook, IDC_REPORT_LIST, IDC_REPORT_PARAGRAPH,
                         reportOptions.format == 1 ? IDC_REPORT_LIST : IDC_REPORT_PARAGRAPH);
        return 1;
    }
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->code == CDN_INITDONE) {
            PlaceOverOwner(GetParent(hook), _hWndFrame);
        } else if (header != nullptr && header->code == CDN_FILEOK) {
            reportOptions.includeNotes = IsDlgButtonChecked(hook, IDC_REPORT_NOTES) == BST_CHECKED;
            reportOptions.format = IsDlgButtonChecked(hook, IDC_REPORT_LIST) == BST_CHECKED ? 1 : 2;
        }
    }
    return 0;
}

void TavikView::DoCharacterReport() {
    if (matrixFile == nullptr) {
        return;
    }
    std::wstring path;
    if (!AskForReportFile(path)) {
        return;
    }
    WaitCursor wait;
    const Data& data = matrixFile->GetData();
    WriteExportFile(path, [&](std::ostream& out) {
        data.WriteCharacterReport(out, reportOptions.includeNotes, reportOptions.format);
    });
}

void TavikView::DoHTML() {
    if (matrixFile == nullptr) {
        return;
    }
    VFile file;
    file.SetType(5);
    if (TheApp != nullptr) {
        file.SetWorkingDirectory(TheApp->GetWorkingDirectory());
    }
    if (!file.GetOutputFileName("Save document as:", "Report.html")) {
        return;
    }
    WaitCursor wait;
    const Data& data = matrixFile->GetData();
    const std::string name = file.GetFileName();
    WriteExportFile(file.GetFilePath(),
                    [&](std::ostream& out) { data.WriteHTML(out, name.c_str()); });
}

void TavikView::DoSimpleTableExport() {
    if (matrixFile == nullptr) {
        return;
    }
    VFile file;
    file.SetType(1);
    if (TheApp != nullptr) {
        file.SetWorkingDirectory(TheApp->GetWorkingDirectory());
    }
    if (!file.GetOutputFileName("Save document as:", "Table.txt")) {
        return;
    }
    bool titles = false;
    char separator = '\t';
    const bool chosen = RunOptionsDialog(
        IDD_SIMPLE_TABLE,
        [](VDialog& dialog) {
            dialog.CheckRadioButton(IDC_TABLE_TAB, IDC_TABLE_SPACE, IDC_TABLE_TAB);
            dialog.SetItemState(IDC_TABLE_TITLES, 0);
        },
        [&](VDialog& dialog) {
            titles = dialog.GetItemState(IDC_TABLE_TITLES) != 0;
            separator = dialog.GetItemState(IDC_TABLE_TAB) != 0 ? '\t' : ' ';
        });
    if (!chosen) {
        return;
    }
    WaitCursor wait;
    const Data& data = matrixFile->GetData();
    WriteExportFile(file.GetFilePath(),
                    [&](std::ostream& out) { data.WriteText(out, separator, titles); });
}

void TavikView::DoHennig86Export() {
    if (matrixFile == nullptr) {
        return;
    }
    VFile file;
    file.SetCreator(".ss");
    if (TheApp != nullptr) {
        file.SetWorkingDirectory(TheApp->GetWorkingDirectory());
    }
    if (!file.GetOutputFileName("Save file as:", "Untitled.ss")) {
        return;
    }
    const Data& data = matrixFile->GetData();
    bool nona = false;
    if (data.HasPolymorphism()) {
        MessageBeep(MB_OK);
        const bool chosen = RunOptionsDialog(
            IDD_POLYMORPHIC_TAXA,
            [](VDialog& dialog) {
                dialog.CheckRadioButton(IDC_POLYMORPHIC_HENNIG, IDC_POLYMORPHIC_NONA,
                                        IDC_POLYMORPHIC_HENNIG);
            },
            [&](VDialog& dialog) { nona = dialog.GetItemState(IDC_POLYMORPHIC_NONA) != 0; });
        if (!chosen) {
            return;
        }
    }
    WaitCursor wait;
    WriteExportFile(file.GetFilePath(), [&](std::ostream& out) { data.WriteHennig86(out, nona); });
}

// Dialog 130 names the four files (the notes file optional). Two files of the same name
// are refused and the dialog goes on. The files are made in memory first, then each is
// written safely; a failure in any of them is reported.
void TavikView::DoDELTAExport() {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(IDD_EXPORT_DELTA);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    DELTAFilePicker picker(*dialog, DELTAFilePicker::kSaving);
    picker.Start();
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    std::wstring paths[DELTAFilePicker::kFiles];
    int hit = 0;
    for (;;) {
        hit = TheApp->DialogItemHit();
        if (hit == IDCANCEL) {
            break;
        }
        if (hit == IDOK && picker.Ready()) {
            for (int k = 0; k < DELTAFilePicker::kFiles; ++k) {
                paths[k] = picker.Path(k);
            }
            std::string twice;
            if (DistinctPaths(paths, DELTAFilePicker::kFiles, twice)) {
                break;
            }
            const std::string text =
                "The DELTA files need four different names: \"" + twice + "\" is given twice.";
            Message(kMessageError, text.c_str());
            TheApp->SetDialog(dialog);
            EnableWindow(_hWndFrame, FALSE);
            SetActiveWindow(dialog->GetHandle());
            continue;
        }
        picker.Hit(hit);
    }
    TheApp->DestroyDialog();
    if (hit != IDOK) {
        return;
    }
    WaitCursor wait;
    std::ostringstream chars;
    std::ostringstream items;
    std::ostringstream specs;
    std::ostringstream notes;
    const bool withNotes = !paths[3].empty();
    matrixFile->WriteDELTA(chars, items, specs, notes, withNotes ? 1 : 0);
    // The order the writer makes them in: specifications, characters, items, notes.
    WriteExportText(paths[2], specs.str());
    WriteExportText(paths[0], chars.str());
    WriteExportText(paths[1], items.str());
    if (withNotes) {
        WriteExportText(paths[3], notes.str());
    }
}
