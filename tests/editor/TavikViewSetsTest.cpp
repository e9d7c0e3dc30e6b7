// Window tests of the character sets (Character Sets with Rename and Edit Set over it),
// the PAUP block dialog and appending the characters of a second file.
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "framework/Controls.h"
#include "framework/ProgressWindow.h"
#include "framework/SpreadSheet.h"
#include "framework/WideFiles.h"
#include "model/NXSet.h"
#include "nexus/CharSetLines.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// The expected values of the tests come from this text. The set "tail" holds only the third
// character, colour; one name has a space and so needs quotes; the PAUP block has an empty line
// between its two commands for the dialog to drop. Appended columns are counted from the three
// here.
const char kMatrix[] =
    "#NEXUS\n"
    "BEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Alpha Beta Gamma; END;\n"
    "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT SYMBOLS=\"01\";\n"
    "  CHARLABELS wings 'body size' colour;\n"
    "  MATRIX Alpha 010 Beta 101 Gamma 000 ;\n"
    "END;\n"
    "BEGIN SETS; CHARSET tail = 3; END;\n"
    "BEGIN PAUP;\nhsearch;\n\noutgroup 1;\nEND;\n";

// Each test gets its own folder and a newly opened matrix. The tests send menu commands to the
// frame and then read the result from the model through File(), so both the dialogs and what they
// store are checked.
class TavikViewSetsTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        path = folder.File("matrix.nex");
        ASSERT_TRUE(wintest::WriteFileBytes(path, kMatrix));
        document = OpenMatrix(path);
        // A fatal failure in SetUp makes googletest skip the test body, which is why the tests can
        // use document and view without checking them for null.
        ASSERT_NE(document, nullptr) << LogText();
        view = document->GetView();
        ASSERT_NE(view, nullptr);
        // Starts from an unmodified document, so a later GetModified() of 1 can only come from the
        // command under test.
        document->SetModified(0);
    }

    NEXUSReaderFile& File() { return document->GetNEXUSFile(); }

    // Reads the lines afresh from the control at each call, as the scripts poll it while the
    // dialogs change. With no such dialog or list the count is 0 and the result is empty, so a
    // caller that indexes the result must first know that the line is there.
    static std::vector<std::string> ListLines(HWND dialog, int id) {
        HWND list = GetDlgItem(dialog, id);
        std::vector<std::string> lines;
        const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = "";
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }

    // Reports the control's own state, even while its dialog is disabled by another one over it. A
    // control that does not exist counts as disabled.
    static bool Enabled(HWND dialog, int id) {
        return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
    }

    wintest::TemporaryFolder folder;
    std::string path;
    TavikDoc* document = nullptr;
    TavikView* view = nullptr;
};

// ADD, Rename (over the sets dialog), Edit Set (over it: every member out disables OK, one
// back enables it), DELETE after the question, and Close; the sets dialog goes on after
// each dialog over it and the frame is enabled again at the end.
TEST_F(TavikViewSetsTest, CharacterSetsWithRenameAndEditOverIt) {
    wintest::DialogAnswerer answerer;
    // The script drives these three dialogs itself. The single Expect is for the question that
    // DELETE asks, which is why Seen() must hold exactly one entry at the end.
    answerer.Ignore("Character Sets");
    answerer.Ignore("Edit Set");
    answerer.Ignore("Rename Set");
    answerer.Expect(IDYES);
    // The windows are looked up at each use, since Edit Set is opened twice and a stored handle
    // would go stale.
    auto sets = [] { return FindDialog("Character Sets"); };
    auto edit = [] { return FindDialog("Edit Set"); };
    // A modal dialog disables the window under it, so an enabled sets dialog has none over it.
    // Edit Set is tested as well because the owner being enabled does not by itself prove that the
    // other window is gone.
    auto setsIdle = [&] { return sets() != nullptr && IsWindowEnabled(sets()) && !edit(); };
    std::vector<std::string> seen;
    // The steps record what they see instead of asserting, and one comparison at the end checks
    // both the values and their order.
    auto note = [&](const std::string& what) { seen.push_back(what); };
    auto selected = [&] {
        return static_cast<int>(SendDlgItemMessageA(sets(), IDC_SETS_LIST, LB_GETCURSEL, 0, 0));
    };

    // The whole script has to be ready before the command is sent: SendMessage returns only after
    // the modal dialog has closed. Each step waits for a condition and then acts, and the
    // condition is mostly the visible result of the step before.
    TimedScript script;
    script.Step(setsIdle, [&] {
        note("start " + ListLines(sets(), IDC_SETS_LIST)[0] +
             " rename=" + (Enabled(sets(), IDC_SETS_RENAME) ? "1" : "0"));
        PostClick(sets(), IDC_SETS_ADD);
    });
    // Waits for the second line rather than for the click, so the selection is read after the new
    // set is in the list: "Untitled" at index 1, below "tail" at 0.
    script.Step([&] { return setsIdle() && ListLines(sets(), IDC_SETS_LIST).size() == 2; },
                [&] {
                    note("added " + ListLines(sets(), IDC_SETS_LIST)[1] + " at " +
                         std::to_string(selected()));
                    PostClick(sets(), IDC_SETS_RENAME);
                });
    script.Step([] { return FindDialog("Rename Set") != nullptr; },
                [&] {
                    HWND rename = FindDialog("Rename Set");
                    char shown[64] = "";
                    // The box must open with the set's present name, here "Untitled", before the
                    // new one replaces it.
                    GetDlgItemTextA(rename, IDC_RENAME_SET_NAME, shown, sizeof shown);
                    note(std::string("rename ") + shown);
                    SetDlgItemTextA(rename, IDC_RENAME_SET_NAME, "wing set");
                    PostClick(rename, IDOK);
                });
    // The renamed set keeps its place: it is looked for at index 1, and the selection is expected
    // there too.
    script.Step([&] { return setsIdle() && ListLines(sets(), IDC_SETS_LIST)[1] == "wing set"; },
                [&] {
                    note("renamed, selected " + std::to_string(selected()));
                    PostClick(sets(), IDC_SETS_EDIT);
                });
    script.Step([&] { return edit() != nullptr && IsWindowEnabled(edit()); },
                [&] {
                    // The new set is empty: every character is on the right.
                    note("edit in=" + std::to_string(ListLines(edit(), IDC_TWO_LIST_LEFT).size()) +
                         " out=" + std::to_string(ListLines(edit(), IDC_TWO_LIST_RIGHT).size()) +
                         " ok=" + (Enabled(edit(), IDOK) ? "1" : "0"));
                    // The order matters: the arrow moves the selected lines, so all must be
                    // selected first. The three characters then go from right to left and the next
                    // step waits for that count.
                    PostClick(edit(), IDC_TWO_LIST_RIGHT_ALL);
                    PostClick(edit(), IDC_TWO_LIST_TO_LEFT);
                });
    script.Step(
        [&] { return edit() != nullptr && ListLines(edit(), IDC_TWO_LIST_LEFT).size() == 3; },
        [&] {
            note(std::string("all in ok=") + (Enabled(edit(), IDOK) ? "1" : "0"));
            // "body size" out again, by a double click on its line.
            HWND left = GetDlgItem(edit(), IDC_TWO_LIST_LEFT);
            SendMessageA(left, LB_SETSEL, FALSE, -1);
            SendMessageA(left, LB_SETSEL, TRUE, 1);
            // Selecting by message sends no notification, so the double click is imitated by the
            // one a list box sends its parent: control id in the low word, code in the high word,
            // list handle in lParam. It is posted so that the step returns before the dialog acts
            // on it.
            PostMessageA(edit(), WM_COMMAND, MAKEWPARAM(IDC_TWO_LIST_LEFT, LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(left));
        });
    script.Step(
        [&] { return edit() != nullptr && ListLines(edit(), IDC_TWO_LIST_LEFT).size() == 2; },
        [&] {
            // The lines keep the character's own number, padded to three places: with number 2
            // out, "  1\twings" and "  3\tcolour" remain, and colour is not renumbered.
            note("left " + ListLines(edit(), IDC_TWO_LIST_LEFT)[0] + "|" +
                 ListLines(edit(), IDC_TWO_LIST_LEFT)[1]);
            PostClick(edit(), IDOK);
        });
    script.Step(setsIdle, [&] {
        note("back, selected " + std::to_string(selected()));
        PostClick(sets(), IDC_SETS_DELETE);
    });
    script.Step([&] { return setsIdle() && ListLines(sets(), IDC_SETS_LIST).size() == 1; },
                [&] {
                    // With the set at index 1 gone, the selection must fall back to the one that
                    // is left, at 0.
                    note("deleted, selected " + std::to_string(selected()));
                    // The first set: Edit over it, every member out disables OK, Cancel.
                    SendDlgItemMessageA(sets(), IDC_SETS_LIST, LB_SETCURSEL, 0, 0);
                    PostClick(sets(), IDC_SETS_EDIT);
                });
    script.Step([&] { return edit() != nullptr && IsWindowEnabled(edit()); },
                [&] {
                    PostClick(edit(), IDC_TWO_LIST_LEFT_ALL);
                    PostClick(edit(), IDC_TWO_LIST_TO_RIGHT);
                });
    script.Step([&] { return edit() != nullptr && ListLines(edit(), IDC_TWO_LIST_LEFT).empty(); },
                [&] {
                    // With the left list empty there is nothing to move to the right, so that
                    // arrow must be disabled along with OK.
                    note(std::string("emptied ok=") + (Enabled(edit(), IDOK) ? "1" : "0") +
                         " right arrow=" + (Enabled(edit(), IDC_TWO_LIST_TO_RIGHT) ? "1" : "0"));
                    // Cancel must throw the emptied list away; the check after the script that
                    // "tail" still holds colour depends on it.
                    PostClick(edit(), IDCANCEL);
                });
    script.Step(setsIdle, [&] { PostClick(sets(), IDOK); });
    // If a step never comes due, the dialogs are closed from the top down, because the sets dialog
    // cannot take its Cancel while another is over it. SendMessage can then return and the test
    // fails instead of hanging.
    script.Start(20000, [&] {
        if (edit() != nullptr) {
            PostClick(edit(), IDCANCEL);
        }
        if (FindDialog("Rename Set") != nullptr) {
            PostClick(FindDialog("Rename Set"), IDCANCEL);
        }
        PostClick(sets(), IDCANCEL);
    });

    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CHARACTER_SETS, 0);
    EXPECT_FALSE(script.GaveUp());
    const std::vector<std::string> expected = {
        "start tail rename=1",         "added Untitled at 1",  "rename Untitled",
        "renamed, selected 1",         "edit in=0 out=3 ok=0", "all in ok=1",
        "left   1\twings|  3\tcolour", "back, selected 1",     "deleted, selected 0",
        "emptied ok=0 right arrow=0",
    };
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen().back().text, "Are you sure you want to delete the set \"wing set\"?");
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_EQ(CharacterSetNames(File()), (std::vector<std::string>{"tail"}));
    // Set 0 is "tail". Its members are read from the model, not from the dialog, to show that the
    // cancelled edit never reached it.
    std::vector<std::string> in, out;
    CharSetToLines(File(), 0, in, out);
    EXPECT_EQ(in, (std::vector<std::string>{"  3\tcolour"}));
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(FindDialog("Character Sets"), nullptr);
}

// ADD alone marks the document modified, even when the dialog is then closed.
TEST_F(TavikViewSetsTest, AddMarksTheDocumentModified) {
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Character Sets");
    TimedScript script;
    script.Step([] { return FindDialog("Character Sets") != nullptr; },
                [] { PostClick(FindDialog("Character Sets"), IDC_SETS_ADD); });
    // Waits on the model instead of the list: the slot after "tail" is null until ADD has stored
    // the new set. Only then is Cancel pressed, so the test shows that Cancel does not take the
    // set back.
    script.Step([&] { return File().GetCharSets()[1] != nullptr; },
                [] { PostClick(FindDialog("Character Sets"), IDCANCEL); });
    script.Start(10000, [] { PostClick(FindDialog("Character Sets"), IDCANCEL); });
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CHARACTER_SETS, 0);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(CharacterSetNames(File()), (std::vector<std::string>{"tail", "Untitled"}));
    EXPECT_EQ(document->GetModified(), 1);
}

// Returns the text as the edit control holds it, with CR LF line ends. The buffer has one place
// more for the terminating null, which GetWindowTextA counts in its size; the string is then cut
// to the characters copied. For the 23 characters of the fixture's block the buffer is 24.
std::string PAUPEditText() {
    HWND dialog = FindDialog("PAUP Block");
    HWND edit = GetDlgItem(dialog, IDC_PAUP_TEXT);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextA(edit, &text[0], static_cast<int>(text.size()))));
    return text;
}

// The block shows without its empty line; OK with it unchanged stores line feeds only.
TEST_F(TavikViewSetsTest, PAUPBlockDropsEmptyLinesAndKeepsLineFeeds) {
    wintest::DialogAnswerer answerer;
    answerer.Ignore("PAUP Block");
    std::string shown;
    TimedScript script;
    script.Step([] { return FindDialog("PAUP Block") != nullptr; },
                [&] {
                    shown = PAUPEditText();
                    PostClick(FindDialog("PAUP Block"), IDOK);
                });
    script.Start(10000, [] { PostClick(FindDialog("PAUP Block"), IDCANCEL); });
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PAUP_BLOCK, 0);
    EXPECT_FALSE(script.GaveUp());
    // A multi-line edit needs CR LF to break a line, so the dialog shows that form while the model
    // must get plain line feeds back. If the conversion on OK were left out, carriage returns
    // would end up in the stored block.
    EXPECT_EQ(shown, "hsearch;\r\noutgroup 1;\r\n");
    EXPECT_STREQ(File().GetPAUPBlockText(), "hsearch;\noutgroup 1;\n");
    EXPECT_EQ(document->GetModified(), 1);
}

// A block of 5,000 characters over 500 lines goes through the dialog whole; text typed
// past the edit's default limit is kept; an empty edit keeps the stored block.
TEST_F(TavikViewSetsTest, PAUPBlockOfAnyLengthComesBackWhole) {
    std::string block;
    // Both limits must be reached. The lines are 12 to 14 bytes long, so 500 of them make 120 +
    // 1170 + 5600 = 6890 bytes and it is the line count that ends the loop.
    for (int i = 0; block.size() < 5000 || i < 500; ++i) {
        block += "outgroup " + std::to_string(i) + ";\n";
        if (i >= 499 && block.size() >= 5000) {
            break;
        }
    }
    ASSERT_GE(block.size(), 5000u);
    File().SetPAUPBlockText(OwnedText(block.c_str()));
    const std::string typed(40000, 'x');
    // The cases run in order on one document, and each starts from what the one before stored.
    // That is why "emptied" expects the typed text and not the first block.
    struct Case {
        const char* name;
        std::function<void(HWND)> change;
        std::string stored;
    } cases[] = {
        {"unchanged", [](HWND) {}, block},
        {"typed past 32K",
         [&](HWND edit) {
             // Selects everything so that the new text replaces the block. EM_REPLACESEL obeys the
             // edit's text limit as typing does, while setting the window text would bypass it and
             // prove nothing about the limit.
             SendMessageA(edit, EM_SETSEL, 0, -1);
             SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
         },
         typed},
        {"emptied", [](HWND edit) { SetWindowTextA(edit, ""); }, typed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wintest::DialogAnswerer answerer;
        answerer.Ignore("PAUP Block");
        TimedScript script;
        script.Step([] { return FindDialog("PAUP Block") != nullptr; },
                    [&] {
                        c.change(GetDlgItem(FindDialog("PAUP Block"), IDC_PAUP_TEXT));
                        PostClick(FindDialog("PAUP Block"), IDOK);
                    });
        script.Start(10000, [] { PostClick(FindDialog("PAUP Block"), IDCANCEL); });
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_PAUP_BLOCK, 0);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(std::string(File().GetPAUPBlockText()), c.stored);
    }
}

// Appending: the other file's rows are matched by taxon name; taxa that differ, a file
// that is not NEXUS and one with a syntax error change nothing and say why in a box; a
// relative picture name of the other file is re-based onto this file's folder.
TEST_F(TavikViewSetsTest, AppendingCharacters) {
    CreateDirectoryA(folder.File("other").c_str(), nullptr);
    // The cases share one document, so columns is the total after the case and not the number
    // added: the first goes from 3 to 5 and the failing ones must leave 5. An empty message means
    // that the append succeeds and no box follows the file dialog.
    struct Case {
        const char* name;
        std::string text;
        int columns;
        std::string message;
    } cases[] = {
        {"same taxa, other order",
         "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Gamma Alpha Beta; END;\n"
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT SYMBOLS=\"01\";\n"
         "  MATRIX Gamma 11 Alpha 01 Beta 00 ; END;\n"
         "BEGIN NOTES; PICTURE CHARACTER=2 PICTURE=leg.gif; END;\n",
         5, ""},
        {"different taxa",
         "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Alpha Beta Delta; END;\n"
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT SYMBOLS=\"01\";\n"
         "  MATRIX Alpha 1 Beta 0 Delta 1 ; END;\n",
         5, "Unable to merge files as they have different taxa"},
        {"not NEXUS", "just some text\n", 5, "It is not a NEXUS file."},
        {"syntax error", "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Alpha Beta; END;\n", 5,
         "Line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string other = folder.File("other\\append.nex");
        ASSERT_TRUE(wintest::WriteFileBytes(other, c.text));
        wintest::DialogAnswerer answerer;
        // The first answer fills in the file dialog and presses OK. A second is queued only where
        // a message is due, so a box after a good append counts as unexpected.
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, other});
        if (!c.message.empty()) {
            answerer.Expect(IDOK);
        }
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_APPEND_CHARACTERS, 0);
        // Handles what is still in the message queue, so that a box which comes late is counted by
        // the check below.
        wintest::PumpFor(30);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
        EXPECT_EQ(File().GetData().GetNumCharacters(), c.columns);
        if (!c.message.empty()) {
            ASSERT_EQ(answerer.Seen().size(), 2u);
            EXPECT_NE(answerer.Seen()[1].text.find(c.message), std::string::npos)
                << answerer.Seen()[1].text;
            // The message about different taxa does not have to name the file; the other ones
            // must. rfind with position 0 is a test for the beginning of the string.
            if (c.message.rfind("Unable", 0) != 0) {
                EXPECT_NE(answerer.Seen()[1].text.find("append.nex"), std::string::npos);
            }
        }
    }
    const Data& data = File().GetData();
    // Gamma is the first row of the appended file but the third here. Matching by position would
    // give Alpha Gamma's 11; matching by name gives it 01, so columns 3 and 4 read 0 and 1.
    EXPECT_STREQ(data.GetAttributeAsString(0, 3, true, true), "0");  // Alpha
    EXPECT_STREQ(data.GetAttributeAsString(0, 4, true, true), "1");
    EXPECT_STREQ(data.GetAttributeAsString(2, 3, true, true), "1");  // Gamma
    // Character 2 of the appended file becomes index 3 + 1 = 4. Its picture lay beside that file,
    // so the name gains the folder "other" when seen from this document's folder.
    EXPECT_STREQ(data.GetIthCharacter(4)->GetPicture(), "other\\leg.gif");
    // The current cell is in the last appended column, and the three failed appends after it have
    // not moved it.
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().x, 4);
    EXPECT_EQ(view->GetColumnButtons()->GetNumCols(), 5);
    EXPECT_NE(LogText().find("Append file is a valid NEXUS file"), std::string::npos);
}

// A Japanese picture name of a file in a Japanese folder is re-based onto this file's
// folder whole, and stays UTF-8 (the code page cannot hold it).
TEST_F(TavikViewSetsTest, AppendingReBasesPictureNamesOfAnyScript) {
    // The name is joined on without a separator, so Path() has to end in one; otherwise the new
    // folder would lie beside the temporary folder and the expected picture name would not hold.
    const std::wstring otherFolder = WidenAnsi(folder.Path().c_str()) + L"\u6A19\u672C";
    ASSERT_TRUE(CreateDirectoryW(otherFolder.c_str(), nullptr));
    const std::wstring other = otherFolder + L"\\append.nex";
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Gamma Alpha Beta; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT SYMBOLS=\"01\";\n"
        "  MATRIX Gamma 1 Alpha 0 Beta 0 ; END;\n"
        "BEGIN NOTES; PICTURE CHARACTER=1 PICTURE=\xE5\x86\x99\xE7\x9C\x9F.gif; END;\n";
    {
        FileOutput out;
        std::string reason;
        ASSERT_TRUE(out.Create(other, CREATE_NEW, false, reason)) << reason;
        out << text;
        // The file is closed, and its result checked, before the command opens it for reading.
        ASSERT_TRUE(out.Close(reason)) << reason;
    }
    const int before = File().GetData().GetNumCharacters();
    wintest::DialogAnswerer answerer;
    // The path goes in as a separate wide string and the narrow field stays empty, since the code
    // page may have no characters for it.
    answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""}, other);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_APPEND_CHARACTERS, 0);
    wintest::PumpFor(30);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    ASSERT_EQ(File().GetData().GetNumCharacters(), before + 1);
    // "specimens\photo.gif" in UTF-8.
    EXPECT_STREQ(File().GetData().GetIthCharacter(before)->GetPicture(),
                 "\xE6\xA8\x99\xE6\x9C\xAC\\\xE5\x86\x99\xE7\x9C\x9F.gif");
}

// Reading the file to append shows its progress in a window that can cancel it (this one
// shows at once): a cancelled append changes nothing and says so in the log.
TEST_F(TavikViewSetsTest, AnAppendCanBeCancelledWhileItReads) {
    const std::string other = folder.File("append.nex");
    ASSERT_TRUE(wintest::WriteFileBytes(
        other,
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Gamma Alpha Beta; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT SYMBOLS=\"01\";\n"
        "  MATRIX Gamma 11 Alpha 01 Beta 00 ; END;\n"));
    const int columns = File().GetData().GetNumCharacters();
    // The delay is shared by all progress windows. With 0 the window appears even for this tiny
    // file, which would otherwise be read before there was anything to cancel.
    VProgressWindow::SetDelay(0);
    wintest::DialogAnswerer answerer;
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, other});
    answerer.Expect(wintest::DialogAnswer{"Appending", IDCANCEL, 0, ""});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_APPEND_CHARACTERS, 0);
    wintest::PumpFor(30);
    // Put back before the first ASSERT that follows, because a failing ASSERT leaves the test at
    // once and later tests would then run with no delay.
    VProgressWindow::SetDelay(1000);
    ASSERT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[1].text.find("Reading \"append.nex\""), std::string::npos)
        << answerer.Seen()[1].text;
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    // A cancelled append must leave no trace: the model and the column strip keep their count, the
    // document stays unmodified, and there is nothing to undo.
    EXPECT_EQ(File().GetData().GetNumCharacters(), columns);
    EXPECT_EQ(view->GetColumnButtons()->GetNumCols(), columns);
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_FALSE(document->GetHistory().CanUndo());
    EXPECT_NE(LogText().find("was cancelled"), std::string::npos);
}

}  // namespace
