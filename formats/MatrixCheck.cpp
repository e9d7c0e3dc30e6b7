// The matrix check and its report.
#include "formats/MatrixCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

// The most entries a section of the report lists before it says how many more there are.
constexpr std::size_t kListedEntries = 100;

// What a character's cells hold between them, gathered row by row.
struct ColumnTally {
    std::uint32_t used = 0;       // every state of every state-set cell
    std::array<int, 32> alone{};  // taxa holding state k as their only state
};

// A null taxon gives a null cell in every column, and IsMissing takes a null cell as missing, so
// such a row is counted and compared like one full of missing cells.
const Attribute* CellOf(const Taxon* taxon, int column) {
    return taxon != nullptr ? taxon->PeekAttribute(column) : nullptr;
}

// Null is tested first so that GetType is not called on it. A null cell and a stored cell of type
// kMissing are the same thing to both SameCell and RowHash.
bool IsMissing(const Attribute* cell) {
    return cell == nullptr || cell->GetType() == Attribute::kMissing;
}

// Missing cells are settled before anything else because either pointer may be null: two missing
// cells are the same, a missing and a present one are not. From there on both pointers can be
// used.
bool SameCell(const Attribute* a, const Attribute* b) {
    if (IsMissing(a) || IsMissing(b)) {
        return IsMissing(a) && IsMissing(b);
    }
    if (a->GetType() != b->GetType()) {
        return false;
    }
    switch (a->GetType()) {
        case Attribute::kReal:
            // Numbers are compared exactly, with no tolerance for rounding.
            return a->GetReal() == b->GetReal();
        case Attribute::kText: {
            const char* x = a->GetText();
            const char* y = b->GetText();
            // strcmp needs real strings, so a null text is compared as an empty one.
            return std::strcmp(x != nullptr ? x : "", y != nullptr ? y : "") == 0;
        }
        case Attribute::kStateSet:
            // The interpretation counts only from two states up: {0,1} as polymorphic differs from
            // {0,1} as uncertain, but a lone state 0 is the same cell under either.
            return a->GetStateBits() == b->GetStateBits() &&
                   (CountStates(a->GetStateSet()) < 2 ||
                    a->GetMultiStateInterpretation() == b->GetMultiStateInterpretation());
        default:
            return a->GetStateBits() == b->GetStateBits();
    }
}

// A hash of a row's values that equal rows (SameCell in every column) share.
std::uint64_t RowHash(const Taxon* taxon, int columns) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int c = 0; c < columns; ++c) {
        const Attribute* cell = CellOf(taxon, c);
        // Both forms of a missing cell, null and kMissing, hash as 0. They must agree here because
        // SameCell calls them equal.
        std::uint64_t value = 0;
        if (!IsMissing(cell)) {
            // The type goes above bit 31 and the state bits below it, so neither disturbs the
            // other. The interpretation of a multistate cell is left out: rows that differ only in
            // that share a hash and are told apart by SameRow.
            value = (static_cast<std::uint64_t>(cell->GetType()) << 32) | cell->GetStateBits();
        }
        // Multiplying after each cell makes the column order matter, so the same values in other
        // columns usually hash differently. The product wraps around, which is well defined for an
        // unsigned type.
        hash = (hash ^ value) * 1099511628211ull;
    }
    return hash;
}

// Settles what RowHash only suggests: different rows can share a hash, so EqualGroups asks this
// before it puts two taxa in one group. It stops at the first column that differs.
bool SameRow(const Taxon* a, const Taxon* b, int columns) {
    for (int c = 0; c < columns; ++c) {
        if (!SameCell(CellOf(a, c), CellOf(b, c))) {
            return false;
        }
    }
    return true;
}

// Counts the cell by kind and adds its states to the column's tally; returns true when
// it holds a state beyond the symbols (`symbolMask` has a bit for each state that has one).
bool TallyCell(const Attribute* cell, MatrixCheck& check, ColumnTally& tally,
               std::uint32_t symbolMask) {
    // Each path through this function raises exactly one of the counters in `check`, which is why
    // WriteMatrixCheck can add them up to get the number of cells.
    if (cell == nullptr || cell->GetType() == Attribute::kMissing) {
        ++check.missing;
        return false;
    }
    if (cell->GetType() == Attribute::kInapplicable) {
        ++check.gap;
        return false;
    }
    if (cell->GetType() != Attribute::kStateSet) {
        ++check.other;
        return false;
    }
    const std::uint32_t bits = cell->GetStateBits();
    const int count = CountStates(cell->GetStateSet());
    // A state set without any state says nothing about the taxon, so it counts as missing and also
    // helps to make a taxon empty in CheckMatrix.
    if (count == 0) {
        ++check.missing;
        return false;
    }
    if (count == 1) {
        ++check.single;
        int k = 0;
        // Finds the position of the only bit set: bits 8 (binary 1000) become 1 after three
        // shifts, so k is 3. The loop relies on exactly one bit being set, which the count of 1
        // stands for; with no bit set it would not end.
        while ((bits >> k) != 1u) {
            ++k;
        }
        ++tally.alone[static_cast<std::size_t>(k)];
    } else if (cell->GetMultiStateInterpretation() == Attribute::kUncertain) {
        ++check.uncertain;
    } else {
        ++check.polymorphic;
    }
    // Cells with several states add all of them here but nothing to `alone`, so a state seen only
    // in polymorphic or uncertain cells is used without being held alone by a taxon.
    tally.used |= bits;
    // With symbols for states 0 to 2 the mask is 7. A cell holding states 1 and 3 has bits 10, and
    // 10 & ~7 leaves 8, so it is reported; a cell of states 0 and 1 leaves 0.
    return (bits & ~symbolMask) != 0;
}

std::uint32_t SymbolMask(const Data& data) {
    std::uint32_t mask = 0;
    for (int k = 0; k < 32; ++k) {
        if (data.GetIthSymbol(k) != '\0') {
            // The shifted 1 is unsigned and 32 bits wide, so that state 31 gets its bit without
            // overflowing a signed int.
            mask |= std::uint32_t{1} << k;
        }
    }
    return mask;
}

// The order of the tests matters: the element, then its name, then the first character. An empty
// name counts as no name.
bool HasName(const DataElement* element) {
    return element != nullptr && element->GetName() != nullptr && element->GetName()[0] != '\0';
}

// Groups of positions whose keys are equal (each group ascending, groups by first member).
template <typename Key, typename Same>
std::vector<std::vector<int>> EqualGroups(int count, Key key, Same same) {
    // The key narrows the search: only positions in the same bucket are compared with `same`. Its
    // type follows from the caller's function, a string for names and a 64-bit number for row
    // hashes.
    std::unordered_map<decltype(key(0)), std::vector<int>> buckets;
    for (int k = 0; k < count; ++k) {
        buckets[key(k)].push_back(k);
    }
    std::vector<std::vector<int>> groups;
    for (auto& bucket : buckets) {
        std::vector<int>& members = bucket.second;
        // A bucket may hold several groups when keys collide, so members already taken are marked.
        // With members 0, 2 and 5 where only 0 and 5 are the same, the result is {0, 5}, and 2 is
        // dropped as a group of one.
        std::vector<bool> placed(members.size(), false);
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (placed[i]) {
                continue;
            }
            std::vector<int> group{members[i]};
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                // Candidates are compared with the group's first member only, so `same` has to be
                // an equivalence: if it holds for a and b and for a and c, it must hold for b and
                // c.
                if (!placed[j] && same(members[i], members[j])) {
                    placed[j] = true;
                    group.push_back(members[j]);
                }
            }
            if (group.size() > 1) {
                groups.push_back(group);
            }
        }
    }
    // An unordered map yields its buckets in no fixed order. Sorting makes the report repeatable,
    // and as no position is in two groups, the first members alone decide the order.
    std::sort(groups.begin(), groups.end());
    return groups;
}

// Gives the key under which taxon names count as equal. Only the letters A to Z are folded,
// whatever the locale; all other bytes, such as those of accented letters, must match exactly. A
// null name is treated as empty.
std::string LowerName(const Data& data, int taxon) {
    const char* name = data.GetIthTaxonName(taxon);
    std::string lower = name != nullptr ? name : "";
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Needs the tallies of the whole matrix, so CheckMatrix calls it after its pass over the cells. It
// goes through the columns in ascending order, which WriteCharacterNumbers depends on to find
// runs.
void CheckCharacters(const Data& data, const std::vector<ColumnTally>& tallies,
                     MatrixCheck& check) {
    for (int c = 0; c < check.characters; ++c) {
        const ColumnTally& tally = tallies[static_cast<std::size_t>(c)];
        const int states = CountStates(static_cast<long>(tally.used));
        // Zero states is included: a character whose cells are all missing or gaps is constant
        // too.
        if (states <= 1) {
            check.constantCharacters.push_back(c);
        } else {
            // Counts the states that at least two taxa hold alone. Cells 0, 0, 1, 1 give two such
            // states, so the character can group taxa; cells 0, 0, 0, 1 give one, and it is listed
            // as uninformative.
            const int shared = static_cast<int>(std::count_if(
                tally.alone.begin(), tally.alone.end(), [](int taxa) { return taxa >= 2; }));
            if (shared < 2) {
                check.uninformativeCharacters.push_back(c);
            }
        }
        const Character* character = data.GetIthCharacter(c);
        if (character == nullptr) {
            continue;
        }
        bool namesSome = false;
        for (int k = 0; k < character->GetNumStates(); ++k) {
            namesSome = namesSome || HasName(character->GetIthState(k));
        }
        // A character that names none of its states would otherwise have every used state listed
        // as unnamed.
        if (!namesSome) {
            continue;
        }
        // Goes over all 32 bits of the tally and not just the declared states, so that a state
        // used in a cell beyond the character's own list is found as unnamed. The test against
        // GetNumStates comes before GetIthState for the same reason.
        for (int k = 0; k < 32; ++k) {
            const bool used = (tally.used >> k) & 1u;
            const bool named = k < character->GetNumStates() && HasName(character->GetIthState(k));
            if (named && !used) {
                check.unusedStates.push_back({c, k});
            } else if (used && !named) {
                check.unnamedStates.push_back({c, k});
            }
        }
    }
}

// ---- the report

std::string Counted(long long count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular, so zero gives "0 taxa".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string TaxonName(const Data& data, int taxon) {
    const char* name = data.GetIthTaxonName(taxon);
    return name != nullptr ? name : "";
}

// A state by its symbol; one without a symbol by its number from 1 ("state #12").
std::string StateLabel(const Data& data, int state) {
    // The "#" keeps the two forms apart: a first state with the symbol 0 reads "state 0", without
    // a symbol "state #1".
    const char symbol = data.GetIthSymbol(state);
    return symbol != '\0' ? std::string("state ") + symbol : "state #" + std::to_string(state + 1);
}

// Falls back to the number alone when the character is null or has no name, so position 2 gives
// "character 3" or "character 3 (name)".
std::string CharacterLabel(const Data& data, int character) {
    std::string label = "character " + std::to_string(character + 1);
    const Character* object = data.GetIthCharacter(character);
    if (HasName(object)) {
        label += std::string(" (") + object->GetName() + ")";
    }
    return label;
}

// "Heading: N" and a line per entry of the first kListedEntries, then "... and N more".
template <typename Entry, typename WriteEntry>
void WriteSection(std::ostream& out, const char* heading, const std::vector<Entry>& entries,
                  WriteEntry writeEntry) {
    out << "\n"
        << heading << ": "
        << (entries.empty() ? std::string("none") : std::to_string(entries.size())) << "\n";
    // The heading gives the full number while the list is cut: 130 entries print "130" in the
    // heading, then 100 lines and "... and 30 more".
    const std::size_t listed = std::min(entries.size(), kListedEntries);
    for (std::size_t k = 0; k < listed; ++k) {
        out << "  ";
        writeEntry(entries[k]);
        out << "\n";
    }
    if (entries.size() > listed) {
        out << "  ... and " << entries.size() - listed << " more\n";
    }
}

// Character numbers from 1, runs of three or more written "4-9", at most kListedEntries
// pieces a line of its own at a time.
void WriteCharacterNumbers(std::ostream& out, const char* heading,
                           const std::vector<int>& columns) {
    // Expects ascending positions without duplicates. Positions 0, 1, 4, 5, 6 become the pieces
    // "1", "2" and "5-7": the pair is too short for a range, so its members are written one by
    // one.
    std::vector<std::string> pieces;
    for (std::size_t k = 0; k < columns.size();) {
        std::size_t end = k;
        while (end + 1 < columns.size() && columns[end + 1] == columns[end] + 1) {
            ++end;
        }
        if (end - k >= 2) {
            pieces.push_back(std::to_string(columns[k] + 1) + "-" +
                             std::to_string(columns[end] + 1));
            k = end + 1;
        } else {
            pieces.push_back(std::to_string(columns[k] + 1));
            ++k;
        }
    }
    out << "\n"
        << heading << ": "
        << (columns.empty() ? std::string("none") : std::to_string(columns.size())) << "\n";
    // The limit and the "more" line count pieces, whereas the heading counts characters; a run
    // such as "5-7" is one piece but three characters.
    const std::size_t listed = std::min(pieces.size(), kListedEntries);
    // Ten pieces go on a line, so 25 pieces take lines of 10, 10 and 5.
    for (std::size_t k = 0; k < listed; k += 10) {
        out << " ";
        for (std::size_t j = k; j < std::min(listed, k + 10); ++j) {
            out << " " << pieces[j];
        }
        out << "\n";
    }
    if (pieces.size() > listed) {
        out << "  ... and " << pieces.size() - listed << " more\n";
    }
}

// The group {1, 4} is written as "taxa 2, 5: " and then the two names in the same order. The line
// is left open because WriteSection ends it.
void WriteTaxonGroup(std::ostream& out, const Data& data, const std::vector<int>& group) {
    out << "taxa";
    for (std::size_t k = 0; k < group.size(); ++k) {
        out << (k == 0 ? " " : ", ") << group[k] + 1;
    }
    out << ":";
    for (std::size_t k = 0; k < group.size(); ++k) {
        out << (k == 0 ? " " : ", ") << TaxonName(data, group[k]);
    }
}

}  // namespace

// A group of duplicates counts once, however many taxa it holds. Cells without a symbol count in
// full, not just the first ones kept, so the result is 0 exactly when MatrixCheckSummary says that
// nothing was found.
long long MatrixCheck::Findings() const {
    return static_cast<long long>(duplicateNames.size() + duplicateRows.size() + emptyTaxa.size() +
                                  constantCharacters.size() + uninformativeCharacters.size() +
                                  unusedStates.size() + unnamedStates.size()) +
           cellsWithoutSymbol;
}

MatrixCheck CheckMatrix(const Data& data) {
    MatrixCheck check;
    check.taxa = data.GetNumTaxa();
    check.characters = data.GetNumCharacters();
    const std::uint32_t symbolMask = SymbolMask(data);
    // One tally per character, filled across all rows, so that a single pass over the cells serves
    // every check of the columns.
    std::vector<ColumnTally> tallies(static_cast<std::size_t>(check.characters));
    for (int t = 0; t < check.taxa; ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        // The missing count runs over the whole matrix, so the row's share is the difference: with
        // 6 characters, going from 12 to 18 means that all cells of this taxon are missing.
        const long long missingBefore = check.missing;
        for (int c = 0; c < check.characters; ++c) {
            if (TallyCell(CellOf(taxon, c), check, tallies[static_cast<std::size_t>(c)],
                          symbolMask)) {
                // Only the first kCheckedCellsKept positions are stored, in row order, to bound
                // the memory; the count below goes on for all of them.
                if (check.firstCellsWithoutSymbol.size() < kCheckedCellsKept) {
                    check.firstCellsWithoutSymbol.push_back({t, c});
                }
                ++check.cellsWithoutSymbol;
            }
        }
        // Without the test for characters, 0 missing of 0 cells would make every taxon of a matrix
        // without characters empty.
        if (check.characters > 0 && check.missing - missingBefore == check.characters) {
            check.emptyTaxa.push_back(t);
        }
    }
    // The lowered name is the whole comparison, so taxa that share a key are equal and the second
    // function has nothing left to decide. For rows the key is just a hash, and SameRow must
    // confirm it.
    check.duplicateNames = EqualGroups(
        check.taxa, [&](int t) { return LowerName(data, t); }, [](int, int) { return true; });
    const int columns = check.characters;
    check.duplicateRows = EqualGroups(
        check.taxa, [&](int t) { return RowHash(data.GetIthTaxon(t), columns); },
        [&](int a, int b) { return SameRow(data.GetIthTaxon(a), data.GetIthTaxon(b), columns); });
    CheckCharacters(data, tallies, check);
    return check;
}

// `data` must be the matrix that `check` was made from, unchanged since: the check holds positions
// only, and names and symbols are looked up here.
void WriteMatrixCheck(std::ostream& out, const Data& data, const MatrixCheck& check,
                      const std::string& name) {
    out << "Check of " << name << "\n\n";
    out << "Taxa: " << check.taxa << "\n";
    out << "Characters: " << check.characters << "\n";
    const long long cells = check.single + check.polymorphic + check.uncertain + check.missing +
                            check.gap + check.other;
    out << "Cells: " << cells << " (single " << check.single << ", polymorphic "
        << check.polymorphic << ", uncertain " << check.uncertain << ", missing " << check.missing
        << ", gap " << check.gap;
    // Numbers and texts are mentioned only when there are some, so a matrix of states alone has a
    // shorter line.
    if (check.other > 0) {
        out << ", other " << check.other;
    }
    out << ")\n";
    WriteSection(out, "Duplicate taxon names", check.duplicateNames,
                 [&](const std::vector<int>& group) { WriteTaxonGroup(out, data, group); });
    WriteSection(out, "Duplicate rows", check.duplicateRows,
                 [&](const std::vector<int>& group) { WriteTaxonGroup(out, data, group); });
    WriteSection(out, "Taxa with every cell missing", check.emptyTaxa, [&](int taxon) {
        out << "taxon " << taxon + 1 << ": " << TaxonName(data, taxon);
    });
    WriteCharacterNumbers(out, "Constant characters", check.constantCharacters);
    WriteCharacterNumbers(out, "Parsimony-uninformative characters", check.uninformativeCharacters);
    WriteSection(out, "States declared but unused", check.unusedStates,
                 [&](const CheckedState& state) {
                     // No null test is needed for the character, the state or its name:
                     // CheckCharacters lists a state as unused only after it has found all three.
                     const CharacterState* object =
                         data.GetIthCharacter(state.character)->GetIthState(state.state);
                     out << CharacterLabel(data, state.character) << ", "
                         << StateLabel(data, state.state) << " (" << object->GetName() << ")";
                 });
    WriteSection(
        out, "States used but unnamed", check.unnamedStates, [&](const CheckedState& state) {
            out << CharacterLabel(data, state.character) << ", " << StateLabel(data, state.state);
        });
    out << "\nCells whose state has no symbol: "
        << (check.cellsWithoutSymbol == 0 ? std::string("none")
                                          : std::to_string(check.cellsWithoutSymbol))
        << "\n";
    // This list needs no limit of its own, as the check already kept at most kCheckedCellsKept
    // cells. With 35 such cells, 20 are listed and the last line says 15 more.
    for (const CheckedCell& cell : check.firstCellsWithoutSymbol) {
        out << "  taxon " << cell.taxon + 1 << " (" << TaxonName(data, cell.taxon)
            << "), character " << cell.character + 1 << "\n";
    }
    if (check.cellsWithoutSymbol > static_cast<long long>(check.firstCellsWithoutSymbol.size())) {
        out << "  ... and "
            << check.cellsWithoutSymbol -
                   static_cast<long long>(check.firstCellsWithoutSymbol.size())
            << " more\n";
    }
}

std::string MatrixCheckSummary(const MatrixCheck& check) {
    std::string summary = Counted(check.taxa, "taxon", "taxa") + ", " +
                          Counted(check.characters, "character", "characters") + ":";
    // One row per kind of finding, in the order of the report's sections, each with its number and
    // its singular and plural. A new kind needs a row here as well as a term in Findings.
    const std::pair<long long, std::pair<const char*, const char*>> parts[] = {
        {static_cast<long long>(check.duplicateNames.size()),
         {"duplicate taxon name", "duplicate taxon names"}},
        {static_cast<long long>(check.duplicateRows.size()), {"duplicate row", "duplicate rows"}},
        {static_cast<long long>(check.emptyTaxa.size()),
         {"taxon with every cell missing", "taxa with every cell missing"}},
        {static_cast<long long>(check.constantCharacters.size()),
         {"constant character", "constant characters"}},
        {static_cast<long long>(check.uninformativeCharacters.size()),
         {"parsimony-uninformative character", "parsimony-uninformative characters"}},
        {static_cast<long long>(check.unusedStates.size()),
         {"state declared but unused", "states declared but unused"}},
        {static_cast<long long>(check.unnamedStates.size()),
         {"state used but unnamed", "states used but unnamed"}},
        {check.cellsWithoutSymbol,
         {"cell whose state has no symbol", "cells whose state has no symbol"}},
    };
    // Serves twice: it picks the blank or the comma before a part, and if it is still true after
    // the loop, every count was zero.
    bool first = true;
    for (const auto& part : parts) {
        if (part.first == 0) {
            continue;
        }
        summary +=
            (first ? " " : ", ") + Counted(part.first, part.second.first, part.second.second);
        first = false;
    }
    if (first) {
        summary += " nothing found";
    }
    return summary;
}
