#include "engine/core/BlockPool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_OFF 1
#endif
#endif

namespace engine::pool {

namespace {

constexpr std::size_t kGrain = 64;        // every block is a multiple of this, and aligned to it
#ifndef ENGINE_POOL_OFF  // under AddressSanitizer every block comes from malloc, and none of this is used
constexpr std::size_t kClasses = 32;      // blocks up to 2 KiB; larger ones come from malloc
constexpr std::size_t kFirstRun = 64 * 1024;
constexpr std::size_t kLargestRun = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the rest of the current run
    char* end = nullptr;
    std::size_t runSize = kFirstRun / 2;
};

struct Pool {
    std::mutex mutex;
    SizeClass classes[static_cast<std::size_t>(Lane::Count)][kClasses];
};

Pool& pool() {
    // Never destroyed: blocks may be freed by static destructors after everything else is gone.
    static Pool* p = new Pool;
    return *p;
}

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

void* newRun(SizeClass& c, std::size_t blockSize) {
    // Runs grow from 64 KiB to 2 MiB, so a class that few blocks use stays small.
    if (c.runSize < kLargestRun) c.runSize *= 2;
    if (c.runSize < blockSize) c.runSize = blockSize;
    const std::size_t bytes = (c.runSize + kGrain - 1) / kGrain * kGrain;
    void* run = std::aligned_alloc(kGrain, bytes);
    if (!run) throw std::bad_alloc();
    c.next = static_cast<char*>(run);
    c.end = c.next + bytes;
    return run;
}
#endif

}  // namespace

void* allocate(std::size_t size, Lane lane) {
    (void)lane;  // unused when every block comes from malloc
#ifndef ENGINE_POOL_OFF
    const std::size_t k = classOf(size);
    if (k < kClasses) {
        const std::size_t blockSize = (k + 1) * kGrain;
        Pool& p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        SizeClass& c = p.classes[static_cast<std::size_t>(lane)][k];
        if (FreeBlock* b = c.free) {
            c.free = b->next;
            return b;
        }
        if (static_cast<std::size_t>(c.end - c.next) < blockSize) newRun(c, blockSize);
        void* b = c.next;
        c.next += blockSize;
        return b;
    }
#endif
    return ::operator new(size, std::align_val_t{kGrain});
}

void release(void* block, std::size_t size, Lane lane) noexcept {
    (void)lane;
    if (!block) return;
#ifndef ENGINE_POOL_OFF
    const std::size_t k = classOf(size);
    if (k < kClasses) {
        Pool& p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        SizeClass& c = p.classes[static_cast<std::size_t>(lane)][k];
        auto* b = static_cast<FreeBlock*>(block);
        b->next = c.free;
        c.free = b;
        return;
    }
#endif
    ::operator delete(block, std::align_val_t{kGrain});
}

}  // namespace engine::pool
