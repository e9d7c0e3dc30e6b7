// Window tests of undo and redo in the matrix view: the Edit menu's item texts and
// greying, the lock, the modified flag across a save, and the keys.
#include <cstdlib>
#include <memory>
#include <string>

#include "EditorTestSupport.h"
#include "framework/SpreadSheet.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

class UndoTest : public OpenMatrixFixture {
  protected:
    // The menu's own string is returned, tab and key name included, so expected texts carry
    // "\tCtrl+Z". The buffer starts empty, so an id the menu does not hold gives "" rather than
    // stray bytes.
    static std::string ItemText(UINT id) {
        char text[200] = "";
        GetMenuStringA(_hMenu, id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
};

TEST_F(UndoTest, ItemsNameTheEditAndAreGreyedWithoutOne) {
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo\tCtrl+Z");
    EXPECT_EQ(ItemText(IDM_REDO), "&Redo\tCtrl+Y");
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO));

    // Row 0, column 2 counts from 0 here, while the menu text names the taxon and counts
    // characters from 1, hence "Alpha, 3".
    EnterIntoCell(view, 0, 2, "0");
    EXPECT_EQ(Shown(0, 2), "0");
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo typing in Alpha, 3\tCtrl+Z");
    EXPECT_TRUE(MenuEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO));
    EXPECT_EQ(document->GetModified(), 1);

    Command(IDM_UNDO);
    EXPECT_EQ(Shown(0, 2), "1");
    EXPECT_EQ(view->GetCellStyle(0, 2), 0);  // no longer shown as edited
    EXPECT_EQ(document->GetModified(), 0);   // back as loaded: nothing to save
    // The only edit has moved to the redo side, so Undo is greyed again and Redo carries the
    // edit's name.
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
    EXPECT_EQ(ItemText(IDM_REDO), "&Redo typing in Alpha, 3\tCtrl+Y");
    EXPECT_TRUE(MenuEnabled(IDM_REDO));

    Command(IDM_REDO);
    EXPECT_EQ(Shown(0, 2), "0");
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_TRUE(MenuEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO));
}

TEST_F(UndoTest, ALockedMatrixCannotBeChangedByUndo) {
    EnterIntoCell(view, 1, 0, "0");
    Command(IDM_LOCK);
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
    // The command is given although its item is greyed: the cell must keep its "0" because the
    // command itself refuses, not just because the menu does.
    Command(IDM_UNDO);
    EXPECT_EQ(Shown(1, 0), "0");
    // IDM_LOCK toggles. Unlocking gives the undo back, so neither the lock nor the refused command
    // may drop the recorded edit.
    Command(IDM_LOCK);
    EXPECT_TRUE(MenuEnabled(IDM_UNDO));
    Command(IDM_UNDO);
    EXPECT_EQ(Shown(1, 0), "1");
}

// Modified means "not at the saved point of the history", not "something was undone". The save
// sets that point after one edit. A second edit and its undo return to it (0), a further undo goes
// before it (1) although the matrix is then as first loaded, and the redo reaches it again (0).
TEST_F(UndoTest, ASaveKeepsTheHistoryAndMovesTheUnmodifiedPoint) {
    EnterIntoCell(view, 1, 0, "0");
    Command(IDM_SAVE);
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_TRUE(MenuEnabled(IDM_UNDO));
    EnterIntoCell(view, 2, 0, "1");
    Command(IDM_UNDO);
    EXPECT_EQ(document->GetModified(), 0);
    Command(IDM_UNDO);
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_EQ(Shown(1, 0), "1");
    Command(IDM_REDO);
    EXPECT_EQ(document->GetModified(), 0);
    // Closing now asks nothing: the matrix is as saved.
    EXPECT_EQ(document->CanClose(), 1);
}

TEST_F(UndoTest, AnEntryNotYetStoredIsUndoneFirst) {
    // EnterIntoCell stores its value in the matrix, while TypeIntoCell leaves the text in the cell
    // editor. Both states are needed here: one recorded edit and one pending entry.
    EnterIntoCell(view, 0, 0, "1");
    ClickCell(view, 1, 1);
    TypeIntoCell(view, "2");
    Command(IDM_UNDO);
    // The typed 2 is gone from the editor; the stored 1 stays until the next undo.
    char text[32] = "";
    GetWindowTextA(view->GetSpreadSheet()->GetEditor(), text, sizeof text);
    EXPECT_STREQ(text, "?");
    // The asterisk marks a cell that has a comment. It stays through the edit and its undo, as
    // only the state changes.
    EXPECT_EQ(Shown(0, 0), "1*");
    Command(IDM_UNDO);
    EXPECT_EQ(Shown(0, 0), "0*");
}

// Delete stores a missing value as an edit of its own, named "clearing" and not "typing". The undo
// has to refresh both the matrix and the editor, which still stands on that cell.
TEST_F(UndoTest, DeleteOnACellUndoes) {
    ClickCell(view, 1, 0);
    PressKeyInCell(view, VK_DELETE);
    EXPECT_EQ(Shown(1, 0), "?");
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo clearing Beta gamma, 1\tCtrl+Z");
    Command(IDM_UNDO);
    EXPECT_EQ(Shown(1, 0), "1");
    char text[32] = "";
    GetWindowTextA(view->GetSpreadSheet()->GetEditor(), text, sizeof text);
    EXPECT_STREQ(text, "1");  // the editor shows the value back
    EXPECT_EQ(document->GetModified(), 0);
}

TEST_F(UndoTest, TheStatesANucleotideEntryAddedGoWithItsUndo) {
    TavikDoc* dna = OpenMatrix(CopyDataFile(folder, "dna_g_column.nex"));
    ASSERT_NE(dna, nullptr) << LogText();
    // The reference stays in use across the edit, the undo and the redo, so these must change the
    // matrix in place and not replace the Data object.
    const Data& data = dna->GetNEXUSFile().GetData();
    ASSERT_EQ(data.GetIthCharacter(0)->GetNumStates(), 4);
    EnterIntoCell(dna->GetView(), 0, 0, "T");
    // Storing T also enlarges the character's state list, from 4 to 8. An undo that put back just
    // the cell would leave the extra states behind and they would be saved.
    EXPECT_EQ(data.GetIthCharacter(0)->GetNumStates(), 8);
    Command(IDM_UNDO);
    EXPECT_EQ(data.GetIthCharacter(0)->GetNumStates(), 4);
    EXPECT_STREQ(dna->GetView()->GetCellContents(0, 0), "G");
    Command(IDM_REDO);
    EXPECT_EQ(data.GetIthCharacter(0)->GetNumStates(), 8);
    EXPECT_STREQ(dna->GetView()->GetCellContents(0, 0), "T");
}

// Type into three cells, delete a character (as Delete/Reorder characters does), undo all
// four and save: the file is the one saved before the edits, byte for byte.
TEST_F(UndoTest, FourEditsUndoneSaveTheSameBytes) {
    // Fixes the time for the saves, so that two files written at different moments can be compared
    // byte for byte. The variable is removed again after the second save, so that later tests do
    // not inherit it.
    _putenv("SOURCE_DATE_EPOCH=0");
    // The baseline is the program's own output and not the file as opened, so differences of
    // layout between the two do not count. It also sets the unmodified point before the four
    // edits.
    Command(IDM_SAVE);
    const std::string saved = wintest::ReadFileBytes(path);
    ASSERT_FALSE(saved.empty());
    EnterIntoCell(view, 0, 1, "1");
    EnterIntoCell(view, 1, 2, "0");
    EnterIntoCell(view, 2, 0, "-");
    // The vector lists the old indexes to keep, in their new order: {0, 2} drops character 1 and
    // leaves two columns.
    view->PerformEdit(
        std::make_unique<CharactersReorderEdit>(document->GetNEXUSFile(), std::vector<int>{0, 2}));
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 2);
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo delete 1 character\tCtrl+Z");
    // Undo runs backwards, so the deleted character returns first. The cell edits need that: the
    // one at (1, 2) has its column again only when there are three.
    for (int k = 0; k < 4; ++k) {
        Command(IDM_UNDO);
    }
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 3);
    EXPECT_EQ(document->GetModified(), 0);
    Command(IDM_SAVE);
    _putenv("SOURCE_DATE_EPOCH=");
    EXPECT_EQ(wintest::ReadFileBytes(path), saved);
}

// The dialogs read their controls back into the matrix and record what changed.
TEST_F(UndoTest, DialogChangesAreRecordedWhenTheyChangeSomething) {
    Data& data = document->GetNEXUSFile().GetData();
    // The callback makes the change directly in the matrix, and the call around it records the
    // difference. A change made outside such a call would not be undoable.
    view->RecordTextsChange(ElementEdit::kTaxon, 1, -1, "taxon properties",
                            [&] { data.GetIthTaxon(1)->SetName("Beta"); });
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo taxon properties\tCtrl+Z");
    EXPECT_EQ(view->GetRowLabel(1), std::string("Beta"));
    view->RecordTextsChange(ElementEdit::kCharacter, 0, -1, "character properties", [] {});
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo taxon properties\tCtrl+Z");  // nothing changed
    // Removing the comment takes the asterisk away, so "0*" becomes "0" with the state untouched.
    view->RecordCellChange(0, 0, "cell properties",
                           [&] { data.SetAttributeComment(0, 0, nullptr); });
    EXPECT_EQ(Shown(0, 0), "0");
    view->RecordStatesChange(2, "new state", [&] {
        CharacterState* state = new CharacterState;
        state->SetName("blue");
        data.GetIthCharacter(2)->AddState(state);
    });
    EXPECT_EQ(data.GetNumStates(2), 3);
    // Four changes were offered but three undos suffice, as the empty one left no entry. Had it
    // left one, the third undo would not reach the taxon's name.
    for (int k = 0; k < 3; ++k) {
        Command(IDM_UNDO);
    }
    EXPECT_EQ(data.GetNumStates(2), 2);
    EXPECT_EQ(Shown(0, 0), "0*");
    EXPECT_EQ(view->GetRowLabel(1), std::string("Beta gamma"));
    EXPECT_EQ(document->GetModified(), 0);
}

TEST_F(UndoTest, CharacterSetEditsUndo) {
    NEXUSReaderFile& file = document->GetNEXUSFile();
    view->DoAddSet(nullptr);
    EXPECT_EQ(ItemText(IDM_UNDO), "&Undo new set\tCtrl+Z");
    // The pointer is kept to check identity: undoing the deletion, and later redoing the addition,
    // must bring back this very object and not a copy. The history therefore has to keep a removed
    // set alive.
    NXObject* added = file.GetCharSets()[0];
    ASSERT_NE(added, nullptr);
    view->DoDeleteSet(0);
    EXPECT_EQ(file.GetCharSets()[0], nullptr);
    Command(IDM_UNDO);
    EXPECT_EQ(file.GetCharSets()[0], added);
    Command(IDM_UNDO);
    EXPECT_EQ(file.GetCharSets()[0], nullptr);
    EXPECT_EQ(document->GetModified(), 0);
    Command(IDM_REDO);
    EXPECT_EQ(file.GetCharSets()[0], added);
}

TEST_F(UndoTest, RedoHasTwoKeys) {
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), "VApp");
    ASSERT_NE(table, nullptr);
    ACCEL keys[64];
    const int count = CopyAcceleratorTableA(table, keys, 64);
    bool controlY = false;
    bool controlShiftZ = false;
    bool controlZ = false;
    for (int k = 0; k < count; ++k) {
        // The flags are masked out one by one because fVirt also holds others, such as FVIRTKEY.
        // Shift is tested both ways, so that Ctrl+Y and Ctrl+Shift+Z are told apart.
        const bool control = (keys[k].fVirt & FCONTROL) != 0;
        const bool shift = (keys[k].fVirt & FSHIFT) != 0;
        if (keys[k].cmd == IDM_REDO && control && !shift && keys[k].key == 'Y') {
            controlY = true;
        }
        if (keys[k].cmd == IDM_REDO && control && shift && keys[k].key == 'Z') {
            controlShiftZ = true;
        }
        if (keys[k].cmd == IDM_UNDO) {
            controlZ = true;
        }
    }
    EXPECT_TRUE(controlY);
    EXPECT_TRUE(controlShiftZ);
    EXPECT_TRUE(controlZ);
    // The status bar's hint for Redo.
    char hint[128] = "";
    // The hint is the string resource with the same id as the command, so the two must keep the
    // same number.
    LoadStringA(GetModuleHandleA(nullptr), IDM_REDO, hint, sizeof hint);
    EXPECT_STREQ(hint, "Redo the last operation undone");
}

// Undo and redo of a change of cells make its cell the current one, so that the user sees
// what came back.
TEST_F(UndoTest, UndoAndRedoGoToTheChangedCell) {
    EnterIntoCell(view, 2, 1, "1");
    // Moves the current cell away first. Otherwise it would still be at the edited cell and the
    // checks below would prove nothing.
    ClickCell(view, 0, 0);
    Command(IDM_UNDO);
    // In the current cell y is the row and x the column, the reverse of the (row, column) order of
    // the helpers.
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 2);
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().x, 1);
    char text[32] = "";
    GetWindowTextA(view->GetSpreadSheet()->GetEditor(), text, sizeof text);
    EXPECT_STREQ(text, "-");  // the value that came back
    ClickCell(view, 1, 2);
    Command(IDM_REDO);
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().y, 2);
    EXPECT_EQ(view->GetSpreadSheet()->GetCurrentCell().x, 1);
    EXPECT_EQ(Shown(2, 1), "1");
}

}  // namespace
