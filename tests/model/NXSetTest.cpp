#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/Data.h"
#include "model/NXSet.h"
#include "nexus/NEXUSReader.h"

namespace {

// A CHARSET definition (the text after the command word) read into a set of a matrix with
// `characters` columns.
struct ReadSet {
    ReadSet(const std::string& text, int characters, const std::vector<const char*>& names = {},
            NXList* earlierSets = nullptr)
        : input(text) {
        data.NewMatrix(1, characters);
        for (std::size_t c = 0; c < names.size(); ++c) {
            data.GetIthCharacter(static_cast<int>(c))->SetName(names[c]);
        }
        set.SetData(&data);
        set.SetEarlierSets(earlierSets);
        reader.SetInput(input);
        result = set.ReadName(reader);
        if (result == 0) {
            result = set.Read(reader, characters);
        }
    }
    std::vector<int> Members() {
        std::vector<int> numbers;
        for (NXObject* m = set.FirstElement(); m != nullptr; m = set.NextElement()) {
            numbers.push_back(m->GetIndex());
        }
        return numbers;
    }
    std::string Written() {
        std::ostringstream out;
        set.Write(out);
        return out.str();
    }
    std::istringstream input;
    Data data;
    NXCharSet set;
    NEXUSReader reader;
    int result;
};

TEST(NXCharSet, ReadsDefinitions) {
    struct Case {
        const char* text;
        int characters;
        int result;
        std::vector<int> members;
    } cases[] = {
        {"* core = 1-3 7;", 8, 0, {1, 2, 3, 7}},
        {"odd = 1-9/2;", 10, 0, {1, 3, 5, 7, 9}},
        {"odd = 2-9\\3;", 10, 0, {2, 5, 8}},
        {"x (STANDARD) = all;", 4, 0, {1, 2, 3, 4}},
        {"x (CHARACTERS = 'Matrix 1') = 2 4;", 4, 0, {2, 4}},
        {"x (CHARACTERS = m STANDARD) = 3;", 4, 0, {3}},
        {"x = 5-3;", 6, 0, {}},
        {"x = foo;", 3, 1, {}},  // a label that names no character (none has a name)
        {"x = 2 2;", 3, 0, {2, 2}},
        {"x = 2-.;", 4, 0, {2, 3, 4}},
        {"x = 3 9 0;", 4, 0, {3}},               // numbers that name no character are left out
        {"x = 1-2000000000;", 3, 0, {1, 2, 3}},  // a huge range stops at the last character
        {"'a b' = 1;", 2, 0, {1}},
        {"x (VECTOR) = 1 0 1;", 3, 2, {}},
        {"x 1;", 3, 12, {}},
        {"= 1;", 3, 1, {}},
        {"x (STANDARD 1;", 3, 1, {}},
        {"x = 1-a;", 3, 1, {}},
        {"x = 1-3/b;", 5, 1, {1, 2, 3}},
        {"x = 1-3/0;", 5, 1, {}},
        {"x = 1, 2;", 3, 1, {1}},
        {"x = 1 2", 3, 1, {1, 2}},  // the end of input before ";"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadSet read(c.text, c.characters);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.Members(), c.members);
    }
}

// Members named by the characters' labels (alone, in ranges, stepped) or by the name of
// a set read before, which adds its members once each; a name that is neither is an error.
TEST(NXCharSet, ReadsLabelsAndTheNamesOfEarlierSets) {
    const std::vector<const char*> names = {"a", "b", "c d", "e", "f", "final"};
    ReadSet earlier("pos2 = 2 5;", 6, names);
    NXList sets;
    sets.Add(&earlier.set);
    struct Case {
        const char* text;
        int result;
        std::vector<int> members;
    } cases[] = {
        {"x = b E c_d;", 0, {2, 4, 3}},
        {"x = b-final\\3;", 0, {2, 5}},
        {"x = 1-e b-'c d';", 0, {1, 2, 3, 4, 2, 3}},
        {"x = POS2 1 5;", 0, {2, 5, 1, 5}},
        {"x = pos2 pos2;", 0, {2, 5}},
        {"x = b-pos2;", 1, {}},
        {"x = 1-nothing;", 1, {}},
        {"x = nothing;", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadSet read(c.text, 6, names, &sets);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.Members(), c.members);
    }
}

TEST(NXCharSet, WritesDefaultMarkQuotedNameAndMembers) {
    ReadSet core("* core = 1-3 7;", 8);
    EXPECT_EQ(core.Written(), "* core = 1-3 7;\n");
    ReadSet spaced("'a b' = 1 2 5;", 5);
    EXPECT_EQ(spaced.Written(), "'a b' = 1-2 5;\n");
    // Every third character (a codon position) is one stepped run; two make no run.
    ReadSet codons("third = 3 6 9 12 14 16;", 16);
    EXPECT_EQ(codons.Written(), "third = 3-12\\3 14 16;\n");
    EXPECT_TRUE(core.set.GetIsDefault());
    EXPECT_EQ(core.set.GetCardinality(), 4);
}

TEST(NXCharSet, FollowsItsCharactersWhenColumnsMove) {
    ReadSet read("x = 1 3;", 3);
    const int order[] = {2, 0, 1};
    read.data.ReorderCharacters(order, 3);
    EXPECT_EQ(read.Written(), "x = 2 1;\n");
    EXPECT_TRUE(read.set.IsElement(1));
    EXPECT_FALSE(read.set.IsElement(3));
    read.set -= 1;
    EXPECT_EQ(read.Written(), "x = 2;\n");
    read.set += 3;
    EXPECT_EQ(read.Written(), "x = 2-3;\n");
    read.set.NullSet();
    EXPECT_TRUE(read.set.IsNull());
}

}  // namespace
