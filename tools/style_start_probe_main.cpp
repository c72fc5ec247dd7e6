// A plain Qt Widgets program that knows nothing of the skins: it shows a window of common
// controls and quits once the window has been painted, so a benchmark can time a host
// program's start with one style against another ("-style kelvane" or "-style fusion").

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        // Quits after the first whole paint has been laid down.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.menuBar()->addMenu("&File")->addAction("&Quit", &app, &QCoreApplication::quit);
    window.menuBar()->addMenu("&Edit");
    QToolBar* tools = window.addToolBar("Tools");
    tools->addAction("New");
    tools->addAction("Open");
    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow("Name", new QLineEdit("A text"));
    auto* combo = new QComboBox;
    combo->addItems({"One", "Two"});
    form->addRow("Choice", combo);
    form->addRow("Count", new QSpinBox);
    form->addRow("", new QCheckBox("Checked"));
    form->addRow("Level", new QSlider(Qt::Horizontal));
    auto* bar = new QProgressBar;
    bar->setValue(40);
    form->addRow("Progress", bar);
    form->addRow("", new QPushButton("Apply"));
    tabs->addTab(page, "General");
    auto* tree = new QTreeWidget;
    for (int i = 0; i < 20; ++i)
        new QTreeWidgetItem(tree, {QString("Item %1").arg(i)});
    tabs->addTab(tree, "List");
    window.setCentralWidget(tabs);
    window.statusBar()->showMessage("Ready");
    window.resize(480, 360);
    window.show();
    return app.exec();
}
