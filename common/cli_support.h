#pragma once
// What every command-line tool of the tree answers alike.

#include <ostream>
#include <string_view>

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

} // namespace common
