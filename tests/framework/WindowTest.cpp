// Tests of framework/Window: the mouse event (VEvent); they need no window.
#include <gtest/gtest.h>

#include "framework/Window.h"

namespace {

TEST(VEvent, FlagsFollowTheMessage) {
    VEvent event;
    event.SetPosition(POINT{3, 4}, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(event.leftButtonDown && event.doubleClick);
    EXPECT_FALSE(event.leftButtonUp || event.mouseMoved || event.rightButtonDown);
    event.SetPosition(POINT{5, 6}, WM_RBUTTONUP);
    EXPECT_FALSE(event.leftButtonDown || event.doubleClick || event.rightButtonDown);
    POINT point;
    event.GetPosition(point);
    EXPECT_EQ(point.x, 5);
}

}  // namespace
