#ifndef TAVIK_FORMATS_IMPORTEDMATRIX_H
#define TAVIK_FORMATS_IMPORTEDMATRIX_H

#include <initializer_list>

class NEXUSReaderFile;

// The steps every import shares, whoever runs it (the editor's import commands or the
// converter), so that an imported matrix is the same wherever it was read.

// Writes the line that opens an import to the reading log: "Import " and `format`, then
// each file name that is not null or empty in double quotes, separated by commas.
void LogImportStart(const char* format, std::initializer_list<const char*> files);

// Finishes a matrix that an importer has read into `file`: the parser part is told the
// numbers of taxa and characters, the states of every character are completed from its
// cells (ValidateCharacterMatrix) and the log gets "Imported N taxa and M characters".
void FinishImportedMatrix(NEXUSReaderFile& file);

#endif
