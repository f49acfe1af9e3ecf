#pragma once
// What operator new hands out on this thread while a test watches: for code that must not
// allocate at all, or must not ask for more than it should. A program that uses this has every
// form of the global new and delete replaced (Allocations.cpp), so that AddressSanitizer still
// sees them pair up.
#include <cstddef>

namespace testing_support {

struct Allocations {
    std::size_t count = 0;
    std::size_t largest = 0;  // bytes, the largest single one
};

void startWatchingAllocations();
Allocations stopWatchingAllocations();

// What f allocates on this thread.
template <class F>
Allocations allocationsDuring(F&& f) {
    startWatchingAllocations();
    f();
    return stopWatchingAllocations();
}

}  // namespace testing_support
