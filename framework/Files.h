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

// Files, paths and file dialogs: VFile (a file name with its own dialogs, filter and
// streams), the generic save dialogs, the path helpers, FileExists and ResolveIt. Paths
// here are in the Windows (ANSI) character set; documents keep a wide-character path
// besides (WideFiles.h) and save through SafeSave (SafeSave.h).

// VFile is a file the user picks with its open or save dialog; it remembers the directory
// of the last pick and owns the stream it opened.
class VFile : public VObject {
  public:
    VFile();
    VFile(const VFile&) = delete;
    VFile& operator=(const VFile&) = delete;
    ~VFile() override;

    virtual void SetFileName(const char* path);
    virtual const char* GetFileName() const { return fileName; }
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
    virtual void SetCustomData(int data) { customData = data; }
    virtual int GetCustomData() const { return customData; }
    virtual int GetFilterIndex() const { return static_cast<int>(dialog.nFilterIndex); }

    const char* GetFilter() const { return filter; }
    const char* GetDefaultExtension() const { return defaultExtension; }

  protected:
    char fileName[520] = "";
    int mode = 0;
    OPENFILENAMEA dialog{};
    char filter[512] = "";
    char defaultExtension[5] = "";
    char creator[5] = "";
    std::ifstream* inputStream = nullptr;
    std::ofstream* outputStream = nullptr;
    char directory[520] = "";
    int customData = 0;

  private:
    void KeepChoice(const OPENFILENAMEA& settings, const char* name);
};

// Generic save dialogs; `buffer` (of `size` characters) receives the chosen path. Each
// returns 1 on OK and 0 on Cancel or without a buffer.
int GetOutputFileName(char* buffer, int size, const char* proposedPath);
int GetFileName(char* buffer, int size, const char* proposedPath, int isText);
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

// The system's text for an error code, without the line end ("error N" when it has none).
std::string SystemErrorText(DWORD code);

// Hook procedures of the file dialogs: explorer-style ones centre the dialog over the frame.
UINT_PTR CALLBACK Win95_FileOpenHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK FileOpenHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

#endif
