/*
 * Maps cell values to one-byte codes and back through tables computed at compile time. One pass of
 * MakeTables fills both directions, so the code that Of finds for a value leads Cell and States
 * back to the same value. A value that a byte cannot express exactly gets kKeptWhole instead of a
 * near match.
 */
#include "model/CellCodes.h"

namespace {

// The sets of two or more states that have codes: those among the states 0 to 4.
constexpr int kSmallSetStates = 5;
constexpr int kMeanings = 3;  // no interpretation, polymorphic, uncertain

// Clearing the lowest set bit leaves something only when there were several: 6 & 5 is 4, but 4 & 3
// is 0.
constexpr bool HasSeveralBits(std::uint32_t bits) {
    return bits != 0 && (bits & (bits - 1)) != 0;
}

constexpr int HighestBit(std::uint32_t bits) {
    int k = -1;
    while (bits != 0) {
        bits >>= 1;
        ++k;
    }
    return k;
}

// The value of every code, and for every set with a code its code by meaning: both laid
// out once, in the order the class comment gives.
struct CodeTables {
    std::array<std::uint32_t, 128> states{};
    std::array<std::uint8_t, 128> meanings{};
    std::array<std::uint8_t, 32> single{};                                        // by state
    std::array<std::array<std::uint8_t, 1 << kSmallSetStates>, kMeanings> set{};  // by bits
};

// Codes are given out in sequence, so the loop order is the layout: {0} gets 3, {1} gets 4, {0,1}
// gets 5, 6 and 7 for its three meanings, and {2} gets 8.
constexpr CodeTables MakeTables() {
    CodeTables tables{};
    int code = CellCodes::kFirstSet;
    for (int k = 0; k < 32; ++k) {
        tables.states[code] = std::uint32_t{1} << k;
        tables.single[k] = static_cast<std::uint8_t>(code);
        ++code;
        if (k == 0 || k >= kSmallSetStates) {
            continue;
        }
        for (std::uint32_t bits = 0; bits < (1u << kSmallSetStates); ++bits) {
            if (!HasSeveralBits(bits) || HighestBit(bits) != k) {
                continue;
            }
            for (int meaning = 0; meaning < kMeanings; ++meaning) {
                tables.states[code] = bits;
                tables.meanings[code] = static_cast<std::uint8_t>(meaning);
                tables.set[meaning][bits] = static_cast<std::uint8_t>(code);
                ++code;
            }
        }
    }
    return tables;
}

constexpr CodeTables kTables = MakeTables();
// There are 32 single states and 26 larger sets with three meanings each, 110 codes in all, so
// from 3 on the last one is 112.
static_assert(kTables.single[31] + 1 == CellCodes::kEndOfValues,
              "the codes of the sets end where the unused codes begin");

}  // namespace

const std::array<std::uint32_t, 128> CellCodes::kStates = kTables.states;

CellCode CellCodes::Of(long set, Attribute::AttributeType kind, int interpretation) {
    const std::uint32_t bits = static_cast<std::uint32_t>(set);
    // The interpretation indexes the set table below, so it must be in range first.
    if (interpretation < 0 || interpretation >= kMeanings) {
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
            // A single state has a code only without an interpretation. An empty set falls through
            // both tests and is kept whole, as is {0,5}, whose bits are 33 and so beyond the table
            // of 32.
            if (bits != 0 && !HasSeveralBits(bits)) {
                return interpretation == 0 ? kTables.single[HighestBit(bits)] : kKeptWhole;
            }
            if (HasSeveralBits(bits) && bits < (1u << kSmallSetStates)) {
                return kTables.set[interpretation][bits];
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
    // The edited bit is added to value codes only; kKeptWhole comes back without it, whatever
    // `edited` says.
    return code == kKeptWhole || !edited ? code : static_cast<CellCode>(code | kEdited);
}

// All 256 codes have an entry, so the look-up needs no range check; codes without a value of their
// own get a default cell. Code 0x86, for example, gives the polymorphic set {0,1} marked as
// edited.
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
            } else if (value >= kFirstSet && value < kEndOfValues) {
                cell = Attribute(static_cast<long>(kTables.states[value]), Attribute::kStateSet,
                                 kTables.meanings[value]);
            }
            // Set last, because the move assignments above overwrite the mark.
            cell.SetModified((code & kEdited) != 0);
        }
        return made;
    }();
    return cells[code];
}
