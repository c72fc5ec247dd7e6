#pragma once
// A metric field of the bottom bar.

#include <QLineEdit>
#include <QSpinBox>
#include <functional>

#include "font-editor/editing/glyph_editor.h"

namespace font_editor::editing {

// A metric field: changed only by its arrows, one step at a time; the window applies
// the step to the glyph and writes the clamped value back.
class MetricSpinBox : public QSpinBox {
public:
    MetricSpinBox(Metric metric, QWidget* parent) : QSpinBox(parent), m_metric(metric) {
        const MetricRange range = metricRange(metric);
        setRange(range.lowest, range.highest);
        lineEdit()->setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setAlignment(Qt::AlignRight);
    }
    std::function<void(Metric, int)> onStep;
    void stepBy(int steps) override {
        if (onStep)
            onStep(m_metric, steps > 0 ? 1 : -1);
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    Metric m_metric;
};

} // namespace font_editor::editing
