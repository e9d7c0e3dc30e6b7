/*
 * Feeds DISTANCES, NOTES, ASSUMPTIONS, SETS and PAUP blocks to a RecordingFile and compares the
 * lines it recorded while reading, or the error code and token, with what is expected. Many texts
 * start with a small matrix, because notes, types and sets refer to its taxa and characters by
 * number. Numbers in the text count from 1, while recorded taxon and character indexes count from
 * 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/nexus/RecordingFile.h"

namespace {

// Two taxa and five characters, so valid character indexes in the tests below run from 0 to 4.
const char kMatrix[] =
    "BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=5; FORMAT; MATRIX a 00000 b 11111; END;\n";

// The texts often break off right after the faulty token, since reading ends there. The token
// matters as much as the code: code 1 alone is expected for a wrong triangle name, a missing name
// and a stray comma.
TEST(NEXUSBlocks, RejectsBadAuxiliaryBlocksWithCodeAndToken) {
    struct Case {
        const char* text;
        int code;
        const char* token;
    } cases[] = {
        {"BEGIN DISTANCES; FORMAT;", 38, "FORMAT"},
        {"BEGIN DISTANCES; DIMENSIONS NCHAR=2;", 40, "NCHAR"},
        {"BEGIN DISTANCES; DIMENSIONS NTAX=2; MATRIX", 42, "MATRIX"},
        {"BEGIN DISTANCES; DIMENSIONS NTAX=3; FORMAT TRIANGLE=UPPER; MATRIX t1 0 1 2", 44, "0"},
        {"BEGIN DISTANCES; DIMENSIONS NTAX=1; FORMAT TRIANGLE=SIDEWAYS;", 1, "SIDEWAYS"},
        {"BEGIN DISTANCES; DIMENSIONS NTAX=1; FORMAT; MATRIX t1 x", 25, "x"},
        {"BEGIN DISTANCES; DIMENSIONS NTAX=1; FORMAT;", 45, ";"},
        {"BEGIN DISTANCES; DIMENSIONS NTAX=1; FORMAT INTERLEAVE; MATRIX t1 0;", 6, "t1"},
        {"BEGIN NOTES; PICTURE TAXON=1 FORMAT=BMP PICTURE=a.bmp; END;", 56, "BMP"},
        {"BEGIN NOTES; TEXT TAXON=x; END;", 25, "x"},
        {"BEGIN NOTES; TEXT TAXON=1 TEXT=5; END;", 24, "5"},
        {"BEGIN NOTES; TEXT TAXON=1 TEXT='x';", 1, ";"},
        {"BEGIN NOTES; END x", 6, "x"},
        {"BEGIN ASSUMPTIONS; TYPESET t = ORD 1-3; END;", 55, "1"},
        {"BEGIN ASSUMPTIONS; TYPESET t = ORD: 1-.; END;", 25, "."},
        {"BEGIN ASSUMPTIONS; TYPESET t = ORD: x; END;", 25, "x"},
        {"BEGIN ASSUMPTIONS; TYPESET t ORD: 1; END;", 12, "ORD"},
        {"BEGIN ASSUMPTIONS; TYPESET = ORD: 1; END;", 1, "="},
        {"BEGIN ASSUMPTIONS; TYPESET t = 5: 1; END;", 1, "5"},
        {"BEGIN ASSUMPTIONS; OPTIONS DEFTYPE=5; END;", 24, "5"},
        {"BEGIN ASSUMPTIONS; CHARSET x 1; END;", 12, "1"},
        {"BEGIN ASSUMPTIONS; 5; END;", 1, "5"},
        {"BEGIN SETS; CHARSET v (VECTOR) = 1 0 1; END;", 2, "VECTOR"},
        {"BEGIN SETS; CHARSET x = 1, 2; END;", 1, ","},
        {"BEGIN SETS; CHARSET x = 1; END", 6, "D"},
        {"BEGIN SETS; CHARSET x = 1;", 1, ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The matrix goes first so that blocks which number characters have something to refer to;
        // a new file per case keeps an error from reaching the next one.
        RecordingFile file(std::string(kMatrix) + c.text);
        EXPECT_EQ(file.Run(), c.code);
        EXPECT_STREQ(file.GetErrorToken(), c.token);
    }
}

TEST(NEXUSBlocks, DistancesGiveTaxonNames) {
    for (const char* format : {"FORMAT;", "FORMAT NODIAGONAL;"}) {
        SCOPED_TRACE(format);
        // Without the diagonal a row holds one value fewer, so the first taxon has a name and no
        // numbers at all. The rows must match the format, or the values would be assigned to the
        // wrong places.
        bool diagonal = std::string(format) == "FORMAT;";
        std::string rows = diagonal ? "t1 0\nt_2 1 0\nt3 2 3 0" : "t1\nt_2 1\nt3 2 3";
        RecordingFile file(std::string("BEGIN DISTANCES; DIMENSIONS NTAX=3; ") + format +
                           " LABELS=x; MATRIX " + rows + ";\nEND;\n" +
                           "BEGIN DATA; DIMENSIONS NTAX=3 NCHAR=1; FORMAT; MATRIX t1 0 t2 0 t3 1;"
                           " END;");
        ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError()) << " " << file.GetErrorToken();
        // The underscore in t_2 is read as a space. In the third row the second value is 3, which
        // is recorded as distance 2 1 3.
        EXPECT_TRUE(file.Has("taxon 1 t 2"));
        EXPECT_TRUE(file.Has("distance 2 1 3"));
        EXPECT_EQ(file.Has("distance 2 2 0"), diagonal);
        // The matrix after the distances looks the names up instead of adding them again.
        EXPECT_EQ(file.storedTaxa, 3);
        EXPECT_TRUE(file.Has("lookup t3"));
    }
}

// The interleaved setting of the DATA block must not carry over: the distance rows a and b stand
// on the same line, which an interleaved reading would not accept, as the INTERLEAVE case in the
// error table shows.
TEST(NEXUSBlocks, DistancesAfterAnInterleavedMatrixReadTheirRows) {
    RecordingFile file(
        "BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=2; FORMAT INTERLEAVE; MATRIX\na 0\nb 1\n\na 1\nb 0\n;"
        " END;\nBEGIN DISTANCES; DIMENSIONS NTAX=2; FORMAT; MATRIX a 0 b 1 0; END;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError()) << " " << file.GetErrorToken();
    EXPECT_TRUE(file.Has("distance 1 0 1"));
}

// A target that is not given is recorded as -1. TAXON and CHARACTER are lowered by one but STATE
// is not, so CHARACTER=3 STATE=1 becomes "note -1 2 1 x".
TEST(NEXUSBlocks, NotesReachTheirTargets) {
    RecordingFile file(std::string(kMatrix) +
                       "BEGIN NOTES;\n"
                       "TEXT TAXON=2 TEXT='good specimen';\n"
                       "TEXT CHARACTER=3 STATE=1 TEXT=x;\n"
                       "TEXT STATE=1 TEXT=dropped;\n"
                       "TEXT TAXON=1 CHARACTER=2 SOURCE=INLINE TEXT='cell note';\n"
                       "stray tokens = 5 ;\n"
                       "PICTURE TAXON=1 FORMAT=GIF PICTURE=a.gif;\n"
                       "PICTURE CHARACTER=1 FORMAT=jpeg SOURCE=INLINE PICTURE=b.jpg;\n"
                       "PICTURE TAXON=2 CHARACTER=1 ENCODE=NONE PICTURE=123;\n"
                       "END;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError()) << " " << file.GetErrorToken();
    // The last picture names no format, which leaves an empty field and so two spaces in its line.
    // Its source was not given either and is recorded as FILE.
    for (const char* line :
         {"note 1 -1 -1 good specimen", "note -1 2 1 x", "note 0 1 -1 cell note",
          "picture 0 -1 -1 GIF NONE FILE a.gif", "warning Picture format not supported",
          "picture -1 0 -1 jpeg NONE INLINE b.jpg", "picture 1 0 -1  NONE FILE 123"}) {
        EXPECT_TRUE(file.Has(line)) << line << "\n" << file.All();
    }
    // A state means nothing without its character, so this note is passed over and reading goes
    // on.
    EXPECT_FALSE(file.Has("note -1 -1 1 dropped"));
}

// ORD is recorded as type 1 and UNORD as type 0. From "1-3 5" come the indexes 0, 1, 2 and 4, and
// the 4 after UNORD becomes index 3.
TEST(NEXUSBlocks, AssumptionsSetTypesAndSets) {
    RecordingFile file(std::string(kMatrix) +
                       "BEGIN ASSUMPTIONS;\n"
                       "OPTIONS DEFTYPE=ORD POLYTCOUNT=MAXSTEPS GAPMODE=MISSING;\n"
                       "TYPESET * t = ORD: 1-3 5, UNORD: 4;\n"
                       "TYPESET big = ORD: 4-2000000000;\n"
                       "USERTYPE x = 2 0 1;\n"
                       "CHARSET core = 1-2;\n"
                       "END;");
    ASSERT_EQ(file.Run(), 0) << GetErrorMsg(file.GetError()) << " " << file.GetErrorToken();
    EXPECT_TRUE(file.Has("default type 1"));
    EXPECT_EQ(file.GetPolytCount(), 1);
    for (const char* line : {"type 0 1", "type 1 1", "type 2 1", "type 4 1", "type 3 0"}) {
        EXPECT_TRUE(file.Has(line)) << line;
    }
    EXPECT_FALSE(file.Has("type 5 1"));  // ranges stop at the last character
    EXPECT_TRUE(file.Has("charset core"));
}

TEST(NEXUSBlocks, PaupBlockIsKeptAsLines) {
    RecordingFile file(
        "BEGIN PAUP;\nhsearch;\r\n  Describe; [kept]\n\nsavetrees file=x; end;\n"
        "BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;");
    ASSERT_EQ(file.Run(), 0);
    // The text keeps its comment, indentation and blank line, and a carriage return with line feed
    // becomes one line feed. The line holding "end;" adds nothing, and the TAXA block after it is
    // still read.
    EXPECT_STREQ(file.GetPAUPBlockText(), "\nhsearch;\n  Describe; [kept]\n\n");
    EXPECT_TRUE(file.Has("taxon 0 a"));
}

// Input that ends inside the block is no error here. The 600 letters show that a long line comes
// back whole, with a line feed added at its end.
TEST(NEXUSBlocks, PaupBlockRunsToTheEndOfInput) {
    std::string line(600, 'x');
    RecordingFile file("BEGIN PAUP; " + line);
    EXPECT_EQ(file.Run(), 0);
    EXPECT_EQ(std::string(file.GetPAUPBlockText()), " " + line + "\n");
}

}  // namespace
