#pragma once
// Running a command-line tool's entry from a test, with its streams captured.

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// What one run wrote to its output and error streams, and its exit code.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Calls `tool(out, err)` with string streams in place of standard output and error.
template <typename Tool> CliRun captureCli(Tool&& tool) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = tool(out, err);
    return {code, out.str(), err.str()};
}

// One row of a tool's table of exit codes.
struct CliCase {
    const char* label;
    std::vector<std::string> args;
    int code;
    std::string errMentions; // besides the usage text for code 2
};

// The rows every tool answers alike: help, version, no command, an unknown command.
inline std::vector<CliCase> sharedCliCases(int ok, int usage) {
    return {
        {"help", {"--help"}, ok, ""},
        {"version", {"--version"}, ok, ""},
        {"no arguments", {}, usage, ""},
        {"unknown command", {"frobnicate"}, usage, "frobnicate"},
    };
}

} // namespace test_support
