// Times the writers and the DELTA import on one input, for bench/run-formats.sh.
//
//   bench-formats write FILE.nex OUTDIR [RUNS [WRITER]]
//       loads the NEXUS file once, then writes it as NEXUS, Hennig86, HTML, RTF, a table
//       and a DELTA set into OUTDIR (only WRITER when given: nexus, hennig86, html, rtf,
//       table or delta, for profiling one of them); prints one line per writer: name, best
//       seconds of RUNS, bytes (for DELTA those of its three files). Each run writes new
//       files, as a save does (the editor writes beside the old file and then puts the new
//       one in its place): the output of the run before is removed first, untimed, so the
//       time is the writer's and not that of the system freeing the old file's pages.
//   bench-formats delta CHARS ITEMS SPECS [RUNS]
//       imports the DELTA set RUNS times; prints the best seconds, taxa and characters
//   bench-formats scan FILE [RUNS]
//       the floor: every byte of the file through an ifstream's stream buffer
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "formats/DELTAReader.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

namespace {

using Clock = std::chrono::steady_clock;

// The best wall time of `runs` calls of `work`, in seconds; `prepare` (when given) runs
// before each call, untimed.
double BestOf(int runs, const std::function<void()>& work,
              const std::function<void()>& prepare = nullptr) {
    double best = 1e30;
    for (int k = 0; k < runs; ++k) {
        if (prepare) {
            prepare();
        }
        Clock::time_point start = Clock::now();
        work();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = seconds < best ? seconds : best;
    }
    return best;
}

long FileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<long>(in.tellg()) : -1;
}

int TimeWriters(const char* input, const std::string& folder, int runs, const std::string& only) {
    NEXUSReaderFile file;
    std::ifstream in(input, std::ios::binary);
    if (!in || LoadNEXUS(file, in, input) != 0) {
        std::fprintf(stderr, "cannot load %s\n", input);
        return 1;
    }
    Data& data = file.GetData();
    struct Writer {
        const char* name;
        const char* extension;
        std::function<void(std::ostream&)> write;
    };
    const Writer writers[] = {
        {"nexus", "nex", [&](std::ostream& out) { file.Write(out); }},
        {"hennig86", "ss", [&](std::ostream& out) { data.WriteHennig86(out, true); }},
        {"html", "html", [&](std::ostream& out) { data.WriteHTML(out, nullptr); }},
        {"rtf", "rtf", [&](std::ostream& out) { data.WriteCharacterReport(out, true, 1); }},
        {"table", "txt", [&](std::ostream& out) { data.WriteText(out, '\t', true); }},
    };
    for (const Writer& writer : writers) {
        if (!only.empty() && only != writer.name) {
            continue;
        }
        std::string path = folder + "/out." + writer.extension;
        double seconds = BestOf(
            runs,
            [&]() {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                writer.write(out);
            },
            [&]() { std::remove(path.c_str()); });
        std::printf("%s %.6f %ld\n", writer.name, seconds, FileSize(path));
    }
    if (!only.empty() && only != "delta") {
        return 0;
    }
    const std::string chars = folder + "/chars";
    const std::string items = folder + "/items";
    const std::string specs = folder + "/specs";
    double seconds = BestOf(
        runs,
        [&]() {
            std::ofstream charsOut(chars, std::ios::binary | std::ios::trunc);
            std::ofstream itemsOut(items, std::ios::binary | std::ios::trunc);
            std::ofstream specsOut(specs, std::ios::binary | std::ios::trunc);
            std::ostringstream notes;
            file.WriteDELTA(charsOut, itemsOut, specsOut, notes, 0);
        },
        [&]() {
            for (const std::string& path : {chars, items, specs}) {
                std::remove(path.c_str());
            }
        });
    std::printf("delta %.6f %ld\n", seconds, FileSize(chars) + FileSize(items) + FileSize(specs));
    return 0;
}

int TimeDELTAImport(const char* chars, const char* items, const char* specs, int runs) {
    int taxa = 0;
    int characters = 0;
    int code = 0;
    double seconds = BestOf(runs, [&]() {
        Data data;
        code = data.ImportDELTA(chars, items, specs, nullptr);
        taxa = data.GetNumTaxa();
        characters = data.GetNumCharacters();
    });
    if (code != 0) {
        std::fprintf(stderr, "the DELTA import failed with %d\n", code);
        return 1;
    }
    std::printf("delta %.6f %d %d\n", seconds, taxa, characters);
    return 0;
}

int TimeScan(const char* path, int runs) {
    long blanks = 0;
    double seconds = BestOf(runs, [&]() {
        std::ifstream in(path, std::ios::binary);
        std::streambuf* buffer = in.rdbuf();
        blanks = 0;
        for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
            blanks += (c == ' ' || c == '\t' || c == '\n' || c == '\r');
        }
    });
    std::printf("scan %.6f %ld\n", seconds, blanks);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc >= 4 && argc <= 6) {
        return TimeWriters(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : 3,
                           argc == 6 ? argv[5] : "");
    }
    if (mode == "delta" && (argc == 5 || argc == 6)) {
        return TimeDELTAImport(argv[2], argv[3], argv[4], argc == 6 ? std::atoi(argv[5]) : 3);
    }
    if (mode == "scan" && (argc == 3 || argc == 4)) {
        return TimeScan(argv[2], argc == 4 ? std::atoi(argv[3]) : 5);
    }
    std::fprintf(stderr,
                 "usage: bench-formats write FILE.nex OUTDIR [RUNS [WRITER]]\n"
                 "       bench-formats delta CHARS ITEMS SPECS [RUNS]\n"
                 "       bench-formats scan FILE [RUNS]\n");
    return 2;
}
