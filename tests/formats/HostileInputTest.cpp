// Inputs that once gave a different matrix, a matrix that could not be saved, or a file
// that could not be read back: each must load whole, or be refused with a message, and
// whatever loads must save as a file that reads back with the same cells.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formats/DELTAReader.h"
#include "formats/Hennig86.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

int LoadNEXUSText(NEXUSReaderFile& file, const std::string& text) {
    std::istringstream in(text);
    CapturedLog log;
    return LoadNEXUS(file, in, "test.nex");
}

int LoadHennig86Text(NEXUSReaderFile& file, const std::string& text) {
    std::istringstream in(text);
    CapturedLog log;
    return LoadHennig86(file, in, "test.ss");
}

// Every cell of both matrices in NEXUS form, row by row; names first.
std::string MatrixText(const Data& data) {
    std::string text =
        std::to_string(data.GetNumTaxa()) + "x" + std::to_string(data.GetNumCharacters()) + "\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const char* name = data.GetIthTaxonName(t);
        text += name != nullptr ? name : "";
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            text += ' ';
            text += data.GetAttributeAsString(t, c, true, true);
        }
        text += '\n';
    }
    return text;
}

TEST(WholeTexts, LongNoteAndTaxonNameSurviveWriteReadWrite) {
    NEXUSReaderFile original;
    BuildMatrix(original, {{"wings", Character::kUnordered, {"absent", "present"}}},
                {"first", "second"});
    std::string name(5000, 'n');
    name[10] = ' ';
    name[4000] = '\'';
    std::string note(100000, 'x');
    note[700] = '\'';
    note[60000] = ' ';
    original.GetData().GetIthTaxon(0)->SetName(name.c_str());
    original.GetData().GetIthTaxon(0)->SetComment(note.c_str());
    std::string first = WriteNEXUSText(original);

    NEXUSReaderFile reread;
    ASSERT_EQ(LoadNEXUSText(reread, first), 0);
    EXPECT_EQ(reread.GetData().GetNumTaxa(), original.GetData().GetNumTaxa());
    // Compared as truth values: a failure message of these texts would be unreadable.
    EXPECT_TRUE(std::string(reread.GetData().GetIthTaxonName(0)) == name);
    ASSERT_NE(reread.GetData().GetIthTaxon(0)->GetComment(), nullptr);
    EXPECT_TRUE(std::string(reread.GetData().GetIthTaxon(0)->GetComment()) == note);
    EXPECT_TRUE(WriteNEXUSText(reread) == first);
}

TEST(WholeTexts, LongNamesStayOneTaxon) {
    std::string longWord(2100, 'a');
    NEXUSReaderFile nexus;
    ASSERT_EQ(LoadNEXUSText(nexus, "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS " + longWord +
                                       " b; END;\n"),
              0);
    ASSERT_EQ(nexus.GetData().GetNumTaxa(), 2);
    EXPECT_TRUE(std::string(nexus.GetData().GetIthTaxonName(0)) == longWord);

    std::string hennigName(100000, 'h');
    NEXUSReaderFile hennig;
    ASSERT_EQ(LoadHennig86Text(hennig, "xread\n2 2\n" + hennigName + " 01\nsecond 10\n;\n"), 0);
    ASSERT_EQ(hennig.GetData().GetNumTaxa(), 2);
    EXPECT_TRUE(MatrixText(hennig.GetData()) == "2x2\n" + hennigName + " 0 1\nsecond 1 0\n");
}

}  // namespace

namespace {

// One DELTA round: the set written from `file`, imported into `back`.
int DELTARound(NEXUSReaderFile& file, NEXUSReaderFile& back) {
    std::ostringstream chars, items, specs, notes;
    file.WriteDELTA(chars, items, specs, notes, 0);
    DELTAFile files[3];
    const std::string texts[3] = {chars.str(), items.str(), specs.str()};
    for (int k = 0; k < 3; ++k) {
        files[k].name = "set";
        files[k].opened = true;
        files[k].text = texts[k];
    }
    CapturedLog log;
    return ImportDELTA(back.GetData(), files[0], files[1], files[2]);
}

// The blank before a note's "<" comes back as the end of the name once, and not once
// more on every round.
TEST(DELTARoundTrip, ANameWithANoteGainsOneBlankOnlyOnce) {
    NEXUSReaderFile original;
    BuildMatrix(original, {{"wings", Character::kUnordered, {"absent", "present"}}},
                {"Alpha", "Beta"});
    original.GetData().GetIthTaxon(0)->SetComment("type specimen");
    original.GetData().GetIthCharacter(0)->GetIthState(1)->SetComment("rare");
    NEXUSReaderFile once;
    ASSERT_EQ(DELTARound(original, once), 0);
    NEXUSReaderFile twice;
    ASSERT_EQ(DELTARound(once, twice), 0);
    for (NEXUSReaderFile* back : {&once, &twice}) {
        const Data& data = back->GetData();
        EXPECT_STREQ(data.GetIthTaxonName(0), "Alpha ");
        EXPECT_STREQ(data.GetIthTaxon(0)->GetComment(), "type specimen");
        EXPECT_STREQ(data.GetIthCharacter(0)->GetIthState(1)->GetName(), "present ");
        EXPECT_STREQ(data.GetIthTaxonName(1), "Beta");
    }
}

}  // namespace

namespace {

// Each input loads with the cells given, and saves as NEXUS that reads back with them;
// or it is refused with the code given (and nothing is read back).
TEST(HostileInput, LoadsWhatTheNotationMeansOrRefusesIt) {
    struct Case {
        const char* text;
        bool hennig86;
        int code;
        const char* cells;  // MatrixText of the loaded matrix
    };
    const std::string nexus =
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=3; FORMAT SYMBOLS=\"012\"; MATRIX a ";
    const Case cases[] = {
        {"(?)1{0-}; END;", false, 0, "1x3\na ? 1 0\n"},
        {"{?-}(-)(0?); END;", false, 0, "1x3\na ? - 0\n"},
        {"(01?)2(1-2); END;", false, 0, "1x3\na (01) 2 (12)\n"},
        {"01", false, kUnexpectedEndOfFile, nullptr},
        {"xread\n2 1\na [0?]-\n;\n", true, 0, "1x2\na 0 -\n"},
        {"xread\n2 1\na QV\n;\n", true, kHennig86StateTooHigh, nullptr},
        {"xread\n2 1\na 0P\n;\n", true, 0, "1x2\na 0 P\n"},
    };
    for (const Case& c : cases) {
        std::string text = c.hennig86 ? c.text : nexus + c.text;
        SCOPED_TRACE(text);
        NEXUSReaderFile file;
        int code = c.hennig86 ? LoadHennig86Text(file, text) : LoadNEXUSText(file, text);
        ASSERT_EQ(code, c.code);
        if (c.cells == nullptr) {
            continue;
        }
        EXPECT_EQ(MatrixText(file.GetData()), c.cells);
        NEXUSReaderFile back;
        ASSERT_EQ(LoadNEXUSText(back, WriteNEXUSText(file)), 0);
        EXPECT_EQ(MatrixText(back.GetData()), c.cells);
    }
}

// Declared sizes the file does not hold cost nothing and end in an error.
TEST(HostileInput, DeclaredSizesBeyondTheFileAreRefused) {
    const char* const nexusCases[] = {
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=10000000; FORMAT SYMBOLS=\"01\"; MATRIX a "
        "01\n",
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=0; TAXLABELS ; END;\nBEGIN CHARACTERS; "
        "DIMENSIONS NCHAR=10000000; FORMAT SYMBOLS=\"01\"; MATRIX ; END;\n",
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=5000000 NCHAR=2; FORMAT SYMBOLS=\"01\"; MATRIX a 01\n",
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=10000000; FORMAT SYMBOLS=\"01\"; "
        "STATELABELS 10000000 a; MATRIX a 01\n",
    };
    for (const char* text : nexusCases) {
        SCOPED_TRACE(text);
        NEXUSReaderFile file;
        EXPECT_NE(LoadNEXUSText(file, text), 0);
        EXPECT_LE(file.GetData().GetNumCharacters(), 2);
        EXPECT_LE(file.GetData().GetNumTaxa(), 1);
    }
    const char* const hennigCases[] = {"xread\n0 10000000\n;\n", "xread\n10000000 0\n;\n",
                                       "xread\n10000000 1\na 0\n"};
    for (const char* text : hennigCases) {
        SCOPED_TRACE(text);
        NEXUSReaderFile file;
        EXPECT_NE(LoadHennig86Text(file, text), 0);
        EXPECT_LE(file.GetData().GetNumCharacters(), 1);
        EXPECT_LE(file.GetData().GetNumTaxa(), 1);
    }
    // A matrix without rows whose text names its characters still loads.
    NEXUSReaderFile labelled;
    ASSERT_EQ(LoadNEXUSText(labelled,
                            "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=0; TAXLABELS ; END;\n"
                            "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT SYMBOLS=\"01\";"
                            " CHARLABELS a b c; MATRIX ; END;\n"),
              0);
    EXPECT_EQ(labelled.GetData().GetNumCharacters(), 3);
}

}  // namespace
