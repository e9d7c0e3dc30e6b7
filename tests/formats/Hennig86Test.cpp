/*
 * Checks the Hennig86 reader and writer by comparing exact text and cells, mostly on strings held
 * in memory. On the writing side, a matrix is built with BuildMatrix and SetCell and turned into
 * text by HennigText; on the reading side, Import feeds a text to LoadHennig86 and Row renders the
 * resulting cells in NEXUS form. Failed imports are judged by the returned number, the record from
 * GetImportFailure and the captured log, and the last test joins both directions. The tests share
 * no matrix, since each import or export gets its own NEXUSReaderFile.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "formats/Hennig86.h"
#include "formats/ImportFailure.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

std::string HennigText(const Data& data, bool brackets) {
    std::ostringstream out;
    data.WriteHennig86(out, brackets);
    return out.str();
}

// Imports the text as the editor does; returns the error number.
int Import(NEXUSReaderFile& file, const std::string& text) {
    std::istringstream in(text);
    return LoadHennig86(file, in, "test.ss");
}

// The cells of a row in NEXUS form, joined by blanks.
std::string Row(const Data& data, int taxon) {
    // Multi-state cells show in NEXUS brackets here, not Hennig86 ones: a cell read from [01]
    // appears as (01), and one read from (01) as {01}.
    std::string row;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        row += (c > 0 ? " " : "");
        row += data.GetAttributeAsString(taxon, c, true, true);
    }
    return row;
}

}  // namespace

TEST(Hennig86, WritesNamesAsOneWord) {
    // A blank alone becomes an underscore, but a leading digit, a hyphen or an apostrophe forces
    // quotes, inside which blanks stay and an apostrophe is doubled. The empty name still needs ''
    // so that the row keeps a name.
    const std::pair<const char*, const char*> cases[] = {
        {"Homo sapiens", "Homo_sapiens"},
        {"3rd form", "'3rd form'"},
        {"Smith's", "'Smith''s'"},
        {"A.b_c", "A.b_c"},
        {"", "''"},
        {"a-b c", "'a-b c'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::ostringstream out;
        OutputHennig86String(c.first, out);
        EXPECT_EQ(out.str(), c.second);
    }
}

TEST(Hennig86, WritesTheMatrixWithOrWithoutBrackets) {
    NEXUSReaderFile file;
    BuildMatrix(file,
                {{"a", Character::kUnordered, {}},
                 {"b", Character::kUnordered, {}},
                 {"c", Character::kUnordered, {}},
                 {"d", Character::kUnordered, {}}},
                {"Homo sapiens", "Pan"});
    Data& data = file.GetData();
    SetCell(data, 0, 0, 5, Attribute::kStateSet, Attribute::kPolymorphic);  // states 0 and 2
    SetCell(data, 0, 1, kMissingOrGap, Attribute::kInapplicable);
    // States above 9 are written as letters, with A for 10, so bit 11 comes out as B.
    SetCell(data, 0, 2, 1 << 11);  // state 11
    // A cell with no attribute object must be written as ? like a missing one, which gives the
    // last column of Pan.
    data.GetIthTaxon(1)->SetAttribute(3, nullptr);
    // Bits 0 and 1 make the value 3. The writer uses square brackets for this uncertain cell just
    // as for the polymorphic one above, so the two kinds look alike in the output.
    SetCell(data, 1, 0, 3, Attribute::kStateSet, Attribute::kUncertain);
    SetCell(data, 1, 1, 0);  // a set without states
    EXPECT_EQ(HennigText(data, true),
              "xread\n'Exported from Tavik'\n4 2\n"
              "Homo_sapiens\n[02]-B?\n"
              "Pan\n[01]???\n"
              ";\nccode [-.;\nproc/;\n");
    // Without brackets a cell of several states falls back to ?, so [02] and [01] are lost, while
    // the single state B and the gap are unchanged.
    EXPECT_EQ(HennigText(data, false),
              "xread\n'Exported from Tavik'\n4 2\n"
              "Homo_sapiens\n?-B?\n"
              "Pan\n????\n"
              ";\nccode [-.;\nproc/;\n");
}

TEST(Hennig86, WritesTheCharacterCodes) {
    struct Case {
        std::vector<bool> ordered;
        const char* line;
    };
    // A matrix of one kind uses the short form with a dot for the whole range. A mixed one lists
    // zero-based indices, unordered first, and joins neighbours with a dot: ordered flags at 0, 1,
    // 3 and 6 give "[- 2 4.5 [+ 0.1 3 6".
    const Case cases[] = {
        {{false, false}, "ccode [-.;\n"},
        {{true, true, true}, "ccode [+.;\n"},
        {{true, true, false, true, false, false, true}, "ccode [- 2 4.5 [+ 0.1 3 6;\n"},
        {{false, true}, "ccode [- 0 [+ 1;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NEXUSReaderFile file;
        std::vector<CharacterSpec> characters;
        for (bool flag : c.ordered) {
            characters.push_back({nullptr, flag ? Character::kOrdered : Character::kUnordered, {}});
        }
        BuildMatrix(file, characters, {"t"});
        std::string text = HennigText(file.GetData(), true);
        // Cutting the text at ccode leaves the matrix out of the comparison and also proves that
        // nothing but proc/; follows the codes.
        EXPECT_EQ(text.substr(text.find("ccode")), std::string(c.line) + "proc/;\n");
    }
}

TEST(Hennig86, ImportsCellsOfEveryKind) {
    NEXUSReaderFile file;
    CapturedLog log;
    // The heading gives characters before taxa, so 5 3 means three rows of five cells. The second
    // row is spread over two lines with blanks between cells, which shows that a row ends by its
    // cell count and not at the line end.
    ASSERT_EQ(Import(file,
                     "XREAD\n'A [bracketed] title'\n5 3\n"
                     "alpha 0[01](01)-?\n"
                     "'beta gamma' 3\n 3 [23] 0 1\n"
                     "Gamma_delta 0000A\n;\nproc/;\n"),
              0);
    const Data& data = file.GetData();
    ASSERT_EQ(data.GetNumTaxa(), 3);
    ASSERT_EQ(data.GetNumCharacters(), 5);
    EXPECT_STREQ(data.GetComments(), "A [bracketed] title");
    EXPECT_STREQ(data.GetIthTaxonName(1), "beta gamma");
    EXPECT_STREQ(data.GetIthTaxonName(2), "Gamma_delta");
    EXPECT_STREQ(data.GetIthCharacter(4)->GetName(), "Character 5");
    EXPECT_EQ(Row(data, 0), "0 (01) {01} - ?");
    EXPECT_EQ(data.GetAttribute(0, 2)->GetMultiStateInterpretation(), 0);
    EXPECT_EQ(data.GetAttribute(0, 3)->GetType(), Attribute::kInapplicable);
    EXPECT_EQ(data.GetAttribute(0, 4)->GetType(), Attribute::kMissing);
    EXPECT_EQ(Row(data, 1), "3 3 (23) 0 1");
    EXPECT_EQ(Row(data, 2), "0 0 0 0 A");
    EXPECT_STREQ(data.GetSymbols(), "0123456789A");
    // The highest state in this column is A, which is 10, so states 0 to 10 make 11.
    EXPECT_EQ(data.GetIthCharacter(4)->GetNumStates(), 11);
    EXPECT_NE(log.Text().find("A [bracketed] title\nNumber of taxa 3, number of characters 5\n"),
              std::string::npos);
}

TEST(Hennig86, ImportsWithoutTitleAndSetsSymbolsToTheHighestState) {
    NEXUSReaderFile file;
    ASSERT_EQ(Import(file, "xread 2 2 a 03 b 3?\n;\n"), 0);
    EXPECT_EQ(file.GetData().GetComments(), nullptr);
    // States 1 and 2 occur in no cell, yet the symbols run without a gap up to the highest state,
    // 3.
    EXPECT_STREQ(file.GetData().GetSymbols(), "0123");
    EXPECT_EQ(file.GetNumTaxa(), 2);
    EXPECT_EQ(file.GetData().GetIthCharacter(1)->GetNumStates(), 4);
}

TEST(Hennig86, ImportLogNamesTheFileAndEndsWithTheCounts) {
    NEXUSReaderFile file;
    CapturedLog log;
    ASSERT_EQ(Import(file, "xread 2 2 a 03 b 3?\n;\n"), 0);
    // Searching backwards from position 0 can match only at the start, so this tests that the log
    // begins with the line.
    EXPECT_EQ(log.Text().rfind("Import Hennig86 \"test.ss\"\n", 0), 0u) << log.Text();
    const std::string last = "Imported 2 taxa and 2 characters\n";
    // Guards the subtraction below, which is unsigned and would wrap around if the log were
    // shorter than the expected ending.
    ASSERT_GE(log.Text().size(), last.size());
    EXPECT_EQ(log.Text().substr(log.Text().size() - last.size()), last) << log.Text();
}

TEST(Hennig86, ReadsTheNamesSectionInBothForms) {
    NEXUSReaderFile bars;
    // In this form the order of lines decides which character is named, and the third line is
    // dropped because there are only two characters. The cells hold just 0 and 1, but the three
    // state names of size extend the symbols to 012.
    ASSERT_EQ(Import(bars,
                     "xread 2 1 t 01 ;\nproc/;\n#\n"
                     "wings|absent|present\nsize|small|medium|large\nignored|x\n"),
              0);
    const Data& data = bars.GetData();
    EXPECT_STREQ(data.GetIthCharacter(0)->GetName(), "wings");
    ASSERT_EQ(data.GetIthCharacter(0)->GetNumStates(), 2);
    EXPECT_STREQ(data.GetIthCharacter(0)->GetIthState(1)->GetName(), "present");
    EXPECT_STREQ(data.GetIthCharacter(1)->GetIthState(2)->GetName(), "large");
    EXPECT_STREQ(data.GetSymbols(), "012");

    NEXUSReaderFile braces;
    // Here each entry carries a zero-based character number, and underscores in a name become
    // blanks. The entry numbered x lands on character 0 and replaces only what it supplies: the
    // name becomes shape and state 0 round, while state 1 keeps present from the earlier entry.
    // The unfinished last entry leaves character 2 with its default name.
    ASSERT_EQ(Import(braces,
                     "xread 3 1 t 010 ;\n>names\n\n"
                     "cn {1 tail_colour red blue;\n"
                     "{0 sup_tail absent present ;\n"
                     "{x shape round;\n"
                     "{2 last_line_is_not_read a b"),
              0);
    const Data& named = braces.GetData();
    EXPECT_STREQ(named.GetIthCharacter(0)->GetName(), "shape");
    EXPECT_STREQ(named.GetIthCharacter(0)->GetIthState(0)->GetName(), "round");
    EXPECT_STREQ(named.GetIthCharacter(0)->GetIthState(1)->GetName(), "present");
    EXPECT_STREQ(named.GetIthCharacter(1)->GetName(), "tail colour");
    EXPECT_STREQ(named.GetIthCharacter(1)->GetIthState(1)->GetName(), "blue");
    EXPECT_STREQ(named.GetIthCharacter(2)->GetName(), "Character 3");
}

TEST(Hennig86, ReportsWhatIsWrongAndWhere) {
    struct Case {
        const char* text;
        int code;
        int line;
        const char* what;
    };
    // Lines count from 1, and a lone carriage return ends a line just as a line feed does. Text
    // that runs out after a final line feed is reported on the last line with content, hence 2 for
    // the missing second taxon. Extra rows are refused when incomplete: "b 0" has one cell of two
    // and fails as row 2.
    const Case cases[] = {
        {"#NEXUS\n", kHennig86NotXread, 1, "not with xread"},
        {"", kHennig86NotXread, 1, "empty"},
        {"xread 'title' ;", kHennig86BadHeading, 1, "found \";\""},
        {"xread\n2 x", kHennig86BadHeading, 2, "found \"x\""},
        {"xread 2 1000000 a 01", kHennig86BadHeading, 1, "do not fit"},
        {"xread 2 2\na 01\n;", kHennig86MissingName, 3, "taxon 2 of 2, found \";\""},
        {"xread 2 2\na 01\n", kHennig86MissingName, 2, "end of the file"},
        {"xread 3 1\na 0", kHennig86ShortRow, 2, "after 1 of 3 cells"},
        {"xread 3 1\na 0\n 1x", 53, 3, "character 3: x<-- invalid symbol"},
        {"xread 3 1\ra 0\r 1x", 53, 3, "character 3: x<-- invalid symbol"},
        {"xread 2 1\na 01\nb 0\n;", 53, 4, "row 2, past the 1 taxa xread declares"},
        {"xread 2 1\na 01\nproc/;", 53, 3, "row 2, past the 1 taxa"},
        {"nstates 8; mxram 10 xread 2 1 a 01 ;", kHennig86NotXread, 1, "no xread follows"},
        {"xread 2 2\n& a 01\n& b 01\n;", kHennig86MissingName, 3, "second TNT data block"},
        {"\xEF\xBBxread 1 1 a 0 ;", kHennig86NotXread, 1, "not with xread"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NEXUSReaderFile file;
        CapturedLog log;
        EXPECT_EQ(Import(file, c.text), c.code);
        // The record is fetched without naming a file object, so it is read directly after the
        // import it describes.
        const ImportFailure& failure = GetImportFailure();
        EXPECT_EQ(failure.file, "test.ss");
        EXPECT_EQ(failure.line, c.line);
        EXPECT_NE(failure.what.find(c.what), std::string::npos) << failure.what;
        EXPECT_NE(log.Text().find("Error importing file\n\n "), std::string::npos);
    }
    // A path that cannot be opened gives the same number as a text that does not start with xread.
    NEXUSReaderFile missing;
    EXPECT_EQ(missing.GetData().ImportHennig86("/no/such/file.ss"), kHennig86NotXread);
}

// What other programs put around an xread matrix: TNT's setting commands and the mark of
// its first data block, a byte-order mark, rows past the declared count, lines ended by
// carriage returns alone. Each is read whole; the warnings say what was passed over.
TEST(Hennig86, ReadsWhatOtherProgramsWriteAroundTheMatrix) {
    struct Case {
        const char* text;
        int ntax;
        const char* lastRow;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"nstates 8;\nnstates nogaps;\nxread\n2 2\n&[num]\na 01\nb 1?\n;\nproc/;\n", 2, "1 ?",
         "passed over (nstates, nstates)"},
        {"piwe=; mxr 100 ; nsta 8 ; xread 2 1\na 0[01]\n;", 1, "0 (01)",
         "passed over (piwe, mxr, nsta)"},
        {"xread 2 2\n& [dna]\na 01\nb 10\n;", 2, "1 0", "\"&\" of line 2 is passed over"},
        {"\xEF\xBB\xBFxread 1 1 a 0 ;", 1, "0", ""},
        {"xread\n2 2\na 01\nb 10\nc 11\nd 00\n;\n", 4, "0 0",
         "declares 2 taxa, but the matrix has 4 rows (the first past the count on line 5)"},
        {"xread\n2 1\na 01\nb 10 [comment] ;", 2, "1 0", "has 2 rows"},
        {"xread\r2 2\ra 01\rb 10\r;\r>\rfirst|x|y\rsecond|u|v\r", 2, "1 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NEXUSReaderFile file;
        CapturedLog log;
        ASSERT_EQ(Import(file, c.text), 0) << GetImportFailure().what;
        const Data& data = file.GetData();
        ASSERT_EQ(data.GetNumTaxa(), c.ntax);
        // Looking at the last row shows that rows past the declared count keep their cells.
        EXPECT_EQ(Row(data, c.ntax - 1), c.lastRow);
        std::size_t warning = log.Text().find("*Warning: ");
        if (*c.warning == '\0') {
            EXPECT_EQ(warning, std::string::npos) << log.Text();
        } else {
            // If no warning was logged, the search starts at npos and finds nothing, so the check
            // fails as it should.
            EXPECT_NE(log.Text().find(c.warning, warning), std::string::npos) << log.Text();
        }
    }
    NEXUSReaderFile named;
    ASSERT_EQ(Import(named, cases[6].text), 0);
    EXPECT_STREQ(named.GetData().GetIthCharacter(1)->GetName(), "second");
}

TEST(Hennig86, ReadsBackWhatItWrites) {
    NEXUSReaderFile file;
    BuildExampleMatrix(file);
    Data& data = file.GetData();
    // State 20 is written as K, counting on from A for 10, and must come back as the same letter.
    SetCell(data, 0, 0, 1 << 20);
    std::string written = HennigText(data, true);
    NEXUSReaderFile back;
    ASSERT_EQ(Import(back, written), 0);
    // The round trip keeps the cells but not this name: the blank is written as an underscore, and
    // the reader leaves underscores in taxon names as they are.
    EXPECT_STREQ(back.GetData().GetIthTaxonName(1), "Beta_gamma");
    EXPECT_EQ(Row(back.GetData(), 0), "K ? (01)");
    EXPECT_EQ(Row(back.GetData(), 1), "1 - (12)");
}
