#ifndef TAVIK_TESTS_FORMATS_FORMATSTESTSUPPORT_H
#define TAVIK_TESTS_FORMATS_FORMATSTESTSUPPORT_H

#include <string>
#include <vector>

#include "formats/DELTAReader.h"
#include "nexus/NEXUSReaderFile.h"

// Sets an environment variable while it lives and restores the previous value after.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name;
    bool hadValue;
    std::string oldValue;
};

// A DELTA file that is open and holds `text`, without touching the disk.
DELTAFile InMemory(const char* name, const std::string& text);

// One character of a matrix built in a test: name (null for none), type, state names.
struct CharacterSpec {
    const char* name;
    Character::CharacterType type;
    std::vector<const char*> states;
};

// Fills the empty file object's matrix: the characters, then one taxon per name with
// missing cells; the parser part is told the sizes.
void BuildMatrix(NEXUSReaderFile& file, const std::vector<CharacterSpec>& characters,
                 const std::vector<const char*>& taxa);
// Replaces a cell: states as a bit set (0x7fff with `type` missing or inapplicable).
void SetCell(Data& data, int taxon, int character, long set,
             Attribute::AttributeType type = Attribute::kStateSet, int interpretation = 0);

// The matrix of the writer's example: taxa Alpha and 'Beta gamma', characters wings,
// an unnamed ordered one and tail, a note on Beta gamma and the set "ordered".
void BuildExampleMatrix(NEXUSReaderFile& file);

// The NEXUS file of `file` as text, written with a fixed version text and time.
std::string WriteNEXUSText(NEXUSReaderFile& file);

// The lines of a text (without their line feeds).
std::vector<std::string> Lines(const std::string& text);

#endif
