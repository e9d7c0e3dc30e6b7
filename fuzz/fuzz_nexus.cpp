// Loads arbitrary bytes as a NEXUS file into a matrix, strictly and with repairs. Every
// input must end in a loaded matrix or an error code, and a loaded matrix must be whole
// (every cell present, every stored state within its character's states) and save as a
// NEXUS file that reads back with the same cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/FuzzChecks.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

// The parser's counts must agree with the matrix's, and every cell must have both of its
// text forms.
void CheckCountsAndCellTexts(const NEXUSReaderFile& file) {
    const Data& data = file.GetData();
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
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
            CheckWholeMatrix(file.GetData());
            CheckCountsAndCellTexts(file);
            // Blocks kept as they stood may need the repairing reading again.
            CheckNEXUSReadsBack(file, options);
        }
    }
    return 0;
}
