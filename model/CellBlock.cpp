/*
 * Turns a rectangle of matrix cells into tab-separated text and prepares pasted text for the way
 * back, reading the matrix but never changing it. ParseBlock splits text into rows of fields,
 * which may differ in length; the checks and the width function take those rows. ShapeOfBlock
 * counts rows and fields straight from the text, so its rules for tabs, blanks and trailing rows
 * have to change together with those of SplitLine and ParseBlock.
 */
#include "model/CellBlock.h"

#include <algorithm>

#include "model/TextTools.h"

// Both ends of each range are included, so a bottom below top gives an empty text. A taxon without
// a name still gets its tab, which keeps the cells in their columns.
std::string BlockText(const Data& data, int top, int left, int bottom, int right, bool names) {
    std::string text;
    for (int t = top; t <= bottom; ++t) {
        if (names) {
            const char* name = data.GetIthTaxonName(t);
            text += name != nullptr ? name : "";
            text += '\t';
        }
        for (int c = left; c <= right; ++c) {
            if (c > left) {
                text += '\t';
            }
            text += data.GetAttributeAsString(t, c, true, true);
        }
        text += "\r\n";
    }
    return text;
}

namespace {

// With tabs, empty fields count: "0\t\t1" gives three fields, the middle one empty, so the fields
// after a gap keep their columns. A line without tabs gives only its words, and none when it is
// blank.
std::vector<std::string> SplitLine(const std::string& line) {
    std::vector<std::string> fields;
    if (line.find('\t') != std::string::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(
                line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) {
                break;
            }
            start = tab + 1;
        }
        // Only the ends are trimmed: "(0 1)" stays one field here, while the split at blanks below
        // would make two of it.
        for (std::string& field : fields) {
            const std::size_t first = field.find_first_not_of(' ');
            const std::size_t last = field.find_last_not_of(' ');
            field =
                first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
        }
        return fields;
    }
    std::size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && line[k] == ' ') {
            ++k;
        }
        const std::size_t start = k;
        while (k < line.size() && line[k] != ' ') {
            ++k;
        }
        if (k > start) {
            fields.push_back(line.substr(start, k - start));
        }
    }
    return fields;
}

}  // namespace

std::vector<std::vector<std::string>> ParseBlock(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        rows.push_back(SplitLine(line));
        // A final newline leaves start at the end of the text, so it adds no row of its own.
        start = end + 1;
    }
    // Blank rows inside the block stay, since a row's index decides its taxon: "0\n\n1\n\n" keeps
    // three rows.
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

BlockShape ShapeOfBlock(const std::string& text) {
    BlockShape shape;
    long long rowsWithText = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        long long fields = 0;
        bool tabbed = false;
        for (std::size_t k = start; k < end; ++k) {
            tabbed = tabbed || text[k] == '\t';
        }
        if (tabbed) {
            fields = 1;
            for (std::size_t k = start; k < end; ++k) {
                fields += text[k] == '\t' ? 1 : 0;
            }
        } else {
            bool inWord = false;
            for (std::size_t k = start; k < end; ++k) {
                // The carriage return of a CR LF ending counts as a blank, or it would pass for a
                // word on an otherwise empty line.
                const bool blank = text[k] == ' ' || text[k] == '\r';
                fields += !blank && !inWord ? 1 : 0;
                inWord = !blank;
            }
        }
        ++shape.rows;
        if (fields > 0) {
            rowsWithText = shape.rows;
        }
        shape.widest = std::max(shape.widest, fields);
        shape.fields += fields;
        start = end + 1;
    }
    // Empty rows at the end are dropped, as ParseBlock drops them.
    shape.rows = rowsWithText;
    return shape;
}

bool StartsWithTaxonNames(const Data& data, const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty()) {
        return false;
    }
    for (const std::vector<std::string>& row : rows) {
        // A blank row names no taxon, and this test also keeps front() below off an empty vector.
        if (row.empty()) {
            return false;
        }
        bool found = false;
        for (int t = 0; t < data.GetNumTaxa() && !found; ++t) {
            const char* name = data.GetIthTaxonName(t);
            found = name != nullptr && EqualIgnoringCase(name, row.front().c_str());
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// Each character left between the brackets counts as one symbol: "{0, 1}" is reduced to "01" and
// becomes "0/1", and "()" becomes an empty text.
std::string TypedFormOf(const std::string& field) {
    if (field.size() < 2) {
        return field;
    }
    const char open = field.front();
    const char close = field.back();
    const bool polymorphic = open == '(' && close == ')';
    const bool uncertain = open == '{' && close == '}';
    if (!polymorphic && !uncertain) {
        return field;
    }
    std::string inner;
    for (std::size_t k = 1; k + 1 < field.size(); ++k) {
        if (field[k] != ' ' && field[k] != ',') {
            inner += field[k];
        }
    }
    std::string typed;
    for (char symbol : inner) {
        if (!typed.empty()) {
            typed += polymorphic ? '+' : '/';
        }
        typed += symbol;
    }
    return typed;
}

BadValue FirstBadValue(const Data& data, int top, int left,
                       const std::vector<std::vector<std::string>>& rows, Progress* progress) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int t = top + static_cast<int>(r);
        if (t >= data.GetNumTaxa()) {
            break;
        }
        // Asked before the row is checked, so a stop leaves this row out and reports no bad value.
        if (progress != nullptr &&
            !progress->Step(static_cast<long long>(r), static_cast<long long>(rows.size()))) {
            BadValue stopped;
            stopped.stopped = true;
            return stopped;
        }
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            const int c = left + static_cast<int>(f);
            if (c >= data.GetNumCharacters()) {
                break;
            }
            // The check sees the typed form, but the result keeps the field as pasted, with its
            // position counted from the block's corner.
            const long result = data.IsValidNEXUSAttribute(t, c, TypedFormOf(rows[r][f]).c_str());
            if (result < 0) {
                BadValue bad;
                bad.row = static_cast<int>(r);
                bad.column = static_cast<int>(f);
                bad.text = rows[r][f];
                bad.result = result;
                return bad;
            }
        }
    }
    return BadValue();
}

int BlockWidth(const std::vector<std::vector<std::string>>& rows) {
    std::size_t widest = 0;
    for (const std::vector<std::string>& row : rows) {
        widest = std::max(widest, row.size());
    }
    return static_cast<int>(widest);
}
