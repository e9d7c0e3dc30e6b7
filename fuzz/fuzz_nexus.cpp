// Loads arbitrary bytes as a NEXUS file into a matrix, strictly and with repairs. Every
// input must end in a loaded matrix or an error code, and a loaded matrix must be whole:
// every cell present and every stored state within its character's states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

namespace {

void CheckWholeMatrix(const NEXUSReaderFile& file) {
    const Data& data = file.GetData();
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            const Attribute* cell = data.GetAttribute(t, c);
            if (cell == nullptr) {
                std::abort();
            }
            int states = data.GetNumStates(c);
            if (cell->GetStateSet() != kMissingOrGap && states < 32 &&
                (cell->GetStateBits() >> states) != 0) {
                std::abort();  // a state the character does not have
            }
            data.GetAttributeAsString(t, c, true, true);
            data.GetAttributeAsString(t, c, true, false);
        }
    }
    if (file.GetNumTaxa() != data.GetNumTaxa() || file.GetNumChar() != data.GetNumCharacters()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    for (bool repair : {false, true}) {
        std::istringstream in(text);
        NEXUSReaderFile file;
        ReadingOptions options;
        options.repair = repair;
        if (LoadNEXUS(file, in, "fuzz.nex", options) == 0) {
            CheckWholeMatrix(file);
            // Saving writes what was kept, in full.
            std::ostringstream out;
            file.Write(out);
        }
    }
    return 0;
}
