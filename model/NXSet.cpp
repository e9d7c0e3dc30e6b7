// Named sets and their NEXUS definitions:
//   [*] name [(STANDARD)] = member... ;
// where a member is "all", a label, a number n, a range n-m (m may be "." for the last
// element) or a stepped range n-m/s (also written n-m\s).
#include "model/NXSet.h"

#include <cstring>

#include "formats/NEXUSString.h"
#include "model/Data.h"
#include "model/TextTools.h"
#include "nexus/NEXUSReader.h"

namespace {

// A number read from the file as an element number; values beyond `max` stay beyond it
// (and are then ignored) without overflowing an int.
int ElementNumber(double value, int max) {
    if (value > static_cast<double>(max) + 1.0) {
        return max + 1;
    }
    if (value < 0.0) {
        return 0;
    }
    return static_cast<int>(value);
}

bool IsStepMark(const NEXUSReader& reader) {
    return reader.GetKind() == Scanner::kSlash || (reader.GetKind() == Scanner::kOtherPunctuation &&
                                                   std::strcmp(reader.GetTokenText(), "\\") == 0);
}

}  // namespace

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

int NXSet::ReadName(NEXUSReader& reader) {
    reader.GetToken(0);
    if (reader.GetKind() == Scanner::kAsterisk) {
        isDefault = true;
        reader.GetToken(0);
    }
    if (reader.GetKind() != Scanner::kWord) {
        return 1;
    }
    SetName(reader.GetTokenText());
    reader.GetToken(0);
    if (reader.GetKind() == Scanner::kLeftParenthesis) {
        if (reader.GetToken(0) != Scanner::kWord) {
            return 1;
        }
        if (EqualIgnoringCase(reader.GetTokenText(), "STANDARD")) {
            format = 0;
        } else if (EqualIgnoringCase(reader.GetTokenText(), "VECTOR")) {
            format = 1;
        }
        if (format == 1) {
            return 2;
        }
        if (reader.GetToken(0) != Scanner::kRightParenthesis) {
            return 1;
        }
        reader.GetToken(0);
    }
    return reader.GetKind() == Scanner::kEquals ? 0 : 12;
}

int NXSet::Read(NEXUSReader& reader, int max) {
    bool pending = false;  // the current token is already read and not yet used
    for (;;) {
        if (!pending) {
            reader.GetToken(0);
        }
        pending = false;
        int kind = reader.GetKind();
        if (kind == Scanner::kSemicolon) {
            return 0;
        }
        if (kind == Scanner::kWord) {
            if (EqualIgnoringCase(reader.GetTokenText(), "all")) {
                AddRange(1, max, 1, max);
                continue;
            }
            int first = GetElementFromLabel(reader.GetTokenText());
            if (first < -1) {
                return 1;
            }
            if (reader.GetToken(0) != Scanner::kMinus) {
                AddRange(first, first, 1, max);
                pending = true;
                continue;
            }
            if (reader.GetToken(0) != Scanner::kWord) {
                return 1;
            }
            int last = GetElementFromLabel(reader.GetTokenText());
            if (last < -1) {
                return 1;
            }
            AddRange(first, last, 1, max);
            continue;
        }
        if (kind != Scanner::kNumber) {
            // End of input, or a token that stands for no member.
            return 1;
        }
        int first = ElementNumber(reader.BufferToNumber(), max);
        if (reader.GetToken(0) != Scanner::kMinus) {
            AddRange(first, first, 1, max);
            pending = true;
            continue;
        }
        int last;
        reader.GetToken(0);
        if (reader.GetKind() == Scanner::kNumber) {
            last = ElementNumber(reader.BufferToNumber(), max);
        } else if (reader.GetKind() == Scanner::kWord &&
                   std::strcmp(reader.GetTokenText(), ".") == 0) {
            last = max;
        } else {
            return 1;
        }
        reader.GetToken(0);
        if (!IsStepMark(reader)) {
            AddRange(first, last, 1, max);
            pending = true;
            continue;
        }
        if (reader.GetToken(0) != Scanner::kNumber) {
            AddRange(first, last, 1, max);
            return 1;
        }
        int step = ElementNumber(reader.BufferToNumber(), max);
        if (step < 1) {
            return 1;
        }
        AddRange(first, last, step, max);
    }
}

void NXSet::Write(std::ostream& out) {
    if (isDefault) {
        out << "* ";
    }
    OutputNEXUSString(GetName(), out, 0);
    out << " =";
    WriteSet(out);
    out << ";\n";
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

void NXListSet::WriteSet(std::ostream& out) {
    for (NXObject* member = members.FirstElement(); member != nullptr;
         member = members.NextElement()) {
        out << ' ' << member->GetIndex();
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
