#ifndef TAVIK_FORMATS_REPORTS_H
#define TAVIK_FORMATS_REPORTS_H

#include <ostream>

// The reports for people: Reports.cpp defines Data::WriteHTML, Data::WriteCharacterReport
// (Rich Text Format), Data::WriteText (a plain table), Character::WriteReport and
// Character::WriteHTMLReport.
//
// Names, notes and picture file names are written with the markup's special characters
// escaped: "&", "<" and ">" (and '"' in attribute values) in HTML; "\", "{", "}" and bytes
// above 127 (as \'xx) in RTF. Text without such characters comes out unchanged.

// The RTF layouts of the character report.
enum CharacterReportLayout { kReportList = 1, kReportParagraph = 2 };

// Writes `text` with every "_" shown as a blank (null writes nothing).
void PrettyString(const char* text, std::ostream& out);

#endif
