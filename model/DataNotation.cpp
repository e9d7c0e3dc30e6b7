// The two text forms of a cell and the grammar of what a user may type into one.
//
// Editor form: a single state is its symbol; several states are joined by "+" when
// polymorphic and by "/" otherwise; "*" marks a note and the byte 0xA4 a picture.
// NEXUS form: several states are written inside "(...)" when polymorphic and "{...}"
// otherwise, without marks.
#include <cstring>

#include "model/Data.h"

namespace {

constexpr char kNoteMark = '*';
constexpr char kPictureMark = static_cast<char>(0xA4);

// Two brackets or 31 separators, 32 symbols, two marks and the terminator.
char cellText[80];

}  // namespace

// The two unnamed flags have no effect on the text; only nexus chooses the form.
const char* Data::GetAttributeAsString(int taxon, int character, bool, bool nexus) const {
    return GetCellText(PeekAttribute(taxon, character), nexus);
}

// The text is built in the one shared buffer, so a result lasts only until the next call, and a
// caller that needs two cells at once must copy the first. A null cell reads as "?", whatever
// missing symbol the matrix uses.
const char* Data::GetCellText(const Attribute* cell, bool nexus) const {
    if (cell == nullptr) {
        std::strcpy(cellText, "?");
        return cellText;
    }
    char* out = cellText;
    long set = cell->GetStateSet();
    std::size_t symbolCount = std::strlen(symbols);
    if (set == kMissingOrGap) {
        *out++ = cell->GetType() != Attribute::kMissing ? gapChar : missingChar;
    } else if (CountStates(set) == 1) {
        int k = 0;
        // The loop ends when the lone bit reaches position 0, so it relies on the CountStates test
        // above. Bits 1000 take three shifts and give position 3.
        for (std::uint32_t bits = cell->GetStateBits(); bits != 1; bits >>= 1) {
            ++k;
        }
        if (static_cast<std::size_t>(k) < symbolCount) {
            *out++ = symbols[k];
        }
    } else {
        bool polymorphic = cell->GetMultiStateInterpretation() == Attribute::kPolymorphic;
        if (nexus) {
            *out++ = polymorphic ? '(' : '{';
        }
        bool first = true;
        for (int k = 0; k < 32; ++k) {
            if ((cell->GetStateBits() & (std::uint32_t{1} << k)) == 0) {
                continue;
            }
            if (!nexus && !first) {
                *out++ = polymorphic ? '+' : '/';
            }
            first = false;
            if (static_cast<std::size_t>(k) < symbolCount) {
                *out++ = symbols[k];
            }
        }
        if (nexus) {
            *out++ = polymorphic ? ')' : '}';
        }
    }
    if (!nexus) {
        if (cell->GetComment() != nullptr) {
            *out++ = kNoteMark;
        }
        if (cell->GetPicture() != nullptr) {
            *out++ = kPictureMark;
        }
    }
    *out = '\0';
    return cellText;
}

// Returns a set with one bit per state position, kMissingOrGap, or a negative code: -1 for a lone
// symbol that is in the list but names no state of this character, -2 for any other entry it
// refuses. With symbols "012" and three states, "0/2" gives 1 | 4 = 5.
long Data::IsValidNEXUSAttribute(int taxon, int character, const char* text) const {
    const long kBadEntry = -2;
    const long kNotAState = -1;
    std::size_t stateCount = static_cast<std::size_t>(GetNumStates(character));
    std::size_t symbolCount = std::strlen(symbols);
    // A position is usable only when it has both a state and a symbol: four states with symbols
    // "012" leave three.
    std::size_t ownCount = stateCount < symbolCount ? stateCount : symbolCount;
    auto positionInOwn = [&](char c) -> int {
        for (std::size_t p = 0; p < ownCount; ++p) {
            if (symbols[p] == c) {
                return static_cast<int>(p);
            }
        }
        return -1;
    };

    std::size_t length = std::strlen(text);
    if (length == 1) {
        char c = text[0];
        if (c == missingChar || c == gapChar) {
            return kMissingOrGap;
        }
        if (std::strchr(symbols, c) == nullptr) {
            return kBadEntry;
        }
        int p = positionInOwn(c);
        return p >= 0 ? static_cast<long>(std::uint32_t{1} << p) : kNotAState;
    }

    char separator;
    // The slash is looked for first, as in TypedEntrySign, so both methods settle on the same
    // separator. In "0/1+2" the plus is then looked up as a symbol. Empty text and "01" have no
    // separator and are refused.
    if (std::strchr(text, '/') != nullptr) {
        separator = '/';
    } else if (std::strchr(text, '+') != nullptr) {
        separator = '+';
    } else {
        return kBadEntry;
    }
    std::uint32_t set = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == separator) {
            continue;
        }
        int p = positionInOwn(*c);
        if (p < 0) {
            return kBadEntry;
        }
        // A repeated symbol sets the same bit again, so "0/0" gives the set 1. Text of separators
        // alone leaves the set at 0 and is refused below.
        set |= std::uint32_t{1} << p;
    }
    return set == 0 ? kBadEntry : static_cast<long>(set);
}

// Recovers what the state set cannot carry: the missing and gap symbols both become kMissingOrGap,
// and "0/1" and "0+1" give the same bits. SetAttributeState takes the result as its sign.
char Data::TypedEntrySign(const char* text) const {
    if (std::strchr(text, '/') != nullptr) {
        return '/';
    }
    if (std::strchr(text, '+') != nullptr) {
        return '+';
    }
    // Asked for '\0', strchr finds the terminator, so without the first test an unset symbol would
    // match every text.
    if (gapChar != '\0' && std::strchr(text, gapChar) != nullptr) {
        return gapChar;
    }
    if (missingChar != '\0' && std::strchr(text, missingChar) != nullptr) {
        return missingChar;
    }
    return '\0';
}

void Data::SetAttributeState(int taxon, int character, long stateSet, char sign) {
    Taxon* row = taxa.GetData(taxon);
    Attribute* cell = row != nullptr ? row->GetAttribute(character) : nullptr;
    if (cell == nullptr) {
        return;
    }
    cell->SetStateSet(stateSet);
    if (stateSet == kMissingOrGap) {
        // The set is the same for both kinds, so the sign decides: only the missing symbol gives
        // kMissing, any other sign gives kInapplicable.
        cell->SetType(sign == missingChar ? Attribute::kMissing : Attribute::kInapplicable);
    }
    if (sign == '+') {
        cell->SetMultiStateInterpretation(Attribute::kPolymorphic);
    } else if (sign == '/') {
        cell->SetMultiStateInterpretation(Attribute::kUncertain);
    } else {
        cell->SetMultiStateInterpretation(Attribute::kNoInterpretation);
    }
    // SettleCell comes last, once the set, type and interpretation all have their new values.
    row->SettleCell(character);
}
