#ifndef TAVIK_FORMATS_INPUTHEAD_H
#define TAVIK_FORMATS_INPUTHEAD_H

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

class Scanner;

// The head of an input: what kind of matrix file its first words make it, and a stream
// buffer that lets a stream which cannot go back (standard input, a pipe, a FIFO) be read
// twice from its start without holding more of it than its head.

enum class InputKind {
    kNEXUS,     // the first word is #NEXUS
    kHennig86,  // the first word is xread
    kTNT,       // TNT commands (nstates, mxram, ...) and then xread
    kOther
};

// Reads the first words of `in` (after a byte-order mark, blanks and bracketed comments;
// every word in bounded memory) and tells the kind. Leaves the stream where the reading
// stopped: the caller goes back to its start.
InputKind ReadInputKind(std::istream& in);

// True when `word` names one of the TNT commands that TNT files put before their xread
// (nstates, mxram, piwe, taxname and the like), in any case and abbreviated to three
// letters or more as TNT allows.
bool IsTNTSettingCommand(const char* word);

// With the first word of a TNT command just read by `scanner`, reads whole commands (the
// words up to a semicolon) until a command starts with xread. True when xread was read
// (it is then the scanner's last token); `names` gets the name of each command passed
// over. False when something else comes first, or the commands go on longer than any
// such file's do.
bool PassOverTNTCommands(Scanner& scanner, std::vector<std::string>& names);

// InputHead gives the bytes of a source stream buffer it does not own and keeps the first
// of them, up to kKept, so that Rewind can start again from the first byte. After a
// rewind the head is given again and then the rest of the source, piece by piece; nothing
// past the head is ever kept.
class InputHead : public std::streambuf {
  public:
    static constexpr std::size_t kKept = std::size_t{1} << 20;
    static constexpr std::size_t kPiece = std::size_t{1} << 16;

    explicit InputHead(std::streambuf* source);
    InputHead(const InputHead&) = delete;
    InputHead& operator=(const InputHead&) = delete;

    // Goes back to the first byte. False, changing nothing, when more than kKept bytes
    // have been read or a rewind has been made already.
    bool Rewind();

  protected:
    int_type underflow() override;

  private:
    std::streambuf* source;
    std::string head;  // every byte read, while `keeping`
    std::vector<char> piece;
    bool keeping;
    bool replaying;  // the get area is the head, given again after the rewind
};

#endif
