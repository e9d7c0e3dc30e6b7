#ifndef TAVIK_FORMATS_DELTAREADER_H
#define TAVIK_FORMATS_DELTAREADER_H

#include <cstddef>
#include <string>

class Data;
class NEXUSReaderFile;

// The DELTA import: small readers that each find one entry of one directive in one file,
// and the import that builds a matrix from a characters file, an items file and a
// specifications file. DELTAReader.cpp defines Data::ImportDELTA.
//
// Every reader below opens its file, reads it once and closes it. The import does not
// call them once per entry: it reads each file once, indexes it, and asks the index,
// which gives the same answers, so importing takes time in proportion to the files.

// Results of the readers.
enum DELTAReadError {
    kDELTACannotOpen = -1,   // the file cannot be opened
    kDELTANoDirective = -2,  // the directive is not in the file
    kDELTANoEntry = -3       // the entry asked for is not there
};

// Sizes of the caller's buffers for reader results (terminator included).
constexpr int kDELTATextSize = 256;
constexpr int kDELTAItemSize = 1024;

// String helpers on NUL-terminated text. Blanks are spaces and tabs.
// True when the text holds blanks only (also for the empty text).
bool empty(const char* text);
// Replaces every `from` in `text` by `to`, in place; returns `text`.
char* change(char from, char to, char* text);
// The number of occurrences of `c` in `text`.
int CharCount(char c, const char* text);
// Cuts `text` after its last non-blank and returns a pointer to its first non-blank, in
// the same buffer.
char* trim(char* text);

// The readers. Numbers n, k and s count from 1. Text results are copied into `result`,
// which must hold kDELTATextSize characters (kDELTAItemSize for ReadItem).

// The first line holding "*SHOW" (else the first holding "*HEADING") whose rest after the
// directive name is not blank: that rest, leading blank included. 0, or -3 when there is
// none.
int ReadTitle(const char* specs, char* result);
// The number of "#" signs after the line holding "*ITEM DESCRIPTIONS".
int CountItems(const char* items);
// The number of "#" signs after the line holding "*CHARACTER LIST" or
// "*CHARACTER DESCRIPTIONS".
int CountChars(const char* chars);
// The n-th line holding "#" after the items directive: its text after the "#", leading
// blanks removed, cut at its last "/". Returns n, or -3.
int ReadName(const char* items, int n, char* result);
// The DELTA type code of character n: "UM" unless "*CHARACTER TYPES" says otherwise (the
// last entry covering n wins). Returns n, or -2 without that directive.
int ReadType(const char* specs, int n, char* result);
// Reads one piece of the type directive: each blank-separated entry "first[-last],CODE"
// covering n copies its code into `result`. Returns the number of entries that covered n.
int ParseTypes(int n, char* result, const char* text);
// The name of character n in the character list: the text of the n-th "#...." entry
// after its first ".", cut at its last "/", trimmed. A "*" between entries ends the list.
// Returns n, or -3.
int ReadChar(const char* chars, int n, char* result);
// The number of lines holding "/" after character n's entry, up to the next blank line.
int CountStates(const char* chars, int n);
// The text of state s of character n. Returns n, or -3.
int ReadState(const char* chars, int n, int s, char* result);
// The value of character k in item n, comments included. Returns n, or -3 with "U".
int ReadItem(const char* items, int n, int k, char* result);

// The largest file and the longest line the import reads. Real DELTA sets stay far
// below both (their lines are a few dozen characters long); a larger input (a device, a
// wrong file) is refused before it fills memory.
constexpr std::size_t kDELTAFileLimit = 256u << 20;
constexpr std::size_t kDELTALineLimit = 1u << 20;

// One input file of a DELTA data set, read in whole.
struct DELTAFile {
    std::string name;     // for messages
    bool opened = false;  // false: the readers answer -1
    std::string text;
    std::string problem;  // why a file that exists was not read ("" when it was, or is absent)
};

// Reads the whole file; `file.opened` tells whether it could be opened and read within
// the limits above, and `file.problem` why not when the file is there.
void ReadDELTAFile(const char* path, DELTAFile& file);
// The same for a file the caller opened (`in`, binary), named `name` in messages; a
// stream that did not open leaves the file unopened.
void ReadDELTAFile(std::istream& in, const char* name, DELTAFile& file);

// Builds the matrix from the three files (the notes are not read). Returns 0, 1 when the
// items or characters cannot be counted, or the negative result of the reader that failed.
// Progress goes to the reading log, on failure with "Error = " and the result; a failure
// is also described in the import failure record (ImportFailure.h). On failure the taxa and
// characters read so far stay in the matrix, every cell filled.
int ImportDELTA(Data& data, const DELTAFile& chars, const DELTAFile& items, const DELTAFile& specs);

// Imports a DELTA data set into a document's file object, for the editor and the converter
// alike: the log gets the "Import DELTA" line naming the files, then the import's own
// lines; a matrix read without error is finished (FinishImportedMatrix: sizes, completed
// states, the "Imported" line). Returns what ImportDELTA returns.
int LoadDELTA(NEXUSReaderFile& file, const char* chars, const char* items, const char* specs,
              const char* notes);
// The same for files the caller has read (ReadDELTAFile), named by their `name`; the notes
// file is only named ("" or null for none).
int LoadDELTA(NEXUSReaderFile& file, const DELTAFile& chars, const DELTAFile& items,
              const DELTAFile& specs, const char* notes);

#endif
