#pragma once
// One editing session over the font store: the shown glyph, tools, floating selection,
// glyph operations, undo and the images of the magnified grid. No widgets: the main
// window forwards mouse and button events here and paints what it offers.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "font-editor/editing/canvas_geometry.h"
#include "font-editor/editing/glyph_painter.h"
#include "font-editor/editing/tools.h"
#include "font-editor/editing/undo_ring.h"
#include "font-editor/model/font_store.h"

namespace font_editor::editing {

// The five metric fields, by their tags.
enum class Metric { Rows = 1, Columns = 2, XOffset = 3, YOffset = 4, Advance = 5 };
struct MetricRange {
    int lowest;
    int highest;
};
MetricRange metricRange(Metric metric);

enum class ShiftDirection { Left, Right, Up, Down };
enum class MouseButton { Left, Right, Middle };

// Handled at most once per 50 ms: mouse moves, wheel notches and resizes share it.
class Throttle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit Throttle(Clock clock = [] { return std::chrono::steady_clock::now(); }) : m_clock(std::move(clock)) {}
    // True (and the time stored) when 50 ms have passed since the last handled event.
    bool pass();

private:
    Clock m_clock;
    std::chrono::steady_clock::time_point m_last{};
    bool m_any = false;
};

// A rectangle in grid-panel pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class GlyphEditor {
public:
    explicit GlyphEditor(model::FontStore& store);

    model::FontStore& store() { return m_store; }
    const model::FontStore& store() const { return m_store; }

    // --- settings and display ---
    int cellSize() const { return m_cellSize; }
    void setCellSize(int cellSize);          // validated; the caller re-shows the glyph
    int margin() const { return m_margin; }
    void setMargin(int margin) { m_margin = margin; }
    bool gridOn() const { return m_grid; }
    void setGrid(bool on);                   // redraws the glyph

    // --- flags the main window reads ---
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    bool fileKnown() const { return m_fileKnown; }
    void setFileKnown(bool known) { m_fileKnown = known; }
    bool saveEnabled() const { return m_saveEnabled; }
    void setSaveEnabled(bool enabled) { m_saveEnabled = enabled; }
    bool canRestore() const { return m_undo.canRestore(); }
    bool canRedo() const { return m_undo.canRedo(); }
    int shiftX() const { return m_shiftX; }
    int shiftY() const { return m_shiftY; }
    const UndoRing& undo() const { return m_undo; }

    // --- tools and colours ---
    ToolId tool() const { return m_tool; }
    void setTool(ToolId tool) { m_tool = tool; }
    bool coloursSwapped() const { return m_swapped; }
    void setColoursSwapped(bool swapped) { m_swapped = swapped; }
    std::uint8_t drawColour() const { return m_swapped ? model::kPaper : model::kInk; }
    std::uint8_t secondColour() const { return m_swapped ? model::kInk : model::kPaper; }

    // --- the shown glyph ---
    // Symbol, counters, layout, centring is the window's; canvas filled and unpacked,
    // glyph drawn, undo base recorded; the floating selection hidden.
    void showGlyph();
    void nextGlyph();     // packs, wraps within first..last, clears undo, shows
    void previousGlyph();
    void goToGlyph(std::uint8_t code); // a picked glyph: packs, clears undo, shows
    void clearUndo() { m_undo.clear(); }

    // --- glyph operations ---
    bool metricsLocked() const { return m_store.kind == model::FontKind::Classic; }
    int metricValue(Metric metric) const;
    void metricStep(Metric metric, int delta); // clamps, metric change, undo step, modified
    void setMetric(Metric metric, int value);  // a typed value: one metric step to it
    void disableGlyph();                       // all five to 0, metric change (no Save enable)
    void shift(ShiftDirection direction);
    void invert();
    void restore();                            // undo one step and show the glyph
    void redo();                               // take the last undone step again and show it

    // Clipboard payloads: 1262 bytes in glyph record layout.
    struct ClipboardCopy {
        bool selection = false; // "SelBufFormat" when true, else "FntBufFormat"
        std::array<std::uint8_t, model::kGlyphRecordSize> bytes{};
    };
    ClipboardCopy copy() const;
    // An undo step, then the record replaces the glyph and it is shown. Short payloads
    // are refused (false); nothing past the payload is read.
    bool pasteGlyph(std::string_view bytes);
    // An undo step, then a floating selection at the editing area's corner.
    bool pasteSelection(std::string_view bytes);

    // --- mouse on the glyph box (pixels relative to the box's top-left) ---
    void pressBox(int x, int y, MouseButton button);
    void moveBox(int x, int y);   // call only for handled (throttled) moves
    void releaseBox(int x, int y);
    bool buttonDown() const { return m_buttonDown; }
    std::string coordinatesText() const { return m_coordinates; }
    void leaveBox();              // coordinates " 0, 0"

    // --- the floating selection ---
    bool selectionMode() const { return m_selectionMode; }
    PixelRect selectionRect() const { return m_selectionRect; } // in grid-panel pixels
    void pressSelection(int x, int y);  // x, y in the selection image's own pixels
    void moveSelection(int x, int y);   // handled moves only
    void releaseSelection() { m_dragging = false; }
    void stamp();                       // Enter, or a left release on the box
    void discard();                     // Delete with the select tool

    // --- what the window paints ---
    const CanvasGeometry& geometry() const { return m_geometry; }
    const Image32& areaImage() const { return m_area; }
    const Image32& boxImage() const { return m_box; }       // glyph, preview overlay, select frame
    const Image32& viewImage() const { return m_view; }     // 100 x 100 glyph view
    const Image32& selectionImage() const { return m_selectionImage; }

    // Called after every change the window must repaint; `layout` is true when the
    // grid panel's size or layers moved (re-centre, resize the scroll area).
    std::function<void(bool layout)> onChanged;

private:
    void layOut(bool classicBaseline);
    void drawGlyph();
    void undoStep();
    void takeSlot(const UndoRing::Slot& slot); // an undo slot becomes the shown glyph
    void metricChange();
    void makeSelection(CellBox box);
    void hideSelection();
    void markEdited(bool enableSave);
    void changed(bool layout);

    model::FontStore& m_store;
    UndoRing m_undo;
    CanvasGeometry m_geometry;
    Image32 m_area, m_box, m_view, m_selectionImage;

    int m_cellSize = 9;
    int m_margin = 9;
    bool m_grid = true;
    bool m_modified = false;
    bool m_fileKnown = false;
    bool m_saveEnabled = false;
    int m_shiftX = 0;
    int m_shiftY = 0;
    ToolId m_tool = ToolId::None;
    bool m_swapped = false;

    bool m_buttonDown = false;
    bool m_mouseOutside = false;
    Cell m_start, m_end;
    std::string m_coordinates = " 0, 0"; // as after leaving the box

    bool m_selectionMode = false;
    int m_selectionColumns = 0;
    int m_selectionRows = 0;
    PixelRect m_selectionRect;
    bool m_dragging = false;
    int m_pressX = 0, m_pressY = 0;
};

} // namespace font_editor::editing
