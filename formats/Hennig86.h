#ifndef TAVIK_FORMATS_HENNIG86_H
#define TAVIK_FORMATS_HENNIG86_H

#include <istream>
#include <ostream>
#include <string>

class Data;
class NEXUSReaderFile;

// Hennig86 files: the xread matrix of the Hennig86 parsimony program (also read by NONA,
// Pee-Wee and TNT). Hennig86.cpp defines Data::WriteHennig86 and Data::ImportHennig86.

// Import error numbers besides those of the state-set reader (ErrorMessages.h).
enum Hennig86ImportError {
    kHennig86NotXread = 1,     // the first word is not xread
    kHennig86BadHeading = 2,   // the title or the dimensions are not as expected
    kHennig86MissingName = 3,  // a taxon name is missing where one is expected
    kHennig86ShortRow = 4,     // the file ends inside a row of the matrix
    kHennig86StateTooHigh = 5  // a cell names a state past the 26 a character can hold
};

// Writes a taxon name as one Hennig86 word: quoted (with doubled single quotes) unless it
// starts with an ASCII letter and holds only ASCII letters, digits, blanks, "_" and ".";
// a name that needs no quotes has its blanks written as "_". A null name counts as empty.
void OutputHennig86String(const char* name, std::ostream& out);
// The same word appended to `out`.
void AppendHennig86String(const char* name, std::string& out);

// The one-character Hennig86 symbol of state k: the digits for 0 to 9 and the letters A
// to V for 10 to 31 (the convention of the programs that read more than ten states).
char Hennig86StateSymbol(int k);

// Reads Hennig86 text into the empty matrix `data`, as Data::ImportHennig86 does for a
// file; `fileName` only names the input in the failure record (ImportFailure.h). Returns
// 0 or the error number; progress lines go to the reading log.
int ImportHennig86(Data& data, std::istream& in, const char* fileName);

// Imports a Hennig86 file into a new document's file object, for the editor and the
// converter alike: the log gets the "Import Hennig86" line naming the file, the matrix is
// read and finished (FinishImportedMatrix: sizes, completed states, the "Imported" line).
// On failure the log gets "Error importing file" and the error number is returned; 0 on
// success.
int LoadHennig86(NEXUSReaderFile& file, std::istream& in, const char* fileName);

#endif
