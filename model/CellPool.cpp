#include "model/CellPool.h"

#include <cstdint>
#include <new>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif
#else
constexpr bool kUsePool = true;
#endif

constexpr std::size_t kBlockSize = 32;
constexpr std::size_t kBlocksPerChunk = 16384;

struct FreeBlock {
    FreeBlock* next;
};

struct PoolState {
    std::vector<char*> chunks;
    FreeBlock* freeList = nullptr;
    std::size_t nextInChunk = kBlocksPerChunk;  // no chunk yet
    std::size_t live = 0;

    void* Take() {
        if (freeList != nullptr) {
            FreeBlock* block = freeList;
            freeList = block->next;
            return block;
        }
        if (nextInChunk == kBlocksPerChunk) {
            chunks.push_back(static_cast<char*>(::operator new(kBlockSize * kBlocksPerChunk)));
            nextInChunk = 0;
        }
        return chunks.back() + kBlockSize * nextInChunk++;
    }

    void Give(void* block) {
        FreeBlock* freed = static_cast<FreeBlock*>(block);
        freed->next = freeList;
        freeList = freed;
        if (--live == 0) {
            ReleaseChunks();
        }
    }

    // Keeps the first chunk, so that a program that makes and drops single cells does not
    // ask the system for a chunk every time.
    void ReleaseChunks() {
        for (std::size_t k = 1; k < chunks.size(); ++k) {
            ::operator delete(chunks[k]);
        }
        chunks.resize(1);
        freeList = nullptr;
        nextInChunk = 0;
    }
};

// The pool is never destroyed: cells owned by static objects may be freed after every
// function-local static has gone.
PoolState& Pool() {
    static PoolState* state = new PoolState;
    return *state;
}

}  // namespace

void* CellPool::Allocate(std::size_t size) {
    if (!kUsePool || size > kBlockSize) {
        return ::operator new(size);
    }
    PoolState& pool = Pool();
    void* block = pool.Take();
    ++pool.live;
    return block;
}

void CellPool::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!kUsePool || size > kBlockSize) {
        ::operator delete(block);
        return;
    }
    Pool().Give(block);
}

std::size_t CellPool::LiveBlocks() { return Pool().live; }
