// TavikView's commands for the parts of a NEXUS file beyond the matrix: the character
// sets (with their rename and member dialogs), the PAUP block and appending the
// characters of a second file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "editor/CharSetDialog.h"
#include "editor/CharSetGlue.h"
#include "editor/PictureFiles.h"
#include "editor/PictureGroup.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/Document.h"
#include "framework/Files.h"
#include "framework/ModelText.h"
#include "framework/ProgressWindow.h"
#include "model/NXSet.h"
#include "nexus/ErrorMessages.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/PAUPText.h"
#include "nexus/ReadingLog.h"
#include "resources/resource.h"

namespace {

// DELETE, Rename, Edit and the list itself work only while there is a set.
void EnableSetCommands(VDialog* dialog, VListBox& list) {
    const int any = list.GetNumItems() > 0 ? 1 : 0;
    dialog->EnableItem(IDC_SETS_LIST, any);
    dialog->EnableItem(IDC_SETS_DELETE, any);
    dialog->EnableItem(IDC_SETS_RENAME, any);
    dialog->EnableItem(IDC_SETS_EDIT, any);
}

// Makes the sets dialog the running one again after a dialog over it, or a question,
// has ended: current, enabled, the frame disabled and the list focused.
void ResumeSetsDialog(VDialog* dialog, VListBox& list) {
    TheApp->SetDialog(dialog);
    EnableWindow(dialog->GetHandle(), TRUE);
    if (_hWndFrame != nullptr) {
        EnableWindow(_hWndFrame, FALSE);
    }
    SetActiveWindow(dialog->GetHandle());
    list.SetFocus();
}

// A picture name read relative to the file `otherFile`, re-based onto the file
// `thisFile` (made absolute while this file has no name). Absolute names stay.
std::string RebasedPicture(const char* name, const std::wstring& otherFile,
                           const std::wstring& thisFile) {
    if (std::strchr(name, ':') != nullptr || name[0] == '\\') {
        return name;
    }
    const std::wstring absolute = PictureFilePath(otherFile, PictureNameText(name));
    const std::wstring rebased = thisFile.empty() ? absolute : PictureNameFor(thisFile, absolute);
    return StoredPictureName(rebased, ModelTextIsUtf8());
}

// Re-bases the picture names of the characters from `first` on, their states and cells.
void RebasePictures(Data& data, int first, const std::wstring& otherFile,
                    const std::wstring& thisFile) {
    auto rebase = [&](auto* element) {
        const char* name = element != nullptr ? element->GetPicture() : nullptr;
        if (name != nullptr && name[0] != '\0') {
            element->SetPicture(RebasedPicture(name, otherFile, thisFile).c_str());
        }
    };
    for (int c = first; c < data.GetNumCharacters(); ++c) {
        Character* character = data.GetIthCharacter(c);
        rebase(character);
        for (int s = 0; s < character->GetNumStates(); ++s) {
            rebase(character->GetIthState(s));
        }
        for (int t = 0; t < data.GetNumTaxa(); ++t) {
            const char* name = data.GetAttributePicture(t, c);
            if (name != nullptr && name[0] != '\0') {
                data.SetAttributePicture(t, c, RebasedPicture(name, otherFile, thisFile).c_str());
            }
        }
    }
}

void ShowAppendError(const char* path, const std::string& reason) {
    const std::string text =
        "Cannot append the characters of \"" + std::string(path) + "\":\n" + reason;
    Message(kMessageError, text.c_str());
}

}  // namespace

void TavikView::DoCharacterSets() {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(IDD_CHARACTER_SETS);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    VListBox list;
    dialog->Associate(&list, IDC_SETS_LIST, 0);
    GetCharacterSetList(*matrixFile, &list);
    list.SetSelection(0);
    EnableSetCommands(dialog, list);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    for (;;) {
        const int hit = TheApp->DialogItemHit();
        if (hit == IDOK || hit == IDCANCEL) {
            break;
        }
        const int selected = list.GetSelection();
        if (hit == IDC_SETS_ADD) {
            DoAddSet(&list);
        } else if (hit == IDC_SETS_DELETE && selected >= 0) {
            char question[400];
            std::snprintf(question, sizeof question,
                          "Are you sure you want to delete the set \"%s\"?", list.String(selected));
            EnableWindow(dialog->GetHandle(), FALSE);
            if (Message(kMessageYesNoCancel, question) == kAnswerYes) {
                DoDeleteSet(selected);
                list.Delete(selected);
            }
            ResumeSetsDialog(dialog, list);
            list.SetSelection(list.GetNumItems() > 0 ? list.GetNumItems() - 1 : 0);
        } else if (selected >= 0 &&
                   (hit == IDC_SETS_RENAME || hit == IDC_SETS_EDIT ||
                    (hit == IDC_SETS_LIST && dialog->GetItemMsg() == LBN_DBLCLK))) {
            EnableWindow(dialog->GetHandle(), FALSE);
            if (hit == IDC_SETS_RENAME) {
                DoRenameSet(&list);
            } else {
                DoEditSet(selected);
            }
            ResumeSetsDialog(dialog, list);
            list.SetSelection(selected);
        }
        EnableSetCommands(dialog, list);
    }
    TheApp->DestroyDialog();
}

// A new empty set named "Untitled" at the end of the list, selected.
void TavikView::DoAddSet(VListBox* setList) {
    if (matrixFile == nullptr) {
        return;
    }
    NXSet* set = matrixFile->CreateCharSet();
    set->SetName("Untitled");
    PerformEdit(std::make_unique<CharSetAddEdit>(*matrixFile, set));
    if (setList != nullptr) {
        setList->Append("Untitled");
        setList->SetSelection(setList->GetNumItems() - 1);
    }
}

void TavikView::DoDeleteSet(int set) {
    if (matrixFile == nullptr) {
        return;
    }
    PerformEdit(std::make_unique<CharSetDeleteEdit>(*matrixFile, set));
}

// Dialog 152 over the sets dialog: the selected set's new name.
void TavikView::DoRenameSet(VListBox* setList) {
    if (matrixFile == nullptr || setList == nullptr || TheApp == nullptr) {
        return;
    }
    const int selected = setList->GetSelection();
    VDialog* dialog = TheApp->Create_Dialog(IDD_RENAME_SET);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    SetSetName(*matrixFile, selected, dialog);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
    }
    if (hit == IDOK) {
        RecordCharSetChange(selected, "rename set",
                            [&] { GetSetName(*matrixFile, selected, dialog, setList); });
    }
    TheApp->DestroyDialog();
}

// Dialog 154 over the sets dialog: the members of set `set`. Cancel leaves it as it was.
void TavikView::DoEditSet(int set) {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    CharSetDialog* dialog = new CharSetDialog;
    TheApp->Create_Dialog(dialog, IDD_EDIT_SET);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    dialog->SetData(matrixFile, set);
    dialog->Setup();
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
        dialog->DoItem(hit);
    }
    if (hit == IDOK) {
        RecordCharSetChange(set, "edit set", [&] { dialog->GetSetFromList(); });
    }
    TheApp->DestroyDialog();
}

// Dialog 160: the PAUP block's text, whole, in a multi-line edit without a typing limit.
// OK with an empty edit keeps the stored text; either OK marks the document modified.
void TavikView::DoPAUPBlock() {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(IDD_PAUP_BLOCK);
    if (dialog == nullptr || dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    dialog->LiftTypingLimit(IDC_PAUP_TEXT);
    dialog->SetItemText(IDC_PAUP_TEXT, PAUPTextForEdit(matrixFile->GetPAUPBlockText()).c_str());
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
    }
    if (hit == IDOK) {
        // Recorded even when the text stays, as OK marks the document modified.
        const std::string edited = dialog->GetWholeItemText(IDC_PAUP_TEXT);
        OwnedText before(matrixFile->GetPAUPBlockText());
        OwnedText after = edited.empty() ? before : OwnedText(PAUPTextFromEdit(edited).c_str());
        PerformEdit(
            std::make_unique<PAUPTextEdit>(*matrixFile, std::move(before), std::move(after)));
    }
    TheApp->DestroyDialog();
}

// Reads a second NEXUS file and, when it has the same taxa, appends its characters (rows
// matched by taxon name). A file that cannot be opened, is not NEXUS or has an error gets
// a box naming it and the reason, besides the reading log's lines.
void TavikView::DoAppendCharacters() {
    if (matrixFile == nullptr) {
        return;
    }
    VFile file;
    file.SetCreator(".nex");
    file.SetWorkingDirectory(folder);
    if (!file.GetInputFileName()) {
        return;
    }
    const char* path = file.GetFileName();
    FileInput in;
    std::string reason;
    if (!in.Open(file.GetFilePath(), reason)) {
        Log << "Cannot open \"" << path << "\": " << reason << "\n";
        ShowAppendError(path, reason);
        return;
    }
    NEXUSReaderFile* other = new NEXUSReaderFile;
    other->SetFileName(path);
    other->SetStream(in);
    if (!other->IsNEXUSFile()) {
        Log << "Append file \"" << path << "\" is not a NEXUS file\n";
        ShowAppendError(path, "It is not a NEXUS file.");
        delete other;
        return;
    }
    Log << "Append file is a valid NEXUS file\n";
    int code = 0;
    {
        VProgressWindow window("Appending",
                               ("Reading \"" + std::string(NameOf(path)) + "\"...").c_str());
        const ULONGLONG size = in.Buffer().Size();
        in.Buffer().SetProgress([&](ULONGLONG done) {
            return window.Step(static_cast<long long>(done), static_cast<long long>(size));
        });
        code = other->Parse();
    }
    if (in.Buffer().Stopped()) {
        Log << "Appending \"" << path << "\" was cancelled\n";
        delete other;
        return;
    }
    if (code != 0) {
        Log << "Error: " << GetErrorMsg(code) << ", offending token = \"" << GetOffendingToken()
            << "\"\n";
        char errorText[600];
        std::snprintf(errorText, sizeof errorText, "Line %d, column %d: %s", other->GetErrorLine(),
                      other->GetErrorColumn(), GetErrorMsg(code));
        ShowAppendError(path, errorText);
        delete other;
        return;
    }
    if (!matrixFile->HasSameTaxa(other)) {
        Message(kMessageError, "Unable to merge files as they have different taxa");
        delete other;
        return;
    }
    const int first = matrixFile->GetData().GetNumCharacters();
    const std::string symbols = matrixFile->GetData().GetSymbols();
    if (matrixFile->AppendCharacters(other->GetData())) {
        RebasePictures(matrixFile->GetData(), first, file.GetFilePath(), MatrixFilePath(*this));
        RecordEdit(std::make_unique<CharactersAppendEdit>(*matrixFile, first, symbols.c_str()));
        if (spreadSheet != nullptr) {
            spreadSheet->ScrollToColumn(numCols - 1);
        }
        Invalidate();
    }
    delete other;
}
