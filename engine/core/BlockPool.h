#pragma once
// Where scene objects, their parts and their components live. The frame's passes walk every
// object, volume and component in the order they were made; a block from malloc lands wherever a
// hole fits, among strings and vectors, and at 50,000 objects each of those reads is a miss in the
// cache and in the page tables. Blocks of one size class come from shared runs of memory instead,
// one after the other in the order they were asked for. A freed block goes back to its class and
// is handed out again.
//
// Under AddressSanitizer every block comes from the ordinary allocator, so that a read after
// free is still caught.
#include <cstddef>
#include <new>

namespace engine::pool {

// A lane keeps its own runs: blocks that one pass walks (every box volume, say) then lie side by
// side instead of between blocks of the same size that the pass never reads.
enum class Lane : unsigned char { Shared, Volumes, Count };
void* allocate(std::size_t size, Lane lane = Lane::Shared);
void release(void* block, std::size_t size, Lane lane = Lane::Shared) noexcept;

}  // namespace engine::pool

// For a class whose instances should come from the pool (and so do its subclasses'): its own
// operator new and delete, the aligned ones included (blocks are aligned to 64 bytes).
#define ENGINE_POOLED_ALLOCATION ENGINE_POOLED_ALLOCATION_IN(Shared)
#define ENGINE_POOLED_ALLOCATION_IN(lane)                                                        \
    static void* operator new(std::size_t size) {                                                 \
        return ::engine::pool::allocate(size, ::engine::pool::Lane::lane);                        \
    }                                                                                             \
    static void* operator new(std::size_t size, std::align_val_t) {                              \
        return ::engine::pool::allocate(size, ::engine::pool::Lane::lane);                        \
    }                                                                                             \
    static void operator delete(void* p, std::size_t size) noexcept {                            \
        ::engine::pool::release(p, size, ::engine::pool::Lane::lane);                             \
    }                                                                                             \
    static void operator delete(void* p, std::size_t size, std::align_val_t) noexcept {          \
        ::engine::pool::release(p, size, ::engine::pool::Lane::lane);                             \
    }
