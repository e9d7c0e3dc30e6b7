// Round trips over the shared corpus: every file that loads must read back from what the
// writers make of it, with everything each format keeps.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "formats/DELTAReader.h"
#include "formats/Hennig86.h"
#include "model/NXSet.h"
#include "model/TextTools.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') {
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(const char* text) {
    return text != nullptr ? text : "(none)";
}

// A cell as the formats can tell it: "?" missing, "-" inapplicable, else the state bits
// and, for several states, P (polymorphic) or U (any other reading).
std::string CellKey(const Attribute* cell) {
    if (cell == nullptr) {
        return "?";
    }
    if (cell->GetStateSet() == kMissingOrGap) {
        return cell->GetType() == Attribute::kMissing ? "?" : "-";
    }
    std::uint32_t bits = cell->GetStateBits();
    std::string key = std::to_string(bits);
    if (CountStates(static_cast<long>(bits)) != 1) {
        key += cell->GetMultiStateInterpretation() == Attribute::kPolymorphic ? "P" : "U";
    }
    return key;
}

// Runs of blanks as one blank: DELTA lines broken inside a name come back indented.
std::string Squeezed(const std::string& text) {
    std::string squeezed;
    for (char c : text) {
        if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) {
            squeezed += c;
        }
    }
    return squeezed;
}

bool LoadCorpusFile(NEXUSReaderFile& file, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    CapturedLog log;
    return in && LoadNEXUS(file, in, path.c_str()) == 0;
}

// The state name as the NEXUS reader gives it back: an unnamed state is read as
// "Untitled".
std::string StateName(const CharacterState* state) {
    const char* name = state->GetName();
    return name != nullptr ? name : "Untitled";
}

// The matrix note as written: brackets become parentheses and a line feed ends it.
std::string WrittenComments(const char* comments) {
    if (comments == nullptr) {
        return "(none)";
    }
    std::string text(comments);
    for (char& c : text) {
        c = c == '[' ? '(' : (c == ']' ? ')' : c);
    }
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }
    return text;
}

std::string SetsOf(NEXUSReaderFile& file) {
    std::string sets;
    NXList& list = file.GetCharSets();
    for (NXObject* object = list.FirstElement(); object != nullptr; object = list.NextElement()) {
        NXSet* set = static_cast<NXSet*>(object);
        if (!set->IsNull()) {
            std::ostringstream text;
            set->Write(text);
            sets += text.str();
        }
    }
    return sets;
}

void ExpectSameNEXUSMatrix(NEXUSReaderFile& firstFile, NEXUSReaderFile& secondFile) {
    const Data& first = firstFile.GetData();
    const Data& second = secondFile.GetData();
    ASSERT_EQ(second.GetNumTaxa(), first.GetNumTaxa());
    ASSERT_EQ(second.GetNumCharacters(), first.GetNumCharacters());
    EXPECT_STREQ(second.GetSymbols(), first.GetSymbols());
    EXPECT_EQ(second.GetMissingChar(), first.GetMissingChar());
    EXPECT_EQ(second.GetGapChar(), first.GetGapChar());
    EXPECT_EQ(Text(second.GetComments()), WrittenComments(first.GetComments()));
    EXPECT_EQ(Text(secondFile.GetPAUPBlockText()), Text(firstFile.GetPAUPBlockText()));
    EXPECT_EQ(SetsOf(secondFile), SetsOf(firstFile));
    for (int t = 0; t < first.GetNumTaxa(); ++t) {
        const Taxon* a = first.GetIthTaxon(t);
        const Taxon* b = second.GetIthTaxon(t);
        EXPECT_EQ(Text(b->GetName()), Text(a->GetName()));
        EXPECT_EQ(Text(b->GetComment()), Text(a->GetComment()));
        EXPECT_EQ(Text(b->GetPicture()), Text(a->GetPicture()));
        for (int c = 0; c < first.GetNumCharacters(); ++c) {
            EXPECT_EQ(CellKey(second.GetAttribute(t, c)), CellKey(first.GetAttribute(t, c)))
                << "taxon " << t << " character " << c;
            EXPECT_EQ(Text(second.GetAttributeComment(t, c)),
                      Text(first.GetAttributeComment(t, c)));
            EXPECT_EQ(Text(second.GetAttributePicture(t, c)),
                      Text(first.GetAttributePicture(t, c)));
        }
    }
    for (int c = 0; c < first.GetNumCharacters(); ++c) {
        const Character* a = first.GetIthCharacter(c);
        const Character* b = second.GetIthCharacter(c);
        EXPECT_EQ(Text(b->GetName()), Text(a->GetName()));
        EXPECT_EQ(b->GetType(), a->GetType());
        EXPECT_EQ(Text(b->GetComment()), Text(a->GetComment()));
        EXPECT_EQ(Text(b->GetPicture()), Text(a->GetPicture()));
        ASSERT_EQ(b->GetNumStates(), a->GetNumStates()) << "character " << c;
        for (int s = 0; s < a->GetNumStates(); ++s) {
            EXPECT_EQ(StateName(b->GetIthState(s)), StateName(a->GetIthState(s)));
            EXPECT_EQ(Text(b->GetIthState(s)->GetComment()), Text(a->GetIthState(s)->GetComment()));
            EXPECT_EQ(Text(b->GetIthState(s)->GetPicture()), Text(a->GetIthState(s)->GetPicture()));
        }
    }
}

// Hennig86 keeps the taxon names (blanks as "_" in names that need no quotes) and the
// cells, with every set of several states polymorphic.
void ExpectSameHennig86Matrix(const Data& first, const Data& second) {
    ASSERT_EQ(second.GetNumTaxa(), first.GetNumTaxa());
    ASSERT_EQ(second.GetNumCharacters(), first.GetNumCharacters());
    for (int t = 0; t < first.GetNumTaxa(); ++t) {
        std::ostringstream word;
        OutputHennig86String(first.GetIthTaxonName(t), word);
        std::string name = word.str();
        if (name.front() == '\'') {
            name = Text(first.GetIthTaxonName(t));
        }
        EXPECT_EQ(Text(second.GetIthTaxonName(t)), name);
        for (int c = 0; c < first.GetNumCharacters(); ++c) {
            std::string expected = CellKey(first.GetAttribute(t, c));
            if (expected.back() == 'U') {
                expected.back() = 'P';
            }
            if (expected == "0U" || expected == "0P") {
                expected = "?";
            }
            ASSERT_EQ(CellKey(second.GetAttribute(t, c)), expected)
                << "taxon " << t << " character " << c;
        }
    }
}

bool HasDELTASigns(const char* text) {
    return text != nullptr && std::strpbrk(text, "/<>#*") != nullptr;
}

// Whether the DELTA form of the matrix can be read back at all: "#" and "*" in names and
// notes start entries and directives, and a long item heading is broken over lines.
bool DELTAReadable(const Data& data) {
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Taxon* taxon = data.GetIthTaxon(t);
        std::string heading = Text(taxon->GetName()) + Text(taxon->GetComment());
        if (heading.size() > 70 || std::strpbrk(heading.c_str(), "#*<>") != nullptr) {
            return false;
        }
    }
    for (int c = 0; c < data.GetNumCharacters(); ++c) {
        const Character* character = data.GetIthCharacter(c);
        if (character->GetType() > Character::kOrdered) {
            return false;
        }
        if (character->GetName() != nullptr &&
            std::strpbrk(character->GetName(), "#*") != nullptr) {
            return false;
        }
        for (int s = 0; s < character->GetNumStates(); ++s) {
            const CharacterState* state = character->GetIthState(s);
            if (std::strpbrk((Text(state->GetName()) + Text(state->GetComment())).c_str(), "#*/")) {
                return false;
            }
        }
    }
    return true;
}

// State texts longer than this may come back cut by the reader's 255-character limit.
constexpr std::size_t kLongDELTAText = 180;

void ExpectSameOrCut(const std::string& back, const std::string& original, bool cut) {
    if (cut && back.size() < original.size()) {
        EXPECT_EQ(back, original.substr(0, back.size()));
    } else {
        EXPECT_EQ(back, original);
    }
}

// What a cell (CellKey) comes back as from DELTA: the gap and sets of the states 0 to 25
// as they were, anything else missing.
std::string DELTAKept(const std::string& key) {
    if (key == "-" || key == "?") {
        return key;
    }
    unsigned long bits = std::stoul(key);
    if (bits == 0 || bits >= (1ul << Character::kMaxStates)) {
        return "?";
    }
    // DELTA has no uncertainty of its own: "/" ("or") comes back polymorphic.
    return key.back() == 'U' ? key.substr(0, key.size() - 1) + "P" : key;
}

std::string NameWithNoteBlank(const DataElement* element) {
    std::string name = element->GetName() != nullptr ? element->GetName() : "";
    if (element->GetComment() != nullptr) {
        name += " ";
    }
    return Squeezed(name);
}

// DELTA keeps names, types, states with their notes, the single states 0 to 8, sets of
// them (as polymorphisms) and inapplicable cells; every other cell comes back missing. A note on a
// taxon or state leaves a blank after its name.
void ExpectSameDELTAMatrix(const Data& first, const Data& second) {
    ASSERT_EQ(second.GetNumTaxa(), first.GetNumTaxa());
    ASSERT_EQ(second.GetNumCharacters(), first.GetNumCharacters());
    for (int t = 0; t < first.GetNumTaxa(); ++t) {
        const Taxon* a = first.GetIthTaxon(t);
        const Taxon* b = second.GetIthTaxon(t);
        EXPECT_EQ(Squeezed(Text(b->GetName())), NameWithNoteBlank(a));
        EXPECT_EQ(Squeezed(Text(b->GetComment())), Squeezed(Text(a->GetComment())));
        for (int c = 0; c < first.GetNumCharacters(); ++c) {
            std::string expected = CellKey(first.GetAttribute(t, c));
            ASSERT_EQ(CellKey(second.GetAttribute(t, c)), DELTAKept(expected))
                << "taxon " << t << " character " << c;
        }
    }
    for (int c = 0; c < first.GetNumCharacters(); ++c) {
        const Character* a = first.GetIthCharacter(c);
        const Character* b = second.GetIthCharacter(c);
        if (!HasDELTASigns(a->GetName())) {
            // The character list trims names; character notes go to the notes file.
            std::string name = Squeezed(a->GetName() != nullptr ? a->GetName() : "");
            while (!name.empty() && name.back() == ' ') {
                name.pop_back();
            }
            EXPECT_EQ(Squeezed(Text(b->GetName())), name.empty() ? "(none)" : name);
        }
        EXPECT_EQ(b->GetType(), a->GetType());
        ASSERT_EQ(b->GetNumStates(), a->GetNumStates()) << "character " << c;
        for (int s = 0; s < a->GetNumStates(); ++s) {
            const CharacterState* stateA = a->GetIthState(s);
            const CharacterState* stateB = b->GetIthState(s);
            if (!HasDELTASigns(stateA->GetName()) && !HasDELTASigns(stateA->GetComment())) {
                // The reader keeps 255 characters of a state's text, and the blanks that
                // indent the exported lines count: a long text agrees up to its cut.
                bool cut = Text(stateA->GetName()).size() + Text(stateA->GetComment()).size() >
                           kLongDELTAText;
                ExpectSameOrCut(NameWithNoteBlank(stateB), NameWithNoteBlank(stateA), cut);
                ExpectSameOrCut(Squeezed(Text(stateB->GetComment())),
                                Squeezed(Text(stateA->GetComment())), cut);
            }
        }
    }
}

// Writes the matrix as DELTA and imports it into `back`; returns the import's result.
int DELTARoundTrip(NEXUSReaderFile& file, Data& back) {
    std::ostringstream specs, chars, items, notes;
    file.WriteDELTA(chars, items, specs, notes, 1);
    CapturedLog log;
    return ImportDELTA(back, InMemory("chars", chars.str()), InMemory("items", items.str()),
                       InMemory("specs", specs.str()));
}

int Hennig86RoundTrip(const Data& data, NEXUSReaderFile& back) {
    std::ostringstream out;
    data.WriteHennig86(out, true);
    std::istringstream in(out.str());
    CapturedLog log;
    return LoadHennig86(back, in, "round trip");
}

// NEXUS finds each row's taxon by its name, so a matrix in which two taxa have the same
// name (without regard to case) cannot go through it.
bool HasDuplicateTaxonNames(const Data& data) {
    std::set<std::string> seen;
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        std::string name = Text(data.GetIthTaxonName(t));
        for (char& c : name) {
            c = AsciiUpper(c);
        }
        if (!seen.insert(name).second) {
            return true;
        }
    }
    return false;
}

// Saves an imported matrix as NEXUS and loads it into `loaded`: the cells must be the
// same (names may change: the reader shows "_" as a blank).
void LoadThroughNEXUS(NEXUSReaderFile& imported, NEXUSReaderFile& loaded) {
    CapturedLog log;
    ASSERT_EQ(LoadText(loaded, WriteNEXUSText(imported)), 0) << log.Text();
    const Data& a = imported.GetData();
    const Data& b = loaded.GetData();
    ASSERT_EQ(b.GetNumTaxa(), a.GetNumTaxa());
    ASSERT_EQ(b.GetNumCharacters(), a.GetNumCharacters());
    for (int t = 0; t < a.GetNumTaxa(); ++t) {
        for (int c = 0; c < a.GetNumCharacters(); ++c) {
            ASSERT_EQ(CellKey(b.GetAttribute(t, c)), CellKey(a.GetAttribute(t, c)));
        }
    }
}

void CheckAllRoundTrips(NEXUSReaderFile& file, int& deltaSkipped) {
    std::string written = WriteNEXUSText(file);
    NEXUSReaderFile again;
    {
        CapturedLog log;
        ASSERT_EQ(LoadText(again, written), 0) << log.Text();
    }
    ExpectSameNEXUSMatrix(file, again);
    EXPECT_EQ(WriteNEXUSText(again), written) << "a second save must give the same bytes";

    NEXUSReaderFile hennig;
    ASSERT_EQ(Hennig86RoundTrip(file.GetData(), hennig), 0);
    ExpectSameHennig86Matrix(file.GetData(), hennig.GetData());

    if (!DELTAReadable(file.GetData())) {
        ++deltaSkipped;
        return;
    }
    Data delta;
    ASSERT_EQ(DELTARoundTrip(file, delta), 0);
    ExpectSameDELTAMatrix(file.GetData(), delta);
}

}  // namespace

TEST(RoundTrip, EveryLoadableCorpusNEXUSFile) {
    std::string corpus = CorpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the shared corpus is not there";
    }
    int loaded = 0;
    int empty = 0;
    int deltaSkipped = 0;
    for (const std::string& name : FilesIn(corpus + "/nexus")) {
        NEXUSReaderFile file;
        if (!LoadCorpusFile(file, corpus + "/nexus/" + name)) {
            continue;
        }
        SCOPED_TRACE(name);
        if (file.GetData().GetNumTaxa() == 0) {
            ++empty;  // a file without a matrix: nothing to write back
            continue;
        }
        ++loaded;
        CheckAllRoundTrips(file, deltaSkipped);
    }
    EXPECT_GT(loaded, 30);
    std::printf(
        "%d corpus NEXUS files round-tripped (%d without a matrix left out); DELTA "
        "left out for %d whose names hold DELTA signs\n",
        loaded, empty, deltaSkipped);
}

TEST(RoundTrip, EveryImportableCorpusHennig86File) {
    std::string corpus = CorpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the shared corpus is not there";
    }
    int imported = 0;
    int deltaSkipped = 0;
    for (const std::string& name : FilesIn(corpus + "/hennig86")) {
        std::string path = corpus + "/hennig86/" + name;
        std::ifstream in(path, std::ios::binary);
        NEXUSReaderFile file;
        CapturedLog log;
        if (LoadHennig86(file, in, path.c_str()) != 0) {
            continue;
        }
        SCOPED_TRACE(name);
        ++imported;
        NEXUSReaderFile hennig;
        ASSERT_EQ(Hennig86RoundTrip(file.GetData(), hennig), 0);
        ExpectSameHennig86Matrix(file.GetData(), hennig.GetData());
        NEXUSReaderFile loaded;
        LoadThroughNEXUS(file, loaded);
        CheckAllRoundTrips(loaded, deltaSkipped);
    }
    EXPECT_GT(imported, 3);
    std::printf("%d corpus Hennig86 files round-tripped\n", imported);
}

TEST(RoundTrip, EveryImportableCorpusDELTASet) {
    std::string corpus = CorpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the shared corpus is not there";
    }
    int imported = 0;
    int deltaSkipped = 0;
    for (const std::string& name : FilesIn(corpus + "/delta")) {
        std::string folder = corpus + "/delta/" + name + "/";
        NEXUSReaderFile file;
        CapturedLog log;
        if (LoadDELTA(file, (folder + "chars").c_str(), (folder + "items").c_str(),
                      (folder + "specs").c_str(), nullptr) != 0) {
            continue;
        }
        SCOPED_TRACE(name);
        ++imported;
        Data delta;
        ASSERT_EQ(DELTARoundTrip(file, delta), 0);
        ExpectSameDELTAMatrix(file.GetData(), delta);
        if (HasDuplicateTaxonNames(file.GetData())) {
            std::printf("%s: two items have the same name; NEXUS round trip left out\n",
                        name.c_str());
            continue;
        }
        NEXUSReaderFile loaded;
        LoadThroughNEXUS(file, loaded);
        CheckAllRoundTrips(loaded, deltaSkipped);
    }
    EXPECT_GT(imported, 2);
    std::printf("%d corpus DELTA sets round-tripped\n", imported);
}
