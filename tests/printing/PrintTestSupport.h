#ifndef TAVIK_TESTS_PRINTING_PRINTTESTSUPPORT_H
#define TAVIK_TESTS_PRINTING_PRINTTESTSUPPORT_H

#include <string>

#include "EditorTestSupport.h"

// Helpers of the printing and print preview tests.

// The Windows path of `name` in the folder where the tests leave their jobs for the render
// check.
std::string OutputFile(const std::string& name);

// A matrix of `characters` x `taxa` with the taxa "Taxon_1", ... and a note on cell (0, 1).
std::string MatrixText(int characters, int taxa);

// Counts the occurrences of `part` in `text`.
int Count(const std::string& text, const std::string& part);

// EditorFixture that opens generated matrices from a temporary folder.
class PrintFixture : public EditorFixture {
  protected:
    // Opens the matrix NAME.nex of `characters` x `taxa` (MatrixText); its view.
    TavikView* OpenGenerated(const std::string& name, int characters, int taxa);

    wintest::TemporaryFolder folder;
};

#endif
