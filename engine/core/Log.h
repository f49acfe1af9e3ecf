#pragma once
// The engine's log: info, warning and error lines. Every line also goes to the trace.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    int errorCount() const { return errors_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); errors_ = 0; }
    // Called for every line (the world forwards lines to the trace).
    std::function<void(const LogLine&)> onLine;

private:
    std::vector<LogLine> lines_;
    int errors_ = 0;
};

const char* levelName(LogLevel level);

}  // namespace engine
