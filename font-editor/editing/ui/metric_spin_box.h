#pragma once
// A metric field of the bottom bar.

#include <QLineEdit>
#include <QSpinBox>
#include <QWheelEvent>
#include <functional>

#include "font-editor/editing/glyph_editor.h"

namespace font_editor::editing {

// A metric field: its arrows and the mouse wheel step it by one; a value typed into it
// is applied by Enter (the window's keys send it through apply()). The window applies
// each change to the glyph and writes the clamped value back.
class MetricSpinBox : public QSpinBox {
public:
    MetricSpinBox(Metric metric, QWidget* parent) : QSpinBox(parent), m_metric(metric) {
        const MetricRange range = metricRange(metric);
        setRange(range.lowest, range.highest);
        setFocusPolicy(Qt::ClickFocus);
        setAlignment(Qt::AlignRight);
        setKeyboardTracking(false);
    }
    std::function<void(Metric, int)> onStep;
    std::function<void(Metric, int)> onSet;
    Metric metric() const { return m_metric; }
    void stepBy(int steps) override {
        if (onStep)
            onStep(m_metric, steps > 0 ? 1 : -1);
    }
    // Enter: the typed value, clamped to the range, as one change.
    void apply() {
        const QString typed = lineEdit()->text().trimmed();
        bool number = false;
        const int value = typed.toInt(&number);
        if (number && onSet)
            onSet(m_metric, value);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        const int delta = event->angleDelta().y();
        if (delta != 0 && onStep && isEnabled())
            onStep(m_metric, delta > 0 ? 1 : -1);
        event->accept();
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    Metric m_metric;
};

} // namespace font_editor::editing
