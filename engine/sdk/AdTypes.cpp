#include "engine/sdk/AdTypes.h"

namespace engine {

const char* adSizeName(AdSize size) {
    switch (size) {
        case AdSize::Banner: return "banner";
        case AdSize::SmartBanner: return "smartBanner";
        case AdSize::MediumRectangle: return "mediumRectangle";
    }
    return "banner";
}

const char* adAnchorName(AdAnchor anchor) {
    switch (anchor) {
        case AdAnchor::Top: return "top";
        case AdAnchor::Bottom: return "bottom";
        case AdAnchor::TopLeft: return "topLeft";
        case AdAnchor::TopRight: return "topRight";
        case AdAnchor::BottomLeft: return "bottomLeft";
        case AdAnchor::BottomRight: return "bottomRight";
        case AdAnchor::Center: return "center";
    }
    return "bottom";
}

}  // namespace engine
