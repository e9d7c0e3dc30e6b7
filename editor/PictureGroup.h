#ifndef TAVIK_EDITOR_PICTUREGROUP_H
#define TAVIK_EDITOR_PICTUREGROUP_H

// The picture group of the taxon, character, state and cell dialogs: a field with the
// picture's file name (relative to the matrix file), the buttons OPEN, VIEW and CLEAR and a
// frame (a static control with SS_BITMAP | SS_CENTERIMAGE) showing a thumbnail made with
// IMGDLL.dll. The name field holds the name in wide characters and every picture file is
// reached by its wide path, so that any name Windows accepts works (PictureFiles.h).

#include <string>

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
// the frame); picture names are relative to the folder of the matrix file `matrixPath`.
void DisplayPicture(VDialog& dialog, const std::wstring& matrixPath, int nameControl,
                    int frameControl);
// The path of the view's matrix file, against which picture names are resolved ("" while
// it has none).
std::wstring MatrixFilePath(TavikView& view);

// OPEN, VIEW and CLEAR of the group; the view gives the document (modified flag, matrix
// file name, the view's folder) and owns the shell window.
void OpenPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids);
void ViewPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids);
void ClearPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids);
// What OPEN does with the file the user chose (`path`, any path Windows accepts): its name
// relative to the matrix file goes into the name field, the view's folder becomes its
// folder, the document shows itself modified and the thumbnail is drawn.
void SetChosenPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids,
                      const std::wstring& path);

// Frees the thumbnail still set in the frame; called when the dialog closes.
void ReleasePicture(VDialog& dialog, int frameControl);

// VIEW and CLEAR enabled when the name field is not empty (call after filling the fields).
void EnablePictureButtons(VDialog& dialog, const PictureGroupIds& ids);

#endif
