#ifndef TAVIK_EDITOR_EXPORTFILE_H
#define TAVIK_EDITOR_EXPORTFILE_H

#include <functional>
#include <iosfwd>
#include <string>

// Paths are wide (any file Windows accepts, the long-path form past 260 characters); the
// messages name them in the Windows character set.

// Writes one export file safely and byte for byte as the writer produces it (single line
// feeds): the text goes to a temporary file beside `path`, which replaces the file only
// after a complete write. On any failure the box "Cannot write to file ..." names the
// path, the old file is left as it was, and false is returned.
bool WriteExportFile(const std::wstring& path, const std::function<void(std::ostream&)>& write);

// The same for a text already made.
bool WriteExportText(const std::wstring& path, const std::string& text);

#endif
