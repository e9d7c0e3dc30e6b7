#ifndef TAVIK_NEXUS_CHARSETLINES_H
#define TAVIK_NEXUS_CHARSETLINES_H

#include <string>
#include <vector>

class NEXUSReaderFile;

// The texts of the character-set dialogs, made and read without any window: the list of
// set names, the two member lists of one set ("%3d\t%s" lines) and a set's name. The
// editor's list boxes and dialogs show these lines and hand them back unchanged.

// The line of character `number` (1-based): the number right-aligned in three places, a
// tab and the name cut at 63 characters, "(untitled)" when the name is null or empty.
std::string CharSetMemberLine(int number, const char* name);

// The character number before the first tab of a member line, or 0 when the line has no
// tab or no number there.
int CharSetLineNumber(const std::string& line);

// The names of all character sets of `file`, in list order ("" for a set without name).
std::vector<std::string> CharacterSetNames(NEXUSReaderFile& file);

// One member line per character of `file`: those in set k go to `in`, the others to `out`,
// each list in character order.
void CharSetToLines(NEXUSReaderFile& file, int k, std::vector<std::string>& in,
                    std::vector<std::string>& out);

// Empties set k, then adds the character each line of `in` names; lines without a tab or
// naming no character are passed over. Returns the number of lines of `in`.
int CharSetFromLines(NEXUSReaderFile& file, int k, const std::vector<std::string>& in);

// The name of set k ("" when it has none or there is no set k), and its renaming.
std::string CharSetName(NEXUSReaderFile& file, int k);
void RenameCharSet(NEXUSReaderFile& file, int k, const char* name);

#endif
