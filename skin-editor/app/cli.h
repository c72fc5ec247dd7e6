#pragma once
// The skin command-line tool, callable from tests with its own streams.

#include <ostream>
#include <string>
#include <vector>

namespace skin_editor::app {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitProblems = 3 };

// args excludes the program name.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace skin_editor::app
