#ifndef TAVIK_EDITOR_PICTUREGROUP_H
#define TAVIK_EDITOR_PICTUREGROUP_H

// The picture group of the taxon, character, state and cell dialogs: a field with the
// picture's file name (relative to the matrix file), the buttons OPEN, VIEW and CLEAR and a
// frame (a static control with SS_BITMAP | SS_CENTERIMAGE) showing a thumbnail made with
// IMGDLL.dll.

class VDialog;
class TavikView;

// Control ids of one dialog's picture group (file name field, three buttons, frame).
struct PictureGroupIds {
    int name;
    int open;
    int view;
    int clear;
    int frame;
};

// Draws the thumbnail of the picture named in the name field into the frame (or hides
// the frame); picture names are relative to matrixFile's folder.
void DisplayPicture(VDialog& dialog, const char* matrixFile, int nameControl, int frameControl);

// OPEN, VIEW and CLEAR of the group; the view gives the document (modified flag, matrix
// file name, the view's folder) and owns the shell window.
void OpenPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids);
void ViewPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids);
void ClearPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids);

// Frees the thumbnail still set in the frame; called when the dialog closes.
void ReleasePicture(VDialog& dialog, int frameControl);

// VIEW and CLEAR enabled when the name field is not empty (call after filling the fields).
void EnablePictureButtons(VDialog& dialog, const PictureGroupIds& ids);

#endif
