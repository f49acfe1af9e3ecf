/*
 * Builds PNG and JPEG files in memory from RGBA pixels, including ones whose headers state a size
 * their data doesn't have. The regular encoders give libpng and libjpeg callbacks that append to a
 * string, so nothing touches the disk. pngDeclaring() assembles its chunks by hand, while
 * jpegDeclaring() encodes a small picture and overwrites its size fields. Pixels are four bytes
 * each, row by row without padding, and buffers passed in must hold w * h of them.
 */
#include "tests/support/Pictures.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace testing_support {

std::vector<std::uint8_t> testPixels(int w, int h) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p[(static_cast<std::size_t>(y) * w + x) * 4];
            // Red runs across and green down, so a flipped or swapped axis shows. For a width of 5
            // the reds are 0, 63, 127, 191 and 255; a width of 1 would divide by zero, hence the
            // test.
            px[0] = static_cast<std::uint8_t>(w > 1 ? x * 255 / (w - 1) : 0);
            px[1] = static_cast<std::uint8_t>(h > 1 ? y * 255 / (h - 1) : 0);
            px[2] = 64;
            // The first quarter is half transparent and the rest opaque. With a width or height of
            // 1 the halves round to 0 and the whole picture is opaque.
            px[3] = (x < w / 2 && y < h / 2) ? 128 : 255;
        }
    return p;
}

namespace {
void appendPng(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
}  // namespace

std::string pngBytes(int w, int h, const std::vector<std::uint8_t>& rgba, PngStyle style) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must be set before the calls that write;
    // the jump becomes an exception.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png encoding failed");
    png_set_write_fn(png, &out, appendPng, nullptr);
    std::vector<std::uint8_t> data;
    std::size_t bytesPerPixel = 4;
    if (style == PngStyle::Rgba8) {
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        data = rgba;
    } else if (style == PngStyle::Gray16Interlaced) {
        // Grey from the red channel, 16 bits big-endian, with alpha.
        png_set_IHDR(png, info, w, h, 16, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        bytesPerPixel = 4;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // Writing the byte twice widens it to 16 bits across the full range: 64 becomes
            // 0x4040, and 255 becomes 0xffff. Two bytes of grey and two of alpha make the four per
            // pixel.
            data.insert(data.end(), {rgba[i], rgba[i], rgba[i + 3], rgba[i + 3]});
        }
    } else {
        // Four colours: the quarters of the picture, the first one see-through.
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        // One entry covers palette index 0; PNG treats the indices left out as opaque.
        png_byte alpha[1] = {0};
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 1, nullptr);
        bytesPerPixel = 1;
        // The given pixels play no part in this style, only the size. The index is 0 or 1 in the
        // upper half and 2 or 3 in the lower, so the lower right quarter is 2 + 1 = 3, white.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) data.push_back(static_cast<std::uint8_t>((y >= h / 2) * 2 + (x >= w / 2)));
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    // These pointers lead into `data`, which must not grow or go away until the image is written.
    // png_write_image() makes the interlacing passes over them itself.
    for (int y = 0; y < h; ++y) rows[y] = data.data() + static_cast<std::size_t>(y) * w * bytesPerPixel;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {
// Most significant byte first, as PNG stores its numbers: 320 is written as 00 00 01 40.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have four characters.
void chunk(std::string& s, const char* type, const std::string& data) {
    put32(s, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    s += body;
    put32(s, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
}  // namespace

std::string pngDeclaring(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    chunk(s, "IHDR", ihdr);
    // A few bytes of compressed zeros: a decoder that believed the header would want far more.
    std::string zeros(64, '\0');
    // `n` goes in as the room available and comes back as the size used, so the string is cut to
    // it before it becomes a chunk.
    uLongf n = compressBound(64);
    std::string packed(n, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(zeros.data()), 64);
    packed.resize(n);
    chunk(s, "IDAT", packed);
    chunk(s, "IEND", "");
    return s;
}

namespace {
struct JpegOut {
    // Must stay the first member: libjpeg keeps a pointer to it, and the callbacks cast that
    // pointer back to the whole struct.
    jpeg_destination_mgr mgr;
    std::string* out;
    unsigned char buf[4096];
};
void jpegInit(j_compress_ptr c) {
    auto* d = reinterpret_cast<JpegOut*>(c->dest);
    d->mgr.next_output_byte = d->buf;
    d->mgr.free_in_buffer = sizeof d->buf;
}
// Called when the buffer is full. The whole buffer is taken, without consulting the free count,
// and the pointers are reset before libjpeg goes on writing.
boolean jpegEmpty(j_compress_ptr c) {
    auto* d = reinterpret_cast<JpegOut*>(c->dest);
    d->out->append(reinterpret_cast<char*>(d->buf), sizeof d->buf);
    d->mgr.next_output_byte = d->buf;
    d->mgr.free_in_buffer = sizeof d->buf;
    return TRUE;
}
// The last part is seldom a full buffer: with 96 bytes free, 4000 of the 4096 are appended.
void jpegTerm(j_compress_ptr c) {
    auto* d = reinterpret_cast<JpegOut*>(c->dest);
    d->out->append(reinterpret_cast<char*>(d->buf), sizeof d->buf - d->mgr.free_in_buffer);
}

// With `script`, the scans are those; otherwise progressive or baseline as libjpeg sets them up.
std::string encodeJpeg(int w, int h, const std::vector<std::uint8_t>& rgba, bool progressive, int quality,
                       const std::vector<jpeg_scan_info>* script) {
    std::string out;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    JpegOut dest{};
    dest.out = &out;
    dest.mgr.init_destination = jpegInit;
    dest.mgr.empty_output_buffer = jpegEmpty;
    dest.mgr.term_destination = jpegTerm;
    c.dest = &dest.mgr;
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 4;
    // The extended colour space lets libjpeg read the four-byte pixels directly and skip the
    // alpha. It must be set before jpeg_set_defaults(), which chooses the file's colour space from
    // it.
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    if (script) {
        // Set after the defaults, which clear any scan list. libjpeg keeps the pointer, so the
        // list must outlive the compression.
        c.scan_info = script->data();
        c.num_scans = static_cast<int>(script->size());
    }
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines() advances next_scanline, which both ends the loop and picks the next
    // row.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba.data() + static_cast<std::size_t>(c.next_scanline) * w * 4);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return out;
}

}  // namespace

std::string jpegBytes(int w, int h, const std::vector<std::uint8_t>& rgba, bool progressive, int quality) {
    return encodeJpeg(w, h, rgba, progressive, quality, nullptr);
}

// Produces 1 + 3 * 63 * (refinements + 1) scans, so 2 refinements give 568.
std::string jpegManyScans(int w, int h, int refinements) {
    // The DC of all three components in one scan, then every AC coefficient of every component in
    // a band of its own, sent `refinements` bits short and then refined a bit at a time.
    std::vector<jpeg_scan_info> script;
    script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component)
        for (int k = 1; k < 64; ++k)
            for (int al = refinements; al >= 0; --al)
                script.push_back({1, {component, 0, 0, 0}, k, k, al == refinements ? 0 : al + 1, al});
    return encodeJpeg(w, h, testPixels(w, h), false, 90, &script);
}

// The picture data stays that of 16 by 16 pixels; only the stated size changes. The search needs a
// baseline file, as a progressive one marks its frame with FF C2 and would end in the exception.
std::string jpegDeclaring(std::uint16_t w, std::uint16_t h) {
    std::string s = jpegBytes(16, 16, testPixels(16, 16));
    // The start-of-frame segment: FF C0, length, precision, then height and width.
    for (std::size_t i = 2; i + 8 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xff && static_cast<unsigned char>(s[i + 1]) == 0xc0) {
            // Height comes first, high byte before low: 320 is stored as 01 40. The loop's bound
            // keeps the furthest write, at i + 8, inside the string.
            s[i + 5] = static_cast<char>(h >> 8);
            s[i + 6] = static_cast<char>(h & 0xff);
            s[i + 7] = static_cast<char>(w >> 8);
            s[i + 8] = static_cast<char>(w & 0xff);
            return s;
        }
    throw std::runtime_error("no start-of-frame segment");
}

}  // namespace testing_support
