// The Win32 side of the dialog glue: texts from model/ListLines.h into list boxes and
// dialog controls, and the controls' contents back into the model.
#include "editor/DataGlue.h"

#include <windows.h>

#include <cstring>

#include "editor/PictureFiles.h"
#include "editor/PictureGroup.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/FrameworkState.h"
#include "framework/ModelText.h"
#include "model/Data.h"
#include "model/ListLines.h"
#include "model/NXObject.h"
#include "resources/resource.h"

namespace {

// The controls of one dialog's picture group that the fill sets.
struct PictureFields {
    int name;
    int open;
    int view;
    int clear;
};

// The initialisers go by position: name, open, view, clear. Ids in another order would make
// FillPicture enable the wrong buttons.
const PictureFields kCharacterPicture = {IDC_CHARACTER_PICTURE_NAME, IDC_CHARACTER_PICTURE_OPEN,
                                         IDC_CHARACTER_PICTURE_VIEW, IDC_CHARACTER_PICTURE_CLEAR};
const PictureFields kStatePicture = {IDC_STATE_PICTURE_NAME, IDC_STATE_PICTURE_OPEN,
                                     IDC_STATE_PICTURE_VIEW, IDC_STATE_PICTURE_CLEAR};
const PictureFields kTaxonPicture = {IDC_TAXON_PICTURE_NAME, IDC_TAXON_PICTURE_OPEN,
                                     IDC_TAXON_PICTURE_VIEW, IDC_TAXON_PICTURE_CLEAR};
const PictureFields kAttributePicture = {IDC_ATTRIBUTE_PICTURE_NAME, IDC_ATTRIBUTE_PICTURE_OPEN,
                                         IDC_ATTRIBUTE_PICTURE_VIEW, IDC_ATTRIBUTE_PICTURE_CLEAR};

bool IsEmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

// The picture's file name in the name field, VIEW and CLEAR enabled with a picture; when
// locked the name field, OPEN and CLEAR are disabled.
void FillPicture(VDialog& dialog, const PictureFields& ids, const char* picture, bool locked) {
    // Locking does not touch VIEW: a picture in a locked matrix can still be looked at, but not
    // replaced, cleared or renamed.
    const bool has = !IsEmpty(picture);
    SetControlText(dialog, ids.name, has ? PictureNameText(picture) : std::wstring());
    dialog.EnableItem(ids.view, has ? 1 : 0);
    dialog.EnableItem(ids.clear, has && !locked ? 1 : 0);
    dialog.EnableItem(ids.open, locked ? 0 : 1);
    dialog.EnableItem(ids.name, locked ? 0 : 1);
}

// The bytes to store for the picture name field's text ("" when it is empty: no picture).
// A name shown as it was filled keeps the bytes it had (a name of another program's code
// page is written back as it came); a new one gets the bytes of PictureFiles.h.
std::string PictureText(VDialog& dialog, const PictureFields& ids, const char* current) {
    const std::wstring text = ControlText(dialog, ids.name);
    // The comparison is with the text FillPicture showed, not with the stored bytes. The result is
    // a copy, so the caller can pass it to the setter of the very element that `current` came
    // from.
    if (!IsEmpty(current) && text == PictureNameText(current)) {
        return current;
    }
    return StoredPictureName(text, ModelTextIsUtf8());
}

// The pointer leads into `text` and lasts only as long as that string. A temporary will do when
// the setter is called in the same expression, as the SetPicture calls below do.
const char* TextOrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// The name edit gets the name, or "(untitled)".
void FillName(VDialog& dialog, int id, const char* name, bool locked) {
    dialog.SetItemText(id, IsEmpty(name) ? "(untitled)" : name);
    // Cleared after the text is set, so that the fill does not count as typing. Otherwise
    // ReadNameAndNotes would store "(untitled)" as the name of an element that has none.
    SendMessageA(dialog.GetControl(id), EM_SETMODIFY, FALSE, 0);
    SetItemReadOnly(dialog, id, locked);
}

// A name on one line: each line break (CR LF, CR or LF) pasted into it becomes a blank.
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The CR of a CR LF pair is dropped and its LF makes the blank in the next round, so
            // "a\r\nb" becomes "a b" with one blank, not two.
            continue;
        }
        line += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return line;
}

// A modified name edit becomes the element's name (empty: no name); a modified notes edit
// its note (empty: no note). Either marks the matrix modified.
void ReadNameAndNotes(Data& data, VDialog& dialog, DataElement& element, int nameId, int notesId) {
    // A nameId of 0 leaves the name alone. An edit nobody typed in is skipped, so the placeholder
    // for a missing name never reaches the element.
    if (nameId != 0 && IsItemModified(dialog, nameId)) {
        const std::string name = OneLine(WholeItemText(dialog, nameId));
        element.SetName(TextOrNull(name));
        data.SetModified(true);
    }
    if (IsItemModified(dialog, notesId)) {
        const std::string notes = FromEditLineEnds(WholeItemText(dialog, notesId));
        element.SetComment(TextOrNull(notes));
        data.SetModified(true);
    }
}

// Puts `line` in place of line `index` of the list, keeping it selected if it was.
void ReplaceLine(VListBox* list, int index, const std::string& line) {
    if (list == nullptr || index < 0 || index >= list->GetNumItems()) {
        return;
    }
    // Asked before the deletion, since the selection goes with the deleted line.
    const bool selected = list->GetSelection() == index;
    list->Delete(index);
    list->Insert(index, line.c_str());
    if (selected) {
        list->SetSelection(index);
    }
}

}  // namespace

// Returns true when `hit` was one of the group's buttons, even if the user then cancelled; false
// leaves the id to the caller.
bool RunPictureButton(VDialog& dialog, TavikView& view, const PictureGroupIds& ids, int hit) {
    if (hit == ids.open) {
        OpenPicture(dialog, view, ids);
        // The file dialog gave its owner, the frame, its input back: the dialog that runs
        // is still modal.
        if (_hWndFrame != nullptr) {
            EnableWindow(_hWndFrame, FALSE);
        }
    } else if (hit == ids.view) {
        ViewPicture(dialog, view, ids);
    } else if (hit == ids.clear) {
        ClearPicture(dialog, view, ids);
    } else {
        return false;
    }
    return true;
}

std::string WholeItemText(VDialog& dialog, int id) {
    return dialog.GetWholeItemText(id);
}

void SetNotesText(VDialog& dialog, int id, const char* text) {
    // Without this, typing in a long note would stop at the edit control's default limit.
    dialog.LiftTypingLimit(id);
    const std::string shown = ToEditLineEnds(text);
    dialog.SetItemText(id, shown.c_str());
    SendMessageA(dialog.GetControl(id), EM_SETMODIFY, FALSE, 0);
}

// The flag is the link between filling and reading: FillName and SetNotesText clear it, the user's
// typing sets it, and the reading functions store just the edits that have it.
bool IsItemModified(VDialog& dialog, int id) {
    return SendMessageA(dialog.GetControl(id), EM_GETMODIFY, 0, 0) != 0;
}

void SetItemReadOnly(VDialog& dialog, int id, bool readOnly) {
    SendMessageA(dialog.GetControl(id), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

// Lines are numbered from 1, indices from 0. The list is not cleared first, so filling it twice
// would double the lines.
void VGetCharacterList(const Data& data, VListBox* list) {
    for (int k = 0; k < data.GetNumCharacters(); ++k) {
        list->Append(ItemLine(k + 1, *data.GetIthCharacter(k)).c_str());
    }
}

void VGetTaxonList(const Data& data, VListBox* list) {
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        list->Append(ItemLine(t + 1, *data.GetIthTaxon(t)).c_str());
    }
}

void VGetStateList(const Character& character, VListBox* list, const char* symbols) {
    const std::size_t symbolCount = symbols != nullptr ? std::strlen(symbols) : 0;
    for (int s = 0; s < character.GetNumStates(); ++s) {
        // A state beyond the end of the symbol list gets '\0': with the symbols "01", the third
        // state (s = 2) has no symbol to show. A null list counts as empty.
        const char symbol = static_cast<std::size_t>(s) < symbolCount ? symbols[s] : '\0';
        list->Append(StateLine(symbol, *character.GetIthState(s)).c_str());
    }
    if (character.GetNumStates() > 0) {
        list->SetSelection(0);
    }
}

void VGetCharacterStateList(const Data& data, int k, VListBox* list) {
    // VGetStateList only appends, so the states of the character shown before must go first.
    list->Clear();
    VGetStateList(*data.GetIthCharacter(k), list, data.GetSymbols());
}

void GetListOfNames(NXList& names, VListBox* list) {
    // The walk's position is kept in the list itself, so another walk of the same list inside this
    // loop would disturb it.
    for (NXObject* item = names.FirstElement(); item != nullptr; item = names.NextElement()) {
        list->Append(item->GetName() != nullptr ? item->GetName() : "");
    }
}

void VSetCharacterPropertiesControls(const Data& data, VDialog& dialog, int k,
                                     VListBox* stateList) {
    const Character& character = *data.GetIthCharacter(k);
    const bool locked = data.GetLocked();
    FillName(dialog, IDC_CHARACTER_NAME, character.GetName(), locked);
    // Two buttons stand for the type: whatever is not kUnordered is shown as ordered.
    dialog.CheckRadioButton(IDC_CHARACTER_UNORDERED, IDC_CHARACTER_ORDERED,
                            character.GetType() != Character::kUnordered ? IDC_CHARACTER_ORDERED
                                                                         : IDC_CHARACTER_UNORDERED);
    dialog.EnableItem(IDC_CHARACTER_UNORDERED, locked ? 0 : 1);
    dialog.EnableItem(IDC_CHARACTER_ORDERED, locked ? 0 : 1);
    VGetCharacterStateList(data, k, stateList);
    SetNotesText(dialog, IDC_CHARACTER_NOTES, character.GetComment());
    SetItemReadOnly(dialog, IDC_CHARACTER_NOTES, locked);
    FillPicture(dialog, kCharacterPicture, character.GetPicture(), locked);
}

void VGetCharacterPropertiesControls(Data& data, VDialog& dialog, int k, VListBox* charList,
                                     VListBox*) {
    Character& character = *data.GetIthCharacter(k);
    ReadNameAndNotes(data, dialog, character, IDC_CHARACTER_NAME, IDC_CHARACTER_NOTES);
    const Character::CharacterType type = dialog.GetItemState(IDC_CHARACTER_UNORDERED) != 0
                                              ? Character::kUnordered
                                              : Character::kOrdered;
    // Compared first, so that merely leaving the dialog's page does not mark the matrix modified.
    if (type != character.GetType()) {
        character.SetType(type);
        data.SetModified(true);
    }
    // Stored on every call, edited or not; PictureText hands back the same bytes when the name is
    // still the one that was filled in.
    character.SetPicture(
        TextOrNull(PictureText(dialog, kCharacterPicture, character.GetPicture())));
    // The flag covers the whole matrix, so an earlier change elsewhere also gets the line
    // rewritten, with the same text if nothing changed here.
    if (data.GetModified()) {
        ReplaceLine(charList, k, ItemLine(k + 1, character));
    }
}

// A state index past the last one stands for a state still to be made. There is nothing to fill in
// then, but its notes may be typed, so the limit is lifted before the test.
void VSetStatePropertiesControls(const Data& data, VDialog& dialog, int k, int s) {
    const CharacterState* state = data.GetIthCharacter(k)->GetIthState(s);
    dialog.LiftTypingLimit(IDC_STATE_NOTES);
    if (state == nullptr) {
        dialog.EnableItem(IDC_STATE_PICTURE_VIEW, 0);
        return;
    }
    const bool locked = data.GetLocked();
    FillName(dialog, IDC_STATE_NAME_EDIT, state->GetName(), locked);
    // The whole name is selected, so that typing replaces it.
    SendMessageA(dialog.GetControl(IDC_STATE_NAME_EDIT), EM_SETSEL, 0, -1);
    SetNotesText(dialog, IDC_STATE_NOTES, state->GetComment());
    SetItemReadOnly(dialog, IDC_STATE_NOTES, locked);
    FillPicture(dialog, kStatePicture, state->GetPicture(), locked);
}

// An index `s` equal to the number of states makes a new state; a lower one edits an existing
// state. False means that no state could be added and the controls were not read.
bool VGetStatePropertiesControls(Data& data, VDialog& dialog, VListBox* stateList, int k, int s) {
    Character& character = *data.GetIthCharacter(k);
    const bool create = s >= character.GetNumStates();
    if (create) {
        // The symbol list must cover the new state before it is added: for a fourth state, s is 3
        // and four symbols are asked for. On failure the character keeps the states it had.
        if (character.GetNumStates() >= Character::kMaxStates ||
            ExtendSymbolList(data, s + 1) != SymbolProposal::kProposed) {
            return false;
        }
        // One state is added per call, so `s` must not be beyond the current count, or the lookup
        // below would not find the new state.
        character.AddState(new CharacterState);
        data.SetModified(true);
    }
    CharacterState& state = *character.GetIthState(s);
    ReadNameAndNotes(data, dialog, state, IDC_STATE_NAME_EDIT, IDC_STATE_NOTES);
    state.SetPicture(TextOrNull(PictureText(dialog, kStatePicture, state.GetPicture())));
    if (data.GetModified() && stateList != nullptr) {
        const std::string line = StateLine(data.GetIthSymbol(s), state);
        // A new state has no line yet, and ReplaceLine ignores an index past the end of the list,
        // so its line is inserted.
        if (create) {
            stateList->Insert(s, line.c_str());
        } else {
            ReplaceLine(stateList, s, line);
        }
    }
    return true;
}

void VSetTaxonPropertiesControls(const Data& data, VDialog& dialog, int t) {
    const Taxon& taxon = *data.GetIthTaxon(t);
    const bool locked = data.GetLocked();
    FillName(dialog, IDC_TAXON_NAME, taxon.GetName(), locked);
    SetNotesText(dialog, IDC_TAXON_NOTES, taxon.GetComment());
    SetItemReadOnly(dialog, IDC_TAXON_NOTES, locked);
    FillPicture(dialog, kTaxonPicture, taxon.GetPicture(), locked);
}

void VGetTaxonPropertiesControls(Data& data, VDialog& dialog, VListBox* list, int t) {
    Taxon& taxon = *data.GetIthTaxon(t);
    ReadNameAndNotes(data, dialog, taxon, IDC_TAXON_NAME, IDC_TAXON_NOTES);
    taxon.SetPicture(TextOrNull(PictureText(dialog, kTaxonPicture, taxon.GetPicture())));
    if (data.GetModified()) {
        // Line t must belong to taxon t, so the list has to keep the order in which VGetTaxonList
        // filled it.
        ReplaceLine(list, t, ItemLine(t + 1, taxon));
    }
}

void VSetAttributePropertiesControls(const Data& data, VDialog& dialog, int t, int k) {
    const bool locked = data.GetLocked();
    const char* taxon = data.GetIthTaxonName(t);
    const char* character = data.GetIthCharacter(k)->GetName();
    // The two names and the cell's value are for show; VGetAttributePropertiesControls reads back
    // just the notes and the picture.
    dialog.SetItemText(IDC_ATTRIBUTE_TAXON, IsEmpty(taxon) ? "(untitled)" : taxon);
    dialog.SetItemText(IDC_ATTRIBUTE_CHARACTER, IsEmpty(character) ? "(untitled)" : character);
    dialog.SetItemText(IDC_ATTRIBUTE_VALUE, CellDescription(data, t, k).c_str());
    SetNotesText(dialog, IDC_ATTRIBUTE_NOTES, data.GetAttributeComment(t, k));
    SetItemReadOnly(dialog, IDC_ATTRIBUTE_NOTES, locked);
    FillPicture(dialog, kAttributePicture, data.GetAttributePicture(t, k), locked);
}

void VGetAttributePropertiesControls(Data& data, VDialog& dialog, int t, int k) {
    // A cell's note is set through Data by taxon and character, not on a DataElement, so
    // ReadNameAndNotes cannot serve here; the rule is the same: only an edited note is stored, and
    // an empty one removes it.
    if (IsItemModified(dialog, IDC_ATTRIBUTE_NOTES)) {
        const std::string notes = FromEditLineEnds(WholeItemText(dialog, IDC_ATTRIBUTE_NOTES));
        data.SetAttributeComment(t, k, TextOrNull(notes));
        data.SetModified(true);
    }
    const std::string picture =
        PictureText(dialog, kAttributePicture, data.GetAttributePicture(t, k));
    data.SetAttributePicture(t, k, TextOrNull(picture));
}
