/*
 * Turns names written in a skin into paths on disk and checks them. findSkinFile walks a relative
 * name part by part from the skin folder, preferring each part's exact spelling and falling back
 * to a case-insensitive match, while absolute names are only checked for existence.
 * safeEntryFileName cuts an entry name down to its last plain part, and entryFileKey upper-cases
 * that result so two names that unpack to one file compare equal. findFileInsideSkin refuses
 * absolute and ".." names before lookup, then compares canonical paths so a link cannot lead out
 * of the folder.
 */
#include "skin-format/skin_files.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "common/ini_document.h"
#include "common/printable.h"
#include "skin-format/text_encoding.h"

namespace skin_format {
namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Only an ASCII letter followed by ":" counts, with or without a separator after it, so "C:x" is a
// drive name too.
bool hasDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Empty parts are dropped, so "a//b\\" and "/a/b" both give {"a", "b"}; for "a//b", the second "/"
// finds i == start and pushes nothing.
std::vector<std::string_view> splitParts(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            if (i > start)
                parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The error_code form returns false instead of throwing when the path is missing or unreadable;
// status follows links, so a dangling link counts as absent.
bool entryExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::status(path, ec));
}

// The entry of `folder` spelled `part`, exactly or else without regard to case.
std::optional<fs::path> findPart(const fs::path& folder, std::string_view part) {
    const fs::path exact = folder / std::string(part);
    if (entryExists(exact))
        return exact;
    // These parts are never matched by case; when they exist, the exact join above has already
    // returned them.
    if (part == "." || part == "..")
        return std::nullopt;
    std::error_code ec;
    std::vector<std::string> matches;
    // A folder that cannot be listed, or an error partway through, ends the loop with the matches
    // found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (common::namesEqual(entry, part, common::NameMatch::IgnoreCase))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return std::nullopt;
    // Several spellings of one name can only coexist here; take a stable one.
    return folder / *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::optional<fs::path> findSkinFile(const fs::path& folder, std::string_view name) {
    // Such names never resolve: empty, holding a NUL, or naming a drive.
    if (name.empty() || name.find('\0') != std::string_view::npos || hasDrive(name))
        return std::nullopt;
    // Backslashes become slashes and the path is checked exactly, with no search by case.
    if (isSeparator(name.front())) {
        std::string absolute(name);
        std::replace(absolute.begin(), absolute.end(), '\\', '/');
        if (entryExists(absolute))
            return fs::path(absolute);
        return std::nullopt;
    }
    fs::path found = folder;
    for (std::string_view part : splitParts(name)) {
        std::optional<fs::path> next = findPart(found, part);
        if (!next)
            return std::nullopt;
        found = std::move(*next);
    }
    return found;
}

std::optional<std::string> safeEntryFileName(std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Everything up to the last separator goes, so "a\\b/c.bmp" becomes "c.bmp".
    if (auto last = name.find_last_of("/\\"); last != std::string_view::npos)
        name.remove_prefix(last + 1);
    // The drive is stripped after the folders, so a bare "C:" leaves nothing and is refused below.
    if (hasDrive(name))
        name.remove_prefix(2);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return std::string(name);
}

std::string entryFileKey(std::string_view name) {
    // A name with no safe form is keyed as it stands, so ".." gives "..".
    return upperAscii(safeEntryFileName(name).value_or(std::string(name)));
}

std::string findFileInsideSkin(const fs::path& folder, std::string_view name, std::optional<fs::path>& found) {
    found.reset();
    const std::string refused = "Cannot pack the skin folder \"" + folder.string() + "\": the entry \"" +
                                common::printable(name) + "\" ";
    // An empty name is not refused here; findSkinFile returns nothing for it, so found stays empty
    // and no error is given.
    if (!name.empty() && (isSeparator(name.front()) || hasDrive(name)))
        return refused + "is an absolute name, not a file of the skin folder";
    for (std::string_view part : splitParts(name))
        if (part == "..")
            return refused + "leads out of the skin folder with \"..\"";
    std::optional<fs::path> file = findSkinFile(folder, name);
    if (!file)
        return {};
    std::error_code ec;
    // If the folder cannot be resolved, the file is not resolved either, and the folder's error is
    // reported.
    const fs::path inside = fs::canonical(folder, ec);
    const fs::path real = ec ? fs::path() : fs::canonical(*file, ec);
    if (ec)
        return refused + "cannot be resolved: " + ec.message();
    // Compared part by part: "/skins/a" is no folder of "/skins/ab".
    if (std::mismatch(inside.begin(), inside.end(), real.begin(), real.end()).first != inside.end())
        return refused + "is a link to \"" + real.string() + "\", outside the skin folder";
    found = std::move(file);
    return {};
}

} // namespace skin_format
