#include "framework/CellTextFit.h"

#include <algorithm>
#include <iterator>

#include "framework/SpreadSheet.h"

const CellTextFit::Fitted& CellTextFit::Fit(HDC dc, HFONT font, int width, const char* text) {
    if (font != measuredFont || width != measuredWidth || fitted.size() >= kMostTexts) {
        fitted.clear();
        if (font != measuredFont && !GetCharWidth32A(dc, 0, 255, advances)) {
            std::fill(std::begin(advances), std::end(advances), 0);
        }
        measuredFont = font;
        measuredWidth = width;
    }
    auto found = fitted.find(text);
    if (found != fitted.end()) {
        return found->second;
    }
    Fitted made;
    made.shown = FitCellText(dc, text, width);
    SIZE extent{0, 0};
    GetTextExtentPoint32A(dc, made.shown.c_str(), static_cast<int>(made.shown.size()), &extent);
    made.width = extent.cx;
    return fitted.emplace(text, std::move(made)).first->second;
}
