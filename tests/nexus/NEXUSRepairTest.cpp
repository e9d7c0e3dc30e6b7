// The repairing reading: what it reads that the strict reading refuses, what it still
// refuses, and that it reads a strict file the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nexus/ErrorMessages.h"
#include "tests/TestSupport.h"

namespace {

// Options for the repairing reading. LoadText called without options gives the strict one, so a
// test can load the same text both ways and compare.
ReadingOptions Repairing() {
    ReadingOptions options;
    options.repair = true;
    return options;
}

// The taxa and cells: one line per taxon, the name, a tab and the cells in NEXUS form.
std::string Dump(const NEXUSReaderFile& file) {
    // A cell with several states comes out in braces, as {ACGT}, and a missing one as a question
    // mark, so the whole matrix can be compared as one string.
    const Data& data = file.GetData();
    std::string text;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        text += data.GetIthTaxonName(t);
        text += '\t';
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            text += data.GetAttributeAsString(t, c, true, true);
        }
        text += '\n';
    }
    return text;
}

// One line per repair in the form "2:13 TITLE command passed over": line, column and text. A file
// read without repairs gives an empty string.
std::string RepairTexts(const NEXUSReaderFile& file) {
    std::string text;
    for (const ReadingRepair& repair : file.GetRepairs()) {
        text += std::to_string(repair.line) + ":" + std::to_string(repair.column) + " " +
                repair.text + "\n";
    }
    return text;
}

const char kTaxa[] = "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n";

struct RepairCase {
    const char* what;
    std::string text;
    int strictError;     // what the strict reading refuses it with
    const char* cells;   // the dump with repairs
    const char* repair;  // part of a repair's text, with its line and column
};

TEST(RepairingReading, ReadsWhatTheStrictReadingRefuses) {
    const RepairCase cases[] = {
        {"TITLE and LINK commands",
         "#NEXUS\nBEGIN TAXA; TITLE t; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
         "BEGIN CHARACTERS; TITLE m; LINK TAXA = t; DIMENSIONS NCHAR=2; FORMAT SYMBOLS=\"01\";\n"
         "MATRIX a 01 b 10; END;\n",
         kExpectingDimensions, "a\t01\nb\t10\n", "2:13 TITLE command kept"},
        {"NCHAR before NTAX",
         "#NEXUS\nBEGIN DATA; DIMENSIONS NCHAR=2 NTAX=2; FORMAT;\nMATRIX a 01 b 10; END;\n",
         kExpectingNtax, "a\t01\nb\t10\n", "2:32 NTAX after NCHAR"},
        {"NTAX in a CHARACTERS block",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NTAX=2 NCHAR=1; FORMAT;\n"
                              "MATRIX a 0 b 1; END;\n",
         kExpectingNchar, "a\t0\nb\t1\n", "3:30 NTAX in a CHARACTERS block"},
        {"SYMBOLS after INTERLEAVE=NO",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2;\n"
                              "FORMAT INTERLEAVE=NO SYMBOLS=\"0 1 2\";\nMATRIX a 02 b 21; END;\n",
         kInvalidSymbol, "a\t02\nb\t21\n", "4:22 FORMAT subcommands after INTERLEAVE= read"},
        {"digits without SYMBOLS",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT;\n"
                              "MATRIX a 03 b 1?; END;\n",
         kInvalidSymbol, "a\t03\nb\t1?\n", "4:11 digits not among the symbols"},
        {"lower-case bases and N",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT DATATYPE=DNA;\n"
                              "MATRIX a acN b GTx; END;\n",
         kInvalidSymbol, "a\tAC{ACGT}\nb\tGT{ACGT}\n", "4:10 symbols read without regard to case"},
        {"a set of every base and the gap",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT DATATYPE=DNA;\n"
                              "MATRIX a A{ACGT-} b CG; END;\n",
         0, "a\tA?\nb\tCG\n", "every base and the gap read as missing"},
        {"protein",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT DATATYPE=PROTEIN;\n"
                              "MATRIX a WYB b KLX; END;\n",
         kSyntaxError, "a\tWY{DN}\nb\tKL{ACDEFGHIKLMNPQRSTVWY}\n", "3:55 DATATYPE=PROTEIN read"},
        {"an undeclared match character",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT;\n"
                              "MATRIX a 01 b .0; END;\n",
         kInvalidSymbol, "a\t01\nb\t00\n", "\".\" read as the match character"},
        {"nested comments",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT;\n"
                              "MATRIX [a [nested] note] a 01 b 10; END;\n",
         kInvalidSymbol, "a\t01\nb\t10\n", "4:11 a comment inside a comment"},
        {"a matrix before any taxa",
         "#NEXUS\nBEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT;\nMATRIX a 01 b 10 c 11; END;\n",
         kExpectingSemicolon, "a\t01\nb\t10\nc\t11\n", "3:8 no taxa named before the matrix"},
        {"a second matrix",
         std::string(kTaxa) +
             "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
             "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 1 b 0; END;\n",
         kUnexpectedBlock, "a\t0\nb\t1\n", "4:17 a second matrix (CHARACTERS block) is kept"},
        {"comment lines beginning with #",
         "#NEXUS\n# written by a program\n  #  and so on\n" + std::string(kTaxa).substr(7) +
             "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n",
         kExpectingBegin, "a\t0\nb\t1\n", "2:1 lines beginning with \"#\" read as comments"},
        {"text outside blocks",
         std::string(kTaxa) +
             "made [by] hand\n"
             "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n",
         kExpectingBegin, "a\t0\nb\t1\n", "3:1 text outside blocks kept as a comment"},
        {"a full distance matrix",
         std::string(kTaxa) +
             "BEGIN DISTANCES; DIMENSIONS NTAX=2; FORMAT TRIANGLE=BOTH; MATRIX a 0 1 b 1 0; END;\n"
             "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n",
         kExpectingTaxonName, "a\t0\nb\t1\n", "3:59 a distance matrix of TRIANGLE=BOTH read"},
        {"notes in double quotes",
         std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
                              "BEGIN NOTES; TEXT TAXON=1 TEXT=\"a note\"; END;\n",
         kExpectingString, "a\t0\nb\t1\n", "4:32 a text in double quotes"},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        NEXUSReaderFile strict;
        EXPECT_EQ(LoadText(strict, c.text), c.strictError);
        NEXUSReaderFile repaired;
        ASSERT_EQ(LoadText(repaired, c.text, Repairing()), 0) << log.Text();
        EXPECT_EQ(Dump(repaired), c.cells);
        if (c.repair != nullptr) {
            EXPECT_NE(RepairTexts(repaired).find(c.repair), std::string::npos)
                << RepairTexts(repaired);
        }
        if (c.strictError != 0) {
            EXPECT_FALSE(repaired.GetRepairs().empty());
            // Saving writes the strict form of the repaired matrix.
            EXPECT_TRUE(repaired.GetModified());
        }
    }
}

// Both readings take CHARSTATELABELS, the names of most morphological matrices; a quoted
// label may hold any punctuation ("+" included).
TEST(RepairingReading, ReadsCharStateLabelsInBothReadings) {
    const std::string text =
        std::string(kTaxa) +
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT SYMBOLS=\"012\";\n"
        "CHARSTATELABELS 1 wing_colour / red 'dark blue', 2 / small 'large+', \n"
        "  3 'tail (+/-)' / '0+1' '2+';\nMATRIX a 012 b 210; END;\n";
    for (bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "with repairs" : "strict");
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, text, repair ? Repairing() : ReadingOptions()), 0) << log.Text();
        EXPECT_TRUE(file.GetRepairs().empty()) << RepairTexts(file);
        EXPECT_TRUE(file.GetLeftOut().empty());
        const Data& data = file.GetData();
        EXPECT_TRUE(data.GetUsesCharStateLabels());
        EXPECT_STREQ(data.GetIthCharacter(0)->GetName(), "wing colour");
        EXPECT_STREQ(data.GetIthCharacter(0)->GetIthState(1)->GetName(), "dark blue");
        EXPECT_EQ(data.GetIthCharacter(1)->GetName(), nullptr);
        EXPECT_STREQ(data.GetIthCharacter(1)->GetIthState(1)->GetName(), "large+");
        EXPECT_STREQ(data.GetIthCharacter(2)->GetName(), "tail (+/-)");
        EXPECT_STREQ(data.GetIthCharacter(2)->GetIthState(0)->GetName(), "0+1");
        EXPECT_STREQ(data.GetIthCharacter(2)->GetIthState(1)->GetName(), "2+");
        EXPECT_EQ(Dump(file), "a\t012\nb\t210\n");
    }
}

// Files were read without their CHARSTATELABELS before, and none was refused for them: one
// the strict reading cannot follow keeps the names read up to there and says what it left.
TEST(RepairingReading, StrictReadingLeavesOutCharStateLabelsItCannotFollow) {
    const std::string text = std::string(kTaxa) +
                             "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT;\n"
                             "CHARSTATELABELS 1 first, 2 second / a (b c);\n"
                             "MATRIX a 01 b 10; END;\n";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text), 0) << log.Text();
    EXPECT_STREQ(file.GetData().GetIthCharacter(0)->GetName(), "first");
    EXPECT_STREQ(file.GetData().GetIthCharacter(1)->GetName(), "second");
    ASSERT_EQ(file.GetLeftOut().size(), 1u);
    EXPECT_EQ(file.GetLeftOut()[0],
              "The CHARSTATELABELS command of line 4 could not be read from line 4, column 39 "
              "(Syntax error: \"(\"): the names from there on are not read.");
    EXPECT_EQ(Dump(file), "a\t01\nb\t10\n");
}

// CHARLABELS n label, ... : a number beyond the matrix (even the largest) names nothing.
TEST(RepairingReading, ReadsNumberedCharacterLabels) {
    const std::string text =
        std::string(kTaxa) +
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT;\n"
        "CHARLABELS 3 'c', 2147483647 far, 1 'a' b;\nMATRIX a 010 b 101; END;\n";
    CapturedLog log;
    NEXUSReaderFile strict;
    EXPECT_EQ(LoadText(strict, text), kSyntaxError);
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text, Repairing()), 0) << log.Text();
    const Data& data = file.GetData();
    EXPECT_STREQ(data.GetIthCharacter(0)->GetName(), "a");
    EXPECT_STREQ(data.GetIthCharacter(1)->GetName(), "b");
    EXPECT_STREQ(data.GetIthCharacter(2)->GetName(), "c");
}

TEST(RepairingReading, ReadsMoreThanAThousandTaxaUpToTheLoadersLimits) {
    std::string names;
    std::string rows;
    for (int t = 1; t <= 1200; ++t) {
        names += " t" + std::to_string(t);
        rows += " t" + std::to_string(t) + " 0";
    }
    const struct {
        const char* what;
        std::string text;
        const char* repair;
    } cases[] = {
        {"a TAXA block",
         "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=1200; TAXLABELS" + names +
             "; END;\nBEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX" + rows + "; END;\n",
         "2:33 1200 taxa, more than the 1000 of the strict reading"},
        {"a DATA block",
         "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1200 NCHAR=1; FORMAT; MATRIX" + rows + "; END;\n",
         "2:29 1200 taxa, more than the 1000 of the strict reading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        NEXUSReaderFile strict;
        EXPECT_EQ(LoadText(strict, c.text), kTooManyTaxa);
        NEXUSReaderFile repaired;
        ASSERT_EQ(LoadText(repaired, c.text, Repairing()), 0) << log.Text();
        EXPECT_EQ(repaired.GetData().GetNumTaxa(), 1200);
        EXPECT_STREQ(repaired.GetData().GetIthTaxonName(1199), "t1200");
        EXPECT_NE(RepairTexts(repaired).find(c.repair), std::string::npos) << RepairTexts(repaired);
    }
    // Rows that name the taxa themselves go as far as the loader's limits too.
    NEXUSReaderFile named;
    ASSERT_EQ(
        LoadText(named,
                 "#NEXUS\nBEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX" + rows + "; END;\n",
                 Repairing()),
        0);
    EXPECT_EQ(named.GetData().GetNumTaxa(), 1200);
    // Beyond what a matrix can hold, the repairing reading refuses too.
    NEXUSReaderFile huge;
    EXPECT_EQ(
        LoadText(huge, "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=100000001; TAXLABELS a;", Repairing()),
        kTooManyTaxa);
}

TEST(RepairingReading, StillRefusesWhatTheMatrixCannotHold) {
    struct Case {
        std::string text;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT DATATYPE=CONTINUOUS;\n"
                              "MATRIX a 0.5 b 1.5; END;\n",
         kDiscreteDataOnly, "The editor holds discrete characters only, not \"CONTINUOUS\" data"},
        {std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=1;\n"
                              "FORMAT DATATYPE=MIXED(STANDARD:1);\nMATRIX a 0 b 1; END;\n",
         kDiscreteDataOnly, "The editor holds discrete characters only, not \"MIXED\" data"},
        // The gap with some of the bases has no cell to hold it.
        {std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT DATATYPE=DNA;\n"
                              "MATRIX a {AC-} b C; END;\n",
         kInvalidSymbol, "-<-- invalid symbol"},
        {std::string(kTaxa) + "BEGIN CHARACTERS; DIMENSIONS NTAX=3 NCHAR=1; FORMAT;\n"
                              "MATRIX a 0 b 1; END;\n",
         kTooManyTaxa, "Too many taxa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CapturedLog log;
        NEXUSReaderFile file;
        EXPECT_EQ(LoadText(file, c.text, Repairing()), c.error);
        EXPECT_NE(log.Text().find(std::string("Error: ") + c.message), std::string::npos)
            << log.Text();
    }
}

// The TITLE and LINK commands of the blocks read are kept, so that the blocks kept as they
// stood still LINK to them: a save writes them where the strict reading reads them (after
// TAXLABELS, and among the commands before MATRIX) and keeps the other blocks byte for byte.
TEST(RepairingReading, KeepsTitlesAndLinks) {
    const std::string trees = "BEGIN TREES; LINK TAXA = 'Main; taxa'; TREE t = (a); END;";
    const std::string other = "BEGIN TAXA; TITLE other; DIMENSIONS NTAX=1; TAXLABELS z; END;";
    const std::string text =
        "#NEXUS\nBEGIN TAXA; TITLE 'Main; taxa'; DIMENSIONS NTAX=1; TAXLABELS a; END;\n" + other +
        "\nBEGIN CHARACTERS; TITLE m; LINK TAXA = 'Main; taxa'; DIMENSIONS NCHAR=1; FORMAT;\n"
        "MATRIX a 0; END;\n" +
        trees + "\n";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text, Repairing()), 0) << log.Text();
    std::ostringstream saved;
    file.Write(saved);
    const std::string written = saved.str();
    EXPECT_NE(written.find("\t\ta\n\t\t;\n\tTITLE 'Main; taxa';\nENDBLOCK;\n"), std::string::npos)
        << written;
    EXPECT_NE(written.find("\tTITLE m;\n\tLINK TAXA = 'Main; taxa';\n\tMATRIX\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("\n" + other + "\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\n" + trees + "\n"), std::string::npos) << written;
    NEXUSReaderFile back;
    ASSERT_EQ(LoadText(back, written, Repairing()), 0) << log.Text() << written;
    std::ostringstream again;
    back.Write(again);
    EXPECT_EQ(again.str(), written);
}

// A kept block whose commands cannot be followed to its END (an empty command, a command
// that begins with a number or with a word run into a quote) is left out by the strict
// reading, with a warning, rather than kept without its end (a save wrote the block open);
// the repairing reading keeps it whole, and the save reads back with it.
TEST(RepairingReading, KeepsBlocksWithCommandsThatDoNotBeginWithAWord) {
    const std::string head =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0; END;\n";
    // In order: an empty command between two semicolons, a command word run into a quote, and a
    // command that begins with a number.
    const char* const blocks[] = {
        "BEGIN TREES; TREE t = (a,b);; TREE u = (b,a); END;",
        "BEGIN TREES; TREE'best' = (a,b); END;",
        "BEGIN MINE; 12 x; END;",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        // Strictly, the text after the stop ends the file quietly when no block follows.
        CapturedLog log;
        NEXUSReaderFile strict;
        // The strict reading still returns 0; only the warning in the log tells that the block was
        // left out.
        ASSERT_EQ(LoadText(strict, head + block + "\n"), 0) << log.Text();
        EXPECT_TRUE(strict.GetKeptBlocks().empty());
        EXPECT_NE(log.Text().find("could not be read to its end (line 4, column"),
                  std::string::npos)
            << log.Text();

        // A second TREES block follows, to show that the repairing reading finds the true end of
        // the block before it and goes on from there. Two kept blocks are therefore expected.
        const std::string text = head + block + "\nBEGIN TREES; TREE v = (a); END;\n";
        NEXUSReaderFile repaired;
        ASSERT_EQ(LoadText(repaired, text, Repairing()), 0) << log.Text();
        ASSERT_EQ(repaired.GetKeptBlocks().size(), 2u);
        EXPECT_EQ(repaired.GetKeptBlocks()[0].text, block);
        std::ostringstream saved;
        repaired.Write(saved);
        NEXUSReaderFile back;
        // Reads the saved text once more: a block written without its END would swallow the one
        // after it, and the count would no longer be two.
        ASSERT_EQ(LoadText(back, saved.str(), Repairing()), 0) << log.Text() << saved.str();
        ASSERT_EQ(back.GetKeptBlocks().size(), 2u);
        EXPECT_EQ(back.GetKeptBlocks()[0].text, block);
    }
}

// A file the strict reading accepts reads the same with repairs, with no repair made.
TEST(RepairingReading, ReadsAStrictFileTheSameWay) {
    // Brings together what strict files may hold: quoted names, an interleaved matrix whose taxa
    // come twice with two characters each, sets in round brackets and in braces, missing and gap
    // cells, and further blocks after the matrix.
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS Alpha 'Beta_gamma' Delta; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=4; FORMAT MISSING=? GAP=- SYMBOLS=\"012\" "
        "INTERLEAVE;\nCHARLABELS wings _ tail;\nMATRIX\nAlpha 02\n'Beta_gamma' 10\nDelta ?0\n\n"
        "Alpha ?(01)\n'Beta_gamma' -{12}\nDelta ?1\n;\nEND;\n"
        "BEGIN TREES; TREE t = (Alpha,(Beta_gamma,Delta));\nEND;\n"
        "BEGIN SETS; CHARSET tail = 3 4; END;\n";
    CapturedLog log;
    NEXUSReaderFile strict;
    ASSERT_EQ(LoadText(strict, text), 0) << log.Text();
    NEXUSReaderFile repaired;
    ASSERT_EQ(LoadText(repaired, text, Repairing()), 0) << log.Text();
    EXPECT_EQ(Dump(repaired), Dump(strict));
    // No repair may be listed and the file must not count as modified, or opening a sound file
    // with repairs would ask for a save.
    EXPECT_EQ(RepairTexts(repaired), "");
    EXPECT_FALSE(repaired.GetModified());
    EXPECT_STREQ(repaired.GetData().GetSymbols(), strict.GetData().GetSymbols());
    // One kept block is expected although both a TREES and a SETS block follow the matrix.
    ASSERT_EQ(repaired.GetKeptBlocks().size(), 1u);
    EXPECT_EQ(repaired.GetKeptBlocks()[0].text, strict.GetKeptBlocks()[0].text);
}

// The underscores of a quoted name are part of it; a bare word's stand for blanks, and the
// same taxon may be written either way.
TEST(Reading, KeepsUnderscoresInsideQuotes) {
    // Both directions are tried: the first name is quoted among the labels and bare in the matrix,
    // the second bare and then quoted. The matrix also gives the taxa in the other order, while
    // the dump follows TAXLABELS.
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS 'taxon_a@clade_A' b_c; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX 'b_c' 1 taxon_a@clade_A 0; END;\n";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text), 0) << log.Text();
    EXPECT_EQ(Dump(file), "taxon_a@clade_A\t0\nb c\t1\n");
}

TEST(Reading, SuggestsRepairsAfterAStrictFailure) {
    const std::string path = ::testing::TempDir() + "tavik_repairable.nex";
    {
        std::ofstream out(path, std::ios::binary);
        out << "#NEXUS\nBEGIN TAXA; TITLE t; DIMENSIONS NTAX=1; TAXLABELS a; END;\n"
               "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0; END;\n";
    }
    CapturedLog log;
    EXPECT_EQ(SuggestRepairs(path.c_str(), "File > Open with Repairs..."),
              "The file opens with repairs (File > Open with Repairs...); the first: line 2, "
              "column 13: TITLE command kept (a save writes it later in the block)\n");
    EXPECT_NE(log.Text().find("The file opens with repairs"), std::string::npos);
    const std::string refused = ::testing::TempDir() + "tavik_refused.nex";
    {
        std::ofstream out(refused, std::ios::binary);
        out << "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;\n"
               "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT DATATYPE=CONTINUOUS; MATRIX a 0.1; "
               "END;\n";
    }
    EXPECT_EQ(SuggestRepairs(refused.c_str(), "--repair"), "");
    std::remove(path.c_str());
    std::remove(refused.c_str());
}

}  // namespace

// Text outside blocks comes back as a comment where it stood among the kept blocks, with its
// brackets made parentheses; saving the save again gives the same bytes.
TEST(RepairingReading, KeepsTextOutsideBlocksAsAComment) {
    const std::string text = std::string(kTaxa) +
                             "made [by] hand\n"
                             "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
                             "BEGIN TREES; TREE t = (a,b); END;\nthe end\n";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text, Repairing()), 0) << log.Text();
    std::ostringstream saved;
    file.Write(saved);
    EXPECT_NE(saved.str().find("\n[made (by) hand]\n\nBEGIN TREES; TREE t = (a,b); END;\n\n"
                               "[the end]\n"),
              std::string::npos)
        << saved.str();
    NEXUSReaderFile back;
    ASSERT_EQ(LoadText(back, saved.str()), 0) << log.Text() << saved.str();
    std::ostringstream again;
    back.Write(again);
    // (The heading holds the time of writing.)
    EXPECT_EQ(again.str().substr(again.str().find("BEGIN TAXA")),
              saved.str().substr(saved.str().find("BEGIN TAXA")));
}
