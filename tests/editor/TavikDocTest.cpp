// Window tests of the matrix document: New, opening NEXUS files (and the reading log's
// lines when that fails), saving with a backup, and the Hennig86 and DELTA imports.
#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

#include "AllocationLimit.h"
#include "EditorTestSupport.h"
#include "framework/Files.h"
#include "framework/Preferences.h"
#include "framework/ProgressWindow.h"
#include "framework/SpreadSheet.h"
#include "framework/WideFiles.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"
#include "resources/resource.h"

namespace {

using TavikDocTest = EditorFixture;

// The title is copied into a 256-byte buffer that starts empty, so a view that fills in nothing
// compares as an empty string. The tests below rely on the title being the bare file name without
// its folder, or "Untitled".
std::string ViewTitle(TavikDoc* document) {
    char title[256] = "";
    document->GetView()->GetTitle(title, sizeof title);
    return title;
}

// GetMenuState returns -1, here 0xFFFFFFFF, when no item has the command, so this tells whether
// the first recent-file entry exists, whatever its state. MF_BYCOMMAND also searches the submenus,
// so the test need not know which menu holds the entry.
bool HasRecentFile() {
    return GetMenuState(_hMenu, IDM_RECENT_FIRST, MF_BYCOMMAND) != 0xFFFFFFFF;
}

// New is sent, not posted, so the document and its view exist when SendMessageA returns and no
// messages have to be pumped first. The checks then go from the document to its data and on to the
// three windows that show it.
TEST_F(TavikDocTest, NewGivesAnUntitledModifiedMatrixOfThreeTaxaAndOneCharacter) {
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(ViewTitle(document), "Untitled");
    EXPECT_EQ(document->GetModified(), 1);
    const Data& data = document->GetNEXUSFile().GetData();
    EXPECT_EQ(data.GetNumTaxa(), 3);
    EXPECT_EQ(data.GetNumCharacters(), 1);
    // The document and its data each keep a modified flag, and a new matrix must set both; Save
    // clears both again, as the save test checks.
    EXPECT_TRUE(data.GetModified());
    TavikView* view = document->GetView();
    EXPECT_EQ(view->GetSpreadSheet()->GetNumRows(), 3);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 1);
    // The row and column buttons are grids of their own beside the sheet, so their counts are
    // checked separately: 3 taxa give 3 row buttons and 1 character gives 1 column button.
    EXPECT_EQ(view->GetRowButtons()->GetNumRows(), 3);
    EXPECT_EQ(view->GetColumnButtons()->GetNumCols(), 1);
    EXPECT_STREQ(view->GetRowLabel(0), "Taxon 1");
    // Rows and columns count from 0, so (2, 0) is the only character of the last taxon, which
    // starts out as unknown.
    EXPECT_STREQ(view->GetCellContents(2, 0), "?");
    EXPECT_EQ(Frame()->GetCurrentDoc(), document);
}

// Follows one successful open through everything it should touch: the title, the grid and its
// buttons, the text of each cell, the folder, the lines in the log and the recent files.
TEST_F(TavikDocTest, OpenFillsTheGridInTheEditorsForm) {
    const std::string path = DataFile("editor_cells.nex");
    TavikDoc* document = OpenMatrix(path);
    ASSERT_NE(document, nullptr) << LogText();
    EXPECT_EQ(ViewTitle(document), "editor_cells.nex");
    EXPECT_EQ(document->GetModified(), 0);
    TavikView* view = document->GetView();
    EXPECT_EQ(view->GetSpreadSheet()->GetNumRows(), 3);
    EXPECT_EQ(view->GetSpreadSheet()->GetNumCols(), 3);
    EXPECT_EQ(view->GetSpreadSheet()->GetCharsPerCell(), 4);
    EXPECT_EQ(view->GetRowButtons()->GetNumRows(), 3);
    EXPECT_EQ(view->GetColumnButtons()->GetNumCols(), 3);
    const char* labels[] = {"Alpha", "Beta gamma", "Gamma"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_STREQ(view->GetRowLabel(row), labels[row]);
    }
    // Rows of the file: 0{02}1, 1?0, 0-(01); a note on (0, 0), a picture on (1, 2).
    const char* cells[3][3] = {{"0*", "0/2", "1"}, {"1", "?", "0\xA4"}, {"0", "-", "0+1"}};
    // The grid shows states in a form of its own. In row 0, {02} becomes "0/2", and in row 2, (01)
    // becomes "0+1". The note adds an asterisk to the 0 of cell (0, 0), and the picture adds the
    // byte 0xA4 to the 0 of cell (1, 2).
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            EXPECT_STREQ(view->GetCellContents(row, col), cells[row][col]);
            EXPECT_EQ(view->GetCellStyle(row, col), 0);
        }
    }
    // The folder keeps its closing backslash: rfind gives the position of the last one, and the +
    // 1 takes it into the substring.
    EXPECT_STREQ(view->GetFolder(), path.substr(0, path.rfind('\\') + 1).c_str());
    const std::string log = LogText();
    EXPECT_NE(log.find("Open \"" + path + "\"\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Is a valid NEXUS file\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Entering CHARACTERS block"), std::string::npos) << log;
    EXPECT_TRUE(HasRecentFile());
}

// Each case gives the text the log must gain and the start of the reason in the box. An empty
// reason still checks the box's opening words and the path, because the search text then ends
// after the colon and space.
TEST_F(TavikDocTest, FilesThatAreNotReadOpenNothingAndSayWhy) {
    struct Case {
        const char* file;
        std::string expected;
        std::string reason;
    };
    const Case cases[] = {
        {"not_nexus.txt", "Invalid file\r\n", "it is not a NEXUS file"},
        {"parse_error_line3.nex", "Error: ", ""},
        {"no_such_file.nex", "Cannot open the file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = DataFile(c.file);
        // The log keeps growing over the cases, so its text is taken before each open and only
        // what follows it is searched. Otherwise the lines of an earlier file could satisfy a
        // later case.
        const std::string before = LogText();
        // A box says why: the reader's refusal offers the repairing reading where that
        // opens the file (No opens nothing); the others name the file and the reason.
        wintest::DialogAnswerer answerer;
        // The answer has to be queued before the open, because the box is modal and OpenMatrix
        // does not return until it is closed. The parse error brings a question, declined here
        // with No; the other two boxes only have OK.
        answerer.Expect(c.expected == "Error: " ? IDNO : IDOK);
        EXPECT_EQ(OpenMatrix(path), nullptr);
        const std::string added = LogText().substr(before.size());
        // Position 0 means that the line naming the file comes first, before any line about what
        // went wrong with it.
        EXPECT_EQ(added.find("Open \"" + path + "\"\r\n"), 0u) << added;
        EXPECT_NE(added.find(c.expected), std::string::npos) << added;
        // This is an ASSERT because the next line indexes the first box, which must exist for
        // that.
        ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
        const std::string& box = answerer.Seen()[0].text;
        if (c.expected == "Error: ") {
            EXPECT_EQ(box,
                      "\"parse_error_line3.nex\" could not be opened: Expecting a taxon name "
                      "(line 3, column 34).\n\nIt opens with repairs, which read what other "
                      "programs write; the log lists each repair.\n\nOpen it with repairs?");
        } else {
            EXPECT_EQ(box.find("Could not open \"" + path + "\": " + c.reason), 0u) << box;
        }
    }
    // The parse error names the offending token and where it is.
    const std::string log = LogText();
    EXPECT_NE(log.find(", offending token = \""), std::string::npos) << log;
    EXPECT_NE(log.find("Line 3, column"), std::string::npos) << log;
    // None of the three failures may leave an empty document behind or add its path to the recent
    // files, unlike the successful open in the test above.
    EXPECT_EQ(MatrixCount(), 0);
    EXPECT_FALSE(HasRecentFile());
}

// A file whose reading runs out of memory opens nothing and says so; the matrix opened
// before stays, and the next file opens as usual.
TEST_F(TavikDocTest, AnOpenThatRunsOutOfMemorySaysSoAndTheOtherDocumentsStay) {
    // Declared first, so that it is destroyed last and outlives the objects below that use its
    // files.
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("long_name.nex");
    // The taxon name alone is 3,000,000 characters, well over the 1,048,576 bytes allowed below,
    // so the reading has to fail on it although the file itself is valid.
    ASSERT_TRUE(wintest::WriteFileBytes(
        path, "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT SYMBOLS=\"01\"; MATRIX " +
                  std::string(3000000, 'n') + " 1; END;\n"));
    // Opened before the limit is set, so that there is a finished document whose survival can be
    // checked after the failure.
    TavikDoc* first = OpenMatrix(DataFile("editor_cells.nex"));
    ASSERT_NE(first, nullptr) << LogText();
    const std::string before = LogText();
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    TavikDoc* failed = nullptr;
    {
        // The limit lasts only for this block. The checks after it build strings and need memory
        // themselves, and the same file is opened once more without the limit further down.
        AllocationLimit limit(1024 * 1024);
        failed = OpenMatrix(path);
    }
    EXPECT_EQ(failed, nullptr);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("not enough memory"), std::string::npos)
        << answerer.Describe();
    const std::string added = LogText().substr(before.size());
    EXPECT_NE(added.find("there is not enough memory to read it"), std::string::npos) << added;
    // Only the first matrix is left: the failed open must take its half-made document away again.
    EXPECT_EQ(MatrixCount(), 1);
    EXPECT_EQ(first->GetNEXUSFile().GetData().GetNumTaxa(), 3);
    // The same file now opens, which shows that the failure came from the limit and left nothing
    // behind that blocks a second try. The last check also covers this open, since it must bring
    // up no box.
    EXPECT_NE(OpenMatrix(path), nullptr) << LogText();
    EXPECT_EQ(MatrixCount(), 2);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// Edits one cell, saves through the menu command and checks the three results: the cleared
// modified state, the backup and the new file. The work is done on a copy, because Save overwrites
// the file it opened.
TEST_F(TavikDocTest, SaveWritesTheFileAndKeepsABackup) {
    wintest::TemporaryFolder folder;
    const std::string path = CopyDataFile(folder, "editor_cells.nex");
    // Read before anything is changed, to be compared with the backup after the save.
    const std::string original = wintest::ReadFileBytes(path);
    TavikDoc* document = OpenMatrix(path);
    ASSERT_NE(document, nullptr) << LogText();
    // Cell (1, 1) holds "?" in this file, so entering "1" is a real change, which marks the
    // document modified and makes Save available.
    EnterIntoCell(document->GetView(), 1, 1, "1");
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_TRUE(MenuEnabled(IDM_SAVE));

    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_FALSE(document->GetNEXUSFile().GetModified());
    EXPECT_FALSE(MenuEnabled(IDM_SAVE));
    // The backup must equal the file as it was before the save, byte for byte, and not the edited
    // matrix.
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of editor_cells.nex")), original);

    // The saved file reads back with the edited cell and everything else as it was.
    NEXUSReaderFile saved;
    // Opened in binary mode so that the C++ library does not translate line ends and the reader
    // gets the bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    ASSERT_EQ(LoadNEXUS(saved, in, path.c_str()), 0);
    const Data& data = saved.GetData();
    ASSERT_EQ(data.GetNumTaxa(), 3);
    ASSERT_EQ(data.GetNumCharacters(), 3);
    EXPECT_STREQ(data.GetAttributeAsString(1, 1, true, false), "1");
    EXPECT_STREQ(data.GetAttributeAsString(0, 1, true, false), "0/2");
    // The asterisk of cell (0, 0) and the 0xA4 of cell (1, 2) show that the note and the picture
    // went through the save too, and not only the states.
    EXPECT_STREQ(data.GetAttributeAsString(0, 0, true, false), "0*");
    EXPECT_STREQ(data.GetAttributeAsString(1, 2, true, false), "0\xA4");
    // The NEXUS text is saved byte for byte: every line ends in a single line feed.
    const std::string bytes = wintest::ReadFileBytes(path);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_NE(bytes.find("\n\nBEGIN TAXA;\n\tDIMENSIONS NTAX=3;\n"), std::string::npos) << bytes;
}

// A file another program wrote: Open refuses it and says that Open with Repairs reads it;
// read with repairs it opens modified, and Save writes the strict form with its TREES
// block as it stood.
TEST_F(TavikDocTest, OpenWithRepairsReadsWhatOpenRefusesAndSavesTheStrictForm) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("other.nex");
    // One string serves both as part of the input and as the text expected after the save, so any
    // reformatting of the block fails the test.
    const std::string trees = "BEGIN TREES;\n\tTREE t = (a,b);\nEND;";
    ASSERT_TRUE(wintest::WriteFileBytes(
        path,
        "#NEXUS\nBEGIN TAXA; TITLE Taxa; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT INTERLEAVE=NO SYMBOLS=\"012\";\n"
        "MATRIX a 02 b 1?; END;\n" +
            trees + "\n"));
    std::string before = LogText();
    {
        // The answerer exists only for this refused open. The opening with repairs further down is
        // expected to show no box and runs without one.
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDNO);
        EXPECT_EQ(OpenMatrix(path), nullptr);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
    std::string added = LogText().substr(before.size());
    EXPECT_NE(added.find("The file opens with repairs (File > Open with Repairs...); the first: "
                         "line 2, column 13: TITLE command kept (a save writes it later in the "
                         "block)\r\n"),
              std::string::npos)
        << added;

    before = LogText();
    // The steps of an open are made by hand here, and their order matters: the document is
    // created, given its reading options, then read, and only a document that was read gets a
    // window.
    TavikDoc* document = static_cast<TavikDoc*>(Frame()->GetNewDoc());
    ReadingOptions repairing;
    repairing.repair = true;
    // Must come before Open, which does the reading; options set afterwards would be too late for
    // this file.
    document->SetReadingOptions(repairing);
    ASSERT_EQ(document->Open(path.c_str()), 0) << LogText();
    Frame()->NewWindow(document);
    wintest::PumpFor(50);
    added = LogText().substr(before.size());
    EXPECT_NE(added.find("\tRepaired at line 2, column 13: TITLE command kept"), std::string::npos)
        << added;
    // No cell was edited. The repairs alone make the document modified, because its content is no
    // longer what the file holds, and so Save is offered at once.
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_TRUE(MenuEnabled(IDM_SAVE));
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(document->GetModified(), 0);
    NEXUSReaderFile saved;
    std::ifstream in(path, std::ios::binary);
    // Read without any repairing options, so a result of 0 shows that the saved file is in the
    // strict form that the original was not.
    ASSERT_EQ(LoadNEXUS(saved, in, path.c_str()), 0) << wintest::ReadFileBytes(path);
    EXPECT_STREQ(saved.GetData().GetAttributeAsString(0, 1, true, false), "2");
    EXPECT_NE(wintest::ReadFileBytes(path).find("\n" + trees + "\n"), std::string::npos);
    // The backup has to hold the other program's text, including the TITLE command that caused the
    // refusal.
    EXPECT_NE(wintest::ReadFileBytes(folder.File("Backup of other.nex")).find("TITLE Taxa"),
              std::string::npos);
    // The kept TITLE command has moved from the start of its block to the end, after the semicolon
    // that closes the list before it, which is the place the log's message announced.
    EXPECT_NE(wintest::ReadFileBytes(path).find("\t\t;\n\tTITLE Taxa;\nENDBLOCK;\n"),
              std::string::npos);
}

// Yes in the box of a refused file opens it with repairs, in a modified document.
TEST_F(TavikDocTest, TheBoxOfARefusedFileOpensItWithRepairs) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("other.nex");
    // The TITLE command in the TAXA block is what makes the plain reading refuse this file, as in
    // the test above.
    ASSERT_TRUE(wintest::WriteFileBytes(
        path,
        "#NEXUS\nBEGIN TAXA; TITLE Taxa; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"));
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDYES);
    TavikDoc* document = OpenMatrix(path);
    ASSERT_NE(document, nullptr) << LogText() << answerer.Describe();
    // One box in all: after Yes, the repairing reading has to finish without asking anything else.
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(MatrixCount(), 1);
    EXPECT_EQ(document->GetModified(), 1);
    // The list of repairs stays with the file after the opening, which sets this document apart
    // from one that was opened plainly.
    EXPECT_FALSE(document->GetNEXUSFile().GetRepairs().empty());
    EXPECT_EQ(ViewTitle(document), "other.nex");
}

// A block the plain Open cannot follow to its end is named in a box at open, which offers
// the repairing reading that keeps it: No opens the file without it, Yes with it.
TEST_F(TavikDocTest, ABlockLeftOutAtOpenIsSaidInABoxThatOffersRepairs) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("trees.nex");
    const std::string trees = "BEGIN TREES; TREE t = (a,b);; END;";
    ASSERT_TRUE(wintest::WriteFileBytes(
        path,
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n" +
            trees + "\n"));
    // The same file is opened once for each answer, so it has to be closed at the end of each
    // round: opening a file that is still open only activates its window and gives no new
    // document.
    for (int button : {IDNO, IDYES}) {
        SCOPED_TRACE(button == IDYES ? "Yes" : "No");
        wintest::DialogAnswerer answerer;
        answerer.Expect(button);
        TavikDoc* document = OpenMatrix(path);
        // Both answers give a document here, unlike the box of a refused file, where No opens
        // nothing.
        ASSERT_NE(document, nullptr) << LogText() << answerer.Describe();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_NE(answerer.Seen()[0].text.find(
                      "\"trees.nex\" was opened, but not all of it could be read; a save leaves "
                      "out:\n\nThe TREES block of line 4 could not be read to its end"),
                  std::string::npos)
            << answerer.Seen()[0].text;
        EXPECT_NE(answerer.Seen()[0].text.find("Open it with repairs instead?"), std::string::npos);
        const NEXUSReaderFile& file = document->GetNEXUSFile();
        // With Yes the TREES block is kept as text and counts as 1; with No it is absent, and a
        // save would drop it.
        EXPECT_EQ(file.GetKeptBlocks().size(), button == IDYES ? 1u : 0u);
        EXPECT_EQ(file.GetReadingOptions().repair, button == IDYES);
        if (button == IDYES) {
            answerer.Expect(IDNO);  // closing the repaired, modified document asks to save
        }
        // After No the document is unmodified and closes without a question. After Yes the repairs
        // have modified it, so the answer queued above is needed.
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        wintest::PumpFor(20);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
}

// A kept command that numbers characters in a form that cannot be renumbered is left out of
// a save after a character is deleted, and a box names it.
TEST_F(TavikDocTest, ASaveNamesTheKeptCommandsItLeavesOut) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("kept.nex");
    ASSERT_TRUE(wintest::WriteFileBytes(
        path,
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT;\nELIMINATE 3;\n"
        "MATRIX a 010 b 101; END;\nBEGIN ASSUMPTIONS; EXSET x = 2-3; END;\n"));
    TavikDoc* document = OpenMatrix(path);
    ASSERT_NE(document, nullptr) << LogText();
    // The list names the old characters to keep, counted from 0, in their new order. {0, 2} drops
    // the second of the three, so the old character 3 becomes character 2, and the 3 in ELIMINATE
    // no longer fits the matrix.
    document->GetView()->PerformEdit(
        std::make_unique<CharactersReorderEdit>(document->GetNEXUSFile(), std::vector<int>{0, 2}));
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(
        answerer.Seen()[0].text.find("\n\nELIMINATE command of the CHARACTERS block (line 4)"),
        std::string::npos)
        << answerer.Seen()[0].text;
    // Leaving a command out does not make the save fail: the file is written and the document
    // counts as saved.
    EXPECT_EQ(document->GetModified(), 0);
    const std::string saved = wintest::ReadFileBytes(path);
    EXPECT_EQ(saved.find("ELIMINATE"), std::string::npos) << saved;
    // The set was 2-3. The old character 2 is gone and the old 3 is now 2, so the set shrinks to a
    // single 2.
    EXPECT_NE(saved.find("\tEXSET x = 2;\n"), std::string::npos) << saved;
}

// A matrix made by New has no path, so the Save command has to go through the file dialog before
// it can write, and the document then takes its title from the chosen name.
TEST_F(TavikDocTest, SavingANewMatrixAsksForANameFirst) {
    wintest::TemporaryFolder folder;
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr);
    // Save is offered for a matrix that has no file yet.
    EXPECT_TRUE(MenuEnabled(IDM_SAVE));
    const std::string path = folder.File("fresh.nex");
    wintest::DialogAnswerer answerer;
    // Puts the path into the dialog's name box and presses OK. It is queued first because the
    // dialog runs inside the SendMessageA call below, which returns only when the save is over.
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_EQ(ViewTitle(document), "fresh.nex");
    NEXUSReaderFile saved;
    std::ifstream in(path, std::ios::binary);
    ASSERT_EQ(LoadNEXUS(saved, in, path.c_str()), 0) << wintest::ReadFileBytes(path);
    // The saved file holds the matrix that New made, 3 taxa by 1 character, although nothing was
    // entered into it.
    EXPECT_EQ(saved.GetData().GetNumTaxa(), 3);
    EXPECT_EQ(saved.GetData().GetNumCharacters(), 1);
}

// The title shows where the matrix came from, but the document has no path of its own. Were the
// imported path taken over, Save would write NEXUS text over the Hennig86 file.
TEST_F(TavikDocTest, HennigImportTitlesTheViewButKeepsTheDocumentUntitled) {
    const std::string path = DataFile("hennig86_small.ss");
    wintest::DialogAnswerer answerer;
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_HENNIG, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr) << LogText();
    EXPECT_EQ(ViewTitle(document), "hennig86_small.ss");
    EXPECT_TRUE(document->IsUntitled());
    const Data& data = document->GetNEXUSFile().GetData();
    EXPECT_EQ(data.GetNumTaxa(), 3);
    EXPECT_EQ(data.GetNumCharacters(), 4);
    // Checks a cell with more than one state: the first taxon has states 1 and 2 in the third
    // character, shown with the same plus sign as in a matrix read from NEXUS.
    EXPECT_STREQ(document->GetView()->GetCellContents(0, 2), "1+2");
    EXPECT_EQ(document->GetView()->GetSpreadSheet()->GetNumCols(), 4);

    // Save asks for a NEXUS name; cancelling leaves it untitled.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    // The count covers both dialogs of this test, the import's open dialog and the one that Save
    // has just shown.
    EXPECT_EQ(answerer.Seen().size(), 2u);
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// The import's open dialog takes a Japanese name put into its name box (typing one with
// xdotool under Wine loses characters, so the end-to-end scripts cannot).
TEST_F(TavikDocTest, HennigImportTakesAJapaneseNameFromTheOpenDialog) {
    wintest::TemporaryFolder folder;
    // Only the folder comes from narrow text. The Japanese name is appended as wide characters, so
    // it does not depend on whether the system's code page can hold it.
    const std::wstring path = WidenAnsi(folder.Path().c_str()) + L"\u7532\u866B.ss";
    // FALSE lets CopyFileW replace an existing file; the wide call is needed for the name of the
    // target.
    ASSERT_TRUE(
        CopyFileW(WidenAnsi(DataFile("hennig86_small.ss").c_str()).c_str(), path.c_str(), FALSE));
    wintest::DialogAnswerer answerer;
    // The text of a DialogAnswer is narrow, so it is left empty and the real path is given as the
    // separate wide argument.
    answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""}, path);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_HENNIG, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr) << LogText();
    // The same counts as for the file under its plain name, so the copy was found and read through
    // its wide path.
    EXPECT_EQ(document->GetNEXUSFile().GetData().GetNumTaxa(), 3);
    EXPECT_EQ(document->GetNEXUSFile().GetData().GetNumCharacters(), 4);
}

// Two ways for an import to end without a document. The bad file must be reported in the log and
// in a box; the cancelled dialog must leave no trace at all.
TEST_F(TavikDocTest, AHennigFileThatFailsOrACancelledDialogOpensNothing) {
    wintest::DialogAnswerer answerer;
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl,
                                          DataFile("hennig86_bad_symbol.ss")});
    // The second answer is for the box that reports the failure, which comes up after the file
    // dialog has been answered.
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_HENNIG, 0);
    EXPECT_EQ(MatrixCount(), 0);
    EXPECT_NE(LogText().find("Error importing file\r\n"), std::string::npos) << LogText();
    // A box names the file and why it was not imported, besides the log.
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[1].text.rfind("Could not import \"hennig86_bad_symbol.ss\": ", 0), 0u)
        << answerer.Seen()[1].text;
    // The box has to give the actual reason, so these general words must not appear in it.
    EXPECT_EQ(answerer.Seen()[1].text.find("the import failed"), std::string::npos)
        << answerer.Seen()[1].text;

    // The whole log is compared, so any line written for a cancelled import would fail the test.
    const std::string before = LogText();
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_HENNIG, 0);
    EXPECT_EQ(MatrixCount(), 0);
    EXPECT_EQ(LogText(), before);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// The DELTA dialog, driven as a person would: characters, items and specs files chosen in
// turn (OK waits for all three), the items file dialog cancelled once (OK waits again).
TEST_F(TavikDocTest, DELTAImportWaitsForTheThreeFiles) {
    const std::string chars = DataFile("delta_small/chars");
    const std::string items = DataFile("delta_small/items");
    const std::string specs = DataFile("delta_small/specs");
    wintest::DialogAnswerer answerer;
    // The script below drives this dialog, so the answerer must leave it alone and answer only the
    // file dialogs that open on top of it.
    answerer.Ignore("Import DELTA");
    // Answers are used in the order they are queued, so they have to match the clicks of the
    // script: characters, items, specs, then the items dialog twice, first cancelled and then
    // answered.
    for (const std::string& file : {chars, items, specs}) {
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, file});
    }
    answerer.Expect(IDCANCEL);
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, items});

    // The window is looked up afresh on each call, because it does not exist until the import
    // command has opened it.
    auto dialog = [] { return FindDialog("Import DELTA"); };
    auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog(), id)) != FALSE; };
    auto text = [&](int id) {
        char shown[256] = "";
        GetDlgItemTextA(dialog(), id, shown, sizeof shown);
        return std::string(shown);
    };
    // While a file dialog is open, the DELTA dialog that owns it is disabled. An enabled window
    // therefore means that the last file dialog has closed and the next step may look at the
    // result.
    auto idle = [&] { return dialog() != nullptr && IsWindowEnabled(dialog()); };
    // The steps only write down what they see. The list is compared as a whole after the import,
    // so a step that was skipped or ran out of turn shows up as well.
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) { seen.push_back(what); };

    TimedScript script;
    // Each step pairs a condition with an action, which runs once the condition holds. This has to
    // happen from a timer, because the test itself is held in the SendMessageA call below while
    // the dialog is open.
    script.Step(idle, [&] {
        note(std::string("start ok=") + (enabled(IDOK) ? "1" : "0") +
             " items=" + (enabled(IDC_DELTA_ITEMS_OPEN) ? "1" : "0") +
             " chars=" + (enabled(IDC_DELTA_CHARS_OPEN) ? "1" : "0"));
        PostClick(dialog(), IDC_DELTA_CHARS_OPEN);
    });
    // Being idle is not enough, as the dialog is also idle before the click takes effect. The name
    // that appears in the dialog proves that a file was chosen.
    script.Step([&] { return idle() && !text(IDC_DELTA_CHARS_NAME).empty(); },
                [&] {
                    // The first "chars" is only a label and the second is the name the dialog
                    // shows, without its folder. Choosing the characters file enables the items
                    // button, while the specs button goes on waiting for the items file.
                    note("chars " + text(IDC_DELTA_CHARS_NAME) +
                         " items=" + (enabled(IDC_DELTA_ITEMS_OPEN) ? "1" : "0") +
                         " specs=" + (enabled(IDC_DELTA_SPECS_OPEN) ? "1" : "0"));
                    PostClick(dialog(), IDC_DELTA_ITEMS_OPEN);
                });
    script.Step([&] { return idle() && !text(IDC_DELTA_ITEMS_NAME).empty(); },
                [&] {
                    note(std::string("items ok=") + (enabled(IDOK) ? "1" : "0"));
                    PostClick(dialog(), IDC_DELTA_SPECS_OPEN);
                });
    script.Step([&] { return idle() && !text(IDC_DELTA_SPECS_NAME).empty(); },
                [&] {
                    note(std::string("specs ok=") + (enabled(IDOK) ? "1" : "0"));
                    PostClick(dialog(), IDC_DELTA_ITEMS_OPEN);
                });
    // Cancelling the file dialog clears the items name chosen earlier, so here an empty name marks
    // the end of the step, and OK must be disabled again.
    script.Step([&] { return idle() && text(IDC_DELTA_ITEMS_NAME).empty(); },
                [&] {
                    note(std::string("items cancelled ok=") + (enabled(IDOK) ? "1" : "0"));
                    PostClick(dialog(), IDC_DELTA_ITEMS_OPEN);
                });
    // OK is enabled again only when the items file has been chosen a second time, so its state
    // alone is condition enough.
    script.Step([&] { return idle() && enabled(IDOK); },
                [&] {
                    note("ok");
                    PostClick(dialog(), IDOK);
                });
    // If the steps are not through after 20 seconds, the dialog is cancelled. Without that, the
    // SendMessageA call below would not return and the test would hang.
    script.Start(20000, [&] { PostClick(dialog(), IDCANCEL); });

    // Returns only after the dialog has closed and the import is done, so the checks that follow
    // need no waiting.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_DELTA, 0);
    EXPECT_FALSE(script.GaveUp());
    const std::vector<std::string> expected = {
        "start ok=0 items=0 chars=1",
        "chars chars items=1 specs=0",
        "items ok=0",
        "specs ok=1",
        "items cancelled ok=0",
        "ok",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr) << LogText();
    EXPECT_EQ(ViewTitle(document), "Untitled");
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_GT(document->GetNEXUSFile().GetData().GetNumTaxa(), 0);
    EXPECT_GT(document->GetNEXUSFile().GetData().GetNumCharacters(), 0);
    // The number of taxa is kept both in the file and in its data, and the import has to set the
    // two alike.
    EXPECT_EQ(document->GetNEXUSFile().GetNumTaxa(),
              document->GetNEXUSFile().GetData().GetNumTaxa());
    // The modal dialog disabled the frame while it was open; it must be usable again afterwards.
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
}

// Cancelling before any file is chosen must leave no document, no line in the log and no disabled
// frame.
TEST_F(TavikDocTest, ACancelledDELTADialogOpensNothing) {
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Import DELTA");
    TimedScript script;
    script.Step([] { return FindDialog("Import DELTA") != nullptr; },
                [] { PostClick(FindDialog("Import DELTA"), IDCANCEL); });
    script.Start(10000, [] {});
    const std::string before = LogText();
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_DELTA, 0);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(MatrixCount(), 0);
    EXPECT_EQ(LogText(), before);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
}

// DELTA files that do not read open nothing; a box names them and says why, besides the log.
TEST_F(TavikDocTest, DELTAFilesThatFailSayWhyInABox) {
    wintest::TemporaryFolder folder;
    const std::string chars = folder.File("chars");
    const std::string items = folder.File("items");
    const std::string specs = folder.File("specs");
    ASSERT_TRUE(
        wintest::WriteFileBytes(chars, wintest::ReadFileBytes(DataFile("delta_small/chars"))));
    // The characters and specs files are copies of good ones. Only this items file is at fault: it
    // holds one item heading without the *ITEM DESCRIPTIONS directive, which the box is expected
    // to mention.
    ASSERT_TRUE(wintest::WriteFileBytes(items, "# A/\n"));
    ASSERT_TRUE(
        wintest::WriteFileBytes(specs, wintest::ReadFileBytes(DataFile("delta_small/specs"))));
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Import DELTA");
    for (const std::string& file : {chars, items, specs}) {
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, file});
    }
    // After the three file dialogs, a fourth answer closes the box that reports the failure.
    answerer.Expect(IDOK);
    auto dialog = [] { return FindDialog("Import DELTA"); };
    auto idle = [&] { return dialog() != nullptr && IsWindowEnabled(dialog()); };
    // True when a file dialog has closed with a file chosen. The buffer starts empty, so a dialog
    // that is not there yet counts as having no name.
    auto named = [&](int id) {
        char shown[256] = "";
        GetDlgItemTextA(dialog(), id, shown, sizeof shown);
        return idle() && shown[0] != '\0';
    };
    TimedScript script;
    script.Step(idle, [&] { PostClick(dialog(), IDC_DELTA_CHARS_OPEN); });
    script.Step([&] { return named(IDC_DELTA_CHARS_NAME); },
                [&] { PostClick(dialog(), IDC_DELTA_ITEMS_OPEN); });
    script.Step([&] { return named(IDC_DELTA_ITEMS_NAME); },
                [&] { PostClick(dialog(), IDC_DELTA_SPECS_OPEN); });
    script.Step(
        [&] { return named(IDC_DELTA_SPECS_NAME) && IsWindowEnabled(GetDlgItem(dialog(), IDOK)); },
        [&] { PostClick(dialog(), IDOK); });
    script.Start(20000, [&] { PostClick(dialog(), IDCANCEL); });

    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_DELTA, 0);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(MatrixCount(), 0);
    EXPECT_NE(LogText().find("Error importing DELTA files"), std::string::npos) << LogText();
    // Three file dialogs and one message make four, so the message is the entry with index 3.
    ASSERT_EQ(answerer.Seen().size(), 4u) << answerer.Describe();
    const std::string& box = answerer.Seen()[3].text;
    EXPECT_EQ(box.rfind("Could not import the DELTA files \"chars\": ", 0), 0u) << box;
    EXPECT_NE(box.find("*ITEM DESCRIPTIONS"), std::string::npos) << box;
    // The box opens with the name of the characters file, but the reason must name the file that
    // actually failed.
    EXPECT_NE(box.find("in \"items\""), std::string::npos) << box;
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
}

}  // namespace

namespace {

// The active MDI child as the client window reports it. The result is a window handle, so it can
// be compared directly with the handle of a view or of the log.
HWND ActiveChild() {
    return reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
}

// The first matrix gets an edit that is not saved, then another window is put in front. Opening
// the file again must bring the first window back and must not read the file anew, which would
// lose the edit.
TEST_F(TavikDocTest, OpeningAFileThatIsOpenActivatesItsWindow) {
    wintest::TemporaryFolder folder;
    const std::string path = CopyDataFile(folder, "editor_cells.nex");
    TavikDoc* first = OpenMatrix(path);
    ASSERT_NE(first, nullptr) << LogText();
    EnterIntoCell(first->GetView(), 1, 1, "1");
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    // Makes sure that the new matrix is in front; otherwise the activation checked below could
    // pass without anything having happened.
    ASSERT_NE(ActiveChild(), first->GetView()->GetHandle());
    // The same file again, named with forward slashes and another case: no second window.
    std::string other = path;
    for (char& c : other) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char gives for letters outside ASCII.
        c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // No new document is made, so the helper has none to return; the window was activated all the
    // same.
    EXPECT_EQ(OpenMatrix(other), nullptr);
    // The two are the first matrix and the one from New.
    EXPECT_EQ(MatrixCount(), 2);
    EXPECT_EQ(ActiveChild(), first->GetView()->GetHandle());
    EXPECT_EQ(first->GetModified(), 1);
    EXPECT_STREQ(first->GetView()->GetCellContents(1, 1), "1");
}

// A matrix another program changed while the log was active is read again on coming back
// to its window, when the user agrees; the window keeps its place.
TEST_F(TavikDocTest, AMatrixAnotherProgramChangedIsReadAgainOnComingBack) {
    wintest::TemporaryFolder folder;
    const std::string path = CopyDataFile(folder, "editor_cells.nex");
    TavikDoc* first = OpenMatrix(path);
    ASSERT_NE(first, nullptr) << LogText();
    HWND log = LogDoc()->GetLogWindow()->GetHandle();
    // Leaves the matrix by activating the log, so that the change on disk happens while another
    // window is in front.
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(log), 0);
    std::string text = wintest::ReadFileBytes(path);
    // The new name is one letter shorter, so the size of the file changes as well as its content.
    text.replace(text.find("Alpha"), 5, "Alfa");
    ASSERT_TRUE(wintest::WriteFileBytes(path, text));
    wintest::DialogAnswerer answerer;
    // Queued before the matrix is activated, since the question comes up because of that
    // activation.
    answerer.Expect(IDYES);
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(first->GetView()->GetHandle()), 0);
    wintest::PumpFor(100);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(answerer.Seen()[0].text.find("has been changed by another program"),
              std::string::npos);
    EXPECT_EQ(MatrixCount(), 1);
    // The document is looked up again, because the new reading may have replaced the object. The
    // pointer in first is not used from here on.
    TavikDoc* again = NewestMatrix();
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->GetView()->GetRowLabel(0), "Alfa");
    EXPECT_EQ(again->GetModified(), 0);
    EXPECT_EQ(ActiveChild(), again->GetView()->GetHandle());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// A matrix file with a Japanese name in a folder whose path is longer than 260 characters
// opens, takes an entry and saves with its backup; a failed open says why in a box.
TEST_F(TavikDocTest, AMatrixOpensAndSavesUnderAnyPathWindowsAccepts) {
    wintest::TemporaryFolder folder;
    std::wstring deep = WidenAnsi(folder.Path().c_str());
    // Each level adds 50 letters and a backslash, so six levels add 306 characters, which is
    // already past 260 without the temporary folder in front. CreateDirectoryW makes only the last
    // folder of a path, hence one call for each level.
    for (int level = 0; level < 6; ++level) {
        deep += std::wstring(50, static_cast<wchar_t>(L'a' + level)) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(FileSystemPath(deep).c_str(), nullptr));
    }
    const std::wstring path = deep + L"\u7532\u866B.nex";
    {
        // The file is written in a block of its own, so that it is closed before the editor opens
        // it. CREATE_NEW fails if the file already exists.
        FileOutput out;
        std::string reason;
        ASSERT_TRUE(out.Create(path, CREATE_NEW, false, reason)) << reason;
        out << wintest::ReadFileBytes(DataFile("editor_cells.nex"));
        ASSERT_TRUE(out.Close(reason)) << reason;
    }
    // The frame is given the wide path directly, because OpenMatrix is used with narrow strings,
    // which may be unable to hold this name.
    Frame()->OpenFilePath(path);
    wintest::PumpFor(50);
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr) << LogText();
    // The document keeps the path as it was given, without any form that may be needed to reach a
    // long path on disk.
    EXPECT_EQ(document->GetFilePath(), path);
    EnterIntoCell(document->GetView(), 1, 1, "1");
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(document->GetModified(), 0);
    // The project's own input class takes the wide path, so it replaces the std::ifstream that the
    // other tests use to read back a saved file.
    FileInput in;
    std::string reason;
    ASSERT_TRUE(in.Open(path, reason)) << reason;
    NEXUSReaderFile saved;
    ASSERT_EQ(LoadNEXUS(saved, in, "saved"), 0);
    EXPECT_STREQ(saved.GetData().GetAttributeAsString(1, 1, true, false), "1");
    EXPECT_TRUE(StampOfFile(deep + L"Backup of \u7532\u866B.nex").exists);

    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    // The name differs from the existing file only in its ending, so the folder is found and it is
    // the file itself that is missing.
    Frame()->OpenFilePath(deep + L"\u7532\u866B-missing.nex");
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text.find("Could not open \""), 0u) << answerer.Seen()[0].text;
    EXPECT_EQ(MatrixCount(), 1);
}

// Reading a file shows its progress in a window that can cancel it (this one shows at
// once): a cancelled open opens nothing, says so in the log and asks nothing more.
TEST_F(TavikDocTest, AnOpenCanBeCancelledInItsProgressWindow) {
    wintest::TemporaryFolder folder;
    const std::string path = CopyDataFile(folder, "editor_cells.nex");
    // With a delay of 0 the progress window appears even for this small file, which would
    // otherwise be read before there was anything to cancel.
    VProgressWindow::SetDelay(0);
    wintest::DialogAnswerer answerer;
    // This answer is meant for the progress window, known by "Opening", and presses its Cancel
    // button while the reading runs.
    answerer.Expect(wintest::DialogAnswer{"Opening", IDCANCEL, 0, ""});
    EXPECT_EQ(OpenMatrix(path), nullptr);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("Reading \"editor_cells.nex\""), std::string::npos);
    EXPECT_NE(LogText().find("was cancelled"), std::string::npos);
    EXPECT_EQ(MatrixCount(), 0);
    // The second open shows the progress window too, as the delay is still 0. Now it is left
    // alone, so the reading runs to its end.
    answerer.Ignore("Opening");
    EXPECT_NE(OpenMatrix(path), nullptr);
    // The delay belongs to the class and not to one window, so it is set back for the tests that
    // run after this one.
    VProgressWindow::SetDelay(1000);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// The imported matrix exists in no NEXUS file yet, so it counts as modified from the start. Both
// the close and the save are cancelled in turn, and the document has to survive each of them.
TEST_F(TavikDocTest, AnImportedMatrixIsModifiedAndClosingItAsks) {
    const std::string path = DataFile("hennig86_small.ss");
    wintest::DialogAnswerer answerer;
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_IMPORT_HENNIG, 0);
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr) << LogText();
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_TRUE(document->GetNEXUSFile().GetData().GetModified());
    const std::string log = LogText();
    EXPECT_NE(log.find("Import Hennig86 \"" + path + "\"\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Imported 3 taxa and 4 characters\r\n"), std::string::npos) << log;
    // Save is offered; closing asks whether to save, naming the window as its title shows
    // it; Cancel keeps the matrix.
    EXPECT_TRUE(MenuEnabled(IDM_SAVE));
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[1].text,
              "Document \"hennig86_small.ss\" has been modified.\n\nSave before closing?");
    // The cancelled question has stopped the closing, so the matrix is still there for the save
    // below.
    EXPECT_EQ(MatrixCount(), 1);
    // Save of the imported matrix asks for a name, as Save as does.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    ASSERT_EQ(answerer.Seen().size(), 3u);
    // The caption tells the file dialog of Save from the question about closing.
    EXPECT_NE(answerer.Seen()[2].caption.find("Save"), std::string::npos);
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// A file keeps the case of the path it was opened by: in the document, the recent files
// and the question when it closes.
TEST_F(TavikDocTest, PathsKeepTheCaseTheUserGaveThem) {
    wintest::TemporaryFolder folder;
    // Capitals in the name and in the extension show up any step that turns the path to lower
    // case.
    const std::string path = folder.File("Mixed Case Beetles.NEX");
    ASSERT_TRUE(
        wintest::WriteFileBytes(path, wintest::ReadFileBytes(DataFile("editor_cells.nex"))));
    TavikDoc* document = OpenMatrix(path);
    ASSERT_NE(document, nullptr) << LogText();
    EXPECT_STREQ(document->GetFileName(), path.c_str());
    char entry[kMruEntrySize];
    // Position 0 is the newest entry of the recent files, which must be the file just opened, with
    // its full path unchanged.
    ASSERT_TRUE(GetMenuItem(lpMruMenu, 0, 0, entry, sizeof entry));
    EXPECT_STREQ(entry, path.c_str());
    EnterIntoCell(document->GetView(), 1, 1, "1");
    wintest::DialogAnswerer answerer;
    // Cancel keeps the document open; only the wording of the question matters here.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(answerer.Seen()[0].text.find("\"Mixed Case Beetles.NEX\""), std::string::npos)
        << answerer.Seen()[0].text;
}

// A name typed without an extension gets .nex: "fresh" is entered and "fresh.nex" must be both the
// file on disk and the title of the view.
TEST_F(TavikDocTest, SavingAnUntitledMatrixAddsTheNEXUSExtension) {
    wintest::TemporaryFolder folder;
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TavikDoc* document = NewestMatrix();
    ASSERT_NE(document, nullptr);
    wintest::DialogAnswerer answerer;
    answerer.Expect(
        wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, folder.File("fresh")});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_TRUE(FileExists(folder.File("fresh.nex").c_str()));
    EXPECT_EQ(ViewTitle(document), "fresh.nex");
}

// A new matrix is put in front first, so that the log has to come forward by itself when the open
// fails.
TEST_F(TavikDocTest, AFailedOpenBringsTheLogToTheFrontWithItsErrorInView) {
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    ASSERT_NE(ActiveChild(), LogDoc()->GetLogWindow()->GetHandle());
    wintest::DialogAnswerer answerer;
    // The parse error is one that the repairing reading could get past, so the box is a question;
    // No leaves the open failed.
    answerer.Expect(IDNO);
    EXPECT_EQ(OpenMatrix(DataFile("parse_error_line3.nex")), nullptr);
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(ActiveChild(), LogDoc()->GetLogWindow()->GetHandle());
    // The caret is at the end, after the error lines.
    HWND text = LogDoc()->GetLogWindow()->GetEditWindow();
    DWORD start = 0;
    DWORD end = 0;
    // The two positions are fetched through pointers, because the return value of EM_GETSEL packs
    // them into 16 bits each, which is too little for a long log.
    SendMessageA(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(static_cast<int>(end), GetWindowTextLengthA(text));
    EXPECT_NE(LogText().find("Line 3, column"), std::string::npos);
}

// A Hennig86 or TNT file given to Open opens nothing; a box and the log say what it is
// and which command reads it. A text that is neither gets the box of any failed open.
TEST_F(TavikDocTest, OpenSaysAHennig86OrTNTFileIsReadByImport) {
    wintest::TemporaryFolder folder;
    // The flag says whether the file must be recognised. The first three differ in what stands
    // before the matrix: nothing, other commands, or a UTF-8 byte order mark with XREAD in
    // capitals. The last begins with a TNT word but has no xread, so it must not be taken for a
    // matrix.
    const struct {
        const char* name;
        const char* text;
        bool box;
    } cases[] = {
        {"plain.ss", "xread\n2 1\na 01\n;\n", true},
        {"tnt.tnt", "nstates 8;\nxread\n2 1\n&[num]\na 01\n;\nproc/;\n", true},
        {"mark.ss", "\xEF\xBB\xBFXREAD 1 1 a 0 ;", true},
        {"words.txt", "nstates of a text that is no matrix", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        // The stream is a temporary object that closes at the end of the statement, so the text is
        // on disk before the open below.
        std::ofstream(path, std::ios::binary) << c.text;
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        EXPECT_EQ(OpenMatrix(path), nullptr);
        const std::string said = std::string("\"") + c.name +
                                 "\" is a TNT/Hennig86 file, not a NEXUS file: use File > "
                                 "Import > Hennig86... to read it.";
        ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
        if (c.box) {
            EXPECT_NE(answerer.Seen()[0].text.find(said), std::string::npos) << answerer.Describe();
            // The log still holds the lines of the earlier cases, but the message includes the
            // file's name, so only this case can match.
            EXPECT_NE(LogText().find(said), std::string::npos) << LogText();
        } else {
            EXPECT_NE(answerer.Seen()[0].text.find("it is not a NEXUS file"), std::string::npos)
                << answerer.Describe();
        }
    }
    EXPECT_EQ(MatrixCount(), 0);
}

// Valid NEXUS files, one empty and one with trees only. They do open, unlike files that cannot be
// read, but the user is told in a box and in the log why there is nothing in the grid.
TEST_F(TavikDocTest, AFileWithoutAMatrixSaysSoInTheLogAndABox) {
    wintest::TemporaryFolder folder;
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"bare.nex", "#NEXUS\n"},
        {"trees.nex", "#NEXUS\nBEGIN TREES;\n\tTREE one = (a,(b,c));\nEND;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        std::ofstream(path, std::ios::binary) << c.text;
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        ASSERT_NE(OpenMatrix(path), nullptr) << LogText();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        const std::string said = std::string("\"") + c.name + "\" holds no matrix";
        EXPECT_NE(answerer.Seen()[0].text.find(said), std::string::npos) << answerer.Seen()[0].text;
        EXPECT_NE(LogText().find(said), std::string::npos) << LogText();
    }
}

// Collects the letter after the & of each menu on the bar and fails when one comes up twice, since
// Alt with that letter would then no longer lead to a single menu.
TEST_F(TavikDocTest, EveryMenuOfTheBarHasItsOwnAltLetter) {
    std::string letters;
    const int count = GetMenuItemCount(_hMenu);
    // GetMenuItemCount returns -1 for an invalid menu, and the loop would then check nothing, so
    // too small a count ends the test here.
    ASSERT_GT(count, 5);
    for (int k = 0; k < count; ++k) {
        char text[64] = "";
        GetMenuStringA(_hMenu, k, text, sizeof text, MF_BYPOSITION);
        const char* mark = std::strchr(text, '&');
        // An entry without a marked letter cannot clash with another and is passed over.
        if (mark == nullptr || mark[1] == '\0') {
            continue;
        }
        // Turned to capitals because Alt takes no notice of case: a menu marked with f and one
        // marked with F would clash.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(mark[1])));
        EXPECT_EQ(letters.find(letter), std::string::npos) << text;
        letters += letter;
    }
    EXPECT_NE(letters.find('T'), std::string::npos) << "Sets is reached with Alt+T";
}

TEST_F(TavikDocTest, TheHennigImportOffersTheNamesItsFilesHave) {
    // The filter is not accessible from outside the dialog class, so a small derived class hands
    // it out. Nothing is shown on the screen in this test.
    struct VisibleHennigFile : VHennigFile {
        const char* Filter() const { return filter; }
    } file;
    file.SetCreator(nullptr);
    // Copying into a std::string stops at the first null character, so the three patterns have to
    // stand in the filter before any null.
    const std::string filter = file.Filter();
    for (const char* pattern : {"*.ss", "*.hen", "*.tnt"}) {
        EXPECT_NE(filter.find(pattern), std::string::npos) << pattern;
    }
}

}  // namespace
