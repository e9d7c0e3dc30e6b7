#ifndef TAVIK_FRAMEWORK_DOCUMENT_H
#define TAVIK_FRAMEWORK_DOCUMENT_H

// commdlg.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <iosfwd>

#include "framework/FrameworkState.h"

class VViewWindow;
class VPreviewWindow;

// VDocument is a file shown in one or more views. It asks for file names, writes itself
// through Write (into a temporary file that replaces the original only when complete),
// keeps a backup copy, guards unsaved changes and drives print preview. It owns its views.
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
    virtual void CustomiseOpenFileDialog(OPENFILENAMEA& settings);

    // Stores what was typed into the views and not yet committed (VViewWindow::CommitEntry);
    // false when a view refused it.
    bool CommitViews();

    const char* GetFileName() const { return fileName; }
    void SetFileName(const char* path);
    VPreviewWindow* GetPreview() const { return preview; }
    // The name of the backup copy of `path`: "Backup of " and the name, in the same folder.
    static void BackupPath(const char* path, char* out, std::size_t size);
    // With `value` nonzero the file gets exactly the bytes Write produces (a line feed stays
    // one byte); by default it is a Windows text file, each line feed written as CR LF.
    void SetExactBytes(int value) { exactBytes = value; }

  protected:
    // Fills the file dialog settings shared by GetInputFileName and GetSaveAsFileName.
    void PrepareFileDialog(OPENFILENAMEA& settings, char* dialogFilter, char* name);

    char fileName[520] = "Untitled";
    char defaultExtension[5] = "";
    char filter[512] = "";
    VList views;
    int modified = 0;
    int inPreview = 0;
    VPreviewWindow* preview = nullptr;
    int backup = 0;
    int exactBytes = 0;
};

#endif
