/*
 * Tests the reading of DELTA data sets, from the text helpers through the single readers to the
 * whole import. A set consists of three files, for characters, items and specs, which the readers
 * search by number and the import combines into a matrix. Numbers in the files count from 1 and
 * matrix indexes and state symbols from 0, so value 2 shows as "1". Tests of the import take
 * either the files of a small set on disk or texts held in memory, and check the matrix together
 * with the log or the recorded failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "formats/DELTAReader.h"
#include "formats/ImportFailure.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

std::string Fixture(const char* name) {
    return TestDataPath(std::string("delta_small/") + name);
}

// The smallest set that imports: one unordered character with two states and one item that has the
// second. Tests of failures replace one of the three texts and keep the others, so that the error
// can come from just one file.
const char kSpecs[] = "*SHOW x\n*CHARACTER TYPES 1,UM\n";
const char kChars[] = "*CHARACTER LIST\n#1. a/\n       1. x/\n       2. y/\n\n";
const char kItems[] = "*ITEM DESCRIPTIONS\n# A/\n1,2\n";

}  // namespace

// The helpers write into the caller's buffer, so the texts are arrays and not literals. Blanks and
// tabs alone count as empty.
TEST(DELTAText, HelpersWorkInPlace) {
    EXPECT_TRUE(empty(""));
    EXPECT_TRUE(empty(" \t "));
    EXPECT_FALSE(empty("  a "));
    char text[] = "a_b_c";
    EXPECT_STREQ(change('_', ' ', text), "a b c");
    EXPECT_EQ(CharCount('#', "#1 #2 # "), 3);
    char padded[] = "  two words  ";
    char* trimmed = trim(padded);
    EXPECT_STREQ(trimmed, "two words");
    // trim returns a pointer into the buffer, here past the two leading blanks. Callers must go on
    // with that pointer, as the buffer's own start still holds the blanks.
    EXPECT_EQ(trimmed, padded + 2);
}

TEST(DELTAReader, FindsTitlesCountsAndNames) {
    char text[kDELTATextSize];
    EXPECT_EQ(ReadTitle(Fixture("specs").c_str(), text), 0);
    // The title keeps the blank that follows its directive, and the import passes it on to the
    // matrix comment unchanged.
    EXPECT_STREQ(text, " ~ Small test set - specs");
    EXPECT_EQ(CountItems(Fixture("items").c_str()), 3);
    EXPECT_EQ(CountChars(Fixture("chars").c_str()), 5);
    // A found entry is reported by its own number, so the result is compared with the number asked
    // for and not with 0. Item 4 of three gives kDELTANoEntry instead.
    EXPECT_EQ(ReadName(Fixture("items").c_str(), 1, text), 1);
    EXPECT_STREQ(text, "Alpha");
    EXPECT_EQ(ReadName(Fixture("items").c_str(), 2, text), 2);
    // The readers leave a note in angle brackets inside the text. Splitting it off is the work of
    // the import.
    EXPECT_STREQ(text, "Beta gamma <a note>");
    EXPECT_EQ(ReadName(Fixture("items").c_str(), 4, text), kDELTANoEntry);
}

TEST(DELTAReader, ReadsTypesWithTheLastEntryWinning) {
    char type[kDELTATextSize];
    const std::pair<int, const char*> cases[] = {{1, "OM"}, {3, "OM"}, {4, "UM"}, {5, "TE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ReadType(Fixture("specs").c_str(), c.first, type), c.first);
        EXPECT_STREQ(type, c.second);
    }
    // For character 2, "1-3,OM" applies first and "2,um" then replaces it. "2-x" is no range, "7"
    // has no type and "9-2" runs backwards, so none of these changes the result. The type is given
    // in the letters as written.
    EXPECT_EQ(ParseTypes(2, type, "  1-3,OM 2,um 2-x,RN 7 9-2,TE  "), 2);
    EXPECT_STREQ(type, "um");
    // A list that does not mention the character gives 0, and no error code: the directive is
    // there, but has nothing for number 9.
    EXPECT_EQ(ParseTypes(9, type, "1-3,OM"), 0);
    // The two failures are kept apart: a file that opens but lacks the directive, and a file that
    // cannot be opened.
    EXPECT_EQ(ReadType(Fixture("chars").c_str(), 1, type), kDELTANoDirective);
    EXPECT_EQ(ReadType("/no/such/specs", 1, type), kDELTACannotOpen);
}

TEST(DELTAReader, ReadsCharactersAndStates) {
    std::string chars = Fixture("chars");
    char text[kDELTATextSize];
    EXPECT_EQ(ReadChar(chars.c_str(), 1, text), 1);
    EXPECT_STREQ(text, "wings <of adults>");
    EXPECT_EQ(ReadChar(chars.c_str(), 4, text), 4);
    EXPECT_STREQ(text, "shape of the body");
    EXPECT_EQ(ReadChar(chars.c_str(), 6, text), kDELTANoEntry);
    // Character 5 is the text character (type TE). Having no states is a valid count of 0 and not
    // an error.
    const std::pair<int, int> counts[] = {{1, 2}, {2, 3}, {3, 2}, {4, 2}, {5, 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(CountStates(chars.c_str(), c.first), c.second);
    }
    // The arguments are the character and then the state, and the result is the character's
    // number: state 2 of character 1 gives 1.
    EXPECT_EQ(ReadState(chars.c_str(), 1, 2, text), 1);
    EXPECT_STREQ(text, "present <rarely>");
    EXPECT_EQ(ReadState(chars.c_str(), 4, 1, text), 4);
    EXPECT_STREQ(text, "round");
    EXPECT_EQ(ReadState(chars.c_str(), 2, 4, text), kDELTANoEntry);
    EXPECT_EQ(CountChars(Fixture("items").c_str()), kDELTANoDirective);
    EXPECT_EQ(CountItems("/no/such/items"), kDELTACannotOpen);
}

TEST(DELTAReader, ReadsItemValuesWithTheirComments) {
    std::string items = Fixture("items");
    struct Case {
        int item;
        int character;
        int result;
        const char* value;
    };
    // The value is "U" both when the item says so (item 1, character 4) and when it has no entry
    // (item 1, character 5), so only the result tells them apart. A comma within a comment, as in
    // "1<when present,>", does not end the value.
    const Case cases[] = {
        {1, 3, 1, "2<rare>"},
        {1, 4, 1, "U"},
        {1, 5, kDELTANoEntry, "U"},
        {2, 3, 2, "1<when present,>"},
        {2, 4, 2, "2<oat-like>"},
        {2, 2, 2, "1/2"},
        {3, 2, 3, "-"},
        {3, 9, kDELTANoEntry, "U"},
    };
    // Values of items need the larger buffer of kDELTAItemSize, not the kDELTATextSize one used
    // for names and states.
    char value[kDELTAItemSize];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + "," + std::to_string(c.character));
        EXPECT_EQ(ReadItem(items.c_str(), c.item, c.character, value), c.result);
        EXPECT_STREQ(value, c.value);
    }
}

TEST(DELTAImport, BuildsTheMatrixFromMultistateCharacters) {
    NEXUSReaderFile file;
    CapturedLog log;
    ASSERT_EQ(LoadDELTA(file, Fixture("chars").c_str(), Fixture("items").c_str(),
                        Fixture("specs").c_str(), nullptr),
              0);
    const Data& data = file.GetData();
    EXPECT_STREQ(data.GetComments(), " ~ Small test set - specs");
    ASSERT_EQ(data.GetNumTaxa(), 3);
    EXPECT_STREQ(data.GetIthTaxonName(0), "Alpha");
    // "Beta gamma <a note>" is split at the bracket: the note becomes the taxon's comment and the
    // name keeps the blank before it. Names of characters and states are split in the same way.
    EXPECT_STREQ(data.GetIthTaxonName(1), "Beta gamma ");
    EXPECT_STREQ(data.GetIthTaxon(1)->GetComment(), "a note");
    ASSERT_EQ(data.GetNumCharacters(), 4);  // the text character is left out
    const Character* wings = data.GetIthCharacter(0);
    EXPECT_STREQ(wings->GetName(), "wings ");
    EXPECT_STREQ(wings->GetComment(), "of adults");
    // Type OM becomes an ordered character and UM, as for the fourth one below, an unordered one.
    EXPECT_EQ(wings->GetType(), Character::kOrdered);
    EXPECT_STREQ(wings->GetIthState(1)->GetName(), "present ");
    EXPECT_STREQ(wings->GetIthState(1)->GetComment(), "rarely");
    EXPECT_EQ(data.GetIthCharacter(1)->GetNumStates(), 3);
    EXPECT_EQ(data.GetIthCharacter(3)->GetType(), Character::kUnordered);
    EXPECT_STREQ(data.GetSymbols(), "012");
    // 2,1/2 and 4,2&1 are polymorphic and 2,- inapplicable; 1,0 and 3,12 (a state
    // the character does not list) name no state and are missing.
    const char* expected[3][4] = {
        {"0", "2", "1*", "?"}, {"1", "0+1", "0*", "1*"}, {"?", "-", "?", "0+1"}};
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(std::to_string(t) + "," + std::to_string(c));
            // With the last argument false, several states are joined by "+" and a commented cell
            // gets an asterisk: item 1 has "2<rare>" for character 3, which shows as "1*". With
            // true, the form is "(01)" and has no asterisk.
            EXPECT_STREQ(data.GetAttributeAsString(t, c, true, false), expected[t][c]);
            // Checked in both directions: each "?" must be of the missing type, and no other cell
            // may be, the inapplicable "-" included.
            EXPECT_EQ(data.GetAttribute(t, c)->GetType() == Attribute::kMissing,
                      std::strcmp(expected[t][c], "?") == 0);
        }
    }
    EXPECT_STREQ(data.GetAttributeComment(0, 2), "rare");
    EXPECT_STREQ(data.GetAttributeComment(1, 2), "when present,");
    EXPECT_STREQ(data.GetAttributeComment(1, 3), "oat-like");
    EXPECT_EQ(file.GetNumTaxa(), 3);
    // The log names the files first and ends with the counts, without an error number.
    const std::string expectedStart = "Import DELTA \"" + Fixture("chars") + "\", \"" +
                                      Fixture("items") + "\", \"" + Fixture("specs") + "\"\n";
    // A search backwards from position 0 can match only at the start, so this asks whether the log
    // begins with the text.
    EXPECT_EQ(log.Text().rfind(expectedStart, 0), 0u) << log.Text();
    EXPECT_NE(log.Text().find(" ~ Small test set - specs\n*****\n...\n"
                              "2 values not read as states are missing\nRead 3 of 3 taxa\n"
                              "Imported 3 taxa and "),
              std::string::npos)
        << log.Text();
    EXPECT_EQ(log.Text().find("Error = "), std::string::npos) << log.Text();
    // The matrix is finished as every import is: the states of each character are
    // complete for the cells that use them.
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        SCOPED_TRACE(c);
        for (int t = 0; t < data.GetNumTaxa(); ++t) {
            const long set = data.GetAttribute(t, c)->GetStateSet();
            if (set != kMissingOrGap) {
                // A state set has one bit for each state, so it must stay below the bit after the
                // last. With two states, "0+1" is 3 and below 4, while a bit for a third state
                // would reach 4. Missing and inapplicable cells hold no such set and are passed
                // over.
                EXPECT_LT(set, 1L << data.GetNumStates(c));
            }
        }
    }
}

TEST(DELTAImport, ReadsWindowsLineEndsLongTitlesAndNamesWithoutBlank) {
    Data data;
    CapturedLog log;
    // One blank and 300 letters make 301 characters, more than the title buffer holds, so the cut
    // is exercised and not just the line end.
    const std::string title = " " + std::string(300, 't');
    ASSERT_EQ(ImportDELTA(data,
                          InMemory("chars",
                                   "*CHARACTER LIST\r\n#1. a/\r\n  1. x/\r\n  2. y/\r\n\r\n"
                                   "#2. b/\r\n  1. p/\r\n"),
                          InMemory("items", "*ITEM DESCRIPTIONS\r\n#Alpha/\r\n1,2 2,1<a\r\nb>\r\n"),
                          InMemory("specs", "*SHOW" + title + "\r\n*CHARACTER TYPES 1,UM\r\n")),
              0);
    // The title is taken as the title reader gives it: at most 255 characters.
    EXPECT_EQ(data.GetComments(), title.substr(0, kDELTATextSize - 1));
    EXPECT_EQ(log.Text().find(title.substr(0, kDELTATextSize - 1) + "\n*"), 0u);
    // "#Alpha/" has no blank after the "#", and the name must still come out whole.
    EXPECT_STREQ(data.GetIthTaxonName(0), "Alpha");
    EXPECT_EQ(data.GetNumStates(0), 2);
    // Character 2 has no entry in the list of types and is imported all the same; a character is
    // not dropped for a missing type.
    EXPECT_EQ(data.GetNumStates(1), 1);
    EXPECT_STREQ(data.GetAttributeAsString(0, 0, true, true), "1");
    // The comment runs over a line end in the file. CR LF becomes a single blank, so the note
    // reads "a b".
    EXPECT_STREQ(data.GetAttributeComment(0, 1), "a b");
}

TEST(DELTAImport, StopsAtTheFirstFailingReader) {
    struct Case {
        const char* chars;
        const char* items;
        const char* specs;
        int code;
        const char* file;
        const char* what;
    };
    // Each case spoils one file, and the failure must name that file. A "#" inside a comment makes
    // the import look for an item 2 that cannot be read, states numbered 1 and 3 leave no state 2,
    // and "*END" closes the character list before "#2", though the types name both characters.
    const Case cases[] = {
        {kChars, "# A/\n", kSpecs, 1, "items", "no *ITEM DESCRIPTIONS"},
        {"#1. a/\n", kItems, kSpecs, 1, "chars", "no *CHARACTER LIST"},
        {kChars, kItems, "*SHOW x\n", kDELTANoDirective, "specs", "*CHARACTER TYPES"},
        {kChars, "*ITEM DESCRIPTIONS\n# A/ 1,1<#>\n", kSpecs, kDELTANoEntry, "items", "item 2"},
        {"*CHARACTER LIST\n#1. a/\n  1. x/\n  3. z/\n\n", kItems, kSpecs, kDELTANoEntry, "chars",
         "no state 2"},
        {"*CHARACTER LIST\n#1. a/\n\n*END\n#2. b/\n", kItems, "*CHARACTER TYPES 1-2,OM\n",
         kDELTANoEntry, "chars", "character 2 is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data data;
        CapturedLog log;
        EXPECT_EQ(ImportDELTA(data, InMemory("chars", c.chars), InMemory("items", c.items),
                              InMemory("specs", c.specs)),
                  c.code);
        EXPECT_EQ(GetImportFailure().file, c.file);
        EXPECT_NE(GetImportFailure().what.find(c.what), std::string::npos)
            << GetImportFailure().what;
        EXPECT_NE(log.Text().find("Error = " + std::to_string(c.code) + "\n"), std::string::npos);
        // A failure may come after the matrix has been set up. Whatever size it has by then, each
        // cell must hold an attribute, since code that walks the matrix uses them without asking.
        for (int t = 0; t < data.GetNumTaxa(); ++t) {
            for (int k = 0; k < data.GetNumCharacters(); ++k) {
                EXPECT_NE(data.GetAttribute(t, k), nullptr);
            }
        }
    }
    // 6000 characters by 20000 items would be 120 million cells. The import has to refuse this
    // from the counts alone, before it makes any taxon, so the matrix stays empty.
    Data huge;
    CapturedLog hugeLog;
    EXPECT_EQ(ImportDELTA(huge, InMemory("chars", "*CHARACTER LIST\n" + std::string(6000, '#')),
                          InMemory("items", "*ITEM DESCRIPTIONS\n" + std::string(20000, '#')),
                          InMemory("specs", kSpecs)),
              1);
    EXPECT_NE(GetImportFailure().what.find("more cells than a matrix can hold"), std::string::npos);
    EXPECT_EQ(huge.GetNumTaxa(), 0);

    Data data;
    CapturedLog log;
    // Files that cannot be opened give the result 1, and the log still ends with its counts, here
    // 0 of 0.
    EXPECT_EQ(data.ImportDELTA("/no/chars", "/no/items", "/no/specs", nullptr), 1);
    EXPECT_NE(log.Text().find("Error = 1\nRead 0 of 0 taxa\n"), std::string::npos);
}

// Value 5 is kept although the list names just two states: the character grows to five states, the
// symbols to "01234", and the cell shows "4". Without the added states the cell would hold a state
// that its character lacks.
TEST(DELTAImport, KeepsValuesOfStatesTheListDoesNotName) {
    Data data;
    CapturedLog log;
    ASSERT_EQ(ImportDELTA(data, InMemory("chars", kChars),
                          InMemory("items", "*ITEM DESCRIPTIONS\n# A/\n1,5\n"),
                          InMemory("specs", kSpecs)),
              0);
    EXPECT_EQ(data.GetNumStates(0), 5);
    EXPECT_STREQ(data.GetSymbols(), "01234");
    EXPECT_STREQ(data.GetAttributeAsString(0, 0, true, true), "4");
}

namespace {

// A "/" inside a text is part of it; only one before a blank or a line end ends it. Values
// of several states are sets, and "-" is inapplicable.
TEST(DELTAImport, ReadsSlashesInsideTextsAndValuesOfSeveralStates) {
    const std::string chars =
        "*CHARACTER LIST\n"
        "#1. spikelets pedicellate/sessile/\n"
        "    1. all pedicellate/\n"
        "    2. pedicellate and/or sessile/\n"
        "    3. all sessile/\n\n"
        "#2. colour/\n    1. red/\n    2. blue/\n";
    // "1/3" gives the two states 0 and 2, whereas the range "1-3" gives all three. In Gamma, "2/x"
    // is missing as a whole, since one part names no state, and so is "V". These are the two
    // values the log counts; the "-" of Beta is not among them.
    const std::string items =
        "*ITEM DESCRIPTIONS\n"
        "# Alpha/\n1,1/3 2,1&2\n"
        "# Beta/\n1,1-3 2,-\n"
        "# Gamma/\n1,2/x 2,V\n";
    const std::string specs = "*CHARACTER TYPES 1,OM 2,UM\n";
    Data data;
    CapturedLog log;
    ASSERT_EQ(ImportDELTA(data, InMemory("chars", chars), InMemory("items", items),
                          InMemory("specs", specs)),
              0)
        << log.Text();
    ASSERT_EQ(data.GetNumCharacters(), 2);
    EXPECT_STREQ(data.GetIthCharacter(0)->GetName(), "spikelets pedicellate/sessile");
    ASSERT_EQ(data.GetIthCharacter(0)->GetNumStates(), 3);
    EXPECT_STREQ(data.GetIthCharacter(0)->GetIthState(1)->GetName(), "pedicellate and/or sessile");
    ASSERT_EQ(data.GetIthCharacter(1)->GetNumStates(), 2);
    EXPECT_STREQ(data.GetIthCharacter(1)->GetIthState(1)->GetName(), "blue");
    const char* expected[3][2] = {{"0+2", "0+1"}, {"0+1+2", "-"}, {"?", "?"}};
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(std::to_string(t) + "," + std::to_string(c));
            EXPECT_STREQ(data.GetAttributeAsString(t, c, true, false), expected[t][c]);
        }
    }
    EXPECT_NE(log.Text().find("\n2 values not read as states are missing\n"), std::string::npos)
        << log.Text();
}

}  // namespace

// Comments may stand anywhere in a value: every state is kept, and the note keeps what
// the comments said (alone when one comment ends the value, else with the value as
// written, so that it still says which state each qualifies). "&" and "/" both make a
// polymorphism, "(..)" in the NEXUS form.
TEST(DELTAImport, ReadsEveryStateOfValuesWithComments) {
    struct Case {
        const char* value;
        const char* cell;
        const char* note;  // null for none
    };
    // Separators inside a comment do not split a value: "1<a/b & c-d>-3" is the range 1 to 3.
    // Brackets may nest, and the note then keeps the inner pair. "3<female>/7<male>" gives states
    // 2 and 6 although the list stops at three. A value that is just a comment leaves the cell
    // missing but keeps its note.
    const Case cases[] = {
        {"1<often>/2", "(01)", "1<often>/2"},
        {"2<rare>", "1", "rare"},
        {"3<female>/7<male>", "(26)", "3<female>/7<male>"},
        {"1&2", "(01)", nullptr},
        {"2/6&7", "(156)", nullptr},
        {"1<a/b & c-d>-3", "(012)", "1<a/b & c-d>-3"},
        {"1<outer <inner> text>", "0", "outer <inner> text"},
        {"<only>", "?", "only"},
    };
    const std::string chars = "*CHARACTER LIST\n#1. size/\n    1. a/\n    2. b/\n    3. c/\n";
    const std::string specs = "*CHARACTER TYPES 1,UM\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string items = std::string("*ITEM DESCRIPTIONS\n# Alpha/\n1,") + c.value + "\n";
        Data data;
        CapturedLog log;
        ASSERT_EQ(ImportDELTA(data, InMemory("chars", chars), InMemory("items", items),
                              InMemory("specs", specs)),
                  0);
        EXPECT_STREQ(data.GetAttributeAsString(0, 0, true, true), c.cell);
        const char* note = data.GetAttributeComment(0, 0);
        // A value without comments must leave no note at all, which is different from an empty
        // one.
        if (c.note == nullptr) {
            EXPECT_EQ(note, nullptr);
        } else {
            ASSERT_NE(note, nullptr);
            EXPECT_STREQ(note, c.note);
        }
    }
}

// A set whose files end their lines with carriage returns alone (or with CR LF) reads as
// the same set with line feeds.
TEST(DELTAImport, ReadsFilesOfEveryLineEnd) {
    // Turns a matrix into one text, so that a single comparison covers the taxon names, cells,
    // character names and states. A null name is written as an empty one, because a string cannot
    // be built from a null pointer. Notes on cells are not part of the text.
    auto dump = [](const NEXUSReaderFile& file) {
        const Data& data = file.GetData();
        std::string text;
        for (int t = 0; t < data.GetNumTaxa(); ++t) {
            text += data.GetIthTaxonName(t) + std::string(":");
            for (int c = 0; c < data.GetNumCharacters(); ++c) {
                text += std::string(" ") + data.GetAttributeAsString(t, c, true, true);
            }
            text += "\n";
        }
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            const Character* character = data.GetIthCharacter(c);
            text += character->GetName() != nullptr ? character->GetName() : "";
            for (int s = 0; s < character->GetNumStates(); ++s) {
                const char* name = character->GetIthState(s)->GetName();
                text += std::string("|") + (name != nullptr ? name : "");
            }
            text += "\n";
        }
        return text;
    };
    CapturedLog log;
    NEXUSReaderFile original;
    ASSERT_EQ(LoadDELTA(original, Fixture("chars").c_str(), Fixture("items").c_str(),
                        Fixture("specs").c_str(), nullptr),
              0);
    const std::string folder = ::testing::TempDir();
    for (const char* end : {"\r", "\r\n"}) {
        // The second character is the terminator for "\r" and a line feed for "\r\n", which gives
        // the trace a readable name.
        SCOPED_TRACE(end[1] == '\0' ? "CR" : "CR LF");
        std::string paths[3];
        const char* names[3] = {"chars", "items", "specs"};
        for (int k = 0; k < 3; ++k) {
            std::string text;
            for (char c : ReadFileText(Fixture(names[k]))) {
                text += c == '\n' ? std::string(end) : std::string(1, c);
            }
            paths[k] = folder + "/line-ends-" + names[k];
            // Binary mode is needed, as text mode on Windows would add a carriage return before
            // each line feed and spoil the endings under test. The unnamed stream closes at the
            // end of the statement, so the file is complete before the import reads it, and the
            // second pass overwrites the files of the first.
            std::ofstream(paths[k], std::ios::binary) << text;
        }
        NEXUSReaderFile read;
        ASSERT_EQ(LoadDELTA(read, paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), nullptr),
                  0);
        EXPECT_EQ(dump(read), dump(original));
    }
}
