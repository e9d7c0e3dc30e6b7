/*
 * Keeps a single record that is overwritten in place, so a reference from the getter also shows
 * later clears and failures.
 */
#include "formats/ImportFailure.h"

namespace {

ImportFailure lastFailure;

}  // namespace

const ImportFailure& GetImportFailure() {
    return lastFailure;
}

void ClearImportFailure() {
    lastFailure = ImportFailure();
}

void SetImportFailure(const std::string& file, int line, int column, const std::string& what) {
    lastFailure.file = file;
    lastFailure.line = line;
    lastFailure.column = column;
    lastFailure.what = what;
}
