/*
 * Dresses a style in the skin named by a read style configuration. wearConfiguredSkin sets the
 * density first, resolves the configured name against the built-in skins, and asks loadChoice for
 * a manager. loadChoice hands the manager to the style only when the manager became active, its 96
 * ppi data reports loaded, and no error message arrived while loading. On any other outcome the
 * style wears kFallbackSkin, and the caller gets one warning line, which createConfiguredStyle
 * prints to standard error.
 */
#include "skin-controls/configured_style.h"

#include <cstdio>
#include <memory>

#include "skin-controls/skin_style.h"
#include "skin-format/builtin_skins.h"

namespace skin_controls {
namespace sf = skin_format;

namespace {

// The manager of a skin folder or packed file; its load errors are gathered in `errors`.
std::string loadChoice(SkinStyle& style, const SkinChoice& choice) {
    auto manager = std::make_shared<sf::TsSkinManager>();
    manager->internalSkins = sf::builtinSkins();
    manager->kvPreview = true; // no version question in someone else's program
    std::string errors;
    // Only Error messages are kept, joined with "; ", so two errors read "first; second".
    manager->OnMessage = [&](sf::MessageKind kind, const std::string& text) {
        if (kind == sf::MessageKind::Error)
            errors += (errors.empty() ? "" : "; ") + text;
    };
    manager->setSkinDirectory(choice.directory);
    manager->setSkinName(choice.name);
    manager->setActive(true);
    const sf::TkvSkinData* data = manager->Active() ? manager->skinData(96) : nullptr;
    // The handler refers to the local `errors`, so it is removed before this function returns.
    manager->OnMessage = nullptr;
    if (!data || !data->loaded || !errors.empty())
        return errors.empty() ? "it could not be read" : errors;
    style.useManager(std::move(manager));
    return {};
}

} // namespace

std::string wearConfiguredSkin(SkinStyle& style, const StyleConfigRead& read, const std::filesystem::path& file) {
    // The density is set whatever happens to the skin, so the fallback skin also wears the
    // configured density.
    style.setFixedPpi(densityPpiOf(read.config.density));
    std::string problem = read.error;
    // A read error skips this block, so its message carries no file prefix; an empty skin name
    // with no read error gives an empty result after the fallback.
    if (problem.empty() && !read.config.skin.empty()) {
        const SkinChoice choice = chooseSkin(read.config.skin, sf::builtinSkins());
        problem = choice.error;
        if (problem.empty()) {
            if (std::string error = loadChoice(style, choice); error.empty())
                return {};
            else
                problem = "cannot load the skin \"" + read.config.skin + "\": " + error;
        }
        problem = "\"" + file.string() + "\": " + problem;
    }
    style.setSkin(kFallbackSkin);
    if (problem.empty())
        return {};
    return "kelvane: " + problem + "; wearing the built-in skin " + kFallbackSkin;
}

SkinStyle* createConfiguredStyle(const std::filesystem::path& file) {
    auto* style = new SkinStyle;
    const std::string warning = wearConfiguredSkin(*style, readStyleConfig(file), file);
    if (!warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    return style;
}

} // namespace skin_controls
