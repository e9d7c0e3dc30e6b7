// The lines of the character-set dialogs: set names, member lines and set names.
#include "nexus/CharSetLines.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/NXSet.h"
#include "nexus/NEXUSReaderFile.h"

namespace {

constexpr std::size_t kMemberNameLength = 63;

// The cast relies on the file's list holding nothing but NXCharSet objects; a negative k yields
// null before the list is asked.
NXCharSet* SetAt(NEXUSReaderFile& file, int k) {
    if (k < 0) {
        return nullptr;
    }
    return static_cast<NXCharSet*>(file.GetCharSets()[k]);
}

}  // namespace

std::string CharSetMemberLine(int number, const char* name) {
    std::string shown = name != nullptr && name[0] != '\0' ? name : "(untitled)";
    if (shown.size() > kMemberNameLength) {
        shown.resize(kMemberNameLength);
    }
    char head[16];
    // Number 7 becomes two blanks, the 7 and a tab; 16 bytes hold even the longest int with its
    // sign, the tab and the NUL.
    std::snprintf(head, sizeof head, "%3d\t", number);
    return head + shown;
}

int CharSetLineNumber(const std::string& line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
        return 0;
    }
    // atoi skips the blanks that right-align the number and gives 0 when no digits follow, and 0
    // names no character.
    return std::atoi(line.substr(0, tab).c_str());
}

std::vector<std::string> CharacterSetNames(NEXUSReaderFile& file) {
    std::vector<std::string> names;
    NXList& sets = file.GetCharSets();
    for (NXObject* set = sets.FirstElement(); set != nullptr; set = sets.NextElement()) {
        names.emplace_back(set->GetName() != nullptr ? set->GetName() : "");
    }
    return names;
}

void CharSetToLines(NEXUSReaderFile& file, int k, std::vector<std::string>& in,
                    std::vector<std::string>& out) {
    // With no set k the pointer is null and every character lands in out. Both vectors are
    // appended to, so the caller passes them empty for a fresh list.
    NXCharSet* set = SetAt(file, k);
    const Data& data = file.GetData();
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        Character* character = data.GetIthCharacter(c);
        std::string line = CharSetMemberLine(c + 1, character->GetName());
        if (set != nullptr && set->IsNXElement(character)) {
            in.push_back(std::move(line));
        } else {
            out.push_back(std::move(line));
        }
    }
}

int CharSetFromLines(NEXUSReaderFile& file, int k, const std::vector<std::string>& in) {
    NXCharSet* set = SetAt(file, k);
    if (set == nullptr) {
        // The count covers the lines given, not the characters added, so it is the same whether or
        // not set k exists.
        return static_cast<int>(in.size());
    }
    set->NullSet();
    const Data& data = file.GetData();
    for (const std::string& line : in) {
        const int number = CharSetLineNumber(line);
        if (number >= 1 && number <= data.GetNumCharacters()) {
            // Lines count from 1 and the matrix from 0, so line number 12 adds the character at
            // index 11.
            set->AddNXElement(data.GetIthCharacter(number - 1));
        }
    }
    return static_cast<int>(in.size());
}

std::string CharSetName(NEXUSReaderFile& file, int k) {
    NXCharSet* set = SetAt(file, k);
    return set != nullptr && set->GetName() != nullptr ? set->GetName() : "";
}

void RenameCharSet(NEXUSReaderFile& file, int k, const char* name) {
    NXCharSet* set = SetAt(file, k);
    if (set != nullptr) {
        set->SetName(name);
    }
}
