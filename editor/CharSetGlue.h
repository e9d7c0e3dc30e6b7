#ifndef TAVIK_EDITOR_CHARSETGLUE_H
#define TAVIK_EDITOR_CHARSETGLUE_H

// The character-set dialogs' list boxes and name edit filled from a matrix file and read
// back. The lines themselves come from nexus/CharSetLines.h; these functions only move
// them in and out of the controls.

class NEXUSReaderFile;
class VDialog;
class VListBox;

// Appends the names of all sets, in list order.
void GetCharacterSetList(NEXUSReaderFile& file, VListBox* list);
// Appends the member lines of set k to `in` and the other characters' lines to `out`.
void SetToLists(NEXUSReaderFile& file, int k, VListBox* in, VListBox* out);
// Set k becomes the characters the lines of `in` name; `out` is not read. Returns the
// number of lines of `in`.
int SetFromLists(NEXUSReaderFile& file, int k, VListBox* in, VListBox* out);
// Control 4 of `dialog` shows the name of set k, all selected.
void SetSetName(NEXUSReaderFile& file, int k, VDialog* dialog);
// Set k takes control 4's text as its name, which replaces line k of `list`.
void GetSetName(NEXUSReaderFile& file, int k, VDialog* dialog, VListBox* list);

#endif
