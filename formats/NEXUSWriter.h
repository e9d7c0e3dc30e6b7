#ifndef TAVIK_FORMATS_NEXUSWRITER_H
#define TAVIK_FORMATS_NEXUSWRITER_H

#include <iosfwd>
#include <string>
#include <vector>

// The NEXUS writer. NEXUSWriter.cpp defines Data::WriteNEXUS, Character::WriteSTATELABELS,
// NEXUSReaderFile::Write and NEXUSReaderFile::WriteCharacterReport; this header holds the
// helper that is useful on its own.

// The NOTES block's format name for a picture file, from the text after the last "." of
// its name, compared without regard to case: "PICT" for PCT and PICT, "TIFF" for TIF and
// TIFF, "EPS", "JPEG" for JPG, JPEG and JPE, "GIF". Null for a name without "." or with
// any other extension (no FORMAT part is then written).
const char* PictureFormatName(const char* fileName);

class Data;

// The commands a save writes into the TAXA, CHARACTERS and ASSUMPTIONS blocks besides what
// the matrix holds: those kept from the file's own blocks (its TITLE, LINK, commands the
// reader does not understand, options and types it does not read), each as it is written.
struct MatrixBlockCommands {
    std::vector<std::string> taxa;        // after TAXLABELS
    std::vector<std::string> characters;  // after the labels, before MATRIX
    std::vector<std::string> options;     // in the OPTIONS of the ASSUMPTIONS block
    std::string typesetParts;             // after the ordered runs of its TYPESET
    // Written even when empty: a further TAXA or matrix block kept as it stood comes after
    // them, and would otherwise be read back as the file's own.
    bool emptyTaxaBlock = false;
    bool emptyMatrixBlock = false;
};

// Data::WriteNEXUS with the kept commands of the two blocks.
void WriteMatrixBlocks(const Data& data, const MatrixBlockCommands& kept, std::ostream& out);

#endif
