#ifndef TAVIK_EDITOR_DATAGLUE_H
#define TAVIK_EDITOR_DATAGLUE_H

#include <string>

class Character;
class TavikView;
struct PictureGroupIds;
class Data;
class NXList;
class VDialog;
class VListBox;

// The glue between the model and the controls of the character, state, taxa and attribute
// dialogs: the VSet functions fill a dialog from the model, the VGet functions write it
// back. The lines and words they show come from model/ListLines.h; this layer only moves
// texts between the model and the controls. Controls are named by their ids in
// resources/resource.h. "Locked" is the matrix's lock (Data::GetLocked): a locked matrix
// shows its fields read-only and its changing buttons disabled.

// One line per character (or taxon), in order, appended to the list.
void VGetCharacterList(const Data& data, VListBox* list);
void VGetTaxonList(const Data& data, VListBox* list);

// One line per state of the character appended to the list, each with the symbol of the
// list `symbols` at its position (a blank beyond its end); the first line is selected.
// Nothing for a character without states.
void VGetStateList(const Character& character, VListBox* list, const char* symbols);
// Clears the list and fills it with the states of character k.
void VGetCharacterStateList(const Data& data, int k, VListBox* list);

// The names of the list's elements, in order, appended to the list box.
void GetListOfNames(NXList& names, VListBox* list);

// The four pages of the character dialog from character k, and back. Writing back
// rebuilds the character's line in `charList` when the matrix is marked modified.
void VSetCharacterPropertiesControls(const Data& data, VDialog& dialog, int k, VListBox* stateList);
void VGetCharacterPropertiesControls(Data& data, VDialog& dialog, int k, VListBox* charList,
                                     VListBox* stateList);

// The state dialog from state s of character k (empty fields for a state still to be
// made), and back. Writing back makes the state when character k has no state s (and
// extends the symbol list to cover it); false when no symbol is left for it, in which case
// nothing is written.
void VSetStatePropertiesControls(const Data& data, VDialog& dialog, int k, int s);
bool VGetStatePropertiesControls(Data& data, VDialog& dialog, VListBox* stateList, int k, int s);

// The taxa dialog's fields from taxon t, and back (refreshing line t of `list`).
void VSetTaxonPropertiesControls(const Data& data, VDialog& dialog, int t);
void VGetTaxonPropertiesControls(Data& data, VDialog& dialog, VListBox* list, int t);

// The attribute dialog from the cell (t, k), and its notes and picture back.
void VSetAttributePropertiesControls(const Data& data, VDialog& dialog, int t, int k);
void VGetAttributePropertiesControls(Data& data, VDialog& dialog, int t, int k);

// Runs the picture operation (OPEN, VIEW or CLEAR) of the group's button `hit`; false
// when `hit` is no button of the group.
bool RunPictureButton(VDialog& dialog, TavikView& view, const PictureGroupIds& ids, int hit);

// The whole text of a dialog's edit control, whatever its length.
std::string WholeItemText(VDialog& dialog, int id);
// Fills a multi-line edit with `text` (null as empty), with no typing limit, and clears
// its modified flag.
void SetNotesText(VDialog& dialog, int id, const char* text);
// The edit's modified flag, and making it read-only.
bool IsItemModified(VDialog& dialog, int id);
void SetItemReadOnly(VDialog& dialog, int id, bool readOnly);

#endif
