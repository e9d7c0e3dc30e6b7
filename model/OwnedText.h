#ifndef TAVIK_MODEL_OWNEDTEXT_H
#define TAVIK_MODEL_OWNEDTEXT_H

#include <cstddef>
#include <memory>

// OwnedText holds one NUL-terminated 8-bit text, or no text at all. It owns its copy and
// frees it with itself; moving hands the text over, copying makes a new copy. It is the
// storage behind every name, note and picture file name of the model.
class OwnedText {
  public:
    OwnedText() = default;
    explicit OwnedText(const char* text) { Set(text); }
    OwnedText(const OwnedText& other) { Set(other.Get()); }
    OwnedText& operator=(const OwnedText& other);
    OwnedText(OwnedText&&) noexcept = default;
    OwnedText& operator=(OwnedText&&) noexcept = default;

    // Replaces the text with a copy of `text`; a null `text` clears it.
    void Set(const char* text);
    // Replaces the text with a copy of the first `length` bytes of `text`.
    void Set(const char* text, std::size_t length);
    void Clear() { text_.reset(); }

    // The stored text, or null when there is none. Valid until the next change.
    const char* Get() const { return text_.get(); }
    bool IsNull() const { return text_ == nullptr; }

  private:
    std::unique_ptr<char[]> text_;
};

#endif
