#pragma once
// Decodes a picture from bytes nobody vouches for (a web answer): PNG through libpng, JPEG
// through libjpeg-turbo, told apart by their signatures. The width and height are read from the
// header and checked against the limits before any pixel memory is taken. Every error of either
// library makes the whole picture fail with a reason, and so does every warning of libjpeg, which
// is how it reports data cut short or corrupt (a truncated JPEG fails; it gets no grey bottom
// half). libpng's warnings concern chunks it skips and leave the pixels sound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/Picture.h"

namespace engine {

struct PictureLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
};

// The picture, or null with `error` saying what was wrong.
std::shared_ptr<const Picture> decodePicture(const std::uint8_t* data, std::size_t size, const PictureLimits& limits,
                                             std::string& error);

}  // namespace engine
