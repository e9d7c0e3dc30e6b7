// Tests of framework/FrameworkState: the framework's list (VList); they need no window.
#include <gtest/gtest.h>

#include "framework/FrameworkState.h"

namespace {

// Checks the order, removal and ownership rules of VList, using an Item that adds one to an
// outside counter when destroyed, so a test can tell unlinking from deletion.
struct Item : VObject {
    explicit Item(int* counter) : deleted(counter) {}
    ~Item() override { ++*deleted; }
    int* deleted;
};

TEST(VList, NewestItemComesFirstAndDeleteUnlinksOnly) {
    int deleted = 0;
    Item a(&deleted), b(&deleted), c(&deleted);
    VList list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(list.Next(), &b);
    EXPECT_EQ(list.Next(), &a);
    EXPECT_EQ(list.Next(), nullptr);
    list.Delete(&b);
    EXPECT_EQ(list.Member(&b), nullptr);
    EXPECT_NE(list.Member(&a), nullptr);
    EXPECT_EQ(list.Count(), 2);
    // The items live on the stack, so this list must stay non-owning.
    list.Clear();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(list.First(), nullptr);
}

TEST(VList, ClearDeletesItemsOnlyWhenOwning) {
    int deleted = 0;
    VList list;
    list.Add(new Item(&deleted));
    list.Add(new Item(&deleted));
    // Ownership set after the Adds still covers both items.
    list.SetOwning(1);
    list.Clear();
    EXPECT_EQ(deleted, 2);
}

}  // namespace
