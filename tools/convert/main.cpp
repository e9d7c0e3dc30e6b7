// tavik-convert: reads a matrix file the way the editor does and writes what it read, for
// people who check or convert files in scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "formats/DELTAReader.h"
#include "formats/Hennig86.h"
#include "formats/ImportFailure.h"
#include "formats/InputHead.h"
#include "formats/MatrixCheck.h"
#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"
#include "tools/convert/ConvertOptions.h"
#include "tools/convert/OutputFile.h"

namespace {

// The exit status of --check when the check lists anything.
constexpr int kCheckFoundSomething = 3;

// One set of totals, split by where a note or picture hangs. CountNotes only adds to these fields,
// so a fresh object has to start from the zeros given here.
struct NoteCounts {
    int taxa = 0;
    int characters = 0;
    int states = 0;
    int cells = 0;
};

// Fills both totals in one walk over taxa, cells, characters and states. The results are added to
// what the two structs already hold, so the caller passes zeroed ones.
void CountNotes(const Data& data, NoteCounts& notes, NoteCounts& pictures) {
    // Only cells with extras can hold notes; when no cell has any, the cells need no walk.
    bool cellsMayHaveNotes = CellExtras::Count() > 0;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* row = data.GetIthTaxon(t);
        // The comparison gives a bool, which adds 1 when a comment is present and 0 when the
        // pointer is null; the other counts below work the same way.
        notes.taxa += row->GetComment() != nullptr;
        pictures.taxa += row->GetPicture() != nullptr;
        for (int c = 0; cellsMayHaveNotes && c < data.GetNumCharacters(); ++c) {
            // PeekAttribute may return null here, so both tests below check the pointer before
            // asking the cell for its comment or picture.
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

// Writes nothing at all when the four counts add up to zero, so a file without notes or pictures
// gets no such line. Otherwise each count is shown, the zero ones too: 2 taxa and 1 cell give "2
// on taxa, 0 on characters, 0 on states, 1 on cells".
void WriteCounts(std::ostream& out, const char* what, const NoteCounts& counts) {
    if (counts.taxa + counts.characters + counts.states + counts.cells == 0) {
        return;
    }
    out << what << ": " << counts.taxa << " on taxa, " << counts.characters << " on characters, "
        << counts.states << " on states, " << counts.cells << " on cells\n";
}

// The blocks and commands kept as they stood, what the reading left out, and the repairs
// with their places.
void WriteKeptAndRepaired(std::ostream& out, const NEXUSReaderFile& file) {
    const std::vector<KeptBlock>& kept = file.GetKeptBlocks();
    if (!kept.empty()) {
        out << "kept blocks: " << kept.size() << " (";
        for (std::size_t k = 0; k < kept.size(); ++k) {
            out << (k > 0 ? ", " : "") << kept[k].name;
        }
        out << ")\n";
    }
    const std::vector<KeptCommand>& commands = file.GetKeptCommands();
    if (!commands.empty()) {
        out << "kept commands: " << commands.size() << " (";
        for (std::size_t k = 0; k < commands.size(); ++k) {
            out << (k > 0 ? ", " : "") << commands[k].name << " in " << commands[k].block;
        }
        out << ")\n";
    }
    const std::vector<std::string>& leftOut = file.GetLeftOut();
    if (!leftOut.empty()) {
        out << "left out: " << leftOut.size() << "\n";
        for (const std::string& what : leftOut) {
            out << "  " << what << "\n";
        }
    }
    const std::vector<ReadingRepair>& repairs = file.GetRepairs();
    if (!repairs.empty()) {
        out << "repairs: " << repairs.size() << "\n";
        for (const ReadingRepair& repair : repairs) {
            out << "  line " << repair.line << ", column " << repair.column << ": " << repair.text
                << "\n";
        }
    }
}

// ntax N nchar M, then one line for each other thing the file held.
void WriteSummary(std::ostream& out, NEXUSReaderFile& file) {
    const Data& data = file.GetData();
    out << "ntax " << data.GetNumTaxa() << " nchar " << data.GetNumCharacters() << "\n";
    // Indexed directly by GetDataType(), so the order of the names must match its values 0 to 3. A
    // new data type needs its name added here, or the lookup would read past the end of the array.
    static const char* const kTypes[] = {"DNA", "RNA", "standard", "protein"};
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
        // NextElement() takes no argument, so the list itself remembers the position. The loop
        // body must not start another walk over the same list.
        for (NXObject* set = sets.FirstElement(); set != nullptr; set = sets.NextElement()) {
            ++count;
            // The count is raised before this test, so the first set gets no separator: sets a and
            // b give "" + a, then ", " + b, which makes "a, b".
            names += count > 1 ? ", " : "";
            // A set without a name still counts but adds only empty text; appending a null pointer
            // to a std::string is not allowed.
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
        // Counts line feeds up to the terminating zero, so a text of "begin paup;\nend;\n" is
        // reported as 2 lines.
        for (const char* c = paup; *c != '\0'; ++c) {
            lines += *c == '\n';
        }
        out << "PAUP block: " << lines << " lines\n";
    }
    WriteKeptAndRepaired(out, file);
}

// ntax N nchar M, then per taxon: the name, a tab and the cells in NEXUS form.
void WriteDump(std::ostream& out, NEXUSReaderFile& file) {
    const Data& data = file.GetData();
    out << "ntax " << data.GetNumTaxa() << " nchar " << data.GetNumCharacters() << "\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const char* name = data.GetIthTaxonName(t);
        // The tab is written even when the taxon has no name, so the cells stay in the second
        // column for scripts that split on tabs.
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

// Writes one of the output types that go to a single stream.
void WriteOutput(std::ostream& out, const ConvertOptions& options, NEXUSReaderFile& file) {
    Data& data = file.GetData();
    const std::string& type = options.outputType;
    if (options.check) {
        const std::string& input = options.delta.empty() ? options.input : options.delta[0];
        const std::string name =
            input == "-" ? "standard input" : std::filesystem::path(input).filename().string();
        WriteMatrixCheck(out, data, CheckMatrix(data), name);
    } else if (type == "dump") {
        WriteDump(out, file);
    } else if (type == "nexus") {
        file.Write(out);
    } else if (type == "hennig86") {
        data.WriteHennig86(out, !options.missingPolymorphisms);
    } else if (type == "html") {
        data.WriteHTML(out, options.output.c_str());
    } else if (type == "rtf") {
        data.WriteCharacterReport(out, options.includeNotes, options.layout);
    } else if (type == "table") {
        data.WriteText(out, options.separator, options.columnTitles);
    } else {
        WriteSummary(out, file);
    }
}

int ReportParseError(const ConvertOptions& options, const NEXUSReaderFile& file, const char* name) {
    if (!options.copyLog) {
        std::cerr << "Error: " << GetErrorMsg(file.GetError()) << ", offending token = \""
                  << GetOffendingToken() << "\"\n";
    }
    std::cerr << name << ":" << file.GetErrorLine() << ":" << file.GetErrorColumn() << ": error "
              << file.GetError() << " at \"" << file.GetErrorToken()
              << "\": " << GetErrorMsg(file.GetError()) << "\n";
    return 1;
}

// The line of our own after an import failure: where (file, and line and column when
// known) and what was wrong.
void ReportImportFailure(int code) {
    const ImportFailure& failure = GetImportFailure();
    std::cerr << failure.file;
    if (failure.line > 0) {
        std::cerr << ":" << failure.line << ":" << failure.column;
    }
    std::cerr << ": error " << code << ": " << failure.what << "\n";
}

// The reading log while an input is read: kept for the failure report, and copied to
// standard error when asked to.
class ConvertLogSink : public LogSink {
  public:
    explicit ConvertLogSink(bool copy) : copyToError(copy) {}
    // The text is taken by length, not up to a terminating zero, both when it is kept and when it
    // is copied.
    void WriteLogText(const char* text, std::size_t length) override {
        kept.append(text, length);
        if (copyToError) {
            std::fwrite(text, 1, length, stderr);
        }
    }
    // The log's lines that hold `prefix`, each from the prefix on and with its line feed
    // (the import's progress marks may stand before it on the same line).
    std::string LinesFrom(const char* prefix) const {
        std::string lines;
        std::size_t start = 0;
        while (start < kept.size()) {
            std::size_t end = kept.find('\n', start);
            // The last line may lack a line feed; its end is then the end of the text, and the
            // line is still searched.
            std::size_t stop = end == std::string::npos ? kept.size() : end;
            std::size_t found = kept.find(prefix, start);
            // find() searches past the current line, so a hit at or beyond `stop` belongs to a
            // later line and is left for that line's turn. For "..Error = 5\nRead x" and the
            // prefix "Error = ", stop is 11 and found is 2, which yields "Error = 5" without the
            // two dots; the next round starts at 12 and finds nothing.
            if (found != std::string::npos && found < stop) {
                lines += kept.substr(found, stop - found) + "\n";
            }
            start = stop + 1;
        }
        return lines;
    }

  private:
    bool copyToError;
    std::string kept;
};

// The input as a stream for the readers. A regular file is read from disk and can go back
// to its start. Standard input ("-"), a pipe or a FIFO is read through an InputHead,
// which keeps only the head that tells the kind of file, so that the readers take the
// input as a stream, piece by piece, whatever its size.
struct Input {
    std::string name;  // for messages
    std::ifstream file;
    std::unique_ptr<InputHead> head;
    std::unique_ptr<std::istream> headStream;
    std::istream* stream = nullptr;
};

int OpenInput(const std::string& path, Input& input) {
    input.name = path == "-" ? "standard input" : path;
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (path != "-" && std::filesystem::is_directory(status)) {
        std::cerr << "tavik-convert: " << path << " is a folder, not a file\n";
        return 1;
    }
    if (path != "-") {
        input.file.open(path, std::ios::binary);
        if (!input.file) {
            std::cerr << "tavik-convert: cannot open " << path << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
    }
    if (path != "-" && std::filesystem::is_regular_file(status)) {
        input.stream = &input.file;
        return 0;
    }
    std::streambuf* source = path == "-" ? std::cin.rdbuf() : input.file.rdbuf();
    input.head = std::make_unique<InputHead>(source);
    input.headStream = std::make_unique<std::istream>(input.head.get());
    input.stream = input.headStream.get();
    return 0;
}

// Goes back to the start of the input after its head was read.
bool RewindInput(Input& input) {
    input.stream->clear();
    if (input.head != nullptr) {
        return input.head->Rewind();
    }
    return static_cast<bool>(input.stream->seekg(0));
}

// Needs at least three names in options.delta; the fourth, the notes file, is optional and is
// passed as null when absent. On failure the matching log lines are taken from the sink, unless
// the log was already copied to standard error as it was written.
int LoadDELTASet(const ConvertOptions& options, NEXUSReaderFile& file, ConvertLogSink& sink) {
    const std::vector<std::string>& names = options.delta;
    const char* notes = names.size() > 3 ? names[3].c_str() : nullptr;
    int code = LoadDELTA(file, names[0].c_str(), names[1].c_str(), names[2].c_str(), notes);
    if (code != 0) {
        if (!options.copyLog) {
            std::cerr << sink.LinesFrom("Error = ") << sink.LinesFrom("Read ");
        }
        ReportImportFailure(code);
        return 1;
    }
    return 0;
}

int LoadFile(const ConvertOptions& options, NEXUSReaderFile& file, const ConvertLogSink& sink) {
    Input input;
    if (OpenInput(options.input, input) != 0) {
        return 1;
    }
    std::istream& in = *input.stream;
    const char* name = input.name.c_str();
    InputKind kind = ReadInputKind(in);
    if (!RewindInput(input)) {
        std::cerr << "tavik-convert: cannot read " << name << " again from its start\n";
        return 1;
    }
    if (kind == InputKind::kHennig86 || kind == InputKind::kTNT) {
        int code = LoadHennig86(file, in, name);
        if (code != 0) {
            if (!options.copyLog) {
                std::cerr << "Error importing file\n";
            }
            ReportImportFailure(code);
            return 1;
        }
        if (!options.copyLog) {
            std::cerr << sink.LinesFrom("Warning: ");
        }
        return 0;
    }
    ReadingOptions reading;
    reading.repair = options.repair;
    int code = LoadNEXUS(file, in, name, reading);
    if (code == kNotNEXUS) {
        if (!options.copyLog) {
            std::cerr << "Invalid file\n";
        }
        std::cerr << name << ":1:1: not a NEXUS file: the first token must be #NEXUS\n";
        return 1;
    }
    if (code != 0) {
        ReportParseError(options, file, name);
        // The hint reads the file again, which only a file on disk allows.
        if (!options.repair && input.stream == &input.file) {
            std::string hint = SuggestRepairs(options.input.c_str(), "tavik-convert --repair");
            if (!options.copyLog) {
                std::cerr << hint;
            }
        }
        return 1;
    }
    // What the reading left out of the matrix it read (the editor says it in a box).
    if (!options.copyLog) {
        for (const std::string& what : file.GetLeftOut()) {
            std::cerr << name << ": warning: " << what << "\n";
        }
    }
    return 0;
}

// Reads the input named by the options into `file`. 0, or 1 with the messages written.
int LoadInput(const ConvertOptions& options, NEXUSReaderFile& file) {
    ConvertLogSink sink(options.copyLog);
    Log.SetSink(&sink);
    int result =
        options.delta.empty() ? LoadFile(options, file, sink) : LoadDELTASet(options, file, sink);
    Log.SetSink(nullptr);
    return result;
}

// Stops at the first character with a comment. The answer decides whether WriteDELTASet creates
// cnotes at all.
bool AnyCharacterNote(const Data& data) {
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        if (data.GetIthCharacter(c)->GetComment() != nullptr) {
            return true;
        }
    }
    return false;
}

// FOLDER/specs, chars, items and, when a character has a note, cnotes: each written in
// full to a temporary file before any replaces an existing file, so that a failure
// leaves the old set as it was. A cnotes of an earlier set is removed only once the new
// set without notes is in place.
int WriteDELTASet(const ConvertOptions& options, NEXUSReaderFile& file) {
    std::error_code error;
    std::filesystem::create_directories(options.output, error);
    if (error) {
        std::cerr << "tavik-convert: cannot create the folder " << options.output << ": "
                  << error.message() << "\n";
        return 1;
    }
    bool withNotes = AnyCharacterNote(file.GetData());
    std::string folder = options.output + "/";
    OutputFile chars(folder + "chars");
    OutputFile items(folder + "items");
    OutputFile specs(folder + "specs");
    std::unique_ptr<OutputFile> notes;
    if (withNotes) {
        notes = std::make_unique<OutputFile>(folder + "cnotes");
    }
    std::vector<OutputFile*> outputs = {&chars, &items, &specs};
    if (notes != nullptr) {
        outputs.push_back(notes.get());
    }
    for (OutputFile* output : outputs) {
        if (!output->IsOpen()) {
            std::cerr << "tavik-convert: " << output->Failure() << "\n";
            return 1;
        }
    }
    std::ostringstream unused;
    file.WriteDELTA(chars.Stream(), items.Stream(), specs.Stream(),
                    notes != nullptr ? notes->Stream() : unused, withNotes ? 1 : 0);
    std::string failure;
    for (OutputFile* output : outputs) {
        if (!output->Finish(failure)) {
            std::cerr << "tavik-convert: " << failure << "\n";
            return 1;
        }
    }
    for (OutputFile* output : outputs) {
        if (!output->Replace(failure)) {
            std::cerr << "tavik-convert: " << failure << "\n";
            return 1;
        }
    }
    if (!withNotes) {
        std::filesystem::remove(folder + "cnotes", error);
    }
    return 0;
}

int WriteStandardOutput(const ConvertOptions& options, NEXUSReaderFile& file) {
    WriteOutput(std::cout, options, file);
    errno = 0;
    std::cout.flush();
    if (!std::cout) {
        int code = errno;
        std::cerr << "tavik-convert: cannot write to standard output"
                  << (code != 0 ? std::string(": ") + std::strerror(code) : std::string()) << "\n";
        return 1;
    }
    return 0;
}

int WriteOutputFile(const ConvertOptions& options, NEXUSReaderFile& file) {
    OutputFile output(options.output);
    if (!output.IsOpen()) {
        std::cerr << "tavik-convert: " << output.Failure() << "\n";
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

// Says what failed for an exception out of the readers or writers: memory that could
// not be had, or a file that could not be read or written.
int ReportException(const std::string& file, const std::exception& thrown) {
    bool memory = dynamic_cast<const std::bad_alloc*>(&thrown) != nullptr;
    std::cerr << "tavik-convert: " << file << ": "
              << (memory ? std::string("not enough memory") : std::string(thrown.what())) << "\n";
    return 1;
}

int Run(const ConvertOptions& options) {
    NEXUSReaderFile file;
    try {
        if (LoadInput(options, file) != 0) {
            return 1;
        }
    } catch (const std::exception& thrown) {
        Log.SetSink(nullptr);
        const std::string& input = options.delta.empty() ? options.input : options.delta[0];
        return ReportException(input == "-" ? "standard input" : input, thrown);
    }
    std::string output = options.output.empty() ? "standard output" : options.output;
    try {
        if (options.outputType == "delta") {
            return WriteDELTASet(options, file);
        }
        const int written = options.output.empty() || options.output == "-"
                                ? WriteStandardOutput(options, file)
                                : WriteOutputFile(options, file);
        if (written == 0 && options.check && CheckMatrix(file.GetData()).Findings() > 0) {
            return kCheckFoundSomething;
        }
        return written;
    } catch (const std::exception& thrown) {
        return ReportException(output, thrown);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program's own name, so the parser sees only what the user typed after it.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ConvertOptions options;
    std::string error;
    // A bad command line ends with 2 and the usage on standard error, which lets scripts tell it
    // from a failed conversion, which ends with 1. Help that was asked for goes to standard output
    // and ends with 0.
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
