/*
 * Feeds short NEXUS texts through LoadText into a NEXUSReaderFile and checks what comes out: the
 * matrix, states, notes, sets, log lines and error positions. The tests on the Loaded fixture work
 * on one shared sample text, read afresh for each test, while the others build the text their case
 * needs. Where messages matter, a CapturedLog is alive while the calls run and its text is
 * compared afterwards. Numbers in the NEXUS texts mostly count from 1, whereas the matrix
 * accessors count from 0, so most expectations shift by one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/NXSet.h"
#include "nexus/ErrorMessages.h"
#include "tests/TestSupport.h"

namespace {

// The text mixes valid content with two notes that have no target (state 9 of character 3, and
// taxon 7). SetUp requires result 0, so such notes must not make a reading fail. Changing a cell,
// label or note here changes the expectations of several Loaded tests.
const char kFile[] =
    "#NEXUS\n"
    "BEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Alpha 'Beta gamma' Delta; END;\n"
    "BEGIN CHARACTERS; DIMENSIONS NCHAR=4;\n"
    "  FORMAT MISSING=? GAP=- SYMBOLS=\"012\";\n"
    "  CHARLABELS wings _ tail;\n"
    "  STATELABELS 1 absent present, 3 _ long;\n"
    "  MATRIX\n"
    "    Alpha        0 2 ? (01)\n"
    "    'Beta gamma' 1 0 - {12}\n"
    "    Delta        ? 0 ? 1\n"
    "  ;\n"
    "END;\n"
    "BEGIN ASSUMPTIONS; TYPESET * t = ORD: 2; END;\n"
    "BEGIN NOTES;\n"
    "  TEXT TAXON=1 CHARACTER=2 TEXT=x;\n"
    "  TEXT TAXON=2 TEXT='wing''s edge';\n"
    "  TEXT CHARACTER=3 STATE=1 TEXT='long tail';\n"
    "  TEXT CHARACTER=3 STATE=9 TEXT='no such state';\n"
    "  TEXT TAXON=7 TEXT='no such taxon';\n"
    "  PICTURE CHARACTER=1 PICTURE=wing.gif;\n"
    "END;\n"
    "BEGIN SETS; CHARSET tail = 3 4; END;\n"
    "BEGIN PAUP;\nhsearch;\nEND;\n";

// Collects the cells of zero-based taxon t in character order. Comparing the whole vector also
// catches a wrong number of characters, which cell-by-cell checks would miss.
std::vector<std::string> Row(const Data& data, int t) {
    std::vector<std::string> cells;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        cells.push_back(data.GetAttributeAsString(t, c, true, true));
    }
    return cells;
}

// GoogleTest makes a new fixture object for each test, so a test may change file without affecting
// the next. A failed ASSERT in SetUp keeps the test body from running on a half-read file. log is
// declared before file, so it is constructed first and destroyed last.
struct Loaded : ::testing::Test {
    void SetUp() override { ASSERT_EQ(LoadText(file, kFile), 0) << log.Text(); }
    CapturedLog log;
    NEXUSReaderFile file;
};

TEST_F(Loaded, BuildsTheMatrix) {
    const Data& data = file.GetData();
    ASSERT_EQ(data.GetNumTaxa(), 3);
    ASSERT_EQ(data.GetNumCharacters(), 4);
    EXPECT_STREQ(data.GetIthTaxonName(1), "Beta gamma");
    EXPECT_EQ(Row(data, 0), (std::vector<std::string>{"0", "2", "?", "(01)"}));
    EXPECT_EQ(Row(data, 1), (std::vector<std::string>{"1", "0", "-", "{12}"}));
    EXPECT_STREQ(data.GetIthCharacter(0)->GetName(), "wings");
    // The "_" in CHARLABELS leaves the name null, not empty, so code that uses a character's name
    // must allow for a null pointer.
    EXPECT_EQ(data.GetIthCharacter(1)->GetName(), nullptr);
    EXPECT_STREQ(data.GetIthCharacter(0)->GetIthState(1)->GetName(), "present");
    EXPECT_EQ(data.GetIthCharacter(0)->GetType(), Character::kUnordered);
    // TYPESET gives ORD to character 2, which is index 1; index 0 is not listed and stays
    // unordered.
    EXPECT_EQ(data.GetIthCharacter(1)->GetType(), Character::kOrdered);
    EXPECT_EQ(data.GetAttribute(1, 2)->GetType(), Attribute::kInapplicable);
    EXPECT_EQ(data.GetAttribute(2, 0)->GetType(), Attribute::kMissing);
    EXPECT_STREQ(data.GetMissingChar() == '?' ? "ok" : "no", "ok");
    EXPECT_EQ(file.GetNumTaxa(), 3);
    EXPECT_EQ(file.GetNumChar(), 4);
}

// The number of states is the larger of two counts: the labelled states, and the highest symbol
// used plus one. Unused symbols below the highest still count, so the cells 2, 0, 0 give three
// states.
TEST_F(Loaded, CompletesStatesForUsedSymbols) {
    const Data& data = file.GetData();
    EXPECT_EQ(data.GetNumStates(0), 2);  // labelled absent, present
    EXPECT_EQ(data.GetNumStates(1), 3);  // symbols 0 and 2: states 0, 1 and 2
    EXPECT_EQ(data.GetNumStates(2), 2);  // only ? and -, but two states labelled
    // Sets count by their highest member: the cells (01), {12} and 1 reach symbol 2, hence three
    // states.
    EXPECT_EQ(data.GetNumStates(3), 3);
    // A "_" in STATELABELS gives the state the name "Untitled", unlike a "_" in CHARLABELS, which
    // leaves a character's name null.
    EXPECT_STREQ(data.GetIthCharacter(2)->GetIthState(0)->GetName(), "Untitled");
    EXPECT_STREQ(data.GetIthCharacter(2)->GetIthState(1)->GetName(), "long");
}

TEST_F(Loaded, AttachesNotesPicturesSetsAndPaupText) {
    const Data& data = file.GetData();
    EXPECT_STREQ(data.GetAttributeComment(0, 1), "x");
    EXPECT_STREQ(data.GetIthTaxon(1)->GetComment(), "wing's edge");
    // CHARACTER=3 counts from 1 and becomes index 2, but STATE=1 is already the zero-based index
    // of the state.
    EXPECT_STREQ(data.GetIthCharacter(2)->GetIthState(1)->GetComment(), "long tail");
    EXPECT_STREQ(data.GetIthCharacter(0)->GetPicture(), "wing.gif");
    ASSERT_TRUE(file.HasCharSets());
    // The cast is unchecked and relies on the list of character sets holding NXCharSet objects.
    // The ASSERT before it stops the test if there is no first element.
    NXCharSet* set = static_cast<NXCharSet*>(file.GetCharSets().FirstElement());
    EXPECT_STREQ(set->GetName(), "tail");
    // A set keeps the character numbers as the file writes them, counted from 1, not matrix
    // indexes.
    EXPECT_TRUE(set->IsElement(3));
    EXPECT_TRUE(set->IsElement(4));
    // The PAUP text is kept verbatim from just after the block's opening semicolon up to END, line
    // breaks included.
    EXPECT_STREQ(file.GetPAUPBlockText(), "\nhsearch;\n");
    EXPECT_STREQ(file.GetAttributeAsString(1, 3, 1), "{12}");
}

TEST_F(Loaded, WritesTheReadingLog) {
    const std::string& text = log.Text();
    // rfind with position 0 can match only at the start, so this tests that the log begins with
    // the text. The tabs show the nesting: block, command, statement.
    EXPECT_EQ(text.rfind("Open \"test.nex\"\n\nIs a valid NEXUS file\nEntering TAXA block...\n"
                         "\tEntering DIMENSIONS command...\n\t\tEntering NTAX statement...\n"
                         "\tEntering TAXLABELS command...\n\tEntering ENDBLOCK command...\n"
                         "Entering CHARACTERS block...\n",
                         0),
              0u)
        << text;
    // Each entry is searched for on its own, so the order between entries is not checked, only the
    // order within one. The entry with NOTES directly before SETS shows that the notes without a
    // target leave no line in the log.
    for (const char* line :
         {"\t\tEntering MISSING statement...\n", "\tEntering CHARLABELS command...\n",
          "\tEntering STATELABELS command...\n", "\tEntering MATRIX command...\n",
          "Entering ASSUMPTIONS block...\n\tEntering TYPESET command...\n",
          "Entering NOTES block...\nEntering SETS block...\n"
          "\tEntering CHARSET command...\n\tEntering ENDBLOCK command...\n"
          "Entering PAUP block...\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(text.find("Ignoring"), std::string::npos);
}

// New names continue the numbering: with three taxa present, the first added one has index 3 and
// is called "Taxon 4". The added character starts with two states.
TEST_F(Loaded, GrowsWithNumberedTaxaAndCharacters) {
    file.AddNewTaxa(2);
    file.AddNewCharacters(1);
    const Data& data = file.GetData();
    ASSERT_EQ(data.GetNumTaxa(), 5);
    ASSERT_EQ(data.GetNumCharacters(), 5);
    EXPECT_STREQ(data.GetIthTaxonName(3), "Taxon 4");
    EXPECT_STREQ(data.GetIthTaxonName(4), "Taxon 5");
    EXPECT_STREQ(data.GetIthCharacter(4)->GetName(), "Character 5");
    EXPECT_EQ(data.GetNumStates(4), 2);
    EXPECT_EQ(Row(data, 4), (std::vector<std::string>{"?", "?", "?", "?", "?"}));
    // This cell lies where the added row meets the added column, so it checks that characters
    // added after taxa also reach the new rows.
    EXPECT_EQ(data.GetAttribute(4, 4)->GetType(), Attribute::kMissing);
    EXPECT_EQ(file.GetNumTaxa(), 5);
    EXPECT_EQ(file.GetNumChar(), 5);
}

TEST_F(Loaded, DropsDeletedCharactersFromSets) {
    // These are the zero-based indexes of the characters that stay, while the set holds numbers
    // counted from 1. Character 3 is index 2, which is not listed, so it leaves the set; character
    // 4 is index 3 and stays, still under its old number.
    const int kept[] = {0, 3};
    file.UpdateCharactersInCharSets(kept, 2);
    NXCharSet* set = static_cast<NXCharSet*>(file.GetCharSets().FirstElement());
    EXPECT_FALSE(set->IsElement(3));
    EXPECT_TRUE(set->IsElement(4));
    file.DeleteCharSet(0);
    EXPECT_FALSE(file.HasCharSets());
}

TEST_F(Loaded, ModifiedFollowsFileAndMatrix) {
    EXPECT_FALSE(file.GetModified());
    // Either flag is enough to make the file modified. The matrix's flag is cleared again before
    // the file's own is set, so the last check depends on the file's flag alone.
    file.GetData().SetModified(true);
    EXPECT_TRUE(file.GetModified());
    file.GetData().SetModified(false);
    file.SetModified(1);
    EXPECT_TRUE(file.GetModified());
    EXPECT_STREQ(file.GetFileName(), "test.nex");
}

// The second file lists B before A, so matching taxa must ignore both order and case. The third
// has c in place of b and must be refused.
TEST(NEXUSReaderFile, ChecksAndAppendsAnotherFilesCharacters) {
    NEXUSReaderFile first;
    NEXUSReaderFile second;
    NEXUSReaderFile third;
    ASSERT_EQ(LoadText(first,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=1; FORMAT;"
                       " MATRIX a 0 b 1; END;"),
              0);
    ASSERT_EQ(LoadText(second,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=2; FORMAT;"
                       " MATRIX B 11 A 0(01); END;"),
              0);
    ASSERT_EQ(LoadText(third,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=1; FORMAT;"
                       " MATRIX a 0 c 1; END;"),
              0);
    // Created after the three loads, so it holds only the messages of the comparisons. The exact
    // match below also shows that a successful comparison logs nothing.
    CapturedLog log;
    EXPECT_TRUE(first.HasSameTaxa(&second));
    EXPECT_FALSE(first.HasSameTaxa(&third));
    EXPECT_EQ(log.Text(), "***Taxon 2 not found\n");
    ASSERT_TRUE(first.AppendCharacters(second.GetData()));
    // Rows are matched by name: taxon a takes the cells of A.
    EXPECT_EQ(Row(first.GetData(), 0), (std::vector<std::string>{"0", "0", "(01)"}));
    EXPECT_EQ(Row(first.GetData(), 1), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(first.GetNumChar(), 3);
}

// The exact log shows that unequal counts end the comparison with one message, with no line for a
// taxon not found.
TEST(NEXUSReaderFile, DifferentNumbersOfTaxaAreNoMatch) {
    NEXUSReaderFile three;
    NEXUSReaderFile four;
    three.NewMatrix(3, 1);
    four.NewMatrix(4, 1);
    CapturedLog log;
    EXPECT_FALSE(three.HasSameTaxa(&four));
    EXPECT_EQ(log.Text(), "***Files have different numbers of taxa\n");
}

// The first column holds only ? and -, and has no labels, yet it gets one state, not none. The
// second uses symbol 1 and gets two.
TEST(NEXUSReaderFile, ColumnOfMissingCellsGetsOneState) {
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=2; FORMAT;"
                       " MATRIX a ?1 b -1; END;"),
              0);
    EXPECT_EQ(file.GetData().GetNumStates(0), 1);
    EXPECT_EQ(file.GetData().GetNumStates(1), 2);
}

TEST(NEXUSReaderFile, EveryUsedStateExists) {
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1;"
                       " FORMAT SYMBOLS=\"0~9A~P\"; MATRIX a K; END;"),
              0);
    // The ten digits take indexes 0 to 9 and A is 10, so K is 20 and needs 21 states.
    EXPECT_EQ(file.GetData().GetNumStates(0), 21);
    NEXUSReaderFile tooMany;
    CapturedLog log;
    // R has index 27 and would need 28 states. The error token is R, so the refusal comes at the
    // cell, inside the set, and not at the symbol list, which goes on to T.
    EXPECT_EQ(LoadText(tooMany,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2;"
                       " FORMAT SYMBOLS=\"0~9A~T\"; MATRIX a 0(1R); END;"),
              53);
    EXPECT_STREQ(tooMany.GetErrorToken(), "R");
}

TEST(NEXUSReaderFile, ASymbolRangeTakesOnlyCharactersAListCanHoldAndSavesSo) {
    // 9~B spans : ; < = > (punctuation a symbol list cannot hold) and ? and @.
    NEXUSReaderFile file;
    // The 9 ends the first range and begins the second, but appears once in the resulting list.
    ASSERT_EQ(LoadText(file,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1;"
                       " FORMAT SYMBOLS=\"0~9~B\"; MATRIX a B; END;"),
              0);
    EXPECT_STREQ(file.GetData().GetSymbols(), "0123456789?@AB");
    std::ostringstream saved;
    // A cell's state is a position in the symbol list, so the saved list must read back identical,
    // or B would come to mean another state.
    file.Write(saved);
    NEXUSReaderFile back;
    ASSERT_EQ(LoadText(back, saved.str().c_str()), 0) << saved.str();
    EXPECT_STREQ(back.GetData().GetSymbols(), "0123456789?@AB");
    EXPECT_EQ(back.GetData().GetAttributeAsString(0, 0, true, true),
              file.GetData().GetAttributeAsString(0, 0, true, true));
}

TEST(NEXUSReaderFile, NucleotideColumnsGetStatesUpToTheirLastLetter) {
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file,
                       "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=2;"
                       " FORMAT DATATYPE=DNA; MATRIX a AT b AA; END;"),
              0);
    EXPECT_EQ(file.GetData().GetNumStates(0), 1);
    // T alone brings the column to eight states, so the count for DNA is not the letter's place in
    // ACGT, which would give four.
    EXPECT_EQ(file.GetData().GetNumStates(1), 8);
    EXPECT_TRUE(file.IsNucleotideData());
}

// The matrix has fewer rows than there are taxa and lists them in another order. D finds d
// regardless of case, and 'b c' finds b_c because the underscore of a bare word stands for a
// blank.
TEST(NEXUSReaderFile, RowsAreStoredUnderTheTaxonTheyName) {
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file,
                       "#NEXUS BEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS a b_c d; END;"
                       " BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=1; FORMAT;"
                       " MATRIX D 1 'b c' 0; END;"),
              0);
    EXPECT_EQ(Row(file.GetData(), 0), (std::vector<std::string>{"?"}));  // no row: missing
    EXPECT_EQ(Row(file.GetData(), 1), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Row(file.GetData(), 2), (std::vector<std::string>{"1"}));
}

// With two taxa called a, the first row of that name goes to the first and the next row to the
// second. When interleaved, each pass must start again at the first a; otherwise the two rows
// would exchange their second cells.
TEST(NEXUSReaderFile, TaxaNamedTwiceKeepTheirRows) {
    for (const char* format : {"FORMAT;", "FORMAT INTERLEAVE;"}) {
        SCOPED_TRACE(format);
        NEXUSReaderFile file;
        std::string matrix = std::string(format) == "FORMAT;"
                                 ? "MATRIX a 00 a 11 b 01;"
                                 : "MATRIX\na 0\na 1\nb 0\n\na 0\na 1\nb 1\n;";
        ASSERT_EQ(LoadText(file,
                           "#NEXUS BEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS a a b; END;"
                           " BEGIN CHARACTERS; DIMENSIONS NCHAR=2; " +
                               std::string(format) + " " + matrix + " END;"),
                  0);
        EXPECT_EQ(Row(file.GetData(), 0), (std::vector<std::string>{"0", "0"}));
        EXPECT_EQ(Row(file.GetData(), 1), (std::vector<std::string>{"1", "1"}));
        EXPECT_EQ(Row(file.GetData(), 2), (std::vector<std::string>{"0", "1"}));
    }
}

TEST(NEXUSReaderFile, InterleavedLinesGoToTheRowTheyName) {
    // Each case pairs a text with the rows expected in the order of the taxa, not of the lines. In
    // the first, a gets 01 and then 22, although c opens the second pass.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"later passes in another order",
         "#NEXUS BEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS a b c; END;\n"
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=4; FORMAT INTERLEAVE SYMBOLS=\"012\";\n"
         "MATRIX\na 01\nb 12\nc 20\n\nc 11\na 22\nb 00\n;\nEND;",
         {{"0", "1", "2", "2"}, {"1", "2", "0", "0"}, {"2", "0", "1", "1"}}},
        {"segments of unequal length, names from the matrix",
         "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=4; FORMAT INTERLEAVE SYMBOLS=\"012\";\n"
         "MATRIX\na 012\nb 1\n\nB 200\nA (01)\n;\nEND;",
         {{"0", "1", "2", "(01)"}, {"1", "2", "0", "0"}}},
        {"a row complete after the first pass",
         "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=3; FORMAT INTERLEAVE;\n"
         "MATRIX\na 010\nb 1\n\nb 1\n\nb 0\n;\nEND;",
         {{"0", "1", "0"}, {"1", "1", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, c.text), 0) << GetErrorMsg(file.GetError());
        // A wrong number of taxa ends the test here, before the loop below asks for rows that may
        // not exist.
        ASSERT_EQ(file.GetData().GetNumTaxa(), static_cast<int>(c.rows.size()));
        for (std::size_t t = 0; t < c.rows.size(); ++t) {
            EXPECT_EQ(Row(file.GetData(), static_cast<int>(t)), c.rows[t]) << t;
        }
    }
}

TEST(NEXUSReaderFile, InterleavedLinesThatNameNoRowOrEndShortFail) {
    const std::string head =
        "#NEXUS BEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=4; FORMAT INTERLEAVE;\nMATRIX\na 01\nb 10\n";
    struct Case {
        const char* rest;
        int code;
        int line;
        int column;
        const char* message;
    } cases[] = {
        {"\na 01\n  x 01\n;\nEND;", kUnknownLabel, 8, 3, "Label \"x\" is unknown"},
        {"\na 01\n;\nEND;", kShortRow, 8, 1,
         "The row of \"b\" ends before the matrix's last character"},
        {"\nb 01\nb 1\n;\nEND;", kInvalidSymbol, 8, 3, "1<-- invalid symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        NEXUSReaderFile file;
        EXPECT_EQ(LoadText(file, head + c.rest), c.code);
        EXPECT_EQ(file.GetErrorLine(), c.line);
        EXPECT_EQ(file.GetErrorColumn(), c.column);
        // GetErrorMsg receives only the code, yet the message names the label or symbol, so it
        // depends on what the last reading left behind. Ask for it before another file is read.
        EXPECT_STREQ(GetErrorMsg(c.code), c.message);
    }
}

TEST(NEXUSReaderFile, EmptyTaxaBlockReadsBack) {
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, "#NEXUS BEGIN TAXA; DIMENSIONS NTAX=0; TAXLABELS ; END;"), 0);
    EXPECT_EQ(file.GetData().GetNumTaxa(), 0);
}

// Three outcomes are told apart: -1 for a text that is not NEXUS, an error code for a broken
// block, and 0 for a warning, which does not fail the reading.
TEST(NEXUSReaderFile, LogsTheFailures) {
    struct Case {
        const char* text;
        int result;
        const char* lastLine;
    } cases[] = {
        {"just some text", -1, "Invalid file\n"},
        {"#NEXUS BEGIN TAXA; TITLE x;", 38,
         "Error: Expecting a DIMENSIONS command, offending token = \"TITLE\"\n"},
        {"#NEXUS BEGIN NOTES; PICTURE TAXON=1 SOURCE=x PICTURE=p; END;", 0,
         "*Warning: Picture format not supported\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CapturedLog log;
        NEXUSReaderFile file;
        EXPECT_EQ(LoadText(file, c.text), c.result);
        const std::string& text = log.Text();
        // Compares the end of the log, cut to the length of the expected line, so whatever was
        // logged before it does not matter.
        EXPECT_EQ(text.substr(text.size() - std::string(c.lastLine).size()), c.lastLine);
        EXPECT_EQ(text.rfind("Open \"test.nex\"\n\n", 0), 0u);
    }
}

// A byte-order mark before #NEXUS is passed over by both readings; a broken one leaves
// a text that is no NEXUS file.
TEST(NEXUSReaderFile, PassesOverAByteOrderMarkInBothReadings) {
    const std::string text = "BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;\n";
    for (bool repair : {false, true}) {
        SCOPED_TRACE(repair);
        ReadingOptions options;
        options.repair = repair;
        CapturedLog log;
        NEXUSReaderFile file;
        // The # also ends the hexadecimal escape before it; a letter from A to F or a digit there
        // would be taken into the escape.
        ASSERT_EQ(LoadText(file, "\xEF\xBB\xBF#NEXUS\n" + text, options), 0) << log.Text();
        EXPECT_EQ(file.GetData().GetNumTaxa(), 1);
        EXPECT_TRUE(file.GetRepairs().empty());
        NEXUSReaderFile broken;
        EXPECT_EQ(LoadText(broken, "\xEF\xBB#NEXUS\n" + text, options), kNotNEXUS);
    }
}

// The line of an error is right whichever line ends the file uses.
TEST(NEXUSReaderFile, ErrorLinesFollowEveryLineEnd) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // Comparing with a std::string compares the characters, not the pointers. The trace uses
        // names because the raw line ends would not be readable in a failure message.
        SCOPED_TRACE(end == std::string("\r") ? "CR" : end == std::string("\n") ? "LF" : "CR LF");
        const std::string e = end;
        CapturedLog log;
        NEXUSReaderFile file;
        EXPECT_NE(LoadText(file, "#NEXUS" + e + "[one" + e + "two]" + e + "BEGIN TAXA;" + e +
                                     "  DIMENSIONS NTAX=x;" + e + "END;" + e),
                  0);
        EXPECT_EQ(file.GetErrorLine(), 5);
        EXPECT_EQ(file.GetErrorColumn(), 19);
        NEXUSReaderFile kept;
        ASSERT_EQ(LoadText(kept, "#NEXUS" + e + "[one" + e + "two]" + e + e +
                                     "BEGIN TREES; TREE t = (a,b); END;" + e),
                  0);
        ASSERT_EQ(kept.GetKeptBlocks().size(), 1u);
        EXPECT_EQ(kept.GetKeptBlocks()[0].line, 2);
    }
}

TEST(NEXUSReaderFile, ShowsTheErrorRange) {
    NEXUSReaderFile file;
    // Takes the messages of the failed reading, so that the second log holds only what
    // ShowErrorMsg writes.
    CapturedLog ignored;
    ASSERT_EQ(LoadText(file, "#NEXUS\nBEGIN TAXA; TITLE x;"), 38);
    CapturedLog log;
    file.ShowErrorMsg();
    // Counted from 1 with the line break included, TITLE takes characters 20 to 24, so the second
    // number is the position just after the token.
    EXPECT_EQ(log.Text(), "*Error at [20-25]: Expecting a DIMENSIONS command\n");
}

}  // namespace
