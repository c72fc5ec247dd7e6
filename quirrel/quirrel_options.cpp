#include "quirrel/quirrel_options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "skin-format/skin_files.h"

namespace quirrel {
namespace fs = std::filesystem;

namespace {

// A folder that can never hold a skin: the manager then falls back to its built-in skins.
constexpr const char* kNoFolder = "/proc/quirrel-built-in-skins/";

std::string folderOf(const fs::path& path) {
    std::string folder = path.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

QuirrelOptions parseArguments(const std::vector<std::string>& arguments) {
    QuirrelOptions options;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == "/kvpreview" && i == 0) {
            options.mode = QuirrelOptions::Mode::Preview;
        } else if (a == "--watch" || a == "--screenshot") {
            if (!hasValue) {
                options.error = a + " needs a value";
                return options;
            }
            if (a == "--watch") {
                options.mode = QuirrelOptions::Mode::Watch;
                options.skin = arguments[++i];
            } else {
                options.mode = QuirrelOptions::Mode::Screenshot;
                options.screenshot = arguments[++i];
            }
        } else if (a == "--ppi") {
            const std::string value = hasValue ? arguments[++i] : std::string();
            int ppi = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ppi);
            if (ec != std::errc() || end != value.data() + value.size() || ppi < 48 || ppi > 480) {
                options.error = "--ppi needs a number from 48 to 480, not \"" + value + "\"";
                return options;
            }
            options.ppi = ppi;
        } else if (a.starts_with("--")) {
            options.error = "unknown option " + a;
            return options;
        } else {
            operands.push_back(a);
        }
    }
    if (options.mode == QuirrelOptions::Mode::Preview && !operands.empty())
        options.error = "/kvpreview takes no skin";
    else if (options.mode == QuirrelOptions::Mode::Watch && !operands.empty())
        options.error = "--watch takes one skin folder";
    else if (operands.size() > 1)
        options.error = "one skin at a time";
    else if (operands.size() == 1)
        options.skin = operands.front();
    return options;
}

SkinChoice chooseSkin(const std::string& skin, const skin_format::InternalSkins& builtIn) {
    SkinChoice choice;
    if (skin.empty() || std::any_of(builtIn.skins.begin(), builtIn.skins.end(),
                                    [&](const skin_format::InternalSkin& s) { return s.name == skin; })) {
        choice.directory = kNoFolder;
        choice.name = skin.empty() && !builtIn.skins.empty() ? builtIn.skins.front().name : skin;
        return choice;
    }
    std::error_code ec;
    fs::path path = fs::absolute(skin, ec);
    while (path.has_filename() == false && path.has_parent_path() && path != path.root_path())
        path = path.parent_path(); // "folder/" names the folder
    if (fs::is_directory(path, ec)) {
        if (!skin_format::findSkinFile(path.string() + "/", "Options.dat")) {
            choice.error = "\"" + skin + "\" is no skin folder: it holds no Options.dat";
            return choice;
        }
        choice.directory = folderOf(path);
        choice.name = path.filename().string();
        return choice;
    }
    if (fs::is_regular_file(path, ec)) {
        std::string extension = path.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (extension != ".asz") {
            choice.error = "\"" + skin + "\" is no packed skin: its name does not end in .asz";
            return choice;
        }
        choice.directory = folderOf(path);
        choice.name = path.stem().string();
        choice.packed = true;
        return choice;
    }
    choice.error = "\"" + skin + "\" is neither a built-in skin, a skin folder nor a packed skin file";
    return choice;
}

} // namespace quirrel
