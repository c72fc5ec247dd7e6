/*
 * Finds the program's folder through the /proc/self/exe link, or the working folder if that fails,
 * and searches it for data files.
 */
#include "common/data_files.h"

#include <system_error>

namespace common {

std::filesystem::path programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::optional<std::filesystem::path> findDataFile(std::string_view fileName, std::string_view program) {
    const auto folder = programFolder();
    std::error_code ec;
    for (const auto& candidate : {folder / fileName, folder.parent_path() / "share" / program / fileName}) {
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

} // namespace common
