/*
 * Tells the kind of a matrix file from its first words and lets a source that cannot seek be read
 * again from its start. ReadInputKind compares the first word and, when it is neither #NEXUS nor
 * xread, lets PassOverTNTCommands look for an xread behind setting commands. InputHead copies what
 * it reads until Rewind, so the order is to read the kind, rewind, then read the whole input.
 */
#include "formats/InputHead.h"

#include <cstring>

#include "model/TextTools.h"
#include "nexus/Scanner.h"

namespace {

// The TNT commands that set the program up before the matrix is read.
const char* const kTNTSettingCommands[] = {"mxram",    "nstates", "piwe",   "xpiwe", "taxname",
                                           "taxonomy", "macro",   "lquote", "log",   "silent",
                                           "report",   "tables",  "hold",   "rseed"};

// A TNT file sets the program up in a few short commands; more than these are not such a
// head.
constexpr int kMostCommands = 64;
constexpr int kMostWordsInCommand = 64;

// True when `word` is `command` or an abbreviation of it of three letters or more.
bool Abbreviates(const char* word, const char* command) {
    std::size_t length = std::strlen(word);
    // The upper bound also keeps command[k] below within the string.
    if (length < 3 || length > std::strlen(command)) {
        return false;
    }
    for (std::size_t k = 0; k < length; ++k) {
        if (AsciiUpper(word[k]) != AsciiUpper(command[k])) {
            return false;
        }
    }
    return true;
}

bool IsXread(const Scanner& scanner) {
    return scanner.GetKind() == Scanner::kWord &&
           EqualIgnoringCase(scanner.GetTokenText(), "xread");
}

}  // namespace

bool IsTNTSettingCommand(const char* word) {
    // An ambiguous abbreviation does no harm, since just a yes or no is returned: "tax" fits both
    // taxname and taxonomy.
    for (const char* command : kTNTSettingCommands) {
        if (Abbreviates(word, command)) {
            return true;
        }
    }
    return false;
}

bool PassOverTNTCommands(Scanner& scanner, std::vector<std::string>& names) {
    // Each pass starts with a command's first word as the current token. The 64th pass must find
    // xread itself, so at most 63 commands can precede it.
    for (int command = 0; command < kMostCommands; ++command) {
        if (IsXread(scanner)) {
            return true;
        }
        if (scanner.GetKind() != Scanner::kWord || !IsTNTSettingCommand(scanner.GetTokenText())) {
            return false;
        }
        names.push_back(scanner.GetTokenText());
        int words = 0;
        while (scanner.GetToken(0) != Scanner::kSemicolon) {
            // The end test keeps a command without its semicolon from looping forever.
            if (scanner.GetKind() == Scanner::kEnd || ++words > kMostWordsInCommand) {
                return false;
            }
        }
        scanner.GetToken(0);
    }
    return false;
}

InputKind ReadInputKind(std::istream& in) {
    Scanner scanner;
    scanner.SetInput(in);
    if (!scanner.PassOverByteOrderMark()) {
        return InputKind::kOther;
    }
    scanner.SetTokenLimit(Scanner::kHeadTokenLimit);
    if (scanner.GetToken(0) != Scanner::kWord) {
        return InputKind::kOther;
    }
    const char* word = scanner.GetTokenText();
    if (EqualIgnoringCase(word, "#NEXUS")) {
        return InputKind::kNEXUS;
    }
    if (EqualIgnoringCase(word, "xread")) {
        return InputKind::kHennig86;
    }
    std::vector<std::string> names;
    return PassOverTNTCommands(scanner, names) ? InputKind::kTNT : InputKind::kOther;
}

InputHead::InputHead(std::streambuf* from)
    : source(from), piece(kPiece), keeping(true), replaying(false) {
    // An empty get area makes the first read call underflow.
    setg(piece.data(), piece.data(), piece.data());
}

bool InputHead::Rewind() {
    if (!keeping) {
        return false;
    }
    keeping = false;
    replaying = true;
    // If nothing was read, this area is empty and underflow goes straight on to the source.
    setg(&head[0], &head[0], &head[0] + head.size());
    return true;
}

InputHead::int_type InputHead::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (replaying) {
        // The head has been given again: it is no longer needed.
        replaying = false;
        // Swapping gives the memory back, which clear() need not do. The get area still points
        // into the old head until one of the setg calls below.
        std::string().swap(head);
    }
    std::streamsize got =
        source != nullptr ? source->sgetn(piece.data(), static_cast<std::streamsize>(kPiece)) : 0;
    if (got <= 0) {
        setg(piece.data(), piece.data(), piece.data());
        return traits_type::eof();
    }
    std::size_t size = static_cast<std::size_t>(got);
    // Sixteen full pieces of 65536 bytes fill kKept exactly and are still kept; one more byte
    // drops the head, and Rewind then returns false.
    if (keeping && head.size() + size <= kKept) {
        head.append(piece.data(), size);
    } else if (keeping) {
        keeping = false;
        std::string().swap(head);
    }
    setg(piece.data(), piece.data(), piece.data() + size);
    return traits_type::to_int_type(*gptr());
}
