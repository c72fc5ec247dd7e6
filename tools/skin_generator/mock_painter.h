#pragma once
// Paints the sections of a generated skin from its master image in a simplified form of
// the library's painting (background, then the border image cut in nine pieces), for the
// preview picture and for the contact sheet used to check the pictures by eye.

#include <optional>
#include <string>

#include "skin-format/imaging.h"
#include "tools/skin_generator/skin_model.h"

namespace skin_generator {

class MockPainter {
public:
    // `scale` 1 paints with the plain masks, 2 with the "*200" ones.
    MockPainter(const SkinModel& model, int scale);

    int scale() const { return m_scale; }

    // The section's background for the state, then its border mask.
    void section(skin_format::Bitmap32& dst, int x, int y, int w, int h, const std::string& name,
                 int state) const;
    void background(skin_format::Bitmap32& dst, int x, int y, int w, int h, const std::string& name,
                    int state) const;
    // A border mask of a section (found through PARENTCLASS) in nine pieces.
    void border(skin_format::Bitmap32& dst, int x, int y, int w, int h, const std::string& name,
                const std::string& key, int state) const;
    // A glyph at its own size; returns false when the section has no such mask.
    bool glyph(skin_format::Bitmap32& dst, int x, int y, const std::string& name,
               const std::string& key, int state) const;
    // Width and height of one state of a mask, in device pixels.
    std::pair<int, int> stateSize(const std::string& name, const std::string& key) const;

    std::optional<std::string> value(const std::string& name, const std::string& key) const;
    Rgba colour(const std::string& name, const std::string& key, Rgba fallback) const;

private:
    const SkinKey* maskKey(const std::string& name, const std::string& key) const;

    const SkinModel& m_model;
    int m_scale;
};

} // namespace skin_generator
