#pragma once
// The editor widgets of the property rows and the factory that builds a page's editors
// from the row data: caption, editor, value label and clear button on one grid line.

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "skin-editor/core/property_rows.h"
#include "skin-format/imaging.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace skin_editor::ui {

// A colour box: a swatch that opens a colour picker, which reports every colour tried.
class ColorBox : public QPushButton {
    Q_OBJECT
public:
    explicit ColorBox(bool alpha, QWidget* parent = nullptr);

    bool alpha() const { return m_alpha; }
    // 0xAABBGGRR with alpha, 0x00BBGGRR without.
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour);
    // Runs the picker; tests call the steps below instead.
    void pick();
    void startPick();
    void tryColour(std::uint32_t colour);
    void finishPick(bool accepted, std::uint32_t colour);

signals:
    void pickStarted(std::uint32_t start);
    void colourTried(std::uint32_t colour, std::uint32_t start);
    void pickCancelled(std::uint32_t start);
    void colourChosen(); // the user changed the colour

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_alpha;
    std::uint32_t m_colour = 0xFF00FF;
    std::uint32_t m_start = 0;
};

// A clickable preview of a gradient or a texture; it asks for its picture when it paints.
class PreviewPanel : public QFrame {
    Q_OBJECT
public:
    explicit PreviewPanel(QWidget* parent = nullptr);
    // Paints the picture for a size, or sets a text instead; called again after invalidate().
    std::function<void(PreviewPanel&, QSize)> render;
    void setPicture(const QImage& image) { m_image = image; m_text.clear(); }
    void setText(const QString& text) { m_text = text; m_image = QImage(); }
    const QString& text() const { return m_text; }
    void invalidate();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QString m_text;
    QSize m_renderedFor;
};

// A group box whose caption line is a check box.
class CheckGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CheckGroupBox(const QString& caption, QWidget* parent = nullptr);
    QCheckBox* check() const { return m_check; }

private:
    QCheckBox* m_check;
};

// The widgets of one row; null where the row has none.
struct RowWidgets {
    QWidget* editor = nullptr;
    QLabel* caption = nullptr;
    QLabel* label = nullptr;       // value label
    QToolButton* clear = nullptr;
    QToolButton* choose = nullptr; // "..." of image and glow list rows
};

// Pages by the names the rows give. A page may hold a child with the property
// "propertyRows" (its rows' grid goes there) and group boxes titled as the rows' groups;
// missing ones are added to the page's layout.
using PageContainers = std::map<std::string, QWidget*, std::less<>>;

std::vector<RowWidgets> buildPropertyEditors(std::span<const core::PropertyRow> rows, const PageContainers& pages);

// A painted bitmap as an image for the screen.
QImage toQImage(const skin_format::Bitmap32& bitmap);
// 0x00BBGGRR as a colour, and back.
QColor qColour(std::uint32_t colour);
std::uint32_t skinColour(const QColor& colour, bool alpha);

} // namespace skin_editor::ui
