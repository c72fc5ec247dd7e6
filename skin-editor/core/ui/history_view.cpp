/*
 * Shows an edit history as a one-column list. EditHistoryModel reads the history by reference and
 * gives each row its name, its icon and its colour. EditHistoryView owns the model, selects the
 * current state whenever it is refreshed, and reports the user's choice of another line through
 * stateChosen. Nothing here watches the history, so refresh must be called after every change to
 * it. The m_refreshing flag keeps the view's own selection from being reported as a choice.
 */
#include "skin-editor/core/ui/history_view.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

namespace skin_editor::ui {

EditHistoryModel::EditHistoryModel(const core::EditHistory& history, QObject* parent)
    : QAbstractListModel(parent), m_history(history) {}

int EditHistoryModel::rowCount(const QModelIndex& parent) const {
    // One row more than there are steps: with 3 steps there are 4 rows, from the opened state (row
    // 0) to the state after step 3 (row 3).
    return parent.isValid() ? 0 : m_history.count() + 1;
}

QVariant EditHistoryModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // Row count() is the last valid row, the state after every step.
    if (!index.isValid() || row < 0 || row > m_history.count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return row == 0 ? QString(kOpenedLabel) : QString::fromStdString(m_history.step(row - 1).name);
    case Qt::DecorationRole: {
        // Every line keeps the icon's room, so the names stand in one column.
        if (m_history.savedIndex() == row)
            return QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
        // A transparent pixmap of kIconSide square, made once and shared by every row that is not
        // the saved state.
        static const QIcon blank = [] {
            QPixmap empty(kIconSide, kIconSide);
            empty.fill(Qt::transparent);
            return QIcon(empty);
        }();
        return blank;
    }
    case SavedRole: return m_history.savedIndex() == row;
    case Qt::ForegroundRole:
        // Rows after the current index are states that can only be redone; they take the disabled
        // text colour.
        if (row > m_history.index())
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default: return {};
    }
}

void EditHistoryModel::refresh() {
    // A reset with nothing in between makes the view re-query rowCount and data for every row.
    beginResetModel();
    endResetModel();
}

EditHistoryView::EditHistoryView(const core::EditHistory& history, QWidget* parent)
    : QListView(parent), m_history(history), m_model(history) {
    setObjectName("ListHistory");
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setIconSize(QSize(EditHistoryModel::kIconSide, EditHistoryModel::kIconSide));
    // Only changes made by the user are reported: refresh() sets m_refreshing around its own
    // setCurrentIndex call.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!m_refreshing && current.isValid())
            emit stateChosen(current.row());
    });
    refresh();
}

void EditHistoryView::refresh() {
    m_refreshing = true;
    m_model.refresh();
    // The current state's row number equals the history index, because row 0 stands for zero
    // steps.
    const QModelIndex current = m_model.index(m_history.index(), 0);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
    m_refreshing = false;
}

} // namespace skin_editor::ui
