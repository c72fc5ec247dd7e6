#pragma once
// Whole-file reading and atomic writing shared by every reader and writer.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Size bounds of whole-file reads, each well above what its kind of file holds in use.
// Descriptions, settings, language texts and font sources:
inline constexpr std::uint64_t kMaxTextFileSize = 64ull << 20;
// Images and embedded fonts (as a packed skin's entries):
inline constexpr std::uint64_t kMaxBinaryFileSize = 256ull << 20;

// Reads a whole regular file of at most `maxSize` bytes into bytes; anything else (a
// device, a pipe, a folder) is refused without reading, so that "/dev/zero" cannot
// exhaust memory. Returns an empty text on success, else an error naming the file and
// what is wrong; `bytes` is untouched on failure.
[[nodiscard]] std::string readFile(const std::filesystem::path& path, std::string& bytes,
                                   std::uint64_t maxSize = kMaxTextFileSize);

// Whether a written file is flushed to the disk before it replaces the old one: a
// user's save is; the outputs of build tools, made again on demand, need not wait for it.
enum class FileSync { ToDisk, Skip };

// Writes bytes to a temporary file in the target's folder and renames it over the
// target, so a failed save leaves the previous file as it was. A symbolic link is
// followed so the link itself survives. Returns an empty text on success, else an
// error naming the file and the system's reason.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path& path,
                                              std::string_view bytes,
                                              FileSync sync = FileSync::ToDisk);

// The two renames a folder replacement is made of; tests put failing ones in their place.
// Each returns 0, or -1 with errno set, as the system calls do.
struct FolderRenames {
    // Swaps two existing paths in one step (renameat2 with RENAME_EXCHANGE).
    std::function<int(const char* a, const char* b)> exchange;
    std::function<int(const char* from, const char* to)> rename;
};
const FolderRenames& systemFolderRenames();

// Puts the folder `fresh` in the place of the existing folder `dest` as one step: the two
// are exchanged where the file system can, else `dest` is renamed aside, `fresh` renamed
// in, and the old folder renamed back when that fails. The old folder is removed only
// after success; on failure both folders are as they were. Returns an empty text on
// success, else an error naming `dest` and the system's reason.
[[nodiscard]] std::string replaceFolder(const std::filesystem::path& fresh, const std::filesystem::path& dest,
                                        const FolderRenames& renames = systemFolderRenames());

} // namespace common
