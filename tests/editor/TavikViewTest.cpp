// Window tests of the matrix view and its info pane: typed entries and their messages, the
// lock, the menus that follow the active view, header clicks and tool buttons opening their
// dialogs, the commands still to come,
// and the pane's bold states and resizing.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/InfoWindow.h"
#include "framework/Controls.h"
#include "framework/Files.h"
#include "framework/Handles.h"
#include "framework/SpreadSheet.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// The matrix in a frame and a view large enough to show it whole and a tall pane.
class TavikViewTest : public OpenMatrixFixture {
  protected:
    const Attribute* Cell(int row, int col) {
        return document->GetNEXUSFile().GetData().GetAttribute(row, col);
    }

    bool ButtonEnabled(TavikView::ToolButton which) {
        return IsWindowEnabled(view->GetToolButton(which)->GetHandle()) != FALSE;
    }
};

TEST_F(TavikViewTest, TypedEntriesAreStoredAndShownBold) {
    struct Case {
        int row;
        int col;
        const char* typed;
        Attribute::AttributeType type;
        long set;
        int interpretation;
        const char* shown;
    };
    // Column 0 has the states 0 and 1; cell (0, 0) has a note.
    const Case cases[] = {
        {0, 0, "0+1", Attribute::kStateSet, 3, Attribute::kPolymorphic, "0+1*"},
        {1, 0, "0/1", Attribute::kStateSet, 3, Attribute::kUncertain, "0/1"},
        {2, 0, "?", Attribute::kMissing, kMissingOrGap, 0, "?"},
        {0, 2, "-", Attribute::kInapplicable, kMissingOrGap, 0, "-"},
        {1, 1, "3", Attribute::kStateSet, 8, 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EnterIntoCell(view, c.row, c.col, c.typed);
        const Attribute* cell = Cell(c.row, c.col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetType(), c.type);
        EXPECT_EQ(cell->GetStateSet(), c.set);
        if (c.type == Attribute::kStateSet) {
            EXPECT_EQ(cell->GetMultiStateInterpretation(), c.interpretation);
        }
        EXPECT_TRUE(cell->GetModified());
        EXPECT_EQ(view->GetCellStyle(c.row, c.col), 1);
        EXPECT_STREQ(view->GetCellContents(c.row, c.col), c.shown);
        // Enter moved the editor one row down.
        EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, (c.row + 1) % 3);
    }
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_EQ(view->GetCellStyle(2, 2), 0);
}

TEST_F(TavikViewTest, BadEntriesAreRefusedWithAMessage) {
    struct Case {
        const char* typed;
        std::string message;
    };
    // Column 0 ("wings") has the states 0 and 1; 2 and 3 are symbols of the matrix, 7 not.
    const Case cases[] = {
        {"x", "Bad entry in cell of data editor"},
        {"01", "Bad entry in cell of data editor"},
        {"7",
         "Character 1 (\"wings\") has the states 0 and 1; to score another, add a state to "
         "it with Data > Character properties... (States)."},
        // The question whether to add the state, answered No.
        {"2",
         "\"2\" is not yet a state of character 1 (\"wings\"), which has the states 0 and "
         "1.\n\nAdd the state 2 to the character and store the entry?"},
        {"0+3", "Add the states 2 and 3 to the character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wintest::DialogAnswerer answerer;
        answerer.Expect(std::isdigit(static_cast<unsigned char>(c.typed[0])) && c.typed[0] != '7'
                            ? IDNO
                            : IDOK);
        EnterIntoCell(view, 2, 0, c.typed);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_NE(answerer.Seen()[0].text.find(c.message), std::string::npos)
            << answerer.Seen()[0].text;
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
        // The cell keeps its value and the editor stays on it with the old text.
        EXPECT_STREQ(view->GetCellContents(2, 0), "0");
        EXPECT_EQ(view->GetCellStyle(2, 0), 0);
        EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 2);
        char shown[32] = "";
        GetWindowTextA(view->GetSpreadSheet()->GetEditor(), shown, sizeof shown);
        EXPECT_STREQ(shown, "0");
        PressKeyInCell(view, VK_ESCAPE);
    }
    EXPECT_EQ(document->GetModified(), 0);
}

// A symbol of the matrix that the character has no state for yet: after Yes the states up
// to it are added and the entry stored, and one Undo takes back both.
TEST_F(TavikViewTest, ANewSymbolAddsItsStateWhenTheUserAgrees) {
    const Data& data = document->GetNEXUSFile().GetData();
    ASSERT_EQ(data.GetNumStates(0), 2);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDYES);
    EnterIntoCell(view, 1, 0, "0/3");
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(data.GetNumStates(0), 4);
    EXPECT_STREQ(view->GetCellContents(1, 0), "0/3");
    EXPECT_EQ(document->GetModified(), 1);
    Command(IDM_UNDO);
    EXPECT_EQ(data.GetNumStates(0), 2);
    EXPECT_STREQ(view->GetCellContents(1, 0), "1");
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// Every way of leaving the cell editor stores the entry typed into it, in the first cell,
// the last column, the last row and the last cell, where a move has nowhere to go.
TEST_F(TavikViewTest, EveryWayOfLeavingTheEditorStoresTheEntry) {
    HWND logWindow = LogDoc()->GetLogWindow()->GetHandle();
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Tab", [this] { PressKeyInCell(view, VK_TAB); }},
        {"Enter", [this] { PressKeyInCell(view, VK_RETURN); }},
        {"Left", [this] { PressKeyInCell(view, VK_LEFT); }},
        {"Right", [this] { PressKeyInCell(view, VK_RIGHT); }},
        {"Up", [this] { PressKeyInCell(view, VK_UP); }},
        {"Down", [this] { PressKeyInCell(view, VK_DOWN); }},
        {"End", [this] { PressKeyInCell(view, VK_END); }},
        {"a click on another cell", [this] { ClickCell(view, 1, 1); }},
        {"a click elsewhere in the view",
         [this] {
             SetFocus(view->GetToolButton(TavikView::kGotoTaxonButton)->GetHandle());
             wintest::PumpFor(30);
         }},
        {"a menu command", [] { Command(IDM_CASCADE); }},
        {"switching windows",
         [logWindow] {
             SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(logWindow), 0);
             wintest::PumpFor(30);
         }},
        {"Save", [] { Command(IDM_SAVE); }},
    };
    const int cells[][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    for (const Way& way : ways) {
        for (const auto& cell : cells) {
            SCOPED_TRACE(std::string(way.name) + " from " + std::to_string(cell[0]) + "," +
                         std::to_string(cell[1]));
            SendMessageA(_hWndMDIClient, WM_MDIACTIVATE,
                         reinterpret_cast<WPARAM>(view->GetHandle()), 0);
            ClickCell(view, cell[0], cell[1]);
            TypeIntoCell(view, "?");
            way.leave();
            EXPECT_EQ(Cell(cell[0], cell[1])->GetType(), Attribute::kMissing);
            EXPECT_TRUE(Cell(cell[0], cell[1])->GetModified());
            ASSERT_TRUE(document->Undo());
            view->ShowEditedMatrix();
        }
    }
    // Close stores the entry too: the document then has a change to save.
    ClickCell(view, 2, 2);
    TypeIntoCell(view, "?");
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    Command(IDM_CLOSE);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(answerer.Seen()[0].text.find("has been modified"), std::string::npos);
    EXPECT_EQ(Cell(2, 2)->GetType(), Attribute::kMissing);
    EXPECT_EQ(MatrixCount(), 1);
}

// An entry that cannot be stored stops the way out with the reason: Tab on the last cell
// shows it and the editor keeps the cell's text; Save shows it and writes nothing.
TEST_F(TavikViewTest, AnEntryThatCannotBeStoredSaysWhyAndStopsTheCommand) {
    const std::string before = wintest::ReadFileBytes(path);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    ClickCell(view, 2, 2);
    TypeIntoCell(view, "x");
    PressKeyInCell(view, VK_TAB);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(answerer.Seen()[0].text.find("\"x\" is not a cell value"), std::string::npos);
    char shown[32] = "";
    GetWindowTextA(view->GetSpreadSheet()->GetEditor(), shown, sizeof shown);
    EXPECT_STREQ(shown, "0+1");
    answerer.Expect(IDOK);
    TypeIntoCell(view, "x");
    Command(IDM_SAVE);
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_NE(answerer.Seen()[1].text.find("\"x\" is not a cell value"), std::string::npos);
    EXPECT_EQ(wintest::ReadFileBytes(path), before);
    char backup[540];
    VDocument::BackupPath(path.c_str(), backup, sizeof backup);
    EXPECT_FALSE(FileExists(backup));
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST_F(TavikViewTest, LockDisablesWhatReshapesTheMatrix) {
    const UINT reshaping[] = {IDM_ADD_TAXA, IDM_MANAGE_TAXA, IDM_NEW_CHARACTERS,
                              IDM_MANAGE_CHARACTERS};
    // An entry typed before locking is stored when the lock button is pressed, as by any
    // click that leaves the cell editor.
    ClickCell(view, 0, 1);
    TypeIntoCell(view, "1");
    HWND lock = view->GetToolButton(TavikView::kLockButton)->GetHandle();
    PostMessageA(lock, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(lock, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    wintest::PumpFor(50);
    EXPECT_TRUE(view->IsLocked());
    EXPECT_TRUE(document->GetNEXUSFile().GetData().GetLocked());
    EXPECT_EQ(SendMessageA(lock, BM_GETCHECK, 0, 0), 1);
    for (UINT id : reshaping) {
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
    EXPECT_FALSE(ButtonEnabled(TavikView::kManageTaxaButton));
    EXPECT_FALSE(ButtonEnabled(TavikView::kManageCharactersButton));
    EXPECT_TRUE(MenuEnabled(IDM_CHARACTERS));
    EXPECT_TRUE(ButtonEnabled(TavikView::kGotoTaxonButton));
    HWND editor = view->GetSpreadSheet()->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(GetWindowLongPtrA(editor, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_STREQ(view->GetCellContents(0, 1), "1");
    const std::string undoBefore = document->GetHistory().UndoDescription();
    // Editors opened while locked are read-only: typing changes nothing.
    PressKeyInCell(view, VK_RETURN);
    EnterIntoCell(view, 2, 2, "1");
    EXPECT_STREQ(view->GetCellContents(2, 2), "0+1");
    EXPECT_EQ(document->GetHistory().UndoDescription(), undoBefore);

    PostMessageA(lock, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(lock, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    wintest::PumpFor(50);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_FALSE(document->GetNEXUSFile().GetData().GetLocked());
    for (UINT id : reshaping) {
        EXPECT_TRUE(MenuEnabled(id)) << id;
    }
    EXPECT_TRUE(ButtonEnabled(TavikView::kManageTaxaButton));
    EXPECT_TRUE(ButtonEnabled(TavikView::kManageCharactersButton));
    EnterIntoCell(view, 1, 2, "1");
    EXPECT_STREQ(view->GetCellContents(1, 2), "1\xA4");
}

TEST_F(TavikViewTest, MenusFollowTheActiveView) {
    const UINT offered[] = {IDM_CHARACTERS,        IDM_CHARACTER_REPORT, IDM_TAXA,
                            IDM_ADD_TAXA,          IDM_MANAGE_TAXA,      IDM_NEW_CHARACTERS,
                            IDM_MANAGE_CHARACTERS, IDM_GOTO_TAXON,       IDM_ABOUT_DATA,
                            IDM_EXPORT_HENNIG,     IDM_EXPORT_DELTA,     IDM_EXPORT_HTML,
                            IDM_EXPORT_TABLE,      IDM_CHARACTER_SETS,   IDM_APPEND_CHARACTERS,
                            IDM_PAUP_BLOCK,        IDM_PREVIEW};
    auto styleEntryGreyed = [this](int position) {
        HMENU style = Frame()->FramePopup(2);
        return (GetMenuState(style, position, MF_BYPOSITION) & MF_GRAYED) != 0;
    };
    for (UINT id : offered) {
        EXPECT_TRUE(MenuEnabled(id)) << id;
    }
    EXPECT_FALSE(MenuEnabled(IDM_BOLD));
    EXPECT_FALSE(MenuEnabled(IDM_PLAIN));
    EXPECT_TRUE(styleEntryGreyed(4));
    EXPECT_TRUE(styleEntryGreyed(5));
    EXPECT_TRUE(ButtonEnabled(TavikView::kPrintButton));
    EXPECT_FALSE(MenuEnabled(IDM_TAXON_ATTRIBUTES));
    EXPECT_FALSE(ButtonEnabled(TavikView::kAttributeButton));

    // The log becomes active: the matrix commands wait.
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(LogDoc()->GetLogWindow()->GetHandle()), 0);
    wintest::PumpFor(30);
    for (UINT id : offered) {
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
    EXPECT_FALSE(ButtonEnabled(TavikView::kPrintButton));

    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    wintest::PumpFor(30);
    for (UINT id : offered) {
        EXPECT_TRUE(MenuEnabled(id)) << id;
    }
    // Closing the matrix leaves the commands greyed for the log.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    wintest::PumpFor(50);
    EXPECT_EQ(MatrixCount(), 0);
    for (UINT id : offered) {
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
}

TEST_F(TavikViewTest, TheAttributeCommandFollowsTheCurrentCell) {
    ClickCell(view, 1, 2);
    EXPECT_EQ(view->GetCurrentRow(), 1);
    EXPECT_EQ(view->GetCurrentColumn(), 2);
    EXPECT_TRUE(MenuEnabled(IDM_TAXON_ATTRIBUTES));
    EXPECT_TRUE(ButtonEnabled(TavikView::kAttributeButton));
    {
        // The command opens the cell's dialog.
        TimedScript script;
        std::string taxon;
        script.Step([] { return FindDialog("Attribute Properties") != nullptr; },
                    [&] {
                        HWND dialog = FindDialog("Attribute Properties");
                        char shown[256] = "";
                        GetDlgItemTextA(dialog, IDC_ATTRIBUTE_TAXON, shown, sizeof shown);
                        taxon = shown;
                        PostClick(dialog, IDCANCEL);
                    });
        script.Start(10000, [] { PostClick(FindDialog("Attribute Properties"), IDCANCEL); });
        wintest::DialogAnswerer answerer;
        answerer.Ignore("Attribute Properties");
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_TAXON_ATTRIBUTES, 0);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(taxon, "Beta gamma");
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
    PressKeyInCell(view, VK_ESCAPE);
    EXPECT_EQ(view->GetCurrentRow(), -1);
    EXPECT_EQ(view->GetCurrentColumn(), -1);
    EXPECT_EQ(view->GetInfoWindow()->GetCharacter(), nullptr);
    EXPECT_FALSE(MenuEnabled(IDM_TAXON_ATTRIBUTES));
    EXPECT_FALSE(ButtonEnabled(TavikView::kAttributeButton));
}

TEST_F(TavikViewTest, HeaderClicksOpenTheirDialogsOrBeep) {
    VButtonRow* columns = view->GetColumnButtons();
    VButtonRow* rows = view->GetRowButtons();
    auto release = [](VButtonRow* strip, int x, int y) {
        PostMessageA(strip->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        wintest::PumpFor(30);
    };
    // Each dialog opens on the item clicked: its line is the selected one.
    std::vector<std::string> chosen;
    TimedScript script;
    for (const char* caption : {"Character Properties", "Taxa"}) {
        script.Step([caption] { return FindDialog(caption) != nullptr; },
                    [caption, &chosen] {
                        HWND dialog = FindDialog(caption);
                        const int list =
                            std::string(caption) == "Taxa" ? IDC_TAXON_LIST : IDC_CHARACTER_LIST;
                        HWND box = GetDlgItem(dialog, list);
                        char line[256] = "";
                        SendMessageA(box, LB_GETTEXT, SendMessageA(box, LB_GETCURSEL, 0, 0),
                                     reinterpret_cast<LPARAM>(line));
                        chosen.push_back(line);
                        PostClick(dialog, IDCANCEL);
                    });
    }
    script.Start(15000, [] {
        for (const char* caption : {"Character Properties", "Taxa"}) {
            if (HWND dialog = FindDialog(caption)) {
                PostClick(dialog, IDCANCEL);
            }
        }
    });
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Character Properties");
    answerer.Ignore("Taxa");
    const int w = columns->GetCellWidth();
    const int h = rows->GetCellHeight();
    release(columns, 2 * w + w / 2, 5);
    release(rows, 10, h + h / 2);
    wintest::PumpUntil([&] { return script.Finished(); }, 15000);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(chosen, (std::vector<std::string>{"3    \tcolour", "2    \tBeta gamma"}));
    // The grey part beyond the last column or row beeps.
    const int beeps = GridBeepCount();
    release(columns, 3 * w + w / 2, 5);
    release(rows, 10, 3 * h + h / 2);
    EXPECT_EQ(GridBeepCount(), beeps + 2);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// The commands whose dialogs come later end in the framework's box with their id.
TEST_F(TavikViewTest, CommandsStillToComeSayTheyAreNotImplemented) {
    const int commands[] = {IDM_UNASSIGNED_34};
    for (int id : commands) {
        SCOPED_TRACE(id);
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(id), 0);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text,
                  "Sorry, command " + std::to_string(id) + " is not implemented yet.");
    }
}

// The tool buttons send the menu's commands: Goto taxon opens its dialog.
TEST_F(TavikViewTest, TheGotoButtonOpensGotoTaxon) {
    TimedScript script;
    script.Step([] { return FindDialog("Goto Taxon") != nullptr; },
                [] { PostClick(FindDialog("Goto Taxon"), IDCANCEL); });
    script.Start(10000, [] {});
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Goto Taxon");
    HWND goTo = view->GetToolButton(TavikView::kGotoTaxonButton)->GetHandle();
    PostMessageA(goTo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(goTo, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    wintest::PumpUntil([&] { return script.Finished(); }, 10000);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// The dark pixels of line `line` of the pane (line 0 is the character's name), away from
// its frame.
int InkOfLine(const wintest::Pixels& pane, int line) {
    const int lineHeight = static_cast<int>(Port.GetScreenResolution() / 72.0 * 8) * 3 / 2;
    const int top = 4 + line * lineHeight;
    return pane.CountOther(12, top + 2, pane.width - 12, top + lineHeight - 1,
                           GetSysColor(COLOR_BTNFACE));
}

TEST_F(TavikViewTest, TheInfoPaneShowsTheCellsStatesInBold) {
    VInfoWindow* pane = view->GetInfoWindow();
    ASSERT_NE(pane, nullptr);
    // At its first height the pane shows the lines that fit, the name and four more: for
    // the four-state character, "? unknown" and "- inapplicable" are left out, so a missing
    // and a gap cell look the same there.
    ClickCell(view, 1, 1);
    const wintest::Pixels missingFirst = wintest::CaptureClient(pane->GetHandle());
    ClickCell(view, 2, 1);
    const wintest::Pixels gapFirst = wintest::CaptureClient(pane->GetHandle());
    EXPECT_GT(InkOfLine(gapFirst, 4), 0);
    EXPECT_EQ(InkOfLine(missingFirst, 5), InkOfLine(gapFirst, 5));
    EXPECT_EQ(InkOfLine(missingFirst, 6), InkOfLine(gapFirst, 6));
    PressKeyInCell(view, VK_ESCAPE);

    // A taller pane, as the user makes it by dragging its top edge upward; the grid gives
    // up the room.
    RECT paneWindow;
    GetWindowRect(pane->GetHandle(), &paneWindow);
    MapWindowPoints(nullptr, view->GetHandle(), reinterpret_cast<POINT*>(&paneWindow), 2);
    RECT grid;
    GetWindowRect(view->GetSpreadSheet()->GetHandle(), &grid);
    SetWindowPos(pane->GetHandle(), nullptr, paneWindow.left, paneWindow.top - 80,
                 paneWindow.right - paneWindow.left, paneWindow.bottom - paneWindow.top + 80,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    wintest::PumpFor(50);
    RECT smallerGrid;
    GetWindowRect(view->GetSpreadSheet()->GetHandle(), &smallerGrid);
    EXPECT_LT(smallerGrid.bottom - smallerGrid.top, grid.bottom - grid.top);

    // Column 1 is "body size" with the states tiny, small, large and huge.
    ClickCell(view, 0, 1);  // {02}: tiny and large
    EXPECT_EQ(pane->GetStateSet(), 5);
    EXPECT_STREQ(pane->GetCharacter()->GetName(), "body size");
    const wintest::Pixels uncertain = wintest::CaptureClient(pane->GetHandle());
    ClickCell(view, 1, 1);  // ?
    const wintest::Pixels missing = wintest::CaptureClient(pane->GetHandle());
    ClickCell(view, 2, 1);  // -
    const wintest::Pixels gap = wintest::CaptureClient(pane->GetHandle());
    ClickCell(view, 0, 0);  // 0 of "wings"
    const wintest::Pixels other = wintest::CaptureClient(pane->GetHandle());

    EXPECT_GT(InkOfLine(uncertain, 0), 0);
    // Lines 1 to 4 are the states, 5 "? unknown", 6 "- inapplicable".
    EXPECT_GT(InkOfLine(uncertain, 1), InkOfLine(missing, 1));
    EXPECT_EQ(InkOfLine(uncertain, 2), InkOfLine(missing, 2));
    EXPECT_GT(InkOfLine(uncertain, 3), InkOfLine(missing, 3));
    EXPECT_EQ(InkOfLine(uncertain, 4), InkOfLine(missing, 4));
    EXPECT_GT(InkOfLine(missing, 5), InkOfLine(uncertain, 5));
    EXPECT_EQ(InkOfLine(missing, 6), InkOfLine(uncertain, 6));
    EXPECT_GT(InkOfLine(gap, 6), InkOfLine(uncertain, 6));
    EXPECT_EQ(InkOfLine(gap, 5), InkOfLine(uncertain, 5));
    EXPECT_NE(InkOfLine(other, 0), InkOfLine(uncertain, 0));

    // Esc empties the pane: only its frame is left.
    PressKeyInCell(view, VK_ESCAPE);
    const wintest::Pixels empty = wintest::CaptureClient(pane->GetHandle());
    for (int line = 0; line < 7; ++line) {
        EXPECT_EQ(InkOfLine(empty, line), 0) << line;
    }
}

TEST_F(TavikViewTest, ThePaneCannotBeDraggedOverTheGrid) {
    VInfoWindow* pane = view->GetInfoWindow();
    RECT client;
    GetClientRect(view->GetHandle(), &client);
    POINT top{0, 0};
    ClientToScreen(view->GetHandle(), &top);
    RECT dragged{top.x, top.y + 10, top.x + 400, top.y + client.bottom + 40};
    pane->OnSizing(WMSZ_TOP, &dragged);
    const int h = view->GetSpreadSheet()->GetCellHeight();
    EXPECT_GE(dragged.top - top.y, 30 + 2 * h);
    EXPECT_EQ(dragged.bottom, top.y + client.bottom + 40);
    // A view made smaller than its pane keeps a row of the grid in sight.
    MoveWindow(view->GetHandle(), 0, 0, 800, 220, TRUE);
    wintest::PumpFor(30);
    RECT grid;
    GetWindowRect(view->GetSpreadSheet()->GetHandle(), &grid);
    RECT paneWindow;
    GetWindowRect(pane->GetHandle(), &paneWindow);
    EXPECT_GE(grid.bottom - grid.top, h);
    EXPECT_GE(paneWindow.top + 1, grid.bottom - 1);
}

TEST_F(TavikViewTest, ThePaneCannotBeDraggedFlatterThanSixtyPixels) {
    VInfoWindow* pane = view->GetInfoWindow();
    POINT top{0, 0};
    ClientToScreen(view->GetHandle(), &top);
    RECT dragged{top.x, top.y + 400, top.x + 400, top.y + 430};
    pane->OnSizing(WMSZ_TOP, &dragged);
    EXPECT_EQ(dragged.bottom - dragged.top, VInfoWindow::kMinimumHeight);
    EXPECT_EQ(dragged.top, top.y + 400);
    RECT tall{top.x, top.y + 300, top.x + 400, top.y + 500};
    pane->OnSizing(WMSZ_TOP, &tall);
    EXPECT_EQ(tall.top, top.y + 300);
    EXPECT_EQ(tall.bottom, top.y + 500);
}

}  // namespace

namespace {

TEST_F(TavikViewTest, NEXUSFormsAreAcceptedAndABadEntrySaysWhatIsAccepted) {
    struct Case {
        int row;
        int col;
        const char* typed;
        int interpretation;
        const char* shown;
    };
    const Case cases[] = {
        {1, 0, "(01)", Attribute::kPolymorphic, "0+1"},
        {2, 0, "{01}", Attribute::kUncertain, "0/1"},
        {2, 1, "{0 2}", Attribute::kUncertain, "0/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EnterIntoCell(view, c.row, c.col, c.typed);
        EXPECT_EQ(Cell(c.row, c.col)->GetMultiStateInterpretation(), c.interpretation);
        EXPECT_STREQ(view->GetCellContents(c.row, c.col), c.shown);
    }
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    EnterIntoCell(view, 1, 2, "0x");
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    const std::string& text = answerer.Seen()[0].text;
    // The fixed first line, then the entry and the forms accepted.
    EXPECT_EQ(text.rfind("Bad entry in cell of data editor\n", 0), 0u) << text;
    for (const char* part :
         {"\"0x\"", "0+1", "0/1", "(01)", "{01}", "? for missing", "- for a gap"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
    PressKeyInCell(view, VK_ESCAPE);
}

TEST_F(TavikViewTest, DeleteMakesTheCellMissing) {
    ClickCell(view, 2, 0);
    PressKeyInCell(view, VK_DELETE);
    EXPECT_EQ(Cell(2, 0)->GetType(), Attribute::kMissing);
    EXPECT_STREQ(view->GetCellContents(2, 0), "?");
    EXPECT_EQ(view->GetCellStyle(2, 0), 1);
    EXPECT_EQ(document->GetModified(), 1);
    char shown[32] = "";
    GetWindowTextA(view->GetSpreadSheet()->GetEditor(), shown, sizeof shown);
    EXPECT_STREQ(shown, "?");
    // Locked, Delete changes nothing.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_LOCK, 0);
    ClickCell(view, 1, 0);
    PressKeyInCell(view, VK_DELETE);
    EXPECT_STREQ(view->GetCellContents(1, 0), "1");
}

TEST_F(TavikViewTest, AnEditOfACellAndItsUndoPaintThatCellAlone) {
    VSpreadSheet* grid = view->GetSpreadSheet();
    HWND cells = grid->GetHandle();
    const auto inside = [grid](int row, int col) {
        const int w = grid->GetCellWidth();
        const int h = grid->GetCellHeight();
        return RECT{col * w + 3, row * h + 3, col * w + w - 2, row * h + h - 2};
    };
    const COLORREF mark = RGB(255, 0, 0);
    // Marks in the edited cell and in another one: a repaint of a cell wipes its mark.
    const auto markCells = [&]() {
        HDC dc = GetDC(cells);
        GdiObject<HBRUSH> red(CreateSolidBrush(mark));
        for (const RECT& r : {inside(2, 0), inside(0, 2)}) {
            FillRect(dc, &r, red.Get());
        }
        ReleaseDC(cells, dc);
    };
    const auto marked = [&](int row, int col) {
        const RECT r = inside(row, col);
        return wintest::CaptureClient(cells).At(r.left + 1, r.top + 1) == mark;
    };
    ClickCell(view, 2, 0);
    markCells();
    PressKeyInCell(view, VK_DELETE);
    EXPECT_STREQ(view->GetCellContents(2, 0), "?");
    EXPECT_FALSE(marked(2, 0));
    EXPECT_TRUE(marked(0, 2));
    markCells();
    Command(IDM_UNDO);
    EXPECT_STREQ(view->GetCellContents(2, 0), "0");
    EXPECT_FALSE(marked(2, 0));
    EXPECT_TRUE(marked(0, 2));
}

TEST_F(TavikViewTest, TheLabelColumnWidensByDraggingItsEdgeAndShowsCutNamesInTheTip) {
    const std::string longPath = CopyDataFile(folder, "long_taxon_names.nex");
    TavikDoc* named = OpenMatrix(longPath);
    ASSERT_NE(named, nullptr) << LogText();
    TavikView* longView = named->GetView();
    MoveWindow(longView->GetHandle(), 0, 0, 800, 500, TRUE);
    wintest::PumpFor(30);
    VButtonRow* rows = longView->GetRowButtons();
    const int before = longView->GetLabelWidth();
    // The long first name is cut: its tip shows it whole; the short one keeps "Row n".
    EXPECT_STREQ(rows->GetToolTipText(0), "Pterostichus melanarius subsp. longissimus");
    EXPECT_STREQ(rows->GetToolTipText(2), "Row 2");

    RECT strip;
    GetClientRect(rows->GetHandle(), &strip);
    const int edge = strip.right - 2;
    HWND window = rows->GetHandle();
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, 5));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 60, 5));
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 150, 5));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(edge + 150, 5));
    wintest::PumpFor(30);
    // The strip's edge follows the pointer.
    const int moved = edge + 150 - strip.right;
    EXPECT_EQ(longView->GetLabelWidth(), before + moved);
    EXPECT_FALSE(rows->IsDraggingEdge());
    // The cells moved right with it, the row strip fills the wider column, and the drag was
    // no click on a row (which would open a dialog the test does not expect).
    RECT cells;
    GetWindowRect(longView->GetSpreadSheet()->GetHandle(), &cells);
    RECT wider;
    GetWindowRect(rows->GetHandle(), &wider);
    EXPECT_EQ(wider.right - wider.left, strip.right + moved);
    EXPECT_LE(wider.right, cells.left);
    // Now the name fits, and the width is kept for the next view.
    EXPECT_STREQ(rows->GetToolTipText(1), "Row 1");
    EXPECT_EQ(app->Preferences().GetIntPreference("Startup", "LabelWidth", 0), before + moved);

    // A press just right of the edge, on the cells or on the column strip, takes the edge
    // too: no cells are selected and no character dialog opens.
    HWND sides[] = {longView->GetSpreadSheet()->GetHandle(),
                    longView->GetColumnButtons()->GetHandle()};
    for (HWND side : sides) {
        const int width = longView->GetLabelWidth();
        PostMessageA(side, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
        wintest::PumpFor(20);
        ASSERT_TRUE(rows->IsDraggingEdge());
        EXPECT_EQ(GetCapture(), window);
        GetClientRect(window, &strip);
        PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(strip.right + 30, 5));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(strip.right + 30, 5));
        wintest::PumpFor(30);
        EXPECT_EQ(longView->GetLabelWidth(), width + 30);
        EXPECT_FALSE(rows->IsDraggingEdge());
        EXPECT_TRUE(longView->GetSpreadSheet()->GetSelection().IsEmpty());
    }
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    EXPECT_EQ(NewestMatrix()->GetView()->GetLabelWidth(), before + moved + 60);
}

}  // namespace

namespace {

TEST_F(TavikViewTest, NucleotideCharactersTakeEverySymbolOfTheirAlphabet) {
    const std::string dnaPath = CopyDataFile(folder, "dna_g_column.nex");
    TavikDoc* dna = OpenMatrix(dnaPath);
    ASSERT_NE(dna, nullptr) << LogText();
    TavikView* dnaView = dna->GetView();
    const Data& data = dna->GetNEXUSFile().GetData();
    // The first column holds only G: its character has the states A, C, M and G.
    ASSERT_EQ(data.GetIthCharacter(0)->GetNumStates(), 4);
    EnterIntoCell(dnaView, 0, 0, "T");
    EXPECT_STREQ(dnaView->GetCellContents(0, 0), "T");
    EXPECT_EQ(data.GetAttribute(0, 0)->GetStateSet(), 1L << 7);
    EXPECT_EQ(data.GetIthCharacter(0)->GetNumStates(), 8);
    EnterIntoCell(dnaView, 1, 0, "A+T");
    EXPECT_STREQ(dnaView->GetCellContents(1, 0), "A+T");
    // The pane lists the four bases, not the ambiguity codes between them, and shows in
    // bold those the cell holds.
    ClickCell(dnaView, 1, 0);
    const std::vector<VInfoWindow::Line> lines = dnaView->GetInfoWindow()->StateLines();
    ASSERT_EQ(lines.size(), 6u);
    const char* shown[] = {"A adenine", "C cytosine", "G guanine",
                           "T thymine", "? unknown",  "- inapplicable"};
    const bool strong[] = {true, false, false, true, false, false};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].text, shown[k]);
        EXPECT_EQ(lines[k].strong, strong[k]) << shown[k];
    }
    // An ambiguity code shows the bases it stands for: M is A or C.
    EnterIntoCell(dnaView, 1, 0, "M");
    ClickCell(dnaView, 1, 0);
    const std::vector<VInfoWindow::Line> ambiguous = dnaView->GetInfoWindow()->StateLines();
    EXPECT_TRUE(ambiguous[0].strong);
    EXPECT_TRUE(ambiguous[1].strong);
    EXPECT_FALSE(ambiguous[2].strong);
    EXPECT_FALSE(ambiguous[3].strong);
    // A letter outside the alphabet is refused and adds no state.
    const int statesBefore = data.GetIthCharacter(1)->GetNumStates();
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    EnterIntoCell(dnaView, 0, 1, "N");
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(data.GetIthCharacter(1)->GetNumStates(), statesBefore);
    // An entry refused for another reason takes back the states it would have added.
    answerer.Expect(IDOK);
    EnterIntoCell(dnaView, 0, 1, "TN");
    EXPECT_EQ(data.GetIthCharacter(1)->GetNumStates(), statesBefore);
    EXPECT_STREQ(dnaView->GetCellContents(0, 1), "A");
    PressKeyInCell(dnaView, VK_ESCAPE);
}

}  // namespace
