#pragma once
// The undo history list of the skin editor, in the manner of QUndoView: the state the skin
// was opened in, then one line per step; the current state is selected, the steps that can
// be redone are greyed, the saved state bears the save icon (the others an empty one). Choosing a line undoes or
// redoes up to it.

#include <QAbstractListModel>
#include <QListView>

#include "skin-editor/core/edit_history.h"

namespace skin_editor::ui {

// Row 0 the opened state, row i the state after step i - 1.
class EditHistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EditHistoryModel(const core::EditHistory& history, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The history changed: every row is read again.
    void refresh();

    static constexpr const char* kOpenedLabel = "<opened skin>";
    static constexpr int kIconSide = 16;
    // True on the saved state's line.
    static constexpr int SavedRole = Qt::UserRole + 1;

private:
    const core::EditHistory& m_history;
};

class EditHistoryView : public QListView {
    Q_OBJECT
public:
    explicit EditHistoryView(const core::EditHistory& history, QWidget* parent = nullptr);

    EditHistoryModel& historyModel() { return m_model; }
    // Re-reads the history and selects its current state.
    void refresh();

signals:
    // The user chose the state after `index` steps.
    void stateChosen(int index);

private:
    const core::EditHistory& m_history;
    EditHistoryModel m_model;
    bool m_refreshing = false;
};

} // namespace skin_editor::ui
