#ifndef TAVIK_FRAMEWORK_POINT_H
#define TAVIK_FRAMEWORK_POINT_H

#include <windows.h>

// VPoint is a plain x/y pair of ints; the grid keeps its current cell in one (x the column,
// y the row, (-1, -1) for none).
class VPoint {
  public:
    VPoint() = default;
    VPoint(int px, int py) : x(px), y(py) {}

    virtual void SetPoint(int px, int py);
    virtual POINT GetPointTool() const;
    virtual int GetX() const;
    virtual int GetY() const;
    virtual void Offset(int dx, int dy);

    int x = 0;
    int y = 0;
};

#endif
