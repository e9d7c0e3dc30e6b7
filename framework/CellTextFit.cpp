/*
 * Measures a text once per font and width, then answers repeats from a two-level table, by width
 * and then by text.
 */
#include "framework/CellTextFit.h"

#include <algorithm>
#include <iterator>

#include "framework/SpreadSheet.h"

const CellTextFit::Fitted& CellTextFit::Fit(HDC dc, HFONT font, int width, const char* text) {
    if (font != measuredFont || count >= kMostTexts) {
        if (font != measuredFont && !GetCharWidth32A(dc, 0, 255, advances)) {
            std::fill(std::begin(advances), std::end(advances), 0);
        }
        byWidth.clear();
        count = 0;
        // This points into byWidth, so it would dangle once the table is cleared.
        last = nullptr;
        measuredFont = font;
    }
    if (last == nullptr || width != lastWidth) {
        // References into an unordered_map survive rehashing, so this pointer holds as widths are
        // added.
        last = &byWidth[width];
        lastWidth = width;
    }
    auto found = last->find(text);
    if (found != last->end()) {
        return found->second;
    }
    Fitted made;
    made.shown = FitCellText(dc, text, width);
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, made.shown.c_str(), static_cast<int>(made.shown.size()), &extent);
    made.width = extent.cx;
    ++count;
    return last->emplace(text, std::move(made)).first->second;
}
