// The steps every import shares: its opening log line and the finishing of the matrix.
#include "formats/ImportedMatrix.h"

#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

void LogImportStart(const char* format, std::initializer_list<const char*> files) {
    Log << "Import " << format;
    const char* separator = " ";
    for (const char* name : files) {
        // A skipped name leaves the separator alone, so the first name written follows a blank,
        // not a comma: null, "a", "b" ends the line with "a", "b".
        if (name == nullptr || name[0] == '\0') {
            continue;
        }
        Log << separator << "\"" << name << "\"";
        separator = ", ";
    }
    Log << "\n";
}

void FinishImportedMatrix(NEXUSReaderFile& file) {
    Data& data = file.GetData();
    // The sizes are counted from the matrix as read, not taken from a heading.
    file.SetNumChar(data.GetNumCharacters());
    file.SetNumTaxa(data.GetNumTaxa());
    file.ValidateCharacterMatrix();
    Log << "Imported " << data.GetNumTaxa() << " taxa and " << data.GetNumCharacters()
        << " characters\n";
}
