#pragma once
// A path typed or chosen with a browse button: a folder or a file.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace skin_editor::settings::ui {

class PathField : public QWidget {
    Q_OBJECT
public:
    enum Kind { Folder, File };
    PathField(Kind kind, QWidget* parent = nullptr);

    QString text() const { return m_edit->text(); }
    void setText(const QString& text) { m_edit->setText(text); }
    QLineEdit* edit() const { return m_edit; }

signals:
    void textChanged(const QString& text);

private:
    void browse();

    Kind m_kind;
    QLineEdit* m_edit;
    QToolButton* m_browse;
};

} // namespace skin_editor::settings::ui
