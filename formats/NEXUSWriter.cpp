// Writes a matrix as a NEXUS file that the NEXUS reader reads back to the same matrix:
//
//   #NEXUS, a heading comment with the program's version and the time of writing,
//   the matrix note as an output comment, then the TAXA, CHARACTERS, ASSUMPTIONS and
//   NOTES blocks, the SETS block when there are character sets and the PAUP block when
//   there is PAUP text.
//
// Lines end with a line feed; positions are 1-based for taxa and characters and 0-based
// for states, as the reader expects.
#include "formats/NEXUSWriter.h"

#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

#include "formats/CellText.h"
#include "formats/NEXUSString.h"
#include "formats/ProgramInfo.h"
#include "formats/TextSink.h"
#include "model/CellTexts.h"
#include "model/Data.h"
#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

// The reader gives an unnamed state in STATELABELS ("_") this name, so a state of that
// name is written back as "_": the file then reads and writes to the same bytes.
constexpr char kUntitledState[] = "Untitled";

// [!comments] : the matrix note as an output comment. The reader ends the comment at the
// first "]", and readers that nest comments open one at every "[", so square brackets in
// the note are written as parentheses. The closing line feed is not doubled when the note
// already ends with one (the reader keeps it), so saving again does not grow the note.
void WriteMatrixComments(const char* comments, std::ostream& out) {
    if (comments == nullptr) {
        return;
    }
    out << "[!";
    std::size_t length = std::strlen(comments);
    for (std::size_t k = 0; k < length; ++k) {
        char c = comments[k];
        out.put(c == '[' ? '(' : (c == ']' ? ')' : c));
    }
    if (length == 0 || comments[length - 1] != '\n') {
        out << "\n";
    }
    out << "]\n\n";
}

// BEGIN TAXA; DIMENSIONS NTAX=n; TAXLABELS names ; ENDBLOCK;
void WriteTaxaBlock(const Data& data, std::ostream& out) {
    out << "BEGIN TAXA;\n";
    out << "\tDIMENSIONS NTAX=" << data.GetNumTaxa() << ";\n";
    out << "\tTAXLABELS\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        out << "\t\t";
        OutputNEXUSString(data.GetIthTaxonName(t), out, 0);
        out << "\n";
    }
    out << "\t\t;\n";
    out << "ENDBLOCK;\n\n";
}

// CHARLABELS [i] name ... ;   ("_" for an unnamed character)
void WriteCharacterLabels(const Data& data, std::ostream& out) {
    out << "\tCHARLABELS\n";
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        out << "\t\t[" << (c + 1) << "] ";
        const char* name = data.GetIthCharacter(c)->GetName();
        if (name != nullptr) {
            OutputNEXUSString(name, out, 0);
        } else {
            out << "_";
        }
        out << "\n";
    }
    out << "\t\t;\n";
}

// MATRIX rows ;   Each row: the name padded to the longest name plus five, then the
// cells in NEXUS form with a blank before every tenth.
void WriteMatrix(const Data& data, std::ostream& out) {
    out << "\tMATRIX\n";
    int longest = 0;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const char* name = data.GetIthTaxonName(t);
        int length = name != nullptr ? static_cast<int>(std::strlen(name)) : 0;
        if (length > longest) {
            longest = length;
        }
    }
    const std::size_t symbolCount = std::strlen(data.GetSymbols());
    CellTexts cells([&data, symbolCount](const Attribute* cell, std::string& text) {
        AppendCellText(data, cell, symbolCount, true, text);
    });
    const int characters = data.GetNumCharacters();
    TextSink row(out);
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        row.Flush();
        out << "\t\t";
        OutputNEXUSString(taxon->GetName(), out, longest + 5);
        row.AppendCellTexts(cells, *taxon, 0, characters, 10, ' ');
        row.Append('\n');
    }
    row.Flush();
    out << "\t;\n";
}

// "DNA" or "RNA" for a nucleotide matrix whose states are still the nucleotide symbols
// (the reader gives them to that data type), else null: the matrix is written as standard
// data with its symbols.
const char* NucleotideDataType(const Data& data) {
    if (data.GetDataType() == 0 && std::strcmp(data.GetSymbols(), "ACMGRSVTWYHKDB") == 0) {
        return "DNA";
    }
    if (data.GetDataType() == 1 && std::strcmp(data.GetSymbols(), "ACMGRSVUWYHKDB") == 0) {
        return "RNA";
    }
    return nullptr;
}

// BEGIN CHARACTERS; DIMENSIONS; FORMAT; CHARLABELS; STATELABELS; MATRIX; ENDBLOCK;
void WriteCharactersBlock(const Data& data, std::ostream& out) {
    out << "BEGIN CHARACTERS;\n";
    out << "\tDIMENSIONS NCHAR=" << data.GetNumCharacters() << ";\n";
    if (const char* nucleotides = NucleotideDataType(data)) {
        out << "\tFORMAT DATATYPE=" << nucleotides << " MISSING=" << data.GetMissingChar()
            << " GAP=" << data.GetGapChar() << ";\n";
    } else {
        out << "\tFORMAT DATATYPE=STANDARD MISSING=" << data.GetMissingChar()
            << " GAP=" << data.GetGapChar() << " SYMBOLS=\"" << data.GetSymbols() << "\";\n";
    }
    WriteCharacterLabels(data, out);
    out << "\tSTATELABELS\n";
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        out << "\t\t" << (c + 1) << "\n";
        data.GetIthCharacter(c)->WriteSTATELABELS(out);
    }
    out << "\t;\n";
    WriteMatrix(data, out);
    out << "ENDBLOCK;\n\n";
}

// TYPESET * default = ORD: runs ;   Each maximal run of ordered characters is written as
// its first number, and " - " and its last number when it holds two or more.
void WriteOrderedRuns(const Data& data, std::ostream& out) {
    out << "\tTYPESET * default = ORD:";
    int n = data.GetNumCharacters();
    for (int c = 0; c < n;) {
        if (data.GetIthCharacter(c)->GetType() != Character::kOrdered) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < n && data.GetIthCharacter(last + 1)->GetType() == Character::kOrdered) {
            ++last;
        }
        out << " " << (c + 1);
        if (last > c) {
            out << " - " << (last + 1);
        }
        c = last + 1;
    }
    out << ";\n";
}

// BEGIN ASSUMPTIONS; OPTIONS ...; [TYPESET ...;] ENDBLOCK;
void WriteAssumptionsBlock(const Data& data, std::ostream& out) {
    out << "BEGIN ASSUMPTIONS;\n";
    int ordered = 0;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        ordered += data.GetIthCharacter(c)->GetType() == Character::kOrdered;
    }
    if (ordered > 0 && ordered == data.GetNumCharacters()) {
        out << "\tOPTIONS DEFTYPE=ORD POLYTCOUNT=MINSTEPS;\n";
    } else {
        out << "\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS;\n";
        if (ordered > 0) {
            WriteOrderedRuns(data, out);
        }
    }
    out << "ENDBLOCK;\n\n";
}

// " TEXT=" note ";\n"
void WriteNoteText(const char* text, std::ostream& out) {
    out << " TEXT=";
    OutputNEXUSString(text, out, 0);
    out << ";\n";
}

// [ FORMAT=name] SOURCE=FILE PICTURE=file ;\n
void WritePictureTail(const char* picture, std::ostream& out) {
    if (const char* format = PictureFormatName(picture)) {
        out << " FORMAT=" << format;
    }
    out << " SOURCE=FILE PICTURE=";
    OutputNEXUSString(picture, out, 0);
    out << ";\n";
}

// What a note or a picture is taken from: an element's or a cell's text.
enum class NoteKind { kComment, kPicture };

const char* ElementText(const DataElement* element, NoteKind kind) {
    return kind == NoteKind::kComment ? element->GetComment() : element->GetPicture();
}

void WriteNoteOrPicture(const char* text, NoteKind kind, std::ostream& out) {
    if (kind == NoteKind::kComment) {
        WriteNoteText(text, out);
    } else {
        WritePictureTail(text, out);
    }
}

// The four sections of notes or of pictures: taxa, characters, states, cells.
void WriteNoteSections(const Data& data, NoteKind kind, std::ostream& out) {
    const char* command = kind == NoteKind::kComment ? "\tTEXT" : "\tPICTURE";
    const char* word = kind == NoteKind::kComment ? "comments" : "pictures";
    if (kind == NoteKind::kPicture) {
        out << "\n";
    }
    out << "\t[Taxon " << word << "]\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        if (const char* text = ElementText(data.GetIthTaxon(t), kind)) {
            out << command << " TAXON=" << (t + 1);
            WriteNoteOrPicture(text, kind, out);
        }
    }
    out << "\n\t[Character " << word << "]\n";
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        if (const char* text = ElementText(data.GetIthCharacter(c), kind)) {
            out << command << " CHARACTER=" << (c + 1);
            WriteNoteOrPicture(text, kind, out);
        }
    }
    out << "\n\t[Character state " << word << "]\n";
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        for (int s = 0; s < character->GetNumStates(); ++s) {
            if (const char* text = ElementText(character->GetIthState(s), kind)) {
                out << command << " CHARACTER=" << (c + 1) << " STATE=" << s;
                WriteNoteOrPicture(text, kind, out);
            }
        }
    }
    out << "\n\t[Attribute " << word << "]\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        // Only cells kept whole can have a note or a picture.
        for (int c = taxon->NextCellKeptWhole(0); c >= 0 && c < data.GetNumCharacters();
             c = taxon->NextCellKeptWhole(c + 1)) {
            const Attribute* cell = taxon->PeekAttribute(c);
            if (cell == nullptr) {
                continue;
            }
            const char* text = kind == NoteKind::kComment ? cell->GetComment() : cell->GetPicture();
            if (text != nullptr) {
                out << command << " TAXON=" << (t + 1) << " CHARACTER=" << (c + 1);
                WriteNoteOrPicture(text, kind, out);
            }
        }
    }
}

// BEGIN NOTES; the eight sections, each headed by a comment; ENDBLOCK;
void WriteNotesBlock(const Data& data, std::ostream& out) {
    out << "BEGIN NOTES;\n";
    WriteNoteSections(data, NoteKind::kComment, out);
    WriteNoteSections(data, NoteKind::kPicture, out);
    out << "ENDBLOCK;\n\n";
}

// BEGIN PAUP; text ENDBLOCK;   The reader keeps the rest of the BEGIN line as the text's
// first line and every line it reads with its line feed, so the text is written straight
// after "BEGIN PAUP;" (a text that does not start with a line feed gets one) and closed
// with a line feed only when it lacks one: reading the file gives back the same text.
void WritePAUPBlock(const char* text, std::ostream& out) {
    std::size_t length = std::strlen(text);
    out << "\nBEGIN PAUP;";
    if (length == 0 || text[0] != '\n') {
        out << "\n";
    }
    out << text;
    if (length > 0 && text[length - 1] != '\n') {
        out << "\n";
    }
    out << "ENDBLOCK;\n";
}

}  // namespace

const char* PictureFormatName(const char* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    const char* dot = std::strrchr(fileName, '.');
    if (dot == nullptr) {
        return nullptr;
    }
    const char* extension = dot + 1;
    struct Extension {
        const char* text;
        const char* format;
    };
    static const Extension kExtensions[] = {
        {"PCT", "PICT"}, {"PICT", "PICT"}, {"TIF", "TIFF"}, {"TIFF", "TIFF"}, {"EPS", "EPS"},
        {"JPG", "JPEG"}, {"JPEG", "JPEG"}, {"JPE", "JPEG"}, {"GIF", "GIF"},
    };
    for (const Extension& known : kExtensions) {
        if (EqualIgnoringCase(extension, known.text)) {
            return known.format;
        }
    }
    return nullptr;
}

// Writes the matrix note and the TAXA, CHARACTERS, ASSUMPTIONS and NOTES blocks. Changes
// nothing; stream errors are the caller's to detect.
void Data::WriteNEXUS(std::ostream& out) const {
    WriteMatrixComments(GetComments(), out);
    WriteTaxaBlock(*this, out);
    WriteCharactersBlock(*this, out);
    WriteAssumptionsBlock(*this, out);
    WriteNotesBlock(*this, out);
}

// Writes the label lines of this character's STATELABELS entry: per state three tabs and
// the name ("_" when unnamed), the lines joined by line feeds, and ",\n" after the last
// (or alone for a character without states).
void Character::WriteSTATELABELS(std::ostream& out) const {
    for (int s = 0; s < GetNumStates(); ++s) {
        if (s > 0) {
            out << "\n";
        }
        out << "\t\t\t";
        const char* name = GetIthState(s)->GetName();
        if (name == nullptr || std::strcmp(name, kUntitledState) == 0) {
            out << "_";
        } else {
            OutputNEXUSString(name, out, 0);
        }
    }
    out << ",\n";
}

// "[* ]name = members;" and a line feed: the set's CHARSET definition.
void NXSet::Write(std::ostream& out) {
    if (isDefault) {
        out << "* ";
    }
    OutputNEXUSString(GetName(), out, 0);
    out << " =";
    WriteSet(out);
    out << ";\n";
}

// Writes the whole file: heading, matrix blocks, SETS (when sets exist) and PAUP (when
// there is text). Always returns true; stream errors are the caller's to detect.
bool NEXUSReaderFile::Write(std::ostream& out) {
    out << "#NEXUS\n\n";
    char when[32] = "";
    std::tm moment{};
    if (GetWritingTime(moment)) {
        FormatAsctime(moment, when, sizeof when);
    }
    out << "[ File saved by Tavik version " << GetProgramVersionText() << ", " << when << " ]\n\n";
    matrix.WriteNEXUS(out);
    if (!charSets.IsEmpty()) {
        out << "BEGIN SETS;\n";
        for (NXObject* object = charSets.FirstElement(); object != nullptr;
             object = charSets.NextElement()) {
            NXSet* set = static_cast<NXSet*>(object);
            if (!set->IsNull()) {
                out << "\tCHARSET ";
                set->Write(out);
                out << "\n";
            }
        }
        out << "ENDBLOCK;\n";
    }
    if (const char* text = GetPAUPBlockText()) {
        WritePAUPBlock(text, out);
    }
    // The blocks the reader skipped, as they stood in the file and in its order.
    for (const KeptBlock& block : GetKeptBlocks()) {
        out << "\n" << block.text << "\n";
    }
    return true;
}

// The character report with notes in the list layout.
void NEXUSReaderFile::WriteCharacterReport(std::ostream& out) {
    matrix.WriteCharacterReport(out, true, 1);
}
