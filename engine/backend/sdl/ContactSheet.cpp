/*
 * Collects shrunken copies of rendered frames and lays them out as one captioned PNG. Each add
 * reads the renderer's current output into a cairo surface, scales it to the common width and
 * keeps the result with its caption. write then draws the kept pictures row by row in the order
 * they were added, below a title. It leaves them in place, so more can be added and the sheet
 * written again.
 */
#include "engine/backend/sdl/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "engine/backend/posix/AtomicFile.h"

namespace engine {

namespace {
constexpr int kMargin = 12;
constexpr int kCaptionHeight = 26;
constexpr int kTitleHeight = 40;
constexpr double kCaptionSize = 15;
constexpr double kTitleSize = 20;
}  // namespace

ContactSheet::ContactSheet(int columns, int pictureWidth) : columns_(std::max(1, columns)), width_(pictureWidth) {}

// The sheet owns the surface of each picture from add until here.
ContactSheet::~ContactSheet() {
    for (auto& p : pictures_) cairo_surface_destroy(p.surface);
}

bool ContactSheet::add(SDL_Renderer* renderer, const std::string& caption, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("cannot size the frame: ") + SDL_GetError();
        return false;
    }
    // RGB24 keeps 32 bits a pixel and ignores the top byte, so ARGB8888 rows fit it directly and
    // the alpha the renderer left has no effect.
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(frame);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(frame),
                             cairo_image_surface_get_stride(frame)) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        cairo_surface_destroy(frame);
        return false;
    }
    // cairo must be told that its pixels were written behind its back before it draws from them.
    cairo_surface_mark_dirty(frame);
    // Keeps the frame's proportions: a 1280 x 720 frame at width 416 gives 416 * 720 / 1280 = 234
    // rows. A very wide frame still gets one.
    const int ph = std::max(1, width_ * h / w);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, ph);
    cairo_t* cr = cairo_create(picture);
    // The two scales are separate because the height was rounded down; this way the frame still
    // fills the picture to its last row.
    cairo_scale(cr, static_cast<double>(width_) / w, static_cast<double>(ph) / h);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
    pictures_.push_back({picture, caption});
    return true;
}

bool ContactSheet::write(const std::string& path, const std::string& title, std::string& error) const {
    if (pictures_.empty()) {
        error = "no pictures to write";
        return false;
    }
    // The first picture's height spaces all the rows, so the pictures should come from frames of
    // one shape.
    const int ph = cairo_image_surface_get_height(pictures_.front().surface);
    const int cols = std::min<int>(columns_, static_cast<int>(pictures_.size()));
    // Rounds up, so a part-filled last row counts: 4 pictures in 3 columns make 2 rows.
    const int rows = (static_cast<int>(pictures_.size()) + columns_ - 1) / columns_;
    const int sheetW = kMargin + cols * (width_ + kMargin);
    const int sheetH = kTitleHeight + rows * (ph + kCaptionHeight + kMargin) + kMargin;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kTitleSize);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, kMargin, kTitleHeight - 12);
    cairo_show_text(cr, title.c_str());
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kCaptionSize);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const int col = static_cast<int>(i) % columns_, row = static_cast<int>(i) / columns_;
        const double x = kMargin + col * (width_ + kMargin);
        const double y = kTitleHeight + row * (ph + kCaptionHeight + kMargin);
        cairo_set_source_surface(cr, pictures_[i].surface, x, y);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.92, 0.95, 0.9);
        cairo_move_to(cr, x, y + ph + kCaptionHeight - 8);
        cairo_show_text(cr, pictures_[i].caption.c_str());
    }
    cairo_destroy(cr);
    AtomicFile file(path);
    if (!file.open(error)) {
        cairo_surface_destroy(sheet);
        return false;
    }
    // cairo hands over the PNG in pieces. A short write is returned as an error, which ends the
    // writing, and commit is reached only when every piece went through.
    const cairo_status_t st = cairo_surface_write_to_png_stream(
        sheet,
        [](void* to, const unsigned char* data, unsigned int length) {
            return std::fwrite(data, 1, length, static_cast<std::FILE*>(to)) == length ? CAIRO_STATUS_SUCCESS
                                                                                       : CAIRO_STATUS_WRITE_ERROR;
        },
        file.stream());
    cairo_surface_destroy(sheet);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(st);
        return false;
    }
    return file.commit(error);
}

}  // namespace engine
