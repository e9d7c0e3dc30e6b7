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

#include <cstdint>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

#include "formats/CellText.h"
#include "formats/NEXUSString.h"
#include "formats/ProgramInfo.h"
#include "formats/SinkStream.h"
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

// Kept commands, one to a line after a tab, as they stood.
void WriteKeptCommands(const std::vector<std::string>& commands, std::ostream& out) {
    for (const std::string& command : commands) {
        out << "\t" << command << "\n";
    }
}

// BEGIN TAXA; DIMENSIONS NTAX=n; TAXLABELS names ; [kept commands] ENDBLOCK;
void WriteTaxaBlock(const Data& data, const std::vector<std::string>& kept, TextSink& sink,
                    std::ostream& out) {
    out << "BEGIN TAXA;\n";
    out << "\tDIMENSIONS NTAX=" << data.GetNumTaxa() << ";\n";
    out << "\tTAXLABELS\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        sink.Append("\t\t", 2);
        AppendNEXUSString(data.GetIthTaxonName(t), sink, 0);
        sink.Append('\n');
        sink.FlushWhenFull();
    }
    out << "\t\t;\n";
    WriteKeptCommands(kept, out);
    out << "ENDBLOCK;\n\n";
}

// A character or state has a name when it was given one; the reader names a state that a
// file left unnamed ("_") "Untitled", and such a state counts as unnamed.
bool HasName(const DataElement* element) {
    const char* name = element->GetName();
    return name != nullptr && name[0] != '\0' && std::strcmp(name, kUntitledState) != 0;
}

// How the names of characters and states are written: not at all when nothing is named;
// CHARLABELS and STATELABELS when everything is (and the file did not use CHARSTATELABELS);
// otherwise CHARSTATELABELS, which names only what has a name.
enum class LabelForm { kNone, kSeparate, kCharStateLabels };

LabelForm ChooseLabelForm(const Data& data, bool withStates) {
    bool any = false;
    bool all = true;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        const bool named = HasName(character);
        any = any || named;
        all = all && named;
        for (int s = 0; withStates && s < character->GetNumStates(); ++s) {
            const bool stateNamed = HasName(character->GetIthState(s));
            any = any || stateNamed;
            all = all && stateNamed;
        }
    }
    if (!any) {
        return LabelForm::kNone;
    }
    return all && !data.GetUsesCharStateLabels() ? LabelForm::kSeparate
                                                 : LabelForm::kCharStateLabels;
}

// CHARLABELS [i] name ... ;   (every character has a name)
void WriteCharacterLabels(const Data& data, TextSink& sink) {
    sink.Append("\tCHARLABELS\n");
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        sink.Append("\t\t[", 3);
        sink.AppendNumber(c + 1);
        sink.Append("] ", 2);
        AppendNEXUSString(data.GetIthCharacter(c)->GetName(), sink, 0);
        sink.Append('\n');
        sink.FlushWhenFull();
    }
    sink.Append("\t\t;\n");
}

// The label lines of one character's STATELABELS entry, as Character::WriteSTATELABELS
// writes them.
void AppendStateLabelLines(const Character& character, TextSink& sink) {
    for (int s = 0; s < character.GetNumStates(); ++s) {
        if (s > 0) {
            sink.Append('\n');
        }
        sink.Append("\t\t\t", 3);
        const char* stateName = character.GetIthState(s)->GetName();
        if (stateName == nullptr || std::strcmp(stateName, kUntitledState) == 0) {
            sink.Append('_');
        } else {
            AppendNEXUSString(stateName, sink, 0);
        }
    }
    sink.Append(",\n", 2);
}

// STATELABELS n names , ... ;   (every state has a name)
void WriteStateLabels(const Data& data, TextSink& sink) {
    sink.Append("\tSTATELABELS\n");
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        sink.Append("\t\t", 2);
        sink.AppendNumber(c + 1);
        sink.Append('\n');
        AppendStateLabelLines(*data.GetIthCharacter(c), sink);
        sink.FlushWhenFull();
    }
    sink.Append("\t;\n");
}

// One CHARSTATELABELS entry: the number, the name when there is one, and after "/" the
// states up to the last named one ("_" for an unnamed state among them).
void WriteCharStateLabelsEntry(const Character& character, int number, bool withStates,
                               TextSink& sink) {
    sink.Append("\t\t", 2);
    sink.AppendNumber(number);
    if (HasName(&character)) {
        sink.Append(' ');
        AppendNEXUSString(character.GetName(), sink, 0);
    }
    int lastNamed = -1;
    for (int s = 0; withStates && s < character.GetNumStates(); ++s) {
        if (HasName(character.GetIthState(s))) {
            lastNamed = s;
        }
    }
    if (lastNamed >= 0) {
        sink.Append(" /", 2);
    }
    for (int s = 0; s <= lastNamed; ++s) {
        const CharacterState* state = character.GetIthState(s);
        sink.Append(' ');
        if (HasName(state)) {
            AppendNEXUSString(state->GetName(), sink, 0);
        } else {
            sink.Append('_');
        }
    }
}

// CHARSTATELABELS n name / states , ... ;   with an entry for each character that has a
// name or named states.
void WriteCharStateLabels(const Data& data, bool withStates, TextSink& sink) {
    sink.Append("\tCHARSTATELABELS\n");
    bool first = true;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        bool named = HasName(character);
        for (int s = 0; !named && withStates && s < character->GetNumStates(); ++s) {
            named = HasName(character->GetIthState(s));
        }
        if (!named) {
            continue;
        }
        if (!first) {
            sink.Append(",\n", 2);
        }
        first = false;
        WriteCharStateLabelsEntry(*character, c + 1, withStates, sink);
        sink.FlushWhenFull();
    }
    sink.Append("\n\t\t;\n");
}

// The names of characters and states in the form ChooseLabelForm gives. The states of DNA
// and RNA data are the bases: they get no labels.
void WriteLabels(const Data& data, bool nucleotides, TextSink& sink) {
    const bool withStates = !nucleotides;
    switch (ChooseLabelForm(data, withStates)) {
        case LabelForm::kNone:
            break;
        case LabelForm::kSeparate:
            WriteCharacterLabels(data, sink);
            if (withStates) {
                WriteStateLabels(data, sink);
            }
            break;
        case LabelForm::kCharStateLabels:
            WriteCharStateLabels(data, withStates, sink);
            break;
    }
}

// "DNA" or "RNA" for a nucleotide matrix whose states are still the nucleotide symbols
// (the reader gives them to that data type), else null: the matrix is written as standard
// data with its symbols.
const char* NucleotideDataType(const Data& data) {
    if (data.GetDataType() == kDataDNA && std::strcmp(data.GetSymbols(), "ACMGRSVTWYHKDB") == 0) {
        return "DNA";
    }
    if (data.GetDataType() == kDataRNA && std::strcmp(data.GetSymbols(), "ACMGRSVUWYHKDB") == 0) {
        return "RNA";
    }
    return nullptr;
}

// The states of A, C, G and T (U) among the nucleotide symbols ACMGRSVTWYHKDB.
constexpr std::uint32_t kEveryBaseBits = 1u << 0 | 1u << 1 | 1u << 3 | 1u << 7;

// A nucleotide cell that may be any base, which alignments write N (readers of DNA take no
// sets in braces); the FORMAT command then says that N stands for every base.
bool IsEveryBase(const Attribute* cell) {
    return cell != nullptr && cell->GetStateSet() != kMissingOrGap &&
           cell->GetStateBits() == kEveryBaseBits &&
           cell->GetMultiStateInterpretation() == Attribute::kUncertain;
}

// True when a nucleotide matrix may write such a cell as N: not when N is its missing or gap
// symbol, which N would then read back as. The cell is written as the set it is instead.
bool WritesEveryBaseAsN(const Data& data) {
    return NucleotideDataType(data) != nullptr && AsciiUpper(data.GetMissingChar()) != 'N' &&
           AsciiUpper(data.GetGapChar()) != 'N';
}

bool HasEveryBaseCell(const Data& data) {
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            if (IsEveryBase(taxon->PeekAttribute(c))) {
                return true;
            }
        }
    }
    return false;
}

// MATRIX rows ;   Each row: the name padded to the longest name plus five, then the
// cells in NEXUS form with a blank before every tenth. The bases of a DNA or RNA alignment
// are written as one sequence, as alignments are exchanged (the blanks would make it a
// tenth larger).
void WriteMatrix(const Data& data, bool nucleotides, TextSink& sink) {
    const int group = nucleotides ? data.GetNumCharacters() + 1 : 10;
    sink.Append("\tMATRIX\n");
    int longest = 0;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const char* name = data.GetIthTaxonName(t);
        int length = name != nullptr ? static_cast<int>(std::strlen(name)) : 0;
        if (length > longest) {
            longest = length;
        }
    }
    const std::size_t symbolCount = std::strlen(data.GetSymbols());
    const bool everyBaseAsN = nucleotides && WritesEveryBaseAsN(data);
    CellTexts cells([&data, symbolCount, everyBaseAsN](const Attribute* cell, std::string& text) {
        if (everyBaseAsN && IsEveryBase(cell)) {
            text += 'N';
            return;
        }
        AppendCellText(data, cell, symbolCount, true, text);
    });
    const int characters = data.GetNumCharacters();
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        sink.Append("\t\t", 2);
        AppendNEXUSString(taxon->GetName(), sink, longest + 5);
        sink.AppendCellTexts(cells, *taxon, 0, characters, group, ' ');
        sink.Append('\n');
        sink.FlushWhenFull();
    }
    sink.Append("\t;\n");
}

// BEGIN CHARACTERS; DIMENSIONS; FORMAT; the labels; kept commands; MATRIX; ENDBLOCK;
void WriteCharactersBlock(const Data& data, const std::vector<std::string>& kept, TextSink& sink,
                          std::ostream& out) {
    out << "BEGIN CHARACTERS;\n";
    out << "\tDIMENSIONS NCHAR=" << data.GetNumCharacters() << ";\n";
    if (const char* nucleotides = NucleotideDataType(data)) {
        out << "\tFORMAT DATATYPE=" << nucleotides << " MISSING=" << data.GetMissingChar()
            << " GAP=" << data.GetGapChar();
        if (WritesEveryBaseAsN(data) && HasEveryBaseCell(data)) {
            out << " EQUATE=\"N={" << (data.GetDataType() == kDataRNA ? "ACGU" : "ACGT") << "}\"";
        }
        out << ";\n";
    } else {
        out << "\tFORMAT DATATYPE=STANDARD MISSING=" << data.GetMissingChar()
            << " GAP=" << data.GetGapChar() << " SYMBOLS=\"" << data.GetSymbols() << "\";\n";
    }
    const bool nucleotides = NucleotideDataType(data) != nullptr;
    WriteLabels(data, nucleotides, sink);
    WriteKeptCommands(kept, out);
    WriteMatrix(data, nucleotides, sink);
    out << "ENDBLOCK;\n\n";
}

// TYPESET * default = ORD: runs [, kept parts] ;   Each maximal run of ordered characters
// is written as its first number, and " - " and its last number when it holds two or
// more; the kept parts of types not read follow.
void WriteTypeset(const Data& data, const std::string& keptParts, std::ostream& out) {
    out << "\tTYPESET * default =";
    int n = data.GetNumCharacters();
    bool ordered = false;
    for (int c = 0; c < n;) {
        if (data.GetIthCharacter(c)->GetType() != Character::kOrdered) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < n && data.GetIthCharacter(last + 1)->GetType() == Character::kOrdered) {
            ++last;
        }
        out << (ordered ? " " : " ORD: ") << (c + 1);
        if (last > c) {
            out << " - " << (last + 1);
        }
        ordered = true;
        c = last + 1;
    }
    if (ordered && !keptParts.empty()) {
        out << ",";
    }
    out << keptParts << ";\n";
}

// The value of the kept option `key` ("DEFTYPE=DOLLO" gives "DOLLO"), or `fallback`.
std::string KeptOptionValue(const std::vector<std::string>& options, const char* key,
                            const char* fallback) {
    for (const std::string& option : options) {
        const std::size_t equals = option.find('=');
        if (equals != std::string::npos &&
            EqualIgnoringCase(option.substr(0, equals).c_str(), key)) {
            return option.substr(equals + 1);
        }
    }
    return fallback;
}

// BEGIN ASSUMPTIONS; OPTIONS ...; [TYPESET ...;] ENDBLOCK;   Only when a character is
// ordered or the file's OPTIONS or TYPESET held what the reader keeps: unordered
// characters are what a reader takes without the block. The kept options are written in
// the OPTIONS command (a kept DEFTYPE or POLYTCOUNT in the place of the one written).
void WriteAssumptionsBlock(const Data& data, const MatrixBlockCommands& kept, std::ostream& out) {
    int ordered = 0;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        ordered += data.GetIthCharacter(c)->GetType() == Character::kOrdered;
    }
    if (data.GetNumCharacters() == 0 ||
        (ordered == 0 && kept.options.empty() && kept.typesetParts.empty())) {
        return;
    }
    const bool allOrdered = ordered == data.GetNumCharacters();
    out << "BEGIN ASSUMPTIONS;\n";
    out << "\tOPTIONS DEFTYPE="
        << (allOrdered ? std::string("ORD") : KeptOptionValue(kept.options, "DEFTYPE", "UNORD"))
        << " POLYTCOUNT=" << KeptOptionValue(kept.options, "POLYTCOUNT", "MINSTEPS");
    for (const std::string& option : kept.options) {
        const std::string key = option.substr(0, option.find('='));
        if (!EqualIgnoringCase(key.c_str(), "DEFTYPE") &&
            !EqualIgnoringCase(key.c_str(), "POLYTCOUNT")) {
            out << " " << option;
        }
    }
    out << ";\n";
    // A TYPESET with kept parts is written after the kept commands of the block (a kept
    // USERTYPE defines the type it names).
    if (ordered > 0 && !allOrdered && kept.typesetParts.empty()) {
        WriteTypeset(data, kept.typesetParts, out);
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

// True when a taxon, character, state or cell has a note or a picture.
bool HasNotes(const Data& data) {
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        if (taxon->GetComment() != nullptr || taxon->GetPicture() != nullptr) {
            return true;
        }
        // Only cells kept whole can have a note or a picture.
        for (int c = taxon->NextCellKeptWhole(0); c >= 0 && c < data.GetNumCharacters();
             c = taxon->NextCellKeptWhole(c + 1)) {
            const Attribute* cell = taxon->PeekAttribute(c);
            if (cell != nullptr &&
                (cell->GetComment() != nullptr || cell->GetPicture() != nullptr)) {
                return true;
            }
        }
    }
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        if (character->GetComment() != nullptr || character->GetPicture() != nullptr) {
            return true;
        }
        for (int s = 0; s < character->GetNumStates(); ++s) {
            const CharacterState* state = character->GetIthState(s);
            if (state->GetComment() != nullptr || state->GetPicture() != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// BEGIN NOTES; the eight sections, each headed by a comment; ENDBLOCK;   Only when there
// is a note or a picture to write.
void WriteNotesBlock(const Data& data, std::ostream& out) {
    if (!HasNotes(data)) {
        return;
    }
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

// Writes the matrix note and the TAXA, CHARACTERS, ASSUMPTIONS and NOTES blocks: no TAXA
// block without taxa, no CHARACTERS block without characters (a file of trees or sets
// alone has no matrix), and the other two only when they have something to say. Changes
// nothing; stream errors are the caller's to detect.
void Data::WriteNEXUS(std::ostream& out) const {
    WriteMatrixBlocks(*this, MatrixBlockCommands(), out);
}

namespace {

// WriteMatrixBlocks into `sink`, with `out` the stream over it for the short pieces.
void AppendMatrixBlocks(const Data& data, const MatrixBlockCommands& kept, TextSink& sink,
                        std::ostream& out) {
    WriteMatrixComments(data.GetComments(), out);
    if (data.GetNumTaxa() > 0 || kept.emptyTaxaBlock) {
        WriteTaxaBlock(data, kept.taxa, sink, out);
    }
    if (data.GetNumCharacters() > 0 || kept.emptyMatrixBlock) {
        WriteCharactersBlock(data, kept.characters, sink, out);
    }
    WriteAssumptionsBlock(data, kept, out);
    WriteNotesBlock(data, out);
}

}  // namespace

// The text is gathered in a sink and handed to `out` a megabyte at a time.
void WriteMatrixBlocks(const Data& data, const MatrixBlockCommands& kept, std::ostream& out) {
    TextSink sink(out);
    SinkStream stream(sink, out);
    AppendMatrixBlocks(data, kept, sink, stream);
}

// Writes the label lines of this character's STATELABELS entry: per state three tabs and
// the name ("_" when unnamed), the lines joined by line feeds, and ",\n" after the last
// (or alone for a character without states).
void Character::WriteSTATELABELS(std::ostream& out) const {
    TextSink sink(out);
    AppendStateLabelLines(*this, sink);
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
// there is text). Always returns true; stream errors are the caller's to detect. The text
// is gathered in a sink and handed to `target` a megabyte at a time; all of it has reached
// `target` when this returns.
bool NEXUSReaderFile::Write(std::ostream& target) {
    TextSink sink(target);
    SinkStream out(sink, target);
    out << "#NEXUS\n\n";
    char when[32] = "";
    std::tm moment{};
    if (GetWritingTime(moment)) {
        FormatAsctime(moment, when, sizeof when);
    }
    out << "[ File saved by Tavik version " << GetProgramVersionText() << ", " << when << " ]\n\n";
    static const char* const kTaxaBlock[] = {"TAXA", nullptr};
    static const char* const kMatrixBlocks[] = {"DATA", "CHARACTERS", nullptr};
    MatrixBlockCommands kept;
    kept.taxa = KeptCommandsToWrite(kTaxaBlock, nullptr);
    kept.characters = KeptCommandsToWrite(kMatrixBlocks, nullptr);
    kept.options = KeptOptions();
    kept.typesetParts = KeptTypesetParts();
    for (const KeptBlock& block : GetKeptBlocks()) {
        kept.emptyTaxaBlock = kept.emptyTaxaBlock || EqualIgnoringCase(block.name.c_str(), "TAXA");
        kept.emptyMatrixBlock = kept.emptyMatrixBlock ||
                                EqualIgnoringCase(block.name.c_str(), "CHARACTERS") ||
                                EqualIgnoringCase(block.name.c_str(), "DATA");
    }
    AppendMatrixBlocks(matrix, kept, sink, out);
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
    // The commands of the other blocks read that the reader does not understand, each in
    // a block of its own block's name, after those written above (a CHARPARTITION may name
    // the character sets).
    // The TYPESET with kept parts of types not read comes last in its block, after the
    // USERTYPE commands that define them.
    for (const char* block : {"ASSUMPTIONS", "SETS", "NOTES"}) {
        const char* const blocks[] = {block, nullptr};
        const std::vector<std::string> commands = KeptCommandsToWrite(blocks, nullptr);
        const bool typeset = std::strcmp(block, "ASSUMPTIONS") == 0 && !kept.typesetParts.empty() &&
                             matrix.GetNumCharacters() > 0;
        if (!commands.empty() || typeset) {
            out << "\nBEGIN " << block << ";\n";
            WriteKeptCommands(commands, out);
            if (typeset) {
                WriteTypeset(matrix, kept.typesetParts, out);
            }
            out << "END;\n";
        }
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
