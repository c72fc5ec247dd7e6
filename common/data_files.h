#pragma once
// Where a program finds its folder and the data files shipped with it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace common {

// The folder of the running executable.
std::filesystem::path programFolder();

// A data file beside the program first, then in <prefix>/share/<program>.
std::optional<std::filesystem::path> findDataFile(std::string_view fileName, std::string_view program);

} // namespace common
