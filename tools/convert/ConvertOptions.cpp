#include "tools/convert/ConvertOptions.h"

#include <algorithm>

// The list is built on the first call and then shared, so the returned reference stays valid. The
// parser checks -t against it, and ConvertUsage describes the same names in its own text, so a new
// type has to go into both.
const std::vector<std::string>& OutputTypes() {
    static const std::vector<std::string> types = {"summary", "dump", "nexus", "hennig86",
                                                   "delta",   "html", "rtf",   "table"};
    return types;
}

const char* ConvertUsage() {
    return "usage: tavik-convert [--log] [--repair] INPUT [-t TYPE] [-o OUTPUT] [options]\n"
           "       tavik-convert [--log] --delta CHARS ITEMS SPECS [NOTES] [-t TYPE] ...\n"
           "\n"
           "Reads a matrix file and writes what was read.\n"
           "\n"
           "  INPUT        a NEXUS file (its first token is #NEXUS) or a Hennig86 file\n"
           "               (its first token is xread, in any case, or TNT's settings such as\n"
           "               nstates come before xread)\n"
           "  --repair     read a NEXUS file with repairs: the commands and forms other\n"
           "               programs write are read too, and each repair is listed in\n"
           "               the summary and the log\n"
           "  --delta CHARS ITEMS SPECS [NOTES]\n"
           "               read a DELTA data set instead (the notes file is not read)\n"
           "  -t TYPE      summary (default): the sizes and what else the file holds\n"
           "               dump: one line per taxon: the name, a tab, the cells\n"
           "               nexus, hennig86: the matrix in that format\n"
           "               delta: the DELTA files specs, chars, items (and cnotes when a\n"
           "                      character has a note) in the folder given with -o\n"
           "               html: the HTML report; rtf: the character report;\n"
           "               table: the plain table of state numbers\n"
           "  --check      write the matrix check instead: names and rows that repeat,\n"
           "               taxa with every cell missing, constant and uninformative\n"
           "               characters, states unused or unnamed, cells whose state\n"
           "               has no symbol, and the counts of cells by kind\n"
           "  -o OUTPUT    write to OUTPUT instead of standard output\n"
           "  --missing-polymorphisms\n"
           "               hennig86: write several states as ? instead of [..]\n"
           "  --layout list|paragraph\n"
           "               rtf: one line per state (default) or one paragraph per character\n"
           "  --no-notes   rtf: leave the notes out\n"
           "  --separator tab|blank\n"
           "               table: what separates the columns (default tab)\n"
           "  --no-titles  table: no line of character numbers\n"
           "  --log        copy the reading log to standard error\n"
           "  --help       show this text\n"
           "\n"
           "Exit status: 0 done, 1 the input could not be read or the output not written,\n"
           "2 usage error, 3 the check found something to report.\n";
}

namespace {

// The value after an option that needs one.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& k, std::string& value,
               std::string& error) {
    // `k` is the index of the option itself. With two arguments and k = 1 the option is the last
    // one, 2 >= 2 holds, and there is no value to take.
    if (k + 1 >= arguments.size()) {
        error = "option " + arguments[k] + " needs a value";
        return false;
    }
    // Moves `k` onto the value, so the caller's loop goes on behind it. The value is taken
    // whatever it looks like: in "-o -t" the output is named "-t".
    value = arguments[++k];
    return true;
}

// CHARS ITEMS SPECS [NOTES] after --delta; the notes file is taken when the next
// argument is not an option.
bool TakeDeltaFiles(const std::vector<std::string>& arguments, std::size_t& k,
                    ConvertOptions& options, std::string& error) {
    // The three files are at k + 1 to k + 3, so k + 3 must be a valid index: with --delta at 0, at
    // least four arguments are needed.
    if (k + 3 >= arguments.size()) {
        error = "option --delta needs the CHARS, ITEMS and SPECS files";
        return false;
    }
    // The end of the range is exclusive: for k = 0 it copies the arguments 1, 2 and 3.
    options.delta.assign(arguments.begin() + static_cast<long>(k) + 1,
                         arguments.begin() + static_cast<long>(k) + 4);
    k += 3;
    // A plain argument right after SPECS counts as the notes file, not as INPUT. The empty check
    // comes first because the next test reads the first character.
    if (k + 1 < arguments.size() && !arguments[k + 1].empty() && arguments[k + 1][0] != '-') {
        options.delta.push_back(arguments[++k]);
    }
    return true;
}

// Compares the value exactly, with upper and lower case distinct, and leaves `isFirst` alone when
// neither word matches.
bool ReadChoice(const std::string& option, const std::string& value, const char* first,
                const char* second, bool& isFirst, std::string& error) {
    if (value != first && value != second) {
        error = "option " + option + " takes " + first + " or " + second + ", not " + value;
        return false;
    }
    isFirst = value == first;
    return true;
}

}  // namespace

bool ParseConvertOptions(const std::vector<std::string>& arguments, ConvertOptions& options,
                         std::string& error) {
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        std::string value;
        bool isFirst = false;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--log") {
            options.copyLog = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--repair") {
            options.repair = true;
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
        } else if (argument == "--delta") {
            if (!options.delta.empty()) {
                error = "option --delta given twice";
                return false;
            }
            if (!TakeDeltaFiles(arguments, k, options, error)) {
                return false;
            }
        } else if (argument == "--missing-polymorphisms") {
            options.missingPolymorphisms = true;
        } else if (argument == "--layout") {
            if (!TakeValue(arguments, k, value, error) ||
                !ReadChoice(argument, value, "list", "paragraph", isFirst, error)) {
                return false;
            }
            options.layout = isFirst ? 1 : 2;
        } else if (argument == "--no-notes") {
            options.includeNotes = false;
        } else if (argument == "--separator") {
            if (!TakeValue(arguments, k, value, error) ||
                !ReadChoice(argument, value, "tab", "blank", isFirst, error)) {
                return false;
            }
            options.separator = isFirst ? '\t' : ' ';
        } else if (argument == "--no-titles") {
            options.columnTitles = false;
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
    if (options.help) {
        return true;
    }
    if (!options.input.empty() && !options.delta.empty()) {
        error = "give either an input file or --delta, not both";
        return false;
    }
    if (options.input.empty() && options.delta.empty()) {
        error = "no input file";
        return false;
    }
    if (options.check && options.outputType != "summary") {
        error = "give either --check or -t, not both";
        return false;
    }
    if (options.outputType == "delta" && (options.output.empty() || options.output == "-")) {
        error = "-t delta needs -o FOLDER";
        return false;
    }
    return true;
}
