// Times undo and redo against the edits themselves on one matrix, and measures what the
// edit history holds, for bench/run-history.sh.
//
//   bench-history FILE.nex [RUNS]
//
// Prints, for deleting 100 characters (then characters 1-100 as Do does it, as the editor
// does it, told of every row and able to stop, and stopped halfway) and for pasting a 100 x 100
// block of cells: the best seconds of the edit, its undo and its redo over RUNS rounds; then the
// heap the history holds after 1,000 typed cells, after deleting 100 characters, after clearing a
// 100 x 100 block and after clearing every cell, in bytes per changed cell (the heap in use before
// and after, as the C library counts it, so that cells the matrix itself grows by count
// too).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/DataEdits.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the work once and returns the elapsed time in seconds. The clock is a steady one, so a
// change of the system time during a run cannot distort the figure.
double Seconds(const std::function<void()>& work) {
    Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Adds two counters because the C library keeps them apart: uordblks covers blocks in use in its
// arenas, hblkhd the large blocks it maps separately. With only the first, a big array could go
// uncounted. As doubles, two readings can be subtracted even when the heap shrank.
double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

// Every column but 100 spread over the matrix.
std::vector<int> WithoutHundredColumns(int columns) {
    std::vector<int> order;
    // Step is used as a divisor in the loop, so the matrix needs at least 100 columns.
    const int step = columns / 100;
    for (int c = 0; c < columns; ++c) {
        // Leaves out the middle column of each of the first 100 steps. With 10,000 columns the
        // step is 100, so 50, 150 and so on up to 9950 are dropped and 9,900 remain. With 250
        // columns the step is 2 and 1, 3 up to 199 go; the second test keeps 200 to 249, which
        // would otherwise lose columns beyond the hundred.
        if (c % step != step / 2 || c / step >= 100) {
            order.push_back(c);
        }
    }
    return order;
}

// A 100 x 100 block of pasted text as the paste reads it.
std::vector<std::vector<std::string>> HundredByHundred() {
    static const char* const kValues[] = {"0", "1", "{01}", "?", "-", "(01)"};
    std::vector<std::vector<std::string>> rows(100);
    for (int t = 0; t < 100; ++t) {
        for (int c = 0; c < 100; ++c) {
            // Since 7 leaves 1 when divided by 6, each row starts one value further on than the
            // row above: row 0 with "0", row 1 with "1". Neighbouring cells therefore differ both
            // ways.
            rows[static_cast<std::size_t>(t)].push_back(kValues[(t * 7 + c) % 6]);
        }
    }
    return rows;
}

// The first 100 columns deleted.
std::vector<int> WithoutFirstHundredColumns(int columns) {
    std::vector<int> order;
    for (int c = 100; c < columns; ++c) {
        order.push_back(c);
    }
    return order;
}

// A progress as the editor's window is to the work: told of every row, it stops at step
// `stopAt` (-1 never); with `heap` it keeps the most heap in use at any step (which takes
// longer than the window's step, so it is not timed).
class WatchingProgress : public Progress {
  public:
    WatchingProgress(long long at, bool heap) : stopAt(at), measureHeap(heap) {}
    bool Step(long long, long long) override {
        if (measureHeap) {
            const double heap = HeapInUse();
            peak = heap > peak ? heap : peak;
        }
        return steps++ != stopAt;
    }
    long long steps = 0;
    double peak = 0;

  private:
    long long stopAt;
    bool measureHeap;
};

// The three minimums are kept independently, so the best edit, undo and redo may come from
// different rounds. The huge starting values make the first round replace them.
struct Best {
    double edit = 1e30;
    double undo = 1e30;
    double redo = 1e30;
    void Keep(double e, double u, double r) {
        edit = e < edit ? e : edit;
        undo = u < undo ? u : undo;
        redo = r < redo ? r : redo;
    }
    void Print(const char* name) const {
        std::printf("%-24s %10.5f %10.5f %10.5f %8.3f %8.3f\n", name, edit, undo, redo, undo / edit,
                    redo / edit);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-history FILE.nex [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    NEXUSReaderFile file;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || LoadNEXUS(file, in, argv[1]) != 0) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    Data& data = file.GetData();
    std::printf("matrix: %d taxa x %d characters\n", data.GetNumTaxa(), data.GetNumCharacters());
    std::printf("%-24s %10s %10s %10s %8s %8s\n", "edit", "edit s", "undo s", "redo s", "undo/e",
                "redo/e");

    EditHistory history;
    Best deletion;
    for (int k = 0; k < runs; ++k) {
        std::unique_ptr<EditCommand> edit = std::make_unique<CharactersReorderEdit>(
            file, WithoutHundredColumns(data.GetNumCharacters()));
        const double e = Seconds([&] { history.Perform(std::move(edit)); });
        const double u = Seconds([&] { history.Undo(); });
        const double r = Seconds([&] { history.Redo(); });
        history.Undo();
        deletion.Keep(e, u, r);
    }
    deletion.Print("delete 100 characters");

    // Deleting characters 1-100 as Do does it and as the editor does it, told of every row
    // and able to stop; and stopped halfway, the rows done put back.
    double unwatched = 1e30;
    double watched = 1e30;
    double stoppedHalfway = 1e30;
    double watchedPeak = 0;
    double heapBefore = 0;
    for (int k = 0; k < runs; ++k) {
        auto plain =
            std::make_unique<CharactersReorderEdit>(file, WithoutFirstHundredColumns(10000));
        const double e = Seconds([&] { plain->Do(); });
        plain->Undo();
        plain.reset();
        unwatched = e < unwatched ? e : unwatched;

        auto edit =
            std::make_unique<CharactersReorderEdit>(file, WithoutFirstHundredColumns(10000));
        WatchingProgress progress(-1, false);
        const double w = Seconds([&] { edit->DoUnlessStopped(&progress); });
        edit->Undo();
        watched = w < watched ? w : watched;

        edit.reset();
        heapBefore = HeapInUse();
        auto measured =
            std::make_unique<CharactersReorderEdit>(file, WithoutFirstHundredColumns(10000));
        WatchingProgress heap(-1, true);
        measured->DoUnlessStopped(&heap);
        watchedPeak = heap.peak - heapBefore;
        measured->Undo();

        auto stopped =
            std::make_unique<CharactersReorderEdit>(file, WithoutFirstHundredColumns(10000));
        WatchingProgress halfway(data.GetNumTaxa() / 2, false);
        const double h = Seconds([&] { stopped->DoUnlessStopped(&halfway); });
        stoppedHalfway = h < stoppedHalfway ? h : stoppedHalfway;
    }
    std::printf("%-24s %10.5f\n", "delete chars 1-100", unwatched);
    std::printf("%-24s %10.5f  %.3f x unwatched\n", "  watched, able to stop", watched,
                watched / unwatched);
    std::printf("%-24s %10.5f  %.3f x unwatched\n", "  stopped halfway", stoppedHalfway,
                stoppedHalfway / unwatched);
    std::printf(
        "  heap at its highest while watched: %.0f bytes over the start (%.1f per deleted "
        "cell; the matrix's codes are %.0f bytes)\n",
        watchedPeak, watchedPeak / (100.0 * data.GetNumTaxa()),
        static_cast<double>(data.GetNumTaxa()) * data.GetNumCharacters());

    Best paste;
    for (int k = 0; k < runs; ++k) {
        BadValue bad;
        const double e = Seconds(
            [&] { history.Record(PasteBlock(file, 400, 5000, HundredByHundred(), false, bad)); });
        const double u = Seconds([&] { history.Undo(); });
        const double r = Seconds([&] { history.Redo(); });
        history.Undo();
        paste.Keep(e, u, r);
    }
    paste.Print("paste 100 x 100 cells");

    Best clearing;
    for (int k = 0; k < runs; ++k) {
        std::unique_ptr<EditCommand> edit;
        const double e = Seconds([&] {
            edit = ClearBlock(data, 400, 5000, 499, 5099, "clearing");
            history.Perform(std::move(edit));
        });
        const double u = Seconds([&] { history.Undo(); });
        const double r = Seconds([&] { history.Redo(); });
        history.Undo();
        clearing.Keep(e, u, r);
    }
    clearing.Print("clear 100 x 100 cells");
    history.Clear(true);

    const double beforeClearing = HeapInUse();
    history.Perform(ClearBlock(data, 0, 0, 99, 99, "clearing"));
    const double cleared = HeapInUse() - beforeClearing;
    history.Clear(true);

    const double beforeTyping = HeapInUse();
    for (int k = 0; k < 1000; ++k) {
        const int t = k % data.GetNumTaxa();
        const int c = (k * 37) % data.GetNumCharacters();
        auto edit = std::make_unique<CellEdit>(data, TypingDescription(data, t, c));
        edit->Add(t, c, CellValue::Typed(data, *data.GetAttribute(t, c), 1, 0));
        history.Perform(std::move(edit));
    }
    const double typing = HeapInUse() - beforeTyping;
    history.Clear(true);

    const double beforeDeleting = HeapInUse();
    history.Perform(std::make_unique<CharactersReorderEdit>(
        file, WithoutHundredColumns(data.GetNumCharacters())));
    const double deleting = HeapInUse() - beforeDeleting;
    const double deletedCells = 100.0 * data.GetNumTaxa();
    std::printf("history after 1,000 typed cells: %.0f bytes, %.1f bytes per cell\n", typing,
                typing / 1000.0);
    std::printf(
        "history after deleting 100 characters: %.0f bytes, %.1f bytes per cell "
        "(%.0f cells; a copy of the matrix would be %.0f bytes)\n",
        deleting, deleting / deletedCells, deletedCells,
        static_cast<double>(data.GetNumTaxa()) * (data.GetNumCharacters() + 100) *
            sizeof(Attribute));
    std::printf("history after clearing 100 x 100 cells: %.0f bytes, %.1f bytes per cell\n",
                cleared, cleared / 10000.0);
    history.Clear(true);

    const double beforeClearingAll = HeapInUse();
    history.Perform(
        ClearBlock(data, 0, 0, data.GetNumTaxa() - 1, data.GetNumCharacters() - 1, "clearing"));
    const double clearedAll = HeapInUse() - beforeClearingAll;
    const double allCells = static_cast<double>(data.GetNumTaxa()) * data.GetNumCharacters();
    std::printf("history after clearing every cell: %.0f bytes, %.1f bytes per cell\n", clearedAll,
                clearedAll / allCells);
    return 0;
}
