/*
 * Paints Qt widgets with the pieces and glyphs of a skin, proxying Fusion and handing any request
 * to it whenever the manager has no active skin or no option is given. drawPrimitive, drawControl
 * and drawComplexControl turn each Qt element into a Piece or Glyph plus a ControlState;
 * drawPiece, drawPieceNow and drawGlyph then paint a bitmap into a cache keyed by kind, state,
 * variant, device size and PPI, and blit it back in logical coordinates. The mutex is held around
 * skin data lookups and every cache read or clear. skinChanged empties that cache and, when this
 * style is installed, pushes the skin's palette and a style change to every widget. Hover fades
 * live in m_fades: the event filter installed by polish fills it, and a 16 ms timer repaints the
 * fading widgets until kHotFadeMs has passed.
 */
#include "skin-controls/skin_style.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSplitterHandle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "skin-controls/core/skin_colours.h"
#include "skin-format/builtin_skins.h"
#include "skin-format/mask_painter.h"

namespace skin_controls {
namespace sf = skin_format;

namespace {

// A glyph's cache kind is 64 plus the glyph, so it cannot meet a Piece kind while pieces number
// fewer than 64; the kind is one byte, so glyph values must also stay below 192.
constexpr int kGlyphKinds = 64; // glyph keys follow the pieces in the cache

// Reads the pixel as 0xAARRGGBB; QColor::fromRgb ignores the alpha byte, so every colour this
// returns is opaque.
QColor colourOf(std::uint32_t pixel) { return QColor::fromRgb(pixel); }

// Pieces whose look follows the mouse over the whole widget, worth a fade.
bool fades(Piece piece) {
    // Only these six pieces cross-fade between their plain and hot looks; drawPiece tests this
    // before looking up a fade, so every other piece, a scroll thumb for example, switches at
    // once.
    switch (piece) {
    case Piece::Button:
    case Piece::ToolButton:
    case Piece::CheckRow:
    case Piece::Edit:
    case Piece::ComboBox:
    case Piece::ComboNoEdit: return true;
    default: return false;
    }
}

// Rounded and triangular shapes of the same edge share a side; the North shapes, and any other
// shape, fall through to the top.
sf::TkvSide tabSideOf(QTabBar::Shape shape) {
    switch (shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: return sf::sdBottom;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: return sf::sdLeft;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: return sf::sdRight;
    default: return sf::sdTop;
    }
}

// OnlyOneTab, and any position not listed, counts as a single tab.
sf::TkvTabPosition tabPlaceOf(QStyleOptionTab::TabPosition position) {
    switch (position) {
    case QStyleOptionTab::Beginning: return sf::tpFirst;
    case QStyleOptionTab::Middle: return sf::tpMiddle;
    case QStyleOptionTab::End: return sf::tpLast;
    default: return sf::tpSingle;
    }
}

// The device pixels per logical pixel the painter lays down: the paint device's own ratio
// is not the one of a widget rendered into a picture of another ratio.
double paintRatio(const QPainter* painter) {
    // Without a painter the ratio is taken as 1.
    if (!painter)
        return 1.0;
    const QTransform device = painter->deviceTransform(), world = painter->worldTransform();
    // The ratio is the device scale over the world scale: a widget rendered with world scale 2
    // into a picture whose device transform scales by 4 gets 4 / 2 = 2. With a rotation, or a
    // horizontal scale that is not positive, it falls back to the device's own ratio, or to 1 when
    // there is no device.
    if (!device.isRotating() && !world.isRotating() && world.m11() > 0 && device.m11() > 0)
        return device.m11() / world.m11();
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// Maps a control to glyph states 2 pressed, 1 hot, 0 otherwise; pressed beats hot, and a disabled
// control always gets 0 whatever its other flags.
int glyphState(const ControlState& state) {
    if (!state.enabled)
        return 0;
    return state.pressed ? 2 : state.hot ? 1 : 0;
}

} // namespace

// Turns Qt's state flags into plain bools: State_Sunken becomes pressed and State_On becomes
// checked, which is what the drawing code below reads.
ControlState controlState(const QStyleOption& option) {
    ControlState state;
    const QStyle::State s = option.state;
    state.enabled = s & QStyle::State_Enabled;
    state.hot = s & QStyle::State_MouseOver;
    state.pressed = s & QStyle::State_Sunken;
    state.focused = s & QStyle::State_HasFocus;
    state.checked = s & QStyle::State_On;
    state.selected = s & QStyle::State_Selected;
    state.active = s & QStyle::State_Active;
    return state;
}

// Fusion is the proxied base style, so anything not skinned looks like Fusion. The manager is
// offered only the built-in skins, with external ones switched off, and the fade timer ticks every
// 16 ms, about 60 repaints a second.
SkinStyle::SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_manager(std::make_shared<sf::TsSkinManager>()) {
    m_manager->internalSkins = sf::builtinSkins();
    m_manager->allowExternal = false;
    m_fadeTimer.setInterval(16);
    connect(&m_fadeTimer, &QTimer::timeout, this, &SkinStyle::fadeTick);
}

SkinStyle::~SkinStyle() = default;

bool SkinStyle::setSkin(const std::string& name) {
    // The previous name and activity are remembered so that a failed load can put the old skin
    // back.
    const std::string previous = m_manager->SkinName();
    const bool wasActive = m_manager->Active();
    m_manager->setSkinName(name);
    m_manager->setActive(true);
    // Success means the manager is active and still holds the requested name; a manager that ended
    // up with any other skin counts as a failure.
    const bool loaded = m_manager->Active() && m_manager->SkinName() == name;
    // The old skin is restored only if one was active before and the manager now holds another
    // name; the refresh below runs whether the load worked or not.
    if (!loaded && wasActive && m_manager->SkinName() != previous) {
        m_manager->setSkinName(previous);
        m_manager->setActive(true);
    }
    skinChanged();
    return loaded;
}

void SkinStyle::useManager(std::shared_ptr<sf::TsSkinManager> manager) {
    // A null manager keeps the current one, but the refresh still runs.
    if (manager)
        m_manager = std::move(manager);
    skinChanged();
}

void SkinStyle::setFixedPpi(int ppi) {
    // A positive value pins every painted piece to that density (see dataFor); zero or less goes
    // back to the density of each painter.
    m_fixedPpi = ppi;
    skinChanged();
}

void SkinStyle::skinChanged() {
    {
        std::lock_guard lock(m_mutex);
        // Cleared under the mutex that drawPieceNow and drawGlyph hold while they read and draw
        // from the cache.
        m_cache.clear();
    }
    // Counts skin changes.
    ++m_generation;
    // Only when this style is the application's style, or the one that style proxies; a SkinStyle
    // that is not installed just drops its cache.
    if (QApplication::style() != this && (!QApplication::style() || QApplication::style()->proxy() != this))
        return;
    // The application palette is set before the style change events go out.
    QApplication::setPalette(skinPalette());
    // Metrics may have changed with the skin: every widget is told, as a change of style would.
    const QWidgetList widgets = QApplication::allWidgets();
    // sendEvent delivers each StyleChange at once, one widget at a time.
    for (QWidget* widget : widgets) {
        QEvent change(QEvent::StyleChange);
        QApplication::sendEvent(widget, &change);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The application tells windows of its palette later, through their platform
        // windows: a window rendered before that (offscreen) would wear the old palette.
        QEvent change(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(window, &change);
        // Schedules a repaint so each window redraws with the new pieces.
        window->update();
    }
}

const sf::TkvSkinData* SkinStyle::skinData(int ppi) const {
    // Asks the manager for the data at this density; anything not marked loaded comes back as
    // null, so callers only test for null.
    std::lock_guard lock(m_mutex);
    const sf::TkvSkinData* data = m_manager->skinData(ppi);
    return data && data->loaded ? data : nullptr;
}

const sf::TkvSkinData* SkinStyle::dataFor(const QPainter* painter) const {
    // No active skin means no data, and every caller then falls back to the base style or draws
    // nothing.
    if (!m_manager->Active())
        return nullptr;
    // A fixed PPI wins; otherwise the density follows the painter's ratio, so the same widget
    // rendered at two ratios picks data at two densities.
    return skinData(m_fixedPpi > 0 ? m_fixedPpi : densityPpi(paintRatio(painter)));
}

QMargins SkinStyle::frameMargins(double devicePixelRatio) const {
    // Density comes from the given ratio alone, not from the fixed PPI.
    const sf::TkvSkinData* data = m_manager->Active() ? skinData(densityPpi(devicePixelRatio)) : nullptr;
    if (!data)
        return {};
    const FrameMetrics m = frameMetrics(*data);
    // The frame metrics are in device pixels; each side is divided by the ratio and rounded up, so
    // the frame never gets less room than its pixels need. Example: a 9-pixel left side at ratio 2
    // gives ceil(4.5) = 5 logical pixels. A ratio of zero or less counts as 1.
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    auto logical = [&](int device) { return static_cast<int>(std::ceil(device / ratio)); };
    return {logical(m.left()), logical(m.top()), logical(m.right()), logical(m.bottom())};
}

void SkinStyle::drawSkinnedFrame(const QStyleOption* option, QPainter* painter) const {
    // Needs a title bar option and loaded skin data; otherwise nothing is drawn.
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    const sf::TkvSkinData* data = dataFor(painter);
    if (!bar || !data)
        return;
    // Windows whose type is Qt::Dialog use variant 1 of the frame piece and the other windows
    // variant 0.
    const bool dialog = (bar->titleBarFlags & Qt::WindowType_Mask) == Qt::Dialog;
    const ControlState state = controlState(*option);
    drawPiece(painter, option->rect, Piece::FormFrame, dialog ? 1 : 0, state);

    // The title's text between its left edge and the buttons, in the title section's colour.
    const double ratio = paintRatio(painter);
    const FrameMetrics m = frameMetrics(*data);
    const sf::SkinPicture picture{*data};
    const sf::ElementPainter p(picture);
    // The buttons' room, in device pixels, starts at the right margin, and each button mask adds
    // its width plus the spacing; a dialog has only the lone close glyph, and null masks add
    // nothing. Example: margin 4 and two 20-pixel buttons with spacing 2 give 4 + 22 + 22 = 48.
    int buttons = data->BIRightMargin;
    for (const sf::TsMaskData* mask :
         dialog ? std::vector<const sf::TsMaskData*>{p.titleGlyph(sf::tbCloseAlone)} : p.formButtons())
        if (mask)
            buttons += mask->Width + data->BISpacing;
    const QRectF frame = option->rect;
    // Device metrics are divided by the ratio to get logical coordinates: the text starts after
    // the left shadow, the border and a scaled 8 pixels, and its width loses both frame sides,
    // that 8 and the buttons.
    const QRectF title(frame.left() + (m.shadowLeft + m.border + p.s(8)) / ratio,
                       frame.top() + (m.shadowTop + m.border) / ratio,
                       frame.width() - (m.left() + m.right() + p.s(8) + buttons) / ratio, m.title / ratio);
    // Dialogs look for a DIALOGTITLE section first, and every window falls back to FORMTITLE.
    int section = dialog ? sf::FindSection(data->gd, "DIALOGTITLE") : -1;
    if (section < 0)
        section = sf::FindSection(data->gd, "FORMTITLE");
    // Without room or a title section the frame is left without text.
    if (title.width() <= 0 || section < 0)
        return;
    // The text takes the state chosen for the frame's own piece, so its colour follows the frame's
    // active or inactive look; the fallback passed to sectionTextColour is opaque black.
    const int textState = choosePiece(*data, Piece::FormFrame, dialog ? 1 : 0, state).state;
    painter->save();
    painter->setPen(colourOf(sectionTextColour(*data, section, textState, 0xFF000000u)));
    // Elided at the right to the whole-pixel width of the title area.
    const QString text = painter->fontMetrics().elidedText(bar->text, Qt::ElideRight, static_cast<int>(title.width()));
    painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QPalette SkinStyle::skinPalette() const {
    // Colours are read from the 96 PPI data; without loaded data the base style's palette is
    // returned.
    const sf::TkvSkinData* data = skinData(96);
    if (!data)
        return baseStyle()->standardPalette();
    const SkinColours c = skinColours(*data);
    QPalette pal;
    // setColor without a group sets the role in every colour group; the inactive and disabled
    // overrides below must come after these.
    auto all = [&](QPalette::ColorRole role, std::uint32_t colour) { pal.setColor(role, colourOf(colour)); };
    all(QPalette::Window, c.window);
    all(QPalette::WindowText, c.windowText);
    all(QPalette::Base, c.base);
    all(QPalette::AlternateBase, c.alternateBase);
    all(QPalette::Text, c.text);
    all(QPalette::PlaceholderText, c.placeholderText);
    all(QPalette::Button, c.button);
    all(QPalette::ButtonText, c.buttonText);
    // Bright text is always white, whatever the skin.
    all(QPalette::BrightText, 0xFFFFFFFFu);
    all(QPalette::Highlight, c.highlight);
    all(QPalette::HighlightedText, c.highlightedText);
    all(QPalette::ToolTipBase, c.toolTipBase);
    all(QPalette::ToolTipText, c.toolTipText);
    all(QPalette::Link, c.link);
    all(QPalette::LinkVisited, c.linkVisited);
    all(QPalette::Light, c.light);
    all(QPalette::Midlight, c.midlight);
    all(QPalette::Mid, c.mid);
    all(QPalette::Dark, c.dark);
    all(QPalette::Shadow, c.shadow);
    // Inactive windows get their own selection colours.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, colourOf(c.inactiveHighlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, colourOf(c.inactiveHighlightedText));
    // Disabled text of each kind shares one colour, and disabled selections reuse the inactive
    // highlight colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, colourOf(c.disabledText));
    pal.setColor(QPalette::Disabled, QPalette::Base, colourOf(c.disabledBase));
    pal.setColor(QPalette::Disabled, QPalette::Highlight, colourOf(c.inactiveHighlight));
    pal.setColor(QPalette::Disabled, QPalette::HighlightedText, colourOf(c.disabledText));
    return pal;
}

// Whoever asks this style for its standard palette gets the skin's colours, or the base style's
// when no skin is loaded.
QPalette SkinStyle::standardPalette() const { return skinPalette(); }

void SkinStyle::polish(QPalette& palette) {
    // With an active skin the given palette is replaced whole, not merged.
    if (m_manager->Active())
        palette = skinPalette();
    else
        QProxyStyle::polish(palette);
}

void SkinStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // WA_Hover makes these widgets get hover events and the MouseOver state that the hot looks and
    // fades read.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QScrollBar*>(widget) ||
        qobject_cast<QSlider*>(widget) || qobject_cast<QTabBar*>(widget) || qobject_cast<QHeaderView*>(widget) ||
        qobject_cast<QLineEdit*>(widget) || qobject_cast<QSplitterHandle*>(widget) ||
        qobject_cast<QMenuBar*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
    }
    // Buttons, combo boxes and line edits are filtered for fades and dialogs for painting their
    // body; spin boxes, sliders and the rest get hover but never fade.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QLineEdit*>(widget) || qobject_cast<QDialog*>(widget))
        widget->installEventFilter(this);
}

void SkinStyle::unpolish(QWidget* widget) {
    // Removing the filter and the fade entry keeps the timer from updating a widget that no longer
    // uses this style.
    widget->removeEventFilter(this);
    m_fades.remove(widget);
    QProxyStyle::unpolish(widget);
}

bool SkinStyle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Enter fades towards the hot look and leave away from it, only for enabled widgets whose
    // piece has a hot state in the skin.
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isEnabled() && fadesOnHover(widget))
            startFade(widget, event->type() == QEvent::HoverEnter);
        break;
    case QEvent::Paint:
        // A dialog's body (its texture) under its children; the frame is the window manager's.
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && m_manager->Active() && dialog->style() == this) {
            QPainter painter(dialog);
            drawPiece(&painter, dialog->rect(), Piece::DialogBody, 0, ControlState{});
        }
        break;
    default: break;
    }
    // Every event goes on to the base style's filter.
    return QProxyStyle::eventFilter(watched, event);
}

bool SkinStyle::isFading(const QWidget* widget) const { return m_fades.contains(widget); }

bool SkinStyle::fadesOnHover(const QWidget* widget) const {
    // Uses the same widget-to-piece choice as the painting code, read from the 96 PPI data.
    const sf::TkvSkinData* data = skinData(96);
    if (!data)
        return false;
    Piece piece = Piece::Button;
    // Order matters: tool buttons, check boxes and radio buttons are all QAbstractButtons and must
    // be sorted out before the push-button test.
    if (qobject_cast<const QToolButton*>(widget))
        piece = Piece::ToolButton;
    else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        piece = Piece::CheckRow;
    else if (qobject_cast<const QLineEdit*>(widget))
        piece = Piece::Edit;
    else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        piece = combo->isEditable() ? Piece::ComboBox : Piece::ComboNoEdit;
    else if (!qobject_cast<const QPushButton*>(widget))
        return false;
    // A piece without a hot look has nothing to fade between.
    return hasHotState(*data, piece, 0);
}

void SkinStyle::startFade(QWidget* widget, bool entering) {
    // operator[] makes a new entry or reuses the old one, so reversing a hover mid-fade restarts
    // the clock from zero in the new direction.
    Fade& fade = m_fades[widget];
    fade.clock.start();
    fade.entering = entering;
    fade.widget = widget;
    // The timer is started only if idle; fadeTick stops it once no fade is left.
    if (!m_fadeTimer.isActive())
        m_fadeTimer.start();
}

void SkinStyle::fadeTick() {
    // Each tick repaints every fading widget; a widget that is gone is dropped without a repaint.
    for (auto it = m_fades.begin(); it != m_fades.end();) {
        if (it->widget)
            it->widget->update();
        // One more paint after the end draws the final state.
        if (!it->widget || it->clock.elapsed() > kHotFadeMs)
            it = m_fades.erase(it);
        else
            ++it;
    }
    // No fades left means no further ticks until the next startFade.
    if (m_fades.isEmpty())
        m_fadeTimer.stop();
}

void SkinStyle::drawPiece(QPainter* painter, const QRectF& rect, Piece piece, int variant, const ControlState& state,
                          const QObject* fading) const {
    // The cross-fade needs a fading object from the caller, a piece that fades and an enabled
    // control; anything else is drawn in its current state.
    if (fading && fades(piece) && state.enabled) {
        auto it = m_fades.constFind(fading);
        // A fade entry older than kHotFadeMs is drawn plainly even if fadeTick has not removed it
        // yet.
        if (it != m_fades.constEnd() && it->clock.elapsed() < kHotFadeMs) {
            const sf::TkvSkinData* data = dataFor(painter);
            if (data && hasHotState(*data, piece, variant)) {
                // The old look is drawn fully and the new one over it at the fade level, whatever
                // the option's own hot flag says. Example: entering with fadeLevel 128 draws the
                // plain piece and then the hot piece at about 0.5 of the painter's opacity.
                const double level = fadeLevel(it->clock.elapsed()) / 255.0;
                ControlState from = state, to = state;
                from.hot = !it->entering;
                to.hot = it->entering;
                drawPieceNow(painter, rect, piece, variant, from);
                const double opacity = painter->opacity();
                painter->setOpacity(opacity * level);
                drawPieceNow(painter, rect, piece, variant, to);
                // The painter's opacity is put back for whatever it draws next.
                painter->setOpacity(opacity);
                return;
            }
        }
    }
    drawPieceNow(painter, rect, piece, variant, state);
}

void SkinStyle::drawPieceNow(QPainter* painter, const QRectF& rect, Piece piece, int variant,
                             const ControlState& state) const {
    std::lock_guard lock(m_mutex);
    const sf::TkvSkinData* data = dataFor(painter);
    if (!data || rect.isEmpty())
        return;
    // Whole device pixels, so that borders stay one pixel wide at every ratio.
    const QTransform toDevice = painter->deviceTransform();
    // The target is in whole device pixels: a rotating transform takes the aligned bounding rect,
    // and any other transform rounds each edge. Example: a logical rect at x 3 and 5.5 wide on a
    // 2x device maps to 6..17; QRect takes inclusive corners, so 17 - 1 = 16 gives a width of 11.
    const QRect device = toDevice.mapRect(rect).toAlignedRect();
    const QRectF exact = toDevice.mapRect(rect);
    const QRect snapped(QPoint(static_cast<int>(std::lround(exact.left())), static_cast<int>(std::lround(exact.top()))),
                        QPoint(static_cast<int>(std::lround(exact.right())) - 1,
                               static_cast<int>(std::lround(exact.bottom())) - 1));
    const QRect target = toDevice.isRotating() ? device : snapped;
    // Width and height must fit the 16-bit key fields, so an empty target or one above 65535
    // pixels draws nothing.
    if (target.width() <= 0 || target.height() <= 0 || target.width() > 0xFFFF || target.height() > 0xFFFF)
        return;
    PieceKey key;
    key.kind = static_cast<std::uint8_t>(piece);
    // pieceState folds the ControlState into one byte, so states that draw alike share a cache
    // entry.
    key.state = static_cast<std::uint8_t>(pieceState(piece, state));
    key.variant = static_cast<std::uint16_t>(variant);
    key.width = static_cast<std::uint16_t>(target.width());
    key.height = static_cast<std::uint16_t>(target.height());
    key.ppi = static_cast<std::uint16_t>(data->PPI);
    // On a miss the lambda paints the piece into a fresh bitmap of the target's size, which the
    // cache keeps under this key.
    const sf::Bitmap32& picture = m_cache.get(key, [&] {
        return mattedPicture(target.width(), target.height(), [&](sf::Bitmap32& b) {
            paintPiece(b, sf::MaskRect{0, 0, target.width(), target.height()}, *data, piece, variant, state);
        });
    });
    // The QImage reads the cached pixels without copying them; the lock, held for the whole
    // function, keeps skinChanged from clearing the cache while the image is drawn.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32_Premultiplied);
    const double opacity = painter->opacity();
    // Disabled pieces are drawn at 55% of the painter's current opacity, which is put back after
    // the draw.
    if (!state.enabled)
        painter->setOpacity(opacity * 0.55);
    bool invertible = false;
    // The device target is mapped back to logical coordinates so the image lands exactly on whole
    // device pixels; when the transform cannot be inverted, the image is stretched into the
    // logical rect.
    const QTransform back = toDevice.inverted(&invertible);
    painter->drawImage(invertible ? back.mapRect(QRectF(target)) : rect, image);
    painter->setOpacity(opacity);
}

void SkinStyle::drawGlyph(QPainter* painter, const QRectF& rect, Glyph glyph, int state, bool enabled) const {
    std::lock_guard lock(m_mutex);
    const sf::TkvSkinData* data = dataFor(painter);
    if (!data)
        return;
    // A missing or empty mask draws nothing.
    const sf::TsMaskData* mask = glyphMask(*data, glyph);
    if (!mask || mask->Width <= 0 || mask->Height <= 0)
        return;
    PieceKey key;
    // Glyph entries use the offset kind and store enabled as the variant: 1 enabled, 0 disabled.
    key.kind = static_cast<std::uint8_t>(kGlyphKinds + static_cast<int>(glyph));
    key.state = static_cast<std::uint8_t>(state);
    key.variant = enabled ? 1 : 0;
    key.width = static_cast<std::uint16_t>(mask->Width);
    key.height = static_cast<std::uint16_t>(mask->Height);
    key.ppi = static_cast<std::uint16_t>(data->PPI);
    const sf::Bitmap32& picture = m_cache.get(key, [&] {
        return mattedPicture(mask->Width, mask->Height,
                             [&](sf::Bitmap32& b) { sf::paintGlyphMask(b, 0, 0, mask, state, enabled); });
    });
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32_Premultiplied);
    const QTransform toDevice = painter->deviceTransform();
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    // Glyphs are never scaled: the mask's own size is centred on the rect's centre in device
    // pixels, rounded to whole pixels. Example: a 13-pixel-wide mask centred at device x 50 starts
    // at round(43.5) = 44.
    const QPointF centre = toDevice.map(rect.center());
    const QRectF device(std::round(centre.x() - mask->Width / 2.0), std::round(centre.y() - mask->Height / 2.0),
                        mask->Width, mask->Height);
    painter->drawImage(invertible ? back.mapRect(device) : rect, image);
}

QSize SkinStyle::glyphSize(Glyph glyph) const {
    // The size of the 96 PPI mask; an invalid QSize when no skin or mask exists, which pixelMetric
    // takes as a sign to ask the base style.
    const sf::TkvSkinData* data = skinData(96);
    const sf::TsMaskData* mask = data ? glyphMask(*data, glyph) : nullptr;
    return mask ? QSize(mask->Width, mask->Height) : QSize();
}

QPalette SkinStyle::textPalette(const QPalette& palette, Piece piece, int variant, const ControlState& state) const {
    QPalette out = palette;
    const sf::TkvSkinData* data = skinData(96);
    // A disabled control, or one with no skin, keeps its palette's own colours, so disabled text
    // comes from skinPalette's disabled group.
    if (!data || !state.enabled)
        return out;
    const PieceChoice choice = choosePiece(*data, piece, variant, state);
    if (choice.section < 0)
        return out;
    // The piece's chosen section and state give one colour, set below for four text roles in every
    // colour group; with no section the palette stays as it was.
    const QColor colour = colourOf(sectionTextColour(*data, choice.section, choice.state, 0xFF000000u));
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text, QPalette::HighlightedText})
        out.setColor(role, colour);
    return out;
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    // With no active skin, or no option, the base style draws everything.
    if (!m_manager->Active() || !option)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const ControlState state = controlState(*option);
    const QRectF rect = option->rect;
    // Skinned window frames are handled before the switch.
    if (element == PE_SkinnedFrame)
        return drawSkinnedFrame(option, painter);
    switch (element) {
    // Command buttons pass their style object so they can fade; bevel panels never do.
    case PE_PanelButtonCommand: return drawPiece(painter, rect, Piece::Button, 0, state, option->styleObject);
    case PE_PanelButtonBevel: return drawPiece(painter, rect, Piece::Button, 0, state);
    case PE_IndicatorButtonDropDown: // the menu half of a tool button matches its button half
    case PE_PanelButtonTool:
        // The menu half and the button half of a tool button draw the same piece, and it fades
        // only when the style object is a QToolButton.
        return drawPiece(painter, rect, Piece::ToolButton, 0, state,
                         qobject_cast<const QToolButton*>(option->styleObject) ? option->styleObject : nullptr);
    // These frames draw nothing while a skin is active.
    case PE_FrameDefaultButton:
    case PE_FrameButtonTool:
    case PE_FrameLineEdit:
    case PE_FrameStatusBarItem:
    case PE_FrameTabBarBase: return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: {
        // Checked beats the no-change state, so a partly checked box shows the grayed glyph only
        // when it is not also on.
        const Glyph glyph = state.checked                        ? Glyph::CheckChecked
                            : option->state & State_NoChange ? Glyph::CheckGrayed
                                                                 : Glyph::CheckUnchecked;
        return drawGlyph(painter, rect, glyph, glyphState(state), state.enabled);
    }
    case PE_IndicatorRadioButton:
        return drawGlyph(painter, rect, state.checked ? Glyph::RadioChecked : Glyph::RadioUnchecked,
                         glyphState(state), state.enabled);
    case PE_IndicatorMenuCheckMark:
        // The menu check mark is drawn only when checked, always in glyph state 0.
        if (state.checked)
            drawGlyph(painter, rect, Glyph::MenuCheck, 0, state.enabled);
        return;
    case PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // A framed line edit draws the Edit piece with its own fade; a frameless one inside a spin
        // box or combo box draws nothing, and any other frameless one goes to the base style.
        if (frame && frame->lineWidth > 0)
            return drawPiece(painter, rect, Piece::Edit, 0, state, option->styleObject);
        // A field inside a spin box or combo box lies on the field its parent painted.
        if (widget && (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
                       qobject_cast<QComboBox*>(widget->parentWidget())))
            return;
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    case PE_Frame:
        // Scroll areas get the Field piece, and every other plain frame the Panel piece.
        if (qobject_cast<const QAbstractScrollArea*>(widget))
            return drawPiece(painter, rect, Piece::Field, 0, state);
        return drawPiece(painter, rect, Piece::Panel, 0, state);
    case PE_FrameGroupBox: return drawPiece(painter, rect, Piece::GroupBox, 0, state);
    case PE_FrameTabWidget: return drawPiece(painter, rect, Piece::TabPage, 0, state);
    case PE_PanelMenu:
    case PE_FrameMenu: {
        // The panel adds the Menu piece; both menu elements then draw a one-pixel outline in the
        // skin's border colour, grey without a skin, inset by one so the pen's right and bottom
        // edges stay inside the rect.
        if (element == PE_PanelMenu)
            drawPiece(painter, rect, Piece::Menu, 0, ControlState{});
        const sf::TkvSkinData* data = skinData(96);
        painter->save();
        painter->setPen(colourOf(data ? skinColours(*data).border : 0xFF808080u));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    case PE_PanelMenuBar: return drawPiece(painter, rect, Piece::MenuBar, 0, ControlState{});
    case PE_PanelToolBar: return drawPiece(painter, rect, Piece::ToolBar, 0, ControlState{});
    case PE_PanelStatusBar: return drawPiece(painter, rect, Piece::StatusBar, 0, ControlState{});
    case PE_PanelTipLabel: return drawPiece(painter, rect, Piece::ToolTip, 0, ControlState{});
    case PE_FrameFocusRect:
        // The selection's own focused look marks the current row; a tinted frame would stain it.
        if (state.selected && qobject_cast<const QAbstractItemView*>(widget))
            return;
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    case PE_PanelItemViewRow:
    case PE_PanelItemViewItem:
        // Items are always painted when selected, rows only when the base hint asks to show the
        // decoration selected.
        if (state.selected && (element == PE_PanelItemViewItem ||
                               proxy()->styleHint(SH_ItemView_ShowDecorationSelected, option, widget))) {
            ControlState selection = state;
            // The selection looks focused only while its window is active, and never pressed.
            selection.focused = state.active;
            selection.pressed = false;
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            const auto* view = qobject_cast<const QAbstractItemView*>(widget);
            // A row panel, or a cell at the Beginning, Middle or End of a row, belongs to a row; a
            // lone cell and an invalid position do not.
            const bool inRow = element == PE_PanelItemViewRow ||
                               (item && item->viewItemPosition != QStyleOptionViewItem::OnlyOne &&
                                item->viewItemPosition != QStyleOptionViewItem::Invalid);
            if (!view || !inRow)
                return drawPiece(painter, rect, Piece::Selection, 0, selection);
            // A row's cells and branches cut from one piece: no corners or seams between them.
            const double left = std::min(rect.left(), 0.0);
            const double right = std::max(rect.right() + 1, double(view->viewport()->width()));
            painter->save();
            painter->setClipRect(rect, Qt::IntersectClip);
            drawPiece(painter, QRectF(left, rect.top(), right - left, rect.height()), Piece::Selection, 0, selection);
            painter->restore();
            return;
        }
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    // As in drawPrimitive, no skin or no option means the base style's drawing.
    if (!m_manager->Active() || !option)
        return QProxyStyle::drawControl(element, option, painter, widget);
    const ControlState state = controlState(*option);
    switch (element) {
    case CE_PushButtonLabel:
        // A host may hand a plain option: Fusion's painting then.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // The label is drawn by the base style from a copy whose palette carries the skin's
            // text colour; an option of the wrong type breaks out to the base style at the end.
            auto copy = *button;
            copy.palette = textPalette(copy.palette, Piece::Button, 0, state);
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        // The CheckRow piece covers the whole row first; the base style then draws the indicator
        // and label over it, calling this style's primitives back.
        drawPiece(painter, option->rect, Piece::CheckRow, 0, state, option->styleObject);
        return QProxyStyle::drawControl(element, option, painter, widget);
    case CE_CheckBoxLabel:
    case CE_RadioButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            auto copy = *button;
            copy.palette = textPalette(copy.palette, Piece::CheckRow, 0, state);
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        break;
    case CE_ToolButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            auto copy = *button;
            copy.palette = textPalette(copy.palette, Piece::ToolButton, 0, state);
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        break;
    case CE_TabBarTabShape:
        // The tab piece's variant comes from the bar's side and the tab's place in the row.
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option))
            return drawPiece(painter, option->rect, Piece::Tab,
                             tabVariant(tabSideOf(tab->shape), tabPlaceOf(tab->position)), state);
        break;
    case CE_TabBarTabLabel:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            auto copy = *tab;
            copy.palette = textPalette(copy.palette, Piece::Tab,
                                       tabVariant(tabSideOf(tab->shape), tabPlaceOf(tab->position)), state);
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        break;
    case CE_ProgressBarGroove: return drawPiece(painter, option->rect, Piece::ProgressTrack, 0, state);
    case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
            // A bar without State_Horizontal is vertical.
            const bool vertical = !(bar->state & State_Horizontal);
            const QRectF r = option->rect;
            const double span = double(bar->maximum) - double(bar->minimum);
            double from = 0, to = 1;
            // An empty or inverted range means busy: the middle third is filled. Otherwise the
            // fill runs from 0 to the fraction done. Example: minimum 0, maximum 200, progress 50
            // gives to = 0.25.
            if (span <= 0) {
                from = 1.0 / 3; // busy: a third in the middle
                to = 2.0 / 3;
            } else {
                to = std::clamp((double(bar->progress) - bar->minimum) / span, 0.0, 1.0);
            }
            // Nothing is filled when progress sits at the minimum.
            if (to <= from)
                return;
            // A horizontal bar is reversed when inverted appearance and right-to-left differ; a
            // vertical one fills from the bottom unless inverted.
            const bool reversed = vertical ? !bar->invertedAppearance
                                           : (bar->invertedAppearance != (bar->direction == Qt::RightToLeft));
            QRectF fill;
            if (vertical) {
                const double h = r.height();
                fill = reversed ? QRectF(r.left(), r.bottom() - to * h, r.width(), (to - from) * h)
                                : QRectF(r.left(), r.top() + from * h, r.width(), (to - from) * h);
            } else {
                const double w = r.width();
                // Example: a 100-wide bar at 0 with to = 0.25 fills 0..25, or 75..100 when
                // reversed.
                fill = reversed ? QRectF(r.right() - to * w, r.top(), (to - from) * w, r.height())
                                : QRectF(r.left() + from * w, r.top(), (to - from) * w, r.height());
            }
            return drawPiece(painter, fill.toAlignedRect(), vertical ? Piece::ProgressFillV : Piece::ProgressFillH,
                             0, state);
        }
        break;
    case CE_MenuBarEmptyArea: return drawPiece(painter, option->rect, Piece::MenuBar, 0, ControlState{});
    case CE_MenuBarItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // An item looks hot only while hot and selected, and selected only while selected and
            // pressed or hot.
            ControlState itemState = state;
            itemState.hot = state.hot && state.selected;
            itemState.selected = state.selected && (state.pressed || state.hot);
            // The bar runs on under its items: one piece for the whole bar, cut to the item.
            painter->save();
            painter->setClipRect(option->rect, Qt::IntersectClip);
            // The whole bar's piece is drawn clipped to the item, so each item sits on its slice
            // of one continuous bar.
            drawPiece(painter, widget ? QRectF(widget->rect()) : QRectF(option->rect), Piece::MenuBar, 0,
                      ControlState{});
            painter->restore();
            drawPiece(painter, option->rect, Piece::MenuBarItem, 0, itemState);
            const QPalette pal = textPalette(item->palette, Piece::MenuBarItem, 0, itemState);
            const int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
            // The label is centred with its mnemonic shown, in the text colour of the item's
            // state.
            proxy()->drawItemText(painter, item->rect, alignment, pal, state.enabled, item->text, QPalette::ButtonText);
            return;
        }
        break;
    // The menu's empty area draws nothing.
    case CE_MenuEmptyArea: return;
    case CE_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                // A line keeps the thickness it was drawn with: a thinner piece loses its middle.
                const QRectF r = item->rect;
                // The separator is as tall as its mask in logical pixels, 4 when there is no skin
                // or mask, inset 4 from each side and centred vertically.
                double h = 4;
                if (const sf::TkvSkinData* data = dataFor(painter)) {
                    const PieceChoice line = choosePiece(*data, Piece::MenuSeparator, 0, ControlState{});
                    if (line.section >= 0)
                        if (const sf::TsMaskData* mask =
                                sf::maskAt(data->ma, data->gd[static_cast<std::size_t>(line.section)].BorderIndex))
                            h = mask->Height / paintRatio(painter);
                }
                return drawPiece(painter, QRectF(r.left() + 4, r.center().y() - h / 2, r.width() - 8, h),
                                 Piece::MenuSeparator, 0, ControlState{});
            }
            ControlState itemState = state;
            // Menu items never show the pressed look, and the piece is inset 2 pixels on each
            // side.
            itemState.pressed = false;
            drawPiece(painter, QRectF(item->rect).adjusted(2, 0, -2, 0), Piece::MenuItem, 0, itemState);
            QStyleOptionMenuItem copy = *item;
            copy.palette = textPalette(item->palette, Piece::MenuItem, 0, itemState);
            // The selected flag is cleared on the copy so the base style does not paint its own
            // highlight over the piece.
            copy.state &= ~State_Selected;
            // The check glyph is drawn here, in a 20-pixel column 4 pixels in, a radio glyph for
            // exclusive items; the copy's check is then cleared so the base style draws only text,
            // icon and shortcut.
            if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
                const QRectF check(item->rect.left() + 4, item->rect.top(), 20, item->rect.height());
                drawGlyph(painter, check,
                          item->checkType == QStyleOptionMenuItem::Exclusive ? Glyph::RadioChecked : Glyph::MenuCheck,
                          0, state.enabled);
            }
            copy.checkType = QStyleOptionMenuItem::NotCheckable;
            copy.checked = false;
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        break;
    case CE_ToolBar: return drawPiece(painter, option->rect, Piece::ToolBar, 0, ControlState{});
    case CE_Splitter: {
        // A splitter handle never shows the pressed look.
        ControlState handle = state;
        handle.pressed = false;
        return drawPiece(painter, option->rect, Piece::Splitter, 0, handle);
    }
    case CE_HeaderSection: return drawPiece(painter, option->rect, Piece::Header, 0, state);
    case CE_HeaderEmptyArea: return drawPiece(painter, option->rect, Piece::Header, 0, ControlState{});
    case CE_HeaderLabel:
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            auto copy = *header;
            copy.palette = textPalette(copy.palette, Piece::Header, 0, state);
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        break;
    case CE_ShapedFrame:
        // Styled panels go through PE_Frame, so they get the Field or Panel piece.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame && frame->frameShape == QFrame::StyledPanel)
            return drawPrimitive(PE_Frame, option, painter, widget);
        break;
    default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
    // No skin or no option means the base style's drawing.
    if (!m_manager->Active() || !option)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const ControlState state = controlState(*option);
    // The state of one sub-control: hot or pressed only where the mouse is.
    auto partState = [&](SubControl sub) {
        ControlState s = state;
        // activeSubControls says which part is under the mouse; the others lose hot and pressed.
        const bool active = option->activeSubControls & sub;
        s.hot = state.hot && active;
        s.pressed = state.pressed && active;
        return s;
    };
    // Going through proxy() lets this style's own subControlRect place the parts.
    auto rectOf = [&](SubControl sub) { return proxy()->subControlRect(control, option, sub, widget); };
    switch (control) {
    case CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const bool horizontal = bar->orientation == Qt::Horizontal;
            ControlState track = state;
            // The track never looks pressed, even while a part of the bar is.
            track.pressed = false;
            drawPiece(painter, option->rect, horizontal ? Piece::ScrollTrackH : Piece::ScrollTrackV, 0, track);
            // Right-to-left swaps which arrow piece sits at each end of a horizontal bar.
            const bool rtl = horizontal && bar->direction == Qt::RightToLeft;
            const Piece sub = horizontal ? (rtl ? Piece::ScrollRight : Piece::ScrollLeft) : Piece::ScrollUp;
            const Piece add = horizontal ? (rtl ? Piece::ScrollLeft : Piece::ScrollRight) : Piece::ScrollDown;
            if (bar->subControls & SC_ScrollBarSubLine)
                drawPiece(painter, rectOf(SC_ScrollBarSubLine), sub, 0, partState(SC_ScrollBarSubLine));
            if (bar->subControls & SC_ScrollBarAddLine)
                drawPiece(painter, rectOf(SC_ScrollBarAddLine), add, 0, partState(SC_ScrollBarAddLine));
            // The thumb is drawn only when the range holds more than one value.
            if (bar->subControls & SC_ScrollBarSlider && bar->maximum > bar->minimum)
                drawPiece(painter, rectOf(SC_ScrollBarSlider), horizontal ? Piece::ScrollThumbH : Piece::ScrollThumbV,
                          0, partState(SC_ScrollBarSlider));
            return;
        }
        break;
    case CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            if (spin->frame)
                drawPiece(painter, option->rect, Piece::Edit, 0, state, option->styleObject);
            if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
                ControlState up = partState(SC_SpinBoxUp), down = partState(SC_SpinBoxDown);
                // Each arrow looks disabled when its step is not allowed, even in an enabled spin
                // box.
                up.enabled = state.enabled && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled);
                down.enabled = state.enabled && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled);
                drawPiece(painter, rectOf(SC_SpinBoxUp), Piece::SpinUp, 0, up);
                drawPiece(painter, rectOf(SC_SpinBoxDown), Piece::SpinDown, 0, down);
            }
            return;
        }
        break;
    case CC_ComboBox:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            ControlState field = state;
            // An open popup sets State_On, which keeps the field pressed.
            field.pressed = state.pressed || (option->state & State_On);
            drawPiece(painter, option->rect, combo->editable ? Piece::ComboBox : Piece::ComboNoEdit, 0, field,
                      option->styleObject);
            return;
        }
        break;
    case CC_Slider:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const sf::TkvSkinData* data = dataFor(painter);
            const bool horizontal = slider->orientation == Qt::Horizontal;
            const QRectF groove = rectOf(SC_SliderGroove);
            const QRectF handle = rectOf(SC_SliderHandle);
            const double dpr = paintRatio(painter);
            const sf::TsMaskData* channel =
                data ? sf::maskAt(data->ma, data->TrackBar[horizontal ? sf::orHorizontal : sf::orVertical].ChannelIndex)
                     : nullptr;
            // The channel is as thick as its mask across the slider, in logical pixels and at
            // least 2, or 4 without a mask. Example: a 6-pixel-high mask at ratio 2 gives 3.
            const double thickness =
                channel ? std::max(2.0, (horizontal ? channel->Height : channel->Width) / dpr) : 4.0;
            const QRectF line = horizontal ? QRectF(groove.left(), groove.center().y() - thickness / 2,
                                                    groove.width(), thickness)
                                           : QRectF(groove.center().x() - thickness / 2, groove.top(), thickness,
                                                    groove.height());
            ControlState track = partState(SC_SliderGroove);
            // The channel looks hot whenever the slider is hot, wherever the mouse is.
            track.hot = state.hot;
            drawPiece(painter, line, horizontal ? Piece::SliderChannelH : Piece::SliderChannelV, 0, track);
            // Qt's upsideDown already holds the layout direction: the minimum lies at the right
            // or bottom end (a vertical slider's usual way).
            const bool upsideDown = slider->upsideDown;
            // The progress part runs from the minimum end of the channel to the handle's centre.
            QRectF progress = line;
            if (horizontal) {
                if (upsideDown)
                    progress.setLeft(handle.center().x());
                else
                    progress.setRight(handle.center().x());
            } else if (upsideDown) {
                progress.setTop(handle.center().y());
            } else {
                progress.setBottom(handle.center().y());
            }
            drawPiece(painter, progress, horizontal ? Piece::SliderProgressH : Piece::SliderProgressV, 0, track);
            if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks) {
                // The tick step is tickInterval, else pageStep, else 1.
                const int interval = slider->tickInterval > 0 ? slider->tickInterval
                                     : slider->pageStep > 0   ? slider->pageStep
                                                              : 1;
                const int length = proxy()->pixelMetric(PM_SliderLength, option, widget);
                const int available = (horizontal ? slider->rect.width() : slider->rect.height()) - length;
                const Glyph tick = horizontal ? Glyph::TickH : Glyph::TickV;
                const QSize size = glyphSize(tick);
                // Positions come from sliderPositionFromValue over the room left after one handle
                // length, shifted by half a handle. Example: range 0..100, step 25, 200 free and
                // length 20 place ticks at 10, 60, 110, 160 and 210.
                for (int v = slider->minimum; v <= slider->maximum && available > 0; v += interval) {
                    const int pos = sliderPositionFromValue(slider->minimum, slider->maximum, v, available, upsideDown) +
                                    length / 2;
                    auto place = [&](bool before) {
                        // Each tick is 8 pixels along the slider and its glyph's size across it, 1
                        // pixel off the groove.
                        const QRectF at = horizontal
                                              ? QRectF(pos - 4, before ? groove.top() - size.height() - 1 : groove.bottom() + 1,
                                                       8, size.height())
                                              : QRectF(before ? groove.left() - size.width() - 1 : groove.right() + 1,
                                                       pos - 4, size.width(), 8);
                        drawGlyph(painter, at, tick, 0, state.enabled);
                    };
                    if (slider->tickPosition & QSlider::TicksAbove)
                        place(true);
                    if (slider->tickPosition & QSlider::TicksBelow)
                        place(false);
                    // Stops before v + interval would pass the maximum, so the sum cannot overflow
                    // int.
                    if (v > slider->maximum - interval)
                        break;
                }
            }
            const ControlState thumb = partState(SC_SliderHandle);
            // The thumb glyph is drawn last, over the channel and ticks.
            drawGlyph(painter, handle, horizontal ? Glyph::SliderThumbH : Glyph::SliderThumbV, glyphState(thumb),
                      state.enabled);
            return;
        }
        break;
    default: break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (m_manager->Active()) {
        const sf::TkvSkinData* data = skinData(96);
        switch (metric) {
        case PM_ScrollBarExtent:
            // The scroll bar width comes from the skin, 16 when it gives zero or less.
            if (data)
                return data->ScrollsWidth > 0 ? data->ScrollsWidth : 16;
            break;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            // Indicator sizes follow the 96 PPI glyphs; without a glyph the base style's metric is
            // used.
            if (const QSize s = glyphSize(Glyph::CheckUnchecked); s.isValid())
                return metric == PM_IndicatorWidth ? s.width() : s.height();
            break;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            if (const QSize s = glyphSize(Glyph::RadioUnchecked); s.isValid())
                return metric == PM_ExclusiveIndicatorWidth ? s.width() : s.height();
            break;
        case PM_SliderLength:
        case PM_SliderThickness:
        case PM_SliderControlThickness:
            // The horizontal thumb gives every slider metric: its width is the length, its height
            // the control thickness, and that height plus 8 the slider thickness.
            if (const QSize s = glyphSize(Glyph::SliderThumbH); s.isValid())
                return metric == PM_SliderLength ? s.width() : s.height() + (metric == PM_SliderThickness ? 8 : 0);
            break;
        default: break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect SkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                const QWidget* widget) const {
    QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    // The skin's group box is a rounded box with its title inside: the title keeps off its corner.
    if (control == CC_GroupBox && option && m_manager->Active() &&
        (sub == SC_GroupBoxLabel || sub == SC_GroupBoxCheckBox) && option->direction != Qt::RightToLeft)
        r.translate(6, 2);
    return r;
}

int SkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup && m_manager->Active())
        return 0; // a plain list under the field, painted like the item views
    if (hint == SH_EtchDisabledText && m_manager->Active())
        return 0; // the skin's disabled text colour alone; an etched copy blurs on dark skins
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace skin_controls
