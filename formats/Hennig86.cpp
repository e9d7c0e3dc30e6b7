// Hennig86 export and import.
//
// The import reads, with the NEXUS scanner (square-bracket comments skipped between
// tokens):
//
//   [TNT commands ;...] xread [title] nchar ntax  then ntax rows: name cells...  then ;
//
// TNT's setting commands before xread (nstates, mxram, ...) and the "&" that marks TNT's
// first data block ("&[num]", the brackets read as a comment) are passed over with a
// warning; a later "&" starts a block of its own, which is not read. Rows past the
// declared number of taxa, up to the ";", are read too, with a warning: the count in the
// heading is the part of such a file that is out of date.
//
// Cells are the digits 0 to 9 (and the letters A to V for states 10 to 31), "?" missing,
// "-" inapplicable, and sets of states in square brackets (polymorphic), parentheses or
// braces; line breaks may fall inside a row. After the matrix an optional names section
// gives character and state names: it starts after a line beginning with ">" or "#", at
// the next line beginning with a letter, in one of two forms:
//
//   cn {number name state state ...;     one character per line holding "{"
//   name|state|state ...                  line k names character k
#include "formats/Hennig86.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/CellText.h"
#include "formats/ImportFailure.h"
#include "formats/ImportedMatrix.h"
#include "formats/InputHead.h"
#include "formats/TextSink.h"
#include "model/CellTexts.h"
#include "model/Data.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSReader.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"

namespace {

// The state symbols in their order; a state's symbol is its position here.
constexpr char kStateSymbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr int kStateSymbolCount = 32;
// What the importer accepts in a row: the state symbols, then missing and gap.
constexpr char kCellSymbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV?-";
constexpr int kLineLimit = 255;

// One cell as written: "?" for a cell without value, the gap or missing sign, a state's
// symbol, several states in square brackets (or "?" without brackets). A set without
// states has no Hennig86 form and is written missing.
void WriteHennig86Cell(const Attribute* cell, bool brackets, std::string& row) {
    if (cell == nullptr) {
        row += '?';
        return;
    }
    if (cell->GetStateSet() == kMissingOrGap) {
        row += cell->GetType() != Attribute::kMissing ? '-' : '?';
        return;
    }
    std::uint32_t bits = cell->GetStateBits();
    int single = SingleStateOf(cell);
    if (single >= 0) {
        row += Hennig86StateSymbol(single);
    } else if (bits != 0 && brackets) {
        row += '[';
        for (int k = 0; k < 32; ++k) {
            if (bits & (std::uint32_t{1} << k)) {
                row += Hennig86StateSymbol(k);
            }
        }
        row += ']';
    } else {
        row += '?';
    }
}

// " first" or " first.last" for each maximal run of characters whose ordered-ness is
// `ordered`, 0-based.
void WriteRuns(const Data& data, bool ordered, std::ostream& out) {
    int n = data.GetNumCharacters();
    auto matches = [&](int c) {
        return (data.GetIthCharacter(c)->GetType() == Character::kOrdered) == ordered;
    };
    for (int c = 0; c < n;) {
        if (!matches(c)) {
            ++c;
            continue;
        }
        int last = c;
        while (last + 1 < n && matches(last + 1)) {
            ++last;
        }
        out << " " << c;
        if (last > c) {
            out << "." << last;
        }
        c = last + 1;
    }
}

// ccode ... ;   All unordered: every character active and non-additive; all ordered:
// active and additive. Mixed: the unordered characters listed after "[-" and the ordered
// ones after "[+", so each is active and gets its own additivity whether a reader keeps
// the activity sign across the later additivity sign or not.
void WriteCharacterCodes(const Data& data, std::ostream& out) {
    int ordered = 0;
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        ordered += data.GetIthCharacter(c)->GetType() == Character::kOrdered;
    }
    if (ordered == 0) {
        out << "ccode [-.;\n";
    } else if (ordered == data.GetNumCharacters()) {
        out << "ccode [+.;\n";
    } else {
        out << "ccode [-";
        WriteRuns(data, false, out);
        out << " [+";
        WriteRuns(data, true, out);
        out << ";\n";
    }
}

// The reader of one import: the NEXUS scanner with a line reader for the names section.
class Hennig86Reader : public NEXUSReader {
  public:
    explicit Hennig86Reader(std::istream& in) { SetInput(in); }

    // Reads the next line without its line end (LF, CR LF or CR alone), keeping at most
    // 255 characters. Returns false when the reading met the end of the input (that last
    // piece is not used).
    bool ReadLine(std::string& line) {
        line.clear();
        for (;;) {
            int c = ReadChar();
            if (c == kEndOfInput) {
                return false;
            }
            if (c == '\r') {
                int next = ReadChar();
                if (next != '\n' && next != kEndOfInput) {
                    PutBack(next);
                }
                return true;
            }
            if (c == '\n') {
                return true;
            }
            if (static_cast<int>(line.size()) < kLineLimit) {
                line.push_back(static_cast<char>(c));
            }
        }
    }

    // The next character that is not a blank, left unread (kEndOfInput at the end).
    int PeekPastBlanks() {
        int c = ReadChar();
        while (IsBlank(c)) {
            c = ReadChar();
        }
        if (c != kEndOfInput) {
            PutBack(c);
        }
        return c;
    }

    // True when the next character that is not a blank ends the rows: the end of the
    // input, the ";" that ends the matrix or the mark of a names section.
    bool AtEndOfRows() {
        int c = PeekPastBlanks();
        return c == kEndOfInput || c == ';' || c == '>' || c == '#';
    }

    const char* Token() const { return GetTokenText(); }
};

// TNT marks a data block with "&", its kind in brackets after it.
bool IsBlockMark(const Hennig86Reader& reader) {
    return reader.GetKind() == Scanner::kWord && std::strcmp(reader.Token(), "&") == 0;
}

void Warn(const std::string& text) {
    Log << "*Warning: " << text << "\n";
}

// Records the failure at the reader's last token and returns `code`.
int Fail(Hennig86Reader& reader, const char* fileName, int code, const std::string& what) {
    SetImportFailure(fileName != nullptr ? fileName : "", reader.GetTokenLine(),
                     reader.GetTokenColumn(), what);
    return code;
}

// The bytes left in the input, or -1 when the stream cannot tell.
long long RemainingBytes(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) {
        return -1;
    }
    std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (here == std::streampos(-1) || end == std::streampos(-1)) {
        return -1;
    }
    buffer->pubseekpos(here, std::ios::in);
    return static_cast<long long>(end - here);
}

// The words of a line separated by blanks and tabs.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

bool IsWholeNumber(const std::string& word) {
    if (word.empty() || word.size() > 9) {
        return false;
    }
    for (char c : word) {
        if (!IsAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

// Names state `s` of `character`, creating the states up to it; states past the 26th
// are not kept.
void NameState(Character* character, int s, const std::string& name) {
    if (s >= Character::kMaxStates) {
        return;
    }
    while (character->GetNumStates() <= s) {
        character->AddState(new CharacterState);
    }
    character->GetIthState(s)->SetName(name.c_str());
}

// {number name state state ...;  Underscores become blanks; a state name ends at ";"
// (which ends the list). A first word that is not a whole number leaves the previous
// character number in force.
void ReadBraceNames(Data& data, const std::string& line, int& number) {
    std::size_t brace = line.find('{');
    std::vector<std::string> words = SplitWords(line.substr(brace + 1));
    if (words.empty()) {
        return;
    }
    if (IsWholeNumber(words[0])) {
        number = std::atoi(words[0].c_str());
    }
    if (number < 0 || number >= data.GetNumCharacters() || words.size() < 2) {
        return;
    }
    Character* character = data.GetIthCharacter(number);
    std::string name = words[1];
    for (char& c : name) {
        c = c == '_' ? ' ' : c;
    }
    character->SetName(name.c_str());
    int s = 0;
    for (std::size_t k = 2; k < words.size(); ++k) {
        std::string state = words[k];
        std::size_t semicolon = state.find(';');
        bool last = semicolon != std::string::npos;
        if (last) {
            state.erase(semicolon);
        }
        for (char& c : state) {
            c = c == '_' ? ' ' : c;
        }
        if (!state.empty()) {
            NameState(character, s++, state);
        }
        if (last) {
            break;
        }
    }
}

// name|state|state ...  for character k, stored unchanged. Returns the number of state
// names on the line.
int ReadBarNames(Data& data, const std::string& line, int k) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = line.find('|', start);
        fields.push_back(
            line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    int states = static_cast<int>(fields.size()) - 1;
    if (k < data.GetNumCharacters()) {
        Character* character = data.GetIthCharacter(k);
        character->SetName(fields[0].c_str());
        for (int s = 0; s < states; ++s) {
            NameState(character, s, fields[static_cast<std::size_t>(s) + 1]);
        }
    }
    return states < Character::kMaxStates ? states : Character::kMaxStates;
}

// The optional names section after the matrix. Returns the largest number of state names
// on one line of the "|" form (0 for the other form or none).
int ReadNamesSection(Hennig86Reader& reader, Data& data) {
    std::string line;
    bool marked = false;
    while (reader.ReadLine(line)) {
        if (!line.empty() && (line[0] == '>' || line[0] == '#')) {
            marked = true;
            break;
        }
    }
    if (!marked) {
        return 0;
    }
    do {
        if (!reader.ReadLine(line)) {
            return 0;
        }
    } while (line.empty() || !IsAsciiLetter(line[0]));
    int mostStates = 0;
    if (line.find("cn {") != std::string::npos) {
        int number = 0;
        do {
            if (line.find('{') != std::string::npos) {
                ReadBraceNames(data, line, number);
            }
        } while (reader.ReadLine(line));
    } else {
        int k = 0;
        do {
            int states = ReadBarNames(data, line, k++);
            mostStates = states > mostStates ? states : mostStates;
        } while (reader.ReadLine(line));
    }
    return mostStates;
}

std::string Describe(const char* format, long long a, long long b = 0, long long c = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Adds character c, named after its number.
void AddNumberedCharacter(Data& data) {
    char name[32];
    Character* character = new Character;
    std::snprintf(name, sizeof name, "Character %d", data.GetCharacterID() + 1);
    character->SetName(name);
    data.AddCharacter(character);
}

// The first state of `set` that no character can hold (26 and above), or -1.
int StateBeyondLimit(long set) {
    if (set == kMissingOrGap) {
        return -1;
    }
    for (int k = Character::kMaxStates; k < kStateSymbolCount; ++k) {
        if (static_cast<std::uint32_t>(set) & (std::uint32_t{1} << k)) {
            return k;
        }
    }
    return -1;
}

// Reads the cells of one row into `taxon`; the first row makes the characters as its
// cells arrive, so that the matrix grows with the file and not with its heading.
int ReadRowCells(Hennig86Reader& reader, Data& data, Taxon* taxon, int nchar, const char* fileName,
                 std::uint32_t& used) {
    bool firstRow = data.GetNumTaxa() == 1;
    for (int c = 0; c < nchar; ++c) {
        long set = 0;
        char closer = 0;
        int code = reader.GetDataStateSet(kCellSymbols, set, closer, '?', '-', true, true);
        std::string where = std::string("taxon \"") + taxon->GetName() + "\", character " +
                            std::to_string(c + 1) + ": ";
        if (code != 0) {
            return Fail(reader, fileName, code, where + GetErrorMsg(code));
        }
        if (set == 0 && closer == 0) {
            return Fail(reader, fileName, kHennig86ShortRow,
                        std::string("the file ends in the row of taxon \"") + taxon->GetName() +
                            "\" after " + std::to_string(c) + " of " + std::to_string(nchar) +
                            " cells");
        }
        int beyond = StateBeyondLimit(set);
        if (beyond >= 0) {
            return Fail(reader, fileName, kHennig86StateTooHigh,
                        where + "state " + kStateSymbols[beyond] + " is past the " +
                            std::to_string(Character::kMaxStates) + " states a character can hold");
        }
        if (firstRow) {
            AddNumberedCharacter(data);
        }
        if (set != kMissingOrGap) {
            used |= static_cast<std::uint32_t>(set);
        }
        Attribute::AttributeType type = closer == '-'   ? Attribute::kInapplicable
                                        : closer == '?' ? Attribute::kMissing
                                                        : Attribute::kStateSet;
        int interpretation = closer == ']' ? Attribute::kPolymorphic : 0;
        taxon->SetCell(c, set, type, interpretation);
    }
    return 0;
}

// Reads the name of row `t` (0-based) of `ntax` into a new taxon of the matrix. The "&"
// of TNT's first data block is passed over. Returns 0 or the error number.
int ReadRowName(Hennig86Reader& reader, Data& data, const char* fileName, int t, int ntax) {
    reader.GetToken(0);
    if (IsBlockMark(reader)) {
        int line = reader.GetTokenLine();
        if (t > 0) {
            return Fail(reader, fileName, kHennig86MissingName,
                        Describe("a second TNT data block (\"&\") starts before row %lld of %lld; "
                                 "a matrix in several blocks is not read",
                                 t + 1, ntax));
        }
        Warn(Describe("the TNT data block mark \"&\" of line %lld is passed over", line));
        reader.GetToken(0);
    }
    if (reader.GetKind() != Scanner::kWord || IsBlockMark(reader)) {
        std::string what = Describe("expected the name of taxon %lld of %lld", t + 1, ntax);
        if (reader.GetKind() == Scanner::kEnd) {
            what += ", found the end of the file";
        } else {
            what += std::string(", found \"") + reader.Token() + "\"";
        }
        return Fail(reader, fileName, kHennig86MissingName, what);
    }
    Taxon* taxon = new Taxon;
    taxon->SetName(reader.Token());
    data.AddTaxon(taxon);
    return 0;
}

// After the declared rows: more rows up to the ";" (or the names section, or the end) are
// read as well, and the warning says how many. A row past the count that cannot be read
// is an error that names it.
int ReadRowsPastCount(Hennig86Reader& reader, Data& data, const char* fileName, int nchar, int ntax,
                      std::uint32_t& used) {
    int first = 0;
    for (;;) {
        if (reader.AtEndOfRows()) {
            break;
        }
        int t = data.GetNumTaxa();
        if (static_cast<long long>(t + 1) * nchar > NEXUSFile::kMaxCells) {
            return Fail(reader, fileName, kHennig86BadHeading,
                        Describe("row %lld is past the %lld taxa of the heading and past the "
                                 "cells a matrix can hold",
                                 t + 1, ntax));
        }
        int code = ReadRowName(reader, data, fileName, t, t + 1);
        if (code != 0 && reader.GetKind() == Scanner::kSemicolon) {
            break;  // a comment stood before the ";"
        }
        if (code == 0) {
            first = first > 0 ? first : reader.GetTokenLine();
            code = ReadRowCells(reader, data, data.GetIthTaxon(t), nchar, fileName, used);
        }
        if (code != 0) {
            ImportFailure failure = GetImportFailure();
            SetImportFailure(failure.file, failure.line, failure.column,
                             Describe("row %lld, past the %lld taxa xread declares, is not a "
                                      "row of %lld cells followed by the \";\" that ends the "
                                      "matrix: ",
                                      t + 1, ntax, nchar) +
                                 failure.what);
            return code;
        }
    }
    int read = data.GetNumTaxa();
    if (read > ntax) {
        Warn(
            Describe("xread declares %lld taxa, but the matrix has %lld rows (the first past the "
                     "count on line %lld): all of them are read",
                     ntax, read, first));
    }
    return 0;
}

// Reads the rows of nchar cells into the empty matrix, making each taxon when its name is
// read: the ntax rows the heading declares and any more before the ";". Returns 0 or the
// error number, with the union of the states used in `used`.
int ReadRows(Hennig86Reader& reader, Data& data, const char* fileName, int nchar, int ntax,
             std::uint32_t& used) {
    for (int t = 0; t < ntax; ++t) {
        int code = ReadRowName(reader, data, fileName, t, ntax);
        if (code == 0) {
            code = ReadRowCells(reader, data, data.GetIthTaxon(t), nchar, fileName, used);
        }
        if (code != 0) {
            return code;
        }
    }
    if (ntax > 0) {
        if (int code = ReadRowsPastCount(reader, data, fileName, nchar, ntax, used)) {
            return code;
        }
    }
    // Without rows, the heading alone names the characters (checked against the file).
    while (data.GetNumCharacters() < nchar) {
        AddNumberedCharacter(data);
    }
    return 0;
}

// The states that the letters name (10 and above) are more than completing the states
// after the import provides (it stops at 16), so each character gets the states its cells
// use here, as far as a character can hold them.
void AddStatesForLetters(Data& data) {
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        std::uint32_t bits = 0;
        for (int t = 0; t < data.GetNumTaxa(); ++t) {
            const Attribute* cell = data.GetAttribute(t, c);
            if (cell->GetStateSet() != kMissingOrGap) {
                bits |= cell->GetStateBits();
            }
        }
        Character* character = data.GetIthCharacter(c);
        for (int k = Character::kMaxStates - 1; k >= 10; --k) {
            if (bits & (std::uint32_t{1} << k)) {
                while (character->GetNumStates() <= k) {
                    character->AddState(new CharacterState);
                }
                break;
            }
        }
    }
}

// Reads "xread [title] nchar ntax" and checks the sizes against what the input can hold.
int ReadHeading(Hennig86Reader& reader, Data& data, std::istream& in, const char* fileName,
                int& nchar, int& ntax) {
    // Whatever the input is, its first words are read in bounded memory.
    reader.SetTokenLimit(Scanner::kHeadTokenLimit);
    if (!reader.PassOverByteOrderMark()) {
        reader.SetTokenLimit(0);
        return Fail(reader, fileName, kHennig86NotXread,
                    "the file starts with part of a byte-order mark, not with xread");
    }
    reader.GetToken(0);
    std::vector<std::string> commands;
    if (reader.GetKind() == Scanner::kWord && IsTNTSettingCommand(reader.Token())) {
        std::string first = reader.Token();
        if (!PassOverTNTCommands(reader, commands)) {
            reader.SetTokenLimit(0);
            return Fail(reader, fileName, kHennig86NotXread,
                        "the file starts with the TNT command \"" + first +
                            "\", but no xread follows its setting commands");
        }
        std::string names;
        for (const std::string& name : commands) {
            names += (names.empty() ? "" : ", ") + name;
        }
        Warn("the TNT commands before xread are passed over (" + names + ")");
    }
    reader.SetTokenLimit(0);
    if (reader.GetKind() != Scanner::kWord || !EqualIgnoringCase(reader.Token(), "xread")) {
        std::string what =
            reader.GetKind() == Scanner::kEnd
                ? std::string("the file is empty; it must start with xread")
                : std::string("the file starts with \"") + reader.Token() + "\", not with xread";
        return Fail(reader, fileName, kHennig86NotXread, what);
    }
    reader.GetToken(0);
    if (reader.GetKind() == Scanner::kWord) {
        data.SetComments(OwnedText(reader.Token()));
        Log << reader.Token() << "\n";
        reader.GetToken(0);
    }
    auto expectNumber = [&]() {
        return Fail(reader, fileName, kHennig86BadHeading,
                    std::string("expected the number of characters and then of taxa, found \"") +
                        reader.Token() + "\"");
    };
    if (reader.GetKind() != Scanner::kNumber) {
        return expectNumber();
    }
    double characters = reader.BufferToNumber();
    reader.GetToken(0);
    if (reader.GetKind() != Scanner::kNumber) {
        return expectNumber();
    }
    double taxa = reader.BufferToNumber();
    if (characters < 0 || taxa < 0 || characters > NEXUSFile::kMaxCharacters ||
        taxa > NEXUSFile::kMaxCells) {
        return Fail(reader, fileName, kHennig86BadHeading,
                    "the numbers of characters and taxa are out of range");
    }
    nchar = static_cast<int>(characters);
    ntax = static_cast<int>(taxa);
    // Every cell takes at least a byte, so a matrix larger than the rest of the file
    // cannot be complete. Without rows nothing proves the characters: the file has to
    // hold at least a byte for each. (Taxa and the characters of a first row are made as
    // the rows arrive.) Refusing early keeps a damaged heading from costing memory.
    long long remaining = RemainingBytes(in);
    long long cells = static_cast<long long>(nchar) * ntax;
    long long needed = ntax > 0 ? cells : nchar;
    long long available = ntax > 0 ? remaining : remaining + reader.GetPosition();
    if ((remaining >= 0 && needed > available) || cells > NEXUSFile::kMaxCells) {
        return Fail(reader, fileName, kHennig86BadHeading,
                    Describe("%lld characters by %lld taxa do not fit in the rest of the file",
                             nchar, ntax));
    }
    return 0;
}

}  // namespace

void AppendHennig86String(const char* name, std::string& out) {
    if (name == nullptr) {
        name = "";
    }
    bool quote = !IsAsciiLetter(name[0]);
    bool blanks = false;
    for (const char* c = name; *c != '\0' && !quote; ++c) {
        if (*c == ' ') {
            blanks = true;
        } else if (!IsAsciiLetter(*c) && !IsAsciiDigit(*c) && *c != '_' && *c != '.') {
            quote = true;
        }
    }
    if (quote) {
        out += '\'';
        for (const char* c = name; *c != '\0'; ++c) {
            if (*c == '\'') {
                out += '\'';
            }
            out += *c;
        }
        out += '\'';
    } else if (blanks) {
        for (const char* c = name; *c != '\0'; ++c) {
            out += *c == ' ' ? '_' : *c;
        }
    } else {
        out += name;
    }
}

void OutputHennig86String(const char* name, std::ostream& out) {
    std::string text;
    AppendHennig86String(name, text);
    out << text;
}

char Hennig86StateSymbol(int k) {
    return k >= 0 && k < kStateSymbolCount ? kStateSymbols[k] : '?';
}

// Writes xread, the title, the sizes, each taxon's name and row, the character codes and
// proc/; . Changes nothing.
void Data::WriteHennig86(std::ostream& out, bool brackets) const {
    out << "xread\n";
    out << "'Exported from Tavik'\n";
    out << GetNumCharacters() << " " << GetNumTaxa() << "\n";
    {
        TextSink sink(out);
        CellTexts texts([brackets](const Attribute* cell, std::string& text) {
            WriteHennig86Cell(cell, brackets, text);
        });
        std::string name;
        const int characters = GetNumCharacters();
        for (int t = 0; t < GetNumTaxa(); ++t) {
            const Taxon* taxon = GetIthTaxon(t);
            name.clear();
            AppendHennig86String(taxon->GetName(), name);
            sink.Append(name);
            sink.Append('\n');
            sink.AppendCellTexts(texts, *taxon, 0, characters);
            sink.Append('\n');
            sink.FlushWhenFull();
        }
    }
    out << ";\n";
    WriteCharacterCodes(*this, out);
    out << "proc/;\n";
}

int ImportHennig86(Data& data, std::istream& in, const char* fileName) {
    ClearImportFailure();
    Hennig86Reader reader(in);
    int nchar = 0;
    int ntax = 0;
    int code = ReadHeading(reader, data, in, fileName, nchar, ntax);
    if (code != 0) {
        return code;
    }
    Log << "Number of taxa " << ntax << ", number of characters " << nchar << "\n";
    std::uint32_t used = 0;
    code = ReadRows(reader, data, fileName, nchar, ntax, used);
    if (code != 0) {
        return code;
    }
    AddStatesForLetters(data);
    int named = ReadNamesSection(reader, data);
    int symbols = 0;
    for (int k = 0; k < 32; ++k) {
        if (used & (std::uint32_t{1} << k)) {
            symbols = k + 1;
        }
    }
    symbols = named > symbols ? named : symbols;
    symbols = symbols > 0 ? symbols : 1;
    char symbolList[kStateSymbolCount + 1];
    std::memcpy(symbolList, kStateSymbols, static_cast<std::size_t>(symbols));
    symbolList[symbols] = '\0';
    data.SetSymbols(symbolList);
    return 0;
}

// Reads the named file (error 1 when it cannot be opened) into this empty matrix.
int Data::ImportHennig86(const char* fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        ClearImportFailure();
        SetImportFailure(fileName, 0, 0, "the file cannot be opened");
        return kHennig86NotXread;
    }
    return ::ImportHennig86(*this, in, fileName);
}

int LoadHennig86(NEXUSReaderFile& file, std::istream& in, const char* fileName) {
    LogImportStart("Hennig86", {fileName});
    int code = ImportHennig86(file.GetData(), in, fileName);
    if (code != 0) {
        Log << "Error importing file\n\n ";
        return code;
    }
    FinishImportedMatrix(file);
    return 0;
}
