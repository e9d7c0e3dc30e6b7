#ifndef TAVIK_MODEL_CELLPOOL_H
#define TAVIK_MODEL_CELLPOOL_H

#include <cstddef>

// CellPool hands out the fixed-size blocks that matrix cells live in. A matrix of ten
// million cells would otherwise pay the general allocator's header and rounding on every
// cell; the pool packs cells tightly in large chunks and reuses freed blocks. When the last
// block is returned, every chunk goes back to the system.
//
// The pool serves one thread: the program reads and edits matrices on its user-interface
// thread only. Builds with the address sanitizer pass every request to the general
// allocator so that use-after-free of a cell is still caught.
class CellPool {
public:
    // A block of at least `size` bytes (sizes above the block size go to operator new).
    static void* Allocate(std::size_t size);
    // Returns a block obtained from Allocate with the same `size`.
    static void Release(void* block, std::size_t size) noexcept;

    // The number of blocks handed out and not yet returned.
    static std::size_t LiveBlocks();
};

#endif
