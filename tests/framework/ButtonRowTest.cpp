// Window tests of the header strips: clicks report the column or row (-1 beyond the last),
// the highlight follows the current cell, and positions beyond the last are greyed.
#include <string>
#include <vector>

#include "GridTestHost.h"

namespace {

using ButtonRowTest = GridFixture;
using Calls = std::vector<GridCall>;

TEST_F(ButtonRowTest, HeaderClicksReportTheColumnOrRowUnderThePointer) {
    MakeView(30, 40);
    VButtonRow* columns = view->GetColumnButtons();
    VButtonRow* rows = view->GetRowButtons();
    ASSERT_TRUE(columns->IsColumnStrip());
    ASSERT_FALSE(rows->IsColumnStrip());
    const int w = columns->GetCellWidth();
    const int h = rows->GetCellHeight();
    EXPECT_EQ(w, Grid()->GetCellWidth());
    EXPECT_EQ(h, Grid()->GetCellHeight());

    // Aims at the middle of a cell: two full widths plus half of one lies in the third column,
    // which is index 2.
    ClickAt(columns->GetHandle(), 2 * w + w / 2, 5);
    ClickAt(rows->GetHandle(), 10, 3 * h + h / 2);
    // After scrolling, the strips count from the first visible column and row.
    ScrollBy(WM_HSCROLL, SB_THUMBPOSITION, 5);
    ScrollBy(WM_VSCROLL, SB_THUMBPOSITION, 7);
    ClickAt(columns->GetHandle(), w / 2, 5);
    ClickAt(rows->GetHandle(), 10, h / 2);
    // The whole list is compared, so a missing, extra or reordered report fails too. With column 5
    // and row 7 scrolled to the front, a click in the first cell must report 5 and 7.
    EXPECT_EQ(view->ProtocolCalls(), (Calls{{"OnColumnButtonClick", 2},
                                            {"OnRowButtonClick", 3},
                                            {"OnColumnButtonClick", 5},
                                            {"OnRowButtonClick", 7}}));
    // The argument is a position in the visible strip, and the text names the zero-based index:
    // position 1 after scrolling by 5 is column 6.
    EXPECT_STREQ(columns->GetToolTipText(1), "Column 6");
    EXPECT_STREQ(rows->GetToolTipText(1), "Row 8");

    // Only the release of the left button is a click.
    view->ClearCalls();
    PostMessageA(columns->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(rows->GetHandle(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    Settle();
    EXPECT_TRUE(view->ProtocolCalls().empty()) << testing::PrintToString(view->calls);
}

TEST_F(ButtonRowTest, ClicksBeyondTheLastColumnOrRowReportMinusOne) {
    MakeView(3, 4);
    VButtonRow* columns = view->GetColumnButtons();
    VButtonRow* rows = view->GetRowButtons();
    const int w = columns->GetCellWidth();
    const int h = rows->GetCellHeight();
    ClickAt(columns->GetHandle(), 3 * w + w / 2, 5);
    ClickAt(columns->GetHandle(), 6 * w + w / 2, 5);
    ClickAt(rows->GetHandle(), 10, 2 * h + h / 2);
    ClickAt(rows->GetHandle(), 10, 5 * h + h / 2);
    // With 3 rows and 4 columns the last valid indexes are 2 and 3. Each strip is clicked once on
    // its last position and once well past it.
    EXPECT_EQ(view->ProtocolCalls(), (Calls{{"OnColumnButtonClick", 3},
                                            {"OnColumnButtonClick", -1},
                                            {"OnRowButtonClick", 2},
                                            {"OnRowButtonClick", -1}}));
}

// A grid of a single row keeps a row strip: it shows the host's label and reports rows.
TEST_F(ButtonRowTest, AOneRowGridStillHasARowStrip) {
    MakeView(1, 4);
    VButtonRow* columns = view->GetColumnButtons();
    VButtonRow* rows = view->GetRowButtons();
    EXPECT_TRUE(columns->IsColumnStrip());
    EXPECT_FALSE(rows->IsColumnStrip());
    InvalidateRect(rows->GetHandle(), nullptr, TRUE);
    // Cleared after the invalidation and before Settle, so that the list holds what this repaint
    // asks for.
    view->ClearCalls();
    Settle();
    // One request for row 0 and no other: the empty positions below it are painted without asking
    // the host for a label.
    EXPECT_EQ(view->PaintCalls("GetRowLabel"), (Calls{{"GetRowLabel", 0}}));
    const int h = rows->GetCellHeight();
    ClickAt(rows->GetHandle(), 10, h / 2);
    ClickAt(rows->GetHandle(), 10, h + h / 2);
    EXPECT_EQ(view->ProtocolCalls(), (Calls{{"OnRowButtonClick", 0}, {"OnRowButtonClick", -1}}));
    EXPECT_STREQ(rows->GetToolTipText(0), "Row 0");
}

// The number of pixels of `colour` inside the rectangle.
int CountColour(const wintest::Pixels& pixels, int left, int top, int right, int bottom,
                COLORREF colour) {
    // Pixels offers a count of the pixels that differ from a colour, so the matches are the area
    // minus that count. Right and bottom are exclusive: in a 10 by 5 area with 47 differing
    // pixels, 3 match.
    const int all = (right - left) * (bottom - top);
    return all - pixels.CountOther(left, top, right, bottom, colour);
}

TEST_F(ButtonRowTest, PositionsBeyondTheLastAreGreyAndTheHighlightIsBold) {
    MakeView(3, 4);
    VButtonRow* columns = view->GetColumnButtons();
    VButtonRow* rows = view->GetRowButtons();
    const int w = columns->GetCellWidth();
    const int h = rows->GetCellHeight();
    RECT strip;
    GetClientRect(columns->GetHandle(), &strip);
    // Column position 5 must lie fully inside the strip, or its grey label could not be measured.
    ASSERT_GT(strip.right, 6 * w);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF grey = GetSysColor(COLOR_BTNSHADOW);

    wintest::Pixels pixels = wintest::CaptureClient(columns->GetHandle());
    // Column 2 (label "3") exists; column 5 (label "6") does not.
    EXPECT_GT(CountColour(pixels, 2 * w + 2, 3, 3 * w - 2, strip.bottom - 1, text), 0);
    // The rectangle is inset from the cell's borders, since any edge pixel in the shadow colour
    // would be counted as grey text.
    EXPECT_EQ(CountColour(pixels, 2 * w + 2, 3, 3 * w - 2, strip.bottom - 1, grey), 0);
    EXPECT_EQ(CountColour(pixels, 5 * w + 2, 3, 6 * w - 2, strip.bottom - 1, text), 0);
    EXPECT_GT(CountColour(pixels, 5 * w + 2, 3, 6 * w - 2, strip.bottom - 1, grey), 0);

    RECT side;
    GetClientRect(rows->GetHandle(), &side);
    pixels = wintest::CaptureClient(rows->GetHandle());
    EXPECT_GT(CountColour(pixels, 4, 2 * h + 2, side.right - 4, 3 * h, text), 0);
    EXPECT_GT(CountColour(pixels, 4, 4 * h + 2, side.right - 4, 5 * h, grey), 0);
    // The text pixels of row 1 before any highlight are the baseline for both comparisons below.
    const int plainInk = CountColour(pixels, 4, 1 * h + 2, side.right - 4, 2 * h, text);

    // Editing a cell highlights its row and column; the highlighted label is bold.
    ClickCell(1, 2);
    EXPECT_EQ(rows->GetHighlighted(), 1);
    EXPECT_EQ(columns->GetHighlighted(), 2);
    pixels = wintest::CaptureClient(rows->GetHandle());
    const int boldInk = CountColour(pixels, 4, 1 * h + 2, side.right - 4, 2 * h, text);
    // The label and the rectangle are the same as before, so extra text pixels come from the
    // heavier strokes.
    EXPECT_GT(boldInk, plainInk) << "plain " << plainInk << ", bold " << boldInk;

    PressKey(VK_DOWN);
    EXPECT_EQ(rows->GetHighlighted(), 2);
    pixels = wintest::CaptureClient(rows->GetHandle());
    // Exactly the baseline again: moving the highlight must also repaint the row it leaves.
    EXPECT_EQ(CountColour(pixels, 4, 1 * h + 2, side.right - 4, 2 * h, text), plainInk);
}

}  // namespace

namespace {

TEST_F(ButtonRowTest, EveryColumnNumberShowsWholeAtAnyCount) {
    // The counts cover last labels of three, four and five digits, including the step from 999 to
    // 1000.
    for (int count : {999, 1000, 10000, 16099}) {
        SCOPED_TRACE(count);
        MakeView(3, count);
        VButtonRow* columns = view->GetColumnButtons();
        // The grid and its strip keep one column width.
        EXPECT_EQ(columns->GetCellWidth(), Grid()->GetCellWidth());
        ScrollBy(WM_HSCROLL, SB_BOTTOM);
        const int first = Grid()->GetFirstVisibleCol();
        // Scrolled to the end, the last column sits at the last visible position. With 1000
        // columns and 8 visible, the first is index 992 and the labels run from 993 to 1000.
        ASSERT_EQ(first, count - Grid()->GetColsVisible());
        for (int i = 0; i < Grid()->GetColsVisible(); ++i) {
            const std::string label = columns->GetLabelText(i);
            EXPECT_EQ(label, std::to_string(first + i + 1));
            // Strictly less, so a label that exactly fills the room fails as well.
            EXPECT_LT(columns->LabelWidth(label.c_str()), columns->LabelRoom()) << label;
        }
        delete view;
        // The next round makes a new view, and clearing the pointer keeps the deleted one from
        // being used in between or after the loop.
        view = nullptr;
        Settle();
    }
}

}  // namespace
