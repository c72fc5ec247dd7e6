#pragma once
// Finding files inside a skin folder and making safe file names of untrusted entry names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skin_format {

// Finds `name` inside `folder` the way a skin made on a case-insensitive file system
// expects: "\\" and "/" separate folders, each part matches its exact spelling first,
// else the first entry (in sorted order) equal to it without regard to ASCII case.
// A name beginning with "/" is absolute and used as it stands; a drive path ("C:...")
// cannot exist here. Returns the path of an existing entry (file or folder), or nullopt.
std::optional<std::filesystem::path> findSkinFile(const std::filesystem::path& folder,
                                                  std::string_view name);

// Reduces an entry name read from an untrusted file to a plain file name that stays
// inside the folder it is written to: the last part after "/" or "\\", without a drive
// ("C:"). Returns nullopt for names that leave nothing safe: empty, ".", "..", or
// holding a NUL byte.
std::optional<std::string> safeEntryFileName(std::string_view name);

// What makes two entry names one file once unpacked: the safe file name (or the name as
// it stands when none is made of it) in upper case, since skins come from file systems
// that ignore case. Readers and the unpacker refuse a packed skin with two entries of
// one key; the packer never writes such a file.
std::string entryFileKey(std::string_view name);

// Finds `name` inside `folder` for packing, so that a description handed over cannot
// have other files of the machine packed: absolute names, names with a ".." part and
// names whose file (through links) lies outside the folder are refused with an error
// naming the entry. `found` is the file, or nullopt when there is none; the error is
// empty unless refused.
std::string findFileInsideSkin(const std::filesystem::path& folder, std::string_view name,
                               std::optional<std::filesystem::path>& found);

} // namespace skin_format
