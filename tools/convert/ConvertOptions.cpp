#include "tools/convert/ConvertOptions.h"

#include <algorithm>

const std::vector<std::string>& OutputTypes() {
    static const std::vector<std::string> types = {"summary", "dump"};
    return types;
}

const char* ConvertUsage() {
    return "usage: tavik-convert [--log] INPUT [-t TYPE] [-o OUTPUT]\n"
           "\n"
           "Reads a NEXUS file and writes what was read.\n"
           "\n"
           "  INPUT        a NEXUS file (its first token is #NEXUS)\n"
           "  -t TYPE      summary (default): the sizes and what else the file holds\n"
           "               dump: one line per taxon: the name, a tab, the cells\n"
           "  -o OUTPUT    write to OUTPUT instead of standard output\n"
           "  --log        copy the reading log to standard error\n"
           "  --help       show this text\n"
           "\n"
           "Exit status: 0 done, 1 the input could not be read, 2 usage error.\n";
}

namespace {

// The value after an option that needs one.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& k, std::string& value,
               std::string& error) {
    if (k + 1 >= arguments.size()) {
        error = "option " + arguments[k] + " needs a value";
        return false;
    }
    value = arguments[++k];
    return true;
}

}  // namespace

bool ParseConvertOptions(const std::vector<std::string>& arguments, ConvertOptions& options,
                         std::string& error) {
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--log") {
            options.copyLog = true;
        } else if (argument == "-t") {
            if (!TakeValue(arguments, k, options.outputType, error)) {
                return false;
            }
            const std::vector<std::string>& types = OutputTypes();
            if (std::find(types.begin(), types.end(), options.outputType) == types.end()) {
                error = "unknown output type " + options.outputType;
                return false;
            }
        } else if (argument == "-o") {
            if (!TakeValue(arguments, k, options.output, error)) {
                return false;
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (options.input.empty()) {
            options.input = argument;
        } else {
            error = "more than one input file: " + argument;
            return false;
        }
    }
    if (!options.help && options.input.empty()) {
        error = "no input file";
        return false;
    }
    return true;
}
