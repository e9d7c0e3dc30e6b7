#ifndef TAVIK_FRAMEWORK_FILES_H
#define TAVIK_FRAMEWORK_FILES_H

// commdlg.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <fstream>
#include <iosfwd>
#include <string>

#include "framework/FrameworkState.h"
#include "framework/SafeSave.h"
#include "framework/WideFiles.h"

// Files, paths and file dialogs: VFile (a file name with its own dialogs, filter and
// streams), the generic save dialogs, the path helpers, FileExists and ResolveIt. The
// file dialogs are the wide-character ones: the file a user picks is kept by its wide
// path (WideFiles.h), which names any file Windows accepts, and opened and written through
// it (SafeSave.h); the ANSI texts beside are for showing.

// VFile is a file the user picks with its open or save dialog; it remembers the directory
// of the last pick and owns the stream it opened. GetFilePath is the path to open;
// GetFileName its ANSI form (a name the code page lacks shows "?"), for showing.
class VFile : public VObject {
  public:
    VFile();
    VFile(const VFile&) = delete;
    VFile& operator=(const VFile&) = delete;
    ~VFile() override;

    virtual void SetFileName(const char* path);
    virtual const char* GetFileName() const { return fileName; }
    // The file by its wide path; SetFilePath sets the ANSI name with it.
    const std::wstring& GetFilePath() const { return filePath; }
    void SetFilePath(const std::wstring& path);
    virtual int GetSizeOfFile() const;
    virtual char* ReadTextFile() const;
    virtual void SetType(int type);
    virtual void SetCreator(const char* extension);
    virtual void Close();
    virtual int GetInputFileName();
    virtual int GetOutputFileName(const char* prompt, const char* proposedName);
    virtual const char* GetShortName() const;
    virtual std::istream* GetInputStream();
    virtual std::ostream* GetOutputStream();
    virtual const char* GetWorkingDirectory() const { return directory; }
    virtual void SetWorkingDirectory(const char* path);
    // The folder the dialogs start in by its wide path (with its trailing backslash).
    const std::wstring& GetWorkingFolder() const { return folder; }
    void SetWorkingFolder(const std::wstring& path);
    virtual void SetCustomData(int data) { customData = data; }
    virtual int GetCustomData() const { return customData; }
    virtual int GetFilterIndex() const { return filterIndex; }

    const char* GetFilter() const { return filter; }
    const char* GetDefaultExtension() const { return defaultExtension; }

  protected:
    char fileName[520] = "";
    std::wstring filePath;
    int mode = 0;
    int filterIndex = 0;
    char filter[512] = "";
    char defaultExtension[5] = "";
    char creator[5] = "";
    FileInput* inputStream = nullptr;
    FileOutput* outputStream = nullptr;
    char directory[520] = "";
    std::wstring folder;
    int customData = 0;

  private:
    void KeepChoice(const OPENFILENAMEW& settings, const std::wstring& name);
};

// Generic save dialogs; `buffer` (of `size` characters) receives the chosen path in the
// ANSI character set, `path` by its wide path. Each returns 1 on OK and 0 on Cancel or
// without a buffer.
int GetOutputFileName(char* buffer, int size, const char* proposedPath);
int GetFileName(char* buffer, int size, const char* proposedPath, int isText);
int GetFileName(std::wstring& path, const char* proposedPath, int isText);

// The longest path the wide file dialogs take back, with its end.
constexpr DWORD kLongestDialogPath = 32768;
// A dialog filter in the form the system dialogs expect: `filter` (its parts separated
// by its last character) widened, each separator a string end, ending in two of them.
std::wstring WideDialogFilter(const char* filter);
void CopyDefaultName(char* destination, const char* name);

// Turns every occurrence of the filter's last character (the separator) into a string end,
// in the form the system dialogs expect.
void MakeDialogFilter(char* filter);

bool FileExists(const char* path);
const char* AbsoluteToRelativePath(const char* base, const char* path);
const char* RelativeToAbsolutePath(const char* base, const char* relative);
HRESULT ResolveIt(HWND window, const char* linkPath, char* out);
// The file the shell link `linkPath` points to, by its whole path ("" when the link cannot
// be followed); dropped links open their targets through it.
std::wstring ResolveLink(HWND window, const std::wstring& linkPath);

// The directory of `path` up to and including its last backslash ("" when it has none).
std::string DirectoryOf(const char* path);
// The part of `path` after its last backslash (the whole path when it has none).
const char* NameOf(const char* path);

// Hook procedures of the file dialogs: explorer-style ones centre the dialog over the frame.
UINT_PTR CALLBACK Win95_FileOpenHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK FileOpenHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

#endif
