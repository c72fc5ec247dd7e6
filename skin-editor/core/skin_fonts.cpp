/*
 * Keeps the state of the Fonts tab and reads and writes its keys in the document's GLOBALINFO
 * section. load fills the embedded list from FontCount, FontName<i> and FontFile<i>, and
 * storeEmbeddedFonts writes the list back. The fontconfig helpers supply the installed families, a
 * file's family name and its size text. Every change to the ticked favourites or the embedded list
 * ends in refresh, which rebuilds the allowed and main font lists from both and mends the
 * selection.
 */
#include "skin-editor/core/skin_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>

#include "skin-format/skin_values.h"

namespace skin_editor::core {

namespace {

constexpr const char* kSection = "GLOBALINFO";

std::string indexed(const char* key, int i) { return key + std::to_string(i); }

int storedCount(const skin_format::SkinDocument& doc) {
    // A missing or unparseable FontCount reads as 0, and a negative one is clamped to 0.
    return std::max(0, skin_format::parseInteger(doc.value(kSection, "FontCount").value_or("")).value_or(0));
}

} // namespace

std::vector<std::string> installedFontFamilies() {
    std::set<std::string> names;
    if (FcConfig* config = FcConfigGetCurrent()) {
        // Each fontconfig object is freed by its unique_ptr on every path. The empty pattern lists
        // every font, and the object set asks for the family alone.
        std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
        std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                             FcObjectSetDestroy);
        std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
            FcFontList(config, pattern.get(), objects.get()), FcFontSetDestroy);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            // Only a font's first family name is read, and the set removes repeats and keeps the
            // names sorted.
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family &&
                family[0] != '@')
                names.insert(reinterpret_cast<const char*>(family));
        }
    }
    return {names.begin(), names.end()};
}

std::string fontFileFaceName(const std::filesystem::path& file) {
    int count = 0;
    const std::string path = file.string();
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!pattern)
        return {};
    FcChar8* family = nullptr;
    std::string name;
    // The family string points into the pattern, so it is copied into name before the pattern is
    // destroyed.
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family)
        name = reinterpret_cast<const char*>(family);
    FcPatternDestroy(pattern);
    return name;
}

std::string fontSizeText(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error)
        return {};
    // Whole kilobytes, rounded down: 2047 bytes gives "1 Kb" and 500 bytes gives "0 Kb".
    return std::to_string(bytes / 1024) + " Kb";
}

void storeEmbeddedFonts(skin_format::SkinDocument& doc, const std::vector<EmbeddedFont>& fonts) {
    const int count = int(fonts.size());
    // storedCount rereads the old FontCount because FontCount is written last. Going from 5 fonts
    // to 3 therefore removes the keys with indices 3 and 4.
    for (int i = count; i < storedCount(doc); ++i) {
        doc.removeKey(kSection, indexed("FontName", i));
        doc.removeKey(kSection, indexed("FontFile", i));
    }
    for (int i = 0; i < count; ++i) {
        doc.setValue(kSection, indexed("FontName", i), fonts[std::size_t(i)].name);
        doc.setValue(kSection, indexed("FontFile", i), fonts[std::size_t(i)].file);
    }
    doc.setValue(kSection, "FontCount", std::to_string(count));
}

bool storeMainFont(skin_format::SkinDocument& doc, const std::string& name) {
    const std::optional<std::string> stored = doc.value(kSection, "MainFont");
    // The document is left unchanged when the stored value already equals name, or when the key is
    // absent and name is empty.
    if (stored ? *stored == name : name.empty())
        return false;
    doc.setValue(kSection, "MainFont", name);
    return true;
}

void SkinFonts::setFamilies(std::vector<std::string> families, const std::vector<std::string>& favourites) {
    m_families = std::move(families);
    m_ticked.assign(m_families.size(), false);
    for (std::size_t i = 0; i < m_families.size(); ++i)
        m_ticked[i] = std::find(favourites.begin(), favourites.end(), m_families[i]) != favourites.end();
}

void SkinFonts::setTicked(int family, bool on) {
    // An index out of range changes nothing, but the lists are still rebuilt.
    if (family >= 0 && family < int(m_ticked.size()))
        m_ticked[std::size_t(family)] = on;
    refresh();
}

int SkinFonts::tickedCount() const { return int(std::count(m_ticked.begin(), m_ticked.end(), true)); }

int SkinFonts::familyIndex(const std::string& family) const {
    const auto at = std::find(m_families.begin(), m_families.end(), family);
    return at == m_families.end() ? -1 : int(at - m_families.begin());
}

void SkinFonts::refresh() {
    m_allowed.clear();
    for (std::size_t i = 0; i < m_families.size(); ++i)
        if (m_ticked[i])
            m_allowed.push_back(m_families[i]);
    for (const EmbeddedFont& font : m_embedded)
        m_allowed.push_back(font.name);
    std::sort(m_allowed.begin(), m_allowed.end());
    // The items are reset to the allowed fonts, so a main font that load appended is dropped at
    // the next refresh.
    m_items = m_allowed;
    if (m_selected < 0 || m_selected >= int(m_embedded.size()))
        m_selected = m_embedded.empty() ? -1 : 0;
}

std::string SkinFonts::favouritesCaption() const {
    return "Favorite fonts selecting (" + std::to_string(tickedCount()) + ")";
}

std::string SkinFonts::embeddedCaption() const {
    return "Embedded in the skin (" + std::to_string(m_embedded.size()) + ")";
}

std::string SkinFonts::load(const skin_format::SkinDocument& doc, const Loader& makeAvailable) {
    m_embedded.clear();
    m_selected = -1;
    const int count = storedCount(doc);
    for (int i = 0; i < count; ++i) {
        const std::string file = doc.value(kSection, indexed("FontFile", i)).value_or("");
        const std::string name = doc.value(kSection, indexed("FontName", i)).value_or("");
        // Without a loader, or when the loader refuses an entry, that font is left out of the
        // list.
        if (makeAvailable && makeAvailable(name, file))
            m_embedded.push_back({name, file, fontSizeText(file)});
    }
    refresh();
    const std::string main = doc.value(kSection, "MainFont").value_or("");
    // This runs after refresh, so a main font found in no list is appended to the items. Ticking
    // it as a family does not rebuild the allowed list until the next refresh.
    if (!main.empty() && std::find(m_items.begin(), m_items.end(), main) == m_items.end()) {
        m_items.push_back(main);
        if (const int family = familyIndex(main); family >= 0)
            m_ticked[std::size_t(family)] = true;
    }
    return main;
}

int SkinFonts::add(const std::vector<std::string>& files, const FaceNamer& faceName) {
    int added = 0;
    for (const std::string& file : files) {
        const std::string name = faceName(file);
        // Names are compared exactly. Each added font joins m_embedded at once, so when two files
        // in one call have the same face name, only the first is added.
        const bool listed = std::any_of(m_embedded.begin(), m_embedded.end(),
                                        [&](const EmbeddedFont& font) { return font.name == name; });
        if (listed)
            continue;
        m_embedded.push_back({name, file, fontSizeText(file)});
        ++added;
    }
    refresh();
    return added;
}

bool SkinFonts::removeSelected() {
    if (m_selected < 0 || m_selected >= int(m_embedded.size()))
        return false;
    const int at = m_selected;
    m_embedded.erase(m_embedded.begin() + at);
    // For example, removing row 2 of 3 selects row 1, and removing row 0 of 3 selects row 0.
    m_selected = m_embedded.empty() ? -1 : std::min(at, int(m_embedded.size()) - 1);
    refresh();
    return true;
}

void SkinFonts::clear() {
    m_embedded.clear();
    m_selected = -1;
    refresh();
}

} // namespace skin_editor::core
