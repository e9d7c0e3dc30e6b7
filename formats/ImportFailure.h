#ifndef TAVIK_FORMATS_IMPORTFAILURE_H
#define TAVIK_FORMATS_IMPORTFAILURE_H

#include <string>

// What the last failed import found wrong, in words and with its place, for the message a
// caller shows beside the importer's error number. The importers set it when they fail
// and clear it when they start; it is shared by the whole program (imports run on one
// thread).
struct ImportFailure {
    std::string file;  // the file that was being read ("" when unknown)
    int line = 0;      // 1-based line of the trouble, 0 when it has no line
    int column = 0;    // 1-based column, 0 when it has none
    std::string what;  // one sentence without a final full stop
};

// The record of the last failure; empty `what` when the last import succeeded.
const ImportFailure& GetImportFailure();
void ClearImportFailure();
void SetImportFailure(const std::string& file, int line, int column, const std::string& what);

#endif
