#pragma once
// The skinned style: Fusion's layout with every standard control painted from a loaded
// skin's sections through the skin format's element painter, at each window's density.

#include <QElapsedTimer>
#include <QHash>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "skin-controls/core/control_parts.h"
#include "skin-controls/core/piece_cache.h"
#include "skin-format/skin_manager.h"

namespace skin_controls {

class SkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    // A window's frame drawn by the skin (shadow, border, title bar with its buttons and
    // text) over a QStyleOptionTitleBar: its rect the frame's whole area, its text the
    // title, titleBarFlags Qt::Dialog for a dialog's frame, State_Active for the active look.
    static constexpr PrimitiveElement PE_SkinnedFrame = static_cast<PrimitiveElement>(PE_CustomBase + 1);

    // Over Fusion, with a skin manager that knows the built-in skins and no skin loaded.
    SkinStyle();
    ~SkinStyle() override;

    // The manager the skin comes from (its folder, override text, scale settings). After
    // changing its skin directly, call skinChanged().
    skin_format::TsSkinManager& manager() { return *m_manager; }
    const skin_format::TsSkinManager& manager() const { return *m_manager; }
    // Loads a built-in skin, a skin folder or a packed skin of the manager's skins
    // folder by name; false (the previous skin kept) when it could not be loaded.
    bool setSkin(const std::string& name);
    // Wears the skin of a manager its owner loaded and keeps loading (a preview's override
    // text, a folder, a packed file): shared, so densities loaded later come from the same
    // description. Then as skinChanged().
    void useManager(std::shared_ptr<skin_format::TsSkinManager> manager);
    bool hasSkin() const { return m_manager->Active(); }
    // Paints every window at one density step (96, 120, 144, 192) instead of each painter's
    // own; 0 follows the painter.
    void setFixedPpi(int ppi);
    int fixedPpi() const { return m_fixedPpi; }
    // Drops every painted piece, takes the new palette and repaints every window once.
    void skinChanged();
    // The loaded skin at a density step (96, 120, 144, 192); nullptr without a skin.
    const skin_format::TkvSkinData* skinData(int ppi) const;
    // From the edges of a skinned frame (PE_SkinnedFrame) to its client area, in logical
    // pixels at a device pixel ratio; none without a skin.
    QMargins frameMargins(double devicePixelRatio) const;
    // The palette of the skin's colours (Fusion's without a skin).
    QPalette skinPalette() const;
    // How many times the skin changed; painted pieces belong to one change.
    int skinGeneration() const { return m_generation; }
    const PieceCache& pieceCache() const { return m_cache; }
    // Whether `widget` is fading into or out of its hover look.
    bool isFading(const QWidget* widget) const;

    QPalette standardPalette() const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Fade {
        QElapsedTimer clock;
        bool entering = true;
        QPointer<QWidget> widget;
    };

    const skin_format::TkvSkinData* dataFor(const QPainter* painter) const;
    // The piece laid over `rect`, pixel for pixel at the painter's density; `fading` is the
    // widget whose hover fade applies to it.
    void drawPiece(QPainter* painter, const QRectF& rect, Piece piece, int variant, const ControlState& state,
                   const QObject* fading = nullptr) const;
    void drawPieceNow(QPainter* painter, const QRectF& rect, Piece piece, int variant,
                      const ControlState& state) const;
    void drawSkinnedFrame(const QStyleOption* option, QPainter* painter) const;
    // A glyph at its own size, centred in `rect`.
    void drawGlyph(QPainter* painter, const QRectF& rect, Glyph glyph, int state, bool enabled) const;
    // The glyph's size in this style's logical pixels (its size at 96 pixels per inch).
    QSize glyphSize(Glyph glyph) const;
    // A copy of `option`'s palette whose text roles take the text colour of `piece`.
    QPalette textPalette(const QPalette& palette, Piece piece, int variant, const ControlState& state) const;
    // Whether hovering over `widget` changes its skin piece, so that a fade is worth running.
    bool fadesOnHover(const QWidget* widget) const;
    void startFade(QWidget* widget, bool entering);
    void fadeTick();

    std::shared_ptr<skin_format::TsSkinManager> m_manager;
    // Painting from other threads (pictures a host renders in the background) shares the
    // manager's lazy loads and the cache.
    mutable std::recursive_mutex m_mutex;
    mutable PieceCache m_cache;
    int m_generation = 0;
    int m_fixedPpi = 0;
    QHash<const QObject*, Fade> m_fades;
    QTimer m_fadeTimer;
};

// The state of a control from a style option's flags.
ControlState controlState(const class QStyleOption& option);

} // namespace skin_controls
