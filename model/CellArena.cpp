/*
 * Hands out blocks, sized in multiples of 16 bytes, cut one after another from chunks of 2 MiB or
 * a multiple of it. A released block goes on a list for its rounded size and serves a later
 * request of that size. Chunks are freed in the destructor, so no block may be used after the
 * arena is gone.
 */
#include "model/CellArena.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
constexpr std::size_t kAlignment = 16;

char* NewChunk(std::size_t bytes) {
#if defined(__linux__)
    void* chunk = nullptr;
    if (posix_memalign(&chunk, kChunkBytes, bytes) != 0) {
        throw std::bad_alloc();
    }
    madvise(chunk, bytes, MADV_HUGEPAGE);
    return static_cast<char*>(chunk);
#else
    return static_cast<char*>(::operator new(bytes));
#endif
}

void DeleteChunk(char* chunk) {
#if defined(__linux__)
    std::free(chunk);
#else
    ::operator delete(chunk);
#endif
}

}  // namespace

CellArena::~CellArena() {
    for (const Chunk& chunk : chunks) {
        DeleteChunk(chunk.start);
    }
}

void* CellArena::Allocate(std::size_t bytes) {
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    auto kept = returned.find(bytes);
    if (kept != returned.end() && !kept->second.empty()) {
        void* block = kept->second.back();
        kept->second.pop_back();
        return block;
    }
    // A 3 MiB request that does not fit starts a 4 MiB chunk; the tail of the chunk before it is
    // not used again.
    if (chunks.empty() || chunks.back().size - used < bytes) {
        std::size_t size = (bytes + kChunkBytes - 1) / kChunkBytes * kChunkBytes;
        chunks.push_back({NewChunk(size), size});
        used = 0;
    }
    void* block = chunks.back().start + used;
    used += bytes;
    return block;
}

void CellArena::Release(void* block, std::size_t bytes) {
    // Rounded as in Allocate to find the same list, so the caller must pass the size it asked for.
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    returned[bytes].push_back(block);
}
