#pragma once
// Decodes a picture from bytes nobody vouches for (a web answer): PNG through libpng, JPEG
// through libjpeg-turbo, told apart by their signatures. The width and height are read from the
// header and checked against the limits before any pixel memory is taken. Every error of either
// library makes the whole picture fail with a reason, and so does every warning of libjpeg, which
// is how it reports data cut short or corrupt (a truncated JPEG fails; it gets no grey bottom
// half). libpng's warnings concern chunks it skips and leave the pixels sound.
//
// A progressive JPEG is read in scans, each a pass over every block of the picture; the format
// allows thousands of tiny legal scans, which cost seconds of work for a picture of a few
// kilobytes. A picture with more than maxScans of them fails as it is read, before it is drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/Picture.h"

namespace engine {

// A tile is drawn about a unit wide: a thousand pixels across is more than it can show.
struct PictureLimits {
    int maxWidth = 1024;
    int maxHeight = 1024;
    // An ordinary progressive JPEG has ten or so scans.
    int maxScans = 300;
};

// The picture, or null with `error` saying what was wrong.
std::shared_ptr<const Picture> decodePicture(const std::uint8_t* data, std::size_t size, const PictureLimits& limits,
                                             std::string& error);

}  // namespace engine
