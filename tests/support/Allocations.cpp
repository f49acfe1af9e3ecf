/*
 * Replaces the program's global new and delete with malloc and free, and tallies what a thread
 * requests between startWatchingAllocations and stopWatchingAllocations. Flag and tally are
 * thread-local, so other threads neither add to a watch nor need a lock.
 */
#include "tests/support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool watchingAllocations = false;
thread_local testing_support::Allocations allocationsSeen;

void noteAllocation(std::size_t n) {
    if (!watchingAllocations) return;
    ++allocationsSeen.count;
    if (n > allocationsSeen.largest) allocationsSeen.largest = n;
}

void* countedAllocation(std::size_t n) {
    noteAllocation(n);
    // malloc(0) may return null, which would pass for exhausted memory here, so one byte is
    // requested; the tally still notes zero.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace testing_support {

void startWatchingAllocations() {
    // Watches do not nest: a second start wipes the first one's tally.
    allocationsSeen = {};
    watchingAllocations = true;
}

Allocations stopWatchingAllocations() {
    watchingAllocations = false;
    return allocationsSeen;
}

}  // namespace testing_support

void* operator new(std::size_t n) { return countedAllocation(n); }
void* operator new[](std::size_t n) { return countedAllocation(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    noteAllocation(n);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
