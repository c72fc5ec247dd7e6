#pragma once
// The region selector's state without widgets: zoom, scrolling, the rectangle drawn or
// typed in image pixels, border widths with their guide lines, states, mask and drawing
// options, and the fixed-width mask value they make.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include "skin-format/mask_values.h"
#include "skin-format/masks.h"

namespace skin_editor::regions {

using skin_format::MaskRect;
using skin_format::TkvImgType;

struct ViewPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ViewPoint&) const = default;
};

enum class Edge { Left, Top, Right, Bottom };

// A guide line in zoomed-image coordinates, from (x1, y1) to (x2, y2).
struct GuideLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const GuideLine&) const = default;
};
struct Guides {
    GuideLine top, bottom, left, right;
    bool operator==(const Guides&) const = default;
};

// Which option groups and boxes the window shows for an image kind.
struct OptionGroups {
    bool options = true;    // "Options" group
    bool statesCount = true;
    bool useMask = true;
    bool drawFlags = true;  // "Stretch", "Active only", "Center filling", "Allow scaling"
    bool borders = true;    // "Borders width" group
    bool texture = false;   // "Texture options" group
    bool operator==(const OptionGroups&) const = default;
};
OptionGroups optionGroupsFor(TkvImgType type);

// The captions of the fourteen texture filling types, by index.
const std::array<const char*, 14>& fillingTypeNames();
inline constexpr int kDiscreteTiled = 10;

class RegionSelection {
public:
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 15;

    RegionSelection() = default;
    // The picture's size; `isExternal`: a PNG or JPEG file, always selected whole.
    RegionSelection(int imageWidth, int imageHeight, bool isExternal, TkvImgType type);

    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }
    bool IsExternal() const { return m_isExternal; }
    TkvImgType ImageType() const { return m_type; }

    // --- zoom and scrolling (view coordinates are the visible part of the zoomed image) ---
    int FactScale() const { return m_scale; }
    int ScaledWidth() const { return m_imageWidth * m_scale; }
    int ScaledHeight() const { return m_imageHeight * m_scale; }
    void setViewport(int width, int height);
    int viewportWidth() const { return m_viewWidth; }
    int viewportHeight() const { return m_viewHeight; }
    // Scroll positions: where the view's top-left lies in the zoomed image.
    int XOffs() const { return m_scrollX; }
    int YOffs() const { return m_scrollY; }
    int maxScrollX() const;
    int maxScrollY() const;
    bool hasScrollBar() const { return maxScrollX() > 0 || maxScrollY() > 0; }
    // Each kept between 0 and its maximum.
    void SetSBPos(int x, int y);
    void SetHSBPos(int x) { SetSBPos(x, m_scrollY); }
    void SetVSBPos(int y) { SetSBPos(m_scrollX, y); }
    // The image pixel under a view point.
    ViewPoint pixelAt(ViewPoint view) const;

    // Zooms to `newScale` (kept in 1..15) so that the image pixel under `target` stays
    // under it; false when nothing changed.
    bool ScaleImage(int newScale, ViewPoint target);
    // The slider and the buttons zoom around the view's centre.
    bool scaleAroundCentre(int newScale);
    // Alt + wheel: one step per notch around the pointer, or the centre when the pointer
    // is outside the view.
    bool zoomByWheel(int notches, ViewPoint pointer);
    // Wheel without Alt: 15 * F pixels per notch, vertically or, with Ctrl, horizontally;
    // a notch up (positive) scrolls towards the top.
    void scrollByWheel(int notches, bool ctrl);
    // Scrolls so that the selection is in view, centred where the image allows.
    void centreOnSelection();

    // --- the rectangle ---
    const MaskRect& maskRect() const { return m_maskRect; }
    const MaskRect& SelectedRect() const { return m_selectedRect; }
    MaskRect MaskToSel(const MaskRect& mask) const;
    MaskRect SelToMask(const MaskRect& sel) const;
    void setMaskRect(const MaskRect& rect);
    // Typing one edge.
    void setEdge(Edge edge, int value);

    // Selection mode with the left button; ignored for external pictures.
    void press(ViewPoint view);
    // With `ctrl` the view also follows the mouse (see the rule in the .cpp).
    void move(ViewPoint view, bool ctrl);
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }
    ViewPoint SelPoint1() const { return m_selPoint1; }
    ViewPoint SelPoint2() const { return m_selPoint2; }
    // Pan mode: the picture follows the mouse.
    void panStart(ViewPoint view) { m_panLast = view; }
    void panMove(ViewPoint view);

    // The moving frame: a ring one pixel wide just inside the selected cells, in zoomed
    // image coordinates, right and bottom exclusive.
    MaskRect frameRing() const;

    // --- states, mask and options ---
    int statesCount() const { return m_states; }
    void setStatesCount(int count); // 1..4
    bool useMask() const { return m_useMask; }
    void setUseMask(bool on);
    bool stretch = false;
    bool activeOnly = false;
    bool centerFilling = false;
    bool allowScaling = true;
    int fillingType() const { return m_fillingType; }
    // A filling type other than discrete tiled unticks "Use mask".
    void setFillingType(int type);
    bool useMaskEnabled() const { return m_type != TkvImgType::itisaTexture || m_fillingType == kDiscreteTiled; }

    // --- border widths ---
    int borderWidth(Edge edge) const { return m_borders[static_cast<int>(edge)]; }
    bool useForAllEdges() const { return m_allEdges; }
    void setUseForAllEdges(bool on) { m_allEdges = on; }
    // The rules of the width editors; the other editors may follow the changed one.
    void setBorderWidth(Edge edge, int value);
    // The largest width of a left/right and a top/bottom border.
    int w1() const;
    int h1() const;
    // The four guide lines over the first state; nothing for a rectangle of one pixel or
    // less (the window shows them while a border-width editor has the focus).
    std::optional<Guides> guides() const;

    // --- the value ---
    // Fills the fields from a value (already normalised, or any accepted form);
    // `defImgCount` replaces the value's state count when it is not 0.
    void fillFromValue(std::string_view value, int defImgCount);
    // The fixed-width value. `translucentInRect`: the picture has alpha and the rectangle
    // holds a pixel whose alpha is not 255. Nothing when a number does not fit its field.
    std::optional<std::string> buildValue(bool translucentInRect, std::string_view fileName) const;

private:
    void clampScroll();

    int m_imageWidth = 0;
    int m_imageHeight = 0;
    bool m_isExternal = false;
    TkvImgType m_type = TkvImgType::itisaBorder;
    int m_scale = 4;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    MaskRect m_maskRect;
    MaskRect m_selectedRect;
    ViewPoint m_selPoint1, m_selPoint2, m_lastMouse, m_panLast;
    bool m_dragging = false;
    int m_states = 1;
    bool m_useMask = false;
    int m_fillingType = 0;
    std::array<int, 4> m_borders{};
    bool m_allEdges = false;
};

// Adding a colour to the colour dialog's custom colours: six hexadecimal digits replace the
// first "FFFFFF" entry; without one the colour is appended while the list has at most 17
// entries, else it replaces entry 0.
void addCustomColour(std::vector<std::string>& list, std::uint32_t colour);

} // namespace skin_editor::regions
