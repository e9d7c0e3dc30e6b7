// tavik-convert: reads a matrix file the way the editor does and writes what it read, for
// people who check or convert files in scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "model/NXSet.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"
#include "tools/convert/ConvertOptions.h"
#include "tools/convert/OutputFile.h"

namespace {

// Copies the reading log to standard error when asked to.
class StandardErrorSink : public LogSink {
public:
    void WriteLogText(const char* text, std::size_t length) override {
        std::fwrite(text, 1, length, stderr);
    }
};

struct NoteCounts {
    int taxa = 0;
    int characters = 0;
    int states = 0;
    int cells = 0;
};

void CountNotes(const Data& data, NoteCounts& notes, NoteCounts& pictures) {
    // Only cells with extras can hold notes; when no cell has any, the cells need no walk.
    bool cellsMayHaveNotes = CellExtras::Count() > 0;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* row = data.GetIthTaxon(t);
        notes.taxa += row->GetComment() != nullptr;
        pictures.taxa += row->GetPicture() != nullptr;
        for (int c = 0; cellsMayHaveNotes && c < data.GetNumCharacters(); ++c) {
            const Attribute* cell = row->PeekAttribute(c);
            notes.cells += cell != nullptr && cell->GetComment() != nullptr;
            pictures.cells += cell != nullptr && cell->GetPicture() != nullptr;
        }
    }
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        notes.characters += character->GetComment() != nullptr;
        pictures.characters += character->GetPicture() != nullptr;
        for (int s = 0; s < character->GetNumStates(); ++s) {
            notes.states += character->GetIthState(s)->GetComment() != nullptr;
            pictures.states += character->GetIthState(s)->GetPicture() != nullptr;
        }
    }
}

void WriteCounts(std::ostream& out, const char* what, const NoteCounts& counts) {
    if (counts.taxa + counts.characters + counts.states + counts.cells == 0) {
        return;
    }
    out << what << ": " << counts.taxa << " on taxa, " << counts.characters
        << " on characters, " << counts.states << " on states, " << counts.cells
        << " on cells\n";
}

// ntax N nchar M, then one line for each other thing the file held.
void WriteSummary(std::ostream& out, NEXUSReaderFile& file) {
    const Data& data = file.GetData();
    out << "ntax " << data.GetNumTaxa() << " nchar " << data.GetNumCharacters() << "\n";
    static const char* const kTypes[] = {"DNA", "RNA", "standard"};
    out << "data type: " << kTypes[file.GetDataType()] << "\n";
    int ordered = 0;
    int labelled = 0;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        ordered += data.GetIthCharacter(c)->GetType() == Character::kOrdered;
        labelled += data.GetIthCharacter(c)->GetName() != nullptr;
    }
    if (labelled > 0) {
        out << "named characters: " << labelled << "\n";
    }
    if (ordered > 0) {
        out << "ordered characters: " << ordered << "\n";
    }
    if (file.HasCharSets()) {
        int count = 0;
        std::string names;
        NXList& sets = file.GetCharSets();
        for (NXObject* set = sets.FirstElement(); set != nullptr; set = sets.NextElement()) {
            ++count;
            names += count > 1 ? ", " : "";
            names += set->GetName() != nullptr ? set->GetName() : "";
        }
        out << "character sets: " << count << " (" << names << ")\n";
    }
    NoteCounts notes;
    NoteCounts pictures;
    CountNotes(data, notes, pictures);
    WriteCounts(out, "notes", notes);
    WriteCounts(out, "pictures", pictures);
    if (data.GetComments() != nullptr) {
        out << "matrix comment: " << std::strlen(data.GetComments()) << " characters\n";
    }
    if (const char* paup = file.GetPAUPBlockText()) {
        int lines = 0;
        for (const char* c = paup; *c != '\0'; ++c) {
            lines += *c == '\n';
        }
        out << "PAUP block: " << lines << " lines\n";
    }
}

// ntax N nchar M, then per taxon: the name, a tab and the cells in NEXUS form.
void WriteDump(std::ostream& out, NEXUSReaderFile& file) {
    const Data& data = file.GetData();
    out << "ntax " << data.GetNumTaxa() << " nchar " << data.GetNumCharacters() << "\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const char* name = data.GetIthTaxonName(t);
        out << (name != nullptr ? name : "") << '\t';
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            if (c > 0) {
                out << ' ';
            }
            out << data.GetAttributeAsString(t, c, true, true);
        }
        out << '\n';
    }
}

void WriteOutput(std::ostream& out, const ConvertOptions& options, NEXUSReaderFile& file) {
    if (options.outputType == "dump") {
        WriteDump(out, file);
    } else {
        WriteSummary(out, file);
    }
}

int ReportParseError(const ConvertOptions& options, const NEXUSReaderFile& file) {
    if (!options.copyLog) {
        std::cerr << "Error: " << GetErrorMsg(file.GetError()) << ", offending token = \""
                  << GetOffendingToken() << "\"\n";
    }
    std::cerr << options.input << ":" << file.GetErrorLine() << ":" << file.GetErrorColumn()
              << ": error " << file.GetError() << " at \"" << file.GetErrorToken()
              << "\": " << GetErrorMsg(file.GetError()) << "\n";
    return 1;
}

int Run(const ConvertOptions& options) {
    std::ifstream in(options.input, std::ios::binary);
    if (!in) {
        std::cerr << "tavik-convert: cannot open " << options.input << ": "
                  << std::strerror(errno) << "\n";
        return 1;
    }
    StandardErrorSink sink;
    if (options.copyLog) {
        Log.SetSink(&sink);
    }
    NEXUSReaderFile file;
    int code = LoadNEXUS(file, in, options.input.c_str());
    Log.SetSink(nullptr);
    if (code == -1) {
        if (!options.copyLog) {
            std::cerr << "Invalid file\n";
        }
        std::cerr << options.input << ":1:1: not a NEXUS file: the first token must be #NEXUS\n";
        return 1;
    }
    if (code != 0) {
        return ReportParseError(options, file);
    }
    if (options.output.empty() || options.output == "-") {
        WriteOutput(std::cout, options, file);
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    OutputFile output(options.output);
    if (!output.IsOpen()) {
        std::cerr << "tavik-convert: cannot create " << options.output << ": "
                  << std::strerror(errno) << "\n";
        return 1;
    }
    WriteOutput(output.Stream(), options, file);
    std::string failure;
    if (!output.Commit(failure)) {
        std::cerr << "tavik-convert: " << failure << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ConvertOptions options;
    std::string error;
    if (!ParseConvertOptions(arguments, options, error)) {
        std::cerr << "tavik-convert: " << error << "\n" << ConvertUsage();
        return 2;
    }
    if (options.help) {
        std::cout << ConvertUsage();
        return 0;
    }
    return Run(options);
}
