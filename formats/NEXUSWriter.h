#ifndef TAVIK_FORMATS_NEXUSWRITER_H
#define TAVIK_FORMATS_NEXUSWRITER_H

// The NEXUS writer. NEXUSWriter.cpp defines Data::WriteNEXUS, Character::WriteSTATELABELS,
// NEXUSReaderFile::Write and NEXUSReaderFile::WriteCharacterReport; this header holds the
// helper that is useful on its own.

// The NOTES block's format name for a picture file, from the text after the last "." of
// its name, compared without regard to case: "PICT" for PCT and PICT, "TIFF" for TIF and
// TIFF, "EPS", "JPEG" for JPG, JPEG and JPE, "GIF". Null for a name without "." or with
// any other extension (no FORMAT part is then written).
const char* PictureFormatName(const char* fileName);

#endif
