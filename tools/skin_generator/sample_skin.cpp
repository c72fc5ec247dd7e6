/*
 * Builds a whole sample skin model from a Theme in two passes. The first pass registers every
 * picture through PictureBuilder. Each picture has a size, a state count, a draw mode, stretch
 * margins and a draw callback, and the builder returns the number the model assigns to it. The
 * second pass fills named sections with keys, colours and mask references that use those numbers,
 * so each picture must be added before a section points at it. The draw callbacks are lambdas that
 * copy the theme's colours, so they can paint each state after this function returns; the state
 * they receive is 0 for normal, 1 for hot and 2 for pressed. Small helpers compose the recurring
 * shapes and set the recurring section keys.
 */
#include "tools/skin_generator/sample_skin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace skin_generator {

namespace {

using skin_format::TkvImgType;

// Draw modes of border pictures (stretch 1, active states only 2, fill centre 4, own alpha 16).
constexpr int kFramed = 1 | 4 | 16;           // stretched, filled, blended by its alpha
// Adds the active-only bit 2 to kFramed. Every picture using it (tool, web, combo, scroll,
// menu-item and check-box-area) paints nothing in its draw function when the state is 0.
constexpr int kFramedActive = 1 | 2 | 4 | 16; // the same, shown only when hot or pressed
// Lacks the fill bit 4, so only the margins are drawn. The shadow, column headers, single lines
// and the hint border use it, and their middles are left to the section's colour or gradient.
constexpr int kOutline = 1 | 16;              // stretched edges, centre left to the background
// Stretched and filled but without bit 16, so the picture is laid opaque. Only the scroll tracks
// use it, and they paint their whole 12 x 16 box in every state.
constexpr int kOpaqueFilled = 1 | 4;
// Stretched edges alone, with no centre and no own alpha; the panel outline and the form frame use
// it.
constexpr int kStretchedEdges = 1;
// Bit 16 alone: glyphs and glows are placed without stretching and blended by their own alpha.
constexpr int kGlyphAlpha = 16;
// No bits, so textures are repeated rather than stretched, which is why the grain and the dot
// grips are drawn as small tiles.
constexpr int kTextureTiled = 0;

// Title-button glows reach this far past the button.
constexpr float kGlowMargin = 6;
// The form's shadow picture: the window lies these distances inside it, its corners
// (kShadowEdge) are kept and the one pixel between them stretched.
constexpr float kShadowLeft = 16, kShadowTop = 13, kShadowRight = 16, kShadowBottom = 19;
// The corners kept on every side. 24 + 1 + 24 gives the 49-pixel kShadowBox, so exactly one row
// and one column stretch with the window.
constexpr int kShadowEdge = 24;
// The window inside the box is 49 - 16 - 16 = 17 wide and 49 - 13 - 19 = 17 high, so the shadow
// has 6 more pixels below the window than above it.
constexpr float kShadowBox = 2 * kShadowEdge + 1;

using Draw = std::function<void(Canvas&, int)>;
using Named = std::pair<const char*, int>;

// Adds pictures of the three kinds to a model.
struct PictureBuilder {
    // Every picture is appended to this model; the builder holds only the reference, so the model
    // must outlive it.
    SkinModel& model;

    // Fills a nine-part border picture whose wl, wt, wr and wb are the left, top, right and bottom
    // margins. The returned number is what model.addPicture hands back, and sections later pass it
    // to mask(). The orientation lets one draw function serve several sides.
    int border(std::string id, float w, float h, int states, int drawMode, int wl, int wt, int wr,
               int wb, Draw draw, Orientation orientation = Orientation::Normal) {
        MaskPicture p;
        p.id = std::move(id);
        p.stateW = w;
        p.stateH = h;
        p.states = states;
        p.type = TkvImgType::itisaBorder;
        p.drawMode = drawMode;
        p.WL = wl;
        p.WT = wt;
        p.WR = wr;
        p.WB = wb;
        p.orientation = orientation;
        p.draw = std::move(draw);
        return model.addPicture(std::move(p));
    }

    // Glyphs carry no margins and always use kGlyphAlpha; only the size, state count, orientation
    // and draw function vary.
    int glyph(std::string id, float w, float h, int states, Draw draw,
              Orientation orientation = Orientation::Normal) {
        MaskPicture p;
        p.id = std::move(id);
        p.stateW = w;
        p.stateH = h;
        p.states = states;
        p.type = TkvImgType::itisaGlyph;
        p.drawMode = kGlyphAlpha;
        p.orientation = orientation;
        p.draw = std::move(draw);
        return model.addPicture(std::move(p));
    }

    // A picture with its own alpha that is laid over others (glows, the form's shadow).
    int overlay(std::string id, float w, float h, int states, TkvImgType type, int drawMode, int edge,
                Draw draw) {
        // Unlike border(), the caller picks the picture type (the glows pass itisaPngGlyph, the
        // shadow itisaGlow), and one edge value sets all four margins.
        MaskPicture p;
        p.id = std::move(id);
        p.stateW = w;
        p.stateH = h;
        p.states = states;
        p.type = type;
        p.drawMode = drawMode;
        p.WL = p.WT = p.WR = p.WB = edge;
        p.draw = std::move(draw);
        return model.addPicture(std::move(p));
    }

    // Textures always get one state and kTextureTiled, so their draw functions ignore the state
    // argument.
    int texture(std::string id, float w, float h, Draw draw) {
        MaskPicture p;
        p.id = std::move(id);
        p.stateW = w;
        p.stateH = h;
        p.states = 1;
        p.type = TkvImgType::itisaTexture;
        p.drawMode = kTextureTiled;
        p.draw = std::move(draw);
        return model.addPicture(std::move(p));
    }
};

// Three values, one per state.
template <typename T> const T& pick(int state, const T& normal, const T& hot, const T& pressed) {
    // Any state other than 0 or 1 selects pressed, so a three-state picture maps 0, 1 and 2 to
    // normal, hot and pressed.
    return state == 0 ? normal : state == 1 ? hot : pressed;
}

// A rounded face with a one-pixel border, both shaded from top to bottom.
void raisedFace(Canvas& c, float x, float y, float w, float h, float r, Rgba borderTop,
                Rgba borderBottom, Rgba faceTop, Rgba faceBottom, Rgba highlight) {
    // The outer rounded shape is filled with the border gradient first. The face drawn one pixel
    // inside then covers all but a one-pixel ring, so the order of these fills matters.
    c.fill(roundRect(x, y, w, h, r), vertical(y, borderTop, y + h, borderBottom));
    // The inner radius drops by one to stay concentric with the outer edge and is clamped at zero,
    // so r = 0 or 0.5 gives square inner corners instead of a negative radius.
    const Shape inner = roundRect(x + 1, y + 1, w - 2, h - 2, std::max(r - 1, 0.0f));
    c.fill(inner, vertical(y + 1, faceTop, y + h - 1, faceBottom));
    // A highlight with zero alpha skips this step; the pressed button passes kTransparent for
    // exactly that. Otherwise a one-pixel row at y + 1 is clipped to the inner shape so it follows
    // the rounded corners.
    if (highlight.a > 0)
        c.fill(intersect(inner, box(x, y + 1, w, 1)), highlight);
}

// A field: flat fill inside a one-pixel border.
void field(Canvas& c, float x, float y, float w, float h, float r, Rgba fill, Rgba borderTop,
           Rgba borderBottom) {
    // Uses the same layering as raisedFace: the border gradient first, then a flat fill one pixel
    // in, with the radius reduced by one and clamped at zero.
    c.fill(roundRect(x, y, w, h, r), vertical(y, borderTop, y + h, borderBottom));
    c.fill(roundRect(x + 1, y + 1, w - 2, h - 2, std::max(r - 1, 0.0f)), fill);
}

// The small filled arrow of scroll and up-down buttons, pointing up in a 9 x 9 box.
Shape arrowUp() {
    // The apex is at (4.5, 2.6) and the base runs from (1, 6.4) to (8, 6.4), all inside the 9 x 9
    // glyph.
    const Shape tri = polygon({4.5f, 2.6f, 8.0f, 6.4f, 1.0f, 6.4f});
    // Shapes return a value below zero inside, as the shadow code tests, and the glow code uses
    // that value as a distance. Lowering it by 0.15 therefore grows the triangle outward by 0.15
    // on every side.
    return [tri](float x, float y) { return tri(x, y) - 0.15f; };
}

// A chevron pointing down, centred at (cx, cy), half as high as wide.
Shape chevronDown(float cx, float cy, float halfWidth, float width) {
    // The three points are the left end, the bottom tip and the right end. For the combo arrow, cx
    // = cy = 6 and halfWidth = 3.5 give (2.5, 4.25), (6, 7.75) and (9.5, 4.25): a stroke 7 wide
    // and 3.5 high.
    return polyline({cx - halfWidth, cy - halfWidth / 2, cx, cy + halfWidth / 2, cx + halfWidth,
                     cy - halfWidth / 2},
                    width);
}

// Points along an arc; angles in degrees, counter-clockwise, y pointing down on screen.
std::vector<float> arcPoints(float cx, float cy, float r, float fromDeg, float toDeg, int steps) {
    // Produces steps + 1 points as x, y pairs at equal angular spacing, with both ends included.
    std::vector<float> points;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * 3.14159265f / 180.0f;
        points.push_back(cx + r * std::cos(a));
        // Subtracting the sine turns counter-clockwise maths into screen space. The help symbol's
        // arc runs from 160 to -50 degrees over 10 steps of 21 degrees each. It starts up and left
        // of the centre and ends down and right, near (cx + 0.64 r, cy + 0.77 r).
        points.push_back(cy - r * std::sin(a));
    }
    return points;
}

// The symbols titleSymbol can draw; each title-button picture is built with one of them.
enum class TitleSymbol { Close, Max, Min, Restore, Help, User };

// A title-button symbol of size s (10 for the big buttons, 8 for the small) centred at (cx, cy).
void titleSymbol(Canvas& c, TitleSymbol symbol, float cx, float cy, float s, Rgba colour) {
    // (x0, y0) is the top-left corner of the s x s square the symbol fills, and every case places
    // itself relative to it or to the centre.
    const float x0 = cx - s / 2;
    const float y0 = cy - s / 2;
    switch (symbol) {
    case TitleSymbol::Close: {
        // Two capsules 1.15 wide run along both diagonals, pulled in by half a pixel so their
        // rounded ends stay inside the square.
        const float inset = 0.5f;
        c.fill(unite(capsule(x0 + inset, y0 + inset, x0 + s - inset, y0 + s - inset, 1.15f),
                     capsule(x0 + s - inset, y0 + inset, x0 + inset, y0 + s - inset, 1.15f)),
               colour);
        break;
    }
    case TitleSymbol::Max:
        // A one-pixel ring along the inside of the rounded square.
        c.fill(innerStroke(roundRect(x0, y0, s, s, 1.5f), 1.0f), colour);
        break;
    case TitleSymbol::Min:
        // A one-pixel bar across the full width, whose top edge lies on the centre line.
        c.fillRect(x0, cy, s, 1, colour);
        break;
    case TitleSymbol::Restore: {
        // Two squares s - d wide, offset by d = 0.2 s. For s = 10, d = 2 and each square is 8 x 8,
        // the front one low-left and the back one high-right.
        const float d = s * 0.2f;
        const Shape front = roundRect(x0, y0 + d, s - d, s - d, 1.5f);
        const Shape back = roundRect(x0 + d, y0, s - d, s - d, 1.5f);
        // Removes the whole front square from the back ring, so the back window is hidden where
        // the front one covers it.
        c.fill(unite(innerStroke(front, 1.0f), subtract(innerStroke(back, 1.0f), front)), colour);
        break;
    }
    case TitleSymbol::User: // three dots: the button that opens a window's own menu
        // Dots sit at cx - 0.36 s, cx and cx + 0.36 s; for s = 10 they are 3.6 apart with radius
        // 1.35.
        for (float dx : {-0.36f, 0.0f, 0.36f})
            c.fill(circle(cx + dx * s, cy, s * 0.11f + 0.25f), colour);
        break;
    case TitleSymbol::Help: {
        // The hook is an arc of radius 0.27 s around a point 0.32 s below the top, followed by a
        // straight stem.
        const float r = s * 0.27f;
        const float qy = y0 + s * 0.32f;
        std::vector<float> points = arcPoints(cx, qy, r, 160, -50, 10);
        points.push_back(cx);
        // Joins the arc's end to a point just below the arc centre, and the stem then continues
        // down to 0.72 s. The dot at 0.95 s sits below it with a gap.
        points.push_back(qy + r * 1.05f);
        points.push_back(cx);
        points.push_back(y0 + s * 0.72f);
        c.fill(unite(polyline(points, 1.15f), circle(cx, y0 + s * 0.95f, 0.8f)), colour);
        break;
    }
    }
}

// A value of the tiled dialog texture: a fixed hash of the device pixel, so it tiles seamlessly.
float grainAt(int x, int y) {
    // Unsigned arithmetic wraps modulo 2^32 by the language's rules, so large or negative
    // coordinates still give a defined hash, and the same pixel always yields the same value.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 16 bits, scales them to 0..1 and centres the result, so the value lies in
    // -0.5..0.5.
    return float(h & 0xFFFF) / 65535.0f - 0.5f;
}

// The sections' state colours; USESTATE2 makes the pressed keys count.
void stateColours(SkinSection& s, Rgba c0, Rgba c1, Rgba c2, Rgba f0, Rgba f1, Rgba f2) {
    // Always declares three states and sets the pressed flag. The six colours are the backgrounds
    // and then the fonts, each in normal, hot, pressed order.
    s.set("STATES", 3).set("USESTATE2", 1);
    s.colour("COLOR", c0).colour("HOTCOLOR", c1).colour("COLOR2", c2);
    s.colour("FONTCOLOR", f0).colour("HOTFONTCOLOR", f1).colour("FONTCOLOR2", f2);
}

void seeThrough(SkinSection& s) {
    // Sets all three transparency keys to 100. It is used on sections whose border picture should
    // show what lies behind its rounded corners, as noted at the menu item.
    s.set("TRANSPARENCY", 100).set("HOTTRANSPARENCY", 100).set("TRANSPARENCY2", 100);
}

void gradient(SkinSection& s, const std::string& key, const std::string& percentKey, Rgba top,
              Rgba bottom) {
    // Writes a two-stop gradient under key, with top at 0 and bottom at 100, and sets the matching
    // percent key to 100. Callers pass each state's key pair in turn.
    s.set(key, gradientText({{top, 0}, {bottom, 100}})).set(percentKey, 100);
}

std::string alphaColourText(Rgba c) {
    // ORs 0xFF000000 over skinColour's value, setting the top eight bits, and writes the whole
    // 32-bit number in decimal, the form the button colour keys take.
    return std::to_string(0xFF000000u | skinColour(c));
}

} // namespace

SkinModel buildSampleSkin(const Theme& t) {
    // The model is filled in place and returned by value at the end.
    SkinModel m;
    PictureBuilder pb{m};

    // Link text must stay readable on charcoal, where the accent itself is too dark.
    const Rgba link = t.dark ? rgb(0x74A6F5) : t.accent;
    // Dark themes use fixed light blues for links; light themes use the theme's own accent and
    // pressed accent.
    const Rgba linkHot = t.dark ? rgb(0x9BBFF8) : t.accentPressed;
    // Shared by the tabs and the page control, so their edges meet in one tone.
    const Rgba pageBorder = mix(t.separator, t.borderTop, 0.6f);
    // The outline of unchecked boxes and radios in their normal state.
    const Rgba boxBorder = t.dark ? rgb(0x7D848E) : rgb(0x9AA3AF);
    // The unfilled part of the track-bar channel.
    const Rgba channel = t.dark ? rgb(0x43474E) : rgb(0xD3D8DF);

    // --- Pictures ------------------------------------------------------------------
    const int button = pb.border("button", 24, 24, 3, kFramed, 5, 5, 5, 5, [=](Canvas& c, int s) {
        // The [=] capture copies the theme into each draw function, so the callbacks still work
        // after this function returns. The pressed state loses its top highlight.
        raisedFace(c, 0, 0, 24, 24, 4, pick(s, t.borderTop, t.borderHotTop, t.borderPressed),
                   pick(s, t.borderBottom, t.borderHotBottom, t.borderPressed),
                   pick(s, t.faceTop, t.hotTop, t.pressedTop),
                   pick(s, t.faceBottom, t.hotBottom, t.pressedBottom),
                   s == 2 ? kTransparent : t.highlight);
    });
    const int speed =
        pb.border("speedbutton", 22, 22, 3, kFramed, 4, 4, 4, 4, [=](Canvas& c, int s) {
            // The speed button's gradient starts halfway between the face colours, giving a
            // flatter face than the push button, and it never gets a highlight.
            const Rgba top = pick(s, t.faceTop, t.hotTop, t.pressedTop);
            const Rgba bottom = pick(s, t.faceBottom, t.hotBottom, t.pressedBottom);
            raisedFace(c, 0, 0, 22, 22, 3, pick(s, t.borderTop, t.borderHotTop, t.borderPressed),
                       pick(s, t.borderBottom, t.borderHotBottom, t.borderPressed),
                       mix(top, bottom, 0.5f), bottom, kTransparent);
        });
    const int tool =
        pb.border("toolbutton", 22, 22, 3, kFramedActive, 5, 5, 5, 5, [=](Canvas& c, int s) {
            // The normal state paints nothing; with kFramedActive that state is not shown anyway.
            if (s > 0)
                c.fill(roundRect(0, 0, 22, 22, 4), pick(s, kTransparent, t.tintHot, t.tintPressed));
        });
    const int web =
        pb.border("webbutton", 22, 22, 3, kFramedActive, 5, 5, 5, 5, [=](Canvas& c, int s) {
            // Hot uses the soft accent at 70% alpha, pressed uses it at full alpha.
            if (s > 0)
                c.fill(roundRect(0, 0, 22, 22, 4),
                       s == 1 ? withAlpha(t.accentSoft, 0.7f) : t.accentSoft);
        });
    const int checkboxHover =
        pb.border("checkbox-area", 22, 22, 3, kFramedActive, 5, 5, 5, 5, [=](Canvas& c, int s) {
            // Scales the hover tint's own alpha by 0.6 when hot and keeps it as is when pressed.
            if (s > 0)
                c.fill(roundRect(0, 0, 22, 22, 4),
                       withAlpha(t.tintHot, t.tintHot.a * (s == 1 ? 0.6f : 1.0f)));
        });
    const int edit = pb.border("edit", 24, 24, 3, kFramed, 4, 4, 4, 4, [=](Canvas& c, int s) {
        // The normal state uses the theme's field borders, one colour above and another below.
        if (s == 0) {
            field(c, 0, 0, 24, 24, 3, t.field, t.fieldBorder, t.fieldBorderBottom);
            return;
        }
        // Hot and pressed replace both border edges with the accent. Pressed also adds a 30%
        // accent ring just inside, giving a two-pixel accent edge.
        field(c, 0, 0, 24, 24, 3, t.field, t.accent, t.accent);
        if (s == 2)
            c.fill(innerStroke(roundRect(1, 1, 22, 22, 2), 1), withAlpha(t.accent, 0.3f));
    });
    const int comboButton =
        pb.border("combobutton", 18, 22, 3, kFramedActive, 5, 5, 5, 5, [=](Canvas& c, int s) {
            // A 14 x 18 tint inset by 2 pixels in the 18 x 22 picture.
            if (s > 0)
                c.fill(roundRect(2, 2, 14, 18, 3), pick(s, kTransparent, t.tintHot, t.tintPressed));
        });
    const int comboGlyph = pb.glyph("combo-arrow", 12, 12, 3, [=](Canvas& c, int s) {
        // A 7-wide chevron centred in the 12 x 12 glyph, coloured per state.
        c.fill(chevronDown(6, 6, 3.5f, 1.4f), pick(s, t.glyph, t.glyphHot, t.glyphPressed));
    });
    const int panel = pb.border("panel", 8, 8, 3, kStretchedEdges, 1, 1, 1, 1, [=](Canvas& c, int) {
        // A one-pixel outline, the same in all three states; the state argument is ignored.
        c.fill(innerStroke(box(0, 0, 8, 8), 1), t.separator);
    });
    const int groupbox = pb.border("groupbox", 24, 24, 3, kFramed, 5, 5, 5, 5, [=](Canvas& c, int) {
        // A faint white wash, 2.5% on dark themes and 45% on light ones, followed by a one-pixel
        // outline.
        c.fill(roundRect(0, 0, 24, 24, 4), t.dark ? rgb(0xFFFFFF, 0.025f) : rgb(0xFFFFFF, 0.45f));
        c.fill(innerStroke(roundRect(0, 0, 24, 24, 4), 1), mix(t.separator, t.borderTop, 0.4f));
    });

    // Tabs are drawn pointing up and turned for the other sides; the pressed state is the
    // selected tab, which joins its page. A row's first and last tabs round their outer
    // corner only, the middle ones none, so a row reads as one strip.
    const auto tabDraw = [=](float leading, float trailing) {
        // leading and trailing are the top-left and top-right radii; the bottom corners are always
        // square.
        return [=](Canvas& c, int s) {
            // The shape is 30 high in a 24-high picture, so its lower edge lies outside and the
            // stroke below leaves the tab open at the bottom.
            const Shape shape = roundRect(0, 0, 24, 30, leading, trailing, 0, 0);
            c.fill(shape, pick(s, t.panel, mix(t.panel, t.page, 0.6f), t.page));
            c.fill(innerStroke(shape, 1), pageBorder);
            // The selected tab gets a 2-pixel accent band at its top. The other tabs get a
            // separator on their last row; the selected tab has no such line, so it joins the
            // page.
            if (s == 2)
                c.fill(intersect(shape, box(0, 0, 24, 2)), t.accent);
            else
                c.fillRect(0, 23, 24, 1, pageBorder);
        };
    };
    struct TabSide {
        const char* name;
        Orientation orientation;
        int wl, wt, wr, wb;
    };
    // Each side names its section, how the upward-drawn tab is turned, and its margins. The
    // 2-pixel margin always sits on the side that meets the page: bottom for TOP, top for BOTTOM,
    // right for LEFT and left for RIGHT.
    const TabSide tabSides[] = {{"TOP", Orientation::Normal, 5, 5, 5, 2},
                                {"BOTTOM", Orientation::FlipVertical, 5, 2, 5, 5},
                                {"LEFT", Orientation::Transpose, 5, 5, 2, 5},
                                {"RIGHT", Orientation::TransposeFlip, 2, 5, 5, 5}};
    struct TabPlace {
        const char* suffix;
        float leading, trailing;
    };
    // The empty suffix is a lone tab, rounded on both corners. FIRST rounds the leading corner,
    // LAST the trailing one and MIDDLE neither.
    const TabPlace tabPlaces[] = {{"", 4, 4}, {"FIRST", 4, 0}, {"MIDDLE", 0, 0}, {"LAST", 0, 4}};
    // Pairs each section name with its picture number. It is filled here and read when the TAB
    // sections are made; four sides times four places give 16 entries.
    std::vector<std::pair<std::string, int>> tabPictures;
    for (const TabSide& side : tabSides)
        for (const TabPlace& place : tabPlaces) {
            std::string id = "tab-" + std::string(side.name) + place.suffix;
            // Picture ids are the lowercased section names behind 'tab-'. Side TOP with FIRST
            // gives the id 'tab-topfirst' and the section 'TABTOPFIRST'.
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char ch) { return std::tolower(ch); });
            tabPictures.emplace_back("TAB" + std::string(side.name) + place.suffix,
                                     pb.border(id, 24, 24, 3, kFramed, side.wl, side.wt, side.wr, side.wb,
                                               tabDraw(place.leading, place.trailing), side.orientation));
        }
    const int pageControl =
        pb.border("pagecontrol", 24, 24, 3, kFramed, 5, 5, 5, 5, [=](Canvas& c, int) {
            // Square at the top, where the tabs join it.
            c.fill(roundRect(0, 0, 24, 24, 0, 0, 4, 4), pageBorder);
            // The page colour, drawn one pixel inside, covers all but the border. Only the bottom
            // corners are rounded: 4 outside and 3 inside.
            c.fill(roundRect(1, 1, 22, 22, 0, 0, 3, 3), t.page);
        });

    // Scroll bars: a flat track, a pill thumb with room around it, hover-only buttons.
    const Draw trackDraw = [=](Canvas& c, int s) {
        // The track fills its whole box in every state, and kOpaqueFilled lays it without alpha.
        c.fill(box(0, 0, 12, 16), pick(s, t.track, t.trackHot, t.trackPressed));
    };
    const int trackH = pb.border("scrolltrack-h", 12, 16, 3, kOpaqueFilled, 2, 2, 2, 2, trackDraw);
    // The horizontal drawing turned by Transpose serves the vertical bar, so one function drives
    // both.
    const int trackV = pb.border("scrolltrack-v", 12, 16, 3, kOpaqueFilled, 2, 2, 2, 2, trackDraw,
                                 Orientation::Transpose);
    const Draw thumbDraw = [=](Canvas& c, int s) {
        // A 22 x 8 pill in a 24 x 16 picture, with room on all sides. The side margins of 6 cover
        // its rounded ends, which span columns 1 to 5.
        c.fill(roundRect(1, 4, 22, 8, 4), pick(s, t.thumb, t.thumbHot, t.thumbPressed));
    };
    const int thumbH = pb.border("scrollthumb-h", 24, 16, 3, kFramed, 6, 5, 6, 5, thumbDraw);
    // The vertical thumb swaps its margins along with the drawing, since Transpose exchanges width
    // and height.
    const int thumbV = pb.border("scrollthumb-v", 24, 16, 3, kFramed, 5, 6, 5, 6, thumbDraw,
                                 Orientation::Transpose);
    const int scrollButton =
        pb.border("scrollbutton", 16, 16, 3, kFramedActive, 5, 5, 5, 5, [=](Canvas& c, int s) {
            if (s > 0)
                c.fill(roundRect(2, 2, 12, 12, 3), pick(s, kTransparent, t.tintHot, t.tintPressed));
        });
    const Draw arrowDraw = [=](Canvas& c, int s) {
        // One upward arrow serves all four directions through orientation.
        c.fill(arrowUp(), pick(s, t.glyph, t.glyphHot, t.glyphPressed));
    };
    const int arrowUpPic = pb.glyph("arrow-up", 9, 9, 3, arrowDraw);
    const int arrowDownPic = pb.glyph("arrow-down", 9, 9, 3, arrowDraw, Orientation::FlipVertical);
    const int arrowLeftPic = pb.glyph("arrow-left", 9, 9, 3, arrowDraw, Orientation::Transpose);
    const int arrowRightPic =
        pb.glyph("arrow-right", 9, 9, 3, arrowDraw, Orientation::TransposeFlip);
    const int upDown = pb.border("updown", 16, 12, 3, kFramed, 3, 3, 3, 3, [=](Canvas& c, int s) {
        // A smaller raised face than the push button: radius 2, margins of 3 and no highlight.
        raisedFace(c, 0, 0, 16, 12, 2, pick(s, t.borderTop, t.borderHotTop, t.borderPressed),
                   pick(s, t.borderBottom, t.borderHotBottom, t.borderPressed),
                   pick(s, t.faceTop, t.hotTop, t.pressedTop),
                   pick(s, t.faceBottom, t.hotBottom, t.pressedBottom), kTransparent);
    });

    // Column headers: lines only, the shading comes from the section's gradients.
    const int header = pb.border("colheader", 16, 22, 3, kOutline, 0, 5, 2, 5, [=](Canvas& c, int) {
        // A short divider on the right edge, rows 4 to 17, plus a bottom line. The right margin of
        // 2 keeps the divider column from stretching.
        c.fillRect(15, 4, 1, 14, t.separator);
        c.fillRect(0, 21, 16, 1, t.separator);
    });

    // Window frame and bars.
    const int form =
        pb.border("form", 12, 12, 3, kStretchedEdges, 4, 4, 4, 4, [=](Canvas& c, int s) {
            // Fills the window colour, then a one-pixel frame: the inactive colour for state 0 and
            // the active colour for the others.
            c.fill(box(0, 0, 12, 12), t.window);
            c.fill(innerStroke(box(0, 0, 12, 12), 1), s == 0 ? t.frameInactive : t.frameActive);
        });
    const int lineBottom = pb.border("line-bottom", 8, 8, 3, kOutline, 0, 0, 0, 1,
                                     [=](Canvas& c, int) { c.fillRect(0, 7, 8, 1, t.separator); });
    const int lineTop = pb.border(
        "line-top", 8, 8, 3, kOutline, 0, 1, 0, 0,
        [=](Canvas& c, int) { c.fillRect(0, 7, 8, 1, t.separator); }, Orientation::FlipVertical);
    const int hint = pb.border("hint", 8, 8, 3, kOutline, 1, 1, 1, 1, [=](Canvas& c, int) {
        c.fill(innerStroke(box(0, 0, 8, 8), 1), t.hintBorder);
    });
    const int menuItem =
        pb.border("menuitem", 24, 22, 3, kFramedActive, 8, 5, 8, 5, [=](Canvas& c, int s) {
            // A pill inset 3 pixels at the sides and 1 at top and bottom. The 8-pixel side margins
            // keep its rounded ends whole when the item stretches.
            if (s > 0)
                c.fill(roundRect(3, 1, 18, 20, 4), s == 1 ? t.accentSoft : t.accentSoftHot);
        });
    // Lines stand alone on menus and panels: the border tone, so they show at 96 ppi too.
    const Draw lineDraw = [=](Canvas& c, int) { c.fillRect(0, 2, 8, 1, t.borderTop); };
    // One state only. The line sits on row 2, the single row between the 2-pixel top and bottom
    // margins; the vertical separator uses the transposed twin.
    const int menuLine = pb.border("separator-h", 8, 5, 1, kFramed, 0, 2, 0, 2, lineDraw);
    const int dividerV =
        pb.border("separator-v", 8, 5, 1, kFramed, 2, 0, 2, 0, lineDraw, Orientation::Transpose);

    // Progress and selection.
    const int gauge = pb.border("gauge", 12, 12, 3, kFramed, 4, 4, 4, 4, [=](Canvas& c, int) {
        // A flat field with separator-coloured borders and a fixed tone per theme; every state
        // looks the same.
        field(c, 0, 0, 12, 12, 3, t.dark ? rgb(0x1F2124) : rgb(0xE6E9ED), t.separator, t.separator);
    });
    const Draw progressDraw = [=](Canvas& c, int s) {
        const Rgba base = pick(s, t.accent, t.accentHot, t.accentPressed);
        const Shape shape = roundRect(0, 0, 12, 12, 3);
        // The top is lightened 14% toward white and fades to the state's accent at the bottom.
        c.fill(shape, vertical(0, mix(base, rgb(0xFFFFFF), 0.14f), 12, base));
        // A one-pixel sheen on row 1, clipped to the rounded shape.
        c.fill(intersect(shape, box(0, 1, 12, 1)), rgb(0xFFFFFF, 0.18f));
    };
    const int progressH = pb.border("progress-h", 12, 12, 3, kFramed, 4, 4, 4, 4, progressDraw);
    const int progressV = pb.border("progress-v", 12, 12, 3, kFramed, 4, 4, 4, 4, progressDraw,
                                    Orientation::Transpose);
    const int selection =
        pb.border("selection", 16, 16, 3, kFramed, 4, 4, 4, 4, [=](Canvas& c, int s) {
            // The normal state uses the soft selection tone; hot and pressed use the full accent
            // shades.
            c.fill(roundRect(0, 0, 16, 16, 3), pick(s, t.selectionSoft, t.accent, t.accentPressed));
        });

    // Track bar and switch.
    const int trackChannel =
        pb.border("trackbar-channel", 10, 6, 1, kFramed, 3, 2, 3, 2,
                  [=](Canvas& c, int) { c.fill(roundRect(0, 1, 10, 4, 2), channel); });
    // The channel and its filled part share one geometry: a 4-high pill in a 6-high picture, with
    // one empty row above and below.
    const int trackFilled =
        pb.border("trackbar-filled", 10, 6, 1, kFramed, 3, 2, 3, 2,
                  [=](Canvas& c, int) { c.fill(roundRect(0, 1, 10, 4, 2), t.accent); });
    const int trackThumb = pb.glyph("trackbar-thumb", 18, 18, 3, [=](Canvas& c, int s) {
        // A ring of radius 8 in a border tone, a face of radius 7 over it, and an accent dot that
        // grows to 5 when hot and shrinks to 3.5 when pressed.
        c.fill(circle(9, 9, 8), t.dark ? t.borderBottom : t.borderTop);
        c.fill(circle(9, 9, 7), t.faceTop);
        c.fill(circle(9, 9, pick(s, 4.0f, 5.0f, 3.5f)),
               pick(s, t.accent, t.accentHot, t.accentPressed));
    });
    // One-pixel tick marks in the off-text tone, one for each direction.
    const int tickH =
        pb.glyph("tick-h", 1, 4, 1, [=](Canvas& c, int) { c.fillRect(0, 0, 1, 4, t.textOff); });
    const int tickV =
        pb.glyph("tick-v", 4, 1, 1, [=](Canvas& c, int) { c.fillRect(0, 0, 4, 1, t.textOff); });
    const int switchOff =
        pb.border("switch-off", 34, 18, 3, kFramed, 9, 8, 9, 8, [=](Canvas& c, int s) {
            // A radius of 9 on an 18-high picture makes the ends full half circles, and the side
            // margins of 9 keep them from stretching.
            const Shape pill = roundRect(0, 0, 34, 18, 9);
            c.fill(pill,
                   pick(s, t.field, t.dark ? mix(t.field, rgb(0xFFFFFF), 0.06f) : rgb(0xF3F5F8),
                        t.dark ? mix(t.field, rgb(0xFFFFFF), 0.03f) : rgb(0xE8EBEF)));
            // A bright outline on charcoal shouts; the dark skin's is nearer the track.
            const Rgba outline = t.dark ? mix(t.textDim, t.field, 0.35f) : t.textDim;
            c.fill(innerStroke(pill, 1),
                   pick(s, outline, mix(outline, t.text, 0.4f), mix(outline, t.text, 0.4f)));
        });
    const int switchOn =
        pb.border("switch-on", 34, 18, 3, kFramed, 9, 8, 9, 8, [=](Canvas& c, int s) {
            c.fill(roundRect(0, 0, 34, 18, 9), pick(s, t.accent, t.accentHot, t.accentPressed));
        });
    // The knob is painted into a square as high as the switch. On charcoal a white or
    // light grey knob glares, so the dark skin's knobs are toned down and sit on a soft
    // shadow that gives them depth instead of contrast.
    const auto knobShadow = [=](Canvas& c, float r) {
        // Only dark themes draw this shadow: a circle 0.9 larger than the knob, 0.6 below its
        // centre, at 28% black.
        if (t.dark)
            c.fill(circle(9, 9.6f, r + 0.9f), rgb(0x000000, 0.28f));
    };
    const int knobOff =
        pb.border("knob-off", 18, 18, 3, kFramed, 8, 8, 8, 8, [=](Canvas& c, int s) {
            // The off knob grows from 5 to 5.5 when hot and to 6 when pressed, and it blends
            // toward the text colour in both active states.
            const float r = pick(s, 5.0f, 5.5f, 6.0f);
            knobShadow(c, r);
            c.fill(circle(9, 9, r),
                   pick(s, t.knobOff, mix(t.knobOff, t.text, t.dark ? 0.25f : 0.4f),
                        mix(t.knobOff, t.text, t.dark ? 0.25f : 0.4f)));
        });
    // Dark themes use the theme's own on-knob colour; light themes use the text colour set on
    // accents.
    const Rgba knobOnFill = t.dark ? t.knobOn : t.accentText;
    const int knobOn = pb.border("knob-on", 18, 18, 3, kFramed, 8, 8, 8, 8, [=](Canvas& c, int s) {
        // Half a pixel larger than the off knob in each state. Only the hot state is lightened, by
        // 35% toward white.
        const float r = pick(s, 5.5f, 6.0f, 6.5f);
        knobShadow(c, r);
        c.fill(circle(9, 9, r), s == 1 ? mix(knobOnFill, rgb(0xFFFFFF), 0.35f) : knobOnFill);
    });

    // Check boxes and radio buttons: normal, hot, pressed.
    const auto checkBox = [&](float size, int kind) {
        // kind 0 is unchecked, 1 checked and 2 grayed. The outer lambda runs at once, so its
        // reference capture is used only during this call. The returned [=] lambda keeps copies of
        // size, kind and the colours.
        return [=](Canvas& c, int s) {
            // Boxes larger than 13 get radius 3, so 16 gets 3 and 12 gets 2.
            const float r = size > 13 ? 3.0f : 2.0f;
            const Shape shape = roundRect(1, 1, size - 2, size - 2, r);
            if (kind == 0) {
                // Unchecked boxes use the field colour, the soft accent when pressed, and an
                // outline that turns to the accent once hot.
                c.fill(shape, s == 2 ? t.accentSoft : t.field);
                c.fill(innerStroke(shape, 1), s == 0 ? boxBorder : t.accent);
                return;
            }
            c.fill(shape, pick(s, t.accent, t.accentHot, t.accentPressed));
            // The mark's coordinates are laid out for 16 and scaled. For 12, k = 0.75, so the tick
            // runs from (3, 6.15) to (5.03, 8.18) to (9, 3.98) at width 1.28.
            const float k = size / 16.0f;
            if (kind == 1)
                c.fill(polyline({4.0f * k, 8.2f * k, 6.7f * k, 10.9f * k, 12.0f * k, 5.3f * k},
                                1.7f * k),
                       t.accentText);
            else
                c.fill(capsule(4.6f * k, size / 2, size - 4.6f * k, size / 2, 1.8f * k),
                       t.accentText);
        };
    };
    const int boxUnchecked = pb.glyph("box-unchecked", 16, 16, 3, checkBox(16, 0));
    const int boxChecked = pb.glyph("box-checked", 16, 16, 3, checkBox(16, 1));
    const int boxGrayed = pb.glyph("box-grayed", 16, 16, 3, checkBox(16, 2));
    const int smallUnchecked = pb.glyph("small-unchecked", 12, 12, 3, checkBox(12, 0));
    const int smallChecked = pb.glyph("small-checked", 12, 12, 3, checkBox(12, 1));
    const int smallGrayed = pb.glyph("small-grayed", 12, 12, 3, checkBox(12, 2));
    const int radioUnchecked = pb.glyph("radio-unchecked", 16, 16, 3, [=](Canvas& c, int s) {
        // Radio buttons follow the unchecked box's colours on a circle of radius 7.
        const Shape shape = circle(8, 8, 7);
        c.fill(shape, s == 2 ? t.accentSoft : t.field);
        c.fill(innerStroke(shape, 1), s == 0 ? boxBorder : t.accent);
    });
    const int radioChecked = pb.glyph("radio-checked", 16, 16, 3, [=](Canvas& c, int s) {
        c.fill(circle(8, 8, 7), pick(s, t.accent, t.accentHot, t.accentPressed));
        // The inner dot grows to 3.2 when hot and shrinks to 2.4 when pressed.
        c.fill(circle(8, 8, pick(s, 2.8f, 3.2f, 2.4f)), t.accentText);
    });
    const int menuCheck = pb.glyph("menu-check", 16, 16, 1, [=](Canvas& c, int) {
        // The menu check has one state and uses the plain text colour.
        c.fill(polyline({4.0f, 8.3f, 6.8f, 11.0f, 12.2f, 5.2f}, 1.6f), t.text);
    });
    const int grip = pb.glyph("size-grip", 12, 12, 1, [=](Canvas& c, int) {
        // Six dots form a stepped triangle in the bottom-right corner: three on the 10 lines, two
        // at 6.5 and one at 3.
        for (auto [x, y] : std::initializer_list<std::pair<float, float>>{{10.0f, 10.0f},
                                                                          {10.0f, 6.5f},
                                                                          {6.5f, 10.0f},
                                                                          {10.0f, 3.0f},
                                                                          {6.5f, 6.5f},
                                                                          {3.0f, 10.0f}})
            c.fill(circle(x, y, 1.0f), t.textOff);
    });

    // Title buttons: big for forms, small for tool windows.
    const auto titleButton = [&](float w, float h, float symbolSize, TitleSymbol symbol) {
        // w and h are the picture size. The symbol is centred on their rounded halves: 17, 12 for
        // big buttons and 13, 10 for small ones.
        return [=](Canvas& c, int s) {
            const bool close = symbol == TitleSymbol::Close;
            const Shape back = roundRect(1, 1, w - 2, h - 2, 4);
            // The normal state leaves the back empty. Close uses its own hot and pressed colours;
            // the other buttons use the shared tints.
            if (s > 0)
                c.fill(back, close ? (s == 1 ? t.closeHot : t.closePressed)
                                   : (s == 1 ? t.tintHot : t.tintPressed));
            // The close symbol turns white on its coloured back. The others go from dim text in
            // the normal state to full text.
            const Rgba ink = close && s > 0 ? rgb(0xFFFFFF) : (s == 0 ? t.textDim : t.text);
            titleSymbol(c, symbol, std::round(w / 2), std::round(h / 2), symbolSize, ink);
        };
    };
    const int biClose =
        pb.glyph("title-close", 34, 24, 3, titleButton(34, 24, 10, TitleSymbol::Close));
    const int biMax = pb.glyph("title-max", 34, 24, 3, titleButton(34, 24, 10, TitleSymbol::Max));
    const int biMin = pb.glyph("title-min", 34, 24, 3, titleButton(34, 24, 10, TitleSymbol::Min));
    const int biNorm =
        pb.glyph("title-restore", 34, 24, 3, titleButton(34, 24, 10, TitleSymbol::Restore));
    const int biHelp =
        pb.glyph("title-help", 34, 24, 3, titleButton(34, 24, 10, TitleSymbol::Help));
    const int siClose =
        pb.glyph("small-close", 26, 20, 3, titleButton(26, 20, 8, TitleSymbol::Close));
    const int siMax = pb.glyph("small-max", 26, 20, 3, titleButton(26, 20, 8, TitleSymbol::Max));
    const int siMin = pb.glyph("small-min", 26, 20, 3, titleButton(26, 20, 8, TitleSymbol::Min));
    const int siNorm =
        pb.glyph("small-restore", 26, 20, 3, titleButton(26, 20, 8, TitleSymbol::Restore));
    const int siHelp = pb.glyph("small-help", 26, 20, 3, titleButton(26, 20, 8, TitleSymbol::Help));

    // The user button uses the big size and the three-dot symbol.
    const int biUser =
        pb.glyph("title-user", 34, 24, 3, titleButton(34, 24, 10, TitleSymbol::User));

    // Title-button glows: a soft halo in the colour the button takes when hot, reaching
    // kGlowMargin past the button on every side.
    const auto glow = [&](std::string id, bool close) {
        // The glow picture is the big button plus kGlowMargin on each side: 46 x 36.
        const float w = 34 + 2 * kGlowMargin, h = 24 + 2 * kGlowMargin;
        const Rgba tone = close ? t.closeHot : t.accent;
        // Dark themes get a stronger glow, 0.55 against 0.4.
        const float strength = t.dark ? 0.55f : 0.4f;
        // One state and zero margins through overlay, with the picture type used for glows drawn
        // with alpha.
        return pb.overlay(std::move(id), w, h, 1, TkvImgType::itisaPngGlyph, kGlyphAlpha, 0,
                          [=](Canvas& c, int) {
                              // The face sits one pixel inside where the 34 x 24 button lies
                              // within the glow picture.
                              const Shape face = roundRect(kGlowMargin + 1, kGlowMargin + 1, 32, 22, 4);
                              c.fill(box(0, 0, w, h), [=](float x, float y) {
                                  // The distance outside the face, clamped to zero inside and
                                  // divided by the margin, so alpha is at full strength inside the
                                  // face.
                                  const float d = std::max(face(x, y), 0.0f) / kGlowMargin;
                                  // Alpha falls with the square of the remaining distance. At 3
                                  // pixels out, d = 0.5 and alpha is a quarter of strength, 0.1 on
                                  // light themes; from 6 pixels on it is zero.
                                  const float a = d >= 1 ? 0.0f : strength * (1 - d) * (1 - d);
                                  return withAlpha(tone, a);
                              });
                          });
    };
    // The close-alone and close glows are drawn the same way but are separate pictures under
    // separate keys.
    const int glowCloseAlone = glow("glow-close-alone", true);
    const int glowClose = glow("glow-close", true);
    const int glowMax = glow("glow-max", false);
    const int glowMin = glow("glow-min", false);
    const int glowNorm = glow("glow-restore", false);

    // The extended form border: the window's shadow, deeper when active, laid in nine
    // pieces around the window. On charcoal a shadow is lost, so the dark skin adds a
    // light rim just outside the window that keeps its edge in sight.
    const int exBorder = pb.overlay(
        "form-shadow", kShadowBox, kShadowBox, 2, TkvImgType::itisaGlow, kOutline, kShadowEdge,
        [=](Canvas& c, int s) {
            // 17 x 17 for the window, as noted at kShadowBox.
            const float windowW = kShadowBox - kShadowLeft - kShadowRight;
            const float windowH = kShadowBox - kShadowTop - kShadowBottom;
            const Shape window = box(kShadowLeft, kShadowTop, windowW, windowH);
            // The shadow's source is the window inset by one pixel at each side and moved down by
            // 3, radius 6, so it falls deeper below the window than above.
            const Shape dropped = roundRect(kShadowLeft + 1, kShadowTop + 3, windowW - 2, windowH - 2, 6);
            // State 1 is the active window at full depth; state 0 gets 60%. That gives 0.75 and
            // 0.45 on dark themes, 0.3 and 0.18 on light ones.
            const float depth = (t.dark ? 0.75f : 0.3f) * (s == 1 ? 1.0f : 0.6f);
            // The shadow fades out over 14 pixels, ending about 3 pixels short of the picture's
            // left edge.
            const float reach = kShadowLeft - 2;
            const Rgba rim = t.dark ? rgb(0xFFFFFF, s == 1 ? 0.16f : 0.09f) : kTransparent;
            c.fill(box(0, 0, kShadowBox, kShadowBox), [=](float x, float y) {
                // Pixels under the window are left empty, so the shadow never darkens the window
                // itself.
                if (window(x, y) < 0)
                    return kTransparent; // under the window
                const float d = std::max(dropped(x, y), 0.0f) / reach;
                // A cubic falloff. At 7 pixels out, d = 0.5 and alpha is depth / 8, for example
                // 0.0375 for an active light window.
                const float a = d >= 1 ? 0.0f : depth * (1 - d) * (1 - d) * (1 - d);
                return withAlpha(rgb(0x000000), a);
            });
            // Only dark themes have a rim: a one-pixel ring just outside the window, brighter when
            // active.
            if (rim.a > 0)
                c.fill(subtract(box(kShadowLeft - 1, kShadowTop - 1, windowW + 2, windowH + 2), window), rim);
        });

    // Grips: a field of dots, tiled along whatever length the grip has.
    const auto dots = [&](std::string id, Rgba back, Rgba dot) {
        // A 4 x 4 tile in the bar's colour with a 2 x 2 dot in the middle, so the tiled grip shows
        // a dot every 4 pixels.
        return pb.texture(std::move(id), 4, 4, [=](Canvas& c, int) {
            c.fill(box(0, 0, 4, 4), back);
            c.fillRect(1, 1, 2, 2, dot);
        });
    };
    // Dark themes use the off-text tone for the dots, light themes the hot thumb tone; the hot
    // grip uses the accent.
    const int gripDots = dots("grip-dots", t.toolBottom, t.dark ? t.textOff : t.thumbHot);
    const int gripDotsHot = dots("grip-dots-hot", t.toolBottom, t.accent);
    // Three 2 x 2 dots, 4 apart, along x here and along y in the vertical glyph.
    const int gripGlyphH = pb.glyph("grip-glyph-h", 12, 4, 1, [=](Canvas& c, int) {
        for (float x : {1.0f, 5.0f, 9.0f})
            c.fillRect(x, 1, 2, 2, t.textOff);
    });
    const int gripGlyphV = pb.glyph("grip-glyph-v", 4, 12, 1, [=](Canvas& c, int) {
        for (float y : {1.0f, 5.0f, 9.0f})
            c.fillRect(1, y, 2, 2, t.textOff);
    });

    const int grain = pb.texture("dialog-grain", 32, 32, [=](Canvas& c, int) {
        // Coordinates arrive in picture units. Multiplying by the canvas scale samples the hash
        // once per device pixel, so the grain is equally fine at every scale.
        const float scale = c.scale();
        const float amplitude = t.grain;
        const Rgba base = t.window;
        c.fill(box(0, 0, 32, 32), [=](float x, float y) {
            // g spans -amplitude to +amplitude and is added equally to all three channels. The
            // result is a grey offset around the window colour and is always opaque.
            const float g = grainAt(int(x * scale), int(y * scale)) * 2 * amplitude;
            return Rgba{base.r + g, base.g + g, base.b + g, 1.0f};
        });
    });

    // --- Sections ------------------------------------------------------------------
    SkinSection& g = m.section("GLOBALINFO");
    // The skin-wide section: names, text, link, editor-state and tone colours, layout sizes, and
    // the masks for check boxes, title buttons, glows and the shadow.
    g.set("VERSION", "16.00").set("AUTHOR", "Ferrow project").set("DESCRIPTION", t.description);
    g.set("MASTERBITMAP", kMasterName).set("PREVIEW", kPreviewName);
    g.colour("COLOR", t.window).colour("FONTCOLOR", t.text).colour("BORDERCOLOR", t.borderBottom);
    // The same two link colours the web button uses for its text, normal and hot.
    g.colour("TCBOTTOM", link).colour("TCTOP", linkHot);
    g.colour("EDITTEXT_OK", t.editOkText)
        .colour("EDITTEXT_WARN", t.editWarnText)
        .colour("EDITTEXT_ALERT", t.editAlertText);
    g.colour("EDITBG_OK", t.editOkBg)
        .colour("EDITBG_WARN", t.editWarnBg)
        .colour("EDITBG_ALERT", t.editAlertBg);
    g.colour("EDITTEXT_H1", link)
        .colour("EDITTEXT_H2", t.toneGreenText)
        .colour("EDITTEXT_H3", t.toneYellowText);
    // The button colour pairs go through alphaColourText as decimal numbers with full alpha, not
    // through colour().
    g.set("BTNCOLOR1NORMAL", alphaColourText(t.accentHot))
        .set("BTNCOLOR2NORMAL", alphaColourText(t.accent));
    g.set("BTNCOLOR1ACTIVE", alphaColourText(mix(t.accentHot, rgb(0xFFFFFF), 0.12f)))
        .set("BTNCOLOR2ACTIVE", alphaColourText(t.accentHot));
    g.set("BTNCOLOR1PRESSED", alphaColourText(t.accentPressed))
        .set("BTNCOLOR2PRESSED", alphaColourText(t.accentPressed));
    g.colour("BTNBORDERNORMAL", t.accentPressed)
        .colour("BTNBORDERACTIVE", t.accent)
        .colour("BTNBORDERPRESSED", t.accentPressed);
    g.colour("BTNFONTNORMAL", t.accentText)
        .colour("BTNFONTACTIVE", t.accentText)
        .colour("BTNFONTPRESSED", t.accentText);
    g.colour("COLORTONERED", t.toneRed).colour("COLORTONEGREEN", t.toneGreen);
    g.colour("COLORTONEBLUE", t.toneBlue).colour("COLORTONEYELLOW", t.toneYellow);
    g.colour("COLORTONEREDTEXT", t.toneRedText).colour("COLORTONEGREENTEXT", t.toneGreenText);
    g.colour("COLORTONEBLUETEXT", t.toneBlueText).colour("COLORTONEYELLOWTEXT", t.toneYellowText);
    // The 4-pixel border matches the form picture's 4-pixel margins.
    g.set("BORDERWIDTH", 4).set("TITLEHEIGHT", 30).set("MAXHEIGHT", 30);
    g.set("BIRIGHT", 4).set("BISPACE", 2).set("BITOP", 0);
    g.set("SCROLLSWIDTH", 16).set("COMBOMARGIN", 2).set("SLIDERMARGIN", 1).set("ARROWSTYLE", 0);
    g.mask("BOXUNCHECKED", boxUnchecked)
        .mask("BOXCHECKED", boxChecked)
        .mask("BOXGRAYED", boxGrayed);
    g.mask("SMALLUNCHECKED", smallUnchecked)
        .mask("SMALLCHECKED", smallChecked)
        .mask("SMALLGRAYED", smallGrayed);
    g.mask("RADIOUNCHECKED", radioUnchecked).mask("RADIOCHECKED", radioChecked);
    g.mask("CHECK", menuCheck).mask("GRIPIMAGE", grip);
    // The big close glyph is registered both as the lone close button and within the full set.
    g.mask("BICLOSEALONE", biClose)
        .mask("BICONCLOSE", biClose)
        .mask("BICONMAX", biMax)
        .mask("BICONMIN", biMin);
    g.mask("BICONNORM", biNorm).mask("BICONHELP", biHelp);
    g.mask("SICONCLOSE", siClose)
        .mask("SICONMAX", siMax)
        .mask("SICONMIN", siMin)
        .mask("SICONNORM", siNorm);
    g.mask("SICONHELP", siHelp);
    // The three-dot user glyph.
    g.mask("TITLEBUTTON", biUser);
    for (auto [key, picture] : std::initializer_list<Named>{{"BICLOSEALONEGLOW", glowCloseAlone},
                                                            {"BICONCLOSEGLOW", glowClose},
                                                            {"BICONMAXGLOW", glowMax},
                                                            {"BICONMINGLOW", glowMin},
                                                            {"BICONNORMGLOW", glowNorm}}) {
        // Each glow key gets the flag 1, its picture under the key plus '0', and its margin under
        // the key plus 'MARGIN'. For BICONMAXGLOW that means BICONMAXGLOW0 and BICONMAXGLOWMARGIN
        // = 6.
        g.set(key, 1).mask(std::string(key) + "0", picture);
        g.set(std::string(key) + "MARGIN", static_cast<int>(kGlowMargin));
    }
    g.mask("GRIPHORZ", gripGlyphH).mask("GRIPVERT", gripGlyphV);
    g.mask("EXBORDER", exBorder);
    // The four offsets, 16, 13, 16 and 19, tell where the window lies inside the shadow picture.
    // They are cast from the same constants the picture is drawn with, so the two stay in step.
    g.set("ALIGNOFFSET", static_cast<int>(kShadowLeft))
        .set("ALIGNOFFSETT", static_cast<int>(kShadowTop))
        .set("ALIGNOFFSETR", static_cast<int>(kShadowRight))
        .set("ALIGNOFFSETB", static_cast<int>(kShadowBottom));
    // Controls' outer effects, calculated: a soft drop shadow, and a lowered edge light
    // below and dark above (quieter on charcoal, where white glares).
    g.set("SH_SOURCE", 2).colour("SH_COLORL", rgb(0x000000)).set("SH_OPACITY", t.dark ? 110 : 60);
    // The shadow reaches 3 pixels at the sides, 2 above and 5 below.
    g.set("SH_OFFSETL", 3).set("SH_OFFSETT", 2).set("SH_OFFSETR", 3).set("SH_OFFSETB", 5);
    g.set("SH_RADIUS_OE", 9).set("SH_BLUR_OE", 5);
    // Light themes use white for the lower edge light and a grey for the top; dark themes use a
    // muted grey and black, at lower opacity.
    const Rgba lowLight = t.dark ? rgb(0x5C616A) : rgb(0xFFFFFF);
    g.set("LO_SOURCE", 2).set("LO_OPACITY", t.dark ? 120 : 200);
    g.colour("LO_COLORL", lowLight)
        .colour("LO_COLORT", t.dark ? rgb(0x000000) : rgb(0x8C96A3))
        .colour("LO_COLORR", lowLight)
        .colour("LO_COLORB", lowLight);
    g.set("LO_OFFSETL", 2).set("LO_OFFSETT", 2).set("LO_OFFSETR", 2).set("LO_OFFSETB", 4);
    g.set("LO_RADIUS_OE", 9).set("LO_BLUR_OE", 5);

    // Windows.
    SkinSection& formSection = m.section("FORM");
    // Forms keep one colour in every state and take their frame from the form picture.
    stateColours(formSection, t.window, t.window, t.window, t.text, t.text, t.text);
    formSection.mask("BORDERSMASK", form);
    SkinSection& dialog = m.section("DIALOG");
    stateColours(dialog, t.window, t.window, t.window, t.text, t.text, t.text);
    // The dialog paints the grain texture in all three states at 100%.
    dialog.set("IMAGEPERCENT", 100).set("HOTIMAGEPERCENT", 100).set("IMAGEPERCENT2", 100);
    dialog.mask("BORDERSMASK", form)
        .mask("PATTERN", grain)
        .mask("HOTPATTERN", grain)
        .mask("PATTERN2", grain);
    SkinSection& title = m.section("FORMTITLE");
    stateColours(title, t.titleBottom, t.titleBottom, t.titleBottom, t.titleTextInactive,
                 t.titleText, t.titleText);
    // The title uses the same gradient in all three states.
    gradient(title, "GRADIENTDATA", "GRADIENTPERCENT", t.titleTop, t.titleBottom);
    gradient(title, "HOTGRADIENTDATA", "HOTGRADIENTPERCENT", t.titleTop, t.titleBottom);
    gradient(title, "GRADIENTDATA2", "GRADIENTPERCENT2", t.titleTop, t.titleBottom);
    title.mask("BORDERSMASK", lineBottom);
    SkinSection& caption = m.section("CAPTION");
    // Captions tint hot and pressed with the soft accent, in both their colour and their gradient.
    stateColours(caption, t.captionBottom, t.accentSoft, t.accentSoft, t.textDim, t.text, t.text);
    gradient(caption, "GRADIENTDATA", "GRADIENTPERCENT", t.captionTop, t.captionBottom);
    gradient(caption, "HOTGRADIENTDATA", "HOTGRADIENTPERCENT",
             mix(t.accentSoft, t.captionTop, 0.4f), t.accentSoft);
    gradient(caption, "GRADIENTDATA2", "GRADIENTPERCENT2", mix(t.accentSoft, t.captionTop, 0.4f),
             t.accentSoft);
    caption.mask("BORDERSMASK", lineBottom);
    // BARTITLE has no keys of its own beyond its parent.
    m.section("BARTITLE").set("PARENTCLASS", "CAPTION");
    // The band under a form's title (a ribbon's or a header's place), a shade off the body.
    SkinSection& formHeader = m.section("FORMHEADER");
    stateColours(formHeader, t.headerBand, t.headerBand, t.headerBand, t.textDim, t.text, t.text);
    // Fades from the window colour at the top to the band colour.
    gradient(formHeader, "GRADIENTDATA", "GRADIENTPERCENT", t.window, t.headerBand);
    gradient(formHeader, "HOTGRADIENTDATA", "HOTGRADIENTPERCENT", t.window, t.headerBand);
    gradient(formHeader, "GRADIENTDATA2", "GRADIENTPERCENT2", t.window, t.headerBand);
    formHeader.mask("BORDERSMASK", lineBottom);
    // The bar a docked panel is dragged by: a tool-bar tone, tinted by the accent when hot.
    SkinSection& dragBar = m.section("DRAGBAR");
    // Pressed uses a flat gradient of the stronger soft accent.
    stateColours(dragBar, t.toolBottom, t.accentSoft, t.accentSoftHot, t.textDim, t.text, t.text);
    gradient(dragBar, "GRADIENTDATA", "GRADIENTPERCENT", t.toolTop, t.toolBottom);
    gradient(dragBar, "HOTGRADIENTDATA", "HOTGRADIENTPERCENT", mix(t.accentSoft, t.toolTop, 0.4f),
             t.accentSoft);
    gradient(dragBar, "GRADIENTDATA2", "GRADIENTPERCENT2", t.accentSoftHot, t.accentSoftHot);
    dragBar.mask("BORDERSMASK", lineBottom);
    // Grips of tool bars and panels: dots on the bar's tone, accent dots when hot.
    for (const char* name : {"GRIPH", "GRIPV"}) {
        // Both grip sections are identical; pressed shows the hot dots.
        SkinSection& gripSection = m.section(name);
        stateColours(gripSection, t.toolBottom, t.toolBottom, t.toolBottom, t.text, t.text, t.text);
        gripSection.set("IMAGEPERCENT", 100).set("HOTIMAGEPERCENT", 100).set("IMAGEPERCENT2", 100);
        gripSection.mask("PATTERN", gripDots).mask("HOTPATTERN", gripDotsHot).mask("PATTERN2", gripDotsHot);
    }

    // Menus.
    SkinSection& mainMenu = m.section("MAINMENU");
    // A window-coloured band with a bottom line.
    stateColours(mainMenu, t.window, t.window, t.window, t.text, t.text, t.text);
    mainMenu.mask("BORDERSMASK", lineBottom);
    SkinSection& menuBtn = m.section("MENUBTN");
    // Inherits TOOLBUTTON and overrides the colours with the window tone.
    menuBtn.set("PARENTCLASS", "TOOLBUTTON");
    stateColours(menuBtn, t.window, t.window, t.window, t.text, t.text, t.text);
    seeThrough(menuBtn);
    SkinSection& item = m.section("MENUITEM");
    stateColours(item, t.menu, t.menu, t.menu, t.text, t.text, t.text);
    seeThrough(item); // the hover pill's corners show the menu, not a box in its colour
    item.mask("BORDERSMASK", menuItem);
    SkinSection& menuLineSection = m.section("MENULINE");
    // One state, so the colour is set directly; stateColours would declare three.
    menuLineSection.set("STATES", 1).colour("COLOR", t.menu);
    seeThrough(menuLineSection);
    menuLineSection.mask("BORDERSMASK", menuLine);

    // Bars.
    SkinSection& toolbar = m.section("TOOLBAR");
    // Only the normal gradient is written here; no hot or pressed gradient keys are set.
    stateColours(toolbar, t.toolBottom, t.toolBottom, t.toolBottom, t.text, t.text, t.text);
    gradient(toolbar, "GRADIENTDATA", "GRADIENTPERCENT", t.toolTop, t.toolBottom);
    toolbar.mask("BORDERSMASK", lineBottom);
    SkinSection& status = m.section("STATUSBAR");
    stateColours(status, t.statusBottom, t.statusBottom, t.statusBottom, t.textDim, t.textDim,
                 t.textDim);
    gradient(status, "GRADIENTDATA", "GRADIENTPERCENT", t.statusTop, t.statusBottom);
    // The status bar takes the top line, separating it from what lies above.
    status.mask("BORDERSMASK", lineTop);
    SkinSection& hintSection = m.section("HINT");
    stateColours(hintSection, t.hintBottom, t.hintBottom, t.hintBottom, t.text, t.text, t.text);
    gradient(hintSection, "GRADIENTDATA", "GRADIENTPERCENT", t.hintTop, t.hintBottom);
    hintSection.mask("BORDERSMASK", hint);
    SkinSection& divider = m.section("DIVIDER");
    // Dividers reuse the menu's line picture, and the vertical one uses its transposed twin.
    divider.set("STATES", 1);
    seeThrough(divider);
    divider.mask("BORDERSMASK", menuLine);
    SkinSection& dividerVSection = m.section("DIVIDERV");
    dividerVSection.set("STATES", 1);
    seeThrough(dividerVSection);
    dividerVSection.mask("BORDERSMASK", dividerV);
    SkinSection& splitter = m.section("SPLITTER");
    // Two states: the window colour, and the separator colour when hot.
    splitter.set("STATES", 2).colour("COLOR", t.window).colour("HOTCOLOR", t.separator);

    // Buttons.
    SkinSection& buttonSection = m.section("BUTTON");
    // Buttons take their state colours from the bottom face colours.
    stateColours(buttonSection, t.faceBottom, t.hotBottom, t.pressedBottom, t.text, t.text, t.text);
    seeThrough(buttonSection);
    buttonSection.mask("BORDERSMASK", button);
    // Sections such as BUTTON_HUGE, SPEEDBUTTON_SMALL and TB_MENUBTN set only a parent here, so
    // they take everything else from it.
    m.section("BUTTON_HUGE").set("PARENTCLASS", "BUTTON");
    SkinSection& speedSection = m.section("SPEEDBUTTON");
    stateColours(speedSection, t.faceBottom, t.hotBottom, t.pressedBottom, t.text, t.text, t.text);
    seeThrough(speedSection);
    speedSection.mask("BORDERSMASK", speed);
    m.section("SPEEDBUTTON_SMALL").set("PARENTCLASS", "SPEEDBUTTON");
    SkinSection& toolSection = m.section("TOOLBUTTON");
    stateColours(toolSection, t.toolBottom, t.toolBottom, t.toolBottom, t.text, t.text, t.text);
    seeThrough(toolSection);
    toolSection.mask("BORDERSMASK", tool);
    m.section("TB_MENUBTN").set("PARENTCLASS", "TOOLBUTTON");
    SkinSection& webSection = m.section("WEBBUTTON");
    // The web button's text uses the link colour, and the hot link colour when hot or pressed.
    stateColours(webSection, t.window, t.window, t.window, link, linkHot, linkHot);
    seeThrough(webSection);
    webSection.mask("BORDERSMASK", web);
    SkinSection& checkSection = m.section("CHECKBOX");
    stateColours(checkSection, t.window, t.window, t.window, t.text, t.text, t.text);
    seeThrough(checkSection);
    checkSection.mask("BORDERSMASK", checkboxHover);
    SkinSection& upDownSection = m.section("UPDOWNBTN");
    stateColours(upDownSection, t.faceBottom, t.hotBottom, t.pressedBottom, t.glyph, t.glyphHot,
                 t.glyphPressed);
    seeThrough(upDownSection);
    upDownSection.mask("BORDERSMASK", upDown);
    // These arrow sections inherit the up-down button and add only their arrow glyph.
    for (auto [name, arrow] : std::initializer_list<Named>{{"UPDOWNBTN_TOP", arrowUpPic},
                                                           {"UPDOWNBTN_BOTTOM", arrowDownPic},
                                                           {"UPDOWNBTN_LEFT", arrowLeftPic},
                                                           {"UPDOWNBTNRIGHT", arrowRightPic}})
        m.section(name).set("PARENTCLASS", "UPDOWNBTN").mask("GLYPHMASK", arrow);

    // Text fields.
    SkinSection& editSection = m.section("EDIT");
    stateColours(editSection, t.field, t.field, t.field, t.text, t.text, t.text);
    seeThrough(editSection);
    editSection.mask("BORDERSMASK", edit);
    SkinSection& combo = m.section("COMBOBOX");
    stateColours(combo, t.field, t.field, t.field, t.text, t.text, t.text);
    seeThrough(combo);
    // The combo box reuses the edit field's border and adds the chevron as its glyph.
    combo.mask("BORDERSMASK", edit).mask("GLYPHMASK", comboGlyph);
    // A combo box without an edit field takes the plain button's look.
    m.section("COMBONOEDIT").set("PARENTCLASS", "BUTTON");
    SkinSection& comboBtn = m.section("COMBOBTN");
    stateColours(comboBtn, t.field, t.field, t.field, t.glyph, t.glyphHot, t.glyphPressed);
    seeThrough(comboBtn);
    comboBtn.mask("BORDERSMASK", comboButton);
    SkinSection& selectionSection = m.section("SELECTION");
    // Selected text switches to the accent's text colour when hot or pressed, to sit on the accent
    // fills.
    stateColours(selectionSection, t.selectionSoft, t.accent, t.accentPressed, t.text, t.accentText,
                 t.accentText);
    seeThrough(selectionSection);
    selectionSection.mask("BORDERSMASK", selection);

    // Containers.
    SkinSection& panelSection = m.section("PANEL");
    // Panels have one state, the panel colour and a one-pixel separator outline.
    panelSection.set("STATES", 1).colour("COLOR", t.panel).colour("FONTCOLOR", t.text);
    panelSection.mask("BORDERSMASK", panel);
    SkinSection& panelLow = m.section("PANEL_LOW");
    // A lowered panel takes the field colour and the edit field's border picture.
    panelLow.set("STATES", 1).colour("COLOR", t.field).colour("FONTCOLOR", t.text);
    seeThrough(panelLow);
    panelLow.mask("BORDERSMASK", edit, 0, 1);
    m.section("BARPANEL").set("PARENTCLASS", "PANEL");
    SkinSection& group = m.section("GROUPBOX");
    stateColours(group, t.window, t.window, t.window, t.text, t.text, t.text);
    seeThrough(group);
    group.mask("BORDERSMASK", groupbox);

    // Tabs.
    SkinSection& pageSection = m.section("PAGECONTROL");
    // The page control's picture is square at the top, where the selected tab joins it.
    pageSection.set("STATES", 1).colour("COLOR", t.page).colour("FONTCOLOR", t.text);
    seeThrough(pageSection);
    pageSection.mask("BORDERSMASK", pageControl);
    SkinSection& sheet = m.section("TABSHEET");
    sheet.set("STATES", 1).colour("COLOR", t.page).colour("FONTCOLOR", t.text);
    // One section per tab picture: normal and hot on the panel colour, pressed (the selected tab)
    // on the page colour.
    for (const auto& [name, picture] : tabPictures) {
        SkinSection& tab = m.section(name);
        stateColours(tab, t.panel, t.panel, t.page, t.textDim, t.text, t.text);
        seeThrough(tab);
        // Only the plain top-side tab sets TABSCOVERING; the FIRST, MIDDLE and LAST top tabs do
        // not.
        if (name == "TABTOP")
            tab.set("TABSCOVERING", 1);
        tab.mask("BORDERSMASK", picture);
    }

    // Scroll bars.
    for (auto [name, picture] :
         std::initializer_list<Named>{{"SCROLLBAR1H", trackH}, {"SCROLLBAR1V", trackV}}) {
        // Tracks change colour per state, and their font colours are the glyph colours.
        SkinSection& bar = m.section(name);
        stateColours(bar, t.track, t.trackHot, t.trackPressed, t.glyph, t.glyphHot, t.glyphPressed);
        bar.mask("BORDERSMASK", picture);
    }
    // The second scroll bar kind inherits the first in each direction.
    m.section("SCROLLBAR2H").set("PARENTCLASS", "SCROLLBAR1H");
    m.section("SCROLLBAR2V").set("PARENTCLASS", "SCROLLBAR1V");
    for (auto [name, picture] :
         std::initializer_list<Named>{{"SCROLLSLIDERH", thumbH}, {"SCROLLSLIDERV", thumbV}}) {
        SkinSection& slider = m.section(name);
        // The slider's background stays the track colour in all states; the thumb picture carries
        // the state change.
        stateColours(slider, t.track, t.track, t.track, t.glyph, t.glyphHot, t.glyphPressed);
        slider.mask("BORDERSMASK", picture);
    }
    for (auto [name, arrow] : std::initializer_list<Named>{{"SCROLLBTNLEFT", arrowLeftPic},
                                                           {"SCROLLBTNTOP", arrowUpPic},
                                                           {"SCROLLBTNRIGHT", arrowRightPic},
                                                           {"SCROLLBTNBOTTOM", arrowDownPic}}) {
        SkinSection& btn = m.section(name);
        // Each scroll button shares the hover-only button picture and adds its own arrow.
        stateColours(btn, t.track, t.track, t.track, t.glyph, t.glyphHot, t.glyphPressed);
        btn.mask("BORDERSMASK", scrollButton).mask("GLYPHMASK", arrow);
    }

    // Progress, track bar, switches.
    SkinSection& gaugeSection = m.section("GAUGE");
    // The gauge's field colour matches its border picture's fill in every state.
    stateColours(gaugeSection, t.field, t.field, t.field, t.text, t.text, t.text);
    seeThrough(gaugeSection);
    gaugeSection.mask("BORDERSMASK", gauge);
    for (auto [name, picture] :
         std::initializer_list<Named>{{"PROGRESSH", progressH}, {"PROGRESSV", progressV}}) {
        SkinSection& progress = m.section(name);
        // Progress text uses the accent's text colour in every state.
        stateColours(progress, t.accent, t.accentHot, t.accentPressed, t.accentText, t.accentText,
                     t.accentText);
        seeThrough(progress);
        progress.mask("BORDERSMASK", picture);
    }
    SkinSection& trackbar = m.section("TRACKBAR");
    stateColours(trackbar, t.window, t.window, t.window, t.text, t.text, t.text);
    seeThrough(trackbar);
    // The horizontal and vertical filled parts share one picture, and one thumb glyph serves both
    // directions.
    trackbar.mask("SLIDERCHANNEL", trackChannel)
        .mask("PROGHORZ", trackFilled)
        .mask("PROGVERT", trackFilled);
    trackbar.mask("SLIDERMASK", trackThumb).mask("SLIDERVMASK", trackThumb);
    trackbar.mask("TICKHORZ", tickH).mask("TICKVERT", tickV);
    // Switch tracks and knobs each get a see-through section with their own picture.
    for (auto [name, picture] : std::initializer_list<Named>{{"SLIDER_OFF", switchOff},
                                                             {"SLIDER_ON", switchOn},
                                                             {"THUMB_OFF", knobOff},
                                                             {"THUMB_ON", knobOn}}) {
        SkinSection& part = m.section(name);
        stateColours(part, t.window, t.window, t.window, t.text, t.text, t.text);
        seeThrough(part);
        part.mask("BORDERSMASK", picture);
    }

    // Column headers: a gradient per state under the separator lines.
    SkinSection& headerSection = m.section("COLHEADER");
    // Normal header text is dim; hot and pressed use full text.
    stateColours(headerSection, t.headerBottom, t.headerBottom, t.headerBottom, t.textDim, t.text,
                 t.text);
    gradient(headerSection, "GRADIENTDATA", "GRADIENTPERCENT", t.headerTop, t.headerBottom);
    // Hot mixes the soft accent into both header colours.
    gradient(headerSection, "HOTGRADIENTDATA", "HOTGRADIENTPERCENT",
             mix(t.headerTop, t.accentSoft, 0.35f), mix(t.headerBottom, t.accentSoft, 0.6f));
    // Pressed mixes in the selection tone and swaps the header's top and bottom colours.
    gradient(headerSection, "GRADIENTDATA2", "GRADIENTPERCENT2",
             mix(t.headerBottom, t.selectionSoft, 0.7f), mix(t.headerTop, t.selectionSoft, 0.5f));
    headerSection.mask("BORDERSMASK", header);

    // Every picture number used above refers into this same model, so the sections and pictures
    // are returned together.
    return m;
}

} // namespace skin_generator
