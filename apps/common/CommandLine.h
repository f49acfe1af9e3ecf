#pragma once
// The command line of the programs that run the game: the run options of apps/common/Options.h
// and each program's own, and the one way both programs end on --help (status 0) or a bad
// argument (status 2, one line naming the program). CLI11 parses it; its header is heavy to
// compile, so only CommandLine.cpp reads it and the programs see this interface alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "apps/common/Session.h"

namespace apps {

// Checks of the programs' own numeric options that state their bounds plainly ("must be more than
// 0, not -1"); CLI11's own would print the largest double in full.
struct NumberCheck {
    enum class Kind { MoreThan, AtLeast, Between, WholeBetween };
    Kind kind = Kind::AtLeast;
    double low = 0, high = 0;
};
NumberCheck moreThan(double bound);
NumberCheck atLeast(double bound);
NumberCheck between(double low, double high);
NumberCheck wholeBetween(int low, int high);

class CommandLine {
public:
    // Every run option is on it from the start; each writes into `options` when it is given.
    CommandLine(const std::string& description, SessionOptions& options);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The program's own options, each written into its variable when it is given. With a check,
    // `showDefault` puts the variable's value as it is now into the help. Each returns the
    // option's number for given().
    int option(const std::string& flag, std::string& into, const std::string& help);
    int option(const std::string& flag, std::uint32_t& into, const std::string& help);
    int option(const std::string& flag, double& into, const std::string& help, NumberCheck check, bool showDefault);
    int option(const std::string& flag, int& into, const std::string& help, NumberCheck check, bool showDefault);
    void flag(const std::string& flag, bool& into, const std::string& help);
    // After parse(): whether the option was on the command line.
    bool given(int option) const;

    // Parses the command line: nothing when the program goes on, else the status to exit with.
    std::optional<int> parse(int argc, char** argv, const std::string& program);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace apps
