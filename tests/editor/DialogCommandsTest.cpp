// Window tests of the matrix view's dialog commands, driven by control ids through the
// framework's dialog loop: Character Properties with the state dialog over it, Taxa,
// Attribute Properties, Manage Taxa and Manage Characters, New Taxa and New Characters,
// Goto Taxon and About data.
#include <cstdlib>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/CharacterDialog.h"
#include "editor/InfoWindow.h"
#include "framework/App.h"
#include "framework/ButtonRow.h"
#include "framework/ProgressWindow.h"
#include "framework/SpreadSheet.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// Run goes through this list three times: to have the answerer leave these dialogs to the script,
// to check at the end that none is still open, and to cancel what remains when the script gives
// up. The strings must match those given to On, down to the trailing space of "About ".
const char* const kOurDialogs[] = {"Character Properties",
                                   "Character State Properties",
                                   "Taxa",
                                   "Attribute Properties",
                                   "Manage Taxa",
                                   "Manage Characters",
                                   "New Taxa",
                                   "New Characters",
                                   "Goto Taxon",
                                   "About "};

// Carries the wanted id into MatchControl and the window found back out, through the one LPARAM
// that EnumChildWindows hands on.
struct ControlSearch {
    int id;
    HWND found;
};

// Returning FALSE ends the enumeration at the first window with the id, so when an id occurs twice
// below a dialog, the one enumerated first is taken.
BOOL CALLBACK MatchControl(HWND child, LPARAM data) {
    ControlSearch* search = reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(child) == search->id) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// The control `id` of a dialog or of one of its tab pages.
HWND Control(HWND dialog, int id) {
    // `found` starts as null and stays so when no window has the id; the helpers below then work
    // on a null handle. The enumeration is finished when EnumChildWindows returns, so a local may
    // be passed by address.
    ControlSearch search{id, nullptr};
    // EnumChildWindows also visits the children of children. GetDlgItem looks at direct children
    // only and would miss the controls on a tab page, whose parent is the page.
    EnumChildWindows(dialog, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Reads a control's text into a buffer with one place more for the terminating null, then drops
// that place: "wings" has length 5, is read into 6 characters and resized to 5. A control that is
// not found gives "", the same as an empty one.
std::string Text(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    const int length = GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(control, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Looks at the control's own state only: a control in a dialog that is itself disabled under
// another one still counts as enabled. A control that is not found counts as disabled, so a
// mistyped id can satisfy an EXPECT_FALSE.
bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(Control(dialog, id)) != FALSE;
}

// A read-only edit stays enabled, so that its text can be selected and scrolled; Enabled cannot
// tell the difference and the style bit has to be read.
bool ReadOnly(HWND dialog, int id) {
    return (GetWindowLongA(Control(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
}

// Copies all lines of a list box, tabs included, so that a test can compare the whole list at
// once. LB_GETTEXTLEN leaves out the terminating null, hence the extra place that is cut off
// again. With no lines, or no such control, the result is empty.
std::vector<std::string> Lines(HWND dialog, int id) {
    HWND list = Control(dialog, id);
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, i, 0));
        std::string line(static_cast<std::size_t>(length) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&line[0]));
        line.resize(static_cast<std::size_t>(length));
        lines.push_back(line);
    }
    return lines;
}

// The selected line of a single-selection list, counted from 0, or LB_ERR (-1) when no line is
// selected.
int Selected(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(Control(dialog, id), LB_GETCURSEL, 0, 0));
}

// The user's actions, posted so that the dialog's own loop picks them up.
void Click(HWND dialog, int id) {
    // The message goes straight to the dialog, even for a button on a tab page, and also when the
    // button is disabled, so a test can check that the handler itself refuses. As it is only
    // posted, its effect shows in a later step, not in the one that clicked.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(dialog, id)));
}

// Posts the notification a control would send its parent, with the id in the low word and the code
// in the high word. The helpers below need it because a list or edit changed by a message does not
// always report the change itself.
void Notify(HWND dialog, int id, int code) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(Control(dialog, id)));
}

// LB_SETCURSEL moves the selection without sending LBN_SELCHANGE, so the notification is posted by
// hand. The line is selected at once, but the dialog shows that line's data only after its loop
// has taken the notification; read the new contents in the next step.
void Choose(HWND dialog, int listId, int line) {
    SendMessageA(Control(dialog, listId), LB_SETCURSEL, line, 0);
    Notify(dialog, listId, LBN_SELCHANGE);
}

// Several lines of an extended-selection list.
void ChooseLines(HWND dialog, int listId, std::initializer_list<int> lines) {
    HWND list = Control(dialog, listId);
    // The index -1 means all lines. Clearing them first makes the selection exactly the lines
    // given, whatever the dialog had selected on its own; the single notification follows when the
    // selection is complete.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (int line : lines) {
        SendMessageA(list, LB_SETSEL, TRUE, line);
    }
    Notify(dialog, listId, LBN_SELCHANGE);
}

// Puts `text` into an edit as typing does (the edit is marked modified; its change
// notification reaches the loop).
void Type(HWND dialog, int id, const std::string& text) {
    HWND edit = Control(dialog, id);
    SetWindowTextA(edit, text.c_str());
    // Setting the text clears the edit's modified mark, so the mark has to be set after the text,
    // not before it.
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    // A multi-line edit sends no EN_CHANGE for a text set with SetWindowTextA, so without this
    // line the dialog would not learn of the new text.
    Notify(dialog, id, EN_CHANGE);
}

// A test queues its steps with On and then calls Run, which sends the menu command. That call
// stays inside the dialogs' own loops while the script carries out the steps one after the other.
// Steps mostly copy what they see into locals of the test, captured by reference, and the test
// checks them after Run; those locals must therefore live until Run has returned.
class DialogCommandsTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Open("editor_cells.nex");
    }

    // Works on a copy in the temporary folder, so tests may save to `path` and compare its bytes.
    // The fixed frame size keeps the number of visible columns and the saved pictures independent
    // of the size the frame started with.
    void Open(const std::string& name) {
        path = CopyDataFile(folder, name);
        MoveWindow(_hWndFrame, 0, 0, 1000, 800, TRUE);
        document = OpenMatrix(path);
        ASSERT_NE(document, nullptr) << LogText();
        view = document->GetView();
        ASSERT_NE(view, nullptr);
        wintest::PumpFor(30);
        // Clears the mark after the view has settled, so that a later GetModified() tells only
        // what the test's own commands did.
        document->SetModified(0);
    }

    // Opens `path`'s matrix from a text written for the test.
    void OpenText(const std::string& text) {
        // Replaces the document and view that SetUp opened; `document`, `view` and `path` refer to
        // the new matrix from here on. The file name is fixed, so a second call in one test would
        // overwrite the first text.
        path = folder.File("written.nex");
        ASSERT_TRUE(wintest::WriteFileBytes(path, text));
        document = OpenMatrix(path);
        ASSERT_NE(document, nullptr) << LogText();
        view = document->GetView();
        wintest::PumpFor(30);
        document->SetModified(0);
    }

    // Asks the document anew at each call, so it follows a change of `document` by OpenText; a
    // reference kept from before that would still mean the old matrix.
    Data& Matrix() { return document->GetNEXUSFile().GetData(); }

    // A step that runs when the dialog `caption` is there and enabled (not under another).
    void On(const char* caption, std::function<void(HWND)> action) {
        // The enabled test is what orders nested dialogs: while the state dialog is open,
        // Character Properties is disabled under it, so a step for the outer dialog waits until
        // the inner one has closed. `caption` is kept as a pointer and must outlive the script, as
        // a literal does. The window is looked up again for the action, since the condition keeps
        // no handle.
        script.Step(
            [caption] {
                HWND dialog = FindDialog(caption);
                return dialog != nullptr && IsWindowEnabled(dialog) && IsWindowVisible(dialog);
            },
            [caption, action] { action(FindDialog(caption)); });
    }

    // Runs `command` (which returns when its dialogs have closed) with the steps given so
    // far; a step that never comes cancels every dialog of ours and fails the test.
    void Run(UINT command) {
        // A fresh answerer for each command, so that Seen() and Unexpected() afterwards speak of
        // this command alone.
        answerer = std::make_unique<wintest::DialogAnswerer>();
        for (const char* caption : kOurDialogs) {
            answerer->Ignore(caption);
        }
        for (const char* caption : alsoIgnored) {
            answerer->Ignore(caption);
        }
        // `answers` is not emptied here: a test that calls Run twice gets the same answers
        // expected again unless it clears or replaces the list in between.
        for (const wintest::DialogAnswer& answer : answers) {
            answerer->Expect(answer);
        }
        // Last, every dialog must have closed: one left open is cancelled and fails.
        script.Step(
            [] {
                for (const char* caption : kOurDialogs) {
                    if (FindDialog(caption) != nullptr) {
                        return false;
                    }
                }
                return true;
            },
            [] {});
        // Started before the command is sent, because the SendMessageA below does not return while
        // a dialog is open. Cancelling the dialogs that are left is what lets that call return
        // when a step never comes; otherwise the test would hang instead of failing.
        script.Start(15000, [] {
            for (const char* caption : kOurDialogs) {
                if (HWND dialog = FindDialog(caption)) {
                    PostClick(dialog, IDCANCEL);
                }
            }
        });
        SendMessageA(_hWndFrame, WM_COMMAND, command, 0);
        // The script's last step waits for the dialogs to be gone, so it can still be due when the
        // command returns. Messages are pumped until it has run, for 3 seconds at most.
        wintest::PumpUntil([this] { return script.Finished(); }, 3000);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_TRUE(script.Finished());
        // A modal dialog disables the frame while it is open; the frame must have its input back
        // once the last dialog has closed.
        EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
        EXPECT_EQ(answerer->Unexpected(), 0) << answerer->Describe();
    }

    wintest::TemporaryFolder folder;
    std::string path;
    // Both are set by Open and OpenText, and are null until then.
    TavikDoc* document = nullptr;
    TavikView* view = nullptr;
    // Collects steps until the next Run starts it; the same object serves several Runs in one
    // test.
    TimedScript script;
    // The answers to message boxes and file dialogs that the next Run expects, in this order,
    // besides the steps for the dialogs of ours.
    std::vector<wintest::DialogAnswer> answers;
    // Dialogs besides ours that Run leaves alone (a progress window let run).
    std::vector<const char*> alsoIgnored;
    // Null until the first Run, then the answerer of the latest one, kept so that the test can
    // look at what it has seen.
    std::unique_ptr<wintest::DialogAnswerer> answerer;
};

const std::string kPicture(1, static_cast<char>(0xA4));

// ---------------------------------------------------------------------------------------
// Character Properties and the state dialog

TEST_F(DialogCommandsTest, CharacterDialogFillsItsPagesAndWritesThemBackOnClose) {
    // The note is there to be seen in the list: the third line is expected with a star, "3 *
    // \tcolour", while the two characters without notes have none.
    Matrix().GetIthCharacter(2)->SetComment("a note");
    std::vector<std::string> characters;
    std::vector<std::string> states;
    std::string name;
    bool unordered = false;
    // Each of these starts with the opposite of what is expected below, so that a step that never
    // ran cannot pass for a correct dialog. The other tests here mostly do the same.
    bool edit = false, del = false, up = true, down = false, add = false;
    On("Character Properties", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-character-properties.png");
        CharacterDialog* shown = static_cast<CharacterDialog*>(app->GetDialog());
        const char* const pages[] = {"character", "states", "notes", "picture"};
        // Counts down, so that after the last picture the dialog is back on its first page, the
        // one whose name and type are changed below.
        for (int page = 3; page >= 0; --page) {
            shown->SetCurrentTab(page);
            wintest::SaveWindowPng(d, std::string("dialog-character-page-") + pages[page] + ".png");
        }
        characters = Lines(d, IDC_CHARACTER_LIST);
        states = Lines(d, IDC_STATE_LIST);
        name = Text(d, IDC_CHARACTER_NAME);
        // IsDlgButtonChecked looks for direct children only, so it is given the radio button's
        // parent, the tab page, and not the dialog.
        unordered = IsDlgButtonChecked(GetParent(Control(d, IDC_CHARACTER_UNORDERED)),
                                       IDC_CHARACTER_UNORDERED) != 0;
        edit = Enabled(d, IDC_STATE_EDIT);
        del = Enabled(d, IDC_STATE_DELETE);
        up = Enabled(d, IDC_STATE_UP);
        down = Enabled(d, IDC_STATE_DOWN);
        add = Enabled(d, IDC_STATE_ADD);
        Type(d, IDC_CHARACTER_NAME, "wing shape");
        HWND page = GetParent(Control(d, IDC_CHARACTER_ORDERED));
        // Checks one button of the pair and unchecks the other without sending a click. The new
        // type thus reaches the model only because the dialog reads the buttons when the character
        // is left.
        CheckRadioButton(page, IDC_CHARACTER_UNORDERED, IDC_CHARACTER_ORDERED,
                         IDC_CHARACTER_ORDERED);
        // Moves from the first character to the third, which makes the dialog store the name and
        // type just entered; the next step reads the rebuilt list.
        Choose(d, IDC_CHARACTER_LIST, 2);
    });
    std::vector<std::string> after;
    std::string second;
    On("Character Properties", [&](HWND d) {
        after = Lines(d, IDC_CHARACTER_LIST);
        second = Text(d, IDC_CHARACTER_NAME);
        Type(d, IDC_CHARACTER_NAME, "hue");
        Click(d, IDOK);
    });
    Run(IDM_CHARACTERS);
    EXPECT_EQ(characters,
              (std::vector<std::string>{"1    \twings", "2    \tbody size", "3 *  \tcolour"}));
    EXPECT_EQ(states, (std::vector<std::string>{"0    \tabsent", "1    \tpresent"}));
    EXPECT_EQ(name, "wings");
    EXPECT_TRUE(unordered);
    EXPECT_TRUE(edit);
    EXPECT_TRUE(del);
    // The first state is selected when the dialog opens, so there is nothing above it to move to,
    // but one state below.
    EXPECT_FALSE(up);
    EXPECT_TRUE(down);
    EXPECT_TRUE(add);
    // Leaving the first character wrote it back and rebuilt its line at once.
    EXPECT_EQ(after[0], "1    \twing shape");
    EXPECT_EQ(second, "colour");
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetName(), "wing shape");
    EXPECT_EQ(Matrix().GetIthCharacter(0)->GetType(), Character::kOrdered);
    EXPECT_STREQ(Matrix().GetIthCharacter(2)->GetName(), "hue");
    EXPECT_EQ(document->GetModified(), 1);
}

// Choosing another line stores the character being left, so "kept" is in the model before the
// dialog is cancelled. IDCANCEL, the command the Escape key gives, then has only the second
// character's name and notes to drop.
TEST_F(DialogCommandsTest, EscapeDropsOnlyTheCurrentCharactersEdits) {
    On("Character Properties", [&](HWND d) {
        Type(d, IDC_CHARACTER_NAME, "kept");
        Choose(d, IDC_CHARACTER_LIST, 1);
    });
    On("Character Properties", [&](HWND d) {
        Type(d, IDC_CHARACTER_NAME, "dropped");
        Type(d, IDC_CHARACTER_NOTES, "dropped too");
        Click(d, IDCANCEL);
    });
    Run(IDM_CHARACTERS);
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetName(), "kept");
    EXPECT_STREQ(Matrix().GetIthCharacter(1)->GetName(), "body size");
    EXPECT_EQ(Matrix().GetIthCharacter(1)->GetComment(), nullptr);
    // The kept edit is in the model, so the document says so.
    EXPECT_EQ(document->GetModified(), 1);
}

// Unlike in the test above, no other character was chosen first, so nothing has been stored yet.
// Typed text alone must not mark the document as modified.
TEST_F(DialogCommandsTest, CancelChangesNothing) {
    On("Character Properties", [&](HWND d) {
        Type(d, IDC_CHARACTER_NAME, "dropped");
        Click(d, IDCANCEL);
    });
    Run(IDM_CHARACTERS);
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetName(), "wings");
    EXPECT_EQ(document->GetModified(), 0);
}

// A new state in the state dialog run over the character dialog: OK waits for a name,
// the symbol list grows to cover the state, its line appears with the new symbol and the
// character dialog goes on, current again, with the new line selected.
TEST_F(DialogCommandsTest, AddingAStateExtendsTheSymbolsAndItsLineShowsAtOnce) {
    OpenText(
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=2 NCHAR=1; FORMAT SYMBOLS=\"01\";\n"
        "STATELABELS 1 absent present; MATRIX a 0 b 1; END;\n");
    bool okAtFirst = true;
    bool outerDisabled = false;
    std::vector<std::string> states;
    int selected = -1;
    bool addAgain = false;
    On("Character Properties", [&](HWND d) { Click(d, IDC_STATE_ADD); });
    On("Character State Properties", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-state-properties.png");
        // Read before anything is typed: a new state has no name yet, and OK has to be disabled
        // until it has one.
        okAtFirst = Enabled(d, IDOK);
        outerDisabled = !IsWindowEnabled(FindDialog("Character Properties"));
        Type(d, IDC_STATE_NAME_EDIT, "vestigial");
        // An edit control breaks lines with "\r\n" while the model holds "\n" alone, so this note
        // is expected back as "small\nand weak".
        Type(d, IDC_STATE_NOTES, "small\r\nand weak");
    });
    On("Character State Properties", [&](HWND d) { Click(d, IDOK); });
    On("Character Properties", [&](HWND d) {
        states = Lines(d, IDC_STATE_LIST);
        selected = Selected(d, IDC_STATE_LIST);
        addAgain = Enabled(d, IDC_STATE_ADD);
        Click(d, IDOK);
    });
    Run(IDM_CHARACTERS);
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(outerDisabled);
    EXPECT_EQ(states,
              (std::vector<std::string>{"0    \tabsent", "1    \tpresent", "2 *  \tvestigial"}));
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(addAgain);
    // The list had symbols for two states only; the third state brings its own, so "01" becomes
    // "012".
    EXPECT_STREQ(Matrix().GetSymbols(), "012");
    ASSERT_EQ(Matrix().GetNumStates(0), 3);
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetIthState(2)->GetName(), "vestigial");
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetIthState(2)->GetComment(), "small\nand weak");
    EXPECT_EQ(document->GetModified(), 1);
}

// A symbol list "120": the new state gets 3, not 1 again.
TEST_F(DialogCommandsTest, ANewStateNeverSharesASymbol) {
    OpenText(
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT SYMBOLS=\"120\";\n"
        "STATELABELS 1 one two zero; MATRIX a 1; END;\n");
    On("Character Properties", [&](HWND d) { Click(d, IDC_STATE_ADD); });
    On("Character State Properties", [&](HWND d) {
        Type(d, IDC_STATE_NAME_EDIT, "three");
        Click(d, IDOK);
    });
    On("Character Properties", [&](HWND d) { Click(d, IDOK); });
    Run(IDM_CHARACTERS);
    // The list ends in 0, and the symbols after it, 1 and 2, are already in use, so 3 is the next
    // free one and is added at the end.
    EXPECT_STREQ(Matrix().GetSymbols(), "1203");
}

TEST_F(DialogCommandsTest, ACancelledAddCreatesNothingAndKeepsTheButtonsTrue) {
    bool edit = false, up = true, down = true, del = false;
    // -2 and not -1, because -1 is what Selected returns for a list without a selection; the two
    // cases stay apart.
    int selected = -2;
    On("Character Properties", [&](HWND d) { Click(d, IDC_STATE_ADD); });
    On("Character State Properties", [&](HWND d) {
        Type(d, IDC_STATE_NAME_EDIT, "never");
        Click(d, IDCANCEL);
    });
    On("Character Properties", [&](HWND d) {
        selected = Selected(d, IDC_STATE_LIST);
        edit = Enabled(d, IDC_STATE_EDIT);
        up = Enabled(d, IDC_STATE_UP);
        down = Enabled(d, IDC_STATE_DOWN);
        del = Enabled(d, IDC_STATE_DELETE);
        Click(d, IDOK);
    });
    Run(IDM_CHARACTERS);
    EXPECT_EQ(Matrix().GetNumStates(0), 2);
    EXPECT_STREQ(Matrix().GetSymbols(), "0123");
    EXPECT_EQ(document->GetModified(), 0);
    // The first state stays selected.
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(edit);
    EXPECT_FALSE(up);
    EXPECT_TRUE(down);
    EXPECT_TRUE(del);
}

TEST_F(DialogCommandsTest, ACharacterWithoutStatesOffersOnlyAdd) {
    Character* none = Matrix().GetIthCharacter(1);
    // Always removes the first state, as those behind it move up, until none is left.
    while (none->GetNumStates() > 0) {
        none->DeleteState(0);
    }
    bool edit = true, up = true, down = true, del = true, add = false;
    // Starts with a line in it, so that the empty list expected below must really have come from
    // the dialog.
    std::vector<std::string> states{"x"};
    On("Character Properties", [&](HWND d) { Choose(d, IDC_CHARACTER_LIST, 1); });
    On("Character Properties", [&](HWND d) {
        states = Lines(d, IDC_STATE_LIST);
        edit = Enabled(d, IDC_STATE_EDIT);
        up = Enabled(d, IDC_STATE_UP);
        down = Enabled(d, IDC_STATE_DOWN);
        del = Enabled(d, IDC_STATE_DELETE);
        add = Enabled(d, IDC_STATE_ADD);
        // EDIT and a double click do nothing without a state.
        Click(d, IDC_STATE_EDIT);
        Notify(d, IDC_STATE_LIST, LBN_DBLCLK);
        Click(d, IDC_STATE_UP);
    });
    // This step also proves that the clicks above did nothing: had EDIT or the double click opened
    // the state dialog, Character Properties would be disabled, the step would never come and Run
    // would fail.
    On("Character Properties", [&](HWND d) { Click(d, IDOK); });
    Run(IDM_CHARACTERS);
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(edit);
    EXPECT_FALSE(up);
    EXPECT_FALSE(down);
    EXPECT_FALSE(del);
    EXPECT_TRUE(add);
}

// DOWN twice moves the state and the selection with it; DELETE asks with the symbol and
// rescores the state's cells as missing.
TEST_F(DialogCommandsTest, StatesMoveAndDeleteWithTheirCells) {
    std::vector<std::string> moved;
    int selected = -1;
    bool downAtEnd = true;
    On("Character Properties", [&](HWND d) { Choose(d, IDC_CHARACTER_LIST, 1); });
    On("Character Properties", [&](HWND d) { Click(d, IDC_STATE_DOWN); });
    On("Character Properties", [&](HWND d) { Click(d, IDC_STATE_DOWN); });
    On("Character Properties", [&](HWND d) {
        moved = Lines(d, IDC_STATE_LIST);
        selected = Selected(d, IDC_STATE_LIST);
        Click(d, IDC_STATE_DOWN);
    });
    On("Character Properties", [&](HWND d) {
        downAtEnd = Enabled(d, IDC_STATE_DOWN);
        SendMessageA(Control(d, IDC_STATE_LIST), LB_SETCURSEL, 0, 0);
        Notify(d, IDC_STATE_LIST, LBN_SELCHANGE);
        Click(d, IDC_STATE_DELETE);
    });
    On("Character Properties", [&](HWND d) { Click(d, IDOK); });
    answers.push_back(wintest::DialogAnswer{"", IDYES, 0, ""});
    // Cell (0, 1) is {02}: tiny or large.
    Run(IDM_CHARACTERS);
    EXPECT_EQ(moved, (std::vector<std::string>{"0    \tsmall", "1    \tlarge", "2    \ttiny",
                                               "3    \thuge"}));
    EXPECT_EQ(selected, 2);
    EXPECT_FALSE(downAtEnd);
    ASSERT_EQ(answerer->Seen().size(), 1u);
    EXPECT_EQ(answerer->Seen()[0].text,
              "Deleting state \"0\" will result in all taxa with that state being rescored as "
              "missing (\"?\")\n\nProceed with deletion?");
    const Character* size = Matrix().GetIthCharacter(1);
    ASSERT_EQ(size->GetNumStates(), 3);
    EXPECT_STREQ(size->GetIthState(0)->GetName(), "large");
    EXPECT_EQ(document->GetModified(), 1);
}

// RIGHT stores the state being left before it shows the next one. Cancel afterwards drops only
// what was typed for the second state, so "missing" stays as the first state's name.
TEST_F(DialogCommandsTest, TheStateDialogStepsLeftAndRight) {
    bool leftAtFirst = true, rightAtFirst = false, leftAfter = false, rightAfter = true;
    std::string nameAfter;
    On("Character Properties", [&](HWND d) { Click(d, IDC_STATE_EDIT); });
    On("Character State Properties", [&](HWND d) {
        leftAtFirst = Enabled(d, IDC_STATE_LEFT);
        rightAtFirst = Enabled(d, IDC_STATE_RIGHT);
        Type(d, IDC_STATE_NAME_EDIT, "missing");
        Click(d, IDC_STATE_RIGHT);
    });
    On("Character State Properties", [&](HWND d) {
        leftAfter = Enabled(d, IDC_STATE_LEFT);
        rightAfter = Enabled(d, IDC_STATE_RIGHT);
        nameAfter = Text(d, IDC_STATE_NAME_EDIT);
        Click(d, IDCANCEL);
    });
    std::vector<std::string> states;
    On("Character Properties", [&](HWND d) {
        states = Lines(d, IDC_STATE_LIST);
        Click(d, IDOK);
    });
    Run(IDM_CHARACTERS);
    EXPECT_FALSE(leftAtFirst);
    EXPECT_TRUE(rightAtFirst);
    EXPECT_TRUE(leftAfter);
    EXPECT_FALSE(rightAfter);
    EXPECT_EQ(nameAfter, "present");
    EXPECT_EQ(states, (std::vector<std::string>{"0    \tmissing", "1    \tpresent"}));
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetIthState(0)->GetName(), "missing");
}

// In a locked matrix the edits become read-only and the buttons that change something are
// disabled. EDIT stays enabled, as it is the way to look at a state's name, notes and picture; the
// state dialog it opens is read-only in turn.
TEST_F(DialogCommandsTest, ALockedMatrixShowsItsCharactersReadOnly) {
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_LOCK, 0);
    ASSERT_TRUE(Matrix().GetLocked());
    bool nameReadOnly = false, notesReadOnly = false, radios = true, add = true, del = true,
         up = true, down = true, open = true, edit = false, stateName = false, stateNotes = false,
         stateOpen = true;
    On("Character Properties", [&](HWND d) {
        nameReadOnly = ReadOnly(d, IDC_CHARACTER_NAME);
        notesReadOnly = ReadOnly(d, IDC_CHARACTER_NOTES);
        // Joined with "or", so that the result is false only when both radio buttons are disabled.
        radios = Enabled(d, IDC_CHARACTER_UNORDERED) || Enabled(d, IDC_CHARACTER_ORDERED);
        add = Enabled(d, IDC_STATE_ADD);
        del = Enabled(d, IDC_STATE_DELETE);
        up = Enabled(d, IDC_STATE_UP);
        down = Enabled(d, IDC_STATE_DOWN);
        open = Enabled(d, IDC_CHARACTER_PICTURE_OPEN);
        edit = Enabled(d, IDC_STATE_EDIT);
        Click(d, IDC_STATE_EDIT);
    });
    On("Character State Properties", [&](HWND d) {
        stateName = ReadOnly(d, IDC_STATE_NAME_EDIT);
        stateNotes = ReadOnly(d, IDC_STATE_NOTES);
        stateOpen = Enabled(d, IDC_STATE_PICTURE_OPEN);
        Click(d, IDCANCEL);
    });
    On("Character Properties", [&](HWND d) { Click(d, IDOK); });
    Run(IDM_CHARACTERS);
    EXPECT_TRUE(nameReadOnly);
    EXPECT_TRUE(notesReadOnly);
    EXPECT_FALSE(radios);
    EXPECT_FALSE(add);
    EXPECT_FALSE(del);
    EXPECT_FALSE(up);
    EXPECT_FALSE(down);
    EXPECT_FALSE(open);
    EXPECT_TRUE(edit);
    EXPECT_TRUE(stateName);
    EXPECT_TRUE(stateNotes);
    EXPECT_FALSE(stateOpen);
}

TEST_F(DialogCommandsTest, TheNameEditTakesNoLineBreakAndEnterCloses) {
    HWND nameEdit = nullptr;
    On("Character Properties", [&](HWND d) {
        nameEdit = Control(d, IDC_CHARACTER_NAME);
        // Without ES_WANTRETURN, Enter in a multi-line edit goes to the dialog's default button
        // instead of starting a new line. The notes edit has the style, because its text may have
        // several lines.
        EXPECT_EQ(GetWindowLongA(nameEdit, GWL_STYLE) & ES_WANTRETURN, 0);
        EXPECT_NE(GetWindowLongA(Control(d, IDC_CHARACTER_NOTES), GWL_STYLE) & ES_WANTRETURN, 0);
        Type(d, IDC_CHARACTER_NAME, "pressed");
        ::SetFocus(nameEdit);
        // The character comes first and must leave no line break in the name; the key press after
        // it is what closes the dialog. The name is then stored as "pressed" exactly.
        PostMessageA(nameEdit, WM_CHAR, '\r', 1);
        PostMessageA(nameEdit, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageA(nameEdit, WM_KEYUP, VK_RETURN, 0xC0000001);
    });
    Run(IDM_CHARACTERS);
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetName(), "pressed");
}

TEST_F(DialogCommandsTest, NextAvailableSymbolSkipsUsedSymbolsAndSaysWhenItCannot) {
    wintest::DialogAnswerer boxes;
    // The answer is queued before the first call, since NextAvailableSymbol shows its message box
    // itself and would not return until somebody closed it. The first three calls must not use it
    // up, which the empty Seen() in between checks.
    boxes.Expect(IDOK);
    EXPECT_EQ(NextAvailableSymbol('9', "0123456789"), 'A');
    EXPECT_EQ(NextAvailableSymbol('H', "0123456789ABCDEFGH"), 'J');
    EXPECT_EQ(NextAvailableSymbol('0', "120"), '3');
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(NextAvailableSymbol('I', "0I"), '\0');
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, "Unable to find state");
}

// ---------------------------------------------------------------------------------------
// Taxa and Attribute Properties

TEST_F(DialogCommandsTest, TaxaDialogRenamesATaxonAndTheRowLabelFollows) {
    std::vector<std::string> lines;
    std::string name;
    bool view13 = true;
    On("Taxa", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-taxa.png");
        lines = Lines(d, IDC_TAXON_LIST);
        name = Text(d, IDC_TAXON_NAME);
        view13 = Enabled(d, IDC_TAXON_PICTURE_VIEW);
        Type(d, IDC_TAXON_NAME, "Beta delta");
        Type(d, IDC_TAXON_NOTES, "seen\r\nonce");
        // Choosing another line stores the new name and notes of "Beta gamma". The text typed for
        // Alpha in the next step is dropped by Cancel.
        Choose(d, IDC_TAXON_LIST, 0);
    });
    std::vector<std::string> after;
    On("Taxa", [&](HWND d) {
        after = Lines(d, IDC_TAXON_LIST);
        Type(d, IDC_TAXON_NAME, "dropped");
        Click(d, IDCANCEL);
    });
    // The row label click opens the dialog on that taxon.
    const int h = view->GetRowButtons()->GetCellHeight();
    // The dialog is opened here by a mouse click on a label and not by a menu command, so the test
    // does Run's work itself: its own answerer, the script with the same way out, and a loop that
    // pumps messages.
    answerer.reset();
    script.Start(15000, [] {
        for (const char* caption : kOurDialogs) {
            if (HWND dialog = FindDialog(caption)) {
                PostClick(dialog, IDCANCEL);
            }
        }
    });
    wintest::DialogAnswerer ours;
    for (const char* caption : kOurDialogs) {
        ours.Ignore(caption);
    }
    // The point lies half a row into the second row: with rows 20 pixels high, y is 30, between 20
    // and 39. That is taxon 1, "Beta gamma".
    PostMessageA(view->GetRowButtons()->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(10, h + h / 2));
    // The click was only posted, so nothing happens until messages are pumped. The script here has
    // no last step that waits for the dialog to close, hence the short extra pumping after it.
    wintest::PumpUntil([&] { return script.Finished(); }, 15000);
    wintest::PumpFor(30);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1    \tAlpha", "2    \tBeta gamma", "3    \tGamma"}));
    EXPECT_EQ(name, "Beta gamma");
    EXPECT_FALSE(view13);
    EXPECT_EQ(after[1], "2 *  \tBeta delta");
    EXPECT_STREQ(view->GetRowLabel(1), "Beta delta");
    EXPECT_STREQ(Matrix().GetIthTaxon(1)->GetComment(), "seen\nonce");
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Alpha");
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_EQ(ours.Unexpected(), 0) << ours.Describe();
}

TEST_F(DialogCommandsTest, TheAttributeDialogDescribesTheCellInWords) {
    struct Case {
        int row;
        int col;
        const char* taxon;
        const char* character;
        const char* words;
    };
    // One cell for each way of wording a score: an uncertain one, {02}, joins its states with
    // "or"; one that has both states, 0+1, joins them with "and"; a missing score reads "unknown"
    // and a gap "inapplicable".
    const Case cases[] = {
        {0, 1, "Alpha", "body size", "tiny or large"},
        {2, 2, "Gamma", "colour", "red and green"},
        {1, 1, "Beta gamma", "body size", "unknown"},
        {2, 1, "Gamma", "body size", "inapplicable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::string taxon, character, words;
        On("Attribute Properties", [&](HWND d) {
            taxon = Text(d, IDC_ATTRIBUTE_TAXON);
            character = Text(d, IDC_ATTRIBUTE_CHARACTER);
            words = Text(d, IDC_ATTRIBUTE_VALUE);
            Click(d, IDCANCEL);
        });
        // The command describes the current cell, so the cell has to be clicked before Run; the
        // step queued above waits until then.
        ClickCell(view, c.row, c.col);
        Run(IDM_TAXON_ATTRIBUTES);
        EXPECT_EQ(taxon, c.taxon);
        EXPECT_EQ(character, c.character);
        EXPECT_EQ(words, c.words);
    }
    EXPECT_EQ(document->GetModified(), 0);
}

TEST_F(DialogCommandsTest, TheAttributeDialogWritesNotesAndPictureOnOkOnly) {
    std::string notes;
    On("Attribute Properties", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-attribute.png");
        notes = Text(d, IDC_ATTRIBUTE_NOTES);
        Type(d, IDC_ATTRIBUTE_NOTES, "first\r\nsecond");
        Click(d, IDOK);
    });
    ClickCell(view, 0, 0);
    Run(IDM_TAXON_ATTRIBUTES);
    EXPECT_EQ(notes, "checked twice");
    EXPECT_STREQ(Matrix().GetAttributeComment(0, 0), "first\nsecond");
    EXPECT_EQ(document->GetModified(), 1);

    // Cell (1, 2) has a picture: CLEAR empties the field; Cancel stores nothing.
    document->SetModified(0);
    // CLEAR is clicked in one step and the VIEW button read in the next, because the posted click
    // is handled only after the first step has returned.
    bool viewBefore = false, viewAfter = true;
    On("Attribute Properties", [&](HWND d) {
        viewBefore = Enabled(d, IDC_ATTRIBUTE_PICTURE_VIEW);
        Click(d, IDC_ATTRIBUTE_PICTURE_CLEAR);
    });
    On("Attribute Properties", [&](HWND d) {
        viewAfter = Enabled(d, IDC_ATTRIBUTE_PICTURE_VIEW);
        Click(d, IDCANCEL);
    });
    ClickCell(view, 1, 2);
    Run(IDM_TAXON_ATTRIBUTES);
    EXPECT_TRUE(viewBefore);
    EXPECT_FALSE(viewAfter);
    EXPECT_STREQ(Matrix().GetAttributePicture(1, 2), "cell.gif");
}

// OPEN chooses a file in the file dialog; the attribute dialog stays modal over the frame
// (the file dialog gave the frame its input back) and shows the name relative to the matrix.
TEST_F(DialogCommandsTest, OpeningAPictureKeepsTheDialogModal) {
    // The file must exist for the file dialog to accept its name. It lies in the matrix's own
    // folder, so its relative name is "wing.gif" without a path.
    ASSERT_TRUE(wintest::WriteFileBytes(folder.File("wing.gif"), "GIF89a"));
    answers.push_back(
        wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, folder.File("wing.gif")});
    bool frameEnabled = true;
    std::string name;
    bool view13 = false;
    On("Attribute Properties", [&](HWND d) { Click(d, IDC_ATTRIBUTE_PICTURE_OPEN); });
    On("Attribute Properties", [&](HWND d) {
        frameEnabled = IsWindowEnabled(_hWndFrame) != FALSE;
        name = Text(d, IDC_ATTRIBUTE_PICTURE_NAME);
        view13 = Enabled(d, IDC_ATTRIBUTE_PICTURE_VIEW);
        Click(d, IDOK);
    });
    ClickCell(view, 0, 0);
    Run(IDM_TAXON_ATTRIBUTES);
    EXPECT_FALSE(frameEnabled);
    EXPECT_EQ(name, "wing.gif");
    EXPECT_TRUE(view13);
    EXPECT_STREQ(Matrix().GetAttributePicture(0, 0), "wing.gif");
    EXPECT_EQ(document->GetModified(), 1);
}

// ---------------------------------------------------------------------------------------
// Managing, adding, going to a taxon, notes on the data

TEST_F(DialogCommandsTest, ManageTaxaDeletesAndMovesOnOkOnly) {
    bool deleteAtFirst = false, deleteAllButOne = true, upFirst = true;
    On("Manage Taxa", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-manage-taxa.png");
        deleteAtFirst = Enabled(d, IDC_MANAGE_DELETE);
        upFirst = Enabled(d, IDC_MANAGE_UP);
        // Deleting two of the three taxa would leave only one; DELETE must be disabled for this
        // selection.
        ChooseLines(d, IDC_MANAGE_LIST, {0, 1});
    });
    On("Manage Taxa", [&](HWND d) {
        deleteAllButOne = Enabled(d, IDC_MANAGE_DELETE);
        ChooseLines(d, IDC_MANAGE_LIST, {1});
        Click(d, IDC_MANAGE_DELETE);
    });
    On("Manage Taxa", [&](HWND d) {
        ChooseLines(d, IDC_MANAGE_LIST, {1});
        Click(d, IDC_MANAGE_UP);
    });
    std::vector<std::string> lines;
    On("Manage Taxa", [&](HWND d) {
        lines = Lines(d, IDC_MANAGE_LIST);
        Click(d, IDOK);
    });
    Run(IDM_MANAGE_TAXA);
    EXPECT_TRUE(deleteAtFirst);
    EXPECT_FALSE(upFirst);
    EXPECT_FALSE(deleteAllButOne);
    // The lines keep the numbers the taxa have in the matrix, 3 and 1: the dialog works on its
    // list alone, and the matrix is not reshaped before OK.
    EXPECT_EQ(lines, (std::vector<std::string>{"3    \tGamma", "1    \tAlpha"}));
    ASSERT_EQ(Matrix().GetNumTaxa(), 2);
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Gamma");
    EXPECT_STREQ(Matrix().GetIthTaxonName(1), "Alpha");
    EXPECT_EQ(document->GetNEXUSFile().GetNumTaxa(), 2);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumRows(), 2);
    // The note belongs to Alpha's first cell. Alpha has moved from row 0 to row 1, and its note
    // must have moved along.
    EXPECT_STREQ(Matrix().GetAttributeComment(1, 0), "checked twice");
    EXPECT_EQ(document->GetModified(), 1);

    // Cancel after deleting leaves the matrix as it was.
    document->SetModified(0);
    On("Manage Taxa", [&](HWND d) {
        ChooseLines(d, IDC_MANAGE_LIST, {0});
        Click(d, IDC_MANAGE_DOWN);
    });
    On("Manage Taxa", [&](HWND d) { Click(d, IDCANCEL); });
    Run(IDM_MANAGE_TAXA);
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Gamma");
    EXPECT_EQ(document->GetModified(), 0);
}

// Deleting the character the cell editor and the info pane are on closes the one and
// empties the other first; the remaining characters keep their cells.
TEST_F(DialogCommandsTest, ManageCharactersDeletesTheEditedColumnSafely) {
    ClickCell(view, 0, 1);
    // Makes sure that the info pane really refers to the character about to be deleted; without
    // that the test would prove nothing.
    ASSERT_EQ(view->GetInfoWindow()->GetCharacter(), Matrix().GetIthCharacter(1));
    On("Manage Characters", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-manage-characters.png");
        ChooseLines(d, IDC_MANAGE_LIST, {1});
        Click(d, IDC_MANAGE_DELETE);
    });
    On("Manage Characters", [&](HWND d) {
        ChooseLines(d, IDC_MANAGE_LIST, {1});
        Click(d, IDC_MANAGE_UP);
    });
    On("Manage Characters", [&](HWND d) { Click(d, IDOK); });
    Run(IDM_MANAGE_CHARACTERS);
    ASSERT_EQ(Matrix().GetNumCharacters(), 2);
    EXPECT_STREQ(Matrix().GetIthCharacter(0)->GetName(), "colour");
    EXPECT_STREQ(Matrix().GetIthCharacter(1)->GetName(), "wings");
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 2);
    EXPECT_EQ(document->GetNEXUSFile().GetNumChar(), 2);
    // The pane may be empty or show one of the two characters that remain. What it must not keep
    // is the pointer to the deleted one.
    const Character* shown = view->GetInfoWindow()->GetCharacter();
    EXPECT_TRUE(shown == nullptr || shown == Matrix().GetIthCharacter(0) ||
                shown == Matrix().GetIthCharacter(1));
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().x, 0);
    // This is Gamma's score for colour, which was in column 2 before; the scores have to follow
    // their character to column 0.
    EXPECT_STREQ(view->GetCellContents(2, 0), "0+1");
    EXPECT_EQ(document->GetModified(), 1);
}

// The column strip shows the numbers of the columns under it after characters are
// deleted, the highest number getting shorter so that the columns narrow, at the start and
// scrolled to the end, and again after the deletion is undone; also when the view is as
// wide as the columns before and after (the windows then keep their sizes).
TEST_F(DialogCommandsTest, TheColumnNumbersFollowTheColumnsAfterADeletion) {
    // 10,003 characters: five-digit numbers, four-digit ones once 100 are gone.
    view->PerformEdit(std::make_unique<CharactersAddEdit>(document->GetNEXUSFile(), 10000));
    const int all = Matrix().GetNumCharacters();
    ASSERT_EQ(all, 10003);
    VSpreadSheet* grid = view->GetSpreadSheet();
    VButtonRow* strip = view->GetColumnButtons();
    // Compares the strip with the grid in counts, cell width and scroll position, and then in
    // pixels on the screen. The strip begins one pixel to the left of the cells and is exactly as
    // wide as the whole columns shown.
    auto expectStripOverColumns = [&](const char* when) {
        SCOPED_TRACE(when);
        wintest::PumpFor(20);
        EXPECT_EQ(strip->GetNumCols(), grid->GetNumCols());
        EXPECT_EQ(strip->GetCellWidth(), grid->GetCellWidth());
        EXPECT_EQ(strip->GetHPos(), grid->GetFirstVisibleCol());
        RECT cells;
        GetClientRect(grid->GetHandle(), &cells);
        // Only whole columns count: a client area of 405 pixels with columns of 40 shows 10, and
        // the 5 pixels left over belong to none.
        EXPECT_EQ(grid->GetColsVisible(), cells.right / grid->GetCellWidth());
        EXPECT_EQ(strip->GetColsVisible(), grid->GetColsVisible());
        RECT numbers;
        GetWindowRect(grid->GetHandle(), &cells);
        GetWindowRect(strip->GetHandle(), &numbers);
        EXPECT_EQ(numbers.left + 1, cells.left);
        EXPECT_EQ(numbers.right - numbers.left, grid->GetColsVisible() * grid->GetCellWidth());
    };
    auto deleteFirstHundred = [&] {
        ClickCell(view, 0, 0);
        On("Manage Characters", [&](HWND d) {
            SendMessageA(Control(d, IDC_MANAGE_LIST), LB_SELITEMRANGEEX, 0, 99);
            Notify(d, IDC_MANAGE_LIST, LBN_SELCHANGE);
            Click(d, IDC_MANAGE_DELETE);
        });
        On("Manage Characters", [&](HWND d) { Click(d, IDOK); });
        Run(IDM_MANAGE_CHARACTERS);
        // A failed ASSERT inside a lambda leaves only the lambda. The caller goes on with its next
        // check, so more failures may follow the first one.
        ASSERT_EQ(Matrix().GetNumCharacters(), all - 100);
    };
    auto checkAll = [&] {
        expectStripOverColumns("before");
        deleteFirstHundred();
        expectStripOverColumns("after, at the start");
        // With 100 characters deleted, 9,903 columns are left and the last one has the index
        // 9,902, which is all - 101. At the end of the scroll range, the first visible column plus
        // the number of visible ones must come to 9,903.
        grid->ScrollToColumn(all - 101);
        expectStripOverColumns("after, at the end");
        EXPECT_EQ(grid->GetFirstVisibleCol() + grid->GetColsVisible(), all - 100);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_UNDO, 0);
        ASSERT_EQ(Matrix().GetNumCharacters(), all);
        expectStripOverColumns("undone");
        grid->ScrollToColumn(all - 1);
        expectStripOverColumns("undone, at the end");
    };
    const int wide = grid->GetCellWidth();
    checkAll();
    // This round only measures the narrower column width; the undo after it puts back all the
    // characters before the view is resized.
    deleteFirstHundred();
    const int narrow = grid->GetCellWidth();
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_UNDO, 0);
    ASSERT_LT(narrow, wide);
    // The columns fill the same pixels before and after: a common multiple of the widths.
    const int step = std::lcm(narrow, wide);
    // Rounds 400 up to a multiple of `step`. If the widths were 35 and 40, their common multiple
    // would be 280 and the result 560 pixels: 16 narrow or 14 wide columns, with nothing left
    // over.
    const int columnsWidth = (400 + step - 1) / step * step;
    RECT outer;
    RECT client;
    GetWindowRect(view->GetHandle(), &outer);
    GetClientRect(view->GetHandle(), &client);
    // The part of the view's width that its borders take up. MoveWindow sets the outer width, so
    // this is added to the columns, the labels and the vertical scroll bar.
    const int chrome = (outer.right - outer.left) - client.right;
    MoveWindow(view->GetHandle(), 0, 0,
               columnsWidth + view->GetLabelWidth() + GetSystemMetrics(SM_CXVSCROLL) + chrome,
               outer.bottom - outer.top, TRUE);
    wintest::PumpFor(20);
    // Confirms that the wide columns fill the area exactly; otherwise the second round would not
    // test the case of windows that keep their sizes.
    ASSERT_EQ(grid->GetColsVisible() * wide, columnsWidth);
    checkAll();
}

TEST_F(DialogCommandsTest, NewTaxaRestoresOneAndRefusesTooMany) {
    std::string restored;
    std::string refused;
    On("New Taxa", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-new-taxa.png");
        Type(d, IDC_NEW_COUNT, "");
    });
    On("New Taxa", [&](HWND d) {
        restored = Text(d, IDC_NEW_COUNT);
        // So many taxa go beyond the limit of cells, and the dialog answers with a message and
        // stays open. That is why a third step can enter a count that is accepted.
        Type(d, IDC_NEW_COUNT, "2000000000");
        Click(d, IDOK);
    });
    On("New Taxa", [&](HWND d) {
        Type(d, IDC_NEW_COUNT, "2");
        Click(d, IDOK);
    });
    answers.push_back(wintest::DialogAnswer{"", IDOK, 0, ""});
    Run(IDM_ADD_TAXA);
    EXPECT_EQ(restored, "1");
    ASSERT_EQ(answerer->Seen().size(), 1u);
    EXPECT_NE(answerer->Seen()[0].text.find("100,000,000 cells"), std::string::npos);
    ASSERT_EQ(Matrix().GetNumTaxa(), 5);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumRows(), 5);
    // The view goes to the last of the new taxa: 3 taxa and 2 new ones make row 4.
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 4);
    EXPECT_EQ(Matrix().GetAttribute(4, 2)->GetType(), Attribute::kMissing);
    EXPECT_EQ(document->GetModified(), 1);
}

// OK is clicked without typing a count, so the dialog's initial value is used, and it adds one
// character.
TEST_F(DialogCommandsTest, NewCharactersGoesToTheLastColumn) {
    On("New Characters", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-new-characters.png");
        Click(d, IDOK);
    });
    Run(IDM_NEW_CHARACTERS);
    ASSERT_EQ(Matrix().GetNumCharacters(), 4);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 4);
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().x, 3);
    EXPECT_EQ(document->GetModified(), 1);
}

TEST_F(DialogCommandsTest, GotoTaxonUsesTheWholeNameAndTheFirstOfEqualNames) {
    // Long enough to show a name that was cut off on its way through the list: the shortened text
    // would no longer match the taxon.
    const std::string longName(300, 'L');
    Matrix().GetIthTaxon(2)->SetName(longName.c_str());
    Matrix().GetIthTaxon(1)->SetName("ALPHA");
    document->GetNEXUSFile().SetNumTaxa(3);
    auto chooseEntry = [](HWND d, const std::string& name) {
        HWND combo = Control(d, IDC_GOTO_TAXON_NAMES);
        // CB_SELECTSTRING takes the first entry that begins with the text, without regard to case,
        // and -1 starts the search at the top. It sends no notification, so the dialog has to read
        // the selection when OK is clicked.
        SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(name.c_str()));
        Click(d, IDOK);
    };
    On("Goto Taxon", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-goto-taxon.png");
        chooseEntry(d, longName);
    });
    Run(IDM_GOTO_TAXON);
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 2);
    On("Goto Taxon", [&](HWND d) { chooseEntry(d, "ALPHA"); });
    Run(IDM_GOTO_TAXON);
    // "Alpha" in row 0 and "ALPHA" in row 1 count as the same name, so the first of them is the
    // target even though the second matches letter for letter.
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 0);
    EXPECT_EQ(document->GetModified(), 0);
}

TEST_F(DialogCommandsTest, AboutDataKeepsEveryCharacterWithLineFeeds) {
    Matrix().SetComments(OwnedText("first line\nsecond"));
    std::string shown;
    On("About ", [&](HWND d) {
        wintest::SaveWindowPng(d, "dialog-about-data.png");
        shown = Text(d, IDC_ABOUT_DATA_TEXT);
        // Several line breaks and a sign at the very end: a conversion from "\r\n" to "\n" that
        // counted wrongly would lose or repeat characters, most easily the last ones.
        Type(d, IDC_ABOUT_DATA_TEXT, "one\r\ntwo\r\nthree!");
        Click(d, IDOK);
    });
    Run(IDM_ABOUT_DATA);
    EXPECT_EQ(shown, "first line\r\nsecond");
    EXPECT_STREQ(Matrix().GetComments(), "one\ntwo\nthree!");
    EXPECT_EQ(document->GetModified(), 1);
    document->SetModified(0);
    On("About ", [&](HWND d) {
        Type(d, IDC_ABOUT_DATA_TEXT, "dropped");
        Click(d, IDCANCEL);
    });
    Run(IDM_ABOUT_DATA);
    EXPECT_STREQ(Matrix().GetComments(), "one\ntwo\nthree!");
    EXPECT_EQ(document->GetModified(), 0);
}

// ---------------------------------------------------------------------------------------
// Reshaping the matrix with progress and Cancel

// 60 taxa and 500 characters, with a note on a cell and a character set.
std::string ReshapeMatrixText() {
    std::string text =
        "#NEXUS\nBEGIN DATA;\n\tDIMENSIONS NTAX=60 NCHAR=500;\n"
        "\tFORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS=\"012\";\n\tMATRIX\n";
    for (int t = 0; t < 60; ++t) {
        text += "\tt" + std::to_string(t + 1) + " ";
        for (int c = 0; c < 500; ++c) {
            // A fixed pattern over the five symbols, so that every run has the same matrix. For t
            // = 1 and c = 2 the sum is 13, and 13 % 5 = 3 picks '?'. Neighbouring rows start at
            // different symbols, so a row or column put in the wrong place shows.
            text += "012?-"[(t * 7 + c * 3) % 5];
        }
        text += "\n";
    }
    // The note sits on taxon 2 and character 3, and the set covers characters 1 to 150, so both
    // are touched when the first 100 characters or the first 10 taxa are deleted. Undo and Cancel
    // have to bring them back too.
    text +=
        "\t;\nEND;\nBEGIN ASSUMPTIONS;\n\tCHARSET front = 1-150;\nEND;\n"
        "BEGIN NOTES;\n\tTEXT TAXON=2 CHARACTER=3 TEXT='seen twice';\nEND;\n";
    return text;
}

// What a user can see of the document and what it would save: the file's text, the
// history, the modified mark, the grid's and the strips' sizes, and some cells and names.
struct ShownDocument {
    std::string nexus;
    std::size_t undoSteps = 0;
    std::size_t redoSteps = 0;
    int modified = 0;
    std::vector<int> sizes;
    std::vector<std::string> shown;
    bool operator==(const ShownDocument& other) const {
        return nexus == other.nexus && undoSteps == other.undoSteps &&
               redoSteps == other.redoSteps && modified == other.modified && sizes == other.sizes &&
               shown == other.shown;
    }
};

// Takes the state apart into values that can be compared later, when the document has changed. It
// reads the first 3 rows and 4 columns without asking for the size, so the matrix must have at
// least that many.
ShownDocument ShownDocumentOf(TavikDoc* document) {
    ShownDocument state;
    std::ostringstream out;
    document->GetNEXUSFile().Write(out);
    state.nexus = out.str();
    state.undoSteps = document->GetHistory().UndoCount();
    state.redoSteps = document->GetHistory().RedoCount();
    state.modified = document->GetModified();
    TavikView* view = document->GetView();
    // Rows and columns of the grid, then the rows of the label strip and the columns of the number
    // strip; ReshapeCommand::sizesAfter uses the same order.
    state.sizes = {view->GetSpreadSheet()->GetNumRows(), view->GetSpreadSheet()->GetNumCols(),
                   view->GetRowButtons()->GetNumRows(), view->GetColumnButtons()->GetNumCols()};
    for (int t = 0; t < 3; ++t) {
        state.shown.push_back(view->GetRowLabel(t));
        for (int c = 0; c < 4; ++c) {
            state.shown.push_back(view->GetCellContents(t, c));
        }
    }
    return state;
}

// One row of the table below. `choose` makes the selection or enters the count but does not click
// OK; the test adds that as a step of its own.
struct ReshapeCommand {
    const char* name;
    UINT command;
    const char* dialog;
    std::function<void(HWND)> choose;
    const char* progressText;
    std::vector<int> sizesAfter;  // rows and columns of the grid and its strips when done
};

const ReshapeCommand kReshapeCommands[] = {
    {"delete characters",
     IDM_MANAGE_CHARACTERS,
     "Manage Characters",
     [](HWND d) {
         SendMessageA(Control(d, IDC_MANAGE_LIST), LB_SELITEMRANGEEX, 0, 99);
         Notify(d, IDC_MANAGE_LIST, LBN_SELCHANGE);
         Click(d, IDC_MANAGE_DELETE);
     },
     "Deleting 100 of 500 characters...",
     {60, 400, 60, 400}},
    {"delete taxa",
     IDM_MANAGE_TAXA,
     "Manage Taxa",
     [](HWND d) {
         SendMessageA(Control(d, IDC_MANAGE_LIST), LB_SELITEMRANGEEX, 0, 9);
         Notify(d, IDC_MANAGE_LIST, LBN_SELCHANGE);
         Click(d, IDC_MANAGE_DELETE);
     },
     "Deleting 10 of 60 taxa...",
     {50, 500, 50, 500}},
    {"add characters",
     IDM_NEW_CHARACTERS,
     "New Characters",
     [](HWND d) { Type(d, IDC_NEW_COUNT, "300"); },
     "Adding 300 characters...",
     {60, 800, 60, 800}},
    {"add taxa",
     IDM_ADD_TAXA,
     "New Taxa",
     [](HWND d) { Type(d, IDC_NEW_COUNT, "40"); },
     "Adding 40 taxa...",
     {100, 500, 100, 500}},
};

// Each command that reshapes the whole matrix shows its progress with Cancel; Cancel
// leaves the document as it was: the same file text, no step in the history, not
// modified, the grid and its strips showing the old matrix. Left alone, the same command
// runs to its end as one undo step, and undoing it gives the old document back.
TEST_F(DialogCommandsTest, ACancelledReshapeLeavesTheDocumentAsItWas) {
    _putenv("SOURCE_DATE_EPOCH=0");
    OpenText(ReshapeMatrixText());
    ASSERT_EQ(Matrix().GetNumCharacters(), 500);
    // Without a delay the progress window comes up at once. With the usual one, these commands
    // could be done before it appeared, and there would be nothing to cancel.
    VProgressWindow::SetDelay(0);
    for (const ReshapeCommand& reshape : kReshapeCommands) {
        SCOPED_TRACE(reshape.name);
        // Taken anew for each command. The command before it was undone, so the matrix is the
        // original one, but the history now holds a step to redo.
        const ShownDocument before = ShownDocumentOf(document);
        ASSERT_EQ(before.modified, 0);
        // Called once for each Run, because the steps given to the script serve a single run.
        auto dialogSteps = [&] {
            On(reshape.dialog, reshape.choose);
            On(reshape.dialog, [](HWND d) { Click(d, IDOK); });
        };
        dialogSteps();
        answers = {wintest::DialogAnswer{"Reshaping the matrix", IDCANCEL, 0, ""}};
        Run(reshape.command);
        ASSERT_EQ(answerer->Seen().size(), 1u) << answerer->Describe();
        EXPECT_NE(answerer->Seen()[0].text.find(reshape.progressText), std::string::npos)
            << answerer->Seen()[0].text;
        wintest::PumpFor(20);
        // The first check covers everything, the history counts included. The two after it repeat
        // parts of it so that a failure shows the differing text.
        EXPECT_TRUE(ShownDocumentOf(document) == before);
        EXPECT_EQ(ShownDocumentOf(document).nexus, before.nexus);
        EXPECT_EQ(ShownDocumentOf(document).shown, before.shown);

        dialogSteps();
        // Run would otherwise expect the Cancel answer a second time; now the progress window is
        // to be left alone.
        answers.clear();
        alsoIgnored = {"Reshaping the matrix"};
        Run(reshape.command);
        alsoIgnored.clear();
        const ShownDocument after = ShownDocumentOf(document);
        EXPECT_EQ(after.sizes, reshape.sizesAfter);
        EXPECT_EQ(after.undoSteps, before.undoSteps + 1);
        EXPECT_EQ(after.modified, 1);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_UNDO, 0);
        wintest::PumpFor(20);
        // Compared field by field and not with ==, because after an undo the redo count differs
        // from the one in `before` the first time round.
        ShownDocument undone = ShownDocumentOf(document);
        EXPECT_EQ(undone.nexus, before.nexus);
        EXPECT_EQ(undone.sizes, before.sizes);
        EXPECT_EQ(undone.modified, 0);
        // The next command is cancelled with a step to redo: it must keep it.
    }
    VProgressWindow::SetDelay(1000);
    _putenv("SOURCE_DATE_EPOCH=");
}

// ---------------------------------------------------------------------------------------
// Undoing what the dialogs did

// Edits made through the dialogs, each closed with OK, undo one by one back to the file as
// it was saved (unmodified, the same bytes) and redo to the edited matrix. A picture
// cleared in a dialog leaves the saved point in place, so its undo is unmodified too.
TEST_F(DialogCommandsTest, DialogEditsUndoToTheSavedBytesAndRedo) {
    _putenv("SOURCE_DATE_EPOCH=0");
    // Saves first, so that the comparison at the end is between two files written by the program
    // itself and not with the fixture's own layout.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    const std::string saved = wintest::ReadFileBytes(path);
    ASSERT_FALSE(saved.empty());
    auto command = [](UINT id) {
        SendMessageA(_hWndFrame, WM_COMMAND, id, 0);
        wintest::PumpFor(10);
    };
    // Turns the null of a cell without a picture into "", which can be compared like any name.
    auto picture = [this](int taxon, int character) {
        const char* name = Matrix().GetAttributePicture(taxon, character);
        return std::string(name != nullptr ? name : "");
    };

    On("Attribute Properties", [&](HWND d) {
        Click(d, IDC_ATTRIBUTE_PICTURE_CLEAR);
        Click(d, IDOK);
    });
    ClickCell(view, 1, 2);
    Run(IDM_TAXON_ATTRIBUTES);
    EXPECT_EQ(picture(1, 2), "");
    EXPECT_EQ(document->GetModified(), 1);
    command(IDM_UNDO);
    EXPECT_EQ(picture(1, 2), "cell.gif");
    EXPECT_EQ(document->GetModified(), 0);
    // Done again so that this edit is the first of the four steps that the loop below undoes.
    command(IDM_REDO);

    On("Taxa", [&](HWND d) {
        Type(d, IDC_TAXON_NAME, "Alpha prime");
        Click(d, IDOK);
    });
    Run(IDM_TAXA);
    On("Manage Characters", [&](HWND d) {
        ChooseLines(d, IDC_MANAGE_LIST, {1});
        Click(d, IDC_MANAGE_DELETE);
    });
    On("Manage Characters", [&](HWND d) { Click(d, IDOK); });
    Run(IDM_MANAGE_CHARACTERS);
    On("About ", [&](HWND d) {
        Type(d, IDC_ABOUT_DATA_TEXT, "scored twice");
        Click(d, IDOK);
    });
    Run(IDM_ABOUT_DATA);
    ASSERT_STREQ(Matrix().GetIthTaxonName(0), "Alpha prime");
    ASSERT_EQ(Matrix().GetNumCharacters(), 2);
    ASSERT_STREQ(Matrix().GetComments(), "scored twice");

    // Undoes the notes on the data, the deleted character, the new taxon name and the cleared
    // picture, in this order. The document must count as modified until the last of them is
    // undone.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(document->GetModified(), 1) << "before undo " << k + 1;
        command(IDM_UNDO);
    }
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 3);
    EXPECT_STREQ(view->GetRowLabel(0), "Alpha");
    // Saving here must not drop the steps to redo: the loop after it still needs all four.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), saved);

    for (int k = 0; k < 4; ++k) {
        command(IDM_REDO);
    }
    _putenv("SOURCE_DATE_EPOCH=");
    EXPECT_FALSE(MenuEnabled(IDM_REDO));
    EXPECT_EQ(picture(1, 1), "");  // (1, 2) before the delete
    EXPECT_STREQ(view->GetRowLabel(0), "Alpha prime");
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 2);
    EXPECT_STREQ(Matrix().GetComments(), "scored twice");
    EXPECT_EQ(document->GetModified(), 1);
}

// ---------------------------------------------------------------------------------------
// The activation after dialogs: whatever ran, and however it nested, the frame is active
// again afterwards and the keyboard focus is in the matrix view's grid, so that the next
// key typed reaches the matrix.

class ActivationTest;

// One use of a dialog command, as a person goes through it; dialogs over dialogs included.
struct DialogPlay {
    const char* name;
    UINT command;
    // Gives the fixture the steps of the play (On(...) calls) before the command runs.
    void (*steps)(ActivationTest& test);
};

// On is made public because the plays are plain functions outside the class and give the fixture
// its steps through a reference to it.
class ActivationTest : public DialogCommandsTest {
  public:
    using DialogCommandsTest::On;

    // The grid of the view, or its cell editor, has the keyboard focus and the frame is
    // the active window of the program; says what is instead.
    ::testing::AssertionResult MatrixHasTheKeyboard() {
        HWND grid = view->GetSpreadSheet()->GetHandle();
        HWND focus = GetFocus();
        // While a cell is being edited the focus is in the editor, a child of the grid, so both
        // cases count.
        const bool inGrid = focus == grid || (focus != nullptr && IsChild(grid, focus));
        // GetActiveWindow speaks of this thread's windows only, GetForegroundWindow of the whole
        // desktop. Both must name the frame, or the next key would go elsewhere.
        if (GetActiveWindow() == _hWndFrame && GetForegroundWindow() == _hWndFrame && inGrid) {
            return ::testing::AssertionSuccess();
        }
        char focusClass[64] = "none";
        if (focus != nullptr) {
            GetClassNameA(focus, focusClass, sizeof focusClass);
        }
        char active[64] = "none";
        if (GetActiveWindow() != nullptr) {
            GetWindowTextA(GetActiveWindow(), active, sizeof active);
        }
        return ::testing::AssertionFailure()
               << "active window '" << active << "', frame foreground "
               << (GetForegroundWindow() == _hWndFrame) << ", focus in a '" << focusClass
               << "' window";
    }

    void Play(const DialogPlay& play) {
        play.steps(*this);
        Run(play.command);
    }

    // The activation the X server's fall-back to its root window leaves: no window active.
    static void LoseTheActivationToNoWindow() {
        SetForegroundWindow(GetDesktopWindow());
        // Leaves the program time to react to the loss, so the checks after this call see whether
        // it took the activation back.
        wintest::PumpFor(100);
    }
};

// The outer dialog is current again, enabled and active, with its state list focused.
void ExpectOuterDialogActive(HWND outer) {
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_EQ(GetActiveWindow(), outer);
    EXPECT_EQ(GetFocus(), Control(outer, IDC_STATE_LIST));
}

// The order matters to the test of a lost activation, which picks "Goto Taxon" as kPlays[3]. The
// lambdas capture nothing, as they have to convert to plain function pointers, and get the fixture
// as their argument.
const DialogPlay kPlays[] = {
    {"Character Properties with a new state cancelled", IDM_CHARACTERS,
     [](ActivationTest& test) {
         test.On("Character Properties", [](HWND d) { Click(d, IDC_STATE_ADD); });
         test.On("Character State Properties", [](HWND d) { Click(d, IDCANCEL); });
         test.On("Character Properties", [](HWND d) {
             ExpectOuterDialogActive(d);
             Click(d, IDOK);
         });
     }},
    {"Character Properties with a state edited twice", IDM_CHARACTERS,
     [](ActivationTest& test) {
         // Opens the state dialog twice from the same outer dialog, so that the second round
         // starts from whatever the first one left behind.
         for (int round = 0; round < 2; ++round) {
             test.On("Character Properties", [](HWND d) {
                 Choose(d, IDC_STATE_LIST, 0);
                 Click(d, IDC_STATE_EDIT);
             });
             test.On("Character State Properties", [](HWND d) { Click(d, IDOK); });
         }
         test.On("Character Properties", [](HWND d) {
             ExpectOuterDialogActive(d);
             Click(d, IDCANCEL);
         });
     }},
    {"Taxa", IDM_TAXA,
     [](ActivationTest& test) { test.On("Taxa", [](HWND d) { Click(d, IDOK); }); }},
    {"Goto Taxon", IDM_GOTO_TAXON,
     [](ActivationTest& test) { test.On("Goto Taxon", [](HWND d) { Click(d, IDOK); }); }},
    {"Attribute Properties", IDM_TAXON_ATTRIBUTES,
     [](ActivationTest& test) {
         test.On("Attribute Properties", [](HWND d) { Click(d, IDCANCEL); });
     }},
};

// Every play after every other (and after itself), in both orders.
TEST_F(ActivationTest, TheMatrixHasTheKeyboardAfterEveryDialogInAnyOrder) {
    ClickCell(view, 1, 1);
    ASSERT_TRUE(MatrixHasTheKeyboard());
    // Five plays give 25 ordered pairs. The check after each play names the one that ran last, and
    // the trace names the pair.
    for (const DialogPlay& first : kPlays) {
        for (const DialogPlay& second : kPlays) {
            SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
            Play(first);
            EXPECT_TRUE(MatrixHasTheKeyboard()) << "after " << first.name;
            Play(second);
            EXPECT_TRUE(MatrixHasTheKeyboard()) << "after " << second.name;
        }
    }
}

// A picture chosen in the system's file dialog over the attribute dialog: the attribute
// dialog is active again, and after it the matrix.
TEST_F(ActivationTest, TheMatrixHasTheKeyboardAfterAFileDialogOverADialog) {
    answers.push_back(wintest::DialogAnswer{"", IDCANCEL, 0, ""});
    bool dialogActiveAgain = false;
    On("Attribute Properties", [](HWND d) { Click(d, IDC_ATTRIBUTE_PICTURE_OPEN); });
    On("Attribute Properties", [&](HWND d) {
        // The step runs only when the file dialog has closed and this dialog is enabled again;
        // being enabled does not yet mean being active, which is what is checked.
        dialogActiveAgain = GetActiveWindow() == d;
        Click(d, IDCANCEL);
    });
    ClickCell(view, 0, 0);
    Run(IDM_TAXON_ATTRIBUTES);
    EXPECT_TRUE(dialogActiveAgain);
    EXPECT_TRUE(MatrixHasTheKeyboard());
}

// When the window system leaves no window active right after a dialog closed (as an X
// server does when a key typed before the dialog appeared closes it), the program takes
// the activation back, for the dialog beneath as for the frame; later such a loss is
// left alone.
TEST_F(ActivationTest, AnActivationLostToNoWindowJustAfterADialogIsTakenBack) {
    ClickCell(view, 1, 1);
    Play(kPlays[3]);
    // Comes right after the dialog has closed, within the time in which the program still takes
    // the activation back.
    LoseTheActivationToNoWindow();
    EXPECT_TRUE(MatrixHasTheKeyboard());

    bool outerRegained = false;
    On("Character Properties", [](HWND d) { Click(d, IDC_STATE_ADD); });
    On("Character State Properties", [](HWND d) { Click(d, IDCANCEL); });
    On("Character Properties", [&](HWND d) {
        // The same loss while the outer dialog is the current one: here that dialog, and not the
        // frame, has to become active again.
        LoseTheActivationToNoWindow();
        outerRegained = GetActiveWindow() == d && GetForegroundWindow() == d;
        Click(d, IDOK);
    });
    Run(IDM_CHARACTERS);
    EXPECT_TRUE(outerRegained);
    EXPECT_TRUE(MatrixHasTheKeyboard());

    // Waits 200 milliseconds longer than the time allowed for taking the activation back, so this
    // loss must stand: the program must not pull the user back from a window chosen later.
    wintest::PumpFor(kRegainActivationMilliseconds + 200);
    LoseTheActivationToNoWindow();
    EXPECT_NE(GetForegroundWindow(), _hWndFrame);
    // Puts the frame in front again, so that the test does not end with the activation lost.
    SetForegroundWindow(_hWndFrame);
}

}  // namespace
