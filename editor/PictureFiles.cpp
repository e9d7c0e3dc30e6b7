// Picture file names: their stored bytes, their text in the windows and their files.
#include "editor/PictureFiles.h"

#include "framework/Dialog.h"
#include "framework/WideFiles.h"
#include "model/PictureName.h"

// Converts picture names between stored bytes, wide text and paths, and carries wide text to and
// from dialog controls. The stored bytes alone decide whether a name is widened as UTF-8 or ANSI.
std::wstring PictureNameText(const char* stored) {
    return PictureNameIsUtf8(stored) ? WidenUtf8(stored) : WidenAnsi(stored);
}

std::string StoredPictureName(const std::wstring& name, bool matrixIsUtf8) {
    std::string ansi;
    // Null stands for a name without an exact ANSI form, so an inexact conversion is never passed
    // on.
    const bool exact = AnsiHoldsExactly(name, ansi);
    return PictureNameToStore(Utf8Of(name), exact ? &ansi : nullptr, matrixIsUtf8);
}

std::wstring PictureFilePath(const std::wstring& matrixPath, const std::wstring& name) {
    return PathResolvedAgainst(matrixPath, name);
}

std::wstring PictureNameFor(const std::wstring& matrixPath, const std::wstring& path) {
    return PathRelativeTo(matrixPath, path);
}

std::wstring ControlText(VDialog& dialog, int id) {
    HWND control = dialog.GetControl(id);
    const int length = control != nullptr ? GetWindowTextLengthW(control) : 0;
    if (length <= 0) {
        return std::wstring();
    }
    // GetWindowTextW also writes a terminating null: 5 characters need 6 places.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, &text[0], length + 1);
    // Drops the null and any unfilled places; a failed copy leaves an empty text.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void SetControlText(VDialog& dialog, int id, const std::wstring& text) {
    HWND control = dialog.GetControl(id);
    if (control != nullptr) {
        SetWindowTextW(control, text.c_str());
    }
}
