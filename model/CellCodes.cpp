#include "model/CellCodes.h"

namespace {

constexpr int kSmallSetStates = 5;
constexpr int kSmallSets = 26;  // the sets of two or more of five states
static_assert(CellCodes::kFirstSmallSet + 3 * kSmallSets == CellCodes::kEndOfValues,
              "three meanings of every small set");

constexpr bool HasSeveralBits(std::uint32_t bits) {
    return bits != 0 && (bits & (bits - 1)) != 0;
}

// The position of `bits` (a set of two or more of the states 0 to 4) among such sets in
// the order of their values.
constexpr int SmallSetIndex(std::uint32_t bits) {
    int index = 0;
    for (std::uint32_t below = 0; below < bits; ++below) {
        index += HasSeveralBits(below) ? 1 : 0;
    }
    return index;
}

// The set at a position among the small sets.
constexpr std::uint32_t SmallSetAt(int index) {
    for (std::uint32_t bits = 0; bits < (1u << kSmallSetStates); ++bits) {
        if (HasSeveralBits(bits) && index-- == 0) {
            return bits;
        }
    }
    return 0;
}

constexpr std::array<std::uint32_t, 128> MakeStates() {
    std::array<std::uint32_t, 128> states{};
    for (int k = 0; k < 32; ++k) {
        states[CellCodes::kFirstSingleState + k] = std::uint32_t{1} << k;
    }
    for (int meaning = 0; meaning < 3; ++meaning) {
        for (int s = 0; s < kSmallSets; ++s) {
            states[CellCodes::kFirstSmallSet + kSmallSets * meaning + s] = SmallSetAt(s);
        }
    }
    return states;
}

int StateOf(std::uint32_t bits) {
    int k = 0;
    while (bits > 1) {
        bits >>= 1;
        ++k;
    }
    return k;
}

}  // namespace

const std::array<std::uint32_t, 128> CellCodes::kStates = MakeStates();

CellCode CellCodes::Of(long set, Attribute::AttributeType kind, int interpretation) {
    const std::uint32_t bits = static_cast<std::uint32_t>(set);
    if (interpretation < 0 || interpretation > Attribute::kUncertain) {
        return kKeptWhole;
    }
    switch (kind) {
        case Attribute::kMissing:
        case Attribute::kInapplicable:
            if (set != kMissingOrGap || interpretation != 0) {
                return kKeptWhole;
            }
            return kind == Attribute::kMissing ? kMissing : kInapplicable;
        case Attribute::kStateSet:
            if (bits != 0 && !HasSeveralBits(bits)) {
                return interpretation == 0
                           ? static_cast<CellCode>(kFirstSingleState + StateOf(bits))
                           : kKeptWhole;
            }
            if (HasSeveralBits(bits) && bits < (1u << kSmallSetStates)) {
                return static_cast<CellCode>(kFirstSmallSet + kSmallSets * interpretation +
                                             SmallSetIndex(bits));
            }
            return kKeptWhole;
        default:
            return kKeptWhole;
    }
}

CellCode CellCodes::Of(const Attribute& cell, bool edited) {
    if (cell.GetComment() != nullptr || cell.GetPicture() != nullptr ||
        cell.GetType() == Attribute::kReal || cell.GetType() == Attribute::kText) {
        return kKeptWhole;
    }
    const CellCode code =
        Of(cell.GetStateSet(), cell.GetType(), cell.GetMultiStateInterpretation());
    return code == kKeptWhole || !edited ? code : static_cast<CellCode>(code | kEdited);
}

const Attribute& CellCodes::Cell(CellCode code) {
    // Made once and never destroyed: rows owned by static objects may still ask while the
    // program ends.
    static const Attribute* const cells = [] {
        Attribute* made = new Attribute[256];
        for (int code = 0; code < 256; ++code) {
            const int value = code & kValueBits;
            Attribute& cell = made[code];
            if (value == kMissing || value == kInapplicable) {
                cell = Attribute(kMissingOrGap,
                                 value == kMissing ? Attribute::kMissing : Attribute::kInapplicable,
                                 0);
            } else if (value >= kFirstSingleState && value < kEndOfValues) {
                const int meaning =
                    value < kFirstSmallSet ? 0 : (value - kFirstSmallSet) / kSmallSets;
                cell = Attribute(static_cast<long>(kStates[value]), Attribute::kStateSet, meaning);
            }
            cell.SetModified((code & kEdited) != 0);
        }
        return made;
    }();
    return cells[code];
}
