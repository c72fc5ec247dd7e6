/*
 * Reads the section catalogue. load checks that the file exists, reads its bytes and hands them to
 * parse, which turns each named INI section into one CatalogueEntry in file order; missing keys
 * take the defaults. find and info scan the entries in order with case ignored, so among duplicate
 * names the first one wins.
 */
#include "skin-editor/core/section_catalogue.h"

#include <charconv>

#include "common/file_io.h"
#include "common/ini_document.h"

namespace skin_editor::core {
namespace {

using common::NameMatch;

// A missing key gives `fallback`; text that is not a whole number gives -1.
int number(const common::IniSection& section, std::string_view key, int fallback) {
    // Only the first line with a matching key counts. from_chars must consume the whole value, so
    // "12x", " 5" and "" read as -1, while a missing key gives the fallback.
    for (const common::IniLine& line : section.lines) {
        if (!line.hasKey || !common::namesEqual(line.key, key, NameMatch::IgnoreCase))
            continue;
        int value = 0;
        const char* end = line.value.data() + line.value.size();
        const auto [ptr, ec] = std::from_chars(line.value.data(), end, value);
        return ec == std::errc() && ptr == end ? value : -1;
    }
    return fallback;
}

// Points at the section's own value. An empty value still counts as present, so only a missing key
// gives null.
const std::string* text(const common::IniSection& section, std::string_view key) {
    for (const common::IniLine& line : section.lines)
        if (line.hasKey && common::namesEqual(line.key, key, NameMatch::IgnoreCase))
            return &line.value;
    return nullptr;
}

} // namespace

std::optional<SectionCatalogue> SectionCatalogue::load(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    std::error_code ec;
    // With an error_code this reports a failure as false instead of throwing, so a directory or an
    // unreachable path also gets the "Can't find" message.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "Can't find \"" + file.string() + "\" file";
        return std::nullopt;
    }
    const std::string readError = common::readFile(file, bytes);
    if (!readError.empty()) {
        error = readError;
        return std::nullopt;
    }
    return parse(bytes);
}

SectionCatalogue SectionCatalogue::parse(std::string_view bytes) {
    SectionCatalogue catalogue;
    const common::IniDocument doc = common::IniDocument::parse(bytes);
    for (const common::IniSection& section : doc.sections()) {
        if (section.name.empty())
            continue;
        CatalogueEntry entry;
        entry.name = section.name;
        if (const std::string* area = text(section, "Area"))
            entry.area = *area;
        const std::string* info = text(section, "Info");
        // Only a missing Info falls back to the name; an Info present but empty stays empty.
        entry.info = info ? *info : section.name;
        entry.stateCount = number(section, "StateCount", 3);
        const std::string* must = text(section, "MUSTEXISTS");
        // Only the exact text "1" counts, so "01" or " 1" leave the section optional.
        entry.mustExist = must && *must == "1";
        entry.transparent = number(section, "TRANSPARENT", 0);
        entry.editor = number(section, "EDITOR", 0);
        entry.inverted = number(section, "INVERTED", 0);
        entry.borderMode = number(section, "BORDERMODE", 0);
        catalogue.m_entries.push_back(std::move(entry));
    }
    return catalogue;
}

const CatalogueEntry* SectionCatalogue::find(std::string_view section) const {
    for (const CatalogueEntry& entry : m_entries)
        if (common::namesEqual(entry.name, section, NameMatch::IgnoreCase))
            return &entry;
    return nullptr;
}

std::string SectionCatalogue::info(std::string_view section) const {
    const CatalogueEntry* entry = find(section);
    // An unknown section is described by the text passed in, not by any catalogue spelling.
    return entry ? entry->info : std::string(section);
}

} // namespace skin_editor::core
