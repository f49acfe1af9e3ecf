#include "apps/common/CommandLine.h"

#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "apps/common/Options.h"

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

std::optional<int> parseCommandLine(CLI::App& cli, int argc, char** argv, const std::string& program) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace apps
