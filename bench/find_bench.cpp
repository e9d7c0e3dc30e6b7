// Times Find over every cell of a 1,000 x 10,000 matrix (a value no cell holds, so that
// the search looks at all of them), by rows and by columns, the taxon-name search, and the
// matrix check, against the floor: one plain pass reading every cell's states in row
// order. For bench/run-find.sh.
//
//   bench-find [TAXA CHARACTERS [RUNS]]
//
// Prints the best seconds of each over RUNS rounds and its ratio to the floor.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "formats/MatrixCheck.h"
#include "model/MatrixSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

double BestSeconds(int runs, const std::function<void()>& work) {
    double best = 1e9;
    for (int k = 0; k < runs; ++k) {
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Cells 0, 1, polymorphic, uncertain, missing and gap spread over the matrix; state 2 is
// a symbol no cell holds.
void Fill(Data& data) {
    data.SetSymbols("012");
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        Taxon* taxon = data.GetIthTaxon(t);
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            switch ((t * 7 + c) % 6) {
                case 0:
                case 1:
                    taxon->SetCell(c, 1L << ((t + c) % 2), Attribute::kStateSet, 0);
                    break;
                case 2:
                    taxon->SetCell(c, 3, Attribute::kStateSet, Attribute::kPolymorphic);
                    break;
                case 3:
                    taxon->SetCell(c, 3, Attribute::kStateSet, Attribute::kUncertain);
                    break;
                case 4:
                    taxon->SetCell(c, kMissingOrGap, Attribute::kMissing, 0);
                    break;
                default:
                    taxon->SetCell(c, kMissingOrGap, Attribute::kInapplicable, 0);
                    break;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int taxa = argc > 2 ? std::atoi(argv[1]) : 1000;
    const int characters = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    Data data;
    data.NewMatrix(taxa, characters);
    Fill(data);
    unsigned long long sum = 0;
    const double floor = BestSeconds(runs, [&] {
        for (int t = 0; t < taxa; ++t) {
            const Taxon* taxon = data.GetIthTaxon(t);
            for (int c = 0; c < characters; ++c) {
                const Attribute* cell = taxon->PeekAttribute(c);
                sum += cell != nullptr ? cell->GetStateBits() : 0;
            }
        }
    });
    CellPattern absent;
    if (!ParseCellPattern(data, "2", absent)) {
        std::fprintf(stderr, "the pattern did not parse\n");
        return 1;
    }
    int found = 0;
    const auto search = [&](bool byColumns) {
        return BestSeconds(runs, [&] {
            int row = -1;
            int col = -1;
            found += FindCell(data, absent, byColumns, row, col) ? 1 : 0;
        });
    };
    const double rows = search(false);
    const double columns = search(true);
    const double names = BestSeconds(runs, [&] { found += FindTaxon(data, "no such", -1) >= 0; });
    long long findings = 0;
    const double check = BestSeconds(runs, [&] { findings += CheckMatrix(data).Findings(); });
    std::printf("matrix %d x %d (%lld cells), best of %d runs (checksum %llu, %d found)\n", taxa,
                characters, static_cast<long long>(taxa) * characters, runs, sum, found);
    std::printf("  %-28s %8.3f s\n", "floor (read every cell)", floor);
    const auto line = [floor](const char* what, double seconds) {
        std::printf("  %-28s %8.3f s  %6.1f x floor\n", what, seconds, seconds / floor);
    };
    line("find a cell, by rows", rows);
    line("find a cell, by columns", columns);
    line("find a taxon name", names);
    line("check the matrix", check);
    return findings >= 0 ? 0 : 1;
}
