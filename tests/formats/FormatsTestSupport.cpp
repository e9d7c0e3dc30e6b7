/*
 * Builds small character matrices in memory for the format tests and turns them into text under
 * fixed conditions. BuildMatrix adds the characters before the taxa, because each taxon gets one
 * missing cell per character, and SetCell then replaces single cells of that grid.
 * BuildExampleMatrix uses both and adds a taxon comment and a character set. WriteNEXUSText holds
 * the time and version text steady while it writes, so that two results can be compared as text.
 */
#include "tests/formats/FormatsTestSupport.h"

#include <cstdlib>
#include <sstream>

#include "formats/ProgramInfo.h"
#include "model/NXSet.h"

ScopedEnvironment::ScopedEnvironment(const char* variable, const char* value) : name(variable) {
    const char* old = std::getenv(variable);
    // An unset variable and one set to empty text both leave oldValue empty, so this flag tells
    // the destructor which of the two to restore.
    hadValue = old != nullptr;
    oldValue = old != nullptr ? old : "";
#ifdef _WIN32
    // _putenv_s removes the variable when given an empty value, so null and empty text do the same
    // here.
    _putenv_s(variable, value != nullptr ? value : "");
#else
    if (value != nullptr) {
        setenv(variable, value, 1);
    } else {
        unsetenv(variable);
    }
#endif
}

ScopedEnvironment::~ScopedEnvironment() {
#ifdef _WIN32
    _putenv_s(name.c_str(), hadValue ? oldValue.c_str() : "");
#else
    if (hadValue) {
        setenv(name.c_str(), oldValue.c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

void BuildMatrix(NEXUSReaderFile& file, const std::vector<CharacterSpec>& characters,
                 const std::vector<const char*>& taxa) {
    Data& data = file.GetData();
    for (const CharacterSpec& spec : characters) {
        Character* character = new Character;
        character->SetName(spec.name);
        character->SetType(spec.type);
        for (const char* state : spec.states) {
            CharacterState* named = new CharacterState;
            named->SetName(state);
            character->AddState(named);
        }
        data.AddCharacter(character);
    }
    for (const char* name : taxa) {
        Taxon* taxon = new Taxon;
        taxon->SetName(name);
        data.AddTaxon(taxon);
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            taxon->SetAttribute(c, new Attribute(kMissingOrGap, Attribute::kMissing, 0));
        }
    }
    file.SetNumChar(data.GetNumCharacters());
    file.SetNumTaxa(data.GetNumTaxa());
}

void SetCell(Data& data, int taxon, int character, long set, Attribute::AttributeType type,
             int interpretation) {
    data.GetIthTaxon(taxon)->SetAttribute(character, new Attribute(set, type, interpretation));
}

void BuildExampleMatrix(NEXUSReaderFile& file) {
    BuildMatrix(file,
                {{"wings", Character::kUnordered, {"absent", "present"}},
                 {nullptr, Character::kOrdered, {}},
                 {"tail", Character::kOrdered, {"short", "long", "very long"}}},
                {"Alpha", "Beta gamma"});
    Data& data = file.GetData();
    data.SetSymbols("012");
    // Bit n stands for state n: 1 is state 0, 2 is state 1, 3 is states 0 and 1, 6 is states 1 and
    // 2.
    SetCell(data, 0, 0, 1);
    SetCell(data, 0, 1, kMissingOrGap, Attribute::kMissing);
    SetCell(data, 0, 2, 3, Attribute::kStateSet, Attribute::kPolymorphic);
    SetCell(data, 1, 0, 2);
    SetCell(data, 1, 1, kMissingOrGap, Attribute::kInapplicable);
    SetCell(data, 1, 2, 6, Attribute::kStateSet, Attribute::kUncertain);
    data.GetIthTaxon(1)->SetComment("wing's edge");
    NXCharSet* set = new NXCharSet;
    set->SetData(&data);
    set->SetName("ordered");
    // Elements count characters from one: 2 and 3 are the ordered characters at indexes 1 and 2.
    set->AddElement(2);
    set->AddElement(3);
    file.StoreCharSet(set);
}

std::string WriteNEXUSText(NEXUSReaderFile& file) {
    ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1797513112");
    SetProgramVersionText("0.5.0");
    std::ostringstream out;
    file.Write(out);
    // Cleared by hand because no destructor does it; the environment variable comes back when
    // epoch goes out of scope.
    SetProgramVersionText(nullptr);
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

DELTAFile InMemory(const char* name, const std::string& text) {
    DELTAFile file;
    file.name = name;
    file.opened = true;
    file.text = text;
    return file;
}
