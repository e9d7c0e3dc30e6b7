// Tests of framework/Port: rectangles, font descriptions and the port's printing rectangle; they
// need no window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/Port.h"

namespace {

TEST(VRect, CornersInsetOffsetAndPointRule) {
    // The corners are given in the wrong order on purpose; the constructor has to sort them.
    VRect r(POINT{30, 40}, POINT{10, 5});
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    // Inset moves both opposite sides: 20 - 2 * 2 = 16 wide and 35 - 2 * 3 = 29 high.
    r.Inset(2, 3);
    EXPECT_EQ(r.GetWidth(), 16);
    EXPECT_EQ(r.GetHeight(), 29);
    // A negative inset undoes the first one, and the offset then gives (15, 10, 35, 45). The left
    // and top edges belong to the rectangle, the right and bottom edges do not.
    r.Inset(-2, -3);
    r.Offset(5, 5);
    EXPECT_EQ(r.GetRectTool().left, 15);
    EXPECT_TRUE(r.PtInRect(POINT{15, 10}));
    EXPECT_FALSE(r.PtInRect(POINT{35, 10}));
    EXPECT_FALSE(r.PtInRect(POINT{20, 45}));
}

TEST(VFont, DescriptionsParse) {
    struct Case {
        const char* text;
        const char* face;
        int size, bold, italic, underline;
    } cases[] = {
        {"Arial,10", "Arial", 10, 0, 0, 0},     {"Arial,8,b", "Arial", 8, 1, 0, 0},
        {"Arial,36,i,b", "Arial", 36, 1, 1, 0}, {"Courier New,10,Ub", "Courier New", 10, 1, 0, 1},
        {"Tahoma", "Tahoma", 0, 0, 0, 0},
    };
    // The cases show that style letters may come in either order, together and in capitals, and
    // that a missing size reads as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VFontRec rec;
        VPort::GetFontRec(c.text, rec);
        EXPECT_STREQ(rec.face, c.face);
        EXPECT_EQ(rec.pointSize, c.size);
        EXPECT_EQ(rec.bold, c.bold);
        EXPECT_EQ(rec.italic, c.italic);
        EXPECT_EQ(rec.underline, c.underline);
    }
    VFontRec longFace;
    VPort::GetFontRec(std::string(200, 'x').c_str(), longFace);
    EXPECT_EQ(std::strlen(longFace.face), 127u);
}

TEST(VFont, SameDescriptionGivesTheSameFont) {
    // The pointers themselves are compared: descriptions that differ only in case must share one
    // font object, whether parsed or given in parts.
    VFont* a = Port.ParseFont("Arial,8,b");
    VFont* b = Port.ParseFont("arial,8,B");
    VFont* c = Port.GetFont("ARIAL", 8, 1, 0, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, Port.ParseFont("Arial,8"));
    EXPECT_NE(a->GetFontHandle(kDisplay), nullptr);
    EXPECT_EQ(Port.FindFontFromHandle(a->GetFontHandle(kDisplay)), a->GetFontHandle(kDisplay));
    EXPECT_EQ(Port.FindFontFromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))), nullptr);
}

TEST(VFont, PointsBecomePixelsOfTheDevice) {
    // A point is 1/72 inch: 10 * 96 / 72 = 13.3, 10 * 600 / 72 = 83.3 and 8 * 300 / 72 = 33.3.
    // None of these tells rounding from cutting off.
    EXPECT_EQ(PointsToPixels(10, 96), 13);
    EXPECT_EQ(PointsToPixels(10, 600), 83);
    EXPECT_EQ(PointsToPixels(8, 300), 33);
}

TEST(VPort, PrintingRectangleIsThePageLessAnInch) {
    VPort port;
    // At 600 dots per inch the page is 8.5 x 11 inches, so an inch off each side leaves 600 to
    // 4500 across and 600 to 6000 down.
    port.SetPrinterMetricsForTest(600, 5100, 6600);
    VRect r;
    port.SetPort(nullptr, nullptr, kPrinter);
    port.PrintingRect(r);
    EXPECT_EQ(r.GetRectTool().left, 600);
    EXPECT_EQ(r.top, 600);
    EXPECT_EQ(r.right, 4500);
    EXPECT_EQ(r.bottom, 6000);
    // A metafile keeps the same size but starts at 0: 4500 - 600 = 3900 and 6000 - 600 = 5400.
    port.SetPort(nullptr, nullptr, kMetafile);
    port.PrintingRect(r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 3900);
    EXPECT_EQ(r.bottom, 5400);
    port.PhysPageRect(r);
    EXPECT_EQ(r.right, 5100);
}

}  // namespace
