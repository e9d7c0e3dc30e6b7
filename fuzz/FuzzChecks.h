#ifndef TAVIK_FUZZ_FUZZCHECKS_H
#define TAVIK_FUZZ_FUZZCHECKS_H

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "model/Data.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

// A stream buffer that takes everything and keeps nothing, so that the writers run in
// full without filling memory.
class DiscardingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Aborts unless the matrix is whole: a cell at every position, and each state of a cell
// within the symbol list (so that every writer can write every cell), within the most
// states a character holds and within its character's states.
inline void CheckWholeMatrix(const Data& data) {
    std::size_t symbols = std::strlen(data.GetSymbols());
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            const Attribute* cell = data.GetAttribute(t, c);
            if (cell == nullptr) {
                std::abort();
            }
            if (cell->GetStateSet() == kMissingOrGap) {
                continue;
            }
            for (int k = 0; k < 32; ++k) {
                if ((cell->GetStateBits() >> k) & 1u) {
                    if (static_cast<std::size_t>(k) >= symbols || k >= Character::kMaxStates ||
                        k >= data.GetIthCharacter(c)->GetNumStates()) {
                        std::abort();
                    }
                }
            }
        }
    }
}

// Runs every writer on the matrix into nowhere.
inline void WriteEveryFormat(Data& data) {
    DiscardingBuffer buffer;
    std::ostream out(&buffer);
    data.WriteNEXUS(out);
    data.WriteHennig86(out, true);
    data.WriteDELTASpecs(out);
    data.WriteDELTAChars(out);
    data.WriteDELTAItems(out);
    data.WriteDELTANotes(out);
    data.WriteHTML(out, "fuzz.html");
    data.WriteCharacterReport(out, true, 1);
    data.WriteCharacterReport(out, true, 2);
    data.WriteText(out, '\t', true);
}

// Every cell, as the NEXUS form gives it. (Names are not compared: underscores in names
// read from other formats come back from NEXUS as blanks, which is what NEXUS means.)
inline std::string CellsAsText(const Data& data) {
    std::string text =
        std::to_string(data.GetNumTaxa()) + " " + std::to_string(data.GetNumCharacters()) + "\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            text += ' ';
            text += data.GetAttributeAsString(t, c, true, true);
        }
        text += '\n';
    }
    return text;
}

// Aborts unless `saved` (the NEXUS text written from `data`) reads back, the way the
// original was read, with the same cells.
inline void CheckReadsBack(const std::string& saved, const Data& data,
                           const ReadingOptions& options = ReadingOptions()) {
    std::istringstream in(saved);
    NEXUSReaderFile back;
    if (LoadNEXUS(back, in, "saved.nex", options) != 0) {
        std::abort();
    }
    if (CellsAsText(back.GetData()) != CellsAsText(data)) {
        std::abort();
    }
}

// The whole document (matrix, sets, PAUP text) as the editor saves it.
inline void CheckNEXUSReadsBack(NEXUSReaderFile& file,
                                const ReadingOptions& options = ReadingOptions()) {
    std::ostringstream out;
    file.Write(out);
    CheckReadsBack(out.str(), file.GetData(), options);
}

// A matrix alone, as the NEXUS export writes it.
inline void CheckNEXUSReadsBack(const Data& data) {
    std::ostringstream out;
    out << "#NEXUS\n";
    data.WriteNEXUS(out);
    CheckReadsBack(out.str(), data);
}

#endif
