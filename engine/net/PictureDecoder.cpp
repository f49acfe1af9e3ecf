#include "engine/net/PictureDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Text and profile chunks are of no use to a tile; a large one is refused rather than inflated.
constexpr png_alloc_size_t kPngChunkMax = 1 << 20;
// What libjpeg may take for its own buffers (a progressive picture keeps all its coefficients).
constexpr long kJpegMemoryMax = 96L << 20;

bool sizeAllowed(std::uint32_t w, std::uint32_t h, const PictureLimits& limits, std::string& error) {
    if (w == 0 || h == 0) {
        error = "the picture has no pixels";
        return false;
    }
    if (w > static_cast<std::uint32_t>(limits.maxWidth) || h > static_cast<std::uint32_t>(limits.maxHeight)) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than " +
                std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- PNG

// Everything that must survive a longjmp out of libpng lives here, outside the function that
// calls setjmp.
struct PngRead {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    const PictureLimits& limits;
    std::string error;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    std::uint32_t width = 0, height = 0;
};

void pngError(png_structp png, png_const_charp message) {
    auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
    if (r->error.empty()) r->error = std::string("PNG: ") + message;
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks (a colour profile libpng does not like, a bad text
// chunk), which it skips; the pixels are still sound.
void pngWarning(png_structp, png_const_charp) {}

void pngReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
    if (n > r->size - r->at) png_error(png, "the picture ends too early");
    std::memcpy(out, r->data + r->at, n);
    r->at += n;
}

bool readPng(PngRead& r, png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, static_cast<png_uint_32>(r.limits.maxWidth), static_cast<png_uint_32>(r.limits.maxHeight));
    png_set_chunk_malloc_max(png, kPngChunkMax);
    png_set_read_fn(png, &r, pngReadBytes);
    png_read_info(png, info);
    r.width = png_get_image_width(png, info);
    r.height = png_get_image_height(png, info);
    if (!sizeAllowed(r.width, r.height, r.limits, r.error)) return false;
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, small greys to 8 bits, transparency to alpha
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // no-op when there is alpha already
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(r.width) * 4) {
        r.error = "PNG: unexpected pixel layout";
        return false;
    }
    r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * 4);
    r.rows.resize(r.height);
    for (std::uint32_t y = 0; y < r.height; ++y) r.rows[y] = r.pixels.data() + static_cast<std::size_t>(y) * r.width * 4;
    png_read_image(png, r.rows.data());
    return true;
}

std::shared_ptr<const Picture> decodePng(const std::uint8_t* data, std::size_t size, const PictureLimits& limits,
                                         std::string& error) {
    // The header is the first chunk, at a fixed place: its size is checked before libpng is even
    // started (libpng's own user limits stand behind this).
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                   (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
        };
        if (!sizeAllowed(be32(16), be32(20), limits, error)) return nullptr;
    }
    PngRead r{data, size, 0, limits, {}, {}, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngError, pngWarning);
    if (!png) {
        error = "PNG: cannot start the decoder";
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    const bool ok = info && readPng(r, png, info);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) {
        error = r.error.empty() ? "PNG: the picture cannot be read" : r.error;
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->width = static_cast<int>(r.width);
    p->height = static_cast<int>(r.height);
    p->rgba = std::move(r.pixels);
    return p;
}

// ---------------------------------------------------------------- JPEG

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    std::string message;
    jpeg_progress_mgr progress;
    int maxScans = 0;
};

void jpegFail(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    if (e->message.empty()) {
        char text[JMSG_LENGTH_MAX] = {};
        (*cinfo->err->format_message)(cinfo, text);
        e->message = std::string("JPEG: ") + text;
    }
    std::longjmp(e->jump, 1);
}

// libjpeg reports a picture cut short, or corrupt data it skipped, only as a warning (level -1)
// and makes up the rest; for us that is a broken picture. Higher levels are trace chatter.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jpegFail(cinfo);
}

// libjpeg calls this as it goes through the input; a new scan shows in input_scan_number before
// any of its work is done.
void jpegProgress(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    if (!cinfo->is_decompressor) return;
    const int scans = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scans > e->maxScans) {
        if (e->message.empty())
            e->message =
                "JPEG: more than " + std::to_string(e->maxScans) + " scans, a progressive picture made to be slow";
        std::longjmp(e->jump, 1);
    }
}

struct JpegRead {
    const PictureLimits& limits;
    std::string error;
    std::vector<std::uint8_t> pixels;
    std::uint32_t width = 0, height = 0;
};

bool readJpeg(JpegRead& r, jpeg_decompress_struct& cinfo, JpegError& err, const std::uint8_t* data, std::size_t size) {
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &err.progress;  // after create, which clears everything but the error manager
    cinfo.mem->max_memory_to_use = kJpegMemoryMax;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!sizeAllowed(cinfo.image_width, cinfo.image_height, r.limits, r.error)) return false;
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    r.width = cinfo.output_width;
    r.height = cinfo.output_height;
    if (!sizeAllowed(r.width, r.height, r.limits, r.error)) return false;
    if (cinfo.output_components != 4) {
        r.error = "JPEG: unexpected pixel layout";
        return false;
    }
    r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = r.pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * r.width * 4;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            r.error = "JPEG: the picture ends too early";
            return false;
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

std::shared_ptr<const Picture> decodeJpeg(const std::uint8_t* data, std::size_t size, const PictureLimits& limits,
                                          std::string& error) {
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegMessage;
    err.progress.progress_monitor = jpegProgress;
    err.maxScans = limits.maxScans;
    JpegRead r{limits, {}, {}};
    const bool ok = readJpeg(r, cinfo, err, data, size);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        error = !r.error.empty() ? r.error : !err.message.empty() ? err.message : "JPEG: the picture cannot be read";
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->width = static_cast<int>(r.width);
    p->height = static_cast<int>(r.height);
    p->rgba = std::move(r.pixels);
    return p;
}

}  // namespace

std::shared_ptr<const Picture> decodePicture(const std::uint8_t* data, std::size_t size, const PictureLimits& limits,
                                             std::string& error) {
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return decodePng(data, size, limits, error);
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return decodeJpeg(data, size, limits, error);
    error = "not a PNG or JPEG picture";
    return nullptr;
}

}  // namespace engine
