// Reads DELTA data sets. Input accepted:
//
//   specs:  *SHOW title (or *HEADING title), *CHARACTER TYPES entries "n[-m],CODE" over
//           one or more lines (until a line holding "*" or a blank line)
//   chars:  after *CHARACTER LIST (or *CHARACTER DESCRIPTIONS): entries
//           "#n. name <comment>/" each followed by state lines "s. text <comment>/"
//   items:  after *ITEM DESCRIPTIONS: items "# name <comment>/" followed by attribute
//           tokens "k,value<comment>" separated by blanks or line breaks
//
// Text in angle brackets is a comment; "/" ends a name or a description; line ends may
// be LF, CR LF or CR. Each file is read once into memory and indexed once; the readers of the
// header answer from such an index, so the import is linear in the size of the files.
#include "formats/DELTAReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/ImportFailure.h"
#include "formats/ImportedMatrix.h"
#include "model/Data.h"
#include "model/TextTools.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

namespace {

constexpr std::size_t kNotFound = std::string::npos;
// Symbols of state positions 0 to 25; the missing and gap symbols are not among them.
constexpr char kStateSymbols[] = "0123456789ABCDEFGHIJKLMNOP";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// A "/" ends a name or a state text only when a blank or a line end follows it (or the
// text ends there): "and/or" inside a text is part of it.
bool EndsText(const std::string& text, std::size_t k) {
    return text[k] == '/' &&
           (k + 1 >= text.size() || IsBlank(text[k + 1]) || IsLineBreak(text[k + 1]));
}

// Adds `c` to an entry that runs over lines. A line end and the blanks around it (the
// indentation of a wrapped line) read as one blank, so that a text wrapped by a writer
// reads back as it was before the wrapping. `afterBreak` is true from a line end until
// the next character that is not a blank.
void AppendAcrossLines(std::string& entry, char c, bool& afterBreak) {
    if (IsLineBreak(c)) {
        afterBreak = true;
        return;
    }
    if (afterBreak && IsBlank(c)) {
        return;
    }
    if (afterBreak) {
        while (!entry.empty() && IsBlank(entry.back())) {
            entry.pop_back();
        }
        if (!entry.empty()) {
            entry += ' ';
        }
        afterBreak = false;
    }
    entry += c;
}

// The line holds a "/" that ends a text.
bool HoldsTextEnd(const std::string& line) {
    for (std::size_t k = line.find('/'); k != std::string::npos; k = line.find('/', k + 1)) {
        if (EndsText(line, k)) {
            return true;
        }
    }
    return false;
}

bool IsBlankText(const std::string& text) {
    for (char c : text) {
        if (!IsBlank(c)) {
            return false;
        }
    }
    return true;
}

// Copies at most size - 1 characters of `text` into `result`.
void CopyResult(const std::string& text, char* result, std::size_t size) {
    CopyBounded(result, text.c_str(), size);
}

// The leading digits of `text` from `pos` as a number (stopping at the int limit), with
// `pos` moved past them; -1 when there is no digit.
int ReadNumber(const std::string& text, std::size_t& pos) {
    if (pos >= text.size() || !IsAsciiDigit(text[pos])) {
        return -1;
    }
    long long value = 0;
    while (pos < text.size() && IsAsciiDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        if (value > std::numeric_limits<int>::max()) {
            value = std::numeric_limits<int>::max();
        }
        ++pos;
    }
    return static_cast<int>(value);
}

std::string WithoutLeadingBlanks(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

std::string Trimmed(const std::string& text) {
    std::string rest = WithoutLeadingBlanks(text);
    std::size_t end = rest.size();
    while (end > 0 && IsBlank(rest[end - 1])) {
        --end;
    }
    return rest.substr(0, end);
}

// The text up to its last "/" (all of it when it has none).
std::string CutAtLastSlash(const std::string& text) {
    std::size_t slash = text.rfind('/');
    return slash == kNotFound ? text : text.substr(0, slash);
}

// The lines of `text` from offset `from`, without their line ends.
std::vector<std::string> SplitLines(const std::string& text, std::size_t from) {
    std::vector<std::string> lines;
    std::size_t start = from;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t stop = end == kNotFound ? text.size() : end;
        std::size_t length = stop - start;
        if (length > 0 && text[stop - 1] == '\r') {
            --length;
        }
        lines.push_back(text.substr(start, length));
        if (end == kNotFound) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// The offset of the line after the first line holding `directive` (or `other`), or
// kNotFound when no line holds either.
std::size_t AfterDirectiveLine(const std::string& text, const char* directive,
                               const char* other = nullptr) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t stop = end == kNotFound ? text.size() : end;
        std::string line = text.substr(start, stop - start);
        if (line.find(directive) != kNotFound ||
            (other != nullptr && line.find(other) != kNotFound)) {
            return end == kNotFound ? text.size() : end + 1;
        }
        if (end == kNotFound) {
            break;
        }
        start = end + 1;
    }
    return kNotFound;
}

// Splits "name <comment>" at the first "<": the name is the text before it, the comment
// runs from after it to the given ">" (the first after it, or the last in the text), or
// to the end when there is none. Returns false when the text has no "<".
bool SplitComment(const std::string& text, bool toLastBracket, std::string& name,
                  std::string& comment) {
    std::size_t open = text.find('<');
    if (open == kNotFound) {
        name = text;
        comment.clear();
        return false;
    }
    std::size_t close = toLastBracket ? text.rfind('>') : text.find('>', open + 1);
    name = text.substr(0, open);
    if (close == kNotFound || close < open) {
        comment = text.substr(open + 1);
    } else {
        comment = text.substr(open + 1, close - open - 1);
    }
    return true;
}

// One entry of the type directive: characters first to last have the code.
struct TypeEntry {
    int first;
    int last;
    std::string code;
};

// Reads the blank-separated entries "first[-last],CODE" of one piece of the directive;
// entries without a comma or without a leading number are passed over.
void ParseTypeEntries(const std::string& piece, std::vector<TypeEntry>& entries) {
    std::string text = Trimmed(piece);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        std::string entry = text.substr(pos, end - pos);
        pos = end;
        std::size_t comma = entry.find(',');
        if (comma == kNotFound) {
            continue;
        }
        std::size_t at = 0;
        int first = ReadNumber(entry, at);
        int last = first;
        if (first < 0) {
            continue;
        }
        if (at < comma && entry[at] == '-') {
            ++at;
            last = ReadNumber(entry, at);
            if (last < 0) {
                continue;
            }
        }
        entries.push_back({first, last, entry.substr(comma + 1)});
    }
}

// The specifications file: its title and its character types.
class SpecsIndex {
  public:
    explicit SpecsIndex(const DELTAFile& file) : status(file.opened ? 0 : kDELTACannotOpen) {
        if (!file.opened) {
            return;
        }
        FindTitle(file.text);
        FindTypes(file.text);
    }

    int Status() const { return status; }

    // ReadTitle: 0 with the title, -3 without one (or -1).
    int Title(std::string& title) const {
        if (status != 0) {
            return status;
        }
        if (!hasTitle) {
            return kDELTANoEntry;
        }
        title = titleText;
        return 0;
    }

    // The codes of characters 1 to count ("UM" where no entry says otherwise), or an
    // empty list when the directive is missing. The last entry covering a character wins:
    // entries are applied from the last, each filling only what is still open.
    std::vector<std::string> Types(int count) const {
        std::vector<std::string> codes;
        if (!hasTypes) {
            return codes;
        }
        std::vector<int> chosen(static_cast<std::size_t>(count) + 1, -1);
        // nextOpen[i]: the first character >= i without a code yet (count + 1: none).
        std::vector<int> nextOpen(static_cast<std::size_t>(count) + 2);
        for (int i = 0; i <= count + 1; ++i) {
            nextOpen[static_cast<std::size_t>(i)] = i;
        }
        auto findOpen = [&](int i) {
            int root = i;
            while (nextOpen[static_cast<std::size_t>(root)] != root) {
                root = nextOpen[static_cast<std::size_t>(root)];
            }
            while (nextOpen[static_cast<std::size_t>(i)] != root) {
                int next = nextOpen[static_cast<std::size_t>(i)];
                nextOpen[static_cast<std::size_t>(i)] = root;
                i = next;
            }
            return root;
        };
        for (int e = static_cast<int>(entries.size()) - 1; e >= 0; --e) {
            const TypeEntry& entry = entries[static_cast<std::size_t>(e)];
            int first = entry.first < 1 ? 1 : entry.first;
            int last = entry.last > count ? count : entry.last;
            if (first > last) {
                continue;
            }
            for (int c = findOpen(first); c <= last; c = findOpen(c)) {
                chosen[static_cast<std::size_t>(c)] = e;
                nextOpen[static_cast<std::size_t>(c)] = c + 1;
            }
        }
        codes.assign(static_cast<std::size_t>(count), "UM");
        for (int c = 1; c <= count; ++c) {
            int e = chosen[static_cast<std::size_t>(c)];
            if (e >= 0) {
                codes[static_cast<std::size_t>(c) - 1] = entries[static_cast<std::size_t>(e)].code;
            }
        }
        return codes;
    }

    // ReadType: n with the code, or -2 (or -1).
    int Type(int n, std::string& code) const {
        if (status != 0) {
            return status;
        }
        if (!hasTypes) {
            return kDELTANoDirective;
        }
        code = "UM";
        for (const TypeEntry& entry : entries) {
            if (n >= entry.first && n <= entry.last) {
                code = entry.code;
            }
        }
        return n;
    }

  private:
    void FindTitle(const std::string& text) {
        std::string show;
        std::string heading;
        bool foundShow = false;
        bool foundHeading = false;
        for (const std::string& line : SplitLines(text, 0)) {
            std::size_t at = line.find("*SHOW");
            if (!foundShow && at != kNotFound) {
                std::string rest = line.substr(at + 5);
                if (!IsBlankText(rest)) {
                    show = rest;
                    foundShow = true;
                }
            }
            at = line.find("*HEADING");
            if (!foundHeading && at != kNotFound) {
                std::string rest = line.substr(at + 8);
                if (!IsBlankText(rest)) {
                    heading = rest;
                    foundHeading = true;
                }
            }
        }
        hasTitle = foundShow || foundHeading;
        titleText = foundShow ? show : heading;
    }

    void FindTypes(const std::string& text) {
        std::vector<std::string> lines = SplitLines(text, 0);
        std::size_t k = 0;
        while (k < lines.size() && lines[k].find("*CHARACTER TYPES") == kNotFound) {
            ++k;
        }
        if (k == lines.size()) {
            return;
        }
        hasTypes = true;
        const std::string& first = lines[k];
        ParseTypeEntries(first.substr(first.find("*CHARACTER TYPES") + 16), entries);
        for (++k; k < lines.size(); ++k) {
            if (lines[k].find('*') != kNotFound || IsBlankText(lines[k])) {
                break;
            }
            ParseTypeEntries(lines[k], entries);
        }
    }

    int status;
    bool hasTitle = false;
    std::string titleText;
    bool hasTypes = false;
    std::vector<TypeEntry> entries;
};

// What the characters and items files share: the status of reading the file, the count of
// entries (the '#' signs after the directive line) and the entry names.
class NamedEntriesIndex {
  public:
    int Status() const { return status; }
    // CountChars / CountItems.
    int Count() const { return status != 0 ? status : hashSigns; }

    // ReadChar / ReadName.
    int Name(int n, std::string& name) const {
        if (status != 0) {
            return status;
        }
        if (n < 1 || n > static_cast<int>(names.size())) {
            return kDELTANoEntry;
        }
        name = names[static_cast<std::size_t>(n) - 1];
        return n;
    }

  protected:
    explicit NamedEntriesIndex(const DELTAFile& file)
        : status(file.opened ? 0 : kDELTACannotOpen) {}

    // Counts the entries from `start`, the line after the directive; with no directive
    // (`start` not found) the status says so. Returns whether there is anything to index.
    bool BeginAt(const DELTAFile& file, std::size_t start) {
        if (!file.opened) {
            return false;
        }
        if (start == kNotFound) {
            status = kDELTANoDirective;
            return false;
        }
        for (std::size_t k = start; k < file.text.size(); ++k) {
            hashSigns += file.text[k] == '#';
        }
        return true;
    }

    int status;
    int hashSigns = 0;
    std::vector<std::string> names;
};

// The characters file: the character names, the numbers of state lines and the state
// texts, each as its reader finds them.
class CharsIndex : public NamedEntriesIndex {
  public:
    explicit CharsIndex(const DELTAFile& file) : NamedEntriesIndex(file) {
        const std::size_t start = file.opened ? AfterDirectiveLine(file.text, "*CHARACTER LIST",
                                                                   "*CHARACTER DESCRIPTIONS")
                                              : kNotFound;
        if (!BeginAt(file, start)) {
            return;
        }
        IndexNames(file.text, start);
        IndexStateCounts(file.text, start);
        IndexStates(file.text, start);
    }

    // CountStates.
    int StateCount(int n) const {
        if (status != 0) {
            return status;
        }
        if (n < 1 || n > static_cast<int>(stateCounts.size())) {
            return kDELTANoEntry;
        }
        return stateCounts[static_cast<std::size_t>(n) - 1];
    }

    // ReadState. A state whose entry is there but has no text (as the writer makes for an
    // unnamed state, "1. /") is found with an empty text when no entry names it.
    int State(int n, int s, std::string& text) const {
        if (status != 0) {
            return status;
        }
        auto found = states.find(Key(n, s));
        if (found != states.end()) {
            text = found->second;
            return n;
        }
        if (unnamedStates.count(Key(n, s)) != 0) {
            text.clear();
            return n;
        }
        return kDELTANoEntry;
    }

  private:
    static long long Key(int character, int state) {
        return (static_cast<long long>(character) << 32) | static_cast<unsigned int>(state);
    }

    // Each "#" up to and including the next "/" is one entry, a line end with the blanks
    // around it read as one blank; its name is the text after the first ".", cut at the
    // last "/", trimmed. A "*" outside an entry ends the list.
    void IndexNames(const std::string& text, std::size_t start) {
        std::size_t k = start;
        while (k < text.size() && text[k] != '*') {
            if (text[k] != '#') {
                ++k;
                continue;
            }
            std::string entry;
            bool afterBreak = false;
            for (++k; k < text.size(); ++k) {
                AppendAcrossLines(entry, text[k], afterBreak);
                if (EndsText(text, k)) {
                    ++k;
                    break;
                }
            }
            std::size_t dot = entry.find('.');
            std::string name = dot == kNotFound ? entry : entry.substr(dot + 1);
            names.push_back(Trimmed(CutAtLastSlash(name)));
        }
    }

    // For the n-th line holding "#": from the first line (that one or a later one) holding
    // "/", the number of following lines holding "/" before a blank line or the end.
    void IndexStateCounts(const std::string& text, std::size_t start) {
        std::vector<std::string> lines = SplitLines(text, start);
        std::size_t count = lines.size();
        // slashRun[i]: lines holding "/" from line i up to the next blank line.
        std::vector<int> slashRun(count + 1, 0);
        // nextSlash[i]: the first line at or after i holding "/" (count: none).
        std::vector<std::size_t> nextSlash(count + 1, count);
        for (std::size_t i = count; i-- > 0;) {
            bool slash = HoldsTextEnd(lines[i]);
            slashRun[i] = IsBlankText(lines[i]) ? 0 : slashRun[i + 1] + (slash ? 1 : 0);
            nextSlash[i] = slash ? i : nextSlash[i + 1];
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (lines[i].find('#') == kNotFound) {
                continue;
            }
            std::size_t nameEnd = nextSlash[i];
            stateCounts.push_back(nameEnd < count ? slashRun[nameEnd + 1] : 0);
        }
    }

    // Entries ending with "/" (a line end with the blanks around it read as one blank).
    // "#" starts a new character whose name is skipped; any other entry "s. text" is state
    // s (1 when s is missing or zero) of the current character. The first entry with a
    // non-empty text wins.
    void IndexStates(const std::string& text, std::size_t start) {
        int character = 0;
        std::string entry;
        bool afterBreak = false;
        for (std::size_t k = start; k < text.size(); ++k) {
            char c = text[k];
            if (c == '#') {
                ++character;
                entry.clear();
                afterBreak = false;
                while (k < text.size() && !EndsText(text, k)) {
                    ++k;
                }
                continue;
            }
            if (EndsText(text, k)) {
                AddState(character, entry);
                entry.clear();
                afterBreak = false;
                continue;
            }
            AppendAcrossLines(entry, c, afterBreak);
        }
    }

    void AddState(int character, const std::string& entry) {
        std::size_t dot = entry.find('.');
        if (character < 1 || dot == kNotFound) {
            return;
        }
        std::string before = WithoutLeadingBlanks(entry.substr(0, dot));
        std::size_t at = 0;
        int number = ReadNumber(before, at);
        if (number <= 0) {
            number = 1;
        }
        // The entry ends before its closing "/": any "/" left in it belongs to the text.
        std::string stateText = WithoutLeadingBlanks(entry.substr(dot + 1));
        if (!stateText.empty()) {
            states.emplace(Key(character, number), stateText);
        } else {
            unnamedStates.insert(Key(character, number));
        }
    }

    std::vector<int> stateCounts;
    std::unordered_map<long long, std::string> states;
    std::unordered_set<long long> unnamedStates;
};

// One attribute token of an item: the character number and the value.
struct ItemToken {
    int character;
    std::string value;
};

// The items file: the item names and the attribute tokens of each item.
class ItemsIndex : public NamedEntriesIndex {
  public:
    explicit ItemsIndex(const DELTAFile& file) : NamedEntriesIndex(file) {
        const std::size_t start =
            file.opened ? AfterDirectiveLine(file.text, "*ITEM DESCRIPTIONS") : kNotFound;
        if (!BeginAt(file, start)) {
            return;
        }
        IndexNames(file.text, start);
        IndexTokens(file.text, start);
    }

    // The tokens of item n in file order (none for an item that is not there).
    const std::vector<ItemToken>& Tokens(int n) const {
        static const std::vector<ItemToken> kNone;
        if (status != 0 || n < 1 || n > static_cast<int>(items.size())) {
            return kNone;
        }
        return items[static_cast<std::size_t>(n) - 1];
    }

    // ReadItem.
    int Value(int n, int k, std::string& value) const {
        if (status != 0) {
            return status;
        }
        for (const ItemToken& token : Tokens(n)) {
            if (token.character == k) {
                value = token.value;
                return n;
            }
        }
        value = "U";
        return kDELTANoEntry;
    }

  private:
    void IndexNames(const std::string& text, std::size_t start) {
        for (const std::string& line : SplitLines(text, start)) {
            std::size_t hash = line.find('#');
            if (hash != kNotFound) {
                names.push_back(CutAtLastSlash(WithoutLeadingBlanks(line.substr(hash + 1))));
            }
        }
    }

    // "#" outside a comment starts an item and the rest of its line (the name) is passed
    // over; blanks and line breaks outside comments end a token. Comments nest; inside one
    // a line break reads as a blank.
    void IndexTokens(const std::string& text, std::size_t start) {
        int depth = 0;
        std::string token;
        for (std::size_t k = start; k < text.size(); ++k) {
            char c = text[k];
            if (depth == 0 && c == '#') {
                FinishToken(token);
                items.emplace_back();
                while (k < text.size() && text[k] != '\n') {
                    ++k;
                }
                continue;
            }
            if (depth == 0 && (IsBlank(c) || IsLineBreak(c))) {
                FinishToken(token);
                continue;
            }
            if (c == '<') {
                ++depth;
            } else if (c == '>' && depth > 0) {
                --depth;
            }
            if (c == '\n') {
                token += ' ';
            } else if (c != '\r') {
                token += c;
            }
        }
        FinishToken(token);
    }

    // A comment "<...>" at `pos` (to the first ">" or the end), appended to `comments`.
    static void TakeComment(const std::string& token, std::size_t& pos, std::string& comments) {
        std::size_t close = token.find('>', pos + 1);
        std::size_t end = close == kNotFound ? token.size() : close + 1;
        comments += token.substr(pos, end - pos);
        pos = end;
    }

    // number [comments] , [comments] value : the value is the text after the comma with
    // comments that stood before it moved behind it, so "11<when present>,3" and
    // "4,<oat-like>2" give 3 and 2 with their comments, and "3,2<rare>" gives "2<rare>".
    void FinishToken(std::string& token) {
        if (token.empty() || items.empty()) {
            token.clear();
            return;
        }
        std::size_t pos = 0;
        int number = ReadNumber(token, pos);
        std::string comments;
        while (pos < token.size() && token[pos] == '<') {
            TakeComment(token, pos, comments);
        }
        if (number > 0 && pos < token.size() && token[pos] == ',') {
            ++pos;
            while (pos < token.size() && token[pos] == '<') {
                TakeComment(token, pos, comments);
            }
            items.back().push_back({number, token.substr(pos) + comments});
        }
        token.clear();
    }

    std::vector<std::vector<ItemToken>> items;
};

// Reads a file for one of the stand-alone readers.
DELTAFile Load(const char* path) {
    DELTAFile file;
    ReadDELTAFile(path, file);
    return file;
}

// What a reader's failure means, for the failure record.
std::string DescribeStatus(int status, const char* what, const char* directive) {
    if (status == kDELTACannotOpen) {
        return std::string("the ") + what + " file cannot be opened";
    }
    return std::string("the ") + what + " file has no " + directive + " directive";
}

// One DELTA import: the three indexes, the matrix and the progress counts.
class DELTAImport {
  public:
    DELTAImport(Data& target, const DELTAFile& chars, const DELTAFile& items,
                const DELTAFile& specs)
        : data(target),
          charsFile(chars),
          itemsFile(items),
          specsFile(specs),
          charsIndex(chars),
          itemsIndex(items),
          specsIndex(specs) {}

    int Run() {
        for (const DELTAFile* file : {&charsFile, &itemsFile, &specsFile}) {
            if (!file->problem.empty()) {
                return Fail(*file, kDELTACannotOpen, file->name + " " + file->problem);
            }
        }
        ReadTitle();
        itemCount = itemsIndex.Count();
        int charCount = charsIndex.Count();
        if (itemCount < 0) {
            return Fail(itemsFile, 1, DescribeStatus(itemCount, "items", "*ITEM DESCRIPTIONS"));
        }
        if (charCount < 0) {
            return Fail(charsFile, 1, DescribeStatus(charCount, "characters", "*CHARACTER LIST"));
        }
        if (static_cast<long long>(itemCount) * charCount > NEXUSFile::kMaxCells) {
            return Fail(itemsFile, 1,
                        std::to_string(itemCount) + " items by " + std::to_string(charCount) +
                            " characters are more cells than a matrix can hold");
        }
        int code = ReadTaxa();
        if (code == 0) {
            code = ReadCharacters(charCount);
        }
        if (code == 0) {
            Log << "\n";
            SetSymbols();
            ReadCells();
            SetSymbols();
        }
        return code;
    }

    int ItemsRead() const { return itemsRead; }
    int ItemCount() const { return itemCount > 0 ? itemCount : 0; }

  private:
    // An imported character and its DELTA number.
    struct Column {
        int number;
        Character* character;
    };

    int Fail(const DELTAFile& file, int code, const std::string& what) {
        SetImportFailure(file.name, 0, 0, what);
        return code;
    }

    // The title as ReadTitle gives it (at most kDELTATextSize - 1 characters).
    void ReadTitle() {
        std::string title;
        if (specsIndex.Title(title) == 0) {
            title = title.substr(0, kDELTATextSize - 1);
            data.SetComments(OwnedText(title.c_str()));
            Log << title << "\n";
        }
    }

    // One taxon per item: "name <comment>" (the comment up to the first ">").
    int ReadTaxa() {
        for (int n = 1; n <= itemCount; ++n) {
            std::string text;
            int code = itemsIndex.Name(n, text);
            if (code < 0) {
                return Fail(itemsFile, code,
                            "item " + std::to_string(n) + " has no line starting with \"#\"");
            }
            text = text.substr(0, kDELTATextSize - 1);
            std::string name;
            std::string comment;
            Taxon* taxon = new Taxon;
            if (SplitComment(text, false, name, comment)) {
                taxon->SetComment(comment.c_str());
            }
            taxon->SetName(name.c_str());
            data.AddTaxon(taxon);
            ++itemsRead;
        }
        return 0;
    }

    // The multistate characters (UM and OM) with their states; others are passed over.
    int ReadCharacters(int charCount) {
        std::vector<std::string> types = specsIndex.Types(charCount);
        for (int n = 1; n <= charCount; ++n) {
            Log << "*";
            if (types.empty()) {
                int status = specsIndex.Status() != 0 ? specsIndex.Status() : kDELTANoDirective;
                return Fail(specsFile, status,
                            DescribeStatus(status, "specifications", "*CHARACTER TYPES"));
            }
            const std::string& type = types[static_cast<std::size_t>(n) - 1];
            bool ordered = EqualIgnoringCase(type.c_str(), "OM");
            if (!ordered && !EqualIgnoringCase(type.c_str(), "UM")) {
                continue;
            }
            std::string text;
            if (charsIndex.Name(n, text) < 0) {
                return Fail(charsFile, kDELTANoEntry,
                            "character " + std::to_string(n) + " is not in the character list");
            }
            Character* character = new Character;
            SetNameAndComment(*character, text);
            data.AddCharacter(character);
            character->SetType(ordered ? Character::kOrdered : Character::kUnordered);
            columns.push_back({n, character});
            int states = charsIndex.StateCount(n);
            for (int s = 1; s <= states; ++s) {
                if (charsIndex.State(n, s, text) < 0) {
                    return Fail(charsFile, kDELTANoEntry,
                                "character " + std::to_string(n) + " has no state " +
                                    std::to_string(s) + " in the character list");
                }
                CharacterState* state = new CharacterState;
                SetNameAndComment(*state, text);
                character->AddState(state);
            }
        }
        return 0;
    }

    // "name <comment>": the comment runs to the last ">". An empty name (the writer's form
    // of an unnamed character or state) leaves the element unnamed.
    static void SetNameAndComment(DataElement& element, const std::string& entry) {
        std::string text = entry.substr(0, kDELTATextSize - 1);
        std::string name;
        std::string comment;
        if (SplitComment(text, true, name, comment)) {
            element.SetComment(comment.c_str());
        }
        if (!name.empty()) {
            element.SetName(name.c_str());
        }
    }

    // One digit (then letter) per state position, for the most states of a character.
    void SetSymbols() {
        int most = data.GetMaxStates();
        char symbols[sizeof kStateSymbols];
        std::memcpy(symbols, kStateSymbols, static_cast<std::size_t>(most));
        symbols[most] = '\0';
        data.SetSymbols(symbols);
    }

    // Every cell of every item: a single state from 1 to 9, else missing; a comment in
    // the value becomes the cell's note.
    void ReadCells() {
        std::vector<int> columnOf(1, -1);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            int number = columns[k].number;
            if (static_cast<int>(columnOf.size()) <= number) {
                columnOf.resize(static_cast<std::size_t>(number) + 1, -1);
            }
            columnOf[static_cast<std::size_t>(number)] = static_cast<int>(k);
        }
        std::vector<const std::string*> values(columns.size());
        for (int n = 1; n <= itemsRead; ++n) {
            Log << ".";
            std::fill(values.begin(), values.end(), nullptr);
            for (const ItemToken& token : itemsIndex.Tokens(n)) {
                if (token.character < static_cast<int>(columnOf.size())) {
                    int column = columnOf[static_cast<std::size_t>(token.character)];
                    if (column >= 0 && values[static_cast<std::size_t>(column)] == nullptr) {
                        values[static_cast<std::size_t>(column)] = &token.value;
                    }
                }
            }
            Taxon* taxon = data.GetIthTaxon(n - 1);
            for (std::size_t k = 0; k < columns.size(); ++k) {
                taxon->SetAttribute(static_cast<int>(k),
                                    NewCell(values[k], *columns[k].character, unreadValues));
            }
        }
        if (unreadValues > 0) {
            Log << "\n" << unreadValues << " values not read as states are missing\n";
        }
    }

    // The value without its comments, and the note the comments make: a value whose one
    // comment stands at its end ("2<rare>") gives that comment; any other ("1<often>/2",
    // "3<female>/7<male>") gives the value as written, so that the note still says which
    // state each comment qualifies. False when the value has no comment.
    static bool SplitValue(const std::string& value, std::string& plain, std::string& note) {
        plain.clear();
        int depth = 0;
        int comments = 0;
        std::size_t lastClose = kNotFound;
        for (std::size_t k = 0; k < value.size(); ++k) {
            char c = value[k];
            if (c == '<') {
                comments += depth == 0;
                ++depth;
            } else if (c == '>' && depth > 0) {
                lastClose = --depth == 0 ? k : lastClose;
            } else if (depth == 0) {
                plain += c;
            }
        }
        if (comments == 0) {
            return false;
        }
        std::size_t open = value.find('<');
        bool oneAtEnd = comments == 1 && (lastClose == value.size() - 1 || depth > 0);
        note =
            oneAtEnd ? value.substr(open + 1, depth > 0 ? kNotFound : lastClose - open - 1) : value;
        return true;
    }

    // The cell for one value (null: no value given): a state, a set of states ("1/2", "1&2"
    // and "1-3", all polymorphic: the taxon shows each of them), "-" inapplicable, "U"
    // missing. Comments may stand anywhere in the value and become the cell's note. A
    // value that is none of these is missing and counted in `unread`.
    static Attribute* NewCell(const std::string* given, Character& character, int& unread) {
        if (given == nullptr) {
            return new Attribute(kMissingOrGap, Attribute::kMissing, 0);
        }
        std::string value = given->substr(0, kDELTAItemSize - 1);
        std::string plain;
        std::string comment;
        bool hasComment = SplitValue(value, plain, comment);
        std::uint32_t bits = 0;
        Attribute* cell = nullptr;
        if (plain == "-") {
            cell = new Attribute(kMissingOrGap, Attribute::kInapplicable, 0);
        } else if (ReadStateValue(plain, StateLimit(character), bits)) {
            // States the character list does not name become unnamed states, so the cell
            // stays within its character's states.
            int highest = 0;
            for (int s = 0; s < Character::kMaxStates; ++s) {
                highest = (bits >> s & 1u) != 0 ? s : highest;
            }
            while (character.GetNumStates() <= highest) {
                character.AddState(new CharacterState);
            }
            int meaning =
                (bits & (bits - 1)) == 0 ? Attribute::kNoInterpretation : Attribute::kPolymorphic;
            cell = new Attribute(static_cast<long>(bits), Attribute::kStateSet, meaning);
        } else {
            cell = new Attribute(kMissingOrGap, Attribute::kMissing, 0);
            unread += plain != "U" && plain != "u";
        }
        if (hasComment) {
            cell->SetComment(comment.c_str());
        }
        return cell;
    }

    // The highest state number a value may name: a state the character lists, or a digit
    // (which makes an unnamed state when the list has fewer).
    static int StateLimit(const Character& character) {
        int listed = character.GetNumStates();
        int limit = listed > 9 ? listed : 9;
        return limit < Character::kMaxStates ? limit : Character::kMaxStates;
    }

    // States 1 to `limit` joined by "/", "&" and "-" (a range): the set of state positions.
    // False when the text is not such a value.
    static bool ReadStateValue(const std::string& text, int limit, std::uint32_t& bits) {
        bits = 0;
        int previous = 0;
        bool range = false;
        std::size_t k = 0;
        while (k < text.size()) {
            char c = text[k];
            if (IsAsciiDigit(c)) {
                int n = 0;
                while (k < text.size() && IsAsciiDigit(text[k]) && n <= Character::kMaxStates) {
                    n = n * 10 + (text[k++] - '0');
                }
                if (n < 1 || n > limit || (range && n < previous)) {
                    return false;
                }
                for (int s = range ? previous : n; s <= n; ++s) {
                    bits |= std::uint32_t{1} << (s - 1);
                }
                previous = n;
                range = false;
                continue;
            }
            if (c == '-' && previous > 0 && !range) {
                range = true;
            } else if ((c != '/' && c != '&') || previous == 0) {
                return false;
            }
            ++k;
        }
        return bits != 0 && !range && text.back() != '/' && text.back() != '&';
    }

    Data& data;
    const DELTAFile& charsFile;
    const DELTAFile& itemsFile;
    const DELTAFile& specsFile;
    CharsIndex charsIndex;
    ItemsIndex itemsIndex;
    SpecsIndex specsIndex;
    std::vector<Column> columns;
    int itemCount = 0;
    int itemsRead = 0;
    int unreadValues = 0;
};

// Gives every empty position a missing cell, so that a matrix left by a failed import is
// whole.
void FillEmptyCells(Data& data) {
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        Taxon* taxon = data.GetIthTaxon(t);
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            if (taxon->GetAttribute(c) == nullptr) {
                taxon->SetAttribute(c, new Attribute(kMissingOrGap, Attribute::kMissing, 0));
            }
        }
    }
}

}  // namespace

bool empty(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        if (!IsBlank(*c)) {
            return false;
        }
    }
    return true;
}

char* change(char from, char to, char* text) {
    for (char* c = text; *c != '\0'; ++c) {
        if (*c == from) {
            *c = to;
        }
    }
    return text;
}

int CharCount(char c, const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        count += *p == c;
    }
    return count;
}

char* trim(char* text) {
    while (IsBlank(*text)) {
        ++text;
    }
    std::size_t length = std::strlen(text);
    while (length > 0 && IsBlank(text[length - 1])) {
        text[--length] = '\0';
    }
    return text;
}

namespace {

// Appends the stream to `text` in pieces, checking the limits as it goes. A carriage
// return that no line feed follows becomes a line feed, so that a file with CR line ends
// has the lines that every reader here looks for. Returns "" or what was wrong.
std::string ReadWithinLimits(std::istream& in, std::string& text) {
    char piece[65536];
    std::size_t line = 0;
    while (in) {
        in.read(piece, sizeof piece);
        std::size_t count = static_cast<std::size_t>(in.gcount());
        if (count > 0 && !text.empty() && text.back() == '\r' && piece[0] != '\n') {
            text.back() = '\n';
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (piece[k] == '\r' && k + 1 < count && piece[k + 1] != '\n') {
                piece[k] = '\n';
            }
            line = piece[k] == '\n' || piece[k] == '\r' ? 0 : line + 1;
            if (line > kDELTALineLimit) {
                return "has a line longer than " + std::to_string(kDELTALineLimit) +
                       " characters; it is not a DELTA file";
            }
        }
        if (text.size() + count > kDELTAFileLimit) {
            return "is larger than " + std::to_string(kDELTAFileLimit >> 20) +
                   " MB; it is not a DELTA file";
        }
        text.append(piece, count);
    }
    if (!text.empty() && text.back() == '\r') {
        text.back() = '\n';
    }
    return in.bad() ? "cannot be read" : "";
}

}  // namespace

void ReadDELTAFile(const char* path, DELTAFile& file) {
    file.name = path != nullptr ? path : "";
    file.text.clear();
    file.problem.clear();
    std::error_code error;
    if (std::filesystem::is_directory(file.name, error)) {
        file.opened = false;
        file.problem = "is a folder, not a file";
        return;
    }
    std::ifstream in(file.name, std::ios::binary);
    const std::string name = file.name;
    ReadDELTAFile(in, name.c_str(), file);
}

void ReadDELTAFile(std::istream& in, const char* name, DELTAFile& file) {
    file.name = name != nullptr ? name : "";
    file.text.clear();
    file.problem.clear();
    file.opened = static_cast<bool>(in);
    if (!file.opened) {
        return;
    }
    try {
        file.problem = ReadWithinLimits(in, file.text);
    } catch (const std::ios_base::failure&) {
        file.problem = "cannot be read";
    }
    if (!file.problem.empty()) {
        file.opened = false;
        file.text.clear();
        file.text.shrink_to_fit();
    }
}

int ReadTitle(const char* specs, char* result) {
    std::string title;
    int code = SpecsIndex(Load(specs)).Title(title);
    if (code == 0) {
        CopyResult(title, result, kDELTATextSize);
    }
    return code;
}

int CountItems(const char* items) {
    return ItemsIndex(Load(items)).Count();
}

int CountChars(const char* chars) {
    return CharsIndex(Load(chars)).Count();
}

int ReadName(const char* items, int n, char* result) {
    std::string name;
    int code = ItemsIndex(Load(items)).Name(n, name);
    if (code >= 0) {
        CopyResult(name, result, kDELTATextSize);
    }
    return code;
}

int ReadType(const char* specs, int n, char* result) {
    std::string code;
    int found = SpecsIndex(Load(specs)).Type(n, code);
    if (found >= 0) {
        CopyResult(code, result, kDELTATextSize);
    }
    return found;
}

int ParseTypes(int n, char* result, const char* text) {
    std::vector<TypeEntry> entries;
    ParseTypeEntries(text, entries);
    int covered = 0;
    for (const TypeEntry& entry : entries) {
        if (n >= entry.first && n <= entry.last) {
            CopyResult(entry.code, result, kDELTATextSize);
            ++covered;
        }
    }
    return covered;
}

int ReadChar(const char* chars, int n, char* result) {
    std::string name;
    int code = CharsIndex(Load(chars)).Name(n, name);
    if (code >= 0) {
        CopyResult(name, result, kDELTATextSize);
    }
    return code;
}

int CountStates(const char* chars, int n) {
    return CharsIndex(Load(chars)).StateCount(n);
}

int ReadState(const char* chars, int n, int s, char* result) {
    std::string text;
    int code = CharsIndex(Load(chars)).State(n, s, text);
    if (code >= 0) {
        CopyResult(text, result, kDELTATextSize);
    }
    return code;
}

int ReadItem(const char* items, int n, int k, char* result) {
    std::string value;
    int code = ItemsIndex(Load(items)).Value(n, k, value);
    CopyResult(code >= 0 || code == kDELTANoEntry ? value : std::string("U"), result,
               kDELTAItemSize);
    return code;
}

int ImportDELTA(Data& data, const DELTAFile& chars, const DELTAFile& items,
                const DELTAFile& specs) {
    ClearImportFailure();
    DELTAImport import(data, chars, items, specs);
    int result = import.Run();
    FillEmptyCells(data);
    // A successful import ends with its count of taxa; only a failure names its number.
    if (result != 0) {
        Log << "Error = " << result << "\n";
    }
    Log << "Read " << import.ItemsRead() << " of " << import.ItemCount() << " taxa\n";
    return result;
}

// Reads the characters, items and specifications files once each; the notes file is
// accepted and not read.
int Data::ImportDELTA(const char* chars, const char* items, const char* specs, const char*) {
    DELTAFile charsFile;
    DELTAFile itemsFile;
    DELTAFile specsFile;
    ReadDELTAFile(chars, charsFile);
    ReadDELTAFile(items, itemsFile);
    ReadDELTAFile(specs, specsFile);
    return ::ImportDELTA(*this, charsFile, itemsFile, specsFile);
}

namespace {

// Tells the parser part the numbers read after a failed import (`code`), or finishes the
// matrix after a good one. Returns the code.
int FinishDELTAImport(NEXUSReaderFile& file, int code) {
    if (code != 0) {
        file.SetNumChar(file.GetData().GetNumCharacters());
        file.SetNumTaxa(file.GetData().GetNumTaxa());
        return code;
    }
    FinishImportedMatrix(file);
    return 0;
}

}  // namespace

int LoadDELTA(NEXUSReaderFile& file, const char* chars, const char* items, const char* specs,
              const char* notes) {
    LogImportStart("DELTA", {chars, items, specs, notes});
    Data& data = file.GetData();
    return FinishDELTAImport(file, data.ImportDELTA(chars, items, specs, notes));
}

int LoadDELTA(NEXUSReaderFile& file, const DELTAFile& chars, const DELTAFile& items,
              const DELTAFile& specs, const char* notes) {
    LogImportStart("DELTA", {chars.name.c_str(), items.name.c_str(), specs.name.c_str(),
                             notes != nullptr && notes[0] != '\0' ? notes : nullptr});
    return FinishDELTAImport(file, ::ImportDELTA(file.GetData(), chars, items, specs));
}
