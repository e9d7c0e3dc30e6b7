/*
 * Checks a named object and the linked list that holds pointers to such objects. The list keeps
 * one cursor, which FirstElement, NextElement and Delete all move, so deleting during a walk
 * changes where the walk stands. Objects are not owned by the list, and the same object may be in
 * it more than once.
 */
#include <gtest/gtest.h>

#include "model/NXObject.h"

namespace {

struct ThreeElementList : ::testing::Test {
    ThreeElementList() {
        a.SetName("core");
        b.SetName("b");
        c.SetName("c");
        list.Add(&a);
        list.Add(&b);
        list.Add(&c);
    }
    // The objects are declared before the list, so the list is destroyed first and its pointers
    // stay valid until then.
    NXObject a, b, c;
    NXList list;
};

TEST(NXObject, NameIsCopiedAndNullClearsIt) {
    NXObject object;
    EXPECT_EQ(object.GetName(), nullptr);
    EXPECT_EQ(object.GetIndex(), 0);
    char name[] = "wing";
    object.SetName(name);
    // Changing the buffer after the call shows that the name was copied.
    name[0] = 'k';
    EXPECT_STREQ(object.GetName(), "wing");
    object.SetName(nullptr);
    EXPECT_EQ(object.GetName(), nullptr);
}

TEST_F(ThreeElementList, DeleteOfSecondLeavesCursorOnThird) {
    EXPECT_EQ(list.FirstElement(), &a);
    list.Delete(&b);
    // The cursor ends on the element behind the deleted one. A loop that then calls NextElement
    // would skip that element.
    EXPECT_EQ(list.CurrentElement(), &c);
    EXPECT_EQ(list[1], &c);
}

TEST_F(ThreeElementList, DeleteOfHeadMovesCursorAlong) {
    list.FirstElement();
    list.Delete(&a);
    EXPECT_EQ(list.CurrentElement(), &b);
    EXPECT_EQ(list.FirstElement(), &b);
}

TEST_F(ThreeElementList, DeletingNonMemberLeavesListAndEndsCursor) {
    NXObject stranger;
    list.Delete(&stranger);
    // The search for an unknown object runs off the end of the list, so a walk in progress is lost
    // even though nothing was deleted.
    EXPECT_EQ(list.CurrentElement(), nullptr);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[2], &c);
}

TEST_F(ThreeElementList, IndexPastEndIsNull) {
    EXPECT_EQ(list[3], nullptr);
    // A negative index gives the first element, not null as an index past the end does.
    EXPECT_EQ(list[-1], &a);
}

TEST_F(ThreeElementList, NameExistsIgnoresCase) {
    EXPECT_TRUE(list.NameExists("CORE"));
    // The whole name must match; a leading part is not enough.
    EXPECT_FALSE(list.NameExists("cor"));
    NXList empty;
    EXPECT_FALSE(empty.NameExists("core"));
}

TEST_F(ThreeElementList, WalkReturnsMembersThenNull) {
    EXPECT_EQ(list.FirstElement(), &a);
    EXPECT_EQ(list.NextElement(), &b);
    EXPECT_EQ(list.NextElement(), &c);
    EXPECT_EQ(list.NextElement(), nullptr);
    EXPECT_EQ(list.NextElement(), nullptr);
}

TEST(NXList, SameObjectTwiceGivesTwoNodesAndOneDeleteRemovesFirst) {
    NXObject x;
    NXList list;
    list += &x;
    list += &x;
    // One node goes and the other still holds the object, so it remains a member.
    list -= &x;
    EXPECT_EQ(list[0], &x);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_NE(list.IsMember(&x), nullptr);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.FirstElement(), nullptr);
}

// Appending goes to the end whichever node was removed before, including the last one.
TEST(NXList, AppendsAfterTheLastNodeWasRemoved) {
    NXObject a, b, c, d;
    NXList list;
    list += &a;
    list += &b;
    list += &c;
    list -= &c;
    list += &d;
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &d);
    EXPECT_EQ(list[3], nullptr);
    // The list is emptied once by single deletions and once by Clear. After either, the next
    // object must become the first and only element.
    list -= &a;
    list -= &b;
    list -= &d;
    EXPECT_TRUE(list.IsEmpty());
    list += &c;
    EXPECT_EQ(list[0], &c);
    EXPECT_EQ(list[1], nullptr);
    list.Clear();
    list += &b;
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], nullptr);
}

}  // namespace
