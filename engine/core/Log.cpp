#include "engine/core/Log.h"

#include "engine/core/Printable.h"

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    // Outside text quoted in a line may hold anything; the line stays one line.
    lines_.push_back({level, printable(text), answering_});
    if (level == LogLevel::Error) {
        ++errors_;
        if (answering_) ++serviceErrors_;
    }
    if (onLine) onLine(lines_.back());
    if (lines_.size() > kKeptLines) lines_.pop_front();
}

bool Log::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
