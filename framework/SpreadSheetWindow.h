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
//     GetColumnInfo, OnColumnButtonClick, OnRowButtonClick); the grid calls nothing else.
//   - Shrink GetClientRect to keep room for other children (below the grid); OnSize lays the
//     grid out inside it.
//   - Change the shape later with GetSpreadSheet()->SetNumRows/SetNumCols and the strips'
//     SetNumRows (row strip) and SetNumCols (column strip), then Invalidate.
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

    VSpreadSheet* GetSpreadSheet() const { return spreadSheet; }
    VButtonRow* GetColumnButtons() const { return columnButtons; }
    VButtonRow* GetRowButtons() const { return rowButtons; }
    VIconButton* GetAutotabDownButton() const { return autotabDown; }
    VIconButton* GetAutotabRightButton() const { return autotabRight; }

    // The command ids (and bitmap resources) of the two auto-tab buttons.
    static constexpr int kAutotabDownCommand = IDM_AUTOTAB_DOWN;
    static constexpr int kAutotabRightCommand = IDM_AUTOTAB_RIGHT;

  protected:
    // The left margin between the view's edge and the cell area.
    static constexpr int kLeftMargin = 120;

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
