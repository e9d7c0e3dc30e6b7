#ifndef TAVIK_FRAMEWORK_DOCUMENT_H
#define TAVIK_FRAMEWORK_DOCUMENT_H

// commdlg.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <iosfwd>
#include <string>

#include "framework/FrameworkState.h"
#include "framework/WideFiles.h"

class VViewWindow;
class VPreviewWindow;

// VDocument is a file shown in one or more views. It asks for file names, writes itself
// through Write (into a temporary file that replaces the original only when complete, the
// old file becoming the backup only then), guards unsaved changes, watches its file for
// changes made by other programs and drives print preview. It owns its views. Its file is
// named by a wide-character path (GetFilePath), so that any file Windows accepts opens and
// saves; the 8-bit file name (GetFileName) is the same path as the program shows it.
class VDocument : public VObject {
  public:
    VDocument();
    VDocument(const VDocument&) = delete;
    VDocument& operator=(const VDocument&) = delete;
    ~VDocument() override;

    virtual void Close();
    virtual int CanClose();
    virtual int IsUntitled();
    virtual void InvalidateViews();
    virtual int New();
    virtual int New(VViewWindow* view);
    virtual int Open();
    virtual int Open(const char* path);
    virtual int Save();
    virtual int SaveAs();
    virtual int SaveAs(const char* path);
    virtual int SaveBeforeClosing();
    virtual void SetModified(int value);
    virtual int GetModified();
    virtual int Write(std::ostream& out);
    virtual VViewWindow* GetFirstView();
    virtual VViewWindow* GetNextView();
    virtual int GetNumViews();
    virtual void ClosePreview();
    virtual int InPreview();
    virtual void Preview();
    virtual VPreviewWindow* CreatePreviewWindow();
    virtual int DoesViewCloseDoc();
    virtual void AddToFileList();
    virtual int GetInputFileName(char* buffer);
    virtual int GetSaveAsFileName(char* buffer);
    virtual void SetBackup(int value);
    virtual void SetFileType();
    virtual void CustomiseOpenFileDialog(OPENFILENAMEW& settings);
    // Opens the file `path` (Open(const char*) comes here with its path widened): the base
    // takes it as the file name and shows it in a plain view. 0 on success.
    virtual int OpenPath(const std::wstring& path);
    // The document's open and save dialogs; on OK the chosen path goes to `path`, the
    // working directory becomes its folder and 1 is returned; 0 on Cancel.
    virtual int GetInputFilePath(std::wstring& path);
    virtual int GetSaveAsFilePath(std::wstring& path);

    // Stores what was typed into the views and not yet committed (VViewWindow::CommitEntry);
    // false when a view refused it.
    bool CommitViews();
    // Enables Save (103) while the document is modified or has no file yet, greys it
    // otherwise.
    void ShowSaveCommand();

    const char* GetFileName() const { return fileName; }
    void SetFileName(const char* path);
    // The document's file by its wide path; SetFilePath sets the file name with it.
    const std::wstring& GetFilePath() const { return filePath; }
    void SetFilePath(const std::wstring& path);
    // The name the user knows the document by in prompts: the title of its view (an
    // imported file's name, say), else its file's name.
    std::string DisplayName();
    VPreviewWindow* GetPreview() const { return preview; }
    // The name of the backup copy of `path`: "Backup of " and the name, in the same folder.
    static void BackupPath(const char* path, char* out, std::size_t size);
    static std::wstring BackupPathOf(const std::wstring& path);

    // Notes the file's time and size as they are now, as the state this document was read
    // from or last saved to (after an open or a save).
    void NoteFileOnDisk();
    // True when the file on disk is no longer as noted (another program changed, replaced
    // or removed it).
    bool FileChangedOnDisk() const;
    // Called when the document's window or the program becomes active: when another
    // program changed the file, a document without unsaved edits offers to read it again
    // (the frame's ReloadDocument), one with edits says that it was not read again. Each
    // change of the file is told once.
    void OfferReloadIfChanged();
    // Set while a new document reads this one's file again, so that it is not taken for
    // the window already showing the file.
    void SetBeingReplaced(bool flag) { beingReplaced = flag; }
    bool IsBeingReplaced() const { return beingReplaced; }
    // With `value` nonzero the file gets exactly the bytes Write produces (a line feed stays
    // one byte); by default it is a Windows text file, each line feed written as CR LF.
    void SetExactBytes(int value) { exactBytes = value; }

  protected:
    // Fills the file dialog settings shared by the open and save dialogs; `filterText`
    // is the dialog's filter with its separators, `name` the buffer of the chosen path.
    void PrepareFileDialog(OPENFILENAMEW& settings, std::wstring& dialogFilter,
                           std::wstring& initialFolder, std::wstring& extension, std::wstring& name,
                           const char* filterText);
    // Before saving over the file: when another program changed it since it was read or
    // saved, asks whether to save anyway, save under another name or cancel. 1 to go on
    // saving here, 0 when the user chose Cancel, and 2 when the document was saved under
    // another name instead (`saved` then tells whether that worked).
    int AskBeforeOverwritingChanges(int& saved);
    // The wide form of `path` for a document: the path itself, "" for "Untitled".
    static std::wstring PathOfName(const char* path);
    // After a save under a new name: a document with exactly one view gives it the new
    // name (without folder) as title.
    void ShowNewName();
    // The longest path a file dialog returns.
    static constexpr std::size_t kLongestPath = 32768;

    char fileName[520] = "Untitled";
    char defaultExtension[5] = "";
    char filter[512] = "";
    VList views;
    int modified = 0;
    int inPreview = 0;
    VPreviewWindow* preview = nullptr;
    int backup = 0;
    int exactBytes = 0;
    std::wstring filePath;
    // The file as it was at the last open or save, the path that was then, and the state
    // of a change already told to the user.
    FileStamp diskStamp;
    std::wstring stampedPath;
    FileStamp toldStamp;
    bool beingReplaced = false;
};

#endif
