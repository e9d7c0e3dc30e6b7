// Which bytes a picture's file name is stored and read as.
#include "model/PictureName.h"

#include <cstring>

#include "model/Utf8Text.h"

bool PictureNameIsUtf8(const char* stored) {
    if (stored == nullptr) {
        return false;
    }
    Utf8Checker checker;
    checker.Feed(stored, std::strlen(stored));
    return checker.Result() == Utf8Checker::kUtf8;
}

std::string PictureNameToStore(const std::string& utf8, const std::string* ansi,
                               bool matrixIsUtf8) {
    // The null test must come first, because the last one reads through `ansi`. ANSI bytes C3 A9
    // are also valid UTF-8, so that name is stored as `utf8`.
    if (ansi == nullptr || matrixIsUtf8 || PictureNameIsUtf8(ansi->c_str())) {
        return utf8;
    }
    return *ansi;
}
