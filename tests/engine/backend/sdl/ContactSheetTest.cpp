// The contact sheet of a run nobody watched: every picture taken lands in its own cell of the
// grid, shrunk but whole, and the sheet is one PNG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/ContactSheet.h"
#include "tests/engine/backend/sdl/SdlGame.h"

namespace {

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const auto* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffffu;
}

TEST(ContactSheet, EachPictureFillsItsOwnCellOfTheGrid) {
    sdltest::SdlGame g;
    ASSERT_TRUE(g.backend);
    SDL_Renderer* r = g.backend->renderer();
    engine::ContactSheet sheet(2, 160);
    const std::uint8_t colours[3][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
    std::string error;
    for (const auto& c : colours) {
        SDL_SetRenderDrawColor(r, c[0], c[1], c[2], 255);
        SDL_RenderClear(r);
        int fw = 0, fh = 0;
        SDL_GetRendererOutputSize(r, &fw, &fh);
        const SDL_Rect rightHalf{fw / 2, 0, fw - fw / 2, fh};
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderFillRect(r, &rightHalf);
        ASSERT_TRUE(sheet.add(r, "a picture", error)) << error;
    }
    EXPECT_EQ(sheet.size(), 3u);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "sheet.png").string();
    ASSERT_TRUE(sheet.write(path, "a run", error)) << error;

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    // Two columns of 160 x 90 pictures: two rows for three.
    EXPECT_GT(w, 2 * 160);
    EXPECT_LT(w, 2 * 160 + 80);
    EXPECT_GT(h, 2 * 90);
    EXPECT_LT(h, 2 * 90 + 200);
    // Each picture is whole in its own cell: its colour on the left half of the cell, the white
    // of the frame's right half on the right.
    int found = 0;
    constexpr std::uint32_t kWhite = 0xffffff;
    for (const auto& c : colours) {
        const std::uint32_t want = (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
        for (int x = 0; x + 150 < w; ++x)
            for (int y = 0; y + 80 < h; ++y)
                if (pixel(png, x, y) == want && pixel(png, x + 70, y) == want && pixel(png, x, y + 80) == want &&
                    pixel(png, x + 70, y + 80) == want && pixel(png, x + 90, y) == kWhite &&
                    pixel(png, x + 150, y + 80) == kWhite) {
                    ++found;
                    x = w;
                    break;
                }
    }
    EXPECT_EQ(found, 3);
    cairo_surface_destroy(png);
}

}  // namespace
