#include "apps/common/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

#include <CLI/CLI.hpp>

#include "apps/common/Options.h"
#include "engine/core/Printable.h"

namespace apps {

void addRunOptions(CLI::App& cli, SessionOptions& options) {
    for (const RunOption& option : runOptions()) {
        const std::string flag = std::string("--") + option.name;
        if (!option.value) {
            cli.add_flag_callback(flag, [&options, &option] { option.set(options, ""); }, option.help);
            continue;
        }
        // Checked before anything is set, so a bad value is refused with CLI11's own line.
        const CLI::Validator check(
            [&option](std::string& text) {
                SessionOptions scratch;
                return option.set(scratch, text);
            },
            "");
        CLI::Option* added = nullptr;
        if (option.repeatable) {
            added = cli.add_option_function<std::vector<std::string>>(
                flag,
                [&options, &option](const std::vector<std::string>& values) {
                    for (const auto& v : values) option.set(options, v);
                },
                option.help);
        } else {
            added = cli.add_option_function<std::string>(
                flag, [&options, &option](const std::string& v) { option.set(options, v); }, option.help);
        }
        added->type_name(option.value)->check(check);
        if (option.show) added->default_str(option.show(options));
    }
}

namespace {

std::string plain(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The number the text holds, if it is one and nothing else.
std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

CLI::Validator numberCheck(std::function<bool(double)> ok, std::string wanted, bool whole = false) {
    return CLI::Validator(
        [ok = std::move(ok), wanted, whole](std::string& text) -> std::string {
            const auto v = number(text);
            if (!v || (whole && *v != std::floor(*v))) return (whole ? "expected a whole number" : "expected a number") +
                                                                 std::string(", not \"") + text + "\"";
            if (!ok(*v)) return "must be " + wanted + ", not " + text;
            return {};
        },
        "");
}

}  // namespace

CLI::Validator moreThan(double bound) {
    return numberCheck([bound](double v) { return v > bound; }, "more than " + plain(bound));
}

CLI::Validator atLeast(double bound) {
    return numberCheck([bound](double v) { return v >= bound; }, plain(bound) + " or more");
}

CLI::Validator between(double low, double high) {
    return numberCheck([low, high](double v) { return v >= low && v <= high; },
                       "from " + plain(low) + " to " + plain(high));
}

CLI::Validator wholeBetween(int low, int high) {
    return numberCheck([low, high](double v) { return v >= low && v <= high; },
                       "from " + std::to_string(low) + " to " + std::to_string(high), true);
}

std::optional<int> parseCommandLine(CLI::App& cli, int argc, char** argv, const std::string& program) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // The message quotes the argument as given, which may hold anything.
        std::cerr << program << ": " << engine::printable(e.what(), 3 * engine::kQuoteLimit) << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace apps
