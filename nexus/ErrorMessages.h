#ifndef TAVIK_NEXUS_ERRORMESSAGES_H
#define TAVIK_NEXUS_ERRORMESSAGES_H

// The numbered error messages of NEXUS reading, and the "offending token" that the
// messages quote. Both texts are shared by the whole program (it reads on one thread).

// The largest code with a message of its own; larger codes read "Undocumented error".
constexpr int kLastErrorCode = 61;
constexpr int kOffendingTokenSize = 128;

// Copies at most 127 characters of `text` into the offending token.
void SaveToken(const char* text);
// The offending token: the last token read, or the text a failed reader chose.
// Valid until the next SaveToken.
char* GetOffendingToken();
// The message of an error code, with the offending token in place of "%s". The result
// lives in a shared buffer, valid until the next call.
char* GetErrorMsg(int code);

#endif
