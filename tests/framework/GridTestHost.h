#ifndef TAVIK_TESTS_GRID_GRIDTESTHOST_H
#define TAVIK_TESTS_GRID_GRIDTESTHOST_H

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WinTestSupport.h"
#include "framework/App.h"
#include "framework/SpreadSheetWindow.h"

// One callback the grid made to its host.
struct GridCall {
    GridCall() = default;
    GridCall(std::string callName, int a, int b = 0, std::string entry = "")
        : name(std::move(callName)), first(a), second(b), text(std::move(entry)) {}

    std::string name;       // the callback's name, e.g. "SetCellContents"
    int first = 0;          // its first argument (row, or the column of GetColumnInfo)
    int second = 0;         // its second argument, 0 when it has none
    std::string text;       // the entry of SetCellContents
    bool painting = false;  // made while a window was painting (the port bound to a context)

    bool operator==(const GridCall& other) const {
        return name == other.name && first == other.first && second == other.second &&
               text == other.text;
    }
};
std::ostream& operator<<(std::ostream& out, const GridCall& call);

// A grid view that records every callback and answers from a table of cell texts: the
// text of a cell is texts[(row, col)], or defaultText when it has none. Accepted entries
// replace the cell's text. Cells in `styled` have style 1; `rejectEntries` makes
// SetCellContents refuse every entry.
class RecordingGridView : public VSpreadSheetWindow {
  public:
    RecordingGridView(int rows, int cols, int chars);

    void SetClass() override;

    int GetCellStyle(int row, int col) override;
    void OnColumnButtonClick(int col) override;
    void OnRowButtonClick(int row) override;
    const char* GetCellContents(int row, int col) override;
    const char* GetColumnInfo(int col, int row) override;
    const char* GetRowLabel(int row) override;
    bool SetCellContents(int row, int col, const char* text) override;
    // Makes the cell "?" (refused, as entries are, with rejectEntries).
    bool ClearCellContents(int row, int col) override;

    // The calls made outside painting (the protocol of editing and clicking).
    std::vector<GridCall> ProtocolCalls() const;
    // The calls made while painting, of one callback.
    std::vector<GridCall> PaintCalls(const std::string& name) const;
    void ClearCalls() { calls.clear(); }
    // The text the host gives for a cell.
    std::string TextOf(int row, int col) const;

    std::map<std::pair<int, int>, std::string> texts;
    std::string defaultText = "0";
    std::set<std::pair<int, int>> styled;
    bool rejectEntries = false;
    std::vector<GridCall> calls;

  private:
    void Record(const char* name, int first, int second, const std::string& text = "");

    std::string cellText;
    std::string rowLabel;
};

// Starts the framework and a frame once for the test program; each test makes its own
// grid view in it and deletes it afterwards.
class GridFixture : public ::testing::Test {
  protected:
    void TearDown() override;

    // Makes a grid view of rows x cols cells, `chars` characters wide, whose window is
    // width x height pixels, and waits until it has painted.
    RecordingGridView* MakeView(int rows, int cols, int chars = 4, int width = 640,
                                int height = 420);

    VSpreadSheet* Grid() const { return view->GetSpreadSheet(); }
    HWND CellArea() const { return Grid()->GetHandle(); }
    // The window that has the keyboard focus.
    static HWND Focus() { return GetFocus(); }
    // The editor's text, "" without an editor.
    std::string EditorText() const;
    // The editor's rectangle in the cell area's client coordinates.
    RECT EditorRect() const;
    // The rectangle the cell (row, col) has in the cell area now.
    RECT CellRect(int row, int col) const;

    // Posts a left click (button down and up) at a point of `window` and runs the messages.
    static void ClickAt(HWND window, int x, int y);
    // Clicks the middle of cell (row, col) as it is placed now.
    void ClickCell(int row, int col);
    // Posts a key press (key down and up) to the focus window, with Shift or Ctrl held when
    // asked, and runs the messages (TranslateMessage makes the characters as for a real
    // key).
    static void PressKey(WPARAM key, bool shift = false, bool control = false);
    // Posts the characters of `text` to the focus window and runs the messages.
    static void Type(const std::string& text);
    // Posts a scroll message to the cell area and runs the messages.
    void ScrollBy(UINT message, int code, int position = 0);
    // Runs every message waiting, including paints.
    static void Settle();

    RecordingGridView* view = nullptr;
};

// The cell (row, col) as a pair, the key of RecordingGridView::texts.
inline std::pair<int, int> Cell(int row, int col) {
    return {row, col};
}

#endif
