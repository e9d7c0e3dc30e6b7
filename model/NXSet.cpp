// Named sets of element numbers and the character sets of a matrix. Their NEXUS
// definitions are read in nexus/NXSetReading.cpp and written in formats/NEXUSWriter.cpp.
#include "model/NXSet.h"

#include "model/Data.h"

NXSet::~NXSet() = default;

NXSet& NXSet::operator+=(const int n) {
    AddElement(n);
    return *this;
}

NXSet& NXSet::operator-=(const int n) {
    DeleteElement(n);
    return *this;
}

void NXSet::AddRange(int first, int last, int step, int max) {
    if (step < 1) {
        return;
    }
    long long k = first;
    while (k < 1) {
        k += step;
    }
    long long end = last < max ? last : max;
    for (; k <= end; k += step) {
        AddElement(static_cast<int>(k));
    }
}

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
// joined by "-", so that a set of a thousand neighbouring characters stays one item.
void NXListSet::WriteSet(std::ostream& out) {
    int first = 0;
    int last = 0;
    for (NXObject* member = members.FirstElement(); member != nullptr;
         member = members.NextElement()) {
        const int index = member->GetIndex();
        if (first > 0 && index == last + 1) {
            last = index;
            continue;
        }
        WriteRun(first, last, out);
        first = last = index;
    }
    WriteRun(first, last, out);
}

void NXListSet::WriteRun(int first, int last, std::ostream& out) {
    if (first <= 0) {
        return;
    }
    out << ' ' << first;
    if (last > first) {
        out << '-' << last;
    }
}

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

int NXCharSet::GetElementFromLabel(const char*) {
    return 1;
}
