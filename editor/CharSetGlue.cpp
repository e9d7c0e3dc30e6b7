// The character-set dialogs' controls filled from a matrix file and read back.
#include "editor/CharSetGlue.h"

#include <string>
#include <vector>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "nexus/CharSetLines.h"
#include "resources/resource.h"

namespace {

// Lines go after those already in the list, which is not cleared here, so filling the same list
// twice would double its lines. A null list is skipped.
void AppendLines(VListBox* list, const std::vector<std::string>& lines) {
    if (list == nullptr) {
        return;
    }
    for (const std::string& line : lines) {
        list->Append(line.c_str());
    }
}

}  // namespace

void GetCharacterSetList(NEXUSReaderFile& file, VListBox* list) {
    AppendLines(list, CharacterSetNames(file));
}

void SetToLists(NEXUSReaderFile& file, int k, VListBox* in, VListBox* out) {
    std::vector<std::string> members;
    std::vector<std::string> others;
    CharSetToLines(file, k, members, others);
    AppendLines(in, members);
    AppendLines(out, others);
}

// A null `in` counts as a list with no lines, so set k is then given an empty vector of members.
// The lines are collected in full before the file is touched.
int SetFromLists(NEXUSReaderFile& file, int k, VListBox* in, VListBox*) {
    std::vector<std::string> lines;
    const int count = in != nullptr ? in->GetNumItems() : 0;
    for (int i = 0; i < count; ++i) {
        lines.emplace_back(in->String(i));
    }
    return CharSetFromLines(file, k, lines);
}

void SetSetName(NEXUSReaderFile& file, int k, VDialog* dialog) {
    if (dialog == nullptr) {
        return;
    }
    dialog->SetItemText(IDC_RENAME_SET_NAME, CharSetName(file, k).c_str());
    // Selected after the text is set, so that the first key typed replaces the whole name.
    dialog->SelectItemText(IDC_RENAME_SET_NAME);
}

void GetSetName(NEXUSReaderFile& file, int k, VDialog* dialog, VListBox* list) {
    if (dialog == nullptr) {
        return;
    }
    const std::string name = dialog->GetItemText(IDC_RENAME_SET_NAME);
    RenameCharSet(file, k, name.c_str());
    if (list != nullptr) {
        // Delete and insert at the same index leave the later lines where they were, so line
        // numbers still match set numbers.
        list->Delete(k);
        list->Insert(k, name.c_str());
    }
}
