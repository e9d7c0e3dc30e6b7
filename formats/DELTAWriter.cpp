// Writes a matrix as a DELTA data set: the specifications (sizes, character types and
// numbers of states), the character list with the states, the item descriptions (one
// item per taxon, states numbered from 1) and the character notes.
#include "formats/DELTAWriter.h"

#include <cstring>
#include <string>

#include "model/Data.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

constexpr int kLineWidth = 80;

// What stands between a name and the "<" of its note: a blank, unless the name ends in
// one already. The import keeps the blank before "<" as part of the name, so a name read
// from DELTA ends in that blank; another one each time would make it grow on every round.
const char* NoteOpening(const char* name) {
    std::size_t length = name != nullptr ? std::strlen(name) : 0;
    return length > 0 && name[length - 1] == ' ' ? "<" : " <";
}

void WriteBlanks(std::ostream& out, int count) {
    for (int k = 0; k < count; ++k) {
        out.put(' ');
    }
}

// The value of one cell in an item description: U for no data, - for inapplicable, the
// 1-based state number, or several joined by "/". DELTA's "/" says "or", which holds for
// a polymorphism and an uncertainty alike ("&", "and", would say that the taxon shows
// every state, which an uncertainty does not). A set without states has no DELTA form and
// is written U.
void WriteItemValue(const Attribute* cell, std::ostream& out) {
    if (cell == nullptr) {
        out << 'U';
        return;
    }
    if (cell->GetStateSet() == kMissingOrGap) {
        out << (cell->GetType() != Attribute::kMissing ? '-' : 'U');
        return;
    }
    std::uint32_t bits = cell->GetStateBits();
    if (bits == 0) {
        out << 'U';
        return;
    }
    const char joint = '/';
    bool first = true;
    for (int k = 0; k < 32; ++k) {
        if (bits & (std::uint32_t{1} << k)) {
            if (!first) {
                out << joint;
            }
            out << (k + 1);
            first = false;
        }
    }
}

// " first[-last],CODE" for each maximal run of characters of `type`.
void WriteTypeRuns(const Data& data, Character::CharacterType type, const char* code,
                   std::ostream& out) {
    int n = data.GetNumCharacters();
    for (int c = 0; c < n;) {
        if (data.GetIthCharacter(c)->GetType() != type) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < n && data.GetIthCharacter(last + 1)->GetType() == type) {
            ++last;
        }
        out << " " << (c + 1);
        if (last > c) {
            out << "-" << (last + 1);
        }
        out << "," << code;
        c = last + 1;
    }
}

void WriteShowLine(const Data& data, std::ostream& out) {
    out << "*SHOW " << data.GetTitle() << "\n\n";
}

}  // namespace

void OutputFixedWidth(std::ostream& out, const std::ostringstream& buffer, int width,
                      int firstIndent, int laterIndent) {
    const std::string text = buffer.str();
    const char* p = text.c_str();
    int n = static_cast<int>(text.size());
    if (width <= 0 || n + firstIndent < width) {
        out << text << "\n";
        return;
    }
    int column = firstIndent;
    int lastBlank = 0;
    int start = 0;
    bool firstLine = true;
    bool overdue = false;  // the limit has passed inside a word with no blank before it
    for (int j = 0; j < n; ++j, ++column) {
        if (p[j] == ' ') {
            lastBlank = j;
        }
        bool atEnd = j == n - 1;
        bool lineFeed = p[j] == '\n';
        if (j == 0 || !(column % width == 0 || atEnd || lineFeed || overdue)) {
            continue;
        }
        int cut;
        if (lineFeed || p[j] == ' ' || atEnd) {
            cut = j;
        } else if (lastBlank >= start && p[lastBlank] == ' ') {
            cut = lastBlank;
        } else {
            overdue = true;
            continue;
        }
        overdue = false;
        WriteBlanks(out, firstLine ? firstIndent : laterIndent);
        firstLine = false;
        out.write(p + start, cut - start);
        if (cut == n - 1 && p[cut] != '\n') {
            out.put(p[cut]);
        }
        out << "\n";
        start = cut + 1;
        lastBlank = cut + 1;
        column = laterIndent;
    }
    if (start < n) {
        // Only a one-character text in a line narrower than its indent gets here.
        WriteBlanks(out, firstLine ? firstIndent : laterIndent);
        out.write(p + start, n - start);
        out << "\n";
    }
}

// The state's name (empty when it has none), its note in angle brackets, and "/",
// wrapped with later lines indented by eight.
void CharacterState::WriteDELTA(std::ostream& out) const {
    std::ostringstream entry;
    entry << (GetName() != nullptr ? GetName() : "");
    if (GetComment() != nullptr) {
        entry << NoteOpening(GetName()) << GetComment() << ">";
    }
    entry << "/";
    OutputFixedWidth(out, entry, kLineWidth, 0, 8);
}

// The character's name and "/" (later lines indented by five), then each state on its
// own line as five blanks, its 1-based number, ". " and the state's entry.
void Character::WriteDELTA(std::ostream& out) const {
    std::ostringstream entry;
    entry << (GetName() != nullptr ? GetName() : "") << "/";
    OutputFixedWidth(out, entry, kLineWidth, 0, 5);
    for (int s = 0; s < GetNumStates(); ++s) {
        out << "     " << (s + 1) << ". ";
        GetIthState(s)->WriteDELTA(out);
    }
}

// *SHOW, the numbers of characters, items and states, the character types and the
// numbers of states of the multistate characters. Stores the largest number of states
// in maxStates.
void Data::WriteDELTASpecs(std::ostream& out) {
    WriteShowLine(*this, out);
    out << "*NUMBER OF CHARACTERS " << GetNumCharacters() << "\n";
    out << "*MAXIMUM NUMBER OF ITEMS " << GetNumTaxa() << "\n";
    SetMaxStates(GetMaxStates());
    out << "*MAXIMUM NUMBER OF STATES " << GetMaxStates() << "\n\n";

    std::ostringstream types;
    types << "*CHARACTER TYPES ";
    WriteTypeRuns(*this, Character::kUnordered, "UM", types);
    WriteTypeRuns(*this, Character::kOrdered, "OM", types);
    WriteTypeRuns(*this, Character::kIntegerNumeric, "IN", types);
    WriteTypeRuns(*this, Character::kRealNumeric, "RN", types);
    WriteTypeRuns(*this, Character::kText, "TE", types);
    OutputFixedWidth(out, types, kLineWidth, 0, 0);
    out << "\n";

    std::ostringstream states;
    states << "*NUMBER OF STATES ";
    for (int c = 0; c < GetNumCharacters(); ++c) {
        const Character* character = GetIthCharacter(c);
        if (character->GetType() == Character::kUnordered ||
            character->GetType() == Character::kOrdered) {
            states << (c + 1) << "," << character->GetNumStates() << " ";
        }
    }
    OutputFixedWidth(out, states, kLineWidth, 0, 0);
    out << "\n\n";
}

// *SHOW, *CHARACTER LIST, then "#n. " and each character's entry, an empty line after
// each.
void Data::WriteDELTAChars(std::ostream& out) const {
    WriteShowLine(*this, out);
    out << "*CHARACTER LIST\n\n";
    for (int c = 0; c < GetNumCharacters(); ++c) {
        out << "#" << (c + 1) << ". ";
        GetIthCharacter(c)->WriteDELTA(out);
        out << "\n";
    }
}

// *SHOW, *ITEM DESCRIPTIONS, then per taxon "# name <note>/" and its values "n,value ",
// each item followed by two empty lines. The heading and the values are wrapped as one
// text, which ends the heading at its line feed; a heading longer than a line is written
// whole on its own line instead, because item names are read back line by line.
void Data::WriteDELTAItems(std::ostream& out) const {
    WriteShowLine(*this, out);
    out << "*ITEM DESCRIPTIONS\n\n";
    for (int t = 0; t < GetNumTaxa(); ++t) {
        const Taxon* taxon = GetIthTaxon(t);
        std::ostringstream heading;
        heading << "# " << (taxon->GetName() != nullptr ? taxon->GetName() : "");
        if (taxon->GetComment() != nullptr) {
            heading << NoteOpening(taxon->GetName()) << taxon->GetComment() << ">";
        }
        heading << "/";
        std::ostringstream values;
        for (int c = 0; c < GetNumCharacters(); ++c) {
            values << (c + 1) << ",";
            WriteItemValue(GetAttribute(t, c), values);
            values << " ";
        }
        std::string headingText = heading.str();
        if (headingText.size() <= static_cast<std::size_t>(kLineWidth)) {
            std::ostringstream item;
            item << headingText << "\n" << values.str();
            OutputFixedWidth(out, item, kLineWidth, 0, 0);
        } else {
            // The heading's closing "/" and its line feed start the wrapped text, so the
            // values break where they would after a heading that fits on its line.
            headingText.pop_back();
            out << headingText;
            std::ostringstream rest;
            rest << "/\n" << values.str();
            OutputFixedWidth(out, rest, kLineWidth, 0, 0);
        }
        out << "\n\n";
    }
}

// *CHARACTER NOTES, then "#n. note" for each character that has a note.
void Data::WriteDELTANotes(std::ostream& out) const {
    out << "*CHARACTER NOTES\n";
    for (int c = 0; c < GetNumCharacters(); ++c) {
        if (const char* note = GetIthCharacter(c)->GetComment()) {
            std::ostringstream entry;
            entry << "#" << (c + 1) << ". " << note << "\n";
            OutputFixedWidth(out, entry, kLineWidth, 0, 0);
        }
    }
}

// The specifications, characters and items files, then the notes when withNotes is set.
void NEXUSReaderFile::WriteDELTA(std::ostream& chars, std::ostream& items, std::ostream& specs,
                                 std::ostream& notes, int withNotes) {
    matrix.WriteDELTASpecs(specs);
    matrix.WriteDELTAChars(chars);
    matrix.WriteDELTAItems(items);
    if (withNotes != 0) {
        matrix.WriteDELTANotes(notes);
    }
}
