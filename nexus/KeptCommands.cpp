// Kept commands: which of them number characters or taxa, and their set lists renumbered.
//
//   set-list command = NAME [*] name [(options)] = part {, part} ;
//   part             = [head :] list      (CHARPARTITION names, WTSET weights, ...)
//   list             = { n | n - m [\ k] | n - . [\ k] | word }
#include "nexus/KeptCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "model/TextTools.h"

namespace {

// The commands whose set lists number characters, and those that number taxa.
const char* const kCharacterListCommands[] = {"CHARSET", "EXSET",       "WTSET",    "CHARPARTITION",
                                              "TYPESET", "CODONPOSSET", "ANCSTATES"};
const char* const kTaxonListCommands[] = {"TAXSET", "TAXPARTITION"};
// Commands whose numbers count no character or taxon (costs, options, titles).
const char* const kUncountedCommands[] = {"USERTYPE", "OPTIONS", "TITLE", "LINK", "BLOCKID"};

// Names are compared whole and without regard to case, so a longer name that only begins like a
// listed one does not match.
bool IsOneOf(const std::string& name, const char* const* names, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (EqualIgnoringCase(name.c_str(), names[k])) {
            return true;
        }
    }
    return false;
}

// The position after the quoted word or comment that begins at text[k].
std::size_t AfterQuoteOrComment(const std::string& text, std::size_t k) {
    if (text[k] == '\'') {
        for (std::size_t i = k + 1; i < text.size(); ++i) {
            if (text[i] == '\'') {
                // A doubled quote stands for one quote inside the word: in 'a''b' the scan steps
                // over the pair and ends after the b's quote.
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                return i + 1;
            }
        }
        // A quote left open takes the rest of the text. The result is greater than k in every
        // case, so the loops that call this go forward; it may pass the end of the caller's range,
        // which their k < end test allows for.
        return text.size();
    }
    const std::size_t end = text.find(']', k);
    return end == std::string::npos ? text.size() : end + 1;
}

// True when the text holds a number token outside quotes and comments.
bool HoldsNumber(const std::string& text) {
    bool wordStart = true;
    for (std::size_t k = 0; k < text.size();) {
        const char c = text[k];
        if (c == '\'' || c == '[') {
            k = AfterQuoteOrComment(text, k);
            wordStart = true;
            continue;
        }
        if (wordStart && std::isdigit(static_cast<unsigned char>(c))) {
            return true;
        }
        // A digit counts only where a word begins: "3-7" holds a number, while the digits of
        // "Taxon12" or "a_1" belong to a name.
        wordStart = !std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.';
        ++k;
    }
    return false;
}

// The positions of `separator` in text[begin, end) outside quotes, comments and parentheses.
std::vector<std::size_t> TopLevel(const std::string& text, std::size_t begin, std::size_t end,
                                  char separator) {
    std::vector<std::size_t> found;
    int depth = 0;
    for (std::size_t k = begin; k < end;) {
        const char c = text[k];
        if (c == '\'' || c == '[') {
            k = AfterQuoteOrComment(text, k);
            continue;
        }
        // Depth keeps separators inside an option list from counting: in "x (a=b) = 1-3" only the
        // second '=' is found.
        depth += c == '(' ? 1 : (c == ')' ? -1 : 0);
        if (c == separator && depth == 0) {
            found.push_back(k);
        }
        ++k;
    }
    return found;
}

// One set list: its numbers (old ones, 1-based) and its words, in order.
struct SetList {
    std::vector<int> numbers;
    // Quoted words keep their quotes here, so they can be written back unchanged.
    std::vector<std::string> words;
};

bool IsListPunctuation(char c) {
    return c == '-' || c == '\\' || c == ',' || c == ';' || c == ':' || c == '=';
}

// Reads the tokens of text[begin, end) as a set list; false for any other token.
bool ReadSetList(const std::string& text, std::size_t begin, std::size_t end, int last,
                 SetList& list) {
    // The tokens are gathered before they are interpreted, so "3-7", "3 - 7" and "3 [to] - 7" give
    // the same three tokens and a range can be recognised by looking ahead.
    std::vector<std::string> tokens;
    for (std::size_t k = begin; k < end;) {
        const char c = text[k];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++k;
        } else if (c == '[') {
            k = AfterQuoteOrComment(text, k);
        } else if (c == '\'') {
            const std::size_t after = AfterQuoteOrComment(text, k);
            // With its quotes on, a name such as '12' fails the digit test below and stays a word
            // instead of being renumbered.
            tokens.push_back(text.substr(k, after - k));
            k = after;
        } else if (c == '-' || c == '\\') {
            tokens.emplace_back(1, c);
            ++k;
        } else if (std::strchr("()\"{}/,;:=*`+", c) != nullptr) {
            // std::strchr also finds the terminating null of its string, so a null byte in the
            // text is refused here too.
            return false;  // a VECTOR, TOKENS or other form that is no list of items
        } else {
            std::size_t after = k;
            while (after < end && !std::isspace(static_cast<unsigned char>(text[after])) &&
                   !IsListPunctuation(text[after]) && text[after] != '[' && text[after] != '\'') {
                ++after;
            }
            tokens.push_back(text.substr(k, after - k));
            k = after;
        }
    }
    // Reads a token as an item number, "." being the last item before the renumbering. At most
    // nine digits are accepted, so the value fits an int.
    auto numberOf = [last](const std::string& token, int& value) {
        if (token == ".") {
            value = last;
            return true;
        }
        if (token.empty() || token.size() > 9 ||
            !std::all_of(token.begin(), token.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            return false;
        }
        value = std::atoi(token.c_str());
        return true;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        int first = 0;
        if (!numberOf(tokens[k], first)) {
            // Ranges consume their own '-' and '\', so one met here follows a word or a lone
            // number, or begins the list. A range between names, as in "a - b", therefore makes
            // the whole list unreadable.
            if (tokens[k] == "-" || tokens[k] == "\\") {
                return false;
            }
            list.words.push_back(tokens[k]);
            continue;
        }
        int through = first;
        int step = 1;
        if (k + 1 < tokens.size() && tokens[k + 1] == "-") {
            if (k + 2 >= tokens.size() || !numberOf(tokens[k + 2], through)) {
                return false;
            }
            k += 2;
            if (k + 1 < tokens.size() && tokens[k + 1] == "\\") {
                // A step below 1 is refused because the loop that writes out the range would never
                // end.
                if (k + 2 >= tokens.size() || !numberOf(tokens[k + 2], step) || step < 1) {
                    return false;
                }
                k += 2;
            }
        }
        // "2-9\3" gives 2, 5 and 8; a range whose end is below its start gives nothing.
        for (long n = first; n <= through; n += step) {
            list.numbers.push_back(static_cast<int>(n));
        }
    }
    return true;
}

// The new numbers, ascending, as runs: " 1-3 7".
std::string RunsOf(std::vector<int> numbers) {
    // Runs are found by comparing neighbours, which needs the numbers sorted and free of
    // duplicates: 5 1 2 2 3 7 becomes " 1-3 5 7". An empty list gives an empty string, which the
    // caller takes as no members.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string text;
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) {
            ++end;
        }
        text += " " + std::to_string(numbers[k]);
        if (end > k) {
            text += "-" + std::to_string(numbers[end]);
        }
        k = end + 1;
    }
    return text;
}

}  // namespace

NumberedItems ItemsNumberedBy(const KeptCommand& command) {
    // The length test comes first because substr throws when the name is longer than the text. The
    // name itself is left out of the search for numbers. A set command that lists only names ends
    // here as well, since nothing in it needs renumbering.
    if (command.place == KeptPlace::kOption || command.text.size() < command.name.size() ||
        !HoldsNumber(command.text.substr(command.name.size())) ||
        IsOneOf(command.name, kUncountedCommands,
                sizeof kUncountedCommands / sizeof kUncountedCommands[0])) {
        return NumberedItems::kNone;
    }
    const std::size_t characterCount =
        sizeof kCharacterListCommands / sizeof kCharacterListCommands[0];
    if (IsOneOf(command.name, kCharacterListCommands, characterCount)) {
        return NumberedItems::kCharacters;
    }
    if (IsOneOf(command.name, kTaxonListCommands,
                sizeof kTaxonListCommands / sizeof kTaxonListCommands[0])) {
        return NumberedItems::kTaxa;
    }
    // A number in a command found in none of the tables might count anything, so the caller is
    // told that rather than given a guess.
    return NumberedItems::kUnknown;
}

// Splits the command into head, parts and lists, then rebuilds it from the old head and the
// renumbered lists. With newNumber {1, 0, 2, 3, 4}, "CHARSET a = 1-5;" reads as 1 to 5, loses item
// 2 and becomes "CHARSET a = 1-4;". On false, out is left untouched.
bool RenumberCommand(const std::string& text, const std::vector<int>& newNumber, std::string& out) {
    // The last semicolon is taken as the end, since earlier ones may stand in a quoted name or a
    // comment.
    const std::size_t semicolon = text.rfind(';');
    const std::size_t end = semicolon == std::string::npos ? text.size() : semicolon;
    const std::vector<std::size_t> equals = TopLevel(text, 0, end, '=');
    if (equals.empty()) {
        return false;
    }
    const std::size_t body = equals.front() + 1;
    std::string head = text.substr(0, body);
    // Only this copy is put in upper case, for the search below; the result takes its head from
    // the text as it stood.
    for (char& c : head) {
        c = AsciiUpper(c);
    }
    if (head.find("VECTOR") != std::string::npos || head.find("TOKENS") != std::string::npos) {
        return false;  // one value per item, in item order
    }
    std::vector<std::size_t> commas = TopLevel(text, body, end, ',');
    // The end acts as a final comma, so the last part, or the only one, goes through the same
    // loop.
    commas.push_back(end);
    // The table has one entry for each old item, so its size is the old number that "." stands
    // for.
    const int last = static_cast<int>(newNumber.size());
    std::string parts;
    std::size_t begin = body;
    for (std::size_t comma : commas) {
        const std::vector<std::size_t> colons = TopLevel(text, begin, comma, ':');
        // What stands before the colon is copied and never renumbered: in "2: 1-3" the 2 is a
        // weight or a name, not an item. A second colon in the part makes ReadSetList refuse it.
        const std::size_t listBegin = colons.empty() ? begin : colons.front() + 1;
        SetList list;
        if (!ReadSetList(text, listBegin, comma, last, list)) {
            // One unreadable part gives up the whole command, since its old numbers would
            // otherwise stand beside new ones.
            return false;
        }
        std::vector<int> renumbered;
        for (int n : list.numbers) {
            // Numbers outside the table, 0 among them, are dropped like those of deleted items;
            // the test also guards the index n - 1.
            if (n >= 1 && n <= last && newNumber[static_cast<std::size_t>(n - 1)] > 0) {
                renumbered.push_back(newNumber[static_cast<std::size_t>(n - 1)]);
            }
        }
        // Numbers come first, in ascending order, and the words follow in the order they had: "b 3
        // a 1" with nothing moved becomes " 1 3 b a".
        std::string items = RunsOf(renumbered);
        for (const std::string& word : list.words) {
            items += " " + word;
        }
        // A part without members goes together with its head: when item 3 is deleted, "1: 1-2, 2:
        // 3" keeps only "1: 1-2".
        if (!items.empty()) {
            parts += parts.empty() ? "" : ",";
            if (!colons.empty()) {
                parts += text.substr(begin, colons.front() + 1 - begin);
            }
            parts += items;
        }
        begin = comma + 1;
    }
    if (parts.empty()) {
        return false;
    }
    // Comments inside the lists are gone by now, while those in the head and before a colon
    // remain. The semicolon is added anew because the body was cut before it.
    out = text.substr(0, body) + parts + ";";
    return true;
}
