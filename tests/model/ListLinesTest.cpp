/*
 * Pins down the texts shown to the user and the way back from them: list lines for elements,
 * states and sets, multi-line notes, the description of a cell in words, and the choice of new
 * state symbols. The line builders put the marks and the name behind fixed separators, and
 * ItemIndexOfLine relies on this when it reads the number before the tab. Most tests run a table
 * of inputs and exact results, so a change of one blank shows up. The cell descriptions use a
 * fixture with one cell that is rescored for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Data.h"
#include "model/ListLines.h"

namespace {

// Item and state lines cut a name at 64 characters; set lines and cell descriptions cut at 63.
const std::string kLong64(64, 'n');
// One raw byte. The same character typed into a UTF-8 source file would become more than one byte
// and match nothing.
const std::string kPicture(1, static_cast<char>(0xA4));

TEST(ListLines, ItemLinesCarryNumberMarksAndCutName) {
    // After the number come a blank, the note mark or a blank, another blank, the picture mark or
    // a blank, and then the tab. The marks therefore keep their width whether set or not, while
    // the number is not padded, so 1000 simply makes the line longer.
    struct Case {
        int number;
        const char* name;
        bool notes;
        bool picture;
        std::string line;
    };
    // Declared outside the table because the table keeps only a pointer to its text, which must
    // stay alive through the loop.
    const std::string seventy(70, 'n');
    const Case cases[] = {
        {1, "wing colour", false, false, "1    \twing colour"},
        {12, "wing colour", true, false, "12 *  \twing colour"},
        {3, "eyes", false, true, "3   " + kPicture + "\teyes"},
        {4, "eyes", true, true, "4 * " + kPicture + "\teyes"},
        {5, nullptr, false, false, "5    \t(untitled)"},
        {6, "", false, false, "6    \t(untitled)"},
        {1000, seventy.c_str(), false, false, "1000    \t" + kLong64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ItemLine(c.number, c.name, c.notes, c.picture), c.line);
    }
}

TEST(ListLines, ElementLinesTakeTheMarksFromNotesAndPicture) {
    Taxon taxon;
    taxon.SetName("Carabus");
    EXPECT_EQ(ItemLine(2, taxon), "2    \tCarabus");
    // Empty texts count as no note and no picture, just like null, so neither mark appears.
    taxon.SetComment("");
    taxon.SetPicture("");
    EXPECT_EQ(ItemLine(2, taxon), "2    \tCarabus");
    taxon.SetComment("black");
    taxon.SetPicture("img\\c.gif");
    EXPECT_EQ(ItemLine(2, taxon), "2 * " + kPicture + "\tCarabus");
    CharacterState state;
    EXPECT_EQ(StateLine('A', state), "A    \t(untitled)");
    state.SetComment("note");
    EXPECT_EQ(StateLine('A', state), "A *  \t(untitled)");
}

// A state beyond the symbol list comes with the symbol '\0'. It must be shown as a blank, which
// keeps the columns aligned and keeps a null byte out of the line.
TEST(ListLines, StateLinesShowABlankForAStateWithoutSymbol) {
    struct Case {
        char symbol;
        const char* name;
        bool notes;
        bool picture;
        std::string line;
    };
    const std::string seventy(70, 'n');
    const Case cases[] = {
        {'0', "absent", false, false, "0    \tabsent"},
        {'1', "present", true, true, "1 * " + kPicture + "\tpresent"},
        {'\0', "beyond the symbols", false, false, "     \tbeyond the symbols"},
        {'r', nullptr, false, false, "r    \t(untitled)"},
        {'2', seventy.c_str(), false, false, "2    \t" + kLong64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(StateLine(c.symbol, c.name, c.notes, c.picture), c.line);
    }
}

// The number is right-aligned to three places. A longer one such as 1234 is kept whole and pushes
// the tab to the right.
TEST(ListLines, SetLinesAlignTheNumberAndCutAt63) {
    const std::string seventy(70, 'n');
    EXPECT_EQ(SetListLine(1, "head"), "  1\thead");
    EXPECT_EQ(SetListLine(120, nullptr), "120\t(untitled)");
    EXPECT_EQ(SetListLine(1234, ""), "1234\t(untitled)");
    EXPECT_EQ(SetListLine(7, seventy.c_str()), "  7\t" + std::string(63, 'n'));
}

// Line numbers count from 1 and the result from 0, so 250 gives 249. Digits in the name do not
// matter because reading ends before the tab. A line without a number, a null pointer and a number
// too large for an int all give -1.
TEST(ListLines, ItemIndexComesFromTheNumberBeforeTheTab) {
    EXPECT_EQ(ItemIndexOfLine("1    \tname"), 0);
    EXPECT_EQ(ItemIndexOfLine("250 * \tname 3"), 249);
    EXPECT_EQ(ItemIndexOfLine("\tname"), -1);
    EXPECT_EQ(ItemIndexOfLine(""), -1);
    EXPECT_EQ(ItemIndexOfLine(nullptr), -1);
    EXPECT_EQ(ItemIndexOfLine("99999999999\tx"), -1);
}

// On the way to the edit field each bare line feed gets a carriage return, and an existing pair is
// not doubled. On the way back only a carriage return directly before a line feed is removed. A
// note with bare line feeds survives the round trip, but one stored with pairs comes back with
// bare line feeds.
TEST(ListLines, MultiLineEditsGetCarriageReturnsAndGiveThemBack) {
    struct Case {
        const char* stored;
        std::string edited;
    };
    const Case cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"\n\nlast", "\r\n\r\nlast"},
        {"kept\r\nas is", "kept\r\nas is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ToEditLineEnds(c.stored), c.edited);
    }
    EXPECT_EQ(ToEditLineEnds(nullptr), "");
    EXPECT_EQ(FromEditLineEnds("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(FromEditLineEnds("lone\rcr\r"), "lone\rcr\r");
    const std::string note = "first\nsecond\n\nfourth, the last character kept!";
    EXPECT_EQ(FromEditLineEnds(ToEditLineEnds(note.c_str())), note);
}

// A matrix of one taxon and one character with the states red, (none) and blue.
class CellWords : public ::testing::Test {
  protected:
    void SetUp() override {
        data.SetSymbols("012");
        Character* character = new Character;
        // The cast is needed because all entries of the braced list must have the same type; a
        // plain nullptr would not compile here.
        for (const char* name : {"red", static_cast<const char*>(nullptr), "blue"}) {
            CharacterState* state = new CharacterState;
            state->SetName(name);
            character->AddState(state);
        }
        data.AddCharacter(character);
        data.AddTaxon(new Taxon);
        // The new taxon has no cell of its own, and Words writes through the cell it finds here.
        data.GetIthTaxon(0)->SetAttribute(0, new Attribute);
    }

    std::string Words(Attribute::AttributeType type, long set, int interpretation) {
        Attribute* cell = data.GetAttribute(0, 0);
        // The mask has to be set first, since SetStateSet changes the type to kStateSet. In the
        // other order the missing and inapplicable cases would be described as state sets.
        cell->SetStateSet(set);
        cell->SetType(type);
        cell->SetMultiStateInterpretation(interpretation);
        return CellDescription(data, 0, 0);
    }

    Data data;
};

// The red state is bit 1, the unnamed one bit 2 and the blue one bit 4, so 5 gives red and blue.
// Polymorphic states are joined with "and", uncertain ones with "or". Missing and inapplicable
// cells share one mask, so only the type separates them. An unnamed state is written with a
// capital U here, unlike in the list lines.
TEST_F(CellWords, NamesTheStatesJoinedByTheirMeaning) {
    struct Case {
        Attribute::AttributeType type;
        long set;
        int interpretation;
        const char* words;
    };
    const Case cases[] = {
        {Attribute::kMissing, kMissingOrGap, 0, "unknown"},
        {Attribute::kInapplicable, kMissingOrGap, 0, "inapplicable"},
        {Attribute::kStateSet, 1, 0, "red"},
        {Attribute::kStateSet, 5, Attribute::kPolymorphic, "red and blue"},
        {Attribute::kStateSet, 5, Attribute::kUncertain, "red or blue"},
        {Attribute::kStateSet, 7, Attribute::kUncertain, "red or (Untitled) or blue"},
        // Bits beyond the character's states name nothing.
        {Attribute::kStateSet, 1 | 8 | 16, Attribute::kPolymorphic, "red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(Words(c.type, c.set, c.interpretation), c.words);
    }
}

TEST_F(CellWords, LongNamesAreCutAt63AndTheWholeAt256) {
    const std::string hundred(100, 'x');
    for (int i = 0; i < 3; ++i) {
        data.GetIthCharacter(0)->GetIthState(i)->SetName(hundred.c_str());
    }
    EXPECT_EQ(Words(Attribute::kStateSet, 1, 0), std::string(63, 'x'));
    const std::string three = Words(Attribute::kStateSet, 7, Attribute::kPolymorphic);
    // Three names of 63 characters and two joins of 5 characters make 199, still below the limit
    // for the whole text.
    EXPECT_EQ(three.size(), 63u * 3 + 10u);
    // Raises the character to 20 states, within the 26 it can hold.
    for (int i = 3; i < 20; ++i) {
        CharacterState* state = new CharacterState;
        state->SetName(hundred.c_str());
        data.GetIthCharacter(0)->AddState(state);
    }
    // The mask has its 20 lowest bits set. Uncut, the text would have 20 * 63 + 19 * 5 = 1355
    // characters, so the limit of 256 applies.
    const std::string many = Words(Attribute::kStateSet, 0xFFFFF, Attribute::kPolymorphic);
    EXPECT_EQ(many.size(), 256u);
    EXPECT_EQ(many.substr(0, 68), std::string(63, 'x') + " and ");
}

// The search starts behind the current symbol, skips those in use and wraps round at the end. The
// alphabet has gaps: J follows H, P follows N and j follows h. A current symbol outside the
// alphabet gives no starting point and is an error, but '\0' means to start at the first symbol.
// In both failures the proposed symbol is '\0'.
TEST(StateSymbols, TheNextFreeSymbolFollowsTheCurrentOne) {
    struct Case {
        char current;
        const char* used;
        SymbolProposal result;
        char symbol;
    };
    const Case cases[] = {
        {'9', "0123456789", SymbolProposal::kProposed, 'A'},
        {'H', "", SymbolProposal::kProposed, 'J'},
        {'N', "", SymbolProposal::kProposed, 'P'},
        {'h', "", SymbolProposal::kProposed, 'j'},
        {'I', "", SymbolProposal::kNotInAlphabet, '\0'},
        {'?', "", SymbolProposal::kNotInAlphabet, '\0'},
        // A symbol in use is passed over: "120" does not give 1 again.
        {'0', "120?-", SymbolProposal::kProposed, '3'},
        // After the last symbol the search goes round to the start.
        {'r', "0123r", SymbolProposal::kProposed, '4'},
        {'\0', "", SymbolProposal::kProposed, '0'},
        {'\0', "0", SymbolProposal::kProposed, '1'},
        {'0', kStateSymbolAlphabet, SymbolProposal::kNoneLeft, '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.current) + " after " + c.used);
        const ProposedSymbol proposed = NextFreeSymbol(c.current, c.used);
        EXPECT_EQ(proposed.result, c.result);
        EXPECT_EQ(proposed.symbol, c.symbol);
    }
}

// New symbols continue from the last one in the list, not from the highest: for "120" the search
// starts after 0, passes 1 and 2, and appends 3. A list that is already long enough stays as it
// is. An empty list starts at 0, and a list ending in the last symbol goes on from the start.
TEST(StateSymbols, TheSymbolListGrowsToCoverEveryState) {
    struct Case {
        const char* symbols;
        char missing;
        char gap;
        int states;
        SymbolProposal result;
        const char* after;
    };
    const Case cases[] = {
        {"01", '?', '-', 3, SymbolProposal::kProposed, "012"},
        {"01", '?', '-', 2, SymbolProposal::kProposed, "01"},
        {"01", '?', '-', 5, SymbolProposal::kProposed, "01234"},
        {"", '?', '-', 1, SymbolProposal::kProposed, "0"},
        {"120", '?', '-', 4, SymbolProposal::kProposed, "1203"},
        // Missing and gap symbols are never proposed.
        {"01", '2', '3', 3, SymbolProposal::kProposed, "014"},
        // Nothing is stored when a symbol cannot be proposed.
        {"0I", '?', '-', 3, SymbolProposal::kNotInAlphabet, "0I"},
        {"0I", '?', '-', 5, SymbolProposal::kNotInAlphabet, "0I"},
        {"ABr", '?', '-', 4, SymbolProposal::kProposed, "ABr0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbols);
        Data data;
        data.SetSymbols(c.symbols);
        data.SetMissingChar(c.missing);
        data.SetGapChar(c.gap);
        EXPECT_EQ(ExtendSymbolList(data, c.states), c.result);
        EXPECT_STREQ(data.GetSymbols(), c.after);
    }
    Data full;
    full.SetSymbols(kStateSymbolAlphabet);
    // The whole alphabet is already in use and is shorter than 43, so no symbol remains and the
    // list must stay unchanged.
    EXPECT_EQ(ExtendSymbolList(full, 43), SymbolProposal::kNoneLeft);
    EXPECT_STREQ(full.GetSymbols(), kStateSymbolAlphabet);
}

TEST(StateSymbols, NoSymbolIsReadBeyondTheList) {
    Data data;
    // The longer list is set first so that a read behind the shorter one could hit the old symbols
    // 2 and 3. The answer must be '\0' there, and also for a negative position.
    data.SetSymbols("0123");
    data.SetSymbols("01");
    EXPECT_EQ(data.GetIthSymbol(0), '0');
    EXPECT_EQ(data.GetIthSymbol(1), '1');
    EXPECT_EQ(data.GetIthSymbol(2), '\0');
    EXPECT_EQ(data.GetIthSymbol(25), '\0');
    EXPECT_EQ(data.GetIthSymbol(-1), '\0');
    EXPECT_EQ(ShownStateSymbol(data, 1), '1');
    // The same position as above: ShownStateSymbol turns the '\0' into a blank for display.
    EXPECT_EQ(ShownStateSymbol(data, 2), ' ');
}

}  // namespace
