#include "model/Attribute.h"

#include <cstring>

#include "model/CellPool.h"

Attribute::Attribute() : notes(), type(kMissing), interpretation(0), modified(false) {
    value.real = 0.0;
    value.stateSet = 0;
}

Attribute::Attribute(const Attribute& other)
    : notes(), type(other.type), interpretation(other.interpretation), modified(false) {
    value = other.value;
    if (type == kText && other.value.text != nullptr) {
        std::size_t length = std::strlen(other.value.text);
        value.text = new char[length + 1];
        std::memcpy(value.text, other.value.text, length + 1);
    }
    if (other.notes != nullptr) {
        notes.reset(new Notes(*other.notes));
    }
}

Attribute::~Attribute() { FreeText(); }

void Attribute::FreeText() {
    if (type == kText) {
        delete[] value.text;
        value.text = nullptr;
    }
}

void Attribute::SetCondition(int number, AttributeType kind) {
    FreeText();
    value.real = 0.0;
    value.integer = number;
    type = static_cast<std::uint8_t>(kind);
}

void Attribute::SetCondition(double number) {
    FreeText();
    value.real = number;
    type = kReal;
}

void Attribute::SetCondition(char* text) {
    FreeText();
    value.text = text;
    type = kText;
}

void Attribute::SetStateSet(long set) {
    FreeText();
    value.real = 0.0;
    value.stateSet = static_cast<std::uint32_t>(set);
    type = kStateSet;
}

void Attribute::SetType(AttributeType kind) {
    if (type == kText && kind != kText) {
        FreeText();
        value.stateSet = 0;
    }
    type = static_cast<std::uint8_t>(kind);
}

const char* Attribute::GetComment() const { return notes ? notes->comment.Get() : nullptr; }

const char* Attribute::GetPicture() const { return notes ? notes->picture.Get() : nullptr; }

void Attribute::SetComment(const char* text) {
    if (text == nullptr && notes == nullptr) {
        return;
    }
    EnsureNotes().comment.Set(text);
    DropEmptyNotes();
}

void Attribute::SetPicture(const char* text) {
    if (text == nullptr && notes == nullptr) {
        return;
    }
    EnsureNotes().picture.Set(text);
    DropEmptyNotes();
}

Attribute::Notes& Attribute::EnsureNotes() {
    if (notes == nullptr) {
        notes.reset(new Notes);
    }
    return *notes;
}

void Attribute::DropEmptyNotes() {
    if (notes != nullptr && notes->comment.IsNull() && notes->picture.IsNull()) {
        notes.reset();
    }
}

void* Attribute::operator new(std::size_t size) { return CellPool::Allocate(size); }

void Attribute::operator delete(void* block, std::size_t size) noexcept {
    CellPool::Release(block, size);
}
