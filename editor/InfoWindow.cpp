// VInfoWindow: the pane under a matrix view's grid that shows the current cell's character.
#include "editor/InfoWindow.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/ModelText.h"
#include "framework/Port.h"
#include "framework/SpreadSheetWindow.h"
#include "model/DataElement.h"
#include "model/ListLines.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

// The name of a character or state, cut to 255 characters, "(Untitled)" when it has none,
// in a buffer the next call overwrites.
const char* ShownName(const char* name) {
    static char text[256];
    CopyText(text, sizeof text, name != nullptr && name[0] != '\0' ? name : "(Untitled)");
    return text;
}

}  // namespace

// The window goes with its view; an object deleted first leaves it unbound.
VInfoWindow::~VInfoWindow() = default;

// After the base handling, a pane resized by the user (not by its view) asks the view to
// lay itself out again, so that the grid takes the room that is left.
void VInfoWindow::OnSize(int width, int height) {
    VWindow::OnSize(width, height);
    if (parentSizing) {
        return;
    }
    VWindow* view = dynamic_cast<VWindow*>(parent);
    if (view == nullptr || view->GetHandle() == nullptr) {
        return;
    }
    RECT client;
    ::GetClientRect(view->GetHandle(), &client);
    view->OnSize(client.right, client.bottom);
}

// Draws a sunken frame (its bottom kHiddenBand pixels up, where the view's client area
// ends), then, when a cell is current, its character's name, a rule, one line per state
// ("symbol name", bold for the states the cell holds) and the lines "? unknown" and "-
// inapplicable", bold for a missing or an inapplicable cell. Lines that would reach the
// frame's bottom are left out.
void VInfoWindow::Draw(VRect& r) {
    const VSpreadSheetWindow* view = dynamic_cast<const VSpreadSheetWindow*>(parent);
    ModelTextScope texts(view != nullptr && view->TextIsUtf8());
    HDC dc = Port.GetDC();
    if (dc == nullptr) {
        return;
    }
    RECT frame{r.left, r.top - 2, r.right - 1, r.bottom - kHiddenBand};
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    if (character == nullptr || matrixFile == nullptr) {
        return;
    }
    // Text is drawn without erasing behind it, so that the rule under the name stays.
    Port.SetMode(kTransparent);
    Port.Black();
    Port.SelectAFont(Port.ParseFont("Arial,8"));
    const int lineHeight = Port.FontHeight() * 3 / 2;
    const int indent = Port.MaxCharWidth();
    VRect line(r.left + 2 + indent, r.top + 2, r.right - 2 - indent, r.top + 2 + lineHeight);

    DrawLine(line, ShownName(character->GetName()), false, frame.bottom);
    line.Offset(0, lineHeight);
    if (line.top < frame.bottom) {
        Port.DrawLine(POINT{line.left, line.top}, POINT{line.right, line.top});
    }
    line.left += indent;

    for (const Line& shown : StateLines()) {
        DrawLine(line, shown.text.c_str(), shown.strong, frame.bottom);
        line.Offset(0, lineHeight);
    }
    Port.SetMode(kOpaque);
}

namespace {

// The bases of nucleotide data. The symbols of such data are the bases and their ambiguity
// codes in the order of their bit codes (A 1, C 2, M 3, G 4, ..., T or U 8, ...): the
// state at index k stands for the bases of the code k + 1.
struct Base {
    int code;
    const char* name;
};
const Base kBases[] = {{1, "adenine"}, {2, "cytosine"}, {4, "guanine"}, {8, "thymine"}};

}  // namespace

std::vector<VInfoWindow::Line> VInfoWindow::StateLines() const {
    std::vector<Line> lines;
    if (character == nullptr || matrixFile == nullptr) {
        return lines;
    }
    const Data& data = matrixFile->GetData();
    const bool holdsStates = stateSet != kMissingOrGap;
    const auto holds = [&](int k) {
        return holdsStates && k < 32 && ((static_cast<unsigned long>(stateSet) >> k) & 1u) != 0;
    };
    if (matrixFile->IsNucleotideData()) {
        for (const Base& base : kBases) {
            const int index = base.code - 1;
            const char symbol = data.GetIthSymbol(index);
            const CharacterState* state =
                index < character->GetNumStates() ? character->GetIthState(index) : nullptr;
            const char* own = state != nullptr ? state->GetName() : nullptr;
            const bool uracil = symbol == 'U' || symbol == 'u';
            std::string text = std::string(1, symbol) + " " +
                               (own != nullptr && own[0] != '\0' ? own
                                : uracil                         ? "uracil"
                                                                 : base.name);
            bool strong = false;
            for (int k = 0; k < character->GetNumStates(); ++k) {
                strong = strong || (holds(k) && ((k + 1) & base.code) != 0);
            }
            lines.push_back(Line{text, strong});
        }
    } else {
        for (int i = 0; i < character->GetNumStates(); ++i) {
            const CharacterState* state = character->GetIthState(i);
            char text[300];
            std::snprintf(text, sizeof text, "%c %s", ShownStateSymbol(data, i),
                          ShownName(state != nullptr ? state->GetName() : nullptr));
            lines.push_back(Line{text, holds(i)});
        }
    }
    lines.push_back(Line{"? unknown", type == Attribute::kMissing});
    lines.push_back(Line{"- inapplicable", type == Attribute::kInapplicable});
    return lines;
}

void VInfoWindow::DrawLine(VRect& line, const char* text, bool strong, int limit) {
    if (line.bottom >= limit) {
        return;
    }
    Port.SelectAFont(Port.ParseFont(strong ? "Arial,8,b" : "Arial,8"));
    Port.DrawString(line, text, 'l', 0);
}

// While the top edge is dragged, it stops at the view's top limit (the grid keeps a row),
// and a height below kMinimumHeight is made up by moving the bottom down, so the pane
// cannot be dragged flatter than that. `r` is in screen coordinates.
void VInfoWindow::OnSizing(int edge, RECT* r) {
    if (r == nullptr) {
        return;
    }
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
        HWND view = handle != nullptr ? ::GetParent(handle) : nullptr;
        if (topLimit > 0 && view != nullptr) {
            POINT top{r->left, r->top};
            ScreenToClient(view, &top);
            if (top.y < topLimit) {
                r->top += topLimit - top.y;
            }
        }
        if (r->bottom - r->top < kMinimumHeight) {
            r->bottom = r->top + kMinimumHeight;
        }
    }
}

void VInfoWindow::SetClass() {
    windowClass.lpszClassName = "VInfoWindow";
}

void VInfoWindow::SetClassColor() {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// A visible child of the view with a sizing frame, at (-5, 0) and 1000 x 150 until the
// view places it.
void VInfoWindow::Create_Window(const char* title) {
    VWindow* view = dynamic_cast<VWindow*>(parent);
    HWND owner = view != nullptr ? view->GetHandle() : nullptr;
    handle = CreateWindowExA(0, windowClass.lpszClassName, title,
                             WS_CHILD | WS_VISIBLE | WS_THICKFRAME | WS_CLIPSIBLINGS, -5, 0, 1000,
                             150, owner, nullptr, _hInst, nullptr);
}

void VInfoWindow::SetParentSizing(bool sizing) {
    parentSizing = sizing;
}
void VInfoWindow::SetCharacter(Character* shown) {
    character = shown;
}
void VInfoWindow::SetNX(NEXUSReaderFile* file) {
    matrixFile = file;
}
void VInfoWindow::SetState(long set, Attribute::AttributeType kind) {
    stateSet = set;
    type = kind;
}
