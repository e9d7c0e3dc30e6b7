// Writes a matrix as a DELTA data set: the specifications (sizes, character types and
// numbers of states), the character list with the states, the item descriptions (one
// item per taxon, states numbered from 1) and the character notes.
#include "formats/DELTAWriter.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "formats/TextSink.h"
#include "model/CellTexts.h"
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

// The value of one cell in an item description: U for no data, - for inapplicable, the
// 1-based state number, or several joined by "/". DELTA's "/" says "or", which holds for
// a polymorphism and an uncertainty alike ("&", "and", would say that the taxon shows
// every state, which an uncertainty does not). A set without states has no DELTA form and
// is written U.
void AppendItemValue(const Attribute* cell, std::string& out) {
    if (cell == nullptr) {
        out += 'U';
        return;
    }
    if (cell->GetStateSet() == kMissingOrGap) {
        out += cell->GetType() != Attribute::kMissing ? '-' : 'U';
        return;
    }
    std::uint32_t bits = cell->GetStateBits();
    if (bits == 0) {
        out += 'U';
        return;
    }
    const char joint = '/';
    bool first = true;
    for (int k = 0; k < 32; ++k) {
        if (bits & (std::uint32_t{1} << k)) {
            if (!first) {
                out += joint;
            }
            out += std::to_string(k + 1);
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

// For each value of eight bits, the position of its highest set bit (0 for none).
struct HighestBits {
    std::array<std::uint8_t, 256> of{};
    constexpr HighestBits() {
        for (int v = 1; v < 256; ++v) {
            of[static_cast<std::size_t>(v)] =
                static_cast<std::uint8_t>(v >= 2 ? of[static_cast<std::size_t>(v / 2)] + 1 : 0);
        }
    }
};
constexpr HighestBits kHighestBits;

// The last k in [from, to] with p[k] a blank, or -1, byte by byte.
int LastBlankByBytes(const char* p, int from, int to) {
    for (int k = to; k >= from; --k) {
        if (p[k] == ' ') {
            return k;
        }
    }
    return -1;
}

// The same. A line's last blank is mostly among its last eight bytes: those are looked at
// as one word, without a branch that depends on where the blank is (a loop of unknown
// length would end in a mispredicted branch on nearly every line), the bytes before them
// one by one.
inline int LastBlankIn(const char* p, int from, int to) {
    constexpr int kWord = 8;
    if (to - from + 1 < kWord) {
        return LastBlankByBytes(p, from, to);
    }
    // The eight bytes, the first in the lowest bits (compilers make this one load).
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p + to - (kWord - 1));
    const std::uint64_t word = std::uint64_t{b[0]} | std::uint64_t{b[1]} << 8 |
                               std::uint64_t{b[2]} << 16 | std::uint64_t{b[3]} << 24 |
                               std::uint64_t{b[4]} << 32 | std::uint64_t{b[5]} << 40 |
                               std::uint64_t{b[6]} << 48 | std::uint64_t{b[7]} << 56;
    // The high bit of each byte of `blanks` is set where the byte is a blank, exactly
    // (without the carries of the shorter test for a zero byte).
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = word ^ 0x2020202020202020ULL;
    const std::uint64_t blanks = ~(((x & kLow7) + kLow7) | x | kLow7);
    if (blanks == 0) {
        return LastBlankByBytes(p, from, to - kWord);
    }
    // The multiplication gathers the eight high bits into the top byte, that of byte k at
    // bit 56 + k; the highest of them is the last blank.
    constexpr std::uint64_t kGather = 0x0102040810204080ULL;
    const std::size_t byteBits = static_cast<std::size_t>(((blanks >> 7) * kGather) >> 56);
    return to - (kWord - 1) + kHighestBits.of[byteBits];
}

}  // namespace

// Calls cut(k) for every place k where a line of text[0..n) ends when it is wrapped as
// OutputFixedWidth wraps it (n + firstIndent not below the width), in order, and returns
// where the text after the last line begins (n when it is all in lines). Lines may end
// where the column reaches a multiple of the width, at a line feed and at the end; between
// those places only the last blank matters, so the text is gone through place to place
// rather than byte by byte. One memchr finds the next line feed, which then serves every
// line before it. `Width` is int, or a constant type for the DELTA line width, for which
// the compiler turns the column arithmetic into multiplications.
template <typename Width, typename Cut>
int ForEachLineEndAt(const char* p, int n, Width width, int firstIndent, int laterIndent, Cut cut) {
    int column = firstIndent;  // the column of p[j]
    int lastBlank = 0;
    int start = 0;
    bool overdue = false;  // the limit has passed inside a word with no blank before it
    int nextFeed = -1;     // the first line feed from p[1] on, n when none; -1 until found
    // How far the place where a line may end lies beyond p[j] after a cut.
    const int step = (width - (laterIndent + 1) % width) % width;
    int j = 0;
    while (j < n) {
        // e: the next place where a line may end (the first byte never ends one).
        int e = n - 1;
        const int from = j > 0 ? j : 1;
        if (overdue) {
            for (int k = from; k < n - 1; ++k) {
                if (p[k] == ' ' || p[k] == '\n') {
                    e = k;
                    break;
                }
            }
        } else {
            int multiple = j + (width - column % width) % width;
            if (multiple == 0) {
                multiple = width;
            }
            e = multiple < n - 1 ? multiple : n - 1;
            if (nextFeed < from) {
                // The cuts change only bytes before p[j], so a feed found stays valid.
                const void* feed = std::memchr(p + from, '\n', static_cast<std::size_t>(n - from));
                nextFeed =
                    feed != nullptr ? static_cast<int>(static_cast<const char*>(feed) - p) : n;
            }
            if (nextFeed <= e) {
                e = nextFeed;
            }
        }
        if (e < j) {
            e = j;  // a text of one byte
        }
        const int blank = LastBlankIn(p, j, e);
        if (blank >= 0) {
            lastBlank = blank;
        }
        column += e - j;
        j = e + 1;
        if (e == 0) {
            ++column;
            continue;
        }
        int end;
        if (p[e] == '\n' || p[e] == ' ' || e == n - 1) {
            end = e;
        } else if (lastBlank >= start && p[lastBlank] == ' ') {
            end = lastBlank;
        } else {
            overdue = true;
            ++column;
            continue;
        }
        overdue = false;
        cut(start, end);
        start = end + 1;
        lastBlank = end + 1;
        column = laterIndent + 1;
        // The common case after a cut, in a long text with no line feed near: the next line
        // ends at the last blank of the `step` + 1 bytes from p[j], as the steps above
        // would find, and the column starts again where it does now.
        while (step > 0 && nextFeed >= j) {
            const int limit = j + step;
            if (limit >= n - 1 || limit >= nextFeed) {
                break;
            }
            const int lineBlank = LastBlankIn(p, j, limit);
            if (lineBlank < 0) {
                break;
            }
            j = limit + 1;
            cut(start, lineBlank);
            start = lineBlank + 1;
            lastBlank = start;
        }
    }
    return start;
}

template <typename Cut>
int ForEachLineEnd(const char* p, int n, int width, int firstIndent, int laterIndent, Cut cut) {
    if (width == kLineWidth) {
        return ForEachLineEndAt(p, n, std::integral_constant<int, kLineWidth>(), firstIndent,
                                laterIndent, cut);
    }
    return ForEachLineEndAt(p, n, width, firstIndent, laterIndent, cut);
}

// OutputFixedWidth's lines of text[0..n), appended to `sink`.
void WrapFixedWidth(const char* p, int n, int width, int firstIndent, int laterIndent,
                    TextSink& sink) {
    if (width <= 0 || n + firstIndent < width) {
        sink.Append(p, static_cast<std::size_t>(n));
        sink.Append('\n');
        return;
    }
    bool firstLine = true;
    const int rest = ForEachLineEnd(p, n, width, firstIndent, laterIndent, [&](int start, int end) {
        sink.AppendBlanks(firstLine ? firstIndent : laterIndent);
        firstLine = false;
        sink.Append(p + start, static_cast<std::size_t>(end - start));
        if (end == n - 1 && p[end] != '\n') {
            sink.Append(p[end]);
        }
        sink.Append('\n');
    });
    if (rest < n) {
        // Only a one-character text in a line narrower than its indent gets here.
        sink.AppendBlanks(firstLine ? firstIndent : laterIndent);
        sink.Append(p + rest, static_cast<std::size_t>(n - rest));
        sink.Append('\n');
    }
}

// The same for text that the sink holds already, from `offset` (a Size() of it) to its
// end, without indents: the line a blank ends becomes a line feed in place, so the text is
// not copied again.
void WrapGatheredText(TextSink& sink, std::size_t offset, int width) {
    char* p = sink.At(offset);
    const int n = static_cast<int>(sink.Size() - offset);
    if (width <= 0 || n < width) {
        sink.Append('\n');
        return;
    }
    bool feedAfter = false;
    const int rest = ForEachLineEnd(p, n, width, 0, 0, [&](int, int end) {
        if (end == n - 1 && p[end] != '\n') {
            feedAfter = true;
        } else {
            p[end] = '\n';
        }
    });
    if (feedAfter || rest < n) {
        sink.Append('\n');
    }
}

void OutputFixedWidth(std::ostream& out, const std::ostringstream& buffer, int width,
                      int firstIndent, int laterIndent) {
    const std::string text = buffer.str();
    TextSink sink(out);
    if (firstIndent == 0 && laterIndent == 0) {
        sink.Append(text);
        WrapGatheredText(sink, 0, width);
        return;
    }
    WrapFixedWidth(text.data(), static_cast<int>(text.size()), width, firstIndent, laterIndent,
                   sink);
}

namespace {

// The state's name (empty when it has none), its note in angle brackets, and "/",
// wrapped with later lines indented by eight; `entry` is room for the text.
void AppendStateDELTA(const CharacterState& state, std::string& entry, TextSink& sink) {
    entry.assign(state.GetName() != nullptr ? state.GetName() : "");
    if (state.GetComment() != nullptr) {
        entry += NoteOpening(state.GetName());
        entry += state.GetComment();
        entry += '>';
    }
    entry += '/';
    WrapFixedWidth(entry.data(), static_cast<int>(entry.size()), kLineWidth, 0, 8, sink);
}

// The character's name and "/" (later lines indented by five), then each state on its
// own line as five blanks, its 1-based number, ". " and the state's entry.
void AppendCharacterDELTA(const Character& character, std::string& entry, TextSink& sink) {
    entry.assign(character.GetName() != nullptr ? character.GetName() : "");
    entry += '/';
    WrapFixedWidth(entry.data(), static_cast<int>(entry.size()), kLineWidth, 0, 5, sink);
    for (int s = 0; s < character.GetNumStates(); ++s) {
        sink.Append("     ", 5);
        sink.AppendNumber(s + 1);
        sink.Append(". ", 2);
        AppendStateDELTA(*character.GetIthState(s), entry, sink);
    }
}

}  // namespace

void CharacterState::WriteDELTA(std::ostream& out) const {
    TextSink sink(out);
    std::string entry;
    AppendStateDELTA(*this, entry, sink);
}

void Character::WriteDELTA(std::ostream& out) const {
    TextSink sink(out);
    std::string entry;
    AppendCharacterDELTA(*this, entry, sink);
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
    TextSink sink(out);
    std::string entry;
    for (int c = 0; c < GetNumCharacters(); ++c) {
        sink.Append('#');
        sink.AppendNumber(c + 1);
        sink.Append(". ", 2);
        AppendCharacterDELTA(*GetIthCharacter(c), entry, sink);
        sink.Append('\n');
        sink.FlushWhenFull();
    }
}

// *SHOW, *ITEM DESCRIPTIONS, then per taxon "# name <note>/" and its values "n,value ",
// each item followed by two empty lines. The heading and the values are wrapped as one
// text, which ends the heading at its line feed; a heading longer than a line is written
// whole on its own line instead, because item names are read back line by line.
void Data::WriteDELTAItems(std::ostream& out) const {
    WriteShowLine(*this, out);
    out << "*ITEM DESCRIPTIONS\n\n";
    TextSink sink(out);
    const int characterCount = GetNumCharacters();
    // "n," for every character, made once, each in 16 bytes: every item has them all.
    std::vector<std::array<char, 16>> numbers(static_cast<std::size_t>(characterCount));
    std::vector<std::uint8_t> numberLengths(static_cast<std::size_t>(characterCount));
    for (int c = 0; c < characterCount; ++c) {
        const std::string number = std::to_string(c + 1) + ",";
        std::memcpy(numbers[static_cast<std::size_t>(c)].data(), number.data(), number.size());
        numberLengths[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(number.size());
    }
    CellTexts values([](const Attribute* cell, std::string& text) {
        AppendItemValue(cell, text);
        text += ' ';
    });
    for (int t = 0; t < GetNumTaxa(); ++t) {
        const Taxon* taxon = GetIthTaxon(t);
        std::string heading = "# ";
        heading += taxon->GetName() != nullptr ? taxon->GetName() : "";
        if (taxon->GetComment() != nullptr) {
            heading += NoteOpening(taxon->GetName());
            heading += taxon->GetComment();
            heading += '>';
        }
        heading += '/';
        if (heading.size() > static_cast<std::size_t>(kLineWidth)) {
            // The heading's closing "/" and its line feed start the wrapped text, so the
            // values break where they would after a heading that fits on its line.
            heading.pop_back();
            sink.Append(heading);
            heading = "/";
        }
        // The item is gathered in the sink and wrapped there.
        sink.FlushWhenFull();
        const std::size_t item = sink.Size();
        sink.Append(heading);
        sink.Append('\n');
        // Each cell takes at most 32 bytes of room (a number and a value copied 16 bytes at
        // a time); a longer value is appended by itself.
        constexpr std::size_t kCellRoom = 32;
        char* run = sink.Room(kCellRoom * static_cast<std::size_t>(characterCount));
        char* to = run;
        // Local pointers to the tables, which the stores through `to` cannot change, stay
        // in registers.
        const std::array<char, 16>* numberTexts = numbers.data();
        const std::uint8_t* numberSizes = numberLengths.data();
        for (int c = 0; c < characterCount; ++c) {
            std::memcpy(to, numberTexts[c].data(), 16);
            to += numberSizes[c];
            const std::string_view value = values.Of(*taxon, c);
            if (value.size() <= CellTexts::kPadded) {
                std::memcpy(to, value.data(), CellTexts::kPadded);
                to += value.size();
            } else {
                sink.Commit(static_cast<std::size_t>(to - run));
                sink.Append(value);
                run = sink.Room(kCellRoom * static_cast<std::size_t>(characterCount - c));
                to = run;
            }
        }
        sink.Commit(static_cast<std::size_t>(to - run));
        WrapGatheredText(sink, item, kLineWidth);
        sink.Append("\n\n", 2);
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
