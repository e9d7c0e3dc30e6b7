/*
 * Keeps a matrix cell small by holding its number or state set in the cell and moving comments,
 * pictures, texts and real numbers to an entry in one shared store, reached by a handle. Handle 0
 * means the cell has no entry. Setters create an entry on first need, and most then let
 * DropExtrasIfEmpty give it back once nothing is left in it. The store takes no lock, so cells
 * must not be changed from several threads at once.
 */
#include "model/Attribute.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Entries are held by pointer, so a reference from Get survives growth of the vector and ends only
// when its own handle is released.
struct ExtrasStore {
    std::vector<std::unique_ptr<CellExtras::Entry>> entries{1};  // slot 0 stays unused
    std::vector<std::uint32_t> freeSlots;
    std::size_t used = 0;
};

// Never destroyed: cells owned by static objects may be freed after every local static.
ExtrasStore& Store() {
    static ExtrasStore* store = new ExtrasStore;
    return *store;
}

}  // namespace

std::uint32_t CellExtras::Create() {
    ExtrasStore& store = Store();
    std::uint32_t handle;
    // Freed slots are used again first, so the table grows only when none is free.
    if (!store.freeSlots.empty()) {
        handle = store.freeSlots.back();
        store.freeSlots.pop_back();
    } else {
        if (store.entries.size() > kLastHandle) {
            // Sixteen million cells with notes at once: more than memory would hold anyway.
            throw std::bad_alloc();
        }
        handle = static_cast<std::uint32_t>(store.entries.size());
        store.entries.emplace_back();
    }
    store.entries[handle] = std::make_unique<Entry>();
    ++store.used;
    return handle;
}

// The copy gets a handle of its own; two cells sharing one would both release it.
std::uint32_t CellExtras::Copy(std::uint32_t handle) {
    std::uint32_t copy = Create();
    Get(copy) = Get(handle);
    return copy;
}

// The handle must be live: slot 0 and released slots hold null, so callers test for 0 first.
CellExtras::Entry& CellExtras::Get(std::uint32_t handle) {
    return *Store().entries[handle];
}

// Release a handle only once; a second time would list its slot twice and later give it to two
// cells.
void CellExtras::Release(std::uint32_t handle) {
    ExtrasStore& store = Store();
    store.entries[handle].reset();
    store.freeSlots.push_back(handle);
    --store.used;
}

std::size_t CellExtras::Count() {
    return Store().used;
}

// A copy starts as present and unmodified, whatever the source's flags say.
Attribute::Attribute(const Attribute& other)
    : value(other.value),
      extras(other.extras != 0 ? CellExtras::Copy(other.extras) : 0),
      type(other.type),
      interpretation(other.interpretation),
      modified(0),
      present(1) {}

void Attribute::ReleaseExtras() {
    CellExtras::Release(extras);
    extras = 0;
}

double Attribute::GetReal() const {
    return type == kReal && extras != 0 ? CellExtras::Get(extras).real : 0.0;
}

const char* Attribute::GetText() const {
    return type == kText && extras != 0 ? CellExtras::Get(extras).text.Get() : nullptr;
}

void Attribute::SetCondition(int number, AttributeType kind) {
    value = static_cast<std::uint32_t>(number);
    SetType(kind);
}

// The entry is created before any field changes, so a failed allocation leaves the cell as it was.
void Attribute::SetCondition(double number) {
    if (extras == 0) {
        extras = CellExtras::Create();
    }
    value = 0;
    type = kReal;
    CellExtras::Get(extras).text.Clear();
    CellExtras::Get(extras).real = number;
}

void Attribute::SetCondition(char* text) {
    // Takes ownership of the text, which must come from new[]; it is freed on return, even when
    // Create throws.
    std::unique_ptr<char[]> owned(text);
    if (extras == 0) {
        extras = CellExtras::Create();
    }
    value = 0;
    type = kText;
    CellExtras::Get(extras).real = 0.0;
    CellExtras::Get(extras).text.Set(owned.get());
}

void Attribute::SetStateSet(long set) {
    value = static_cast<std::uint32_t>(set);
    SetType(kStateSet);
}

void Attribute::SetType(AttributeType kind) {
    // Set before DropExtrasIfEmpty, which reads it: a real cell without notes that becomes a state
    // set gives its entry back here.
    type = static_cast<std::uint32_t>(kind);
    if (extras != 0) {
        CellExtras::Entry& entry = CellExtras::Get(extras);
        if (kind != kText) {
            entry.text.Clear();
        }
        if (kind != kReal) {
            entry.real = 0.0;
        }
        DropExtrasIfEmpty();
    }
}

const char* Attribute::ExtrasComment() const {
    return CellExtras::Get(extras).comment.Get();
}

const char* Attribute::ExtrasPicture() const {
    return CellExtras::Get(extras).picture.Get();
}

void Attribute::SetComment(const char* text) {
    // Clearing a note the cell never had must not create an entry.
    if (text == nullptr && extras == 0) {
        return;
    }
    if (extras == 0) {
        extras = CellExtras::Create();
    }
    CellExtras::Get(extras).comment.Set(text);
    DropExtrasIfEmpty();
}

void Attribute::SetPicture(const char* text) {
    if (text == nullptr && extras == 0) {
        return;
    }
    if (extras == 0) {
        extras = CellExtras::Create();
    }
    CellExtras::Get(extras).picture.Set(text);
    DropExtrasIfEmpty();
}

void Attribute::DropExtrasIfEmpty() {
    if (extras == 0) {
        return;
    }
    CellExtras::Entry& entry = CellExtras::Get(extras);
    // A real cell keeps its entry even at 0.0, because that is a valid number and cannot be told
    // from an unset one.
    if (entry.comment.IsNull() && entry.picture.IsNull() && entry.text.IsNull() && type != kReal) {
        ReleaseExtras();
    }
}
