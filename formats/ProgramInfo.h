#ifndef TAVIK_FORMATS_PROGRAMINFO_H
#define TAVIK_FORMATS_PROGRAMINFO_H

#include <cstddef>
#include <ctime>

// What the writers say about the program that made a file: its version text (in the
// heading of saved NEXUS files), the address of its web page (in the credit line of the
// HTML report) and the time of writing. The Windows program fills the version from its
// version resource at start-up; the converter keeps the project version it was built with.

// Replaces the version text (a copy of at most 63 characters is kept; null or an empty
// text restores the built-in default).
void SetProgramVersionText(const char* text);
// The version text: the one set last, else the project version given at build time.
// Valid until the next SetProgramVersionText.
const char* GetProgramVersionText();

// Replaces the address of the program's web page (at most 255 characters; null or an
// empty text restores the default).
void SetProgramWebPage(const char* address);
// The address of the program's web page. Valid until the next SetProgramWebPage.
const char* GetProgramWebPage();

// The moment a file is written: when the environment variable SOURCE_DATE_EPOCH holds a
// whole number of seconds, that moment read as UTC (so that builds and tests can write
// the same bytes twice); otherwise the current local time. Returns false when no broken-
// down time could be made.
bool GetWritingTime(std::tm& when);

// Writes `when` in the standard asctime form without its line feed, for example
// "Thu Dec 17 13:11:52 2026", into `buffer` (which must hold at least 32 characters).
// The names of days and months are English whatever the locale. Returns `buffer`.
char* FormatAsctime(const std::tm& when, char* buffer, std::size_t size);

#endif
