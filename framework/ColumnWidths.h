#ifndef TAVIK_FRAMEWORK_COLUMNWIDTHS_H
#define TAVIK_FRAMEWORK_COLUMNWIDTHS_H

#include <vector>

// ColumnWidths holds the widths of the grid's columns: every column is the standard width
// (the cell width of the font and characters per cell) until the user widens or narrows
// it. The cell area and the column strip share one object (the cell area's), so that the
// headers stay over their columns. The arithmetic here places columns relative to the
// first one shown; positions are 0-based and widths in pixels.
class ColumnWidths {
  public:
    // The narrowest and widest a column can be made.
    static constexpr int kNarrowest = 8;
    static constexpr int kWidest = 2000;

    void SetStandard(int pixels) { standard = pixels > 0 ? pixels : 1; }
    int Standard() const { return standard; }
    // The width of column `col`.
    int Width(int col) const {
        return col >= 0 && col < static_cast<int>(widths.size()) && widths[col] > 0 ? widths[col]
                                                                                    : standard;
    }
    // Gives column `col` a width of its own, kept between kNarrowest and kWidest.
    void SetWidth(int col, int pixels);
    // Every column back to the standard width.
    void Forget() { widths.clear(); }
    // True when some column has a width of its own.
    bool AnyOwn() const { return !widths.empty(); }

    // The pixels from the left edge of column `first` to the left edge of column `col`
    // (negative when `col` lies before `first`).
    long long Offset(int first, int col) const;
    // The column at `x` pixels right of the left edge of column `first` (x >= 0); columns
    // beyond the last one count with the standard width.
    int ColumnAt(int first, int x) const;
    // How many whole columns of `count` (from `first` on) fit into `pixels`; at least 1
    // when a column is left, so that a column wider than the window still shows.
    int WholeColumns(int first, int count, int pixels) const;
    // The highest first column that still shows the last of `count` columns in `pixels`.
    int LastFirst(int count, int pixels) const;

  private:
    int standard = 20;
    std::vector<int> widths;  // 0 for a column of the standard width
};

#endif
