// Imports arbitrary bytes as a Hennig86 file. Every input must end in an imported matrix
// or an error number, and an imported matrix must be whole, writable in every format and
// saved as a NEXUS file that reads back with the same cells.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "formats/Hennig86.h"
#include "fuzz/FuzzChecks.h"
#include "nexus/NEXUSReaderFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    std::istringstream in(text);
    NEXUSReaderFile file;
    if (LoadHennig86(file, in, "fuzz.ss") == 0) {
        CheckWholeMatrix(file.GetData());
        WriteEveryFormat(file.GetData());
        CheckNEXUSReadsBack(file);
    }
    return 0;
}
