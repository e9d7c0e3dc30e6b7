// Imports arbitrary bytes as a DELTA data set: the input is cut at the byte 0x1E (the
// record separator) into the characters, items and specifications files; missing parts
// are empty files. Every input must end in an imported matrix or an error number, and
// the matrix, complete or not, must be whole; a complete one must be writable in every
// format and save as a NEXUS file that reads back with the same cells.
//
// An items file of a few hundred kilobytes can name enough items, and a characters file
// enough characters, for a matrix of billions of missing cells, which is correct but
// only costs time; inputs whose "#" signs allow more than a million cells are passed over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/DELTAReader.h"
#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    DELTAFile files[3];
    const char* names[3] = {"chars", "items", "specs"};
    std::size_t part = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        files[k].name = names[k];
        files[k].opened = true;
    }
    for (std::size_t k = 0; k < size; ++k) {
        char c = static_cast<char>(bytes[k]);
        if (c == '\x1e' && part < 2) {
            ++part;
        } else {
            files[part].text += c;
        }
    }
    long long hashes[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        for (char c : files[k].text) {
            hashes[k] += c == '#';
        }
    }
    if (hashes[0] * hashes[1] > 1000000) {
        return 0;
    }
    Data data;
    int code = ImportDELTA(data, files[0], files[1], files[2]);
    CheckWholeMatrix(data);
    if (code == 0) {
        WriteEveryFormat(data);
        CheckNEXUSReadsBack(data);
    }
    return 0;
}
