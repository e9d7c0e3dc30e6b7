#ifndef TAVIK_FRAMEWORK_SPREADSHEETWINDOW_H
#define TAVIK_FRAMEWORK_SPREADSHEETWINDOW_H

#include "framework/ViewWindow.h"

// The grid control's view: a VSpreadSheetWindow creates the cell area (VSpreadSheet), a
// column strip above it and a row strip at its left (VButtonRow), and two auto-tab toggle
// buttons on its tool bar; it lays them out and answers the grid's callbacks. A subclass
// (the matrix view) sets the numbers of rows, columns and characters per cell before
// Create and overrides the callbacks.
//
// Deriving a view:
//   - Set numRows, numCols and charsPerCell (protected) before Create(title); Create makes
//     the tool bar (30 pixels), the two toggle buttons at x = 2 and 28, the cell area and
//     both strips, and lays them out once.
//   - Override the callbacks (GetCellContents, SetCellContents, GetCellStyle, GetRowLabel,
//     GetColumnInfo, OnColumnButtonClick, OnRowButtonClick, and ClearCellContents for the
//     Delete key); the grid calls nothing else.
//   - Shrink GetClientRect to keep room for other children (below the grid); OnSize lays the
//     grid out inside it.
//   - Change the shape later with GetSpreadSheet()->SetNumRows/SetNumCols and the strips'
//     SetNumRows (row strip) and SetNumCols (column strip), then Invalidate. The columns
//     widen by themselves when the highest column number needs it (FitColumnsToNumbers).
//   - The label column starts at the width kept in the preferences ("Startup"/"LabelWidth",
//     120 pixels when none); the user drags the row strip's right edge to change it.
//   - Lock with GetSpreadSheet()->SetLocked(flag): editors opened afterwards are read-only.
//   - A subclass gives the view a class name of its own (SetClass), since the framework
//     registers a class name once with the first background it is given.

#include "framework/ButtonRow.h"
#include "framework/SpreadSheet.h"
#include "resources/resource.h"

class VIconButton;

// VSpreadSheetWindow is a document view hosting the grid; it owns the cell area, both
// strips and both auto-tab buttons and deletes them when it goes.
class VSpreadSheetWindow : public VViewWindow {
  public:
    VSpreadSheetWindow() = default;
    ~VSpreadSheetWindow() override;

    void Create(const char* title) override;
    void OnActivate(int active) override;
    int OnMenuCommand(int id) override;
    void OnSize(int width, int height) override;
    void Draw(VRect& r) override;
    void MaintainCursor() override;
    void OnFocus() override;
    void SetClassColor() override;
    // The entry in the cell editor (VSpreadSheet::CommitEntry).
    bool CommitEntry() override;

    // The host callbacks (see the class comment of VSpreadSheet for when each is called).
    // Texts returned stay valid until the next call of the same callback.
    virtual int GetCellStyle(int row, int col);
    virtual void OnColumnButtonClick(int col);
    virtual void OnRowButtonClick(int row);
    virtual const char* GetCellContents(int row, int col);
    virtual const char* GetColumnInfo(int col, int row);
    virtual const char* GetRowLabel(int row);
    virtual bool SetCellContents(int row, int col, const char* text);
    virtual void ScrollToRow(int row);
    // Delete pressed on cell (row, col): true when the host made it missing (the grid
    // then shows its new text); the default refuses.
    virtual bool ClearCellContents(int row, int col);
    // Delete pressed while a block of cells is selected: true when the host made the
    // block's cells missing; the default refuses.
    virtual bool ClearBlockContents(const GridSelection& block);
    // True when the host's texts (the row labels) are UTF-8 (see ModelText.h); the
    // default is the ANSI code page.
    virtual bool TextIsUtf8() const { return false; }

    // Widens the columns of the cell area and the column strip alike until the highest
    // column number shows whole in its header (never narrower than the view's characters
    // per cell), and lays the view out again when their width changed. The cell area calls
    // it whenever its number of columns changes.
    void FitColumnsToNumbers();
    // The label column (the row strip at the left of the cells) is `pixels` wide, kept
    // between kNarrowestLabels and what leaves a column of cells in view; the view is laid
    // out again. The user sets it by dragging the row strip's right edge.
    void SetLabelWidth(int pixels);
    int GetLabelWidth() const { return labelWidth; }
    // The label width that puts the row strip's right edge at `x` in its own coordinates.
    int LabelWidthAt(int x) const;
    // Keeps the present label width in the preferences ("Startup"/"LabelWidth"), where
    // every grid view made afterwards takes it from.
    void KeepLabelWidth();

    VSpreadSheet* GetSpreadSheet() const { return spreadSheet; }
    VButtonRow* GetColumnButtons() const { return columnButtons; }
    VButtonRow* GetRowButtons() const { return rowButtons; }
    VIconButton* GetAutotabDownButton() const { return autotabDown; }
    VIconButton* GetAutotabRightButton() const { return autotabRight; }

    // The command ids (and bitmap resources) of the two auto-tab buttons.
    static constexpr int kAutotabDownCommand = IDM_AUTOTAB_DOWN;
    static constexpr int kAutotabRightCommand = IDM_AUTOTAB_RIGHT;

    // The label width a view starts with when the preferences hold none, and the least
    // it can have.
    static constexpr int kLeftMargin = 120;
    static constexpr int kNarrowestLabels = 40;

  protected:
    // The margin between the view's edge and the cell area, where the row labels show.
    int labelWidth = kLeftMargin;

    int numRows = 20;
    int numCols = 49;
    int charsPerCell = 3;
    VSpreadSheet* spreadSheet = nullptr;
    VButtonRow* columnButtons = nullptr;
    VButtonRow* rowButtons = nullptr;
    VIconButton* autotabDown = nullptr;
    VIconButton* autotabRight = nullptr;
};

#endif
