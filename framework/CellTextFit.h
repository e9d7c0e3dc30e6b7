#ifndef TAVIK_FRAMEWORK_CELLTEXTFIT_H
#define TAVIK_FRAMEWORK_CELLTEXTFIT_H

#include <windows.h>

#include <string>
#include <unordered_map>

// CellTextFit remembers how cell texts show in grid cells of each width in one font: the
// text itself when it fits, else its longest start that fits with the mark that more
// follows (FitCellText), and the width of what shows. A grid paints the same few texts
// over and over, so measuring each text once spares the system's text measuring, the
// dearest part of painting a cell. It owns nothing but its table.
class CellTextFit {
  public:
    struct Fitted {
        std::string shown;
        int width = 0;  // pixels
    };

    // How `text` shows in `width` pixels in `font`, which is the font selected into `dc`.
    // A new font forgets what was measured. Valid until the next call.
    const Fitted& Fit(HDC dc, HFONT font, int width, const char* text);
    // The advance of a character in the font of the last Fit, in pixels: where the next
    // character of a line starts after it.
    int Advance(char c) const { return advances[static_cast<unsigned char>(c)]; }

  private:
    // Texts beyond this many are measured again rather than kept (the table is cleared).
    static constexpr std::size_t kMostTexts = 4096;

    using Texts = std::unordered_map<std::string, Fitted>;

    HFONT measuredFont = nullptr;
    std::unordered_map<int, Texts> byWidth;
    std::size_t count = 0;  // texts kept, of every width
    int lastWidth = -1;     // the width of the last Fit, whose texts are `last`
    Texts* last = nullptr;
    int advances[256] = {};
};

#endif
