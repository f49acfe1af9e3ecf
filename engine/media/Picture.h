#pragma once
// A picture made at run time rather than read from the art folder: straight-alpha RGBA pixels,
// row after row, top row first. Pictures are shared and never change once made; each has its own
// id, so a cache can tell two pictures apart even when one was freed and another took its memory.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t id = nextId();

    static std::uint64_t nextId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
};

}  // namespace engine
