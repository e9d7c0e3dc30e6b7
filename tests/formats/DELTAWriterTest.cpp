#include <gtest/gtest.h>

#include <sstream>

#include "formats/DELTAReader.h"
#include "formats/DELTAWriter.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

// Fixes the width at 80, so the tests vary just the text and the two indents. A value of 5 for
// later puts five blanks before a continuation line.
std::string Wrapped(const std::string& text, int first, int later) {
    std::ostringstream buffer;
    buffer << text;
    std::ostringstream out;
    OutputFixedWidth(out, buffer, 80, first, later);
    return out.str();
}

// The text without line feeds and blanks: what must survive any wrapping.
std::string Letters(const std::string& text) {
    std::string letters;
    for (char c : text) {
        // Wrapping may turn a blank into a line feed or add an indent, so both are dropped here. A
        // lost, doubled or exchanged word still changes the result.
        if (c != '\n' && c != ' ') {
            letters += c;
        }
    }
    return letters;
}

struct DELTASet {
    std::string specs;
    std::string chars;
    std::string items;
    std::string notes;
};

DELTASet WriteSet(NEXUSReaderFile& file) {
    std::ostringstream specs, chars, items, notes;
    // WriteDELTA takes characters, items, specs and notes, while DELTASet starts with specs. The
    // streams are of one type, so a swapped pair would compile and show up in the comparisons
    // alone.
    file.WriteDELTA(chars, items, specs, notes, 1);
    return {specs.str(), chars.str(), items.str(), notes.str()};
}

}  // namespace

// The wrapping rule walked byte by byte, the plain reading of OutputFixedWidth's contract:
// a line may end wherever the column reaches a multiple of the width, at a line feed and
// at the end, at the last blank before it or (a word with no blank before it) at the next.
std::string WrappedByteByByte(const std::string& text, int width, int first, int later) {
    const int n = static_cast<int>(text.size());
    if (width <= 0 || n + first < width) {
        return text + "\n";
    }
    std::string out;
    int column = first;
    int lastBlank = 0;
    int start = 0;
    bool firstLine = true;
    bool overdue = false;
    for (int j = 0; j < n; ++j, ++column) {
        if (text[j] == ' ') {
            lastBlank = j;
        }
        const bool atEnd = j == n - 1;
        const bool lineFeed = text[j] == '\n';
        if (j == 0 || !(column % width == 0 || atEnd || lineFeed || overdue)) {
            continue;
        }
        int cut;
        if (lineFeed || text[j] == ' ' || atEnd) {
            cut = j;
        } else if (lastBlank >= start && text[lastBlank] == ' ') {
            cut = lastBlank;
        } else {
            overdue = true;
            continue;
        }
        overdue = false;
        out.append(static_cast<std::size_t>(firstLine ? first : later), ' ');
        firstLine = false;
        out.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(cut - start));
        if (cut == n - 1 && text[cut] != '\n') {
            out += text[cut];
        }
        out += '\n';
        start = cut + 1;
        lastBlank = cut + 1;
        column = later;
    }
    if (start < n) {
        out.append(static_cast<std::size_t>(firstLine ? first : later), ' ');
        out.append(text, static_cast<std::size_t>(start), std::string::npos);
        out += '\n';
    }
    return out;
}

TEST(OutputFixedWidth, BreaksWhereTheByteByByteRuleBreaks) {
    unsigned seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const char kBytes[] = "abcd,1 \n";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // A tenth of the texts run over many lines, as item descriptions do.
        const int length = static_cast<int>(next() % (round % 10 == 0 ? 3000 : 300));
        // Some texts have long words, some many blanks, some line feeds.
        const int spread = 2 + static_cast<int>(next() % 7);
        for (int k = 0; k < length; ++k) {
            text += kBytes[next() % spread];
        }
        const int widths[] = {1, 2, 7, 80};
        const int width = widths[next() % 4];
        // Without indents the lines are made in place: half the rounds have none.
        const bool indented = next() % 2 == 0;
        const int first = indented ? static_cast<int>(next() % 10) : 0;
        const int later = indented ? static_cast<int>(next() % 10) : 0;
        std::ostringstream buffer;
        buffer << text;
        std::ostringstream out;
        OutputFixedWidth(out, buffer, width, first, later);
        ASSERT_EQ(out.str(), WrappedByteByByte(text, width, first, later))
            << "width " << width << ", indents " << first << " and " << later << ": \"" << text
            << "\"";
    }
}

TEST(OutputFixedWidth, WritesShortTextUnchanged) {
    // A text without a final line feed gains one, and its trailing blank stays. Empty text gives a
    // bare line feed, without the later indent of 5.
    EXPECT_EQ(Wrapped("# Alpha/\n1,1 2,U ", 0, 0), "# Alpha/\n1,1 2,U \n");
    EXPECT_EQ(Wrapped("", 0, 5), "\n");
}

TEST(OutputFixedWidth, BreaksLongTextAtBlanks) {
    std::string note = "#1. ";
    // The numbers make the words distinct, so an exchanged pair would change Letters. The note
    // passes 200 characters, and two lines of at most 86 hold 172, hence at least three lines.
    for (int k = 0; note.size() < 200; ++k) {
        note += "word" + std::to_string(k) + " ";
    }
    note += "end.\n";
    std::string text = Wrapped(note, 0, 0);
    std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 86u) << line;  // a carried-over word may pass the limit
        // Both indents are 0, so a leading blank would mean that a break left its blank on the
        // next line.
        EXPECT_NE(line.front(), ' ');
    }
    EXPECT_EQ(lines.back().substr(lines.back().size() - 5), " end.");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.substr(text.size() - 2), "\n\n") << "a wrapped note ends on its last line";
    EXPECT_EQ(Letters(text), Letters(note));
}

TEST(OutputFixedWidth, IndentsLaterLinesAndKeepsLongWordsWhole) {
    std::string word(120, 'x');
    // The word of 120 characters is longer than a line and is still not split. At the start of the
    // text it stays there and tail/ moves down; after "name" the word itself moves down and tail/
    // follows it on the same line.
    EXPECT_EQ(Wrapped(word + " tail/", 0, 5), word + "\n     tail/\n");
    EXPECT_EQ(Wrapped("name " + word + " tail/", 0, 5), "name\n     " + word + " tail/\n");
    // The line feed in the text is kept and the line after it gets the later indent. Without it,
    // "c" would still fit on the first line: 70 + 2 + 2 = 74 characters.
    std::string breaks = Wrapped(std::string(70, 'a') + " b\nc " + std::string(20, 'd'), 0, 8);
    EXPECT_EQ(breaks, std::string(70, 'a') + " b\n        c " + std::string(20, 'd') + "\n");
}

TEST(DELTAWriter, WritesTheSpecificationsOfTheExample) {
    NEXUSReaderFile file;
    BuildMatrix(file,
                {{"a", Character::kUnordered, {"x", "y"}},
                 {"b", Character::kOrdered, {}},
                 {"c", Character::kOrdered, {"x", "y", "z"}}},
                {"t1", "t2"});
    DELTASet set = WriteSet(file);
    // The two ordered characters join into the run 2-3, and the one without states is still
    // counted, as 2,0. The maximum of 3 comes from character c.
    EXPECT_EQ(set.specs,
              "*SHOW (Untitled)\n\n"
              "*NUMBER OF CHARACTERS 3\n"
              "*MAXIMUM NUMBER OF ITEMS 2\n"
              "*MAXIMUM NUMBER OF STATES 3\n\n"
              "*CHARACTER TYPES  1,UM 2-3,OM\n\n"
              "*NUMBER OF STATES 1,2 2,0 3,3 \n\n\n");
}

TEST(DELTAWriter, ListsTypesByKindAndRun) {
    struct Case {
        std::vector<Character::CharacterType> types;
        const char* line;
    };
    using C = Character;
    // Entries are grouped by kind, with UM first, and within a kind neighbouring numbers join. In
    // the first case 1 and 4 are both unordered but not adjacent, so they stay separate, while 2
    // and 3 become 2-3,OM.
    const Case cases[] = {
        {{C::kUnordered, C::kOrdered, C::kOrdered, C::kUnordered},
         "*CHARACTER TYPES  1,UM 4,UM 2-3,OM\n"},
        {{C::kUnordered, C::kUnordered, C::kOrdered, C::kOrdered},
         "*CHARACTER TYPES  1-2,UM 3-4,OM\n"},
        {{C::kIntegerNumeric, C::kText, C::kRealNumeric, C::kUnordered},
         "*CHARACTER TYPES  4,UM 1,IN 3,RN 2,TE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NEXUSReaderFile file;
        std::vector<CharacterSpec> characters;
        for (C::CharacterType type : c.types) {
            characters.push_back({"c", type, {"s"}});
        }
        BuildMatrix(file, characters, {"t"});
        std::string specs = WriteSet(file).specs;
        EXPECT_NE(specs.find(c.line), std::string::npos) << specs;
    }
    // An integer character is left out of the state counts, unlike the ordered one without states
    // above, which is listed with 0. The list therefore starts at 2,2.
    NEXUSReaderFile numeric;
    BuildMatrix(numeric, {{"n", C::kIntegerNumeric, {}}, {"u", C::kUnordered, {"s", "t"}}}, {"t"});
    EXPECT_NE(WriteSet(numeric).specs.find("*NUMBER OF STATES 2,2 \n"), std::string::npos);
    EXPECT_EQ(numeric.GetData().GetMaxStates(), 2);
}

TEST(DELTAWriter, WritesCharactersStatesItemsAndNotes) {
    NEXUSReaderFile file;
    BuildMatrix(file,
                {{"wings", Character::kUnordered, {"absent", "present"}},
                 {nullptr, Character::kOrdered, {"a", "b", "c"}}},
                {"Alpha", "Beta"});
    Data& data = file.GetData();
    data.GetIthCharacter(0)->GetIthState(1)->SetComment("rarely");
    data.GetIthCharacter(0)->SetComment("Seen from above.");
    data.GetIthTaxon(1)->SetComment("type");
    SetCell(data, 0, 0, 1);
    SetCell(data, 0, 1, 5, Attribute::kStateSet, Attribute::kPolymorphic);
    SetCell(data, 1, 0, kMissingOrGap, Attribute::kInapplicable);
    SetCell(data, 1, 1, 5, Attribute::kStateSet, Attribute::kUncertain);
    DELTASet set = WriteSet(file);
    EXPECT_EQ(set.chars,
              "*SHOW (Untitled)\n\n*CHARACTER LIST\n\n"
              "#1. wings/\n     1. absent/\n     2. present <rarely>/\n\n"
              "#2. /\n     1. a/\n     2. b/\n     3. c/\n\n");
    EXPECT_EQ(set.items,
              "*SHOW (Untitled)\n\n*ITEM DESCRIPTIONS\n\n"
              "# Alpha/\n1,1 2,1/3 \n\n\n"
              "# Beta <type>/\n1,- 2,1/3 \n\n\n");
    EXPECT_EQ(set.notes, "*CHARACTER NOTES\n#1. Seen from above.\n\n");
}

// A heading too long for one line is written whole; the values after it break exactly as
// they do after a short heading.
TEST(DELTAWriter, WrapsTheValuesOfALongHeadingAsAfterAShortOne) {
    NEXUSReaderFile file;
    std::vector<CharacterSpec> characters(40, {"c", Character::kUnordered, {"x", "y"}});
    const std::string longName(90, 'n');
    BuildMatrix(file, characters, {longName.c_str(), "A"});
    for (int c = 0; c < 40; ++c) {
        // The shift alternates between 1 and 2, so odd-numbered characters get state 1 and
        // even-numbered ones state 2.
        SetCell(file.GetData(), 0, c, 1 << (c % 2));
        SetCell(file.GetData(), 1, c, 1 << (c % 2));
    }
    std::vector<std::string> lines = Lines(WriteSet(file).items);
    // Four opening lines, then for each taxon a heading, three lines of values and two empty ones:
    // 4 + 2 * 6 = 16. That is also why the loop below compares lines six apart.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[4], "# " + longName + "/");
    EXPECT_EQ(lines[5],
              "1,1 2,2 3,1 4,2 5,1 6,2 7,1 8,2 9,1 10,2 11,1 12,2 13,1 14,2 15,1 16,2 17,1");
    EXPECT_EQ(lines[10], "# A/");
    for (int k = 5; k < 8; ++k) {
        EXPECT_EQ(lines[k], lines[k + 6]);
    }
}

// A set written from a matrix of multistate characters with at most nine states reads
// back with the same names, types, states and single-state cells; other cells come back
// missing, and a note on a taxon or state leaves a blank at the end of its name.
TEST(DELTAWriter, WritesWhatTheImportReadsBack) {
    NEXUSReaderFile file;
    BuildExampleMatrix(file);
    Data& data = file.GetData();
    data.GetIthCharacter(2)->GetIthState(0)->SetComment("under 2 cm");
    DELTASet set = WriteSet(file);
    Data back;
    CapturedLog log;
    ASSERT_EQ(ImportDELTA(back, InMemory("chars", set.chars), InMemory("items", set.items),
                          InMemory("specs", set.specs)),
              0);
    ASSERT_EQ(back.GetNumTaxa(), 2);
    ASSERT_EQ(back.GetNumCharacters(), 3);
    EXPECT_STREQ(back.GetIthTaxonName(1), "Beta gamma ");
    EXPECT_STREQ(back.GetIthTaxon(1)->GetComment(), "wing's edge");
    EXPECT_STREQ(back.GetIthCharacter(0)->GetName(), "wings");
    EXPECT_EQ(back.GetIthCharacter(1)->GetName(), nullptr);
    EXPECT_EQ(back.GetIthCharacter(1)->GetType(), Character::kOrdered);
    EXPECT_EQ(back.GetIthCharacter(1)->GetNumStates(), 0);
    EXPECT_STREQ(back.GetIthCharacter(2)->GetIthState(0)->GetName(), "short ");
    EXPECT_STREQ(back.GetIthCharacter(2)->GetIthState(0)->GetComment(), "under 2 cm");
    EXPECT_STREQ(back.GetIthCharacter(2)->GetIthState(2)->GetName(), "very long");
    // Sets of states come back as polymorphisms (DELTA's "/" is "or" for both kinds), the
    // gap as it was written.
    const char* rows[2] = {"0?(01)", "1-(12)"};
    for (int t = 0; t < 2; ++t) {
        std::string row;
        for (int c = 0; c < 3; ++c) {
            row += back.GetAttributeAsString(t, c, true, true);
        }
        EXPECT_EQ(row, rows[t]);
    }
    EXPECT_EQ(back.GetAttribute(1, 1)->GetType(), Attribute::kInapplicable);
    EXPECT_EQ(back.GetAttribute(0, 1)->GetType(), Attribute::kMissing);
}

// Names, states and notes long enough to be wrapped, exported and imported again, give
// the same files from the second cycle on (the first import trims the blank that ends a
// name): the indentation of wrapped lines is not read back into the names.
TEST(DELTAWriter, ExportsTheSameFilesOnEveryCycle) {
    NEXUSReaderFile file;
    BuildExampleMatrix(file);
    Data& data = file.GetData();
    std::string longName;
    while (longName.size() < 190) {
        longName += "shape of the distal margin ";
    }
    data.GetIthCharacter(0)->SetName(longName.c_str());
    data.GetIthCharacter(0)->SetComment("Seen from above, in the dry specimen.");
    data.GetIthCharacter(2)->GetIthState(0)->SetName(longName.c_str());
    data.GetIthCharacter(2)->GetIthState(0)->SetComment(longName.c_str());
    DELTASet previous = WriteSet(file);
    for (int cycle = 0; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        NEXUSReaderFile back;
        CapturedLog log;
        ASSERT_EQ(ImportDELTA(back.GetData(), InMemory("chars", previous.chars),
                              InMemory("items", previous.items), InMemory("specs", previous.specs)),
                  0);
        back.SetNumTaxa(back.GetData().GetNumTaxa());
        back.SetNumChar(back.GetData().GetNumCharacters());
        DELTASet next = WriteSet(back);
        if (cycle > 0) {
            EXPECT_EQ(next.chars, previous.chars);
            EXPECT_EQ(next.items, previous.items);
            EXPECT_EQ(next.specs, previous.specs);
        }
        previous = next;
    }
}
