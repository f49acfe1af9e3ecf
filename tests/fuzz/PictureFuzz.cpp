// libFuzzer target: the picture decoder on arbitrary bytes, as a hostile server would send them.
// It must fail or give a picture within the limits, and never read, write or allocate wildly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const engine::PictureLimits limits;
    auto picture = engine::decodePicture(data, size, limits, error);
    if (picture) {
        if (picture->width < 1 || picture->height < 1 || picture->width > limits.maxWidth ||
            picture->height > limits.maxHeight ||
            picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a failure always says why
    }
    return 0;
}
