// Helpers of the printing and print preview tests.
#include "PrintTestSupport.h"

#include <sstream>

// Builds a small NEXUS matrix as text, saves it in the fixture's temporary folder and opens it
// through the editor, while print jobs go to a folder fixed at compile time.
std::string OutputFile(const std::string& name) {
    return WindowsPath(std::string(TAVIK_PRINT_OUTPUT_DIR) + "/" + name);
}

std::string MatrixText(int characters, int taxa) {
    std::ostringstream text;
    text << "#NEXUS\nBEGIN TAXA;\n\tDIMENSIONS NTAX=" << taxa << ";\n\tTAXLABELS";
    for (int t = 1; t <= taxa; ++t) {
        text << " Taxon_" << t;
    }
    text << ";\nEND;\nBEGIN CHARACTERS;\n\tDIMENSIONS NCHAR=" << characters
         << ";\n\tFORMAT SYMBOLS=\"01\";\n\tMATRIX\n";
    for (int t = 1; t <= taxa; ++t) {
        text << "\tTaxon_" << t << ' ';
        for (int c = 0; c < characters; ++c) {
            // Taxa count from 1 and characters from 0, so Taxon_1 reads 1010... and Taxon_2
            // 0101...
            text << ((t + c) % 2);
        }
        text << '\n';
    }
    // NEXUS counts from 1, so this marks cell (0, 1), whose state is 0.
    text << "\t;\nEND;\nBEGIN NOTES;\n\tTEXT TAXON=1 CHARACTER=2 TEXT='seen';\nEND;\n";
    return text.str();
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    // Resumes past each match, so "aa" counts once in "aaa"; `part` must not be empty, or the
    // search never advances.
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TavikView* PrintFixture::OpenGenerated(const std::string& name, int characters, int taxa) {
    const std::string path = folder.File(name + ".nex");
    wintest::WriteFileBytes(path, MatrixText(characters, taxa));
    TavikDoc* document = OpenMatrix(path);
    EXPECT_NE(document, nullptr) << LogText();
    return document != nullptr ? document->GetView() : nullptr;
}
