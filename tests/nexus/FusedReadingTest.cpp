// The fused reading of matrix rows (plain cells straight into the rows as codes) against
// the reading of every cell through StoreCharacterStateSet: both must give the same
// matrix, the same repairs and the same failure, with its line, column and token.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nexus/ErrorMessages.h"
#include "tests/TestSupport.h"

namespace {

// A document that takes every cell one at a time.
class CellByCellFile : public NEXUSReaderFile {
  public:
    // With null for every row the reader gets no place to put codes straight into, so plain cells
    // too take the way through StoreCharacterStateSet.
    CellCode* CellCodesOfRow(int, int, int) override { return nullptr; }
};

// Everything a reading gives: the result, the failure's place and token, the repairs and
// every cell with its states and characters.
std::string Outcome(NEXUSReaderFile& file, const std::string& text, bool repair) {
    ReadingOptions options;
    options.repair = repair;
    CapturedLog log;
    std::ostringstream out;
    // The load must run before the place and the token are asked for; in one chain this rests on
    // << evaluating its operands from left to right, as C++17 guarantees.
    out << "result " << LoadText(file, text, options) << " at " << file.GetErrorLine() << ":"
        << file.GetErrorColumn() << " \"" << GetOffendingToken() << "\"\n";
    for (const ReadingRepair& made : file.GetRepairs()) {
        out << "repair " << made.line << ":" << made.column << " " << made.text << "\n";
    }
    // The matrix is printed whatever LoadText returned, so two failed readings must also leave the
    // same partial data behind.
    const Data& data = file.GetData();
    out << "symbols " << data.GetSymbols() << "\n";
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        out << data.GetNumStates(c) << " ";
    }
    out << "\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        // A null name is printed as "-", since streaming a null char pointer is undefined.
        out << (data.GetIthTaxonName(t) != nullptr ? data.GetIthTaxonName(t) : "-") << ":";
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            const Attribute* cell = data.GetAttribute(t, c);
            // The type, or -1 where there is no Attribute, tells apart cells that print alike but
            // are held differently.
            out << " " << data.GetAttributeAsString(t, c, true, true) << "/"
                << (cell != nullptr ? cell->GetType() : -1);
        }
        out << "\n";
    }
    return out.str();
}

void ExpectSameReadings(const std::string& text, bool repair) {
    NEXUSReaderFile fused;
    CellByCellFile oneByOne;
    // This outcome is a finished string before the other reading starts: GetOffendingToken takes
    // no file, so it has to be asked before another text is loaded.
    const std::string expected = Outcome(oneByOne, text, repair);
    EXPECT_EQ(Outcome(fused, text, repair), expected);
}

// The dimensions are fixed, so the rows alone decide whether the matrix is complete: a last row "b
// 0120" meets the semicolon after four of its six cells, and the third taxon never comes.
std::string Matrix(const std::string& format, const std::string& rows) {
    return "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=3 NCHAR=6;\nFORMAT " + format + ";\nMATRIX\n" +
           rows + "\n;\nEND;\n";
}

TEST(FusedReading, GivesWhatReadingCellByCellGives) {
    // Plain cells are mixed with what interrupts a run of them: blanks, line ends, comments, sets
    // in brackets, match characters and unknown symbols. Some rows are wrong on purpose: in the
    // second INTERLEAVE case "a 0120" follows "a 012", which makes seven cells where six are
    // declared.
    const struct {
        const char* format;
        const char* rows;
    } cases[] = {
        {"SYMBOLS=\"012\"", "a 012012\nb 0 1\t2 ?-0\nc 01\n2\r\n012"},
        {"SYMBOLS=\"012\"", "a 0(01)2{12}0[note]1\nb ( 0 1 )?-[x] 0 12\nc 00000 0"},
        {"SYMBOLS=\"012\" MATCHCHAR=.", "a 012012\nb ..2.(.1)0\nc 1.....\n"},
        {"SYMBOLS=\"012\" MISSING=X GAP=Y", "a 0X2Y01\nb XXXXXX\nc YYYYYY"},
        {"SYMBOLS=\"0123456789ABCDEFGHIJKLMNOPQRS\"", "a 0123AB\nb 01234R\nc 0"},
        {"SYMBOLS=\"012\"", "a 012012\nb 0120"},
        {"SYMBOLS=\"012\"", "a 012012\nb 01201x\nc 012012"},
        {"SYMBOLS=\"012\" INTERLEAVE", "a 012\nb 120\nc 201\n\nc 012\r\na 1 2 0\nb 20(12)"},
        {"SYMBOLS=\"012\" INTERLEAVE", "a 012\nb 120\nc 201\n\na 0120\nb 012\nc 012"},
        {"DATATYPE=DNA", "a ACGTRY\nb acgt-?\nc NNNNNN"},
        {"DATATYPE=DNA INTERLEAVE", "a ACG\nb acg\nc N-?\n\na TT{AG}\nb tta\nc ---"},
        {"SYMBOLS=\"01\"", "a 012345\nb 678901\nc 0101(23)"},
        {"SYMBOLS=\"01\"", "a 010101\na 101010\nb 000000"},
    };
    // Inputs that end inside a row: the failure is placed at the last cell read.
    const std::string head = "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=2 NCHAR=6; FORMAT";
    // Matrix() would close these texts with a semicolon and END, so they are built by hand. The
    // first ends in two blanks, which sets the last cell apart from the end of the text.
    const std::string cut[] = {
        head + ";\nMATRIX\na 010101\nb 0110  ",
        head + " INTERLEAVE;\nMATRIX\na 010\nb 01",
        head + ";\nMATRIX\na 010101\nb 01\n10",
    };
    for (bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "with repairs" : "strict");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.rows);
            ExpectSameReadings(Matrix(c.format, c.rows), repair);
        }
        for (const std::string& text : cut) {
            SCOPED_TRACE(text);
            ExpectSameReadings(text, repair);
        }
    }
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, not a failure; the caller has to notice.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                // The name is copied into a string here, as the next readdir may overwrite the
                // entry.
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    // readdir promises no order; sorting makes runs over the same files alike.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FusedReading, GivesWhatReadingCellByCellGivesForEveryCorpusFile) {
    const std::string corpus = CorpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the shared corpus is not there";
    }
    int files = 0;
    for (const std::string& name : FilesIn(corpus + "/nexus")) {
        SCOPED_TRACE(name);
        const std::string text = ReadFileText(corpus + "/nexus/" + name);
        ExpectSameReadings(text, false);
        ExpectSameReadings(text, true);
        ++files;
    }
    // Without this count an empty or unreadable folder would pass with nothing compared; at least
    // 31 files must have been read.
    EXPECT_GT(files, 30);
}

}  // namespace
