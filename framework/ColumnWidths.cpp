// The widths of the grid's columns and where they lie.
#include "framework/ColumnWidths.h"

#include <algorithm>

void ColumnWidths::SetWidth(int col, int pixels) {
    if (col < 0) {
        return;
    }
    if (col >= static_cast<int>(widths.size())) {
        // Columns skipped over get 0, which Width reads as the standard width.
        widths.resize(static_cast<std::size_t>(col) + 1, 0);
    }
    widths[static_cast<std::size_t>(col)] = std::min(std::max(pixels, kNarrowest), kWidest);
}

long long ColumnWidths::Offset(int first, int col) const {
    if (widths.empty()) {
        return static_cast<long long>(col - first) * standard;
    }
    long long pixels = 0;
    // Runs from the lower column up either way: from 5 to 3 it adds columns 3 and 4, negated
    // below.
    for (int c = std::min(first, col); c < std::max(first, col); ++c) {
        pixels += Width(c);
    }
    return col >= first ? pixels : -pixels;
}

int ColumnWidths::ColumnAt(int first, int x) const {
    if (widths.empty()) {
        return first + x / standard;
    }
    int col = first;
    // Width is at least 1, so this ends; with widths of 20, x = 19 gives first and x = 20 the next
    // column.
    for (int left = 0; left + Width(col) <= x; ++col) {
        left += Width(col);
    }
    return col;
}

int ColumnWidths::WholeColumns(int first, int count, int pixels) const {
    int whole = 0;
    long long used = 0;
    for (int col = first; col < count; ++col) {
        used += Width(col);
        if (used > pixels) {
            break;
        }
        ++whole;
    }
    return first < count ? std::max(whole, 1) : 0;
}

int ColumnWidths::LastFirst(int count, int pixels) const {
    long long used = 0;
    int first = count;
    // Five columns of 20 in 50 pixels take columns 4 and 3, giving 3.
    while (first > 0 && used + Width(first - 1) <= pixels) {
        used += Width(first - 1);
        --first;
    }
    // If even the last column is too wide, first still equals count and drops to count - 1.
    return std::min(first, std::max(0, count - 1));
}
