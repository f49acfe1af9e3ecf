// Pictures decoded from bytes nobody vouches for.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/PictureDecoder.h"
#include "tests/support/Allocations.h"
#include "tests/support/Pictures.h"

namespace {

using testing_support::jpegBytes;
using testing_support::pngBytes;
using testing_support::PngStyle;
using testing_support::testPixels;

// The largest single allocation of the last decode(): a decoder that believed a hostile header
// would ask for gigabytes here.
std::size_t largest = 0;

std::shared_ptr<const engine::Picture> decode(const std::string& bytes, std::string& error,
                                              engine::PictureLimits limits = {}) {
    std::shared_ptr<const engine::Picture> p;
    largest = testing_support::allocationsDuring([&] {
                  p = engine::decodePicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), limits, error);
              }).largest;
    return p;
}

// Packs a pixel as 0xRRGGBBAA. In a 40 x 30 picture, (39, 29) starts at byte (29 * 40 + 39) * 4 =
// 4796, the last four of 4800. Nothing checks the range, so x and y must lie inside the picture.
std::uint32_t pixel(const engine::Picture& p, int x, int y) {
    const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    return (std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) | (std::uint32_t{px[2]} << 8) | px[3];
}

TEST(PictureDecoder, PngsOfEveryLayoutComeOutAsStraightRgba) {
    const auto pixels = testPixels(40, 30);
    std::string error;
    auto rgba = decode(pngBytes(40, 30, pixels), error);
    ASSERT_TRUE(rgba) << error;
    EXPECT_EQ(rgba->width, 40);
    EXPECT_EQ(rgba->height, 30);
    // PNG loses nothing, so the whole buffer must match the source byte for byte.
    EXPECT_EQ(rgba->rgba, pixels);

    auto gray = decode(pngBytes(40, 30, pixels, PngStyle::Gray16Interlaced), error);
    ASSERT_TRUE(gray) << error;
    EXPECT_EQ(pixel(*gray, 39, 29), 0xffffffffu);  // grey from red 255, opaque
    EXPECT_EQ(pixel(*gray, 0, 0), 0x00000080u);    // black, half see-through

    auto palette = decode(pngBytes(40, 30, pixels, PngStyle::PaletteWithTransparency), error);
    ASSERT_TRUE(palette) << error;
    // Red survives under an alpha of zero; colour multiplied by alpha would come out as
    // 0x00000000.
    EXPECT_EQ(pixel(*palette, 0, 0), 0xff000000u);  // the see-through entry
    EXPECT_EQ(pixel(*palette, 39, 0), 0x00ff00ffu);
    EXPECT_EQ(pixel(*palette, 39, 29), 0xffffffffu);
}

TEST(PictureDecoder, JpegsBaselineAndProgressive) {
    const auto pixels = testPixels(64, 48);
    for (bool progressive : {false, true}) {
        std::string error;
        auto p = decode(jpegBytes(64, 48, pixels, progressive), error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->width, 64);
        EXPECT_EQ(p->height, 48);
        // Lossy, but close: the bottom-right corner is red and green at full, opaque.
        const std::uint32_t br = pixel(*p, 63, 47);
        EXPECT_GT(br >> 24, 230u);
        EXPECT_GT((br >> 16) & 0xff, 230u);
        // JPEG carries no alpha, so the decoder fills it in and the value is exact, unlike the
        // colours.
        EXPECT_EQ(br & 0xff, 255u);
    }
}

TEST(PictureDecoder, HostileOrBrokenBytesFailWithAReasonAndNoLargeAllocation) {
    const auto pixels = testPixels(64, 48);
    const std::string jpeg = jpegBytes(64, 48, pixels);
    // Cut halfway through the pixel data, after the start-of-scan marker: libjpeg calls that a
    // warning and makes up the missing rows.
    const std::size_t scan = jpeg.find("\xff\xda");
    ASSERT_NE(scan, std::string::npos);
    const std::string truncatedJpeg = jpeg.substr(0, scan + (jpeg.size() - scan) / 2);
    const std::string png = pngBytes(64, 48, pixels);
    std::string flippedIdat = png;
    flippedIdat[flippedIdat.find("IDAT") + 10] ^= 0x55;  // damages the pixel data and its checksum
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"a PNG declaring 60000 x 60000", testing_support::pngDeclaring(60000, 60000), "60000 x 60000"},
        {"a PNG one pixel too wide", testing_support::pngDeclaring(1025, 16), "1025 x 16"},
        {"a PNG declaring no pixels", testing_support::pngDeclaring(0, 16), "no pixels"},
        {"a JPEG declaring 60000 x 60000", testing_support::jpegDeclaring(60000, 60000), "60000 x 60000"},
        {"a truncated JPEG", truncatedJpeg, "JPEG"},
        {"a JPEG cut inside its header", jpeg.substr(0, 40), "JPEG"},
        {"a truncated PNG", png.substr(0, png.size() / 2), "PNG"},
        {"a PNG with damaged pixel data", flippedIdat, "PNG"},
        {"a PNG signature and nothing else", png.substr(0, 8), "PNG"},
        {"an HTML error page", "<html><body>Not Found</body></html>", "not a PNG or JPEG"},
        {"nothing", "", "not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_LT(largest, std::size_t{1} << 20) << c.what;
    }
}

TEST(PictureDecoder, AProgressiveJpegOfTooManyScansFailsAsItIsRead) {
    // 379 scans of a 64 x 64 picture: legal, and each scan a pass over the whole picture.
    const std::string bomb = testing_support::jpegManyScans(64, 64, 1);
    std::string error;
    EXPECT_FALSE(decode(bomb, error));
    EXPECT_EQ(error, "JPEG: more than 300 scans, a progressive picture made to be slow");
    // The same picture in 190 scans is within the limit and comes out whole.
    auto p = decode(testing_support::jpegManyScans(64, 64, 0), error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 64);
    engine::PictureLimits strict;
    strict.maxScans = 189;
    EXPECT_FALSE(decode(testing_support::jpegManyScans(64, 64, 0), error, strict));
    EXPECT_EQ(error, "JPEG: more than 189 scans, a progressive picture made to be slow");
}

TEST(PictureDecoder, TheLimitsAreTheCallersToSet) {
    std::string error;
    const std::string png = pngBytes(40, 30, testPixels(40, 30));
    // Limits are width, then height, and a picture exactly as large as they allow is accepted.
    EXPECT_TRUE(decode(png, error, {40, 30}));
    EXPECT_FALSE(decode(png, error, {39, 30}));
    EXPECT_EQ(error, "the picture is 40 x 30 pixels, larger than 39 x 30");
    // Here only the height is over, by one row, and the other format must obey too.
    EXPECT_FALSE(decode(jpegBytes(40, 30, testPixels(40, 30)), error, {40, 29}));
}

}  // namespace
