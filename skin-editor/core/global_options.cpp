/*
 * Turns the text of the skin-wide page fields into what the skin stores, and maps the two
 * outer-effect source values to the controls they enable and the sub-pages they show. Only
 * storeMasterImageName writes, through the document's setValue or removeKey.
 */
#include "skin-editor/core/global_options.h"

#include <algorithm>
#include <cctype>

namespace skin_editor::core {

std::string imageFileName(std::string_view text) {
    // The last slash or backslash ends the folder part: "C:\skins\top.png" gives "TOP.PNG", and a
    // text ending in a slash gives an empty name.
    const std::size_t slash = text.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? text : text.substr(slash + 1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

std::string storeMasterImageName(skin_format::SkinDocument& doc, std::string_view text) {
    const std::string name = imageFileName(text);
    if (name.empty())
        doc.removeKey("GLOBALINFO", "MASTERBITMAP");
    else
        doc.setValue("GLOBALINFO", "MASTERBITMAP", name);
    return name;
}

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair becomes one space: the CR is skipped and the LF after it is replaced, while
        // a lone CR or LF becomes a space of its own.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the pair counts once
        line += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return line;
}

EffectSource effectSourceOf(int value) {
    switch (value) {
    case 1: return EffectSource::Image;
    case 2: return EffectSource::Calculated;
    default: return EffectSource::DoNotUse;
    }
}

EffectSourceControls effectSourceControls(EffectSource source) {
    EffectSourceControls c;
    // DoNotUse keeps the defaults: all disabled and shownPage -1, so the shown sub-page stays as
    // it was.
    if (source == EffectSource::DoNotUse)
        return c;
    c.sizeEnabled = true;
    c.imagePageEnabled = source == EffectSource::Image;
    c.calculatedPageEnabled = source == EffectSource::Calculated;
    c.shownPage = source == EffectSource::Image ? 0 : 1;
    return c;
}

int effectPageOnOpening(EffectSource source) {
    if (source == EffectSource::DoNotUse)
        return -1;
    return source == EffectSource::Calculated ? 1 : 0;
}

int extBorderPageOnOpening(bool imageSet) { return imageSet ? 0 : 1; }

std::string_view formOffsetCaption(int borderModeItem) {
    return borderModeItem == 0 ? "Shadow size:" : "Content offset:";
}

} // namespace skin_editor::core
