#ifndef TAVIK_EDITOR_INFOWINDOW_H
#define TAVIK_EDITOR_INFOWINDOW_H

#include <string>
#include <vector>

#include "framework/Window.h"
#include "model/Attribute.h"

class Character;
class NEXUSReaderFile;

// VInfoWindow is the pane under the grid of a matrix view: it shows the character of the
// current cell with all its states, in bold the states the cell holds (or "? unknown" /
// "- inapplicable"). The user makes it taller or shorter by dragging its top edge, and
// the view gives the grid the rest. The view owns it; it owns nothing (the character and
// the matrix file belong to the document).
class VInfoWindow : public VWindow {
  public:
    VInfoWindow() = default;
    ~VInfoWindow() override;

    void OnSize(int width, int height) override;
    void Draw(VRect& r) override;
    void OnSizing(int edge, RECT* r) override;
    void SetClass() override;
    void SetClassColor() override;
    void Create_Window(const char* title) override;

    virtual void SetParentSizing(bool sizing);
    virtual void SetCharacter(Character* shown);
    virtual void SetNX(NEXUSReaderFile* file);
    virtual void SetState(long set, Attribute::AttributeType kind);

    // The highest place (in the view's client coordinates) the user may drag the top edge
    // to, so that the grid keeps a row in sight; 0 for no limit. Set by the view.
    void SetTopLimit(int y) { topLimit = y; }

    // One line under the character's name: its text and whether it is bold (held by the
    // cell).
    struct Line {
        std::string text;
        bool strong;
    };
    // The lines under the name: one per state ("symbol name"), or for nucleotide data one
    // per base (A, C, G, T or U, with the base's name when its state has none; bold when
    // the cell's states, ambiguity codes included, cover it), then "? unknown" and
    // "- inapplicable". Empty without a character.
    std::vector<Line> StateLines() const;

    Character* GetCharacter() const { return character; }
    long GetStateSet() const { return stateSet; }
    Attribute::AttributeType GetType() const { return type; }
    bool IsParentSizing() const { return parentSizing; }

    // The lowest height the user can give the pane by dragging its top edge.
    static constexpr int kMinimumHeight = 60;
    // The pane's lowest part that lies below its view's client area.
    static constexpr int kHiddenBand = 50;

  private:
    // Draws one line of the pane in the plain or bold "Arial,8" when its rectangle ends
    // above `limit`.
    void DrawLine(VRect& line, const char* text, bool strong, int limit);

    bool parentSizing = false;
    Character* character = nullptr;
    long stateSet = 0;
    Attribute::AttributeType type = Attribute::kMissing;
    NEXUSReaderFile* matrixFile = nullptr;
    int topLimit = 0;
};

#endif
