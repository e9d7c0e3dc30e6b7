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
    ReadSet(const std::string& text, int characters) : input(text) {
        data.NewMatrix(1, characters);
        set.SetData(&data);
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
        {"x = foo;", 3, 0, {1}},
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
