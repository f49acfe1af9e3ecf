// The picture decoder of the web build, which has no libpng or libjpeg: pictures the browser
// fetches are decoded by the browser itself (engine/backend/web/FetchWebClient.h), so only the
// simulator's canned pictures come here, and they fail as a web answer that is no picture would.
#include "engine/net/PictureDecoder.h"

namespace engine {

std::shared_ptr<const Picture> decodePicture(const std::uint8_t*, std::size_t, const PictureLimits&, std::string& error) {
    error = "this build decodes no pictures (no libpng or libjpeg for WebAssembly)";
    return nullptr;
}

}  // namespace engine
