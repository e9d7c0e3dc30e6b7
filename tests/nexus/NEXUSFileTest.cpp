/*
 * Tests the reading of TAXA, DATA and CHARACTERS blocks: first the errors, then what a correct
 * text delivers. A RecordingFile turns what the parser delivers into lines such as "cell 0 0 1",
 * giving row, character and a bit set of states, and the tests look for those lines. Symbol number
 * n in the symbol list sets bit n, counted from 0, so expected values depend on the symbols in
 * force. Later tests cover interleaved rows, format settings, match characters, skipped blocks and
 * the place of an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/nexus/RecordingFile.h"

namespace {

// Comes before a matrix when a test needs names that are already known, so that rows are looked up
// instead of added.
const char kTaxa[] = "BEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n";

// Several cases fix an order of commands: NTAX must precede NCHAR, and FORMAT must precede MATRIX.
// In "1st" the digit is read as a number of its own, which leaves "s" as the offending token.
// Loose text is an error when a BEGIN follows it, before the first block as well as between
// blocks.
TEST(NEXUSFile, RejectsBadBlocksWithCodeAndToken) {
    struct Case {
        const char* text;
        int code;
        const char* token;
    } cases[] = {
        {"BEGIN TAXA; TITLE x; END;", 38, "TITLE"},
        {"BEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS a b;", 44, ";"},
        {"BEGIN TAXA; DIMENSIONS NTAX=1001; TAXLABELS a;", 52, ";"},
        {"BEGIN TAXA; DIMENSIONS NTAX=2; LABELS a b;", 39, "LABELS"},
        {"BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS 1st; END;", 44, "s"},
        {"BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a b; END;", 6, "b"},
        {"BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; ENDS;", 2, "ENDS"},
        {"BEGIN DATA; DIMENSIONS NCHAR=5 NTAX=3;", 40, "NCHAR"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NTAX=3;", 41, "NTAX"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; MATRIX a 0;", 42, "MATRIX"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT DATATYPE=PROTEIN; END;", 1, "PROTEIN"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=4; FORMAT DATATYPE=DNA; MATRIX a acgt;", 53, "a"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT MISSING=(; END;", 53, "("},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT SYMBOLS=012; END;", 46, "012"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT SYMBOLS=\"0 [1]\"; END;", 53, "0"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT FOO=1; END;", 1, "="},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT FOO; END;", 1, ";"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT; CHARLABELS 5; MATRIX a 0;", 1, "5"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2; FORMAT; STATELABELS 0 x; MATRIX", 54, "0"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2; FORMAT; STATELABELS 3 x; MATRIX", 54, "3"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2; FORMAT; STATELABELS x y; MATRIX", 1, "x"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT; MATRIX a 0 END;", 6, "END"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT; MATRIX a 0; ENDS;", 2, "ENDS"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT; END; BEGIN TAXA;", 1, ";"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT; MATRIX 'a' 2;", 53, "2"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=20000000;", 7, "20000000"},
        {"BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; FORMAT; MATRIX a 0; END;"
         "BEGIN CHARACTERS;",
         34, "CHARACTERS"},
        {"BEGIN foo x", 6, "x"},
        {"something; BEGIN TAXA;", 14, "something"},
        {"BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END; stray BEGIN SETS; END;", 14, "stray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingFile file(c.text);
        // The same failure has to be visible in four places: the result of the run, the stored
        // code, the file's own token and the one returned by the free function.
        EXPECT_EQ(file.Run(), c.code);
        EXPECT_EQ(file.GetError(), c.code);
        EXPECT_STREQ(file.GetErrorToken(), c.token);
        EXPECT_STREQ(GetOffendingToken(), c.token);
    }
}

// One object is given two streams in turn, so the check must start afresh with each stream and
// must pass over a comment before the file start.
TEST(NEXUSFile, AcceptsTheFileStartInAnyCase) {
    std::istringstream lower("#nexus\nBEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS x; END;");
    NEXUSFile file;
    file.SetStream(lower);
    EXPECT_EQ(file.IsNEXUSFile(), 1);
    std::istringstream commented("[written by hand]\n#NEXUS");
    file.SetStream(commented);
    EXPECT_EQ(file.IsNEXUSFile(), 1);
}

// Rows are numbered in the order of the matrix, not of the taxa: b is taxon 1 but fills row 0. The
// row of a runs over a line break, which is allowed because the matrix is not interleaved.
TEST(NEXUSFile, ReadsTaxaAndPlainMatrix) {
    RecordingFile file(std::string(kTaxa) +
                       "BEGIN CHARACTERS; DIMENSIONS NCHAR=6;\n"
                       "FORMAT MISSING=? GAP=- SYMBOLS=\"012\";\n"
                       "MATRIX\nb 0 1 ? - (01) {12}\na 2\n 2 2 2 2 2\n;\nEND;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError());
    EXPECT_TRUE(file.Has("taxon 0 a"));
    EXPECT_TRUE(file.Has("taxon 1 b"));
    EXPECT_TRUE(file.Has("lookup b"));
    // The symbols 0, 1 and 2 have the values 1, 2 and 4, so (01) gives 1 + 2 = 3 and {12} gives 2
    // + 4 = 6, with the closing bracket telling the kind of set. Missing and gap share the value
    // 32767 and differ only in the character after it.
    for (const char* cell : {"cell 0 0 1", "cell 0 1 2", "cell 0 2 32767 ?", "cell 0 3 32767 -",
                             "cell 0 4 3 )", "cell 0 5 6 }", "cell 1 5 4"}) {
        EXPECT_TRUE(file.Has(cell)) << cell << "\n" << file.All();
    }
    EXPECT_EQ(file.GetNumTaxa(), 2);
    EXPECT_EQ(file.GetNumChar(), 6);
}

// The second pass must go on at character 3, where the first one stopped. Its names are looked up
// and not stored again, which keeps the number of stored taxa at two.
TEST(NEXUSFile, ReadsInterleavedPasses) {
    RecordingFile file(
        "BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=6; FORMAT INTERLEAVE SYMBOLS=\"012\";\nMATRIX\n"
        "a 012\nb 210\n\na 1 1 1\nb 0(01)0\n;\nEND;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError());
    for (const char* line : {"taxon 0 a", "taxon 1 b", "cell 0 0 1", "cell 1 2 1", "cell 0 3 2",
                             "cell 0 5 2", "cell 1 4 3 )", "lookup a", "lookup b"}) {
        EXPECT_TRUE(file.Has(line)) << line << "\n" << file.All();
    }
    EXPECT_EQ(file.storedTaxa, 2);
}

// In an interleaved row the line end closes the row, so surplus cells are met as cells: four are
// given where two fit.
TEST(NEXUSFile, InterleavedRowsLongerThanTheMatrixFail) {
    RecordingFile file(
        "BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2; FORMAT INTERLEAVE; MATRIX\na 0101\n;\nEND;");
    EXPECT_EQ(file.Run(), 53);
}

// A lone underscore leaves a character without a label, but as a state label it is passed on
// unchanged. Within a longer label an underscore becomes a space, and the number 3 is accepted as
// a state label.
TEST(NEXUSFile, ReadsLabels) {
    RecordingFile file(
        "BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2; FORMAT;\n"
        "CHARLABELS a _ 'c d' e;\n"
        "STATELABELS 1 absent present, 2 small_size _ 3;\n"
        "MATRIX x 01; END;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError());
    EXPECT_TRUE(file.Has("label 0 a"));
    EXPECT_FALSE(file.Has("label 1 _"));
    EXPECT_FALSE(file.Has("label 2 c d"));  // more labels than characters are passed over
    EXPECT_TRUE(file.Has("state 0 0 absent"));
    EXPECT_TRUE(file.Has("state 0 1 present"));
    EXPECT_TRUE(file.Has("state 1 0 small size"));
    EXPECT_TRUE(file.Has("state 1 1 _"));
    EXPECT_TRUE(file.Has("state 1 2 3"));
}

// Settings take effect in the order written: DNA after SYMBOLS replaces the symbols, while SYMBOLS
// after DNA replaces those of DNA. T and U both have the value 128 and G has 8. A match character
// in the only row has nothing to refer to and is recorded as missing.
TEST(NEXUSFile, FormatSettings) {
    struct Case {
        const char* format;
        const char* row;
        const char* cell;
    } cases[] = {
        {"DATATYPE=DNA", "ACGT", "cell 0 3 128"},
        {"DATATYPE=rna", "ACGU", "cell 0 3 128"},
        {"SYMBOLS=\"0~3\" DATATYPE=DNA", "AAAG", "cell 0 3 8"},
        {"DATATYPE=DNA SYMBOLS=\"01\"", "0001", "cell 0 3 2"},
        {"MISSING=X GAP=~", "00X~", "cell 0 3 32767 ~"},
        {"SYMBOLS=\"ab\" RESPECTCASE", "aabb", "cell 0 2 2"},
        {"EQUATE=\"R=(AG)\" DATATYPE=DNA", "AAAG", "cell 0 3 8"},
        {"NOLABELS DATATYPE=DNA", "AAAT", "cell 0 3 128"},
        {"TRANSPOSE=5 DATATYPE=DNA", "0001", "cell 0 3 2"},  // the value ends FORMAT
        {"INTERLEAVE=NO", "0\n1\n0\n1", "cell 0 3 2"},
        {"MATCHCHAR=.", "0.1.", "cell 0 3 32767 ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The line break before the closing semicolon suits both layouts, and the same wrapping
        // lets a case vary only its format and its row.
        RecordingFile file(std::string("BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=4; FORMAT ") +
                           c.format + ";\nMATRIX t " + c.row + "\n;\nEND;");
        ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError()) << " at " << file.GetErrorToken();
        EXPECT_TRUE(file.Has(c.cell)) << file.All();
    }
}

TEST(NEXUSFile, MatchCharacterTakesTheFirstRowsCell) {
    RecordingFile file(
        "BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=3; FORMAT MATCHCHAR=. SYMBOLS=\"012\";\n"
        "MATRIX a 0(12)2\nb ..1\n;\nEND;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError());
    EXPECT_TRUE(file.Has("cell 1 0 1"));
    // The whole cell is copied, including its bracket: (12) is 2 + 4 = 6. The next cell is written
    // out as 1 and so does not take the 2 above it.
    EXPECT_TRUE(file.Has("cell 1 1 6 )"));
    EXPECT_TRUE(file.Has("cell 1 2 2"));
}

// Inside a set the match character adds the first row's states; in the first row it adds
// none.
TEST(NEXUSFile, MatchCharacterInsideASetAddsTheFirstRowsStates) {
    RecordingFile file(
        "BEGIN DATA; DIMENSIONS NTAX=3 NCHAR=3; FORMAT MATCHCHAR=. SYMBOLS=\"012\";\n"
        "MATRIX a 0{.1}2\nb {.1}.{.}\nc {.2}1(.0)\n;\nEND;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError());
    // The first row has no row above it, so the match character in {.1} adds nothing and only
    // symbol 1 with value 2 is left.
    EXPECT_TRUE(file.Has("cell 0 1 2 }")) << file.All();
    // For row b, {.1} joins the 0 of row a with 1, giving 1 + 2 = 3. For row c, (.0) joins the 2
    // of row a with 0, giving 4 + 1 = 5, and the bracket is that of the row being read.
    EXPECT_TRUE(file.Has("cell 1 0 3 }")) << file.All();
    EXPECT_TRUE(file.Has("cell 1 2 4 }")) << file.All();
    EXPECT_TRUE(file.Has("cell 2 0 5 }")) << file.All();
    EXPECT_TRUE(file.Has("cell 2 2 5 )")) << file.All();
}

// A block that is not known is skipped up to its END or ENDBLOCK. Text after the last block ends
// the reading without an error, unlike loose text with a BEGIN behind it.
TEST(NEXUSFile, SkipsUnknownBlocksAndStopsQuietlyAtTrailingText) {
    RecordingFile file(
        "BEGIN TREES; TREE t = (a,b); END;\n"
        "BEGIN MYBLOCK; any thing; ENDBLOCK;\n" +
        std::string(kTaxa) + "trailing words;");
    EXPECT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError());
    EXPECT_TRUE(file.Has("skip block TREES"));
    EXPECT_TRUE(file.Has("skip block MYBLOCK"));
    EXPECT_TRUE(file.Has("taxon 1 b"));
}

// The exclamation mark makes this an output comment, which is passed on without the mark and does
// not disturb the command after it.
TEST(NEXUSFile, OutputCommentsReachTheMatrix) {
    RecordingFile file("BEGIN TAXA; [!about these taxa] DIMENSIONS NTAX=1; TAXLABELS a; END;");
    ASSERT_EQ(file.Run(), 0);
    EXPECT_TRUE(file.Has("comments about these taxa"));
}

TEST(NEXUSFile, DataRowsAfterATaxaBlockAreLookedUp) {
    RecordingFile file(std::string(kTaxa) +
                       "BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=1; FORMAT; MATRIX b_x 0 a 1; END;");
    ASSERT_EQ(file.Run(), 0);
    // The name is looked up in its converted form, with a space for the underscore, and no taxon
    // is added for it.
    EXPECT_TRUE(file.Has("lookup b x"));
    EXPECT_EQ(file.storedTaxa, 2);
}

// The TAXA block has set two taxa, so three rows are refused while the dimensions are still being
// read, before any matrix.
TEST(NEXUSFile, DataBlockMayNotHaveMoreRowsThanKnownTaxa) {
    RecordingFile file(std::string(kTaxa) + "BEGIN DATA; DIMENSIONS NTAX=3 NCHAR=1;");
    EXPECT_EQ(file.Run(), 52);
}

TEST(NEXUSFile, ErrorRecordGivesRangeAndPlace) {
    RecordingFile file("BEGIN TAXA;\n  DIMENSIONS NTAX=2;\n  TAXLABELS a 9x;");
    EXPECT_EQ(file.Run(), 44);
    EXPECT_EQ(file.GetErrorLine(), 4);
    EXPECT_EQ(file.GetErrorColumn(), 15);
    // The end of the range lies one past the last character, so an offending token of one
    // character gives a difference of 1.
    EXPECT_EQ(file.GetErrorEnd() - file.GetErrorStart(), 1);
}

}  // namespace
