#ifndef TAVIK_MODEL_VARRAY_H
#define TAVIK_MODEL_VARRAY_H

#include <memory>
#include <new>

// VArray is a growable array of pointers to T, addressed by position. It grows in steps of
// `delta` slots and records trouble in `error` instead of failing: 1 when it cannot grow
// because `delta` is not positive, 2 when memory runs out; once set, every later store is
// refused. It owns its slot array, not the objects the slots point at.
template <typename T>
class VArray {
  public:
    enum ErrorCode { kNoError = 0, kCannotGrow = 1, kOutOfMemory = 2 };

    VArray(int initialLimit, int growth) : limit(0), count(0), delta(growth), error(kNoError) {
        items = Allocate(initialLimit);
        if (items != nullptr) {
            limit = initialLimit;
        }
    }
    VArray(const VArray&) = delete;
    VArray& operator=(const VArray&) = delete;
    ~VArray() = default;

    // Stores `p` in slot i, growing when i lies beyond the last slot; counts every store,
    // also over a filled slot. Returns the error code (0 when stored).
    int SetData(int i, T* p) {
        if (i > limit - 1) {
            reallocate(i + limit);
        }
        if (error != kNoError) {
            return error;
        }
        items[i] = p;
        ++count;
        return error;
    }

    // The pointer in slot i, or null for a position outside the slots.
    T* GetData(int i) const { return (i >= 0 && i < limit) ? items[i] : nullptr; }

    // Grows to at least n slots; the growth is rounded up to a multiple of `delta`.
    void reallocate(int n) {
        if (delta <= 0) {
            error = kCannotGrow;
            return;
        }
        int growth = n - limit;
        if (growth % delta != 0) {
            growth += delta - growth % delta;
        }
        Replace(limit + growth, limit);
    }

    // Grows to exactly n slots when fewer are allocated, so that a caller that knows the
    // final size avoids repeated growth.
    void Reserve(int n) {
        if (n > limit && error == kNoError) {
            Replace(n, limit);
        }
    }

    // Shrinks the slot array to exactly `count` slots when fewer are in use.
    void Resize() {
        if (count < limit) {
            Replace(count, count);
        }
    }

    // Makes a new array of n slots whose slot k holds the old slot order[k]. Slots not
    // named are dropped (their objects belong to the caller); `count` becomes n.
    void Reorder(const int* order, int n) {
        std::unique_ptr<T*[]> reordered = Allocate(n);
        if (reordered == nullptr && n > 0) {
            error = kOutOfMemory;
            return;
        }
        for (int k = 0; k < n; ++k) {
            reordered[k] = items[order[k]];
        }
        items = std::move(reordered);
        limit = n;
        count = n;
        Resize();
    }

    int GetLimit() const { return limit; }
    int GetCount() const { return count; }
    int GetDelta() const { return delta; }
    int GetError() const { return error; }

  private:
    static std::unique_ptr<T* []> Allocate(int n) {
        if (n <= 0) {
            return nullptr;
        }
        T** slots = new (std::nothrow) T*[n];
        if (slots == nullptr) {
            return nullptr;
        }
        for (int k = 0; k < n; ++k) {
            slots[k] = nullptr;
        }
        return std::unique_ptr<T*[]>(slots);
    }

    // Moves the first `keep` slots into a fresh array of `newLimit` slots.
    void Replace(int newLimit, int keep) {
        std::unique_ptr<T*[]> grown = Allocate(newLimit);
        if (grown == nullptr && newLimit > 0) {
            error = kOutOfMemory;
            return;
        }
        for (int k = 0; k < keep && k < newLimit; ++k) {
            grown[k] = items[k];
        }
        items = std::move(grown);
        limit = newLimit;
    }

    int limit;
    int count;
    int delta;
    int error;
    std::unique_ptr<T*[]> items;
};

#endif
