/*
 * Keeps two replaceable texts, the version and the web page address, in static buffers, and
 * supplies the time a file is stamped with. Each getter falls back to a built-in text while its
 * buffer is empty. GetWritingTime fills a broken-down time, which FormatAsctime turns into text.
 */
#include "formats/ProgramInfo.h"

#include <cstdio>
#include <cstdlib>

#include "model/TextTools.h"

#ifndef TAVIK_VERSION_TEXT
#define TAVIK_VERSION_TEXT "1.0"
#endif

namespace {

// The maker's page; the program replaces it when its own setting says otherwise.
constexpr char kDefaultWebPage[] = "https://tavik.kesmar.example/";

// Empty texts stand for the defaults.
char versionText[64] = "";
char webPage[256] = "";

// The value of SOURCE_DATE_EPOCH when it is a plain non-negative number of seconds.
bool ReadSourceDateEpoch(std::time_t& seconds) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0') {
        return false;
    }
    long long value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        // The range test runs before the next digit is added, so value * 10 stays far below the
        // limit of long long. A sign, a blank or any other non-digit refuses the whole text.
        if (*c < '0' || *c > '9' || value > 253402300799LL) {  // past the year 9999
            return false;
        }
        value = value * 10 + (*c - '0');
    }
    seconds = static_cast<std::time_t>(value);
    // Refuses a number that a narrower time_t cannot hold.
    return static_cast<long long>(seconds) == value;
}

}  // namespace

void SetProgramVersionText(const char* text) {
    CopyBounded(versionText, text != nullptr ? text : "", sizeof versionText);
}

const char* GetProgramVersionText() {
    return versionText[0] != '\0' ? versionText : TAVIK_VERSION_TEXT;
}

void SetProgramWebPage(const char* address) {
    CopyBounded(webPage, address != nullptr ? address : "", sizeof webPage);
}

const char* GetProgramWebPage() {
    return webPage[0] != '\0' ? webPage : kDefaultWebPage;
}

bool GetWritingTime(std::tm& when) {
    std::time_t seconds = 0;
    const std::tm* broken = nullptr;
    if (ReadSourceDateEpoch(seconds)) {
        broken = std::gmtime(&seconds);
    } else {
        seconds = std::time(nullptr);
        broken = std::localtime(&seconds);
    }
    if (broken == nullptr) {
        return false;
    }
    // gmtime and localtime return a pointer to shared storage that a later call may overwrite, so
    // the result is copied out.
    when = *broken;
    return true;
}

char* FormatAsctime(const std::tm& when, char* buffer, std::size_t size) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An index outside the table falls back to its first name: a tm_wday of 9 prints Sun.
    int day = when.tm_wday >= 0 && when.tm_wday < 7 ? when.tm_wday : 0;
    int month = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
    std::snprintf(buffer, size, "%s %s %2d %02d:%02d:%02d %d", kDays[day], kMonths[month],
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, when.tm_year + 1900);
    return buffer;
}
