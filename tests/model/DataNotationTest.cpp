/*
 * Checks how a cell's entry passes between typed text, a stored set of states and the two written
 * forms, the editor's "0/1" and the NEXUS "{01}". A set is a number with one bit for each state,
 * and the value 0x7fff doubles as the mark for missing or gap. The tests build a matrix of one
 * cell, then either parse a text and store the result or put a set straight into the attribute to
 * reach cases that typing would not give. The sign of the entry has to travel beside the set,
 * since the set alone cannot tell "0/1" from "0+1" or "?" from "-".
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Data.h"

namespace {

// A matrix of one taxon and one character with `states` states and the given symbols.
struct OneCell {
    // The number of states may be smaller than the number of symbols, which gives symbols that
    // stand for no state of the character. The taxon has to be added before its attribute can be
    // set.
    OneCell(const char* symbols, int states) {
        data.SetSymbols(symbols);
        Character* character = new Character;
        data.AddCharacter(character);
        for (int s = 0; s < states; ++s) {
            character->AddState(new CharacterState);
        }
        data.AddTaxon(new Taxon);
        data.GetIthTaxon(0)->SetAttribute(0, new Attribute);
    }
    // The last argument chooses the form: false for the editor, true for NEXUS.
    std::string Editor() { return data.GetAttributeAsString(0, 0, true, false); }
    std::string Nexus() { return data.GetAttributeAsString(0, 0, true, true); }
    Data data;
};

TEST(DataNotation, ParsesTypedEntries) {
    struct Case {
        const char* symbols;
        int states;
        const char* text;
        long expected;
    } cases[] = {
        {"01", 2, "1", 2},      {"01", 2, "0", 1},       {"01", 2, "2", -2},
        {"01", 2, "?", 0x7fff}, {"01", 2, "-", 0x7fff},  {"012", 2, "2", -1},
        {"012", 3, "0/1", 3},   {"012", 3, "0+2", 5},    {"012", 3, "0/1+2", -2},
        {"012", 3, "01", -2},   {"012", 3, "", -2},      {"012", 3, "/", -2},
        {"012", 3, "0/0", 1},   {"012", 2, "0/2", -2},   {"012", 3, "0 / 1", -2},
        {"012", 3, "0/?", -2},  {"012", 3, "(0/1)", -2}, {"012", 3, "//1//", 2},
        {"01", 2, "x", -2},
    };
    // A result of 0 or more is the set: "0+2" gives 1 + 4 = 5, and "0/0" gives 1 because a
    // repeated state sets the same bit. A lone symbol without a state gives -1, but inside a set,
    // as in "0/2" with two states, it gives -2 like any unreadable text. Extra signs around a
    // symbol are skipped, yet a sign alone is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbols) + " [" + c.text + "]");
        OneCell cell(c.symbols, c.states);
        EXPECT_EQ(cell.data.IsValidNEXUSAttribute(0, 0, c.text), c.expected);
    }
}

TEST(DataNotation, StoresAndShowsEntriesInBothForms) {
    struct Case {
        const char* typed;
        char sign;
        const char* editor;
        const char* nexus;
        int type;
        int interpretation;
    } cases[] = {
        {"0/1", '/', "0/1", "{01}", Attribute::kStateSet, Attribute::kUncertain},
        {"0+1", '+', "0+1", "(01)", Attribute::kStateSet, Attribute::kPolymorphic},
        {"1", '\0', "1", "1", Attribute::kStateSet, Attribute::kNoInterpretation},
        {"-", '-', "-", "-", Attribute::kInapplicable, Attribute::kNoInterpretation},
        {"?", '?', "?", "?", Attribute::kMissing, Attribute::kNoInterpretation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OneCell cell("012", 3);
        long set = cell.data.IsValidNEXUSAttribute(0, 0, c.typed);
        // Negative results are error codes and must not be stored as a set.
        ASSERT_GE(set, 0);
        EXPECT_EQ(cell.data.TypedEntrySign(c.typed), c.sign);
        // "?" and "-" both parse to 0x7fff, so it is the sign that makes the attribute missing or
        // inapplicable.
        cell.data.SetAttributeState(0, 0, set, c.sign);
        EXPECT_EQ(cell.Editor(), c.editor);
        EXPECT_EQ(cell.Nexus(), c.nexus);
        EXPECT_EQ(cell.data.GetAttribute(0, 0)->GetType(), c.type);
        EXPECT_EQ(cell.data.GetAttribute(0, 0)->GetMultiStateInterpretation(), c.interpretation);
    }
}

TEST(DataNotation, MarksNotesAndPicturesOnlyInEditorForm) {
    OneCell cell("01", 2);
    cell.data.SetAttributeState(0, 0, 2, '\0');
    cell.data.SetAttributeComment(0, 0, "seen");
    cell.data.SetAttributePicture(0, 0, "leg.gif");
    // The star stands for the note and the byte A4 for the picture, in this order after the state.
    EXPECT_EQ(cell.Editor(), std::string("1*\xA4"));
    EXPECT_EQ(cell.Nexus(), "1");
}

TEST(DataNotation, SetsWithoutInterpretationReadAsUncertain) {
    OneCell cell("012", 3);
    // 6 is 2 + 4, states 1 and 2. No interpretation is set, so the signs of an uncertain set are
    // used.
    cell.data.GetAttribute(0, 0)->SetStateSet(6);
    EXPECT_EQ(cell.Editor(), "1/2");
    EXPECT_EQ(cell.Nexus(), "{12}");
    // An empty set shows nothing in the editor, but NEXUS keeps the braces.
    cell.data.GetAttribute(0, 0)->SetStateSet(0);
    EXPECT_EQ(cell.Editor(), "");
    EXPECT_EQ(cell.Nexus(), "{}");
}

TEST(DataNotation, SentinelSetReadsAsMissingOrGap) {
    OneCell cell("0123456789ABCDEF", 16);
    // With 16 states this is also a possible real set, but the value wins over the type: it is
    // written as a gap unless the type is missing.
    cell.data.GetAttribute(0, 0)->SetStateSet(0x7fff);  // states 0 to 14, type state set
    EXPECT_EQ(cell.Nexus(), "-");
    cell.data.GetAttribute(0, 0)->SetType(Attribute::kMissing);
    EXPECT_EQ(cell.Nexus(), "?");
}

TEST(DataNotation, StatesBeyondTheSymbolsWriteNothing) {
    OneCell cell("01", 2);
    cell.data.GetAttribute(0, 0)->SetStateSet(1 << 5);
    EXPECT_EQ(cell.Nexus(), "");
    // Two bits make it a set, so the parentheses and the editor's '+' are written although state 5
    // has no symbol to follow them.
    cell.data.GetAttribute(0, 0)->SetStateSet((1 << 5) | 1);
    cell.data.GetAttribute(0, 0)->SetMultiStateInterpretation(Attribute::kPolymorphic);
    EXPECT_EQ(cell.Nexus(), "(0)");
    EXPECT_EQ(cell.Editor(), "0+");
}

TEST(DataNotation, SetOfAll32StatesFitsTheBuffer) {
    OneCell cell("0123456789ABCDEFGHIJKLMNOPQRSTUV", 26);
    // A long has 32 bits on Windows, so the set uses the sign bit for state 31 and is negative as
    // a number. What is written follows the bits and the symbols, not the 26 states of the
    // character.
    cell.data.GetAttribute(0, 0)->SetStateSet(static_cast<long>(0xffffffffu));
    cell.data.GetAttribute(0, 0)->SetMultiStateInterpretation(Attribute::kPolymorphic);
    cell.data.SetAttributeComment(0, 0, "x");
    cell.data.SetAttributePicture(0, 0, "y");
    EXPECT_EQ(cell.Nexus(), "(0123456789ABCDEFGHIJKLMNOPQRSTUV)");
    // 32 symbols, 31 signs between them and the two marks make 65 characters, the longest editor
    // text a set can give here.
    EXPECT_EQ(cell.Editor().size(), 32u + 31u + 2u);
}

}  // namespace
