/*
 * Turns a numeric error code into the text a user sees, quoting the token that caused it. A reader
 * first stores the token with SaveToken, then GetErrorMsg picks the template for the code and puts
 * the token in place of its "%s". The two steps meet only in a static token buffer, so a token
 * saved in between changes what the message quotes. The finished text goes into a second static
 * buffer that the next call overwrites, so a caller that needs it longer must copy it.
 */
#include "nexus/ErrorMessages.h"

#include <cstdio>
#include <cstring>

#include "model/TextTools.h"

namespace {

// Static storage starts zeroed, so a message built before the first SaveToken quotes an empty
// token.
char offendingToken[kOffendingTokenSize];
// Holds the longest template with a full token of 127 characters; snprintf would cut anything
// longer.
char messageBuffer[512];

// The code is the index, so the order must match NEXUSError, and codes without a text of their own
// keep a filler entry to hold later ones in place. A new last code needs kLastErrorCode moved to
// it as well as a string here: too many strings do not compile, but too few leave null pointers at
// the end, which GetErrorMsg would hand to strstr.
const char* const kMessages[kLastErrorCode + 1] = {
    "Undocumented error",                                          // 0
    "Syntax error: \"%s\"",                                        // 1
    "Unexpected end of file",                                      // 2
    "Missing left parenthesis \"(\"",                              // 3
    "Unbalanced tree description",                                 // 4
    "Stack not empty",                                             // 5
    "Expecting a semicolon \";\"",                                 // 6
    "Insufficient memory",                                         // 7
    "Too many trees",                                              // 8
    "Stack overflow",                                              // 9
    "Bad number",                                                  // 10
    "Extra pair of parentheses \"()\"",                            // 11
    "Expecting an equals \"=\"",                                   // 12
    "Expecting a tree name",                                       // 13
    "Expecting a BEGIN command",                                   // 14
    "Expecting a block name",                                      // 15
    "Label hash table overflow",                                   // 16
    "Label \"%s\" already exists",                                 // 17
    "Too few labels",                                              // 18
    "Label \"%s\" is unknown",                                     // 19
    "Expecting a comma \",\"",                                     // 20
    "Cannot mix rooted and unrooted trees",                        // 21
    "Command \"%s\" used incorrectly",                             // 22
    "File \"%s\" is not a NEXUS file",                             // 23
    "Expecting a string field",                                    // 24
    "\"%s\" is not a valid number",                                // 25
    "TRANSLATE command requires labels",                           // 26
    "Command \"%s\" is unrecognised",                              // 27
    "Expecting a TREES block",                                     // 28
    "Unable to open import file",                                  // 29
    "Unrecognised import format \"%s\"",                           // 30
    "Expecting a FILETYPE command",                                // 31
    "Expecting a FILE command",                                    // 32
    "Import file does not match filetype",                         // 33
    "Not expecting a \"%s\" block",                                // 34
    "Trees must all be binary (=fully resolved)",                  // 35
    "File is not a recognised tree file",                          // 36
    "Expecting an ENDBLOCK command",                               // 37
    "Expecting a DIMENSIONS command",                              // 38
    "Expecting a TAXLABELS command",                               // 39
    "Expecting a NTAX command",                                    // 40
    "Expecting a NCHAR command",                                   // 41
    "Expecting a FORMAT command",                                  // 42
    "Expecting a MATRIX command",                                  // 43
    "Expecting a taxon name",                                      // 44
    "Expecting a DMATRIX command",                                 // 45
    "Expecting a double quote \"",                                 // 46
    "Undocumented error",                                          // 47
    "Undocumented error",                                          // 48
    "Undocumented error",                                          // 49
    "Distance matrix is asymmetric",                               // 50
    "Cannot handle negative distances in distance matrix",         // 51
    "Too many taxa",                                               // 52
    "%s<-- invalid symbol",                                        // 53
    "Character number \"%s\" is out of range",                     // 54
    "Expecting \":\" after the type name, not \"%s\"",             // 55
    "Picture format \"%s\" is not supported",                      // 56
    "\"%s\" encoding of pictures is not supported",                // 57
    "Pictures source must be from file",                           // 58
    "Tree description is missing one or more taxa",                // 59
    "Unterminated quote",                                          // 60
    "The editor holds discrete characters only, not \"%s\" data",  // 61
    "More characters declared than the file holds",                // 62
    "The row of \"%s\" ends before the matrix's last character",   // 63
};

}  // namespace

// The text is copied, so the caller's buffer may change or go away afterwards.
void SaveToken(const char* text) {
    CopyBounded(offendingToken, text, sizeof offendingToken);
}

char* GetOffendingToken() {
    return offendingToken;
}

// With the token "Homo" saved, code 17 gives: Label "Homo" already exists.
char* GetErrorMsg(int code) {
    // Keeps the index inside the table; -1 and 64 both read as entry 0, the same text that code 0
    // gives.
    if (code < 0 || code > kLastErrorCode) {
        code = 0;
    }
    const char* text = kMessages[code];
    // Only the first "%s" is looked for, so a template can quote the token once.
    const char* mark = std::strstr(text, "%s");
    if (mark == nullptr) {
        std::snprintf(messageBuffer, sizeof messageBuffer, "%s", text);
    } else {
        // The template is passed as data in two pieces around the mark, never as the format, so a
        // percent sign in the token is printed as it stands. `mark + 2` skips the two characters
        // of "%s". For code 53 the mark is at the very start, so the first piece has length 0 and
        // the token "?" gives "?<-- invalid symbol".
        std::snprintf(messageBuffer, sizeof messageBuffer, "%.*s%s%s",
                      static_cast<int>(mark - text), text, offendingToken, mark + 2);
    }
    return messageBuffer;
}
