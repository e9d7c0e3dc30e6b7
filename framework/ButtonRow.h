#ifndef TAVIK_FRAMEWORK_BUTTONROW_H
#define TAVIK_FRAMEWORK_BUTTONROW_H

#include <string>

#include "framework/Window.h"

class VSpreadSheetWindow;

// VButtonRow is a header strip of label buttons beside the grid's cell area. A strip of
// exactly one row is a column strip (one button per column, numbered from 1); any other is
// a row strip (one button per row, labelled by the host). A strip made a row strip with
// MakeRowStrip stays one when its grid has a single row. It draws one label bold, reports
// clicks to the host (its parent object, a VSpreadSheetWindow) and owns nothing: its font
// belongs to the drawing port.
class VButtonRow : public VWindow {
  public:
    VButtonRow() = default;
    ~VButtonRow() override;

    void OnEvent(VEvent& event) override;
    void OnPaint() override;
    void OnSize(int width, int height) override;
    void Draw(VRect& r) override;
    void SetClassCursor() override;
    void SetClass() override;
    void SetClassColor() override;
    void Create_Window(const char* title) override;

    virtual void AdjustCellSize();
    virtual int GetCellHeight();
    virtual int GetCellWidth();
    virtual const char* GetToolTipText(int index);
    virtual void HiliteCell(int index);
    virtual void SetCharsPerCell(int count);
    virtual void SetNumRows(int count);
    virtual void SetNumCols(int count);
    virtual void SetHPos(int position);
    virtual void SetVPos(int position);

    // Makes this strip the row strip for good, so that a grid of a single row still gets
    // its row label rather than a column number.
    void MakeRowStrip() { rowStrip = true; }
    bool IsColumnStrip() const { return numRows == 1 && !rowStrip; }
    // The label of button i (counted from the first shown): the column number from 1 for a
    // column strip; the host's label (at most 31 characters) of an existing row, else the
    // row number, for a row strip.
    std::string GetLabelText(int i) const;
    // The width in pixels of `label` in the wider of the strip's two faces (its font and
    // the bold face of the highlighted button); 0 before the strip has a window.
    int LabelWidth(const char* label) const;
    // The room a label has inside one button (its width less the insets).
    int LabelRoom() const;
    int GetHighlighted() const { return highlighted; }
    int GetHPos() const { return hPos; }
    int GetVPos() const { return vPos; }
    int GetNumRows() const { return numRows; }
    int GetNumCols() const { return numCols; }

  private:
    VSpreadSheetWindow* Host() const;
    // Invalidates the band of button `index`: full height for a column strip, full width
    // for a row strip.
    void InvalidateButton(int index);
    // Draws `label` in the bold face of the highlighted button (made for this one label).
    static void DrawBold(HDC dc, const char* label, RECT& r, UINT format);
    // Draws button i (counted from the first shown) of the strip.
    void DrawButton(HDC dc, const RECT& client, int i);

    int cellWidth = 20;
    int cellHeight = 10;
    int numRows = 20;
    int numCols = 1;
    VFont* font = nullptr;
    int vPos = 0;
    int hPos = 0;
    int colsVisible = 0;
    int rowsVisible = 0;
    int charsPerCell = 5;
    int highlighted = -1;
    bool rowStrip = false;
};

#endif
