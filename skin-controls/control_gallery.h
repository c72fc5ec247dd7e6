#pragma once
// A window showing every kind of standard control the skinned style paints, enabled and
// disabled: for screenshots, the paint benchmark and the style's tests.

#include <QDialog>
#include <QMainWindow>

namespace skin_controls {

// The gallery as a main window with a menu bar, a tool bar and a status bar; `title`
// names the skin in the status bar.
QMainWindow* makeControlGallery(const QString& title, QWidget* parent = nullptr);

// A small dialog (its body, a group box, fields, a vertical slider and progress bar, buttons).
QDialog* makeSampleDialog(QWidget* parent = nullptr);

} // namespace skin_controls
