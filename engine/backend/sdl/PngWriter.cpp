/*
 * Turns a frame of 32-bit pixels into a PNG in three steps: open the output, repack the pixels as
 * tight RGB rows, then let libpng write them. A failure at any step comes back as a line of text,
 * and commit() is reached only after libpng has finished.
 */
#include "engine/backend/sdl/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "engine/backend/posix/AtomicFile.h"

namespace engine {

namespace {
// libpng does not expect this to return: the message goes into the caller's string first, then the
// jump lands at the setjmp in writePng().
void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}
}  // namespace

std::string writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, int stridePixels) {
    if (width <= 0 || height <= 0 || stridePixels < width) return "no picture to write";
    AtomicFile file(path);
    std::string openError;
    if (!file.open(openError)) return openError;
    // Rows are converted before libpng is started: nothing that needs destroying lives across its
    // error jump.
    const auto w = static_cast<std::size_t>(width);
    std::vector<png_byte> rgb(w * 3 * static_cast<std::size_t>(height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The stride counts pixels, not bytes: with 128, row 2 starts at pixel 256 even if the
        // picture is 100 wide.
        const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(y) * stridePixels;
        png_bytep out = rgb.data() + static_cast<std::size_t>(y) * w * 3;
        rows[static_cast<std::size_t>(y)] = out;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];
            // The casts keep the low byte: 0xFF336699 becomes 0x33, 0x66, 0x99.
            out[x * 3] = static_cast<png_byte>(p >> 16);
            out[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            out[x * 3 + 2] = static_cast<png_byte>(p);
        }
    }
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) return "cannot start libpng";
    png_infop info = png_create_info_struct(png);
    // An error in any libpng call below resumes here, so this one branch frees its structs.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return "cannot write " + path + ": " + (error.empty() ? "libpng failed" : error);
    }
    png_init_io(png, file.stream());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::string commitError;
    if (!file.commit(commitError)) return commitError;
    return {};
}

}  // namespace engine
