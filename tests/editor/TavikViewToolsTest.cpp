// Window tests of Find and Find next, sorting the taxa, Fill and the matrix check on the
// matrix view of editor_cells.nex (taxa Alpha, Beta gamma, Gamma; cells
// 0 {02} 1 / 1 ? 0 / 0 - (01); a note on Alpha's first cell, a picture on Beta gamma's
// last).
#include <sstream>
#include <string>

#include "EditorTestSupport.h"
#include "formats/MatrixCheck.h"
#include "framework/SpreadSheet.h"
#include "framework/TextWindow.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// The mark of a cell with a picture (Beta gamma's last cell).
const std::string kPicture(1, static_cast<char>(0xA4));

class TavikViewToolsTest : public OpenMatrixFixture {
  protected:
    Data& Matrix() { return document->GetNEXUSFile().GetData(); }
    VPoint Current() const { return view->GetSpreadSheet()->GetCurrentCell(); }
    std::string Row(int row) { return Shown(row, 0) + " " + Shown(row, 1) + " " + Shown(row, 2); }

    // Runs `command`, whose dialog `caption` gets `fill` and then OK (or Cancel when the
    // dialog never comes).
    void RunDialog(int command, const char* caption, std::function<void(HWND)> fill) {
        TimedScript script;
        script.Step(
            [caption] {
                HWND dialog = FindDialog(caption);
                return dialog != nullptr && IsWindowVisible(dialog) && IsWindowEnabled(dialog);
            },
            [caption, fill] {
                HWND dialog = FindDialog(caption);
                fill(dialog);
                PostClick(dialog, IDOK);
            });
        script.Start(10000, [caption] { PostClick(FindDialog(caption), IDCANCEL); });
        wintest::DialogAnswerer answerer;
        answerer.Ignore(caption);
        SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(command), 0);
        wintest::PumpFor(10);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }

    static TavikView::FindQuery Query(TavikView::FindQuery::Kind kind, const char* text,
                                      bool byColumns = false) {
        TavikView::FindQuery query;
        query.kind = kind;
        query.text = text;
        query.byColumns = byColumns;
        return query;
    }
};

std::string EditText(HWND window) {
    HWND edit = GetDlgItem(window, IDC_TEXT_EDIT);
    const int length = GetWindowTextLengthA(edit);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(edit, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string WithCarriageReturns(const std::string& text) {
    std::string shown;
    for (char c : text) {
        shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return shown;
}

}  // namespace

// Find (Ctrl+F) asks for part of a name; Find next (F3) goes on from the found row and
// wraps round to the first match.
TEST_F(TavikViewToolsTest, FindAndFindNextWalkTheTaxaThatMatch) {
    ClickCell(view, 0, 1);
    RunDialog(IDM_FIND, "Find", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_FIND_TEXT, "GAM");
        CheckRadioButton(dialog, IDC_FIND_TAXON, IDC_FIND_CELL, IDC_FIND_TAXON);
    });
    EXPECT_EQ(Current().y, 1);
    EXPECT_EQ(Current().x, 1);  // the column stays
    Command(IDM_FIND_NEXT);
    EXPECT_EQ(Current().y, 2);
    Command(IDM_FIND_NEXT);
    EXPECT_EQ(Current().y, 1);
    EXPECT_EQ(view->GetLastFind().text, "GAM");
}

TEST_F(TavikViewToolsTest, FindsCharactersAndCellValuesInRowsOrColumns) {
    struct Step {
        TavikView::FindQuery::Kind kind;
        const char* text;
        bool byColumns;
        int row, col;
    };
    const Step steps[] = {
        {TavikView::FindQuery::kCellValue, "0", true, 0, 0},
        {TavikView::FindQuery::kCellValue, "0", true, 2, 0},
        {TavikView::FindQuery::kCellValue, "0", true, 1, 2},
        {TavikView::FindQuery::kCellValue, "0", false, 2, 0},  // from (1, 2) along the rows
        {TavikView::FindQuery::kCellValue, "(01)", false, 2, 2},
        {TavikView::FindQuery::kCellValue, "0/2", false, 0, 1},
        {TavikView::FindQuery::kCellValue, "?", false, 1, 1},
        {TavikView::FindQuery::kCharacterName, "SIZE", false, 1, 1},
        {TavikView::FindQuery::kCharacterName, "o", false, 1, 2},  // "colour" after "body size"
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        EXPECT_TRUE(view->FindNext(Query(step.kind, step.text, step.byColumns)));
        EXPECT_EQ(Current().y, step.row);
        EXPECT_EQ(Current().x, step.col);
    }
}

TEST_F(TavikViewToolsTest, ASearchThatFindsNothingSaysSoAndStays) {
    ClickCell(view, 1, 1);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    answerer.Expect(IDOK);
    EXPECT_FALSE(view->FindNext(Query(TavikView::FindQuery::kTaxonName, "Delta")));
    EXPECT_FALSE(view->FindNext(Query(TavikView::FindQuery::kCellValue, "x")));
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_NE(answerer.Seen()[0].text.find("Not found: No taxon name holds \"Delta\"."),
              std::string::npos)
        << answerer.Describe();
    EXPECT_NE(answerer.Seen()[1].text.find("\"x\" is not a cell value."), std::string::npos)
        << answerer.Describe();
    EXPECT_EQ(Current().y, 1);
    EXPECT_EQ(Current().x, 1);
}

// Sorting moves whole rows, the notes with their cells, as one undo step; a locked matrix
// offers no sorting.
TEST_F(TavikViewToolsTest, SortingTheTaxaIsOneStepAndTakesTheirNotes) {
    EXPECT_TRUE(MenuEnabled(IDM_SORT_TAXA_DESCENDING));
    const std::size_t steps = document->GetHistory().UndoCount();
    Command(IDM_SORT_TAXA_DESCENDING);
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Gamma");
    EXPECT_STREQ(Matrix().GetIthTaxonName(2), "Alpha");
    EXPECT_EQ(Row(2), "0* 0/2 1");
    EXPECT_STREQ(Matrix().GetAttributeComment(2, 0), "checked twice");
    EXPECT_EQ(document->GetHistory().UndoCount(), steps + 1);
    EXPECT_EQ(document->GetHistory().UndoDescription(), "sort taxa");
    Command(IDM_SORT_TAXA_ASCENDING);
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Alpha");
    Command(IDM_UNDO);
    Command(IDM_UNDO);
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Alpha");
    EXPECT_STREQ(Matrix().GetAttributeComment(0, 0), "checked twice");
    EXPECT_EQ(document->GetModified(), 0);
    Command(IDM_LOCK);
    EXPECT_FALSE(MenuEnabled(IDM_SORT_TAXA_ASCENDING));
    EXPECT_FALSE(MenuEnabled(IDM_FILL));
    EXPECT_TRUE(MenuEnabled(IDM_FIND));
}

// Fill gives the selected block one value as typing does (bold, one undo step); a value
// a character of the block does not take changes nothing.
TEST_F(TavikViewToolsTest, FillGivesTheBlockOneValueInOneStep) {
    view->GetSpreadSheet()->SelectBlock(0, 0, 2, 0);
    RunDialog(IDM_FILL, "Fill", [](HWND dialog) { SetDlgItemTextA(dialog, IDC_FILL_VALUE, "1"); });
    EXPECT_EQ(Shown(0, 0), "1*");
    EXPECT_EQ(Shown(1, 0), "1");
    EXPECT_EQ(Shown(2, 0), "1");
    EXPECT_EQ(view->GetCellStyle(2, 0), 1);
    EXPECT_EQ(document->GetHistory().UndoDescription(), "filling 3 cells");
    view->GetSpreadSheet()->SelectBlock(0, 0, 1, 2);
    {
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        EXPECT_FALSE(view->FillCells("3"));  // character 1 has two states
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_NE(answerer.Seen()[0].text.find("not a valid state for character 1"),
                  std::string::npos)
            << answerer.Describe();
    }
    EXPECT_EQ(Row(0), "1* 0/2 1");
    EXPECT_TRUE(view->FillCells("(01)"));
    EXPECT_EQ(Row(1), "0+1 0+1 0+1" + kPicture);
    Command(IDM_UNDO);
    Command(IDM_UNDO);
    EXPECT_EQ(Row(0), "0* 0/2 1");
    EXPECT_EQ(Row(1), "1 ? 0" + kPicture);
    EXPECT_EQ(document->GetModified(), 0);
}

// Check matrix opens the report in a text window of its own; opening the file wrote the
// report's summary to the log.
TEST_F(TavikViewToolsTest, CheckMatrixShowsTheReportAndTheLogHasItsSummary) {
    std::ostringstream expected;
    WriteMatrixCheck(expected, Matrix(), CheckMatrix(Matrix()), "editor_cells.nex");
    EXPECT_NE(LogText().find("Check of \"editor_cells.nex\": " +
                             MatrixCheckSummary(CheckMatrix(Matrix()))),
              std::string::npos)
        << LogText();
    VDocument* report = view->DoCheckMatrix();
    ASSERT_NE(report, nullptr);
    VViewWindow* window = report->GetFirstView();
    ASSERT_NE(window, nullptr);
    char title[200] = "";
    GetWindowTextA(window->GetHandle(), title, sizeof title);
    EXPECT_STREQ(title, "Check of editor_cells.nex");
    EXPECT_EQ(EditText(window->GetHandle()), WithCarriageReturns(expected.str()));
    EXPECT_EQ(report->GetModified(), 0);
}

TEST_F(TavikViewToolsTest, CheckMatrixOfTheFixtureGivesTheConvertersReport) {
    const std::string checked = CopyDataFile(folder, "check_matrix.nex");
    TavikDoc* other = OpenMatrix(checked);
    ASSERT_NE(other, nullptr) << LogText();
    VDocument* report = other->GetView()->DoCheckMatrix();
    ASSERT_NE(report, nullptr);
    const std::string expected = wintest::ReadFileBytes(DataFile("check_matrix.txt"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(EditText(report->GetFirstView()->GetHandle()), WithCarriageReturns(expected));
}
