#pragma once
// What every command-line tool of the tree answers alike.

#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Writes the usage text for "--help" or "-h" and the version for "--version" to `out`;
// returns whether `command` was one of them, which ends the run successfully.
inline bool answerHelpOrVersion(std::string_view command, std::string_view usage,
                                std::string_view version, std::ostream& out) {
    if (command == "--help" || command == "-h") {
        out << usage;
        return true;
    }
    if (command == "--version") {
        out << version;
        return true;
    }
    return false;
}

// Runs one command, turning running out of memory into a message naming the command and
// its input (the one thing too large to handle) and exit status 1, instead of an abort.
template <class Run>
int runReportingMemory(std::string_view tool, const std::vector<std::string>& args, std::ostream& err, Run&& run) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        err << tool << ": not enough memory for " << (args.empty() ? std::string() : args[0]);
        if (args.size() > 1)
            err << " of \"" << args[1] << "\"";
        err << ": the input is too large to handle\n";
        return 1;
    }
}

} // namespace common
