#ifndef TAVIK_TOOLS_CONVERT_CONVERTOPTIONS_H
#define TAVIK_TOOLS_CONVERT_CONVERTOPTIONS_H

#include <string>
#include <vector>

// What the command line of tavik-convert asked for.
struct ConvertOptions {
    std::string input;               // a NEXUS or Hennig86 file
    std::vector<std::string> delta;  // or a DELTA set: chars, items, specs [, notes]
    std::string outputType = "summary";
    std::string output;  // empty: standard output (for delta: the folder, required)
    bool copyLog = false;
    bool repair = false;  // NEXUS: read with repairs
    bool check = false;   // write the matrix check instead of an output type
    bool help = false;
    bool missingPolymorphisms = false;  // hennig86: several states as "?"
    int layout = 1;                     // rtf: 1 list, 2 paragraph
    bool includeNotes = true;           // rtf
    char separator = '\t';              // table
    bool columnTitles = true;           // table
};

// The output types the converter writes.
const std::vector<std::string>& OutputTypes();

// Reads the arguments (without the program name). Returns false with a message in `error`
// for a usage error.
bool ParseConvertOptions(const std::vector<std::string>& arguments, ConvertOptions& options,
                         std::string& error);

// The usage text printed by --help and after a usage error.
const char* ConvertUsage();

#endif
