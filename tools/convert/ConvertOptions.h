#ifndef TAVIK_TOOLS_CONVERT_CONVERTOPTIONS_H
#define TAVIK_TOOLS_CONVERT_CONVERTOPTIONS_H

#include <string>
#include <vector>

// What the command line of tavik-convert asked for.
struct ConvertOptions {
    std::string input;
    std::string outputType = "summary";
    std::string output;  // empty: standard output
    bool copyLog = false;
    bool help = false;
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
