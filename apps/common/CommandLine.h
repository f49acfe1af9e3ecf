#pragma once
// The command line of the programs that run the game: the run options of apps/common/Options.h
// bound to CLI11 (each program adds its own options to the same CLI::App), and the one way both
// programs end on --help (status 0) or a bad argument (status 2, one line naming the program).
#include <optional>
#include <string>

#include "apps/common/Session.h"

#include <CLI/CLI.hpp>

namespace apps {

// Adds every run option to `cli`; each writes into `options` when it is given.
void addRunOptions(CLI::App& cli, SessionOptions& options);

// Checks of the programs' own numeric options that state their bounds plainly ("must be more than
// 0, not -1"); CLI11's own would print the largest double in full.
CLI::Validator moreThan(double bound);
CLI::Validator atLeast(double bound);
CLI::Validator between(double low, double high);
CLI::Validator wholeBetween(int low, int high);

// Parses the command line: nothing when the program goes on, else the status to exit with.
std::optional<int> parseCommandLine(CLI::App& cli, int argc, char** argv, const std::string& program);

}  // namespace apps
