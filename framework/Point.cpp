// VPoint, the framework's x/y pair.
#include "framework/Point.h"

// Stores both coordinates.
void VPoint::SetPoint(int px, int py) {
    x = px;
    y = py;
}

// The pair as a Win32 POINT.
POINT VPoint::GetPointTool() const {
    return POINT{x, y};
}

int VPoint::GetX() const {
    return x;
}

int VPoint::GetY() const {
    return y;
}

// Adds dx to x and dy to y.
void VPoint::Offset(int dx, int dy) {
    x += dx;
    y += dy;
}
