#ifndef TAVIK_EDITOR_TAVIKVIEW_H
#define TAVIK_EDITOR_TAVIKVIEW_H

#include <string>

#include "framework/SpreadSheetWindow.h"

class NEXUSReaderFile;
class VIconButton;
class VInfoWindow;
class VDialog;
class VListBox;

// TavikView is the one window of a matrix document: a grid whose rows are the taxa and
// whose columns are the characters of the document's matrix, with nine tool buttons above
// it and the info pane below it. It answers the grid from the model, checks typed entries
// and stores them, keeps the menus in step while it is active and runs the editor's
// matrix commands. It owns its tool buttons and the info pane; the matrix file belongs to
// the document (its parent).
class TavikView : public VSpreadSheetWindow {
  public:
    // The nine tool buttons, in the order the view keeps them.
    enum ToolButton {
        kManageTaxaButton = 0,
        kManageCharactersButton,
        kCharacterReportButton,
        kDELTAExportButton,
        kGotoTaxonButton,
        kAttributeButton,
        kHTMLButton,
        kPrintButton,
        kLockButton,
        kToolButtonCount
    };

    TavikView();
    ~TavikView() override;

    void Create(const char* title) override;
    void GetClientRect(VRect& r) override;
    void OnActivate(int active) override;
    int OnMenuCommand(int id) override;
    void OnSize(int width, int height) override;
    void Draw(VRect& r) override;
    void Print() override;
    void SetClass() override;
    int GetCellStyle(int row, int col) override;
    void OnColumnButtonClick(int col) override;
    void OnRowButtonClick(int row) override;
    const char* GetCellContents(int row, int col) override;
    const char* GetColumnInfo(int col, int row) override;
    const char* GetRowLabel(int row) override;
    bool SetCellContents(int row, int col, const char* text) override;
    bool ClearCellContents(int row, int col) override;
    // Puts the menus in the state of an inactive view before the window goes, since the
    // window that becomes active next may be one that leaves them alone (the log).
    void Close() override;

    virtual void SetNEXUSFile(NEXUSReaderFile* file);
    virtual void NewMatrix(int taxa, int characters);
    virtual void DoAbout();
    virtual void DoAddSet(VListBox* setList);
    virtual void DoAttribute(int taxon, int character);
    virtual void DoCharacterReport();
    virtual void DoCharacterSets();
    virtual void DoDeleteSet(int set);
    virtual void DoDELTAExport();
    virtual void DoEditSet(int set);
    virtual void DoGotoTaxon();
    virtual void DoCharacters(int first);
    virtual void DoHennig86Export();
    virtual void DoHTML();
    virtual void DoManageCharacters();
    virtual void DoManageTaxa();
    virtual void DoNewCharacters();
    virtual void DoNewTaxa();
    virtual void DoRenameSet(VListBox* setList);
    virtual void DoTaxa(int first);
    virtual void DoSimpleTableExport();
    virtual void DoState(int character, int state, VListBox* stateList, bool create);
    virtual void DoAppendCharacters();
    virtual void DoPAUPBlock();

    NEXUSReaderFile* GetNEXUSFile() const { return matrixFile; }
    VInfoWindow* GetInfoWindow() const { return infoPane; }
    VIconButton* GetToolButton(ToolButton which) const { return toolButtons[which]; }
    const char* GetFolder() const { return folder; }
    // The folder the view's file dialogs start in (a picture's folder once one is chosen).
    void SetFolder(const char* path);
    int GetCurrentColumn() const { return currentColumn; }
    int GetCurrentRow() const { return currentRow; }
    bool IsLocked() const;

  private:
    // The "Bad entry" box for `text`, saying what the grid accepts.
    void ShowBadEntry(const char* text);
    // Gives a nucleotide character the states up to each symbol of `entry`; returns the
    // number it had before (-1 for other data), which UndoStateCompletion restores.
    int CompleteNucleotideStates(int col, const std::string& entry);
    void UndoStateCompletion(int col, int before);
    // Stores a checked cell value, marks the cell edited and the document modified.
    void StoreCell(int row, int col, long set, char sign);
    // Inverts the lock of the grid and the matrix (command 35) and enables the commands
    // that reshape the matrix exactly while unlocked.
    void ToggleLock();
    // The menu entries and tool buttons of an active (or inactive) view.
    void SetActiveMenus();
    void SetInactiveMenus();
    // Enables (or greys) "Taxon attributes..." and the Attribute button.
    void EnableAttributeCommand(bool enable);
    // Keeps the info pane low enough for the grid to show its column strip and a row.
    void KeepGridInSight();
    // Repaints the grid and both strips (they are child windows the view's own
    // invalidation does not reach).
    void InvalidateGrid();

    // Helpers of the dialog commands (CharacterCommands.cpp, TaxaCommands.cpp,
    // MatrixCommands.cpp).
    // The document becomes modified when the matrix file (or the matrix) is.
    void TakeOverMatrixModified();
    // Marks the document modified.
    void MarkDocumentModified();
    // Closes the cell editor and empties the info pane, so that neither holds a cell or a
    // character about to go.
    void LeaveCurrentCell();
    // The grid, its strips and the view take the matrix's numbers of taxa and characters.
    void TakeMatrixShape();
    // The runs of the character and state dialogs over an open dialog.
    void RunStateDialogOver(VDialog* outer, VListBox* stateList, int character, int state,
                            bool create);

    NEXUSReaderFile* matrixFile = nullptr;
    char folder[520] = "";
    VIconButton* toolButtons[kToolButtonCount] = {};
    VInfoWindow* infoPane = nullptr;
    int currentColumn = -1;
    int currentRow = -1;
};

// The hook procedure of the character report's save dialog and its panel (1001).
UINT_PTR CALLBACK Win95_FileSaveHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

#endif
