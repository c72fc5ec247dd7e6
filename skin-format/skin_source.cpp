// Where a skin comes from: the skins folder, and the description, fonts and master image
// read from the override text, a skin folder, a packed skin file or a built-in skin.

#include <algorithm>

#include "common/file_io.h"
#include "skin-format/global_info.h"
#include "skin-format/skin_files.h"
#include "skin-format/skin_manager.h"
#include "skin-format/skin_values.h"

namespace skin_format {
namespace {

namespace fs = std::filesystem;

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

// Builds the absolute skins folder from the program folder and m_skinDirectory, always ending in
// '/'. A leading ".." climbs exactly one level: with programFolder "C:\App" and "..\Skins",
// program is "C:/App/", parent is "C:/", and the 3 characters "../" are dropped, giving
// "C:/Skins/". "./x" and "." stay under the program folder, and only a leading '/' counts as
// absolute.
std::string TsSkinManager::GetFullSkinDirectory() const {
    std::string program = withSlashes(programFolder.string());
    if (program.empty() || program.back() != '/')
        program += '/';
    const std::string dir = withSlashes(m_skinDirectory);
    std::string full;
    if (dir.starts_with("..")) {
        // Drop the trailing '/' first, so rfind finds the separator before the program folder's
        // own name.
        std::string parent = program.substr(0, program.size() - 1);
        parent = parent.substr(0, parent.rfind('/') + 1);
        full = parent + dir.substr(std::min<std::size_t>(3, dir.size()));
    } else if (dir.starts_with("./")) {
        full = program + dir.substr(2);
    } else if (dir == ".") {
        full = program;
    } else if (!dir.starts_with("/")) {
        full = program + dir; // relative to the program, not to the working folder
    } else {
        full = dir;
    }
    if (full.empty() || full.back() != '/')
        full += '/';
    return full;
}

// Fills m_description and m_common.OptionsDat from the first source found: the override text, then
// Options.dat in the skin folder (skipped when packedOnly), then "<name>.asz" in the skins folder,
// then a built-in skin. SkinPath is set first, whatever the source. Returns false with `error`
// set, or with `error` untouched after deactivating when there is no file and no built-in skin.
bool TsSkinManager::findDescription(std::string& error) {
    const std::string folder = GetFullSkinDirectory();
    m_common.SkinPath = folder + m_skinName + "/";
    if (const auto& text = optionsOverride()) {
        m_description = *text;
        m_common.OptionsDat = SkinDocument::fromText(*text, common::NameMatch::IgnoreCase);
        return true;
    }
    std::optional<fs::path> packedFile;
    if (!m_skinName.empty()) {
        if (auto options = packedOnly ? std::nullopt : findSkinFile(m_common.SkinPath, "Options.dat")) {
            std::string bytes;
            if (std::string failed = common::readFile(*options, bytes); !failed.empty()) {
                error = failed;
                return false;
            }
            m_common.OptionsDat = SkinDocument::fromBytes(bytes, common::NameMatch::IgnoreCase);
            m_description = m_common.OptionsDat.toText();
            return true;
        }
        // Looked up only when the folder has no Options.dat, so with packedOnly unset a folder
        // wins over a packed file of the same name.
        packedFile = findSkinFile(folder, m_skinName + ".asz");
    }
    if (!packedFile && packedOnly) {
        error = "The packed skin \"" + folder + m_skinName + ".asz\" does not exist.";
        return false;
    }

    // A packed skin file, else a built-in skin (by name, else the first one): the same content.
    auto content = std::make_unique<TkvSkinConvertor>();
    if (packedFile) {
        error = readPackedSkinFile(*packedFile, *content);
    } else {
        const auto& skins = internalSkins.skins;
        if (skins.empty()) {
            setActive(false);
            return false;
        }
        auto found =
            std::find_if(skins.begin(), skins.end(), [&](const InternalSkin& s) { return s.name == m_skinName; });
        // An unknown name loads the first built-in skin, and m_skinName is renamed to match it.
        if (found == skins.end())
            found = skins.begin();
        m_skinName = found->name;
        error = readPackedSkin(found->packedData, found->name, *content);
    }
    if (!error.empty())
        return false;
    if (!content->Options) {
        error = "Internal format error in the \"" + m_skinName + "\" skin. Please, update this skin to latest version.";
        return false;
    }
    m_common.OptionsDat = SkinDocument::fromBytes(*content->Options, common::NameMatch::IgnoreCase);
    m_description = m_common.OptionsDat.toText();
    // m_packed is replaced only on success, so a failed read leaves the previous package in place.
    m_packed = std::move(content);
    return true;
}

// Appends one entry per packed font file, or per FontCount index for a folder skin. Only entries
// with data reach OnRegisterFont, so a missing file still gets a list entry but is never
// registered.
void TsSkinManager::loadFonts() {
    const SkinDocument& doc = m_common.OptionsDat;
    if (m_packed) {
        for (const auto& item : m_packed->Files) {
            if (item.FileType != ftFont)
                continue;
            TkvEmbeddedFont font;
            font.FileName = fs::path(withSlashes(item.Name)).filename().string();
            font.FontData = item.Stream;
            const int count = readGlobalInfoInteger(doc, "FontCount");
            // The FontFileN values are compared with the raw packed name, not with the
            // slash-converted file name, and the first match gives FontName.
            for (int i = 0; i < count && i < 1000; ++i) {
                if (readText(doc, kGlobalInfoSection, "FontFile" + std::to_string(i)) == item.Name) {
                    font.FontName = readText(doc, kGlobalInfoSection, "FontName" + std::to_string(i));
                    break;
                }
            }
            m_fonts.push_back(std::move(font));
        }
    } else {
        // A negative count gives no entries, and the cap stops a huge FontCount from looping.
        const int count = std::min(readGlobalInfoInteger(doc, "FontCount"), 1000);
        for (int i = 0; i < count; ++i) {
            TkvEmbeddedFont font;
            font.FileName = readText(doc, kGlobalInfoSection, "FontFile" + std::to_string(i));
            font.FontName = readText(doc, kGlobalInfoSection, "FontName" + std::to_string(i));
            // Relative names belong to the skin folder, never to the working folder.
            if (auto file = findSkinFile(m_common.SkinPath, font.FileName))
                (void)common::readFile(*file, font.FontData, common::kMaxBinaryFileSize);
            m_fonts.push_back(std::move(font));
        }
    }
    if (OnRegisterFont)
        for (const auto& font : m_fonts)
            if (!font.FontData.empty())
                OnRegisterFont(font);
}

// No MASTERBITMAP, or no file of that name, leaves m_masterBytes as it was.
void TsSkinManager::loadMasterBytes() {
    const std::string master = readGlobalInfoText(m_common.OptionsDat, "MASTERBITMAP");
    if (master.empty())
        return;
    if (m_packed) {
        // Names match ignoring ASCII case, and the last matching packed entry wins.
        for (const auto& item : m_packed->Files)
            if (upperAscii(item.Name) == upperAscii(master))
                m_masterBytes = item.Stream;
    } else if (auto file = findSkinFile(m_common.SkinPath, master)) {
        (void)common::readFile(*file, m_masterBytes, common::kMaxBinaryFileSize);
    }
}

} // namespace skin_format
