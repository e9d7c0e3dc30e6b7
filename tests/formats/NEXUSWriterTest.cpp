/*
 * Checks the text a matrix is saved as, and that reading this text and saving it again changes
 * nothing. Small matrices are built in memory or loaded from NEXUS text, written out, and compared
 * with expected pieces or whole texts. Many tests then load the written text into a second
 * NEXUSReaderFile and save that one too. The second save is compared with the first save and not
 * with the source, because the writer has its own layout and block order. The time and the version
 * text of the program are tested here as well.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "formats/NEXUSString.h"
#include "formats/NEXUSWriter.h"
#include "formats/ProgramInfo.h"
#include "model/NXSet.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

// The NEXUS form of a matrix of `ordered` flags (true: ordered), one unnamed state each.
std::string AssumptionsBlockFor(const std::vector<bool>& ordered) {
    NEXUSReaderFile file;
    std::vector<CharacterSpec> characters;
    for (bool flag : ordered) {
        characters.push_back({"c", flag ? Character::kOrdered : Character::kUnordered, {}});
    }
    BuildMatrix(file, characters, {"a"});
    std::ostringstream out;
    file.GetData().WriteNEXUS(out);
    std::string text = out.str();
    // Returns the block from its BEGIN line up to, but without, its ENDBLOCK, or an empty string
    // when none was written. The search for the end starts at the block, so the ENDBLOCK of an
    // earlier block is not taken.
    std::size_t start = text.find("BEGIN ASSUMPTIONS;\n");
    if (start == std::string::npos) {
        return "";
    }
    std::size_t end = text.find("ENDBLOCK;", start);
    return text.substr(start, end - start);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The taxa and cells: one line per taxon, the name, a tab and the cells in NEXUS form.
std::string Dump(const NEXUSReaderFile& file) {
    // Compares what was read and not how it was written: spacing, labels and block order have no
    // part in it. A file without characters gives its names alone, and one without taxa gives an
    // empty string.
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

}  // namespace

TEST(NEXUSWriter, WritesTheExampleFileByteForByte) {
    NEXUSReaderFile file;
    BuildExampleMatrix(file);
    // The whole text is compared, so a change of one tab, blank line or line end in the writer
    // fails here.
    EXPECT_EQ(WriteNEXUSText(file), ReadFileText(TestDataPath("nexus_writer_example.nex")));
}

TEST(NEXUSWriter, QuotesNamesOnlyWhenNeeded) {
    struct Case {
        const char* text;
        int width;
        const char* written;
    };
    // The width is a least width, filled with blanks on the right after quoting. The text a''b 'c
    // has three quotes, each doubled, and becomes 12 characters with the outer pair, so width 14
    // adds two blanks. 'q' becomes 7 characters, which is more than its width of 4, and is written
    // whole. An empty name still needs its two quotes, or the reader would find no word there.
    const Case cases[] = {
        {"2nd", 0, "'2nd'"},
        // An underscore in a bare word reads as a blank: only quotes keep it.
        {"Homo_sapiens", 0, "'Homo_sapiens'"},
        {"Homo sapiens", 0, "'Homo sapiens'"},
        {"A.b", 0, "A.b"},
        {"O'Brien", 0, "'O''Brien'"},
        {"", 0, "''"},
        {"a-b", 0, "'a-b'"},
        {"Alpha", 8, "Alpha   "},
        {"'q'", 4, "'''q'''"},
        {"ab'", 0, "'ab'''"},
        {"a''b 'c", 14, "'a''''b ''c'  "},
        {"\xe9t\xe9", 0, "'\xe9t\xe9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        OutputNEXUSString(c.text, out, c.width);
        EXPECT_EQ(out.str(), c.written);
    }
}

TEST(NEXUSWriter, PutsABlankBeforeEveryTenthCell) {
    NEXUSReaderFile file;
    // The cells are given no values, so each is written as the missing symbol. Twelve of them show
    // the grouping: ten cells, a blank, then the other two.
    BuildMatrix(file, std::vector<CharacterSpec>(12, {nullptr, Character::kUnordered, {"x"}}),
                {"t"});
    std::ostringstream out;
    file.GetData().WriteNEXUS(out);
    EXPECT_TRUE(Contains(out.str(), "\t\tt      ?????????? ??\n"));
    // A matrix without a note starts with the TAXA block.
    EXPECT_EQ(out.str().rfind("BEGIN TAXA;\n", 0), 0u);
}

TEST(NEXUSWriter, WritesOrderedCharactersAsRuns) {
    struct Case {
        std::vector<bool> ordered;
        const char* block;
    };
    // When all characters are ordered the default type says so and no list is needed. In a mixed
    // matrix the default is unordered and the TYPESET names the ordered ones, counted from 1: the
    // flags at indexes 0, 2, 3 and 4 become "1 3 - 5". A run of two is written as a range as well,
    // "5 - 6".
    const Case cases[] = {
        // Unordered characters are what a reader takes without the block.
        {{false, false}, ""},
        {{true, true}, "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=ORD POLYTCOUNT=MINSTEPS;\n"},
        {{true, false, true, true, true, false},
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS;\n"
         "\tTYPESET * default = ORD: 1 3 - 5;\n"},
        {{false, false, false, false, true, true},
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS;\n"
         "\tTYPESET * default = ORD: 5 - 6;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(AssumptionsBlockFor(c.ordered), c.block);
    }
}

TEST(NEXUSWriter, NamesPictureFormatsByExtension) {
    // Only the part after the last dot counts, in either case of letters: "x.y.jpeg" is a JPEG. An
    // unknown extension, an empty one and a name without a dot give a null pointer.
    const std::pair<const char*, const char*> cases[] = {
        {"photo.jpe", "JPEG"}, {"a.JPG", "JPEG"},     {"x.y.jpeg", "JPEG"}, {"m.pct", "PICT"},
        {"m.Pict", "PICT"},    {"s.tif", "TIFF"},     {"s.tiff", "TIFF"},   {"d.eps", "EPS"},
        {"a.gif", "GIF"},      {"scan.bmp", nullptr}, {"readme", nullptr},  {"dot.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const char* format = PictureFormatName(c.first);
        // A std::string cannot be made from a null pointer, so "(none)" stands for it on both
        // sides. Comparing the two const char pointers directly would compare addresses.
        EXPECT_EQ(format != nullptr ? std::string(format) : "(none)",
                  c.second != nullptr ? std::string(c.second) : "(none)");
    }
}

TEST(NEXUSWriter, WritesEveryKindOfNoteAndPicture) {
    NEXUSReaderFile file;
    BuildMatrix(file,
                {{"a", Character::kUnordered, {"x", "y"}},
                 {"b", Character::kUnordered, {"x"}},
                 {"c", Character::kUnordered, {"x", "y"}}},
                {"t1", "t2"});
    Data& data = file.GetData();
    // Taxa and characters are numbered from 0 in these calls but from 1 in the file, while states
    // keep their number from 0: the cell (1, 2) is written as TAXON=2 CHARACTER=3, and state 0 of
    // character 2 as CHARACTER=3 STATE=0.
    data.GetIthTaxon(0)->SetComment("taxon note");
    data.GetIthCharacter(1)->SetComment("character note");
    data.GetIthCharacter(2)->GetIthState(0)->SetComment("first state");
    data.SetAttributeComment(1, 2, "cell note");
    // Two of the four names have an extension with a known format. For "readme" and "scan.bmp" the
    // command is written without FORMAT, and the picture is still kept.
    data.GetIthTaxon(1)->SetPicture("photo.jpe");
    data.GetIthCharacter(0)->SetPicture("readme");
    data.GetIthCharacter(2)->GetIthState(1)->SetPicture("s.tif");
    data.SetAttributePicture(0, 1, "scan.bmp");
    std::ostringstream out;
    data.WriteNEXUS(out);
    std::string text = out.str();
    std::size_t notes = text.find("BEGIN NOTES;\n");
    // The comparison runs to the end of the text, so it also fixes NOTES as the last block here.
    // Comments come before pictures, and both go from taxa to characters, states and cells,
    // whatever the order in which they were set.
    EXPECT_EQ(text.substr(notes),
              "BEGIN NOTES;\n"
              "\t[Taxon comments]\n"
              "\tTEXT TAXON=1 TEXT='taxon note';\n"
              "\n\t[Character comments]\n"
              "\tTEXT CHARACTER=2 TEXT='character note';\n"
              "\n\t[Character state comments]\n"
              "\tTEXT CHARACTER=3 STATE=0 TEXT='first state';\n"
              "\n\t[Attribute comments]\n"
              "\tTEXT TAXON=2 CHARACTER=3 TEXT='cell note';\n"
              "\n\t[Taxon pictures]\n"
              "\tPICTURE TAXON=2 FORMAT=JPEG SOURCE=FILE PICTURE=photo.jpe;\n"
              "\n\t[Character pictures]\n"
              "\tPICTURE CHARACTER=1 SOURCE=FILE PICTURE=readme;\n"
              "\n\t[Character state pictures]\n"
              "\tPICTURE CHARACTER=3 STATE=1 FORMAT=TIFF SOURCE=FILE PICTURE=s.tif;\n"
              "\n\t[Attribute pictures]\n"
              "\tPICTURE TAXON=1 CHARACTER=2 SOURCE=FILE PICTURE=scan.bmp;\n"
              "ENDBLOCK;\n\n");
}

TEST(NEXUSWriter, WritesMissingForACellWithoutValueAndSkipsEmptySets) {
    NEXUSReaderFile file;
    BuildMatrix(file, {{nullptr, Character::kUnordered, {}}}, {"t"});
    // A cell can hold a null attribute. The writer must take it as missing and write "?", or the
    // row would be one cell short.
    file.GetData().GetIthTaxon(0)->SetAttribute(0, nullptr);
    // The set gets a matrix and a name but no characters.
    NXCharSet* empty = new NXCharSet;
    empty->SetData(&file.GetData());
    empty->SetName("nothing");
    file.StoreCharSet(empty);
    std::string text = WriteNEXUSText(file);
    EXPECT_TRUE(Contains(text, "\t\tt      ?\n"));
    // The stored set makes the writer open a SETS block, but a set without characters gets no
    // CHARSET command in it.
    EXPECT_TRUE(Contains(text, "ENDBLOCK;\n\nBEGIN SETS;\nENDBLOCK;\n"));
    // 22 is the length of "BEGIN SETS;\nENDBLOCK;\n", 12 and 10 characters, so nothing may follow
    // this block.
    EXPECT_EQ(text.substr(text.size() - 22), "BEGIN SETS;\nENDBLOCK;\n");
}

// Saving what was read must give the same bytes again: notes, the matrix note, unnamed
// states and the PAUP text must not change or grow from one save to the next.
TEST(NEXUSWriter, WritesWhatItReadsToTheSameBytes) {
    // The source puts the awkward cases together: a bracket inside the note, a doubled quote in a
    // name, a bare name with an underscore, cells of several states, "_" for a missing label, and
    // a blank line in the PAUP text.
    const std::string source =
        "#NEXUS\n[!A note [on the matrix]\n"
        "BEGIN DATA; DIMENSIONS NTAX=3 NCHAR=4;\n"
        "FORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS=\"012\";\n"
        "CHARLABELS size 'colour_of wings' _ ;\n"
        "STATELABELS 1 small large, 2 _ blue ;\n"
        "MATRIX\n"
        "'O''Brien' 0(01)?2\n"
        "b_c        1{12}-0\n"
        "d          2-??\n"
        ";\nEND;\n"
        "BEGIN ASSUMPTIONS; TYPESET * mine = ORD: 2 4; END;\n"
        "BEGIN NOTES; TEXT TAXON=1 TEXT='a \"quoted\" note'; "
        "PICTURE CHARACTER=2 STATE=1 FORMAT=GIF SOURCE=FILE PICTURE='p q.gif'; END;\n"
        "BEGIN SETS; CHARSET * first = 1 2; CHARSET 'x y' = 4; END;\n"
        "BEGIN PAUP;\nhsearch;\n\ndescribe;\nEND;\n";
    NEXUSReaderFile first;
    ASSERT_EQ(LoadText(first, source), 0);
    std::string written = WriteNEXUSText(first);
    NEXUSReaderFile second;
    ASSERT_EQ(LoadText(second, written), 0) << written;
    // The first save already differs from the source, which had a DATA block; only from there on
    // must the bytes stay the same.
    EXPECT_EQ(WriteNEXUSText(second), written);
    // The inner "[" is held as "(". Written back as a bracket it would open a comment within the
    // comment, and the note would no longer end at its own "]".
    EXPECT_STREQ(second.GetData().GetComments(), "A note (on the matrix\n");
    EXPECT_TRUE(Contains(written, " ]\n\n[!A note (on the matrix\n]\n\nBEGIN TAXA;\n"));
    EXPECT_STREQ(second.GetPAUPBlockText(), first.GetPAUPBlockText());
    EXPECT_TRUE(Contains(written, "\nBEGIN PAUP;\nhsearch;\n\ndescribe;\nENDBLOCK;\n"));
    // Characters 3 and 4 have neither a name nor named states and are left out of the list. In
    // character 2 the first state has no name, and "_" holds its place so that "blue" stays state
    // 1.
    EXPECT_TRUE(Contains(written,
                         "\tCHARSTATELABELS\n\t\t1 size / small large,\n"
                         "\t\t2 'colour_of wings' / _ blue\n\t\t;\n"))
        << written;
}

TEST(ProgramInfo, WritesTheTimeInAsctimeForm) {
    std::tm when{};
    // A std::tm counts years from 1900 and months from 0, so 11 is December. The weekday is not
    // worked out from the date here and has to be set to match it.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 7;
    when.tm_wday = 1;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    char text[32];
    // The day is filled with a blank and the times with zeros. Unlike the text of the C function
    // asctime, this one has no line end.
    EXPECT_STREQ(FormatAsctime(when, text, sizeof text), "Mon Dec  7 09:05:03 2026");

    // Second 0 must give midnight of 1 January 1970 in every time zone, which holds only if the
    // value is turned into UTC and not local time.
    ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "0");
    ASSERT_TRUE(GetWritingTime(when));
    EXPECT_STREQ(FormatAsctime(when, text, sizeof text), "Thu Jan  1 00:00:00 1970");
    // Reading just the leading digits of "12x" would give 12 seconds after the start of 1970; a
    // year of 2024 or later shows that the value is refused as a whole.
    ScopedEnvironment bad("SOURCE_DATE_EPOCH", "12x");
    ASSERT_TRUE(GetWritingTime(when));
    EXPECT_GE(when.tm_year + 1900, 2024) << "a malformed value falls back to the clock";
}

TEST(ProgramInfo, VersionTextHasADefaultAndCanBeSet) {
    EXPECT_STREQ(GetProgramVersionText(), TAVIK_VERSION_TEXT);
    SetProgramVersionText("2.3.4.5");
    EXPECT_STREQ(GetProgramVersionText(), "2.3.4.5");
    SetProgramVersionText(nullptr);
    EXPECT_STREQ(GetProgramVersionText(), TAVIK_VERSION_TEXT);
}

// Blocks the reader skips come back as they stood, after the blocks it writes and in their
// order, after an edit and in both readings; what cannot be kept is said at opening.
TEST(NEXUSWriter, KeepsSkippedBlocksAsTheyStood) {
    // The tab, the lone "\r\n" and the quoted name would not survive being read into parts and
    // written anew, so finding this text again shows that the bytes themselves were kept.
    const std::string trees =
        "BEGIN TREES;\n\tTRANSLATE 1 a, 2 'b c';\n\tTREE one = [&U] (1,2);\r\nEND;";
    const std::string mine = "begin MyBlock; whatever [x] 'is' here; end;";
    // TREES comes first in the source, before the taxa it refers to, while the save puts it after
    // the matrix. The blanks before the second kept block are not part of it.
    const std::string source = "#NEXUS\n" + trees +
                               "\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a 'b c'; END;\n"
                               "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT SYMBOLS=\"01\";\n"
                               "CHARSTATELABELS 1 x / p q;\nMATRIX a 01 'b c' 10; END;\n"
                               "BEGIN ASSUMPTIONS; EXSET * none = 1; END;\n  " +
                               mine + "\n";
    for (bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "with repairs" : "strict");
        ReadingOptions options;
        options.repair = repair;
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, source, options), 0) << log.Text();
        EXPECT_NE(log.Text().find("\tKeeping EXSET command as it stands\n"), std::string::npos)
            << log.Text();
        EXPECT_NE(log.Text().find("Keeping TREES block as it stands\n"), std::string::npos);
        // The matrix is changed between reading and saving, so the file cannot simply be copied
        // from its source.
        file.GetData().SetAttributeState(0, 0, 2, 0);
        std::string written = WriteNEXUSText(file);
        std::size_t treesAt = written.find("\n" + trees + "\n");
        std::size_t mineAt = written.find("\n" + mine + "\n");
        ASSERT_NE(treesAt, std::string::npos) << written;
        ASSERT_NE(mineAt, std::string::npos) << written;
        // A missing MATRIX line fails here as well, since npos is greater than any position.
        EXPECT_LT(written.find("\tMATRIX\n"), treesAt);
        EXPECT_LT(treesAt, mineAt);
        // One command the reader does not use is enough to have an ASSUMPTIONS block written,
        // although no character is ordered.
        EXPECT_NE(written.find("\nBEGIN ASSUMPTIONS;\n\tEXSET * none = 1;\nEND;\n"),
                  std::string::npos)
            << written;
        // Saving what was saved keeps them once, unchanged.
        NEXUSReaderFile again;
        // The second reading uses the default options, also when the first was made with repairs.
        ASSERT_EQ(LoadText(again, written), 0) << written;
        EXPECT_EQ(WriteNEXUSText(again), written);
    }
}

// A DNA or RNA matrix is written with its data type and reads back to the same matrix.
TEST(NEXUSWriter, KeepsTheNucleotideDataType) {
    struct Case {
        const char* type;
        const char* row;
    };
    // Each row has seven cells, a bracketed group being one of them: A, C, G, T, a gap, a missing
    // cell and (AG). That is the NCHAR=7 of the source and the bound of the loop below.
    const Case cases[] = {{"DNA", "ACGT-?(AG)"}, {"RNA", "ACGU-?{CU}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string source = std::string("#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=7;\n") +
                                   "FORMAT DATATYPE=" + c.type + " MISSING=? GAP=-;\nMATRIX t " +
                                   c.row + "; END;\n";
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, source), 0) << log.Text();
        std::string written = WriteNEXUSText(file);
        // The line ends after GAP, without SYMBOLS: the data type alone fixes the symbols, and the
        // comparison of GetSymbols() further down confirms it.
        EXPECT_NE(written.find(std::string("\tFORMAT DATATYPE=") + c.type + " MISSING=? GAP=-;\n"),
                  std::string::npos)
            << written;
        NEXUSReaderFile back;
        ASSERT_EQ(LoadText(back, written), 0) << written;
        EXPECT_EQ(back.GetDataType(), file.GetDataType());
        EXPECT_STREQ(back.GetData().GetSymbols(), file.GetData().GetSymbols());
        for (int k = 0; k < 7; ++k) {
            EXPECT_STREQ(back.GetAttributeAsString(0, k, 1), file.GetAttributeAsString(0, k, 1));
        }
        EXPECT_EQ(WriteNEXUSText(back), written);
    }
}

// A quoted name keeps its underscores through a save.
TEST(NEXUSWriter, KeepsUnderscoresOfQuotedNames) {
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file,
                       "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=2 NCHAR=1; FORMAT;\n"
                       "CHARLABELS 'leg_length';\n"
                       "MATRIX 'taxon_a@clade_A' 0 Homo_sapiens 1; END;\n"),
              0);
    std::string written = WriteNEXUSText(file);
    // The two names show both readings of an underscore. The quoted one keeps it, while in the
    // bare Homo_sapiens it was read as a blank, so that name is now written with a blank and needs
    // quotes.
    EXPECT_NE(written.find("\t\t'taxon_a@clade_A'\n\t\t'Homo sapiens'\n"), std::string::npos)
        << written;
    NEXUSReaderFile back;
    ASSERT_EQ(LoadText(back, written), 0);
    EXPECT_STREQ(back.GetIthTaxonName(0), "taxon_a@clade_A");
    EXPECT_STREQ(back.GetData().GetIthCharacter(0)->GetName(), "leg_length");
}

// A DISTANCES block gives the taxon names only: its distances come back as they stood.
TEST(NEXUSWriter, KeepsADistancesBlock) {
    const std::string distances =
        "BEGIN DISTANCES; DIMENSIONS NTAX=2; FORMAT TRIANGLE=LOWER;\n"
        "MATRIX a 0 b 0.25 0; END;";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(
        LoadText(file, "#NEXUS\n" + distances +
                           "\n"
                           "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"),
        0)
        << log.Text();
    std::string written = WriteNEXUSText(file);
    EXPECT_NE(written.find("\n" + distances + "\n"), std::string::npos) << written;
    NEXUSReaderFile back;
    ASSERT_EQ(LoadText(back, written), 0) << written;
    // In the saved file the taxa are named both by the writer and by the kept DISTANCES block.
    // Equal bytes show that neither the names nor the block are doubled.
    EXPECT_EQ(WriteNEXUSText(back), written);
}

// A save writes names only for what has one, and no block that has nothing to say: the
// file read back is the same, and saving again gives the same bytes.
TEST(NEXUSWriter, WritesOnlyWhatTheMatrixHolds) {
    struct Case {
        const char* what;
        std::string source;
        // Pieces that must stand in the saved text, header included.
        std::vector<std::string> present;
        // Pieces that must not stand after the header comment.
        std::vector<std::string> absent;
    };
    const std::string taxa = "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n";
    // Separate CHARLABELS and STATELABELS are written when everything has a name, and
    // CHARSTATELABELS when only some do or when the source used that form. In the DNA case a set
    // of all four bases is written as N, which the EQUATE explains to a reader; where N is the
    // missing symbol, the same cell must stay {ACGT}, or it would come back as missing. The DNA
    // rows of 12 cells have no blank after the tenth, unlike the rows of "?" tested above.
    const Case cases[] = {
        {"nothing named",
         taxa + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT; MATRIX a 01 b 10; END;\n",
         {"\tFORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS=\"01\";\n\tMATRIX\n"},
         {"\tCHARLABELS", "\tSTATELABELS", "\tCHARSTATELABELS", "_", "BEGIN ASSUMPTIONS",
          "BEGIN NOTES", "BEGIN SETS"}},
        {"everything named",
         taxa + "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT; CHARLABELS x y;\n"
                "STATELABELS 1 p q, 2 r s; MATRIX a 01 b 10; END;\n",
         {"\tCHARLABELS\n\t\t[1] x\n\t\t[2] y\n\t\t;\n",
          "\tSTATELABELS\n\t\t1\n\t\t\tp\n\t\t\tq,\n\t\t2\n\t\t\tr\n\t\t\ts,\n\t;\n"},
         {"\tCHARSTATELABELS", "_"}},
        {"some named",
         taxa + "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT; CHARLABELS _ y _;\n"
                "STATELABELS 3 _ 'r+'; MATRIX a 010 b 101; END;\n",
         {"\tCHARSTATELABELS\n\t\t2 y,\n\t\t3 / _ 'r+'\n\t\t;\n"},
         {"\tCHARLABELS", "\tSTATELABELS"}},
        {"everything named by CHARSTATELABELS",
         taxa + "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT;\n"
                "CHARSTATELABELS 1 x / p q; MATRIX a 0 b 1; END;\n",
         {"\tCHARSTATELABELS\n\t\t1 x / p q\n\t\t;\n"},
         {"\tCHARLABELS", "\tSTATELABELS"}},
        {"DNA",
         taxa + "BEGIN CHARACTERS; DIMENSIONS NCHAR=12; FORMAT DATATYPE=DNA EQUATE=\"N={ACGT}\";\n"
                "CHARLABELS c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 c12;\n"
                "MATRIX a ACGTACGTACGT b ACGTNNRY-?AC; END;\n",
         {"\tFORMAT DATATYPE=DNA MISSING=? GAP=- EQUATE=\"N={ACGT}\";\n",
          "\t\ta      ACGTACGTACGT\n\t\tb      ACGTNNRY-?AC\n", "\tCHARLABELS\n\t\t[1] c1\n"},
         {"\tSTATELABELS", "\t\tb      ACGT{"}},
        {"DNA whose missing symbol is N: a cell of every base stays a set",
         taxa + "BEGIN CHARACTERS; DIMENSIONS NCHAR=4; FORMAT DATATYPE=DNA MISSING=N;\n"
                "MATRIX a AC{ACGT}N b ACGT; END;\n",
         {"\tFORMAT DATATYPE=DNA MISSING=N GAP=-;\n", "\t\ta      AC{ACGT}N\n"},
         {"EQUATE"}},
        {"trees only",
         "#NEXUS\nBEGIN TREES; TREE t = (a,b); END;\n",
         {"\nBEGIN TREES; TREE t = (a,b); END;\n"},
         {"BEGIN TAXA", "BEGIN CHARACTERS", "BEGIN ASSUMPTIONS", "BEGIN NOTES"}},
        {"taxa only", taxa, {"BEGIN TAXA;\n"}, {"BEGIN CHARACTERS", "BEGIN ASSUMPTIONS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, c.source), 0) << log.Text();
        const std::string written = WriteNEXUSText(file);
        for (const std::string& part : c.present) {
            EXPECT_TRUE(Contains(written, part)) << part << "\nin\n" << written;
        }
        // The search for absent pieces starts where the header comment ends. One of them is a bare
        // "_", which text in the header could contain without any name being written wrongly.
        const std::string body = written.substr(written.find(" ]\n"));
        for (const std::string& part : c.absent) {
            EXPECT_FALSE(Contains(body, part)) << part << "\nin\n" << written;
        }
        NEXUSReaderFile back;
        ASSERT_EQ(LoadText(back, written), 0) << written;
        // Equal bytes alone would not show a loss made by the first save, since the second would
        // repeat it; comparing the matrices does.
        EXPECT_EQ(Dump(back), Dump(file));
        EXPECT_EQ(WriteNEXUSText(back), written);
    }
}
