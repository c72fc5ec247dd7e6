/*
 * Holds the region selector's state without widgets. Two rectangles are kept in step: m_maskRect
 * in image pixels with right and bottom exclusive, and m_selectedRect in zoomed coordinates whose
 * right and bottom are the top-left corner of the last selected cell. MaskToSel and SelToMask
 * convert between them, and zooming, typing and dragging each refresh both. Scroll positions are
 * clamped after every change to scale, viewport or position. fillFromValue unpacks a mask value
 * into these fields and buildValue packs them back.
 */
#include "skin-editor/regions/region_selection.h"

#include <algorithm>
#include <cstdio>

#include "skin-format/text_encoding.h"

namespace skin_editor::regions {

// Borders and glows keep every default group, with texture off. Textures show only "Use mask" and
// the texture group; glyphs show options and the state count; PNG glyphs show none.
OptionGroups optionGroupsFor(TkvImgType type) {
    OptionGroups g;
    switch (type) {
    case TkvImgType::itisaBorder:
    case TkvImgType::itisaGlow:
        break;
    case TkvImgType::itisaTexture:
        g = {false, false, true, false, false, true};
        break;
    case TkvImgType::itisaGlyph:
        g = {true, true, false, false, false, false};
        break;
    case TkvImgType::itisaPngGlyph:
        g = {false, false, false, false, false, false};
        break;
    }
    return g;
}

const std::array<const char*, 14>& fillingTypeNames() {
    static const std::array<const char*, 14> names = {
        "tiled",           "stretched",           "tiled horz top",     "tiled vert left",   "stretch horz top",
        "stretch vert left", "tiled horz bottom", "tiled vert right",   "stretch horz bottom", "stretch vert right",
        "discrete tiled",  "stretch horizontal",  "stretch vertical",   "tile from bottom to top"};
    return names;
}

// Negative sizes become 0. An external picture is selected whole from the start.
RegionSelection::RegionSelection(int imageWidth, int imageHeight, bool isExternal, TkvImgType type)
    : m_imageWidth(std::max(0, imageWidth)), m_imageHeight(std::max(0, imageHeight)), m_isExternal(isExternal),
      m_type(type) {
    if (isExternal)
        setMaskRect({0, 0, m_imageWidth, m_imageHeight});
}

// --- zoom and scrolling ---------------------------------------------------------------------

void RegionSelection::setViewport(int width, int height) {
    // Maximum scroll depends on the viewport, so the current scroll is clamped again.
    m_viewWidth = std::max(0, width);
    m_viewHeight = std::max(0, height);
    clampScroll();
}

// For example, a 100-pixel-wide image at scale 4 is 400 wide; in a 300-wide view, at most 100 of
// it can be scrolled.
int RegionSelection::maxScrollX() const { return std::max(0, ScaledWidth() - m_viewWidth); }
int RegionSelection::maxScrollY() const { return std::max(0, ScaledHeight() - m_viewHeight); }

void RegionSelection::SetSBPos(int x, int y) {
    m_scrollX = x;
    m_scrollY = y;
    clampScroll();
}

void RegionSelection::clampScroll() {
    m_scrollX = std::clamp(m_scrollX, 0, maxScrollX());
    m_scrollY = std::clamp(m_scrollY, 0, maxScrollY());
}

ViewPoint RegionSelection::pixelAt(ViewPoint view) const {
    // Integer division finds the pixel. For example, scroll 10 plus view x 5 at scale 4 gives 15 /
    // 4 = 3.
    return {(m_scrollX + view.x) / m_scale, (m_scrollY + view.y) / m_scale};
}

bool RegionSelection::ScaleImage(int newScale, ViewPoint target) {
    newScale = std::clamp(newScale, kMinScale, kMaxScale);
    if (newScale == m_scale)
        return false;
    // The pixel is taken at the old scale, then the scroll puts that pixel's top-left back under
    // target. For example, target x 100 with scroll 0 at scale 4 is pixel 25; at scale 5 the
    // scroll becomes 125 - 100 = 25, and clamping may shift it near the edges.
    const ViewPoint pixel = pixelAt(target);
    m_scale = newScale;
    // Zoomed coordinates depend on the scale, so the selected rectangle is derived again from the
    // unchanged mask rectangle.
    m_selectedRect = MaskToSel(m_maskRect);
    SetSBPos(pixel.x * m_scale - target.x, pixel.y * m_scale - target.y);
    return true;
}

bool RegionSelection::scaleAroundCentre(int newScale) {
    return ScaleImage(newScale, {m_viewWidth / 2, m_viewHeight / 2});
}

bool RegionSelection::zoomByWheel(int notches, ViewPoint pointer) {
    if (notches == 0)
        return false;
    const bool inside = pointer.x >= 0 && pointer.y >= 0 && pointer.x < m_viewWidth && pointer.y < m_viewHeight;
    const ViewPoint target = inside ? pointer : ViewPoint{m_viewWidth / 2, m_viewHeight / 2};
    // Only the sign of notches counts: each call moves the scale one step.
    return ScaleImage(m_scale + (notches > 0 ? 1 : -1), target);
}

void RegionSelection::scrollByWheel(int notches, bool ctrl) {
    // For example, at scale 4 one notch moves 60 zoomed pixels, towards the top or the left when
    // positive.
    const int step = 15 * m_scale * notches;
    if (ctrl)
        SetHSBPos(m_scrollX - step);
    else
        SetVSBPos(m_scrollY - step);
}

void RegionSelection::centreOnSelection() {
    // The mask rectangle's centre in zoomed coordinates. For example, Left 10 and Right 20 at
    // scale 2 gives 30; clamping keeps the view inside the image.
    const int cx = (m_maskRect.Left + m_maskRect.Right) * m_scale / 2;
    const int cy = (m_maskRect.Top + m_maskRect.Bottom) * m_scale / 2;
    SetSBPos(cx - m_viewWidth / 2, cy - m_viewHeight / 2);
}

// --- the rectangle ---------------------------------------------------------------------------

MaskRect RegionSelection::MaskToSel(const MaskRect& mask) const {
    // Each corner maps to a cell's zoomed top-left, with right and bottom stepped back to the last
    // cell. For example, mask {2, 3, 5, 7} at scale 4 gives {8, 12, 16, 24}.
    return {mask.Left * m_scale, mask.Top * m_scale, (mask.Right - 1) * m_scale, (mask.Bottom - 1) * m_scale};
}

MaskRect RegionSelection::SelToMask(const MaskRect& sel) const {
    // The inverse of MaskToSel: {8, 12, 16, 24} at scale 4 gives back {2, 3, 5, 7}. Any point
    // inside a cell maps to that cell's pixel.
    return {sel.Left / m_scale, sel.Top / m_scale, sel.Right / m_scale + 1, sel.Bottom / m_scale + 1};
}

void RegionSelection::setMaskRect(const MaskRect& rect) {
    m_maskRect = rect;
    m_selectedRect = MaskToSel(m_maskRect);
}

void RegionSelection::setEdge(Edge edge, int value) {
    // The value form has no room for negative numbers.
    value = std::max(0, value);
    MaskRect r = m_maskRect;
    switch (edge) {
    case Edge::Left: r.Left = value; break;
    case Edge::Top: r.Top = value; break;
    case Edge::Right: r.Right = value; break;
    case Edge::Bottom: r.Bottom = value; break;
    }
    // The edit goes through setMaskRect, so the zoomed rectangle follows the typed edge.
    setMaskRect(r);
}

void RegionSelection::press(ViewPoint view) {
    // External pictures stay selected whole, and an empty image has no pixel to start on.
    if (m_isExternal || m_imageWidth <= 0 || m_imageHeight <= 0)
        return;
    m_dragging = true;
    m_lastMouse = view;
    const ViewPoint p = pixelAt(view);
    // A press beside a small picture still starts on one of its pixels.
    m_selPoint1 = {std::min(p.x, m_imageWidth - 1), std::min(p.y, m_imageHeight - 1)};
    m_selPoint2 = m_selPoint1;
    // A zero-size zoomed rectangle on one cell; SelToMask turns it into a 1 x 1 mask rectangle.
    const MaskRect cell{m_selPoint1.x * m_scale, m_selPoint1.y * m_scale, m_selPoint1.x * m_scale,
                        m_selPoint1.y * m_scale};
    m_maskRect = SelToMask(cell);
    m_selectedRect = cell;
}

void RegionSelection::move(ViewPoint view, bool ctrl) {
    if (!m_dragging || m_isExternal)
        return;
    const ViewPoint p = pixelAt(view);
    // The second corner is clamped to the image, so dragging past an edge selects up to that edge.
    m_selPoint2 = {std::clamp(p.x, 0, m_imageWidth - 1), std::clamp(p.y, 0, m_imageHeight - 1)};
    const ViewPoint& a = m_selPoint1;
    const ViewPoint& b = m_selPoint2;
    // Corners are ordered by min and max, so dragging up or left selects the same cells as
    // dragging down or right.
    m_selectedRect = {std::min(a.x, b.x) * m_scale, std::min(a.y, b.y) * m_scale, std::max(a.x, b.x) * m_scale,
                      std::max(a.y, b.y) * m_scale};
    m_maskRect = SelToMask(m_selectedRect);
    if (ctrl) {
        // The view follows the mouse, except along an axis where it cannot go further that
        // way or where the pointer is before the selection's first edge.
        const int dx = view.x - m_lastMouse.x;
        const int dy = view.y - m_lastMouse.y;
        const bool stopX = (dx > 0 && m_scrollX >= maxScrollX()) || (dx < 0 && m_scrollX <= 0) ||
                           m_scrollX + view.x < m_selectedRect.Left;
        const bool stopY = (dy > 0 && m_scrollY >= maxScrollY()) || (dy < 0 && m_scrollY <= 0) ||
                           m_scrollY + view.y < m_selectedRect.Top;
        // SetSBPos clamps again, so a step that would pass an edge stops at it.
        SetSBPos(m_scrollX + (stopX ? 0 : dx), m_scrollY + (stopY ? 0 : dy));
    }
    m_lastMouse = view;
}

void RegionSelection::panMove(ViewPoint view) {
    // The mouse movement is subtracted from the scroll: moving the mouse 10 pixels right scrolls
    // 10 left, so the picture moves with the pointer.
    SetSBPos(m_scrollX - (view.x - m_panLast.x), m_scrollY - (view.y - m_panLast.y));
    m_panLast = view;
}

MaskRect RegionSelection::frameRing() const {
    // One scale is added to right and bottom to reach past the last cell. For example, selected
    // Right 16 at scale 4 gives 20.
    return {m_selectedRect.Left, m_selectedRect.Top, m_selectedRect.Right + m_scale, m_selectedRect.Bottom + m_scale};
}

// --- states, mask and options -------------------------------------------------------------

void RegionSelection::setStatesCount(int count) { m_states = std::clamp(count, 1, 4); }

// For a texture whose filling type is not discrete tiled, "Use mask" stays off whatever is asked.
void RegionSelection::setUseMask(bool on) { m_useMask = on && useMaskEnabled(); }

void RegionSelection::setFillingType(int type) {
    // The type is clamped to an index of the fourteen filling type names.
    m_fillingType = std::clamp(type, 0, 13);
    if (m_type == TkvImgType::itisaTexture && m_fillingType != kDiscreteTiled)
        m_useMask = false;
}

// --- border widths --------------------------------------------------------------------------

int RegionSelection::w1() const { return m_maskRect.width() / m_states - 1; }
// With a mask, the height is halved first. For example, height 20 with a mask gives 20 / 2 - 1 =
// 9.
int RegionSelection::h1() const { return m_maskRect.height() / (m_useMask ? 2 : 1) - 1; }

void RegionSelection::setBorderWidth(Edge edge, int value) {
    value = std::max(0, value);
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // first limits the edited edge's own axis, and second limits the other axis, which only
    // matters when all edges share one width.
    const int first = horizontal ? w1() : h1();
    const int second = horizontal ? h1() : w1();
    if (m_allEdges) {
        // With all edges, a value over a limit drops to half that limit. For example, with w1 9,
        // h1 19 and value 12, 12 > 9 gives 4, which fits 19, so all four widths become 4.
        if (value > first)
            value = first / 2;
        if (value > second)
            value = second / 2;
        value = std::max(0, value);
        m_borders.fill(value);
        return;
    }
    // One edge is clamped to its axis limit, and the opposite edge shrinks so the pair fits. For
    // example, with a limit of 9 and Right 6, setting Left to 5 makes Right 4.
    value = std::max(0, std::min(value, first));
    const int self = static_cast<int>(edge);
    const int other = static_cast<int>(horizontal ? (edge == Edge::Left ? Edge::Right : Edge::Left)
                                                  : (edge == Edge::Top ? Edge::Bottom : Edge::Top));
    m_borders[self] = value;
    if (value + m_borders[other] > first)
        m_borders[other] = std::max(0, first - value);
}

std::optional<Guides> RegionSelection::guides() const {
    const int mw = m_maskRect.width();
    const int mh = m_maskRect.height();
    // Nothing is drawn for an empty rectangle or one of a single pixel.
    if (mw <= 0 || mh <= 0 || (mw <= 1 && mh <= 1))
        return std::nullopt;
    const int f = m_scale;
    const int left = m_selectedRect.Left;
    const int top = m_selectedRect.Top;
    // The first state's last cell, so that the lines fall on cell edges for any state count.
    const int w = (mw / m_states - 1) * f;
    const int h = (mh / (m_useMask ? 2 : 1) - 1) * f;
    // Each line runs four cells past the rectangle at both ends.
    const int o = 4 * f;
    const int wl = borderWidth(Edge::Left), wt = borderWidth(Edge::Top);
    const int wr = borderWidth(Edge::Right), wb = borderWidth(Edge::Bottom);
    Guides g;
    g.top = {left - o, top + wt * f, left + w + o, top + wt * f};
    // h is the top of the last cell of the first state, so the line steps back wb - 1 cells. Width
    // 1 lands on that cell's top edge, and width 0 lands one cell lower, on its bottom edge.
    g.bottom = {left - o, top + h - (wb - 1) * f, left + w + o, top + h - (wb - 1) * f};
    g.left = {left + wl * f, top - o, left + wl * f, top + h + o};
    g.right = {left + w - (wr - 1) * f, top - o, left + w - (wr - 1) * f, top + h + o};
    return g;
}

// --- the value -----------------------------------------------------------------------------

void RegionSelection::fillFromValue(std::string_view value, int defImgCount) {
    skin_format::CanonicalMask mask;
    // "N/A" marks a key without an image; it is no file name.
    if (!value.empty() && value != "N/A")
        mask = skin_format::readCanonicalMask(skin_format::NormalizeMaskValue(value));
    if (m_isExternal)
        setMaskRect({0, 0, m_imageWidth, m_imageHeight});
    else
        setMaskRect({mask.Left, mask.Top, mask.Right, mask.Bottom});
    // setStatesCount keeps the count in 1..4, whichever source wins.
    setStatesCount(defImgCount != 0 ? defImgCount : mask.ImageCount);
    // DrawMode is read both as a filling type index and as flag bits; buildValue writes back only
    // the reading that fits the image kind.
    m_fillingType = std::clamp(mask.DrawMode, 0, 13);
    m_useMask = mask.MaskType == 1;
    stretch = (mask.DrawMode & skin_format::kDrawStretch) != 0;
    activeOnly = (mask.DrawMode & skin_format::kDrawActiveOnly) != 0;
    centerFilling = (mask.DrawMode & skin_format::kDrawFillCentre) != 0;
    allowScaling = (mask.DrawMode & skin_format::kDrawNoRescale) == 0;
    m_borders = {mask.WL, mask.WT, mask.WR, mask.WB};
    // The "all edges" box starts ticked only when all four widths are equal.
    m_allEdges = mask.WL == mask.WT && mask.WT == mask.WR && mask.WR == mask.WB;
}

std::optional<std::string> RegionSelection::buildValue(bool translucentInRect, std::string_view fileName) const {
    skin_format::CanonicalMask mask;
    mask.Left = m_maskRect.Left;
    mask.Top = m_maskRect.Top;
    mask.Right = m_maskRect.Right;
    mask.Bottom = m_maskRect.Bottom;
    mask.WL = m_borders[0];
    mask.WT = m_borders[1];
    mask.WR = m_borders[2];
    mask.WB = m_borders[3];
    mask.ImageCount = m_states;
    // An image that carries its own alpha is blended by it, never through a mask half.
    mask.MaskType = m_useMask && !translucentInRect ? 1 : 0;
    mask.ImgType = m_type;
    // Textures store their filling type as DrawMode. Other kinds store the draw flags, plus the
    // own-alpha flag when the rectangle holds translucent pixels.
    if (m_type == TkvImgType::itisaTexture) {
        mask.DrawMode = m_fillingType;
    } else {
        mask.DrawMode = (stretch ? skin_format::kDrawStretch : 0) | (activeOnly ? skin_format::kDrawActiveOnly : 0) |
                        (centerFilling ? skin_format::kDrawFillCentre : 0) |
                        (allowScaling ? 0 : skin_format::kDrawNoRescale) |
                        (translucentInRect ? skin_format::kDrawOwnAlpha : 0);
    }
    // The file name is stored in upper case, matching chosenFileName.
    mask.FileName = skin_format::upperAscii(fileName);
    return skin_format::writeCanonicalMask(mask);
}

void addCustomColour(std::vector<std::string>& list, std::uint32_t colour) {
    char text[8];
    // Only the low 24 bits are printed, as six upper-case hex digits; with the terminating NUL
    // they fit the 8-byte buffer.
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    const auto white = std::find(list.begin(), list.end(), "FFFFFF");
    if (white != list.end())
        *white = text;
    else if (list.size() <= 17)
        list.emplace_back(text);
    else
        list[0] = text;
}

} // namespace skin_editor::regions
