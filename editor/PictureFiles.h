#ifndef TAVIK_EDITOR_PICTUREFILES_H
#define TAVIK_EDITOR_PICTUREFILES_H

// Picture file names between the matrix and the windows: the model keeps each name as
// bytes (ANSI or UTF-8, model/PictureName.h), the dialogs show it and the picture is read
// by its wide path, so that any name Windows accepts is shown, stored and found again.

#include <windows.h>

#include <string>

class VDialog;

// The name the stored bytes hold, as the windows show it.
std::wstring PictureNameText(const char* stored);
// The bytes to store for `name`; `matrixIsUtf8` when the matrix's texts are UTF-8.
std::string StoredPictureName(const std::wstring& name, bool matrixIsUtf8);

// The file a picture name names: a relative name is taken from the folder of the matrix
// file `matrixPath` (in lower case, as names were always resolved).
std::wstring PictureFilePath(const std::wstring& matrixPath, const std::wstring& name);
// The name to store for the chosen picture file `path`: relative to the folder of the
// matrix file (in lower case), or the whole path while the matrix has no file or the
// picture is on another drive.
std::wstring PictureNameFor(const std::wstring& matrixPath, const std::wstring& path);

// A control's whole text and setting it, in wide characters.
std::wstring ControlText(VDialog& dialog, int id);
void SetControlText(VDialog& dialog, int id, const std::wstring& text);

#endif
