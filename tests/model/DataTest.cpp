/*
 * Checks the storage beneath the matrix: the growable pointer array, single cells, rows of cells,
 * characters with their states, and the Data object that joins them. Adding a character gives
 * every existing row an empty position, which reads as null and ignores the cell setters until a
 * cell is stored there. Copies of cells and characters own their content, but start with a fresh
 * modified flag or fresh numbers. Indexes count from 1 and follow the position, while ids count
 * from 0 in the order of adding.
 */
#include <gtest/gtest.h>

#include "model/Data.h"

namespace {

Attribute* StateCell(long set, int interpretation = 0) {
    Attribute* cell = new Attribute;
    cell->SetStateSet(set);
    cell->SetMultiStateInterpretation(interpretation);
    return cell;
}

TEST(Data, NewMatrixHasDefaults) {
    Data data;
    EXPECT_EQ(data.GetNumTaxa(), 0);
    EXPECT_EQ(data.GetNumCharacters(), 0);
    EXPECT_EQ(data.GetMissingChar(), '?');
    EXPECT_EQ(data.GetGapChar(), '-');
    EXPECT_STREQ(data.GetSymbols(), "01");
    EXPECT_STREQ(data.GetTitle(), "(Untitled)");
    EXPECT_EQ(data.GetComments(), nullptr);
    EXPECT_FALSE(data.GetModified());
    EXPECT_FALSE(data.GetLocked());
    // Without characters the maximum is 0, not the two states that NewMatrix would give a
    // character.
    EXPECT_EQ(data.GetMaxStates(), 0);
}

TEST(Data, AddCharacterGivesIndexIdAndNullCellInEveryRow) {
    Data data;
    // The taxa come first on purpose, so that AddCharacter has existing rows to widen.
    data.AddTaxon(new Taxon);
    data.AddTaxon(new Taxon);
    Character* first = new Character;
    Character* second = new Character;
    data.AddCharacter(first);
    data.AddCharacter(second);
    EXPECT_EQ(first->GetIndex(), 1);
    EXPECT_EQ(second->GetIndex(), 2);
    EXPECT_EQ(first->GetID(), 0);
    EXPECT_EQ(second->GetID(), 1);
    // This is the id the next character will get, not the id of the last one.
    EXPECT_EQ(data.GetCharacterID(), 2);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(data.GetAttribute(t, 1), nullptr);
        // The getters for notes, pictures and flags must cope with a position that holds no cell,
        // giving null or false.
        EXPECT_EQ(data.GetAttributeComment(t, 1), nullptr);
        EXPECT_EQ(data.GetAttributePicture(t, 1), nullptr);
        EXPECT_FALSE(data.GetAttributeModified(t, 1));
    }
    EXPECT_EQ(data.GetIthTaxon(1)->GetID(), 1);
}

// The step doubles with each growth. The character array goes from 1 to 11 to 31, in steps of 10
// and 20, and the taxon array from 1 to 2, 4 and 8, in steps of 1, 2 and 4. Growth happens only
// when a store needs it, so the eleventh character still fits in 11 and the twelfth brings 31.
TEST(VArray, GrowsByMultiplesOfDelta) {
    Data data;
    std::vector<int> characterLimits;
    std::vector<int> taxonLimits;
    for (int k = 0; k < 12; ++k) {
        data.AddCharacter(new Character);
        characterLimits.push_back(data.GetCharacters().GetLimit());
    }
    Data rows;
    for (int k = 0; k < 5; ++k) {
        rows.AddTaxon(new Taxon);
        taxonLimits.push_back(rows.GetTaxa().GetLimit());
    }
    EXPECT_EQ(characterLimits[0], 1);
    EXPECT_EQ(characterLimits[1], 11);
    EXPECT_EQ(characterLimits[10], 11);
    EXPECT_EQ(characterLimits[11], 31);
    EXPECT_EQ(taxonLimits, (std::vector<int>{1, 2, 4, 4, 8}));
}

TEST(VArray, RefusesEveryStoreOnceItCannotGrow) {
    // One slot and a step of 0 mean that the array can never grow.
    VArray<int> array(1, 0);
    int a = 1;
    int b = 2;
    EXPECT_EQ(array.SetData(0, &a), 0);
    EXPECT_EQ(array.SetData(1, &b), VArray<int>::kCannotGrow);
    // Slot 0 exists, yet the store is refused as well: after one failed growth the array takes
    // nothing more, and the old element stays in place.
    EXPECT_EQ(array.SetData(0, &b), VArray<int>::kCannotGrow);
    EXPECT_EQ(array.GetData(0), &a);
    EXPECT_EQ(array.GetCount(), 1);
}

TEST(VArray, ReorderKeepsNamedSlotsAndShrinks) {
    // The array holds the addresses of these local integers, so it must not delete its elements.
    VArray<int> array(1, 1);
    int values[3] = {10, 11, 12};
    for (int k = 0; k < 3; ++k) {
        array.SetData(k, &values[k]);
    }
    const int order[] = {2, 0};
    // Three stores had raised the limit to 4. Reorder cuts both limit and count to the two named
    // slots, and reading behind them gives null.
    array.Reorder(order, 2);
    EXPECT_EQ(array.GetLimit(), 2);
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(*array.GetData(0), 12);
    EXPECT_EQ(*array.GetData(1), 10);
    EXPECT_EQ(array.GetData(2), nullptr);
}

TEST(Attribute, NewCellAndSetters) {
    Attribute cell;
    EXPECT_EQ(cell.GetType(), Attribute::kMissing);
    // A new cell has an empty mask although its type is missing, so the type must be asked, not
    // the mask.
    EXPECT_EQ(cell.GetStateSet(), 0);
    EXPECT_EQ(cell.GetMultiStateInterpretation(), 0);
    EXPECT_FALSE(cell.GetModified());
    cell.SetCondition(static_cast<int>(kMissingOrGap), Attribute::kMissing);
    EXPECT_EQ(cell.GetStateSet(), kMissingOrGap);
    // Storing a mask also turns the type into kStateSet. Code that wants another type has to set
    // it after the mask.
    cell.SetStateSet(6);
    EXPECT_EQ(cell.GetType(), Attribute::kStateSet);
    cell.SetCondition(2.5);
    EXPECT_EQ(cell.GetType(), Attribute::kReal);
    EXPECT_DOUBLE_EQ(cell.GetReal(), 2.5);
    // The cell takes over this text and frees it when its value changes, so it must be a heap
    // array and must not be freed here.
    char* text = new char[4]{'a', 'b', 'c', '\0'};
    cell.SetCondition(text);
    EXPECT_STREQ(cell.GetText(), "abc");
    cell.SetStateSet(1);  // frees the text
    EXPECT_EQ(cell.GetText(), nullptr);
}

TEST(Attribute, CopyKeepsValueAndNotesButNotModified) {
    Attribute cell;
    cell.SetStateSet(3);
    cell.SetMultiStateInterpretation(Attribute::kPolymorphic);
    cell.SetComment("seen twice");
    cell.SetPicture("wing.gif");
    cell.SetModified(true);
    Attribute copy(cell);
    // Clearing the note after the copy was made shows that the copy has its own string. Null
    // removes only the note, and the picture remains.
    cell.SetComment(nullptr);
    EXPECT_EQ(copy.GetStateSet(), 3);
    EXPECT_EQ(copy.GetMultiStateInterpretation(), Attribute::kPolymorphic);
    EXPECT_STREQ(copy.GetComment(), "seen twice");
    EXPECT_STREQ(copy.GetPicture(), "wing.gif");
    EXPECT_FALSE(copy.GetModified());
    EXPECT_EQ(cell.GetComment(), nullptr);
    EXPECT_STREQ(cell.GetPicture(), "wing.gif");
}

TEST(Taxon, StoresCellValuesAndEmptyPositions) {
    Taxon row;
    // Widening creates positions, not cells, so each one reads as null.
    row.SetWidth(3);
    EXPECT_EQ(row.GetAttribute(0), nullptr);
    Attribute* cell = new Attribute(2, Attribute::kStateSet, 0);
    cell->SetComment("note");
    row.SetAttribute(1, cell);
    ASSERT_NE(row.GetAttribute(1), nullptr);
    EXPECT_EQ(row.GetAttribute(1)->GetStateSet(), 2);
    EXPECT_STREQ(row.GetAttribute(1)->GetComment(), "note");
    row.SetAttribute(2, row.GetAttribute(1));  // a cell of the row itself is copied
    EXPECT_STREQ(row.GetAttribute(2)->GetComment(), "note");
    // Storing null empties the position again.
    row.SetAttribute(1, nullptr);
    EXPECT_EQ(row.GetAttribute(1), nullptr);
    // A store behind the end widens the row to 6. The skipped positions stay empty, and reading
    // position 6 gives null instead of failing.
    row.SetAttribute(5, new Attribute);
    EXPECT_EQ(row.Width(), 6);
    EXPECT_EQ(row.GetAttribute(4), nullptr);
    EXPECT_NE(row.GetAttribute(5), nullptr);
    EXPECT_EQ(row.GetAttribute(6), nullptr);
}

TEST(Character, CopyMakesIndependentStates) {
    Character original;
    original.SetName("wings");
    original.SetType(Character::kOrdered);
    original.SetWeight(2.0f);
    const char* names[] = {"absent", "present", "reduced"};
    for (const char* name : names) {
        CharacterState* state = new CharacterState;
        state->SetName(name);
        state->SetComment("note");
        state->SetPicture("p.gif");
        original.AddState(state);
    }
    original.SetID(7);
    original.SetIndex(3);
    Character copy(original);
    // The original state is renamed only after the copy, so a shared state object would show up as
    // a changed name in the copy.
    original.GetIthState(0)->SetName("changed");
    EXPECT_EQ(copy.GetNumStates(), 3);
    EXPECT_STREQ(copy.GetName(), "wings");
    EXPECT_EQ(copy.GetType(), Character::kOrdered);
    EXPECT_FLOAT_EQ(copy.GetWeight(), 2.0f);
    // Id and index describe a place in a matrix, and the copy has none yet, so both start at 0 and
    // not at 7 and 3.
    EXPECT_EQ(copy.GetID(), 0);
    EXPECT_EQ(copy.GetIndex(), 0);
    for (int s = 0; s < 3; ++s) {
        EXPECT_NE(copy.GetIthState(s), original.GetIthState(s));
        EXPECT_STREQ(copy.GetIthState(s)->GetComment(), "note");
        EXPECT_STREQ(copy.GetIthState(s)->GetPicture(), "p.gif");
    }
    EXPECT_STREQ(copy.GetIthState(0)->GetName(), "absent");
}

TEST(Character, KeepsAtMost26StatesAndDeletesInOrder) {
    Character character;
    for (int s = 0; s < 26; ++s) {
        EXPECT_TRUE(character.AddState(new CharacterState));
    }
    // The 27th state is refused with false and the count stays at 26.
    EXPECT_FALSE(character.AddState(new CharacterState));
    EXPECT_EQ(character.GetNumStates(), 26);
    CharacterState* third = character.GetIthState(2);
    // Later states move down by one: the old third state is now second, and the last position
    // becomes empty.
    character.DeleteState(1);
    EXPECT_EQ(character.GetNumStates(), 25);
    EXPECT_EQ(character.GetIthState(1), third);
    EXPECT_EQ(character.GetIthState(25), nullptr);
}

TEST(Data, SetCommentsReplacesTheNote) {
    Data data;
    data.SetComments(OwnedText("first"));
    data.SetComments(OwnedText("second"));
    EXPECT_STREQ(data.GetComments(), "second");
}

TEST(Data, MaxStatesAndPolymorphism) {
    Data data;
    data.NewMatrix(2, 3);
    // The three columns now have 2, 3 and 2 states, so the maximum is 3.
    data.GetIthCharacter(1)->AddState(new CharacterState);
    EXPECT_EQ(data.GetMaxStates(), 3);
    EXPECT_FALSE(data.HasPolymorphism());
    // Mask 3 holds two states. The cell is marked uncertain, not polymorphic, and HasPolymorphism
    // still counts it.
    data.GetIthTaxon(1)->SetAttribute(2, StateCell(3, Attribute::kUncertain));
    EXPECT_TRUE(data.HasPolymorphism());
}

TEST(Data, CellSettersIgnoreEmptyPositions) {
    Data data;
    // Unlike NewMatrix, which fills each position with a missing cell, adding a taxon and a
    // character leaves the position null. The three setters below must neither create a cell nor
    // fail.
    data.AddTaxon(new Taxon);
    data.AddCharacter(new Character);
    data.SetAttributeComment(0, 0, "x");
    data.SetAttributeModified(0, 0, true);
    data.SetAttributeState(0, 0, 1, '\0');
    EXPECT_EQ(data.GetAttribute(0, 0), nullptr);
    // A position without a cell is written with the missing symbol, as if it held a missing cell.
    EXPECT_STREQ(data.GetAttributeAsString(0, 0, true, false), "?");
}

}  // namespace
