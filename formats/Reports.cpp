// The HTML report, the RTF character report and the plain table.
#include "formats/Reports.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "formats/CellText.h"
#include "formats/ProgramInfo.h"
#include "formats/SinkStream.h"
#include "formats/TextSink.h"
#include "model/CellTexts.h"
#include "model/Data.h"
#include "model/TextTools.h"

namespace {

// How text is made safe for the document it goes into.
enum class Markup { kHTML, kHTMLAttribute, kRTF };

// Appends one byte of text, escaped for `markup`.
void AppendEscaped(char c, Markup markup, std::string& out) {
    // Where char is signed, a byte above 127 would be negative and miss the test below, so it is
    // made unsigned first.
    unsigned char byte = static_cast<unsigned char>(c);
    if (markup == Markup::kRTF) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte > 127) {
            // RTF takes such a byte as a hexadecimal escape, high half first: byte 233 is 14 * 16
            // + 9 and becomes \'e9.
            static const char kHex[] = "0123456789abcdef";
            out += "\\'";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
        return;
    }
    switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            // A double quote would end the attribute value it stands in; in running text it can
            // stay as it is.
            out += markup == Markup::kHTMLAttribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
            break;
    }
}

// Appends `text` escaped; `pretty` shows "_" as blanks, `raise` upper-cases a lower-case
// ASCII first letter (the stored text is not changed).
void AppendText(const char* text, Markup markup, bool pretty, bool raise, std::string& out) {
    if (text == nullptr) {
        return;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        char shown = *c;
        if (pretty && shown == '_') {
            shown = ' ';
        }
        // Only the very first byte can be raised, and the blank replacement has already run: with
        // both flags "eye_color" becomes "Eye color", but "_eye" becomes " eye".
        if (raise && c == text && shown >= 'a' && shown <= 'z') {
            shown = static_cast<char>(shown - 'a' + 'A');
        }
        AppendEscaped(shown, markup, out);
    }
}

// A null text writes nothing, so callers can pass the name of an unnamed character or state
// without testing it.
void WriteText(const char* text, Markup markup, bool pretty, bool raise, std::ostream& out) {
    std::string escaped;
    AppendText(text, markup, pretty, raise, escaped);
    out << escaped;
}

// A picture name may be any text from a file; one that names a scripting scheme (as
// "javascript:" would) must not become a link that runs code, so it is made a path.
bool NamesScriptScheme(const char* name) {
    static const char* const kSchemes[] = {"javascript", "vbscript", "data"};
    const char* colon = std::strchr(name, ':');
    if (colon == nullptr) {
        return false;
    }
    // Only the part before the first colon counts, without its blanks and control bytes and
    // whatever its case: "Java Script:x" gives "JavaScript" and matches, while "C:eye.gif" gives
    // "C" and does not.
    std::string scheme;
    for (const char* c = name; c < colon; ++c) {
        if (static_cast<unsigned char>(*c) > ' ') {  // browsers drop blanks and control bytes
            scheme += *c;
        }
    }
    for (const char* known : kSchemes) {
        if (EqualIgnoringCase(scheme.c_str(), known)) {
            return true;
        }
    }
    return false;
}

// <A HREF ="picture" onClick="popDef()" TARGET="picWindow">
void AppendPictureLinkStart(const char* picture, std::string& link) {
    link += "<A HREF =\"";
    if (NamesScriptScheme(picture)) {
        link += "./";
    }
    AppendText(picture, Markup::kHTMLAttribute, false, false, link);
    link += "\" onClick=\"popDef()\" TARGET=\"picWindow\">";
}

void WritePictureLinkStart(const char* picture, std::ostream& out) {
    std::string link;
    AppendPictureLinkStart(picture, link);
    out << link;
}

// Defines popDef ahead of the first link that calls it. A click runs popDef, which opens a small
// window named picWindow, and the link's TARGET then loads the picture into that window, so the
// name must be the same in both places.
void WriteHTMLHead(std::ostream& out) {
    out << "<HTML>\n"
        << "<HEAD>\n"
        << "   <META NAME=\"GENERATOR\" CONTENT=\"Tavik\">\n"
        << "</HEAD>\n"
        << "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\">\n";
    out << "<SCRIPT LANGUAGE=\"JavaScript\">\n"
        << "<!--\n"
        << "function popDef () {\n"
        << "window.onerror = null;\n"
        << "window.open (\"\",\"picWindow\",\"width=200,height=200,screenX=10,screenY=10,"
           "resizable=yes,scrollbars=yes,alwaysRaised=yes,toolbar=no\");\n"
        << "}\n"
        << "//-->\n"
        << "</SCRIPT>\n";
}

// <UL> <B>Comment: </B> note </UL>
void WriteHTMLComment(const char* comment, std::ostream& out) {
    out << "<UL>\n"
        << "<B>Comment: </B>";
    WriteText(comment, Markup::kHTML, true, false, out);
    out << "</UL>\n";
}

// The ordered list numbers the taxa from 1. Names keep their underscores, unlike character names,
// and so read the same as in the first column of the matrix table.
void WriteHTMLTaxa(const Data& data, std::ostream& out) {
    out << "<H2>Taxa</H2>\n"
        << "<OL>\n";
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        out << "<LI>";
        if (taxon->GetPicture() != nullptr) {
            WritePictureLinkStart(taxon->GetPicture(), out);
        }
        WriteText(taxon->GetName(), Markup::kHTML, false, false, out);
        if (taxon->GetPicture() != nullptr) {
            out << "</A>\n";
        }
        if (taxon->GetComment() != nullptr) {
            WriteHTMLComment(taxon->GetComment(), out);
        }
        out << "</LI>\n";
    }
    out << "</OL>\n";
}

// Goes through the characters in matrix order, so the number the list shows for each one is also
// its column number in WriteHTMLMatrix. The states are added by Character::WriteHTMLReport inside
// the same list item.
void WriteHTMLCharacters(const Data& data, std::ostream& out) {
    out << "<H2>Characters</H2>\n"
        << "<OL>\n";
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        out << "<LI>";
        if (character->GetPicture() != nullptr) {
            WritePictureLinkStart(character->GetPicture(), out);
        }
        WriteText(character->GetName(), Markup::kHTML, true, true, out);
        if (character->GetPicture() != nullptr) {
            out << "</A>";
        }
        if (character->GetComment() != nullptr) {
            WriteHTMLComment(character->GetComment(), out);
        }
        out << "<BR>"
            << "\n";
        character->WriteHTMLReport(out);
        out << "</LI>\n";
    }
    out << "</OL>\n";
}

void WriteHTMLMatrix(const Data& data, TextSink& sink) {
    sink.Append(
        "<H2>Matrix</H2>\n"
        "<TABLE CELLPADDING=3 CELLSPACING=1 WIDTH=0 BORDER=1>\n"
        "<TR>\n"
        "<TH>Taxa</TH>\n");
    std::string text;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const char* picture = data.GetIthCharacter(c)->GetPicture();
        sink.Append("<TH>", 4);
        if (picture != nullptr) {
            text.clear();
            AppendPictureLinkStart(picture, text);
            sink.Append(text);
        }
        sink.AppendNumber(c + 1);
        if (picture != nullptr) {
            sink.Append("</A>", 4);
        }
        sink.Append("</TH>", 5);
    }
    sink.Append("\n</TR>\n");
    const std::size_t symbolCount = std::strlen(data.GetSymbols());
    CellTexts cells([&data, symbolCount](const Attribute* cell, std::string& html) {
        std::string shown;
        AppendCellText(data, cell, symbolCount, false, shown);
        html += "<TD>";
        AppendText(shown.c_str(), Markup::kHTML, false, false, html);
        html += "</TD>";
    });
    const int characters = data.GetNumCharacters();
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        text = "<TR ALIGN=CENTER>\n<TD>";
        if (taxon->GetPicture() != nullptr) {
            AppendPictureLinkStart(taxon->GetPicture(), text);
        }
        AppendText(taxon->GetName(), Markup::kHTML, false, false, text);
        if (taxon->GetPicture() != nullptr) {
            text += "</A>";
        }
        text += "</TD>\n";
        sink.Append(text);
        sink.AppendCellTexts(cells, *taxon, 0, characters);
        sink.Append("\n</TR>\n");
        sink.FlushWhenFull();
    }
    sink.Append("</TABLE>\n");
}

void WriteHTMLFoot(std::ostream& out) {
    out << "<P>\n<HR>\n";
    out << "Made with <A HREF=\"";
    // The address stands between double quotes, hence the attribute form of escaping.
    WriteText(GetProgramWebPage(), Markup::kHTMLAttribute, false, false, out);
    out << "\">Tavik</A>\n";
    out << "</BODY>\n"
        << "</HTML>\n";
}

// Returns to unformatted text: \plain drops bold and italics, \f0 selects the font declared by
// WriteCharacterReport, and \fs24 means 12 points, as RTF counts in half points. The final blank
// ends the last control word and is not printed, so text can follow directly.
const char kPlain[] = "\\plain\\f0\\fs24 ";

// One character of the RTF report: its number, name, note and states.
void WriteRTFCharacter(const Character& character, int number, bool includeNotes, int layout,
                       std::ostream& out) {
    // Every layout value but kReportParagraph is treated as the list layout. The layouts differ in
    // order too: the list puts the note between name and states, while the paragraph layout runs
    // name and states together and gives the note a paragraph of its own after them.
    bool list = layout != kReportParagraph;
    if (list) {
        out << "\\b " << number << "." << kPlain << "\\tab ";
    } else {
        out << number << "."
            << "\\tab ";
    }
    if (character.GetName() != nullptr) {
        // RTF applies paragraph settings to the whole paragraph, so they also cover the number
        // already written. The text edge is at 720 twips and the first line starts 720 to its
        // left, at 0; the tab after the number leads to the edge.
        out << "\\pard\\li720\\fi-720" << kPlain;
        if (list) {
            out << "\\b ";
            WriteText(character.GetName(), Markup::kRTF, true, true, out);
            out << ": " << kPlain;
        } else {
            out << "\\i ";
            WriteText(character.GetName(), Markup::kRTF, true, true, out);
            out << kPlain << ":";
        }
    }
    const char* comment = character.GetComment();
    if (list && includeNotes && comment != nullptr) {
        out << "\\par \n"
            << "\\tab "
            << "\\i ";
        WriteText(comment, Markup::kRTF, true, false, out);
        out << kPlain;
    }
    character.WriteReport(out, includeNotes, layout);
    // When there are states, WriteReport has already ended the last one's paragraph, so this \par
    // adds an empty line between characters; without states it ends the character's own paragraph.
    if (list) {
        out << "\\par \n";
        return;
    }
    out << ".";
    if (includeNotes && comment != nullptr) {
        out << "\\par \n"
            << "\\plain \\fi360\\li0\\nowidctlpar\\widctlpar\\adjustright \\fs24\\lang2057\\cgrid ";
        WriteText(comment, Markup::kRTF, true, false, out);
        std::size_t length = std::strlen(comment);
        // Adds a full stop unless the note brings one: "Large" becomes "Large." and "Large."
        // stays. The empty note is tested first, because length - 1 would wrap around.
        if (length == 0 || comment[length - 1] != '.') {
            out << ".";
        }
    }
    out << "\\par \n";
}

// One cell of the plain table: "?" without value or for several states, the gap or
// missing symbol, or the 0-based state number.
void AppendTableCell(const Data& data, const Attribute* cell, std::string& row) {
    // A cell without an attribute prints a fixed "?", while a cell coded as missing prints the
    // matrix's own missing symbol, which may differ.
    if (cell == nullptr) {
        row += '?';
        return;
    }
    // Missing and gap share one state set value, so the cell's type has to tell them apart.
    if (cell->GetStateSet() == kMissingOrGap) {
        row += cell->GetType() != Attribute::kMissing ? data.GetGapChar() : data.GetMissingChar();
        return;
    }
    int k = SingleStateOf(cell);
    if (k < 0) {
        row += '?';
    } else if (k < 10) {
        // State 7 is appended as one digit; state 12 takes the branch below and fills two places,
        // so only the separator marks where a cell ends.
        row += static_cast<char>('0' + k);
    } else {
        row += std::to_string(k);
    }
}

}  // namespace

// Replaces underscores on the way out without escaping anything, unlike AppendText with its pretty
// flag.
void PrettyString(const char* text, std::ostream& out) {
    if (text == nullptr) {
        return;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        out.put(*c == '_' ? ' ' : *c);
    }
}

// Writes the HTML page: head and pop-up script, summary, taxa, characters with their
// states, the matrix table and the credit line. The file name is not used. The page is
// gathered in a sink and handed to `target` a megabyte at a time; all of it has reached
// `target` when this returns.
void Data::WriteHTML(std::ostream& target, const char*) const {
    TextSink sink(target);
    SinkStream out(sink, target);
    WriteHTMLHead(out);
    out << "<H2>Summary</H2>\n";
    out << "Number of taxa: " << GetNumTaxa() << ", number of characters: " << GetNumCharacters()
        << "<P>\n";
    WriteHTMLTaxa(*this, out);
    WriteHTMLCharacters(*this, out);
    WriteHTMLMatrix(*this, sink);
    WriteHTMLFoot(out);
}

// Per state: five blanks, its 0-based number, its name and its note, then <BR>.
void Character::WriteHTMLReport(std::ostream& out) const {
    for (int s = 0; s < GetNumStates(); ++s) {
        const CharacterState* state = GetIthState(s);
        // State 1 named "deep_red" with the note "rare" shows as 1 deep red (rare); without name
        // and note only the number is left.
        out << "     " << s;
        if (state->GetName() != nullptr) {
            out << " ";
            WriteText(state->GetName(), Markup::kHTML, true, false, out);
        }
        if (state->GetComment() != nullptr) {
            out << " (";
            WriteText(state->GetComment(), Markup::kHTML, true, false, out);
            out << ")";
        }
        out << "<BR>\n";
    }
}

// Writes the RTF document: header, the title "Characters", each character, the end. The
// document is gathered in a sink and handed to `target` a megabyte at a time.
void Data::WriteCharacterReport(std::ostream& target, bool includeNotes, int layout) const {
    TextSink sink(target);
    SinkStream out(sink, target);
    out << "{\\rtf1\\ansi\\deff0\\deftab720"
        << "{\\fonttbl{\\f0\\froman Times New Roman;}}"
        << "\n"
        << "{\\colortbl\\red0\\green0\\blue0;}"
        << "\n";
    out << "Characters"
        << "\\par \n"
        << "\\par \n";
    for (int c = 0; c < GetNumCharacters(); ++c) {
        WriteRTFCharacter(*GetIthCharacter(c), c + 1, includeNotes, layout, out);
    }
    out << "\\par }\n";
}

// The states of the character in the RTF report: one indented paragraph per state in the
// list layout, a run of "(i) name" parts joined by ";" in the paragraph layout.
void Character::WriteReport(std::ostream& out, bool includeNotes, int layout) const {
    // Returns before any paragraph code is written, so a character without states gets no empty
    // paragraph from here.
    if (GetNumStates() == 0) {
        return;
    }
    if (layout == kReportParagraph) {
        for (int s = 0; s < GetNumStates(); ++s) {
            const CharacterState* state = GetIthState(s);
            // The blank after \b only ends the control word; the one before the bracket is
            // printed. Two states read " (0) absent; (1) present", and WriteRTFCharacter adds the
            // closing full stop.
            out << "\\b "
                << " (" << s << ") " << kPlain;
            WriteText(state->GetName(), Markup::kRTF, true, false, out);
            if (state->GetComment() != nullptr) {
                out << " ";
                WriteText(state->GetComment(), Markup::kRTF, true, false, out);
            }
            if (s + 1 < GetNumStates()) {
                out << ";";
            }
        }
        return;
    }
    out << "\\par \n"
        << "\\pard\\plain \\fi-720\\li1440\\nowidctlpar\\widctlpar\\adjustright "
           "\\fs24\\lang2057\\cgrid \n";
    for (int s = 0; s < GetNumStates(); ++s) {
        const CharacterState* state = GetIthState(s);
        // The break goes before each state but the first: the paragraph for state 0 has just been
        // set up, and the last one is ended after the loop.
        if (s > 0) {
            out << "\\par \n";
        }
        out << s << "."
            << "\\tab ";
        WriteText(state->GetName(), Markup::kRTF, true, false, out);
        if (includeNotes && state->GetComment() != nullptr) {
            out << "\\par \n"
                << "\\tab "
                << "\\i ";
            WriteText(state->GetComment(), Markup::kRTF, true, false, out);
            // Ends the note's italics, which would otherwise run on into the next state.
            out << kPlain;
        }
    }
    // RTF carries paragraph settings over to the next paragraph, so \pard clears the state indents
    // before the next character.
    out << "\\par \n"
        << "\\pard \\nowidctlpar\\widctlpar\\adjustright \n";
}

// The table: an optional title line (a separator and the number of each character), then
// per taxon its name, a separator, and each cell followed by a separator.
void Data::WriteText(std::ostream& out, char separator, bool columnTitles) const {
    TextSink sink(out);
    if (columnTitles) {
        for (int c = 0; c < GetNumCharacters(); ++c) {
            sink.Append(separator);
            sink.AppendNumber(c + 1);
        }
        sink.Append('\n');
    }
    CellTexts cells([this, separator](const Attribute* cell, std::string& text) {
        AppendTableCell(*this, cell, text);
        text += separator;
    });
    const int characterCount = GetNumCharacters();
    for (int t = 0; t < GetNumTaxa(); ++t) {
        const Taxon* taxon = GetIthTaxon(t);
        sink.Append(taxon->GetName());
        sink.Append(separator);
        sink.AppendCellTexts(cells, *taxon, 0, characterCount);
        sink.Append('\n');
        sink.FlushWhenFull();
    }
}
