// The matrix view's character commands: the Character Properties dialog (DoCharacters)
// and the state dialog run over it (DoState).
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/CharacterDialog.h"
#include "editor/DataGlue.h"
#include "editor/PictureGroup.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/Controls.h"
#include "model/ListLines.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// Control ids of the character page's picture, passed to RunPictureButton together with the hit.
// Keeping the ids in a group lets one function serve both this dialog and the state dialog, which
// has a group of its own.
const PictureGroupIds kCharacterPictureGroup = {
    IDC_CHARACTER_PICTURE_NAME, IDC_CHARACTER_PICTURE_OPEN, IDC_CHARACTER_PICTURE_VIEW,
    IDC_CHARACTER_PICTURE_CLEAR, IDC_CHARACTER_PICTURE_FRAME};
const PictureGroupIds kStatePictureGroup = {IDC_STATE_PICTURE_NAME, IDC_STATE_PICTURE_OPEN,
                                            IDC_STATE_PICTURE_VIEW, IDC_STATE_PICTURE_CLEAR,
                                            IDC_STATE_PICTURE_FRAME};

// The buttons of the States page follow the state list: with a state selected EDIT
// works, DELETE while more than one state remains, UP unless it is the first and DOWN
// unless it is the last; ADD while the character has fewer than 26 states. A locked
// matrix allows only EDIT (which shows the state read-only).
void EnableStateButtons(VDialog& dialog, VListBox& states, bool locked) {
    const int count = states.GetNumItems();
    const int selected = states.GetSelection();
    const bool chosen = selected >= 0 && selected < count;
    const bool change = !locked;
    dialog.EnableItem(IDC_STATE_EDIT, chosen ? 1 : 0);
    dialog.EnableItem(IDC_STATE_DELETE, change && chosen && count > 1 ? 1 : 0);
    dialog.EnableItem(IDC_STATE_UP, change && chosen && selected > 0 ? 1 : 0);
    dialog.EnableItem(IDC_STATE_DOWN, change && chosen && selected < count - 1 ? 1 : 0);
    dialog.EnableItem(IDC_STATE_ADD, change && count < Character::kMaxStates ? 1 : 0);
}

// Refills the state list of character k and selects line `selected`, or the last line
// when there are fewer.
void RefillStates(const Data& data, int k, VListBox& states, int selected) {
    VGetCharacterStateList(data, k, &states);
    const int last = states.GetNumItems() - 1;
    if (last >= 0) {
        states.SetSelection(selected < last ? selected : last);
    }
}

// True when the symbol list can cover state `state` (extended as a new state would
// extend it); otherwise NextAvailableSymbol says why no symbol is left.
bool SymbolAvailableFor(const Data& data, int state) {
    // `state` counts from 0, so a new state 3 needs a list of four symbols.
    std::string symbols;
    if (ProposeSymbolList(data, state + 1, symbols) == SymbolProposal::kProposed) {
        return true;
    }
    // NextAvailableSymbol is called for its message alone and its result is dropped. The missing
    // and gap characters count as used, since neither can stand for a state. An empty list passes
    // '\0', because back() must not be called on an empty string.
    std::string used = symbols;
    used += data.GetMissingChar();
    used += data.GetGapChar();
    NextAvailableSymbol(symbols.empty() ? '\0' : symbols.back(), used.c_str());
    return false;
}

}  // namespace

// Runs the dialog in its own loop until OK or Cancel. Texts of a character are recorded when the
// user moves to another one or presses OK. Adding, deleting and moving states are edits of their
// own, made at once, so Cancel drops only the texts typed for the character now shown.
void TavikView::DoCharacters(int first) {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    Data& data = matrixFile->GetData();
    if (first < 0 || first >= data.GetNumCharacters()) {
        return;
    }
    CharacterDialog* dialog = new CharacterDialog;
    dialog->SetNEXUSFile(matrixFile);
    TheApp->Create_Dialog(dialog, IDD_CHARACTER_PROPERTIES);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    VListBox characters;
    VListBox states;
    dialog->Associate(&characters, IDC_CHARACTER_LIST, 0);
    dialog->Associate(&states, IDC_STATE_LIST, 0);
    VGetCharacterList(data, &characters);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    // The character whose texts are in the controls. The list's selection moves ahead of it when
    // the user clicks another line, and the loop needs both: the old one to store, the new one to
    // show.
    int current = first;
    characters.SetSelection(current);
    const std::wstring matrixPath = MatrixFilePath(*this);
    // Captures by reference, so each call shows whatever `current` is by then.
    auto showCurrent = [&] {
        VSetCharacterPropertiesControls(data, *dialog, current, &states);
        DisplayPicture(*dialog, matrixPath, IDC_CHARACTER_PICTURE_NAME,
                       IDC_CHARACTER_PICTURE_FRAME);
    };
    showCurrent();
    EnableStateButtons(*dialog, states, data.GetLocked());
    // Read once for the whole run; the buttons and the tests in the loop go by this value.
    const bool locked = data.GetLocked();
    int hit = 0;
    for (;;) {
        hit = TheApp->DialogItemHit();
        if (hit == IDOK || hit == IDCANCEL) {
            break;
        }
        // The state and character lists send several messages under one id, so the code tells a
        // selection change from a double click.
        const int code = dialog->GetItemMsg();
        const int selected = states.GetSelection();
        if (hit == IDC_CHARACTER_LIST && code == LBN_SELCHANGE) {
            const int chosen = characters.GetSelection();
            // The controls are read back before `current` changes. Going from character 4 to 7,
            // the typed texts are recorded for 4 first; in the other order they would overwrite
            // those of 7.
            if (chosen >= 0 && chosen != current) {
                RecordTextsChange(ElementEdit::kCharacter, current, -1, "character properties",
                                  [&] {
                                      VGetCharacterPropertiesControls(data, *dialog, current,
                                                                      &characters, &states);
                                  });
                current = chosen;
                showCurrent();
            }
        } else if ((hit == IDC_STATE_EDIT || (hit == IDC_STATE_LIST && code == LBN_DBLCLK)) &&
                   selected >= 0) {
            // Works in a locked matrix too, as the way to look at a state.
            RunStateDialogOver(dialog, &states, current, selected, false);
        } else if (hit == IDC_STATE_ADD && !locked &&
                   data.GetNumStates(current) < Character::kMaxStates) {
            // The new state's index is the present number of states: with states 0 to 2 it is 3.
            RunStateDialogOver(dialog, &states, current, data.GetNumStates(current), true);
        } else if (hit == IDC_STATE_DELETE && !locked && selected >= 0 &&
                   states.GetNumItems() > 1) {
            char question[300];
            std::snprintf(question, sizeof question,
                          "Deleting state \"%c\" will result in all taxa with that state being "
                          "rescored as missing (\"?\")\n\nProceed with deletion?",
                          ShownStateSymbol(data, selected));
            // No and Cancel both leave the state alone.
            if (Message(kMessageYesNoCancel, question) == kAnswerYes) {
                // An undo step of its own, which stays when the dialog is cancelled.
                PerformEdit(std::make_unique<StateDeleteEdit>(data, current, selected));
                RefillStates(data, current, states, selected);
                InvalidateGrid();
            }
            states.SetFocus();
        } else if ((hit == IDC_STATE_UP && selected > 0) ||
                   (hit == IDC_STATE_DOWN && selected >= 0 &&
                    selected < states.GetNumItems() - 1)) {
            if (!locked) {
                const int other = hit == IDC_STATE_UP ? selected - 1 : selected + 1;
                PerformEdit(std::make_unique<StateMoveEdit>(data, current, selected, other));
                RefillStates(data, current, states, other);
                InvalidateGrid();
            }
        } else {
            // Gets every hit not handled above, including mere selection changes in the state
            // list.
            RunPictureButton(*dialog, *this, kCharacterPictureGroup, hit);
        }
        // Any hit may have changed the selection or the number of states, so the buttons are set
        // again after each one.
        EnableStateButtons(*dialog, states, locked);
    }
    if (hit == IDOK) {
        // Only the character now shown is left to store; those visited earlier were recorded when
        // the user left them.
        RecordTextsChange(ElementEdit::kCharacter, current, -1, "character properties", [&] {
            VGetCharacterPropertiesControls(data, *dialog, current, &characters, &states);
        });
    }
    TakeOverMatrixModified();
    // The picture is found through the dialog's frame control, so it is released while the dialog
    // still exists.
    ReleasePicture(*dialog, IDC_CHARACTER_PICTURE_FRAME);
    TheApp->DestroyDialog();
    Invalidate();
    InvalidateGrid();
}

// The state dialog over the character dialog `outer`: the outer dialog is disabled while
// it runs and becomes the current dialog again afterwards, enabled, with the frame
// disabled under it, the state list focused and state `state` selected.
void TavikView::RunStateDialogOver(VDialog* outer, VListBox* stateList, int character, int state,
                                   bool create) {
    EnableWindow(outer->GetHandle(), FALSE);
    DoState(character, state, stateList, create);
    // DoState made its own dialog the current one. Without this the loop in DoCharacters would not
    // read its hits from the outer dialog again.
    TheApp->SetDialog(outer);
    // Enabled before it is activated and its list focused, since a disabled window takes no
    // keyboard input.
    EnableWindow(outer->GetHandle(), TRUE);
    if (_hWndFrame != nullptr) {
        EnableWindow(_hWndFrame, FALSE);
    }
    SetActiveWindow(outer->GetHandle());
    stateList->SetFocus();
    // After a cancelled creation `state` equals the number of lines, so the selection is left as
    // it is.
    if (state < stateList->GetNumItems()) {
        stateList->SetSelection(state);
    }
    InvalidateGrid();
}

// Edits an existing state, or with `create` one that is to be added at index `state`. LEFT and
// RIGHT record the shown state before moving on, so a later Cancel drops only what was typed since
// the last step.
void TavikView::DoState(int character, int state, VListBox* stateList, bool create) {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    Data& data = matrixFile->GetData();
    if (character < 0 || character >= data.GetNumCharacters() || state < 0) {
        return;
    }
    // Checked before the dialog opens, so that nobody fills in a state for which there is no
    // symbol.
    if (create && !SymbolAvailableFor(data, state)) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_STATE_PROPERTIES);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    const std::wstring matrixPath = MatrixFilePath(*this);
    int s = state;
    auto showState = [&] {
        VSetStatePropertiesControls(data, *dialog, character, s);
        DisplayPicture(*dialog, matrixPath, IDC_STATE_PICTURE_NAME, IDC_STATE_PICTURE_FRAME);
        // A state being created is not in the character yet, so there are no neighbours to step
        // to.
        if (!create) {
            dialog->EnableItem(IDC_STATE_LEFT, s > 0 ? 1 : 0);
            dialog->EnableItem(IDC_STATE_RIGHT, s < data.GetNumStates(character) - 1 ? 1 : 0);
        }
    };
    showState();
    auto named = [&] { return !WholeItemText(*dialog, IDC_STATE_NAME_EDIT).empty(); };
    if (create) {
        dialog->EnableItem(IDOK, 0);
    }
    int hit = 0;
    for (;;) {
        hit = TheApp->DialogItemHit();
        // A new state needs a name. OK is greyed without one, and an OK that arrives all the same
        // does not end the loop.
        if (hit == IDCANCEL || (hit == IDOK && (!create || named()))) {
            break;
        }
        const int step = hit == IDC_STATE_LEFT ? -1 : hit == IDC_STATE_RIGHT ? 1 : 0;
        if (step != 0 && !create && s + step >= 0 && s + step < data.GetNumStates(character)) {
            // The change runs inside this call and reads `s` by reference, so it must come before
            // `s` moves on.
            RecordStatesChange(character, create ? "new state" : "state properties", [&] {
                VGetStatePropertiesControls(data, *dialog, stateList, character, s);
            });
            TakeOverMatrixModified();
            s += step;
            showState();
        } else {
            RunPictureButton(*dialog, *this, kStatePictureGroup, hit);
        }
        if (create) {
            // Follows the name as it is typed or emptied.
            dialog->EnableItem(IDOK, named() ? 1 : 0);
        }
    }
    if (hit == IDOK) {
        // Compares the whole state list before and after, so one undo step covers the texts and an
        // added state alike.
        RecordStatesChange(character, create ? "new state" : "state properties", [&] {
            VGetStatePropertiesControls(data, *dialog, stateList, character, s);
        });
        TakeOverMatrixModified();
    }
    ReleasePicture(*dialog, IDC_STATE_PICTURE_FRAME);
    TheApp->DestroyDialog();
}
