#pragma once
// A contact sheet: pictures taken of a run, each with its caption, laid out in a grid and written
// as one PNG, so that a run nobody watched can be seen at a glance.
#include <SDL.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContactSheet {
public:
    // Pictures are shrunk to `pictureWidth` pixels across, `columns` to a row.
    explicit ContactSheet(int columns = 3, int pictureWidth = 416);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Takes what the renderer has drawn (before it is presented) as the next picture.
    bool add(SDL_Renderer* renderer, const std::string& caption, std::string& error);
    std::size_t size() const { return pictures_.size(); }
    bool write(const std::string& path, const std::string& title, std::string& error) const;

private:
    struct Picture {
        cairo_surface_t* surface;
        std::string caption;
    };
    int columns_;
    int width_;
    std::vector<Picture> pictures_;
};

}  // namespace engine
