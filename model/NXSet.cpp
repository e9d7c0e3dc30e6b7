// Named sets of element numbers and the character sets of a matrix. Their NEXUS
// definitions are read in nexus/NXSetReading.cpp and written in formats/NEXUSWriter.cpp.
#include "model/NXSet.h"

#include <unordered_set>
#include <vector>

#include "model/Data.h"
#include "model/TextTools.h"

NXSet::~NXSet() = default;

NXSet& NXSet::operator+=(const int n) {
    AddElement(n);
    return *this;
}

NXSet& NXSet::operator-=(const int n) {
    DeleteElement(n);
    return *this;
}

// Adds first, first + step and so on, up to the smaller of last and max. Numbers below 1 are
// stepped over, which keeps the spacing: first -3, last 10, step 2 and max 7 add 1, 3, 5 and 7.
void NXSet::AddRange(int first, int last, int step, int max) {
    if (step < 1) {
        return;
    }
    // A long long lets k pass the end without overflow even when the end is the largest int.
    long long k = first;
    while (k < 1) {
        k += step;
    }
    long long end = last < max ? last : max;
    for (; k <= end; k += step) {
        AddElement(static_cast<int>(k));
    }
}

// Counts afresh by walking members and stores the result in cardinality. The walk moves the
// position kept in members, so it must not be called during another walk over them.
int NXListSet::GetCardinality() {
    int count = 0;
    for (NXObject* member = members.FirstElement(); member != nullptr;
         member = members.NextElement()) {
        ++count;
    }
    cardinality = count;
    return count;
}

int NXListSet::GetElementFromLabel(const char*) {
    return 1;
}

// Each member's number after a blank; a run of consecutive numbers as its first and last
// joined by "-", and a run of three or more with an equal step (every third character) as
// "first-last\step", so that a set of a thousand characters stays a few items.
void NXListSet::WriteSet(std::ostream& out) {
    std::vector<int> numbers;
    for (NXObject* member = members.FirstElement(); member != nullptr;
         member = members.NextElement()) {
        numbers.push_back(member->GetIndex());
    }
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t last = k;
        const int step = k + 1 < numbers.size() ? numbers[k + 1] - numbers[k] : 0;
        while (step > 0 && last + 1 < numbers.size() && numbers[last + 1] - numbers[last] == step) {
            ++last;
        }
        const std::size_t length = last - k + 1;
        if (step == 1 && length >= 2) {
            out << ' ' << numbers[k] << '-' << numbers[last];
        } else if (step > 1 && length >= 3) {
            out << ' ' << numbers[k] << '-' << numbers[last] << '\\' << step;
        } else {
            out << ' ' << numbers[k];
            last = k;
        }
        k = last + 1;
    }
}

// Turns a 1-based number into the matrix's 0-based index. Null for a number out of range or a set
// without a matrix makes AddElement and DeleteElement do nothing and IsElement return false.
NXObject* NXCharSet::CharacterNumber(int n) const {
    if (data == nullptr || n < 1 || n > data->GetNumCharacters()) {
        return nullptr;
    }
    return data->GetIthCharacter(n - 1);
}

void NXCharSet::AddElement(const int n) {
    if (NXObject* character = CharacterNumber(n)) {
        AddNXElement(character);
    }
}

void NXCharSet::DeleteElement(const int n) {
    if (NXObject* character = CharacterNumber(n)) {
        DeleteNXElement(character);
    }
}

bool NXCharSet::IsElement(const int n) {
    NXObject* character = CharacterNumber(n);
    return character != nullptr && IsNXElement(character);
}

namespace {

// Names match without regard to case, and an underscore matches a blank.
bool SameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char x = *a == '_' ? ' ' : AsciiUpper(*a);
        const char y = *b == '_' ? ' ' : AsciiUpper(*b);
        if (x != y) {
            return false;
        }
    }
    return *a == *b;
}

}  // namespace

int NXCharSet::GetElementFromLabel(const char* label) {
    if (data == nullptr) {
        return -2;
    }
    for (int c = 0; c < data->GetNumCharacters(); ++c) {
        const char* name = data->GetIthCharacter(c)->GetName();
        if (name != nullptr && SameName(name, label)) {
            return c + 1;
        }
    }
    return -2;
}

bool NXCharSet::AddMembersOfSet(const char* name) {
    if (earlierSets == nullptr) {
        return false;
    }
    for (NXObject* object = earlierSets->FirstElement(); object != nullptr;
         object = earlierSets->NextElement()) {
        if (object != this && object->GetName() != nullptr && SameName(object->GetName(), name)) {
            // Each character once, though the sets named share some.
            std::unordered_set<NXObject*> held;
            for (NXObject* member = FirstElement(); member != nullptr; member = NextElement()) {
                held.insert(member);
            }
            NXCharSet* set = static_cast<NXCharSet*>(object);
            for (NXObject* member = set->FirstElement(); member != nullptr;
                 member = set->NextElement()) {
                if (held.insert(member).second) {
                    AddNXElement(member);
                }
            }
            return true;
        }
    }
    return false;
}
