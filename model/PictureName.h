#ifndef TAVIK_MODEL_PICTURENAME_H
#define TAVIK_MODEL_PICTURENAME_H

#include <string>

// The bytes of a picture's file name in a matrix. A matrix keeps each name as the bytes its
// file held; the files other programs write hold ASCII names mostly, else names in their
// ANSI code page, and a name neither holds (a Japanese name on a Western system) is kept
// as UTF-8. These rules tell which of the two a name's bytes are, and choose the bytes a
// new name is stored as; the conversions themselves are the windows' (editor/).

// True when `stored` is to be read as UTF-8: valid UTF-8 holding a byte beyond ASCII. An
// 8-bit code page's name is almost never valid UTF-8 by chance, so any other name is read
// in the ANSI code page, as it always was.
bool PictureNameIsUtf8(const char* stored);

// The bytes to store for a name given as `utf8`, with `ansi` its form in the ANSI code
// page, or null when the code page cannot hold it exactly. The ANSI form is kept as names
// always were, unless the matrix's texts are UTF-8 (one ANSI byte would make the file's
// other texts read as ANSI) or the ANSI bytes would be taken for UTF-8 when read again;
// UTF-8 otherwise.
std::string PictureNameToStore(const std::string& utf8, const std::string* ansi, bool matrixIsUtf8);

#endif
