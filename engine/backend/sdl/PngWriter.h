#pragma once
// Writes a frame as a PNG file: 8-bit RGB from 32-bit pixels whose low three bytes are red, green
// and blue (ARGB8888 as SDL reads a frame back; the alpha byte is ignored). Screenshots are
// written for people and tools to look at, not to be archived, so the compression is the fast
// kind: a cheap filter per row and zlib's fastest level.
#include <cstdint>
#include <string>

namespace engine {

// Empty on success; otherwise what went wrong, in a line.
std::string writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int stridePixels);

}  // namespace engine
