/*
 * Edits the font store's current glyph through a work canvas: moving to another glyph packs the
 * canvas back into the store, changes currentGlyph, clears undo and calls showGlyph, which unpacks
 * the new glyph and records the undo base. Mouse presses and moves on the box paint freehand cells
 * on the work canvas or draw drag shapes on the preview canvas, and a release commits them; an
 * area drag instead copies cells into the selection canvas as a floating selection that moves in
 * whole cells and is stamped back. Edits end in undoStep, which packs before recording, and in
 * changed, which tells the window through onChanged whether the layout moved.
 */
#include "font-editor/editing/glyph_editor.h"

#include <algorithm>
#include <memory>

namespace font_editor::editing {
namespace {

using model::Canvas;
using model::GlyphRecord;

// The shortest gap Throttle::pass allows between two handled events.
constexpr auto kThrottleInterval = std::chrono::milliseconds(50);

bool inCanvas(int x, int y) { return x >= 0 && y >= 0 && x < Canvas::kSide && y < Canvas::kSide; }

// Writes outside the 100 x 100 canvas are dropped, so a freehand stroke that leaves the grid
// changes nothing there.
void setCell(Canvas& canvas, Cell cell, std::uint8_t value) {
    if (inCanvas(cell.x, cell.y))
        canvas.setPixel(cell.x, cell.y, value);
}

// Records from files or the clipboard may claim more than the editor keeps; the
// canvases hold at most 100 x 100.
int clampedSide(int side) { return std::clamp(side, 0, Canvas::kSide); }

// Division truncating toward zero, as the cell arithmetic asks for.
int cellsIn(int pixels, int cellSize) { return pixels / cellSize; }

// A record whose bits hold the top-left columns x rows block of `canvas`.
GlyphRecord packBlock(const GlyphRecord& metrics, const Canvas& canvas, int columns, int rows) {
    // The copy keeps the offsets and advance of `metrics`; only width and height are replaced,
    // with values of at most 100 when the callers clamp them.
    GlyphRecord record = metrics;
    record.width = static_cast<std::uint8_t>(columns);
    record.height = static_cast<std::uint8_t>(rows);
    model::packGlyph(record, canvas);
    return record;
}

} // namespace

// metricStep clamps against these. For example, XOffset at 48 stepped by +5 gives 53, which is
// clamped to 50.
MetricRange metricRange(Metric metric) {
    switch (metric) {
    case Metric::Rows:
    case Metric::Columns:
    case Metric::Advance:
        return {0, 100};
    case Metric::XOffset:
        return {-50, 50};
    case Metric::YOffset:
        return {-100, 100};
    }
    return {0, 0};
}

// The first call always passes because m_any is false. For calls at 0, 30 and 60 ms, 0 passes, 30
// is refused, and 60 passes: a refused call does not move m_last, so 60 is measured from 0.
bool Throttle::pass() {
    const auto now = m_clock();
    if (m_any && now - m_last < kThrottleInterval)
        return false;
    m_last = now;
    m_any = true;
    return true;
}

GlyphEditor::GlyphEditor(model::FontStore& store) : m_store(store) {}

// The size is only stored here; nothing is redrawn.
void GlyphEditor::setCellSize(int cellSize) { m_cellSize = validCellSize(cellSize); }

void GlyphEditor::setGrid(bool on) {
    m_grid = on;
    // The grid does not change the panel's size, so changed is called with false.
    drawGlyph();
    changed(false);
}

// --- the shown glyph ---

void GlyphEditor::showGlyph() {
    // layOut also hides any floating selection. The paper fill keeps pixels of the previous glyph
    // outside the new block from showing through the unpack.
    layOut(true);
    m_store.workCanvas.fillWithPaper();
    m_store.unpack(m_store.currentGlyph);
    drawGlyph();
    m_undo.recordBase(m_store.current());
    changed(true);
}

void GlyphEditor::nextGlyph() {
    if (m_store.glyphCount() == 0)
        return;
    // Packing before currentGlyph moves keeps the edits of the glyph being left in the store.
    m_store.pack(m_store.currentGlyph);
    const int next = m_store.currentGlyph + 1;
    // With first 32 and last 126, the code after 126 is 127 > last, so it wraps to 32. The next >
    // 255 test covers last = 255, where the code would no longer fit a byte.
    m_store.currentGlyph = next > 255 || next > m_store.font.last ? m_store.font.first
                                                                  : static_cast<std::uint8_t>(next);
    m_undo.clear();
    showGlyph();
}

void GlyphEditor::previousGlyph() {
    if (m_store.glyphCount() == 0)
        return;
    m_store.pack(m_store.currentGlyph);
    const int previous = m_store.currentGlyph - 1;
    // This mirrors nextGlyph: a code below first, or -1 from code 0, wraps to last.
    m_store.currentGlyph = previous < 0 || previous < m_store.font.first ? m_store.font.last
                                                                         : static_cast<std::uint8_t>(previous);
    m_undo.clear();
    showGlyph();
}

void GlyphEditor::goToGlyph(std::uint8_t code) {
    // The glyph being left is packed before the jump, as in nextGlyph.
    m_store.pack(m_store.currentGlyph);
    m_store.currentGlyph = code;
    m_undo.clear();
    showGlyph();
}

// --- glyph operations ---

int GlyphEditor::metricValue(Metric metric) const {
    const GlyphRecord& g = m_store.glyph(m_store.currentGlyph);
    switch (metric) {
    case Metric::Rows:
        return g.height;
    case Metric::Columns:
        return g.width;
    case Metric::XOffset:
        return g.xOffset;
    case Metric::YOffset:
        return g.yOffset;
    case Metric::Advance:
        return g.xAdvance;
    }
    return 0;
}

void GlyphEditor::metricStep(Metric metric, int delta) {
    if (metricsLocked())
        return;
    const MetricRange range = metricRange(metric);
    // Rows at 100 stepped by +1 clamps back to 100, equal to the old value, so the method returns
    // before anything changes.
    const int value = std::clamp(metricValue(metric) + delta, range.lowest, range.highest);
    // A step held at a limit is no edit: no undo step, no modified flag.
    if (value == metricValue(metric))
        return;
    // metricRange keeps the unsigned fields within 0..100, so these casts keep the value.
    GlyphRecord& g = m_store.current();
    switch (metric) {
    case Metric::Rows:
        g.height = static_cast<std::uint8_t>(value);
        break;
    case Metric::Columns:
        g.width = static_cast<std::uint8_t>(value);
        break;
    case Metric::XOffset:
        g.xOffset = value;
        break;
    case Metric::YOffset:
        g.yOffset = value;
        break;
    case Metric::Advance:
        g.xAdvance = static_cast<std::uint8_t>(value);
        break;
    }
    // metricChange repacks, lays out, draws and takes an undo step; markEdited then also enables
    // Save when the file is known.
    metricChange();
    markEdited(true);
    changed(true);
}

void GlyphEditor::disableGlyph() {
    if (metricsLocked())
        return;
    GlyphRecord& g = m_store.current();
    // Unlike metricStep, there is no markEdited call here, so Save is not enabled, although
    // metricChange sets m_modified.
    g.width = g.height = g.xAdvance = 0;
    g.xOffset = g.yOffset = 0;
    metricChange();
    changed(true);
}

void GlyphEditor::metricChange() {
    // The record already holds the new size: packing anchors the pixels top-left, and
    // a larger glyph takes in what the canvas holds beside or below the old block.
    m_store.pack(m_store.currentGlyph);
    // The area is recomputed for the record's new size, and the floating selection is hidden.
    layOut(false);
    drawGlyph();
    m_modified = true;
    undoStep();
}

void GlyphEditor::shift(ShiftDirection direction) {
    Canvas& preview = m_store.previewCanvas;
    const Canvas& work = m_store.workCanvas;
    preview.fillWithPaper();
    // The whole canvas moves, not just the glyph block. A pixel pushed over an edge is lost, and
    // the row or column left behind is paper.
    int dx = 0, dy = 0;
    switch (direction) {
    case ShiftDirection::Left:
        dx = -1;
        break;
    case ShiftDirection::Right:
        dx = 1;
        break;
    case ShiftDirection::Up:
        dy = -1;
        break;
    case ShiftDirection::Down:
        dy = 1;
        break;
    }
    for (int y = 0; y < Canvas::kSide; ++y)
        for (int x = 0; x < Canvas::kSide; ++x)
            if (inCanvas(x + dx, y + dy))
                preview.setPixel(x + dx, y + dy, work.pixel(x, y));
    // The net shift is stored in each undo slot and comes back through takeSlot.
    m_shiftX += dx;
    m_shiftY += dy;
    // The preview canvas is scratch space, so the loop never reads pixels it has just moved.
    m_store.workCanvas = preview;
    drawGlyph();
    // There is no markEdited call, so shifting leaves Save as it was.
    undoStep();
    m_modified = true;
    changed(false);
}

void GlyphEditor::invert() {
    const GlyphRecord& g = m_store.current();
    Canvas& work = m_store.workCanvas;
    // Only the glyph's width x height block is inverted; clamping keeps a record that claims more
    // than 100 inside the canvas.
    for (int y = 0; y < clampedSide(g.height); ++y)
        for (int x = 0; x < clampedSide(g.width); ++x)
            work.setPixel(x, y, work.isInk(x, y) ? model::kPaper : model::kInk);
    drawGlyph();
    m_modified = true;
    undoStep();
    changed(false);
}

void GlyphEditor::setMetric(Metric metric, int value) {
    // A typed 7 while Columns is 5 becomes a step of +2, so the lock, clamping and no-change rules
    // of metricStep apply.
    metricStep(metric, value - metricValue(metric));
}

void GlyphEditor::redo() {
    if (m_undo.canRedo())
        takeSlot(m_undo.redo());
}

void GlyphEditor::restore() {
    if (m_undo.canRestore())
        takeSlot(m_undo.restore());
}

void GlyphEditor::takeSlot(const UndoRing::Slot& slot) {
    // showGlyph then unpacks this record into the work canvas and makes it the new undo base.
    m_store.current() = slot.record;
    m_shiftX = slot.shiftX;
    m_shiftY = slot.shiftY;
    showGlyph();
}

GlyphEditor::ClipboardCopy GlyphEditor::copy() const {
    const GlyphRecord& g = m_store.glyph(m_store.currentGlyph);
    ClipboardCopy out;
    GlyphRecord record;
    // A floating selection is copied with its own size and the current glyph's offsets and
    // advance. Otherwise the glyph's clamped block is copied.
    if (m_selectionMode) {
        out.selection = true;
        record = packBlock(g, m_store.selectionCanvas, m_selectionColumns, m_selectionRows);
    } else {
        record = packBlock(g, m_store.workCanvas, clampedSide(g.width), clampedSide(g.height));
    }
    out.bytes = record.toBytes();
    return out;
}

bool GlyphEditor::pasteGlyph(std::string_view bytes) {
    if (bytes.size() < model::kGlyphRecordSize)
        return false;
    auto pasted = GlyphRecord::fromBytes(bytes.substr(0, model::kGlyphRecordSize));
    // The undo step is taken before the record is replaced, so restore brings back the glyph as it
    // was before the paste.
    undoStep();
    GlyphRecord& g = m_store.current();
    if (metricsLocked()) {
        // A classic font's glyphs stay 5 x 8: take the pasted pixels, keep the metrics.
        Canvas scratch;
        // Clamping before the unpack keeps a payload that claims more than 100 x 100 inside the
        // scratch canvas.
        pasted->width = static_cast<std::uint8_t>(clampedSide(pasted->width));
        pasted->height = static_cast<std::uint8_t>(clampedSide(pasted->height));
        model::unpackGlyph(*pasted, scratch);
        m_store.packFrom(m_store.currentGlyph, scratch);
    } else {
        g = *pasted;
        g.width = static_cast<std::uint8_t>(clampedSide(g.width));
        g.height = static_cast<std::uint8_t>(clampedSide(g.height));
    }
    // showGlyph unpacks the changed record, so the work canvas shows the pasted pixels.
    showGlyph();
    markEdited(true);
    changed(false);
    return true;
}

bool GlyphEditor::pasteSelection(std::string_view bytes) {
    if (bytes.size() < model::kGlyphRecordSize)
        return false;
    auto pasted = GlyphRecord::fromBytes(bytes.substr(0, model::kGlyphRecordSize));
    undoStep();
    pasted->width = static_cast<std::uint8_t>(clampedSide(pasted->width));
    pasted->height = static_cast<std::uint8_t>(clampedSide(pasted->height));
    m_store.selectionCanvas.fillWithPaper();
    model::unpackGlyph(*pasted, m_store.selectionCanvas);
    m_selectionColumns = pasted->width;
    m_selectionRows = pasted->height;
    // The selection sits m_margin pixels from the panel corner. For 5 columns with 9-pixel cells,
    // the width is 5 * 9 + 1 = 46.
    m_selectionRect = {m_margin, m_margin, m_selectionColumns * m_cellSize + 1, m_selectionRows * m_cellSize + 1};
    paintSelectionImage(m_selectionImage, m_store.selectionCanvas, m_selectionColumns, m_selectionRows, m_cellSize,
                        m_grid);
    m_selectionMode = true;
    m_dragging = false;
    changed(true);
    return true;
}

// --- mouse on the glyph box ---

void GlyphEditor::pressBox(int x, int y, MouseButton button) {
    // The middle button has no meaning on the grid.
    if (button == MouseButton::Middle)
        return;
    m_start = cellAt(x, y, m_cellSize);
    // Only the left button sets m_buttonDown, so moveBox and releaseBox act only on a left drag.
    if (button == MouseButton::Left)
        m_buttonDown = true;
    const ToolTraits& traits = toolTraits(m_tool);
    if (traits.stroke == Stroke::Area) {
        m_end = m_start;
        drawGlyph();
        changed(false);
    } else if (traits.stroke == Stroke::Freehand) {
        // The right button, or an erasing tool, paints the second colour.
        const bool second = button == MouseButton::Right || traits.erases;
        setCell(m_store.workCanvas, m_start, second ? secondColour() : drawColour());
        drawGlyph();
        m_modified = true;
        changed(false);
    }
}

void GlyphEditor::moveBox(int x, int y) {
    const Cell cell = cellAt(x, y, m_cellSize);
    m_coordinates = editing::coordinatesText(cell);
    // This only records whether the pointer has left the box; it does not end a drag.
    m_mouseOutside = x < 0 || y < 0 || x >= m_geometry.boxWidth || y >= m_geometry.boxHeight;
    if (!m_buttonDown) {
        changed(false);
        return;
    }
    m_end = cell;
    const CellBox box = boxOf(m_start, m_end);
    // The preview is cleared on each move, so only the shape for the current end cell is shown.
    m_store.previewCanvas.fillWithPaper();
    const ToolTraits& traits = toolTraits(m_tool);
    switch (traits.stroke) {
    case Stroke::Area:
    {
        // A new select drag ends the floating selection before it frames a new box.
        const bool hid = m_selectionMode;
        if (hid)
            hideSelection();
        drawGlyph();
        paintSelectionFrame(m_box, box.left, box.top, box.right, box.bottom, m_cellSize, colours::kSelectFrame);
        // Layout is reported as changed only when a floating selection was hidden.
        changed(hid);
        return;
    }
    case Stroke::Freehand:
        setCell(m_store.workCanvas, m_end, traits.erases ? secondColour() : drawColour());
        break;
    case Stroke::Drag: {
        CanvasTarget preview(m_store.previewCanvas);
        // Drag shapes are previewed in ink; the release draws them on the work canvas in the draw
        // colour.
        drawShape(preview, traits.shape, m_start, m_end, model::kInk);
        break;
    }
    case Stroke::Seed:
    case Stroke::None:
        break;
    }
    drawGlyph();
    paintPreviewOverlay(m_box, m_store.previewCanvas, m_store.workCanvas, m_store.current(), m_cellSize);
    changed(false);
}

void GlyphEditor::releaseBox(int x, int y) {
    if (!m_buttonDown)
        return;
    m_buttonDown = false;
    // Where the button went up ends the stroke, also when the last moves were throttled.
    m_end = cellAt(x, y, m_cellSize);
    // While a floating selection exists, a release stamps it instead of applying the tool.
    if (m_selectionMode) {
        stamp();
        return;
    }
    const ToolTraits& traits = toolTraits(m_tool);
    switch (traits.stroke) {
    case Stroke::None:
        // Tool 0 changed nothing: repaint only, so no save is asked for.
        drawGlyph();
        changed(false);
        return;
    case Stroke::Area:
        makeSelection(boxOf(m_start, m_end));
        return;
    case Stroke::Drag:
    case Stroke::Seed: {
        CanvasTarget work(m_store.workCanvas);
        drawShape(work, traits.shape, m_start, m_end, drawColour());
        break;
    }
    case Stroke::Freehand:
        break;
    }
    // Freehand cells are already on the work canvas from pressBox and moveBox; the release only
    // redraws and records the undo step.
    drawGlyph();
    markEdited(true);
    undoStep();
    changed(false);
}

void GlyphEditor::leaveBox() {
    m_coordinates = " 0, 0";
    m_mouseOutside = true;
    changed(false);
}

// --- the floating selection ---

void GlyphEditor::makeSelection(CellBox box) {
    // Only the 100 x 100 canvas has pixels to copy; a drag beyond it takes in nothing.
    box.left = std::max(box.left, 0);
    // A drag that starts at cell -3 is taken from cell 0, since only cells inside the canvas have
    // pixels.
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, Canvas::kSide);
    box.bottom = std::min(box.bottom, Canvas::kSide);
    drawGlyph();
    if (box.width() <= 0 || box.height() <= 0) {
        changed(false);
        return;
    }
    m_selectionMode = true;
    m_selectionColumns = box.width();
    m_selectionRows = box.height();
    // The rectangle is in grid-panel pixels. With left 2, 9-pixel cells and originX 9, x is 2 * 9
    // + 9 = 27.
    m_selectionRect = {box.left * m_cellSize + m_geometry.originX, box.top * m_cellSize + m_geometry.originY,
                       m_selectionColumns * m_cellSize + 1, m_selectionRows * m_cellSize + 1};
    m_store.selectionCanvas.fillWithPaper();
    for (int r = 0; r < m_selectionRows; ++r)
        for (int c = 0; c < m_selectionColumns; ++c)
            m_store.selectionCanvas.setPixel(c, r, m_store.workCanvas.pixel(box.left + c, box.top + r));
    paintSelectionImage(m_selectionImage, m_store.selectionCanvas, m_selectionColumns, m_selectionRows, m_cellSize,
                        m_grid);
    m_dragging = false;
    changed(true);
}

void GlyphEditor::pressSelection(int x, int y) {
    if (!m_selectionMode)
        return;
    m_dragging = true;
    m_pressX = x;
    m_pressY = y;
}

void GlyphEditor::moveSelection(int x, int y) {
    if (!m_dragging)
        return;
    // The pointer is measured in the selection image's pixels, and that image moves with the
    // rectangle. With 9-pixel cells, 13 pixels gives one cell (9), and -13 truncates to -9.
    const int dx = cellsIn(x - m_pressX, m_cellSize) * m_cellSize;
    const int dy = cellsIn(y - m_pressY, m_cellSize) * m_cellSize;
    if (dx == 0 && dy == 0)
        return;
    m_selectionRect.x += dx;
    m_selectionRect.y += dy;
    changed(true);
}

void GlyphEditor::stamp() {
    if (!m_selectionMode)
        return;
    m_selectionMode = false;
    // The inverse of makeSelection: x 27 with originX 9 and 9-pixel cells gives cell 2.
    const int targetX = cellsIn(m_selectionRect.x - m_geometry.originX, m_cellSize);
    const int targetY = cellsIn(m_selectionRect.y - m_geometry.originY, m_cellSize);
    for (int r = 0; r < m_selectionRows; ++r)
        for (int c = 0; c < m_selectionColumns; ++c)
            if (inCanvas(targetX + c, targetY + r))
                m_store.workCanvas.setPixel(targetX + c, targetY + r, m_store.selectionCanvas.pixel(c, r));
    drawGlyph();
    hideSelection();
    markEdited(true);
    undoStep();
    changed(true);
}

void GlyphEditor::discard() {
    // Delete drops the selection only while the select tool is active; the work canvas is left as
    // it was.
    if (!m_selectionMode || m_tool != ToolId::Select)
        return;
    hideSelection();
    drawGlyph();
    undoStep();
    changed(true);
}

void GlyphEditor::hideSelection() {
    // Nothing is drawn or reported here; callers redraw and call changed themselves.
    m_selectionMode = false;
    m_dragging = false;
    m_selectionColumns = m_selectionRows = 0;
    m_selectionRect = {};
    m_selectionImage = Image32();
    m_store.selectionCanvas.fillWithPaper();
}

// --- helpers ---

void GlyphEditor::layOut(bool classicBaseline) {
    hideSelection();
    m_geometry = computeGeometry(m_store.current(), m_store.ascent, m_store.descent, m_store.kind, m_cellSize,
                                 m_margin, classicBaseline);
    paintEditingArea(m_area, m_geometry);
}

void GlyphEditor::drawGlyph() {
    paintGlyph(m_box, m_view, m_store.workCanvas, m_store.current(), m_cellSize, m_grid);
}

void GlyphEditor::undoStep() {
    // Packing first makes the undo slot hold the canvas's current pixels, not the record's older
    // bits.
    m_store.pack(m_store.currentGlyph);
    m_undo.step(m_store.current(), m_shiftX, m_shiftY);
}

void GlyphEditor::markEdited(bool enableSave) {
    m_modified = true;
    // Save is enabled only when the font has a known file.
    if (enableSave && m_fileKnown)
        m_saveEnabled = true;
}

void GlyphEditor::changed(bool layout) {
    // Without a handler, a change is not reported.
    if (onChanged)
        onChanged(layout);
}

} // namespace font_editor::editing
