// Inputs that once gave a different matrix, a matrix that could not be saved, or a file
// that could not be read back: each must load whole, or be refused with a message, and
// whatever loads must save as a file that reads back with the same cells.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
    std::string text = std::to_string(data.GetNumTaxa()) + "x" +
                       std::to_string(data.GetNumCharacters()) + "\n";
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
