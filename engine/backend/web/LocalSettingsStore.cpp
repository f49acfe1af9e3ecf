/*
 * Keeps the settings map as one text under kKey in the browser's local storage. load asks for the
 * size, then for the text, and gives an empty map when there is nothing usable. A refusal noticed
 * in load or save sets refused_, which keeps later failed saves from warning again.
 */
#include "engine/backend/web/LocalSettingsStore.h"

#include <vector>

#include "engine/backend/web/Browser.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kMemoryOnly = "; settings last while the page is open";
}

std::map<std::string, int> LocalSettingsStore::load() {
    const int size = lp_storage_get(kKey, nullptr, 0);
    if (size == -2) {
        refused_ = true;
        log_.warning(std::string("settings: the browser keeps no local storage for this page") + kMemoryOnly);
        return {};
    }
    if (size < 0) return {};  // a first visit
    // One byte more than the text, for its closing zero; the string below is built from `size`, so
    // that byte is not parsed.
    std::vector<char> text(static_cast<std::size_t>(size) + 1);
    lp_storage_get(kKey, text.data(), size + 1);
    std::string why;
    auto values = parseSettingsText(std::string(text.data(), static_cast<std::size_t>(size)), why);
    if (!values) {
        log_.warning("settings: the page's stored settings are damaged (" + why + "); using the defaults");
        return {};
    }
    return *values;
}

bool LocalSettingsStore::save(const std::map<std::string, int>& values) {
    if (lp_storage_set(kKey, settingsText(values).c_str())) return true;
    if (!refused_) log_.warning(std::string("settings: the browser would not keep them") + kMemoryOnly);
    refused_ = true;
    return false;
}

}  // namespace engine
