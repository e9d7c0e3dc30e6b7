#ifndef TAVIK_EDITOR_TAVIKVIEW_H
#define TAVIK_EDITOR_TAVIKVIEW_H

#include <functional>
#include <memory>
#include <string>

#include "framework/SpreadSheetWindow.h"
#include "model/DataEdits.h"
#include "model/Progress.h"

class TavikDoc;
class NEXUSReaderFile;
class VIconButton;
class VInfoWindow;
class VDialog;
class VListBox;
struct MatrixPrintout;

// TavikView is the one window of a matrix document: a grid whose rows are the taxa and
// whose columns are the characters of the document's matrix, with nine tool buttons above
// it and the info pane below it. It answers the grid from the model, checks typed entries
// and stores them, keeps the menus in step while it is active and runs the editor's
// matrix commands. It owns its tool buttons and the info pane; the matrix file belongs to
// the document (its parent).
class TavikView : public VSpreadSheetWindow {
  public:
    // What Find looks for: part of a taxon's or a character's name, or a cell value
    // searched along the rows or down the columns.
    struct FindQuery {
        enum Kind { kTaxonName = 0, kCharacterName, kCellValue };
        Kind kind = kTaxonName;
        std::string text;
        bool byColumns = false;
    };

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
    bool ClearBlockContents(const GridSelection& block) override;
    // True when the document's file is UTF-8 text (its names show through the wide calls).
    bool TextIsUtf8() const override;
    // Brings the Edit menu's Undo and Redo items up to date as it opens.
    void MaintainMenu(HMENU menu) override;
    // Puts the menus in the state of an inactive view before the window goes, since the
    // window that becomes active next may be one that leaves them alone (the log).
    void Close() override;
    // The print preview shows the matrix's printed pages: planned as PrintMatrix plans
    // them for the printer as set now (MatrixPrinter.h), and drawn by the same code.
    int PlanPrintedPages() override;
    void DrawPrintedPage(int index) override;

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

    // Undoes (redoes) the last edit of the matrix, unless the matrix is locked. An entry
    // typed into the cell editor and not yet stored is dropped first, as the undo.
    void DoUndo();
    void DoRedo();
    // Makes the grid, its strips, the cell editor and the Undo and Redo items show the
    // matrix after an edit (rows and columns may have come or gone). After `change`, when it
    // changed the values of some cells only, just those cells are painted again.
    void ShowEditedMatrix(const EditCommand* change = nullptr);
    // Does an edit through the document's history (Record: an edit already made) and
    // shows the matrix after it.
    void PerformEdit(std::unique_ptr<EditCommand> command);
    void RecordEdit(std::unique_ptr<EditCommand> command);
    // For the dialogs: runs `change` (which reads a dialog back into the matrix) and
    // records what it changed, if anything, as one edit described so: the texts of a
    // taxon, character or state (`state` -1 for the first two); a character's states
    // (their texts, and states added or taken away at the end); a cell; the name and
    // members of a character set (recorded even when they stay, as the OK of the set
    // dialogs marks the document modified).
    void RecordTextsChange(ElementEdit::Kind kind, int position, int state, const char* description,
                           const std::function<void()>& change);
    void RecordStatesChange(int character, const char* description,
                            const std::function<void()>& change);
    void RecordCellChange(int taxon, int character, const char* description,
                          const std::function<void()>& change);
    void RecordCharSetChange(int set, const char* description, const std::function<void()>& change);
    // Copy, Paste, Cut and Clear: on the typed text while an entry is being typed into the
    // cell editor, else the commands below.
    void DoClipboardCommand(int id);
    // Copy: with a selected block, the block as tab-separated text (taxon names first when
    // whole rows are selected) besides the view's picture; without, the picture alone.
    void DoCopy();
    // Paste of tab- or blank-separated text at the current cell (or the selection's
    // corner): every value is checked before anything changes; a block reaching beyond
    // the matrix asks whether to add what it needs. One undo step.
    void DoPaste();
    // Selects every cell.
    void DoSelectAll();
    // Clear (Delete) and Cut: the selected block, or the current cell without one, becomes
    // missing in one undo step; Cut copies it first. While locked, or with neither a block
    // nor a current cell, nothing changes and the grid beeps.
    void DoClear();
    void DoCut();
    // Find (the dialog) and Find next (the last query again, or the dialog when there is
    // none): from the current cell on, the next match becomes the current cell, scrolled
    // into view; a search that finds nothing says so.
    void DoFind();
    void DoFindNext();
    // Runs `query` from the current cell on: true when it found a match (now the current
    // cell); false after the box that says it found none, or that the text is no value.
    bool FindNext(const FindQuery& query);
    const FindQuery& GetLastFind() const { return lastFind; }
    // Sorts the taxa by name, A to Z or (descending) Z to A, as one edit; their cells,
    // notes and pictures go with them. Refused while locked.
    void DoSortTaxa(bool descending);
    // Fill: the dialog asks for a value, which FillCells stores.
    void DoFill();
    // Gives every cell of the selected block (or the current cell without one) the value
    // as typing it would, as one edit; a value some character of the block does not take
    // changes nothing and gets the box that says why. False when nothing changed.
    bool FillCells(const std::string& value);
    // Check matrix: the report of the check in a text window of its own (which the user
    // can save and print). Returns the report's document (null when none could be made).
    VDocument* DoCheckMatrix();

    NEXUSReaderFile* GetNEXUSFile() const { return matrixFile; }
    VInfoWindow* GetInfoWindow() const { return infoPane; }
    VIconButton* GetToolButton(ToolButton which) const { return toolButtons[which]; }
    const char* GetFolder() const { return folder; }
    // The folder the view's file dialogs start in (a picture's folder once one is chosen).
    void SetFolder(const char* path);
    int GetCurrentColumn() const { return currentColumn; }
    int GetCurrentRow() const { return currentRow; }
    bool IsLocked() const;
    // The printout the print preview shows (null before the preview first asked).
    const MatrixPrintout* GetPreviewPrintout() const { return previewPrintout.get(); }

  private:
    // The "Bad entry" box for `text` typed into column `col`, saying what the grid accepts
    // and which states the character has.
    void ShowBadEntry(const char* text, int col);
    // The number of states character `col` needs for every symbol of `entry` that the
    // matrix has (its own number when it has them all).
    int StatesNeededFor(int col, const std::string& entry) const;
    // True when the entry `text` for cell (row, col) would be a cell value once character
    // `col` had `needed` states (more than it has, at most as many as a character holds).
    bool ValidWithStates(int row, int col, const char* text, int needed);
    // Asks whether to give character `col` the states up to `needed` for the entry `typed`;
    // true for yes.
    bool OfferNewStates(int col, const char* typed, int needed);
    // Adds unnamed states to character `col` until it has `count`; returns the number it
    // had before (which UndoStateCompletion restores).
    int AddUnnamedStates(int col, int count);
    // Gives a nucleotide character the states up to each symbol of `entry`; returns the
    // number it had before (-1 for other data), which UndoStateCompletion restores.
    int CompleteNucleotideStates(int col, const std::string& entry);
    void UndoStateCompletion(int col, int before);
    // Stores a checked cell value, marked edited, as an edit of the history described so
    // ("typing in t3, 5"); `newStates` unnamed states are added to the character first.
    void StoreCell(int row, int col, long set, char sign, const std::string& description,
                   int newStates = 0);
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
    // The Undo and Redo items: their texts name the edit they would take back (do again),
    // and they are greyed when there is none or the matrix is locked. An inactive view
    // gives them their plain texts and greys them.
    void UpdateUndoItems();
    void ResetUndoItems();
    // Paste is offered while unlocked with text on the clipboard; Cut and Clear while
    // unlocked with a block or a current cell.
    void UpdatePasteItem();
    // Undo (undo true) or Redo of the document's next edit, shown in the grid.
    void StepHistory(TavikDoc& document, bool undo);
    // Makes the cell changed by an undone or redone edit the current cell.
    void ShowChangedCell(int taxon, int character);
    // DoPaste's work, which may run out of memory.
    void PasteClipboard();
    // DoCopy of `block`: its text besides the view's picture (the picture alone when the
    // block is empty).
    void DoCopyOf(const GridSelection& block);
    // The selected block, or the current cell alone; empty with neither.
    GridSelection CellsToChange() const;
    // Makes CellsToChange() missing as one edit described with `action`; false when there
    // is nothing to change or the matrix is locked.
    bool ClearCells(const char* action);
    // Puts the current cell's text back into the cell editor, unmodified and selected.
    void ShowCellInEditor();
    // The document, as the matrix document it is (null without one).
    TavikDoc* MatrixDocument();
    // Repaints the grid and both strips (they are child windows the view's own
    // invalidation does not reach).
    void InvalidateGrid();

    // Helpers of the dialog commands (TavikViewCharacters.cpp, TavikViewTaxa.cpp,
    // TavikViewMatrix.cpp).
    // The matrix's modified flag follows the document's (the dialogs' edits are recorded).
    void TakeOverMatrixModified();
    // Closes the cell editor and empties the info pane, so that neither holds a cell or a
    // character about to go.
    void LeaveCurrentCell();
    // Runs `doUnlessStopped`, which does `edit` row by row and takes it back when its
    // progress asks to stop, under a progress window with Cancel that says `text`. Done,
    // the edit is recorded; cancelled, it is dropped and the grid shows the matrix as it
    // was. While the work runs the grid paints its cells blank rather than show rows half
    // reshaped. True when the edit was done.
    bool ReshapeWithProgress(std::unique_ptr<EditCommand> edit,
                             const std::function<bool(Progress&)>& doUnlessStopped,
                             const std::string& text);
    // The runs of the character and state dialogs over an open dialog.
    void RunStateDialogOver(VDialog* outer, VListBox* stateList, int character, int state,
                            bool create);

    NEXUSReaderFile* matrixFile = nullptr;
    bool reshaping = false;  // while ReshapeWithProgress runs
    char folder[520] = "";
    VIconButton* toolButtons[kToolButtonCount] = {};
    VInfoWindow* infoPane = nullptr;
    int currentColumn = -1;
    int currentRow = -1;
    FindQuery lastFind;
    bool hasFound = false;  // a query has been run (Find next repeats it)
    std::unique_ptr<MatrixPrintout> previewPrintout;
};

// The hook procedure of the character report's save dialog and its panel (1001).
UINT_PTR CALLBACK Win95_FileSaveHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

#endif
