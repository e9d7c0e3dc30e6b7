// The picture group: thumbnails, OPEN, VIEW and CLEAR.
#include "editor/PictureGroup.h"

// shellapi.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstring>
#include <string>

#include "editor/ImageLibrary.h"
#include "editor/PictureFiles.h"
#include "editor/TavikDoc.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Document.h"
#include "framework/Files.h"
#include "framework/Handles.h"
#include "framework/WWWHelp.h"
#include "framework/WideFiles.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

// The longest folder the view keeps, without its end.
constexpr std::size_t kLongestViewFolder = 519;

// The size of a thumbnail of a width x height picture in a frame: the longer side fitted
// to the frame (never enlarged), the other in proportion, each at least 1 pixel.
SIZE ThumbnailSize(unsigned width, unsigned height, const RECT& frame) {
    const double frameWidth = frame.right - frame.left;
    const double frameHeight = frame.bottom - frame.top;
    double newWidth = 0;
    double newHeight = 0;
    if (height < width) {
        newWidth = width < frameWidth ? width : frameWidth;
        newHeight = newWidth * height / width;
    } else {
        newHeight = height < frameHeight ? height : frameHeight;
        newWidth = newHeight * width / height;
    }
    SIZE size;
    size.cx = newWidth >= 1 ? static_cast<LONG>(newWidth) : 1;
    size.cy = newHeight >= 1 ? static_cast<LONG>(newHeight) : 1;
    return size;
}

// Keeps a global pixel block locked while it lives and frees it afterwards.
class LockedPixels {
  public:
    explicit LockedPixels(HGLOBAL block)
        : block_(block),
          pixels_(block != nullptr ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr) {}
    ~LockedPixels() {
        if (block_ != nullptr) {
            if (pixels_ != nullptr) {
                GlobalUnlock(block_);
            }
            GlobalFree(block_);
        }
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    unsigned char* Get() const { return pixels_; }

  private:
    HGLOBAL block_;
    unsigned char* pixels_;
};

// The thumbnail of the picture at `path` for `frame`; null when the picture cannot be read.
HBITMAP MakeThumbnail(const std::wstring& path, ImageLibrary::Format format, const RECT& frame) {
    ImageLibrary& library = ImageLibrary::Instance();
    unsigned width = 0;
    unsigned height = 0;
    LockedPixels picture(library.Read(format, path, &width, &height));
    if (picture.Get() == nullptr || width == 0 || height == 0) {
        return nullptr;
    }
    const SIZE size = ThumbnailSize(width, height, frame);
    LockedPixels scaled(
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size.cx) * size.cy * 3));
    if (scaled.Get() == nullptr ||
        !library.resize(picture.Get(), width, height, scaled.Get(), size.cx, size.cy)) {
        return nullptr;
    }
    return library.makeBitmap(scaled.Get(), size.cx, size.cy, 0);
}

// Sets `bitmap` (or none) as the frame's image and deletes the image it replaces.
void SetFrameImage(HWND frame, HBITMAP bitmap) {
    HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(
        SendMessageA(frame, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (previous != nullptr && previous != bitmap) {
        DeleteObject(previous);
    }
}

// The extensions of the pictures the picture file dialog offers; VIEW opens nothing else,
// since a name read from a data file could otherwise name a program.
bool IsOfferedPictureType(const char* name) {
    static const char* const kExtensions[] = {".eps", ".gif", ".jpe",  ".jpeg", ".jpg",
                                              ".pct", ".tif", ".tiff", ".png",  ".bmp"};
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr || std::strpbrk(dot, "\\/") != nullptr) {
        return false;
    }
    for (const char* extension : kExtensions) {
        if (lstrcmpiA(dot, extension) == 0) {
            return true;
        }
    }
    return false;
}

// The format of the picture named `name`, by its extension.
ImageLibrary::Format FormatOfName(const std::wstring& name) {
    return ImageLibrary::FormatOf(Utf8Of(name).c_str());
}

// A picture's name or path as the message boxes show it.
std::string ShownName(const std::wstring& name) {
    return AnsiOf(name);
}

// The address of the picture file `path` for the web browser: as it always was when the
// ANSI code page holds the path; otherwise written as FileAddressOf writes one, with each
// byte of the UTF-8 form of a character beyond ASCII percent-escaped, which is how file
// addresses carry such characters.
std::string PictureAddress(const std::wstring& path) {
    std::string ansi;
    if (AnsiHoldsExactly(path, ansi)) {
        return FileAddressOf(ansi.c_str());
    }
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string address = "file:///";
    bool driveColonSeen = false;
    for (const char c : Utf8Of(path)) {
        const unsigned byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == ' ' || c == '%' || c == '#') {
            address += '%';
            address += kHexDigits[byte >> 4];
            address += kHexDigits[byte & 0xF];
        } else if (c == ':') {
            address += driveColonSeen ? ":" : "|";
            driveColonSeen = true;
        } else {
            address += c == '\\' ? '/' : c;
        }
    }
    return address;
}

// The picture field changed: the dialog records the change at OK, so the document only
// shows itself modified now.
void MarkModified(TavikView& view) {
    TavikDoc* document = dynamic_cast<TavikDoc*>(view.GetDocument());
    if (document != nullptr) {
        document->ShowPendingChange();
    }
}

// Hands the picture to the associated program; says so when none opens it.
void OpenWithAssociatedProgram(TavikView& view, const std::wstring& path) {
    const HINSTANCE result =
        ShellExecuteW(view.GetHandle(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        Message(kMessageInfo,
                ("No program could open the picture \"" + ShownName(path) + "\".").c_str());
    }
}

}  // namespace

std::wstring MatrixFilePath(TavikView& view) {
    VDocument* document = view.GetDocument();
    if (document != nullptr && !document->GetFilePath().empty()) {
        return document->GetFilePath();
    }
    NEXUSReaderFile* file = view.GetNEXUSFile();
    return file != nullptr ? WidenAnsi(file->GetFileName()) : std::wstring();
}

void DisplayPicture(VDialog& dialog, const std::wstring& matrixPath, int nameControl,
                    int frameControl) {
    HWND frame = dialog.GetControl(frameControl);
    if (frame == nullptr) {
        return;
    }
    const std::wstring name = ControlText(dialog, nameControl);
    HBITMAP bitmap = nullptr;
    const ImageLibrary::Format format = FormatOfName(name);
    if (!name.empty() && format != ImageLibrary::kNoThumbnail) {
        RECT area;
        GetClientRect(frame, &area);
        bitmap = MakeThumbnail(PictureFilePath(matrixPath, name), format, area);
    }
    SetFrameImage(frame, bitmap);
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    ShowWindow(frame, bitmap != nullptr ? SW_SHOW : SW_HIDE);
}

void OpenPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids) {
    VFile file;
    file.SetType(4);
    file.SetWorkingDirectory(view.GetFolder());
    if (file.GetInputFileName()) {
        SetChosenPicture(dialog, view, ids, file.GetFilePath());
    }
    SetActiveWindow(dialog.GetHandle());
    SetFocus(dialog.GetControl(ids.open));
}

void SetChosenPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids,
                      const std::wstring& path) {
    const std::wstring matrixPath = MatrixFilePath(view);
    SetControlText(dialog, ids.name, PictureNameFor(matrixPath, path));
    EnablePictureButtons(dialog, ids);
    // The view keeps its folder in ANSI: one the code page cannot hold keeps the folder it had
    // rather than a name with "?" that leads nowhere.
    std::string folder;
    if (AnsiHoldsExactly(FolderOfPath(path), folder) && folder.size() < kLongestViewFolder) {
        view.SetFolder(folder.c_str());
    }
    MarkModified(view);
    DisplayPicture(dialog, matrixPath, ids.name, ids.frame);
}

void ViewPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids) {
    const std::wstring name = ControlText(dialog, ids.name);
    if (name.empty()) {
        return;
    }
    if (!IsOfferedPictureType(Utf8Of(name).c_str())) {
        Message(kMessageInfo, ("\"" + ShownName(name) +
                               "\" is not the name of a picture file, so it is not opened.")
                                  .c_str());
        return;
    }
    const std::wstring path = PictureFilePath(MatrixFilePath(view), name);
    if (TheApp == nullptr || TheApp->Preferences().GetIntPreference("Viewers", "Browser", 1)) {
        if (!Help.HaveBrowser()) {
            Message(kMessageInfo, Help.errorText.c_str());
            return;
        }
        Help.LoadTopic(PictureAddress(path).c_str());
    } else {
        OpenWithAssociatedProgram(view, path);
    }
}

void ClearPicture(VDialog& dialog, TavikView& view, const PictureGroupIds& ids) {
    dialog.SetItemText(ids.name, "");
    EnablePictureButtons(dialog, ids);
    MarkModified(view);
    DisplayPicture(dialog, MatrixFilePath(view), ids.name, ids.frame);
}

void ReleasePicture(VDialog& dialog, int frameControl) {
    HWND frame = dialog.GetControl(frameControl);
    if (frame != nullptr) {
        SetFrameImage(frame, nullptr);
    }
}

void EnablePictureButtons(VDialog& dialog, const PictureGroupIds& ids) {
    const int hasName = dialog.GetItemTextLength(ids.name) > 0 ? 1 : 0;
    dialog.EnableItem(ids.view, hasName);
    dialog.EnableItem(ids.clear, hasName);
}
