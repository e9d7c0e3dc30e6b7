// VFile, the generic file dialogs, the path helpers, FileExists and ResolveIt.
#include "framework/Files.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Handles.h"
#include "framework/Port.h"

namespace {

// Lower-cases `text` in place (ANSI letters included, as the path helpers compare so).
void LowerCase(char* text) {
    CharLowerA(text);
}

// The directory of the running program, with its trailing backslash.
std::string ProgramDirectory() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return DirectoryOf(path);
}

// Fills the settings shared by every framework file dialog: owner, hook and style, the
// filter and the name buffer (`name`, at least kLongestDialogPath characters).
void PrepareDialog(OPENFILENAMEW& dialog, const std::wstring& filter, std::wstring& name) {
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = _hWndFrame;
    dialog.hInstance = _hInst;
    dialog.lpstrFilter = filter.c_str();
    if (name.size() < kLongestDialogPath) {
        name.resize(kLongestDialogPath, L'\0');
    }
    dialog.lpstrFile = &name[0];
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK;
    if (_bWin95) {
        dialog.Flags |= OFN_EXPLORER;
        dialog.lpfnHook = Win95_FileOpenHookProc;
    } else {
        dialog.lpfnHook = FileOpenHookProc;
    }
}

// The name the dialog chose, from its name buffer.
std::wstring ChosenName(const std::wstring& name) {
    return std::wstring(name.c_str());
}

}  // namespace

void MakeDialogFilter(char* filter) {
    const std::size_t length = std::strlen(filter);
    if (length == 0) {
        return;
    }
    const char separator = filter[length - 1];
    for (std::size_t i = 0; i < length; ++i) {
        if (filter[i] == separator) {
            filter[i] = '\0';
        }
    }
}

std::wstring WideDialogFilter(const char* filter) {
    std::wstring wide = WidenAnsi(filter);
    if (!wide.empty()) {
        const wchar_t separator = wide.back();
        for (wchar_t& c : wide) {
            if (c == separator) {
                c = L'\0';
            }
        }
    }
    wide.push_back(L'\0');
    return wide;
}

std::string DirectoryOf(const char* path) {
    if (path == nullptr) {
        return std::string();
    }
    const char* slash = std::strrchr(path, '\\');
    return slash != nullptr ? std::string(path, static_cast<std::size_t>(slash - path + 1))
                            : std::string();
}

const char* NameOf(const char* path) {
    if (path == nullptr) {
        return "";
    }
    const char* slash = std::strrchr(path, '\\');
    return slash != nullptr ? slash + 1 : path;
}

// ---------------------------------------------------------------------------------------
// VFile

VFile::VFile() {
    SetType(1);
    defaultExtension[0] = '\0';
}

VFile::~VFile() {
    delete inputStream;
    delete outputStream;
}

void VFile::SetFileName(const char* path) {
    CopyText(fileName, sizeof fileName, path);
    filePath = WidenAnsi(fileName);
}

void VFile::SetFilePath(const std::wstring& path) {
    filePath = path;
    CopyText(fileName, sizeof fileName, AnsiOf(path).c_str());
}

// The file's size in bytes, 0 when it cannot be opened.
int VFile::GetSizeOfFile() const {
    KernelHandle file(CreateFileW(FileSystemPath(filePath).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        return 0;
    }
    const DWORD size = GetFileSize(file.Get(), nullptr);
    return size == INVALID_FILE_SIZE ? 0 : static_cast<int>(size);
}

// The whole file with CR LF line ends in a new buffer the caller deletes with delete[];
// an empty text for a missing file, null for a file of 32767 bytes or more.
char* VFile::ReadTextFile() const {
    const int size = GetSizeOfFile();
    if (size >= 32767) {
        return nullptr;
    }
    std::vector<char> bytes(static_cast<std::size_t>(size));
    KernelHandle file(CreateFileW(FileSystemPath(filePath).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD read = 0;
    if (file.IsValid() && size > 0) {
        ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(size), &read, nullptr);
    }
    std::string text;
    for (DWORD i = 0; i < read; ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            text += '\r';
        }
        text += bytes[i];
    }
    char* result = new char[text.size() + 1];
    std::memcpy(result, text.c_str(), text.size() + 1);
    return result;
}

// Sets the default extension and filter of a file type: 1 text, 2 Windows metafile,
// 3 RTF, 4 pictures, 5 HTML, anything else all files.
void VFile::SetType(int type) {
    switch (type) {
        case 1:
            CopyText(defaultExtension, sizeof defaultExtension, "TXT");
            CopyText(filter, sizeof filter, "Text file (*.txt)|*.txt|");
            break;
        case 2:
            CopyText(defaultExtension, sizeof defaultExtension, "WMF");
            CopyText(filter, sizeof filter, "Windows metafile (*.wmf)|*.wmf|");
            break;
        case 3:
            CopyText(defaultExtension, sizeof defaultExtension, "RTF");
            CopyText(filter, sizeof filter, "Rich Text Format (*.rtf)|*.rtf|");
            break;
        case 4:
            defaultExtension[0] = '\0';
            CopyText(filter, sizeof filter,
                     "All pictures|*.bmp;*.eps;*.gif;*.jpe;*.jpeg;*.jpg;*.pct;*.png;*.tif;*.tiff|"
                     "Bitmap (*.bmp)|*.bmp|"
                     "Encapsulated Postscript (*.eps)|*.eps|"
                     "GIF (*.gif)|*.gif|"
                     "JPEG (*.jpe;*.jpeg;*.jpg)|*.jpg;*.jpe;*.jpeg|"
                     "Macintosh PICT (*.pct)|*.pct|"
                     "PNG (*.png)|*.png|"
                     "TIFF (*.tif;*.tiff) |*.tif;*.tiff|");
            break;
        case 5:
            CopyText(defaultExtension, sizeof defaultExtension, "HTML");
            CopyText(filter, sizeof filter, "HTML (*.htm;*.html)|*.htm;*.html|");
            break;
        default:
            defaultExtension[0] = '\0';
            CopyText(filter, sizeof filter, "All files (*.*)|*.*|");
            break;
    }
}

// Filters by `extension` (with or without its leading dot), followed by all files; the
// extension's first 4 characters become the default extension.
void VFile::SetCreator(const char* extension) {
    CopyText(creator, sizeof creator, extension);
    CopyText(defaultExtension, sizeof defaultExtension, creator);
    if (extension == nullptr || extension[0] == '\0') {
        CopyText(filter, sizeof filter, "All Files (*.*)|*.*|");
        return;
    }
    char shortExtension[6];
    CopyText(shortExtension, sizeof shortExtension, extension);
    const char* dot = extension[0] == '.' ? "" : ".";
    std::snprintf(filter, sizeof filter, "Filtered Files (*%s%s)|*%s%s|All Files (*.*)|*.*|", dot,
                  shortExtension, dot, shortExtension);
}

// Closes and deletes the stream of the current mode.
void VFile::Close() {
    if (mode == 1 && inputStream != nullptr) {
        delete inputStream;
        inputStream = nullptr;
    } else if (mode == 2 && outputStream != nullptr) {
        delete outputStream;
        outputStream = nullptr;
    }
}

// Shows the open dialog; on OK keeps the chosen path, its directory and the custom data
// the dialog returned, and returns 1. Cancel returns 0 and changes nothing.
int VFile::GetInputFileName() {
    const std::wstring start = !folder.empty() ? folder : WidenAnsi(ProgramDirectory().c_str());
    std::wstring name;
    const std::wstring dialogFilter = WideDialogFilter(filter);
    const std::wstring extension = WidenAnsi(defaultExtension);
    OPENFILENAMEW settings{};
    PrepareDialog(settings, dialogFilter, name);
    settings.nFilterIndex = 1;
    settings.lpstrInitialDir = start.c_str();
    settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    settings.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    settings.lCustData = static_cast<LPARAM>(customData);
    if (!GetOpenFileNameW(&settings)) {
        return 0;
    }
    KeepChoice(settings, ChosenName(name));
    customData = static_cast<int>(settings.lCustData);
    return 1;
}

// Keeps the filter the user chose, and makes `name` the file and its folder the working
// directory.
void VFile::KeepChoice(const OPENFILENAMEW& settings, const std::wstring& name) {
    filterIndex = static_cast<int>(settings.nFilterIndex);
    SetFilePath(name);
    SetWorkingFolder(FolderOfPath(name));
}

// Shows the save dialog titled `prompt`, proposing the name part of `proposedName` and
// starting in its directory (or the remembered one). 1 on OK, 0 on Cancel.
int VFile::GetOutputFileName(const char* prompt, const char* proposedName) {
    const std::string proposedDirectory = DirectoryOf(proposedName);
    const std::wstring start =
        !proposedDirectory.empty() ? WidenAnsi(proposedDirectory.c_str()) : folder;
    std::wstring name = WidenAnsi(NameOf(proposedName));
    const std::wstring dialogFilter = WideDialogFilter(filter);
    const std::wstring extension = WidenAnsi(defaultExtension);
    const std::wstring title = WidenAnsi(prompt);
    OPENFILENAMEW settings{};
    PrepareDialog(settings, dialogFilter, name);
    settings.lpstrTitle = title.empty() ? nullptr : title.c_str();
    settings.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    settings.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&settings)) {
        return 0;
    }
    KeepChoice(settings, ChosenName(name));
    return 1;
}

const char* VFile::GetShortName() const {
    return NameOf(fileName);
}

// Opens the file as a text input stream that this object owns until Close.
std::istream* VFile::GetInputStream() {
    mode = 1;
    delete inputStream;
    inputStream = new FileInput;
    std::string reason;
    inputStream->Open(filePath, reason);
    return inputStream;
}

// Opens the file as a text output stream (replacing its contents) owned until Close.
std::ostream* VFile::GetOutputStream() {
    mode = 2;
    delete outputStream;
    outputStream = new FileOutput;
    std::string reason;
    outputStream->Create(filePath, CREATE_ALWAYS, true, reason);
    return outputStream;
}

void VFile::SetWorkingDirectory(const char* path) {
    CopyText(directory, sizeof directory, path);
    folder = WidenAnsi(directory);
}

void VFile::SetWorkingFolder(const std::wstring& path) {
    folder = path;
    CopyText(directory, sizeof directory, AnsiOf(path).c_str());
}

// ---------------------------------------------------------------------------------------
// Generic dialogs

namespace {

// Runs a save dialog with `filterText`, proposing the name part of `proposedPath` and
// starting in its directory; the chosen path goes to `path`.
int RunGenericSaveDialog(std::wstring& path, const char* proposedPath, const char* filterText,
                         const char* extension) {
    const std::wstring start = WidenAnsi(DirectoryOf(proposedPath).c_str());
    std::wstring name = WidenAnsi(NameOf(proposedPath));
    const std::wstring dialogFilter = WideDialogFilter(filterText);
    const std::wstring defaultExtension = WidenAnsi(extension);
    OPENFILENAMEW settings{};
    PrepareDialog(settings, dialogFilter, name);
    settings.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    settings.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    settings.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&settings)) {
        return 0;
    }
    path = ChosenName(name);
    return 1;
}

// The same into an ANSI buffer (of `size` characters).
int RunGenericSaveDialog(char* buffer, int size, const char* proposedPath, const char* filterText,
                         const char* extension) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::wstring path;
    if (!RunGenericSaveDialog(path, proposedPath, filterText, extension)) {
        return 0;
    }
    CopyText(buffer, static_cast<std::size_t>(size), AnsiOf(path).c_str());
    return 1;
}

}  // namespace

// The save dialog for a document name: all files, asking before overwriting.
int GetOutputFileName(char* buffer, int size, const char* proposedPath) {
    return RunGenericSaveDialog(buffer, size, proposedPath, "All Files (*.*)|*.*|", nullptr);
}

// The save dialog for a text file (isText) or a picture: a Windows metafile when the
// buffer already names a ".wmf" file, else an enhanced metafile.
int GetFileName(char* buffer, int size, const char* proposedPath, int isText) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    if (isText) {
        return RunGenericSaveDialog(buffer, size, proposedPath, "Text file (*.txt)|*.txt|", "TXT");
    }
    if (std::strstr(buffer, ".wmf") != nullptr) {
        return RunGenericSaveDialog(buffer, size, proposedPath, "Windows metafile (*.wmf)|*.wmf|",
                                    "WMF");
    }
    return RunGenericSaveDialog(buffer, size, proposedPath, "Enhanced metafile (*.emf)|*.emf|",
                                "WMF");
}

// The same by the wide path: a Windows metafile when `path` already names a ".wmf" file.
int GetFileName(std::wstring& path, const char* proposedPath, int isText) {
    if (isText) {
        return RunGenericSaveDialog(path, proposedPath, "Text file (*.txt)|*.txt|", "TXT");
    }
    if (path.find(L".wmf") != std::wstring::npos) {
        return RunGenericSaveDialog(path, proposedPath, "Windows metafile (*.wmf)|*.wmf|", "WMF");
    }
    return RunGenericSaveDialog(path, proposedPath, "Enhanced metafile (*.emf)|*.emf|", "WMF");
}

// Copies the proposed name (at most 519 characters) into a dialog's 520-character buffer.
void CopyDefaultName(char* destination, const char* name) {
    CopyText(destination, 520, name);
}

// Centres the explorer-style dialog (the hook window's parent) over the frame once it has
// finished initialising.
UINT_PTR CALLBACK Win95_FileOpenHookProc(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->code == CDN_INITDONE) {
            PlaceOverOwner(GetParent(hook), _hWndFrame);
        }
    }
    return 0;
}

// The old-style dialogs' hook handles nothing.
UINT_PTR CALLBACK FileOpenHookProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// ---------------------------------------------------------------------------------------
// Paths

// True exactly when the file can be opened for reading.
bool FileExists(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    KernelHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid();
}

namespace {

// Cuts `path` at its last backslash (the text before it stays); empties it when it has none.
void DropLastPart(char* path) {
    char* slash = std::strrchr(path, '\\');
    if (slash != nullptr) {
        *slash = '\0';
    } else {
        path[0] = '\0';
    }
}

// True when `path` starts with the directory `directory` followed by a backslash.
bool IsInside(const char* path, const char* directory) {
    const std::size_t length = std::strlen(directory);
    return length > 0 && std::strncmp(path, directory, length) == 0 && path[length] == '\\';
}

}  // namespace

// `path` relative to the directory of the data file `base`, in lower case ("..\" for each
// level up). Paths on another drive come back unchanged. The result is a buffer of this
// function (at most 255 characters), overwritten by the next call.
const char* AbsoluteToRelativePath(const char* base, const char* path) {
    static char result[256];
    if (base == nullptr || path == nullptr) {
        return CopyText(result, sizeof result, path);
    }
    if (std::tolower(static_cast<unsigned char>(base[0])) !=
        std::tolower(static_cast<unsigned char>(path[0]))) {
        return CopyText(result, sizeof result, path);
    }
    char lowerBase[256];
    char lowerPath[256];
    CopyText(lowerBase, sizeof lowerBase, base);
    CopyText(lowerPath, sizeof lowerPath, path);
    LowerCase(lowerBase);
    LowerCase(lowerPath);
    DropLastPart(lowerBase);
    std::string prefix;
    while (lowerBase[0] != '\0' && !IsInside(lowerPath, lowerBase)) {
        prefix += "..\\";
        DropLastPart(lowerBase);
    }
    if (lowerBase[0] == '\0') {
        return CopyText(result, sizeof result, lowerPath);
    }
    prefix += lowerPath + std::strlen(lowerBase) + 1;
    return CopyText(result, sizeof result, prefix.c_str());
}

// `relative` (a path relative to the directory of `base`) made absolute, in lower case;
// a path with a colon is already absolute and comes back unchanged. The result is a
// buffer of this function (at most 255 characters), overwritten by the next call.
const char* RelativeToAbsolutePath(const char* base, const char* relative) {
    static char result[256];
    if (relative == nullptr || std::strchr(relative, ':') != nullptr || base == nullptr) {
        return CopyText(result, sizeof result, relative);
    }
    char lowerBase[256];
    char lowerRelative[256];
    CopyText(lowerBase, sizeof lowerBase, base);
    CopyText(lowerRelative, sizeof lowerRelative, relative);
    LowerCase(lowerBase);
    LowerCase(lowerRelative);
    DropLastPart(lowerBase);
    const char* rest = lowerRelative;
    while (std::strncmp(rest, "..\\", 3) == 0) {
        rest += 3;
        DropLastPart(lowerBase);
    }
    std::string joined = std::string(lowerBase) + "\\" + rest;
    return CopyText(result, sizeof result, joined.c_str());
}

// Follows the shell link `linkPath` to its target, written to `out` (at least MAX_PATH
// characters) in short form. Returns the system's result; `out` stays empty on failure.
HRESULT ResolveIt(HWND window, const char* linkPath, char* out) {
    out[0] = '\0';
    IShellLinkA* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkA, reinterpret_cast<void**>(&link));
    if (FAILED(result)) {
        return result;
    }
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) {
        WCHAR widePath[MAX_PATH] = L"";
        MultiByteToWideChar(CP_ACP, 0, linkPath, -1, widePath, MAX_PATH);
        widePath[MAX_PATH - 1] = L'\0';
        result = file->Load(widePath, STGM_READ);
        if (SUCCEEDED(result)) {
            result = link->Resolve(window, SLR_ANY_MATCH);
        }
        if (SUCCEEDED(result)) {
            char target[MAX_PATH] = "";
            WIN32_FIND_DATAA found{};
            result = link->GetPath(target, MAX_PATH - 1, &found, SLGP_SHORTPATH);
            if (FAILED(result)) {
                MessageBoxA(window, "GetPath failed!", "ResolveIt", MB_ICONINFORMATION | MB_OK);
            } else {
                CopyText(out, MAX_PATH, target);
            }
        }
        file->Release();
    }
    link->Release();
    return result;
}

std::wstring ResolveLink(HWND window, const std::wstring& linkPath) {
    // GetPath with none of the short, UNC or raw forms gives the target's whole path.
    constexpr DWORD kWholeTargetPath = 0;
    std::wstring target;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return target;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ)) &&
            SUCCEEDED(link->Resolve(window, SLR_ANY_MATCH | SLR_NO_UI))) {
            std::wstring found(32768, L'\0');
            WIN32_FIND_DATAW data{};
            if (SUCCEEDED(link->GetPath(&found[0], static_cast<int>(found.size()), &data,
                                        kWholeTargetPath))) {
                target = found.c_str();
            }
        }
        file->Release();
    }
    link->Release();
    return target;
}
