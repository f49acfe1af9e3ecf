#pragma once
// Pictures for tests, encoded with libpng and libjpeg: what a server of promotion tiles would
// send. Pixels are straight RGBA, row after row.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A w x h picture: red rising to the right, green rising downwards, blue 64, alpha 255 except a
// half-transparent top-left quarter.
std::vector<std::uint8_t> testPixels(int w, int h);

enum class PngStyle { Rgba8, Gray16Interlaced, PaletteWithTransparency };
std::string pngBytes(int w, int h, const std::vector<std::uint8_t>& rgba, PngStyle style = PngStyle::Rgba8);
std::string jpegBytes(int w, int h, const std::vector<std::uint8_t>& rgba, bool progressive = false, int quality = 95);
// A legal progressive JPEG of testPixels(w, h) in 1 + 189 x (refinements + 1) scans (refinements
// at most 10): every
// coefficient in a scan of its own, what a hostile server sends to make each decode cost seconds.
std::string jpegManyScans(int w, int h, int refinements);

// A PNG whose header declares w x h pixels, with one tiny (wrong) block of pixel data after it:
// what a hostile server sends to make a decoder take gigabytes.
std::string pngDeclaring(std::uint32_t w, std::uint32_t h);
// A JPEG of 16 x 16 pixels whose header is rewritten to declare w x h.
std::string jpegDeclaring(std::uint16_t w, std::uint16_t h);

}  // namespace testing_support
