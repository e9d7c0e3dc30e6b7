#ifndef TAVIK_MODEL_ATTRIBUTE_H
#define TAVIK_MODEL_ATTRIBUTE_H

#include <cstddef>
#include <cstdint>

#include "model/OwnedText.h"

// The value that marks a missing or inapplicable cell; `type` tells the two apart.
constexpr long kMissingOrGap = 0x7fff;

// Attribute is the value of one cell of the matrix: a set of states of its character (bit
// i for state i), a missing or inapplicable mark, and how a set of several states is meant
// (polymorphic or uncertain). A cell may carry a note and a picture file name; it owns
// both texts.
//
// Matrices reach ten million cells, so a cell is a plain value of eight bytes that rows
// keep in one block (see Taxon), not a polymorphic object: the few cells with a note, a
// picture or a real or text value keep those in the shared CellExtras store and hold only
// a handle to them. Copying a cell copies its extras; moving hands them over.
class Attribute {
  public:
    enum AttributeType {
        kMissing = 0,
        kInapplicable = 1,
        kStateSet = 2,
        kInteger = 3,
        kReal = 4,
        kText = 5
    };
    enum Interpretation { kNoInterpretation = 0, kPolymorphic = 1, kUncertain = 2 };

    // A new cell: type missing, empty set, no note or picture, not modified.
    Attribute() : value(0), extras(0), type(kMissing), interpretation(0), modified(0), present(1) {}
    // A cell holding `set` with the given type and interpretation (the loaders' form).
    Attribute(long set, AttributeType kind, int meaning)
        : value(static_cast<std::uint32_t>(set)),
          extras(0),
          type(static_cast<std::uint32_t>(kind)),
          interpretation(static_cast<std::uint32_t>(meaning)),
          modified(0),
          present(1) {}
    // Copies type, value, interpretation, note and picture; the copy is not modified.
    Attribute(const Attribute& other);
    Attribute& operator=(const Attribute&) = delete;
    // Moving keeps everything, the modified mark included (a row moving its cells).
    Attribute(Attribute&& other) noexcept
        : value(other.value),
          extras(other.extras),
          type(other.type),
          interpretation(other.interpretation),
          modified(other.modified),
          present(other.present) {
        other.extras = 0;
    }
    Attribute& operator=(Attribute&& other) noexcept {
        if (this != &other) {
            if (extras != 0) {
                ReleaseExtras();
            }
            value = other.value;
            extras = other.extras;
            type = other.type;
            interpretation = other.interpretation;
            modified = other.modified;
            present = other.present;
            other.extras = 0;
        }
        return *this;
    }
    ~Attribute() {
        if (extras != 0) {
            ReleaseExtras();
        }
    }

    AttributeType GetType() const { return static_cast<AttributeType>(type); }
    int GetMultiStateInterpretation() const { return static_cast<int>(interpretation); }
    void SetMultiStateInterpretation(int meaning) {
        interpretation = static_cast<std::uint32_t>(meaning) & 3u;
    }
    // Stores an int value (0x7fff with type missing makes a missing cell) and a type.
    void SetCondition(int number, AttributeType kind);
    // Stores a real value; the type becomes real.
    void SetCondition(double number);
    // Takes ownership of a heap text made with new[]; the type becomes text.
    void SetCondition(char* text);
    // Stores a state set; the type becomes state set.
    void SetStateSet(long set);
    void SetType(AttributeType kind);
    const char* GetComment() const { return extras != 0 ? ExtrasComment() : nullptr; }
    // Both setters store a copy; null clears the text.
    void SetComment(const char* text);
    const char* GetPicture() const { return extras != 0 ? ExtrasPicture() : nullptr; }
    void SetPicture(const char* text);
    bool GetModified() const { return modified != 0; }
    void SetModified(bool mark) { modified = mark ? 1 : 0; }

    // The stored state set (for missing and inapplicable cells 0x7fff), as 32 bits.
    long GetStateSet() const { return static_cast<long>(value); }
    std::uint32_t GetStateBits() const { return value; }
    int GetInteger() const { return static_cast<int>(value); }
    double GetReal() const;
    // The text of a text cell, or null.
    const char* GetText() const;

  private:
    friend class Taxon;

    // An empty position of a row.
    struct EmptyPosition {};
    explicit Attribute(EmptyPosition)
        : value(0), extras(0), type(kMissing), interpretation(0), modified(0), present(0) {}

    void ReleaseExtras();
    const char* ExtrasComment() const;
    const char* ExtrasPicture() const;
    void DropExtrasIfEmpty();

    std::uint32_t value;        // the state set, or an integer value
    std::uint32_t extras : 24;  // handle of the cell's entry in CellExtras, 0 for none
    std::uint32_t type : 3;     // an AttributeType
    std::uint32_t interpretation : 2;
    std::uint32_t modified : 1;
    std::uint32_t present : 1;  // 0 for an empty position of a row (a "null" cell)
};

// CellExtras keeps what few cells have beside their value: a note, a picture and a real
// or text value. Cells refer to an entry by a handle (never 0). The store serves one
// thread, as the program reads and edits matrices on its user-interface thread only.
class CellExtras {
  public:
    struct Entry {
        OwnedText comment;
        OwnedText picture;
        double real = 0.0;
        OwnedText text;
    };

    // The largest handle a cell can hold.
    static constexpr std::uint32_t kLastHandle = (1u << 24) - 1;

    // A new, empty entry.
    static std::uint32_t Create();
    // A new entry holding a copy of another.
    static std::uint32_t Copy(std::uint32_t handle);
    // The entry of a handle; valid until the next Create, Copy or Release.
    static Entry& Get(std::uint32_t handle);
    static void Release(std::uint32_t handle);
    // The number of entries in use.
    static std::size_t Count();
};

#endif
