// tavik-convert: reads a matrix file the way the editor does and writes what it read, for
// people who check or convert files in scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/DELTAReader.h"
#include "formats/Hennig86.h"
#include "formats/ImportFailure.h"
#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"
#include "nexus/Scanner.h"
#include "tools/convert/ConvertOptions.h"
#include "tools/convert/OutputFile.h"

namespace {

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

// The blocks kept as they stood, and the repairs with their places.
void WriteKeptAndRepaired(std::ostream& out, const NEXUSReaderFile& file) {
    const std::vector<KeptBlock>& kept = file.GetKeptBlocks();
    if (!kept.empty()) {
        out << "kept blocks: " << kept.size() << " (";
        for (std::size_t k = 0; k < kept.size(); ++k) {
            // The separator goes before each name but the first, so the list has no trailing comma
            // before the closing bracket.
            out << (k > 0 ? ", " : "") << kept[k].name;
        }
        out << ")\n";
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
    // Not const, unlike in the summary and the dump, because it is the object the Hennig86, HTML,
    // RTF and table writers are called on.
    Data& data = file.GetData();
    const std::string& type = options.outputType;
    if (type == "dump") {
        WriteDump(out, file);
    } else if (type == "nexus") {
        file.Write(out);
    } else if (type == "hennig86") {
        // The option is phrased the opposite way from the writer's parameter, hence the negation:
        // missingPolymorphisms set passes false.
        data.WriteHennig86(out, !options.missingPolymorphisms);
    } else if (type == "html") {
        data.WriteHTML(out, options.output.c_str());
    } else if (type == "rtf") {
        data.WriteCharacterReport(out, options.includeNotes, options.layout);
    } else if (type == "table") {
        data.WriteText(out, options.separator, options.columnTitles);
    } else {
        // Reached for every type name not matched above. "delta" does not come here, since Run
        // sends it to WriteDELTASet first.
        WriteSummary(out, file);
    }
}

// Writes up to two messages. The short one with the offending token is left out when copyLog is
// set, as the log then goes to standard error as well; the file:line:column one is written either
// way. The returned 1 is a failure status, which LoadFile does not use because it returns its own.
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

// True when the first token of the stream is xread (any case); the stream is rewound.
bool StartsWithXread(std::istream& in) {
    Scanner scanner;
    scanner.SetInput(in);
    // The token's text is compared only when the scanner reports a word, so an empty file or one
    // that opens with another kind of token gives false.
    bool xread =
        scanner.GetToken(0) == Scanner::kWord && EqualIgnoringCase(scanner.GetTokenText(), "xread");
    // Scanning a very short file can run into its end and leave the stream in a failed state, in
    // which seekg would do nothing. The state is therefore cleared first, so that the loader
    // called next reads from the first byte.
    in.clear();
    in.seekg(0);
    return xread;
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

int LoadFile(const ConvertOptions& options, NEXUSReaderFile& file) {
    // Opened in binary so that line ends reach the loaders as they stand in the file.
    std::ifstream in(options.input, std::ios::binary);
    if (!in) {
        std::cerr << "tavik-convert: cannot open " << options.input << ": " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    // The format is chosen by content, not by the file's extension: a first token of xread means
    // Hennig86, and anything else is tried as NEXUS.
    if (StartsWithXread(in)) {
        int code = LoadHennig86(file, in, options.input.c_str());
        if (code != 0) {
            if (!options.copyLog) {
                std::cerr << "Error importing file\n";
            }
            ReportImportFailure(code);
            return 1;
        }
        return 0;
    }
    ReadingOptions reading;
    reading.repair = options.repair;
    int code = LoadNEXUS(file, in, options.input.c_str(), reading);
    // -1 is kept apart from the other codes: it means the file does not start as NEXUS, so the
    // message uses the fixed place 1:1 instead of a recorded error position.
    if (code == -1) {
        if (!options.copyLog) {
            std::cerr << "Invalid file\n";
        }
        std::cerr << options.input << ":1:1: not a NEXUS file: the first token must be #NEXUS\n";
        return 1;
    }
    if (code != 0) {
        ReportParseError(options, file);
        // The hint proposes running again with --repair, which is of no use when this run already
        // had that option.
        if (!options.repair) {
            std::string hint = SuggestRepairs(options.input.c_str(), "tavik-convert --repair");
            if (!options.copyLog) {
                std::cerr << hint;
            }
        }
        return 1;
    }
    return 0;
}

// Reads the input named by the options into `file`. 0, or 1 with the messages written.
int LoadInput(const ConvertOptions& options, NEXUSReaderFile& file) {
    ConvertLogSink sink(options.copyLog);
    Log.SetSink(&sink);
    int result =
        options.delta.empty() ? LoadFile(options, file) : LoadDELTASet(options, file, sink);
    // The sink is a local object, so the log must let go of it before this function returns. The
    // result is held in a variable for that reason, and anything that needs the kept text, such as
    // LinesFrom, has to run inside the loaders.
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

// FOLDER/specs, chars, items and, when a character has a note, cnotes: all written in
// full before any replaces an existing file.
int WriteDELTASet(const ConvertOptions& options, NEXUSReaderFile& file) {
    std::error_code error;
    // A folder that already exists is not an error, and missing parent folders are made too. The
    // overload with an error code reports failure through `error` instead of throwing.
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
    // Stays null when no character has a note; the loops below carry that null in their lists and
    // skip it.
    std::unique_ptr<OutputFile> notes;
    if (withNotes) {
        notes.reset(new OutputFile(folder + "cnotes"));
    }
    // Each output must be open before WriteDELTA runs, since it writes to several of them in one
    // call. Returning here drops the uncommitted files through their destructors.
    for (OutputFile* output : {&chars, &items, &specs, notes.get()}) {
        if (output != nullptr && !output->IsOpen()) {
            std::cerr << "tavik-convert: cannot write in " << options.output << ": "
                      << std::strerror(errno) << "\n";
            return 1;
        }
    }
    // WriteDELTA takes a stream for the notes in any case, so this one stands in when there is no
    // cnotes file, and its text is dropped.
    std::ostringstream unused;
    file.WriteDELTA(chars.Stream(), items.Stream(), specs.Stream(),
                    notes != nullptr ? notes->Stream() : unused, withNotes ? 1 : 0);
    std::string failure;
    for (OutputFile* output : {&chars, &items, &specs, notes.get()}) {
        if (output != nullptr && !output->Commit(failure)) {
            std::cerr << "tavik-convert: " << failure << "\n";
            return 1;
        }
    }
    return 0;
}

// Loads the input completely before any output is opened, so an input that cannot be read leaves
// an existing output file as it was. It returns the exit status: 0, or 1 once a step has failed.
int Run(const ConvertOptions& options) {
    NEXUSReaderFile file;
    if (LoadInput(options, file) != 0) {
        return 1;
    }
    // Tested before the standard output case because this type writes a folder of files:
    // options.output names that folder, and "-" has no special meaning for it.
    if (options.outputType == "delta") {
        return WriteDELTASet(options, file);
    }
    if (options.output.empty() || options.output == "-") {
        WriteOutput(std::cout, options, file);
        // Buffered text may fail only when it is pushed out, for example on a full disk, so the
        // flush has to come before the stream's state is turned into the exit status.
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
    // Without a successful Commit the target is not replaced, so an early return between opening
    // and this point leaves no partial output.
    if (!output.Commit(failure)) {
        std::cerr << "tavik-convert: " << failure << "\n";
        return 1;
    }
    return 0;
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
