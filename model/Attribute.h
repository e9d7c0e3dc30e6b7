#ifndef TAVIK_MODEL_ATTRIBUTE_H
#define TAVIK_MODEL_ATTRIBUTE_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/OwnedText.h"

// The value that marks a missing or inapplicable cell; `type` tells the two apart.
constexpr long kMissingOrGap = 0x7fff;

// Attribute is the value of one cell of the matrix: a set of states of its character (bit
// i for state i), a missing or inapplicable mark, and how a set of several states is meant
// (polymorphic or uncertain). A cell may carry a note and a picture file name; it owns
// both texts. Cells are many, so they are kept small and allocated from the cell pool.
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
    Attribute();
    // Copies type, value, interpretation, note and picture; the copy is not modified.
    Attribute(const Attribute& other);
    Attribute& operator=(const Attribute&) = delete;
    virtual ~Attribute();

    virtual AttributeType GetType() const { return static_cast<AttributeType>(type); }
    virtual int GetMultiStateInterpretation() const { return interpretation; }
    virtual void SetMultiStateInterpretation(int value) {
        interpretation = static_cast<std::uint8_t>(value);
    }
    // Stores an int value (0x7fff with type missing makes a missing cell) and a type.
    virtual void SetCondition(int value, AttributeType kind);
    // Stores a real value; the type becomes real.
    virtual void SetCondition(double value);
    // Takes ownership of a heap text made with new[]; the type becomes text.
    virtual void SetCondition(char* text);
    // Stores a state set; the type becomes state set.
    virtual void SetStateSet(long set);
    virtual void SetType(AttributeType kind);
    virtual const char* GetComment() const;
    virtual void SetComment(const char* text);
    virtual const char* GetPicture() const;
    virtual void SetPicture(const char* text);
    virtual bool GetModified() const { return modified; }
    virtual void SetModified(bool value) { modified = value; }

    // The stored state set (for missing and inapplicable cells 0x7fff), as 32 bits.
    long GetStateSet() const { return static_cast<long>(value.stateSet); }
    std::uint32_t GetStateBits() const { return value.stateSet; }
    int GetInteger() const { return value.integer; }
    double GetReal() const { return value.real; }
    const char* GetText() const { return type == kText ? value.text : nullptr; }

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

private:
    // Notes are rare, so a cell keeps one pointer to both texts instead of two.
    struct Notes {
        OwnedText comment;
        OwnedText picture;
    };
    union Value {
        std::uint32_t stateSet;
        int integer;
        double real;
        char* text;
    };

    void FreeText();
    Notes& EnsureNotes();
    void DropEmptyNotes();

    Value value;
    std::unique_ptr<Notes> notes;
    std::uint8_t type;
    std::uint8_t interpretation;
    bool modified;
};

#endif
