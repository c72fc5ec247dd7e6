/*
 * Turns the command-line arguments into a QuirrelOptions and stops at the first malformed option,
 * setting error. Options are read in one pass, while operands are collected and checked against
 * the mode at the end. A later --watch or --screenshot overrides the mode set by an earlier one.
 */
#include "quirrel/quirrel_options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "skin-format/skin_files.h"

namespace quirrel {
namespace fs = std::filesystem;

QuirrelOptions parseArguments(const std::vector<std::string>& arguments) {
    QuirrelOptions options;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // /kvpreview counts only as the first argument; anywhere else it does not start with "--"
        // and becomes an operand.
        if (a == "/kvpreview" && i == 0) {
            options.mode = QuirrelOptions::Mode::Preview;
        } else if (a == "--watch" || a == "--screenshot") {
            if (!hasValue) {
                options.error = a + " needs a value";
                return options;
            }
            if (a == "--watch") {
                options.mode = QuirrelOptions::Mode::Watch;
                options.skin = arguments[++i];
            } else {
                options.mode = QuirrelOptions::Mode::Screenshot;
                options.screenshot = arguments[++i];
            }
        } else if (a == "--ppi") {
            // A missing value is parsed as the empty string and fails, so "--ppi" alone reports
            // not "". The whole value must be digits in range, so "96x" and "500" are refused.
            const std::string value = hasValue ? arguments[++i] : std::string();
            int ppi = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ppi);
            if (ec != std::errc() || end != value.data() + value.size() || ppi < 48 || ppi > 480) {
                options.error = "--ppi needs a number from 48 to 480, not \"" + value + "\"";
                return options;
            }
            options.ppi = ppi;
        } else if (a.starts_with("--")) {
            options.error = "unknown option " + a;
            return options;
        } else {
            operands.push_back(a);
        }
    }
    // Watch mode already took its folder from the option's value, so any operand is refused. In
    // other modes at most one operand becomes the skin.
    if (options.mode == QuirrelOptions::Mode::Preview && !operands.empty())
        options.error = "/kvpreview takes no skin";
    else if (options.mode == QuirrelOptions::Mode::Watch && !operands.empty())
        options.error = "--watch takes one skin folder";
    else if (operands.size() > 1)
        options.error = "one skin at a time";
    else if (operands.size() == 1)
        options.skin = operands.front();
    return options;
}

} // namespace quirrel
