// The test program's own operator new and delete, with the limit of AllocationLimit.
#include "AllocationLimit.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t largestAllowed = 0;  // 0: no limit

}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) {
    largestAllowed = bytes;
}

AllocationLimit::~AllocationLimit() {
    // Goes back to no limit, not to an earlier one, so limits must not be nested.
    largestAllowed = 0;
}

void* operator new(std::size_t size) {
    // Each request is judged alone: with a limit of 1000, 1000 bytes pass and 1001 throw.
    if (largestAllowed != 0 && size > largestAllowed) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // gets one byte.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
