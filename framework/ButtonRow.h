#ifndef TAVIK_FRAMEWORK_BUTTONROW_H
#define TAVIK_FRAMEWORK_BUTTONROW_H

#include <string>

#include "framework/Window.h"

class ColumnWidths;
class VSpreadSheetWindow;

// How far right of the label column's edge, on the cells and the column strip, a press
// still takes the edge (the strip's own last pixels take it too).
constexpr int kLabelEdgeGrab = 3;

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
    // The row strip's right edge can be dragged to widen the label column: the cursor
    // shows it near the edge, and the tooltip shows a cut label whole. On the column
    // strip the right edge of each button can be dragged to size its column, and a
    // double-click on it fits the column to its widest cell.
    void OnMouseMove(POINT& point) override;
    void MaintainCursor() override;
    void SetClassStyle() override;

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
    // The whole label of button i (counted from the first shown): the column number from 1
    // for a column strip; the host's label of an existing row, else the row number, for a
    // row strip.
    std::string GetFullLabel(int i) const;
    // The label as the button shows it: at most 31 bytes, a longer one cut to 30 or
    // fewer (never inside a character) and the mark that more follows (ModelMoreTextMark).
    std::string GetLabelText(int i) const;
    // True when button i cannot show its whole label (too long, or too wide for it).
    bool IsLabelCut(int i) const;
    // The width in pixels of `label` in the wider of the strip's two faces (its font and
    // the bold face of the highlighted button); 0 before the strip has a window.
    int LabelWidth(const char* label) const;
    // The room a label has inside one button (its width less the insets).
    int LabelRoom() const;
    // Sets the button width in pixels (the row strip takes the label column's width).
    void SetButtonWidth(int pixels);
    // True while the user drags the row strip's right edge.
    bool IsDraggingEdge() const { return draggingEdge; }
    // Starts a drag of the row strip's right edge (the mouse is captured by the strip), for
    // a press just right of the edge, on the cells or the column strip beside it.
    void BeginEdgeDrag();
    // The column strip places its buttons by the cell area's column widths (not owned;
    // without them every button has the strip's button width).
    void SetColumnWidths(const ColumnWidths* columns) { widths = columns; }
    // The column whose right edge lies within a few pixels of `x` on the column strip
    // (-1 for none, and always on a row strip).
    int ColumnEdgeAt(int x) const;
    // The column being sized by a drag of its edge, or -1.
    int GetSizingColumn() const { return sizingColumn; }
    // True when the host's labels are UTF-8.
    bool TextIsUtf8() const;
    // The left edge of button i (counted from the first shown) of the column strip, and
    // its width.
    int ButtonLeft(int i) const;
    int ButtonWidth(int i) const;
    int GetHighlighted() const { return highlighted; }
    int GetHPos() const { return hPos; }
    // The buttons that fit whole (columns of a column strip, rows of a row strip).
    int GetColsVisible() const { return colsVisible; }
    int GetRowsVisible() const { return rowsVisible; }
    int GetVPos() const { return vPos; }
    int GetNumRows() const { return numRows; }
    int GetNumCols() const { return numCols; }

  private:
    VSpreadSheetWindow* Host() const;
    // Counts the buttons that fit in the strip's window as it is now.
    void CountVisibleButtons();
    // Invalidates the band of button `index`: full height for a column strip, full width
    // for a row strip.
    void InvalidateButton(int index);
    // True when `x` (client coordinates) lies on the row strip's draggable right edge.
    bool OnEdge(int x) const;
    // Shows the whole label of the row under `y` as the strip's tip when it is cut.
    void UpdateTip(int y);
    // Draws `label` in the bold face of the highlighted button (made for this one label).
    static void DrawBold(HDC dc, const char* label, RECT& r, UINT format);
    // Draws button i (counted from the first shown) of the strip.
    void DrawButton(HDC dc, const RECT& client, int i);
    // The column strip's part of OnEvent: a press on a column's edge starts sizing it (a
    // double-click fits it), the release ends the sizing; true when the event was that.
    bool OnColumnEdgeEvent(VEvent& event);
    // The width the sized column takes with the pointer at `x`.
    int SizedWidth(int x) const;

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
    bool draggingEdge = false;
    const ColumnWidths* widths = nullptr;
    int sizingColumn = -1;
    int grabOffset = 0;                // the pointer's distance left of the sized column's edge
    bool fittedByDoubleClick = false;  // the release after a fitting double-click is no click
};

#endif
