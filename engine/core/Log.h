#pragma once
// The engine's log: info, warning and error lines. Every line also goes to onLine (the world
// forwards it to the trace, a front end to the terminal); the log itself keeps only the latest
// kKeptLines of them, so a long session's log stays the same size. The error counts cover the
// whole run.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool answeringService = false;  // written while the game handled an outside service's answer
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // The lines kept: the latest kKeptLines, oldest first.
    const std::deque<LogLine>& lines() const { return lines_; }
    static constexpr std::size_t kKeptLines = 1000;
    int errorCount() const { return errors_; }
    // The errors written while the game handled what an outside service (the ad networks, the
    // analytics) answered: a failed ad load, say, which the game reports and plays on.
    int serviceErrorCount() const { return serviceErrors_; }
    // While one lives, lines are written on behalf of a service's answer. The SDKs hold one
    // around the answers they hand to the main thread.
    class AnsweringService {
    public:
        explicit AnsweringService(Log& log) : log_(log), was_(log.answering_) { log.answering_ = true; }
        ~AnsweringService() { log_.answering_ = was_; }
        AnsweringService(const AnsweringService&) = delete;
        AnsweringService& operator=(const AnsweringService&) = delete;

    private:
        Log& log_;
        bool was_;
    };
    bool contains(std::string_view text) const;
    void clear() {
        lines_.clear();
        errors_ = 0;
        serviceErrors_ = 0;
    }
    // Called for every line (the world forwards lines to the trace).
    std::function<void(const LogLine&)> onLine;

private:
    std::deque<LogLine> lines_;
    int errors_ = 0;
    int serviceErrors_ = 0;
    bool answering_ = false;
};

const char* levelName(LogLevel level);

}  // namespace engine
