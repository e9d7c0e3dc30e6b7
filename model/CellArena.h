#ifndef TAVIK_MODEL_CELLARENA_H
#define TAVIK_MODEL_CELLARENA_H

#include <cstddef>
#include <map>
#include <new>
#include <vector>

// CellArena hands out the blocks in which the rows of one matrix keep their cells. It
// takes memory from the system in chunks of 2 MB or more, which Linux can back with huge
// pages, so that filling a matrix of ten million cells costs a few hundred page faults
// instead of tens of thousands. A returned block is kept for the next request of the same
// size (rows of one matrix mostly share a size); all memory goes back with the arena.
//
// An arena serves one thread and must outlive every block it handed out.
class CellArena {
  public:
    CellArena() = default;
    CellArena(const CellArena&) = delete;
    CellArena& operator=(const CellArena&) = delete;
    ~CellArena();

    // A block of `bytes` bytes, aligned for any cell.
    void* Allocate(std::size_t bytes);
    // Takes back a block of `bytes` bytes that Allocate returned.
    void Release(void* block, std::size_t bytes);

  private:
    struct Chunk {
        char* start;
        std::size_t size;
    };

    std::vector<Chunk> chunks;
    std::size_t used = 0;  // bytes given out of the last chunk
    std::map<std::size_t, std::vector<void*>> returned;
};

// The allocator of a row's cell block: from the row's arena when it has one, else from the
// general heap.
template <typename T>
class CellAllocator {
  public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    CellAllocator() = default;
    explicit CellAllocator(CellArena* owner) : arena(owner) {}
    template <typename U>
    CellAllocator(const CellAllocator<U>& other) : arena(other.Arena()) {}

    T* allocate(std::size_t n) {
        if (arena != nullptr) {
            return static_cast<T*>(arena->Allocate(n * sizeof(T)));
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) {
        if (arena != nullptr) {
            arena->Release(block, n * sizeof(T));
        } else {
            ::operator delete(block);
        }
    }
    CellArena* Arena() const { return arena; }

    template <typename U>
    bool operator==(const CellAllocator<U>& other) const {
        return arena == other.Arena();
    }
    template <typename U>
    bool operator!=(const CellAllocator<U>& other) const {
        return arena != other.Arena();
    }

  private:
    CellArena* arena = nullptr;
};

#endif
