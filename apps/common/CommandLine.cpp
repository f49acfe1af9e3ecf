/*
 * Registers the shared run options and each program's own options with CLI11, then turns the
 * outcome of parsing into an exit status. The constructor adds the run options first; option() and
 * flag() bind further variables by reference, so those variables and the SessionOptions must still
 * exist when parse() runs. option() returns an index into a list of CLI11 options, which given()
 * looks up after parse(). A run option's text goes through the same set function twice, once on a
 * throwaway object as a check and once on the real options.
 */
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

namespace {

void addRunOptions(CLI::App& cli, SessionOptions& options) {
    for (const RunOption& option : runOptions()) {
        const std::string flag = std::string("--") + option.name;
        if (!option.value) {
            // A switch has no value text, so its mere presence calls set with "", which the
            // switches in the table read as on.
            cli.add_flag_callback(flag, [&options, &option] { option.set(options, ""); }, option.help);
            continue;
        }
        // Checked before anything is set, so a bad value is refused with CLI11's own line.
        const CLI::Validator check(
            [&option](std::string& text) {
                // The set function needs somewhere to write, so it gets a default SessionOptions
                // that is dropped at once. What it returns is what CLI11 expects of a validator:
                // an empty string accepts the value, other text is the error.
                SessionOptions scratch;
                return option.set(scratch, text);
            },
            "");
        CLI::Option* added = nullptr;
        if (option.repeatable) {
            // The vector form lets the flag appear several times: "--setting a=1 --setting b=2"
            // arrives as two strings, set in that order.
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
        // The default is read from `options` now, at registration, so a program that wants another
        // default in the help must change it before constructing CommandLine.
        if (option.show) added->default_str(option.show(options));
    }
}

// Stream formatting drops trailing zeros: 3.0 gives "3" and 0.5 gives "0.5", where std::to_string
// would give "3.000000".
std::string plain(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The number the text holds, if it is one and nothing else.
std::optional<double> number(const std::string& text) {
    // Without this, strtod would convert nothing, leave `end` on the terminating null and let
    // empty text pass as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // refuse a good number.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // "1.5x" leaves `end` at the x, "1e999" sets errno, and "inf" and "nan" do parse but are not
    // finite.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Tests the form first, then wholeness, then the bounds, so the message names the first thing
// wrong. For wholeBetween(1, 10), "2.5" gives: expected a whole number, not "2.5"; "12" gives:
// must be from 1 to 10, not 12. `wanted` is only the wording and has to agree with what `ok`
// tests.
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

CLI::Validator validator(const NumberCheck& c) {
    switch (c.kind) {
        case NumberCheck::Kind::MoreThan:
            return numberCheck([b = c.low](double v) { return v > b; }, "more than " + plain(c.low));
        case NumberCheck::Kind::AtLeast:
            return numberCheck([b = c.low](double v) { return v >= b; }, plain(c.low) + " or more");
        case NumberCheck::Kind::Between:
            return numberCheck([lo = c.low, hi = c.high](double v) { return v >= lo && v <= hi; },
                               "from " + plain(c.low) + " to " + plain(c.high));
        case NumberCheck::Kind::WholeBetween:
            // The bounds go back to int for printing because plain() keeps six significant digits
            // and would show 1000000 as 1e+06.
            return numberCheck([lo = c.low, hi = c.high](double v) { return v >= lo && v <= hi; },
                               "from " + std::to_string(static_cast<int>(c.low)) + " to " +
                                   std::to_string(static_cast<int>(c.high)),
                               true);
    }
    // Reached only when `kind` holds none of the enumerators; any finite number then passes.
    return numberCheck([](double) { return true; }, "");
}

}  // namespace

// The one-sided kinds leave `high` at 0, and validator() does not read it for them.
NumberCheck moreThan(double bound) { return {NumberCheck::Kind::MoreThan, bound, 0}; }
NumberCheck atLeast(double bound) { return {NumberCheck::Kind::AtLeast, bound, 0}; }
NumberCheck between(double low, double high) { return {NumberCheck::Kind::Between, low, high}; }
NumberCheck wholeBetween(int low, int high) { return {NumberCheck::Kind::WholeBetween, double(low), double(high)}; }

struct CommandLine::Impl {
    CLI::App app;
    // Pointers to options that `app` owns. Entries are only appended, since a position in this
    // list is the number the caller holds.
    std::vector<CLI::Option*> own;
    explicit Impl(const std::string& description) : app(description) {}
    int keep(CLI::Option* o) {
        own.push_back(o);
        return static_cast<int>(own.size()) - 1;
    }
    // A number option, checked as it is read, its default shown in --help when asked.
    template <class T>
    int number(const std::string& flag, T& into, const std::string& help, const NumberCheck& check, bool showDefault) {
        CLI::Option* o = app.add_option(flag, into, help);
        if (showDefault) o->capture_default_str();
        o->check(validator(check));
        return keep(o);
    }
};

CommandLine::CommandLine(const std::string& description, SessionOptions& options)
    : impl_(std::make_unique<Impl>(description)) {
    // The run options take their flags first, so a program's own option with the same flag makes
    // CLI11 throw when it is added.
    addRunOptions(impl_->app, options);
}

// Defined here, where Impl is complete; unique_ptr cannot delete the type the header only
// declares.
CommandLine::~CommandLine() = default;

int CommandLine::option(const std::string& flag, std::string& into, const std::string& help) {
    return impl_->keep(impl_->app.add_option(flag, into, help));
}

int CommandLine::option(const std::string& flag, std::uint32_t& into, const std::string& help) {
    return impl_->keep(impl_->app.add_option(flag, into, help));
}

int CommandLine::option(const std::string& flag, double& into, const std::string& help, NumberCheck check,
                        bool showDefault) {
    return impl_->number(flag, into, help, check, showDefault);
}

int CommandLine::option(const std::string& flag, int& into, const std::string& help, NumberCheck check,
                        bool showDefault) {
    return impl_->number(flag, into, help, check, showDefault);
}

void CommandLine::flag(const std::string& flag, bool& into, const std::string& help) {
    // Not put in the kept list, so a flag has no number for given(); the caller reads `into`
    // instead.
    impl_->app.add_flag(flag, into, help);
}

bool CommandLine::given(int option) const {
    // The range is tested before the lookup, so a number that option() did not return gives false
    // instead of reading outside the list.
    return option >= 0 && option < static_cast<int>(impl_->own.size()) && impl_->own[static_cast<std::size_t>(option)]->count() > 0;
}

std::optional<int> CommandLine::parse(int argc, char** argv, const std::string& program) {
    CLI::App& cli = impl_->app;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it has to be caught first or --help would end
        // with status 2. exit() prints the help and returns 0.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // The message quotes the argument as given, which may hold anything.
        std::cerr << program << ": " << engine::printable(e.what(), 3 * engine::kQuoteLimit) << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace apps
