#ifndef TAVIK_TESTS_EDITOR_ALLOCATIONLIMIT_H
#define TAVIK_TESTS_EDITOR_ALLOCATIONLIMIT_H

#include <cstddef>

// While an AllocationLimit lives, operator new of this test program refuses every single
// request larger than the limit with std::bad_alloc, as a full address space would, so
// that a test can make a reader run out of memory with a small file.
class AllocationLimit {
  public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

#endif
