// The NEXUS definitions of named sets:
//   [*] name [(STANDARD | CHARACTERS = name ...)] = member... ;
// where a member is "all", a label, the name of a set read before, a number n, a range
// n-m (m may be "." for the last element; n and m may be labels) or a stepped range n-m/s
// (also written n-m\s).
#include <cstring>
#include <string>

#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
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

int NXSet::ReadName(NEXUSReader& reader) {
    reader.GetToken(0);
    if (reader.GetKind() == Scanner::kAsterisk) {
        isDefault = true;
        reader.GetToken(0);
    }
    if (reader.GetKind() != Scanner::kWord) {
        return kSyntaxError;
    }
    SetName(reader.GetTokenText());
    reader.GetToken(0);
    if (reader.GetKind() == Scanner::kLeftParenthesis) {
        // Options: STANDARD or VECTOR, and CHARACTERS = name (the matrix the set belongs to;
        // a file here has one), in any order.
        while (reader.GetToken(0) != Scanner::kRightParenthesis) {
            if (reader.GetKind() != Scanner::kWord) {
                return kSyntaxError;
            }
            if (EqualIgnoringCase(reader.GetTokenText(), "STANDARD")) {
                format = 0;
            } else if (EqualIgnoringCase(reader.GetTokenText(), "VECTOR")) {
                format = 1;
                return kUnexpectedEndOfFile;  // the vector format is not read
            } else if (EqualIgnoringCase(reader.GetTokenText(), "CHARACTERS")) {
                if (reader.GetToken(0) != Scanner::kEquals ||
                    reader.GetToken(0) != Scanner::kWord) {
                    return kSyntaxError;
                }
            }
        }
        reader.GetToken(0);
    }
    return reader.GetKind() == Scanner::kEquals ? 0 : kExpectingEquals;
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
        int first = 0;
        if (kind == Scanner::kWord) {
            if (EqualIgnoringCase(reader.GetTokenText(), "all")) {
                AddRange(1, max, 1, max);
                continue;
            }
            // A label, or the name of a set read before.
            const std::string word = reader.GetTokenText();
            first = GetElementFromLabel(word.c_str());
            if (reader.GetToken(0) != Scanner::kMinus) {
                pending = true;
                if (first < 1 && AddMembersOfSet(word.c_str())) {
                    continue;
                }
                if (first < 1) {
                    return kSyntaxError;
                }
                AddRange(first, first, 1, max);
                continue;
            }
            if (first < 1) {
                return kSyntaxError;
            }
        } else if (kind == Scanner::kNumber) {
            first = ElementNumber(reader.BufferToNumber(), max);
            if (reader.GetToken(0) != Scanner::kMinus) {
                AddRange(first, first, 1, max);
                pending = true;
                continue;
            }
        } else {
            // End of input, or a token that stands for no member.
            return kSyntaxError;
        }
        // first - last [\ step], where last is a number, "." or a label.
        int last;
        reader.GetToken(0);
        if (reader.GetKind() == Scanner::kNumber) {
            last = ElementNumber(reader.BufferToNumber(), max);
        } else if (reader.GetKind() == Scanner::kWord &&
                   std::strcmp(reader.GetTokenText(), ".") == 0) {
            last = max;
        } else if (reader.GetKind() == Scanner::kWord) {
            last = GetElementFromLabel(reader.GetTokenText());
            if (last < 1) {
                return kSyntaxError;
            }
        } else {
            return kSyntaxError;
        }
        reader.GetToken(0);
        if (!IsStepMark(reader)) {
            AddRange(first, last, 1, max);
            pending = true;
            continue;
        }
        if (reader.GetToken(0) != Scanner::kNumber) {
            AddRange(first, last, 1, max);
            return kSyntaxError;
        }
        int step = ElementNumber(reader.BufferToNumber(), max);
        if (step < 1) {
            return kSyntaxError;
        }
        AddRange(first, last, step, max);
    }
}
