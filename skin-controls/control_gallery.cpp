/*
 * Builds sample windows whose widgets are preset into the states the skinned style must paint:
 * checked, partly checked, toggled, selected, the active menu item, and disabled.
 * makeControlGallery places two copies of controlsBox side by side, one enabled and one disabled.
 * Beside them is a splitter holding a tab widget, a menu embedded as a plain widget, a
 * hand-painted tool tip and a styled panel. makeSampleDialog builds a small dialog. No signals are
 * connected. Every widget is owned through its layout or container, so the caller owns only the
 * returned window or dialog.
 */
#include "skin-controls/control_gallery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skin_controls {

namespace {

// A tool tip as it shows, kept in the window so it can be photographed.
class ToolTipSample : public QWidget {
public:
    // The palette roles match the tool tip colours that paintEvent uses for the text.
    explicit ToolTipSample(const QString& text, QWidget* parent = nullptr) : QWidget(parent), m_text(text) {
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
    }
    // The text's extent plus 16 by 10 pixels of padding; a 60 by 14 text gives 76 by 24.
    QSize sizeHint() const override { return fontMetrics().size(0, m_text) + QSize(16, 10); }

protected:
    // The panel is painted through the current style's PE_PanelTipLabel primitive, so the skinned
    // style's tool tip look appears without a real popup. The centred text is then drawn over it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// One column of sample controls; `enabled` false disables the whole group box and with it every
// child.
QGroupBox* controlsBox(const QString& title, bool enabled) {
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Two widgets fill columns 0 and 1 of a row; a single widget spans both columns. Each call
    // moves to the next row.
    auto add = [&](QWidget* a, QWidget* b = nullptr) {
        if (b) {
            grid->addWidget(a, row, 0);
            grid->addWidget(b, row, 1);
        } else {
            grid->addWidget(a, row, 0, 1, 2);
        }
        ++row;
    };
    auto* push = new QPushButton(QStringLiteral("Push button"));
    auto* toggled = new QPushButton(QStringLiteral("Toggled"));
    toggled->setCheckable(true);
    toggled->setChecked(true);
    add(push, toggled);
    auto* tool = new QToolButton;
    tool->setText(QStringLiteral("Tool"));
    auto* toolOn = new QToolButton;
    toolOn->setText(QStringLiteral("Tool on"));
    toolOn->setCheckable(true);
    toolOn->setChecked(true);
    add(tool, toolOn);
    auto* checked = new QCheckBox(QStringLiteral("Checked"));
    checked->setChecked(true);
    auto* partly = new QCheckBox(QStringLiteral("Partly"));
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    add(checked, partly);
    add(new QCheckBox(QStringLiteral("Unchecked")));
    auto* radio = new QRadioButton(QStringLiteral("Radio on"));
    radio->setChecked(true);
    add(radio, new QRadioButton(QStringLiteral("Radio off")));
    auto* edit = new QLineEdit(QStringLiteral("Line edit"));
    auto* spin = new QSpinBox;
    spin->setValue(42);
    add(edit, spin);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Combo box"), QStringLiteral("Second")});
    auto* editable = new QComboBox;
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Editable"));
    add(combo, editable);
    // One tick per step over 0 to 10, so the ticks glyph is painted eleven times.
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 10);
    slider->setValue(4);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    add(slider);
    auto* progress = new QProgressBar;
    progress->setValue(60);
    add(progress);
    auto* scroll = new QScrollBar(Qt::Horizontal);
    scroll->setRange(0, 100);
    scroll->setPageStep(30);
    scroll->setValue(20);
    add(scroll);
    // Disabling the box rather than each control keeps the two copies built by the same code.
    box->setEnabled(enabled);
    return box;
}

// A two-column tree whose texts happen to be section names; its contents have no effect.
QWidget* viewsPage() {
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Section"), QStringLiteral("States")});
    tree->setRootIsDecorated(false);
    const char* rows[][2] = {{"BUTTON", "3"}, {"EDIT", "3"}, {"SELECTION", "3"}, {"PANEL", "1"},
                             {"TABTOP", "3"}, {"HINT", "3"},  {"MENUITEM", "3"},  {"TOOLBAR", "3"},
                             {"GAUGE", "3"},  {"SPLITTER", "2"}};
    // Ten rows taken three times gives 30 items.
    for (int copy = 0; copy < 3; ++copy) // enough rows for a scroll bar
        for (const auto& row : rows)
            new QTreeWidgetItem(tree, {QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
    // The third item is made both current and selected, so the selection is painted without any
    // click.
    tree->setCurrentItem(tree->topLevelItem(2));
    tree->topLevelItem(2)->setSelected(true);
    tree->header()->resizeSection(0, 120);
    return tree;
}

// A menu built as an ordinary child widget, so it sits in the layout instead of opening as a
// popup.
QWidget* menuSample(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setWindowFlags(Qt::Widget); // shown inside the window, not as a popup
    menu->addAction(QStringLiteral("Open..."));
    QAction* hot = menu->addAction(QStringLiteral("Save"));
    menu->addSeparator();
    QAction* check = menu->addAction(QStringLiteral("Show grid"));
    check->setCheckable(true);
    check->setChecked(true);
    QAction* off = menu->addAction(QStringLiteral("Disabled item"));
    off->setEnabled(false);
    // Making "Save" the active action paints it as the highlighted item with no mouse present.
    menu->setActiveAction(hot);
    return menu;
}

} // namespace

// The dialog is returned unshown and unconnected; neither OK nor Cancel closes it.
QDialog* makeSampleDialog(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(dialog);
    auto* group = new QGroupBox(QStringLiteral("Preview"));
    auto* groupLayout = new QVBoxLayout(group);
    auto* live = new QCheckBox(QStringLiteral("Refresh while editing"));
    live->setChecked(true);
    groupLayout->addWidget(live);
    groupLayout->addWidget(new QRadioButton(QStringLiteral("Start with the editor")));
    auto* name = new QLineEdit(QStringLiteral("quirrel"));
    groupLayout->addWidget(name);
    layout->addWidget(group);
    auto* progress = new QProgressBar;
    progress->setOrientation(Qt::Vertical);
    progress->setValue(35);
    progress->setTextVisible(false);
    // A fixed width of 16 keeps the vertical bar narrow; with setTextVisible(false) it has no text
    // to make room for.
    progress->setFixedWidth(16);
    auto* vertical = new QSlider(Qt::Vertical);
    vertical->setValue(70);
    auto* row = new QHBoxLayout;
    row->addWidget(progress);
    row->addWidget(vertical);
    row->addStretch();
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    dialog->resize(320, 260);
    return dialog;
}

// Each of the four menus gets one "Item" action. The checkable, checked "Grid" action shows a
// toggled tool bar button, and the status bar repeats `title`.
QMainWindow* makeControlGallery(const QString& title, QWidget* parent) {
    auto* window = new QMainWindow(parent);
    window->setWindowTitle(title);
    QMenuBar* bar = window->menuBar();
    for (const char* name : {"&File", "&Edit", "&View", "&Help"})
        bar->addMenu(QString::fromLatin1(name))->addAction(QStringLiteral("Item"));
    QToolBar* tools = window->addToolBar(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("New"));
    tools->addAction(QStringLiteral("Open"));
    QAction* grid = tools->addAction(QStringLiteral("Grid"));
    grid->setCheckable(true);
    grid->setChecked(true);
    tools->addSeparator();
    tools->addAction(QStringLiteral("Help"));
    window->statusBar()->showMessage(title);

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    columns->addWidget(controlsBox(QStringLiteral("Enabled"), true));
    columns->addWidget(controlsBox(QStringLiteral("Disabled"), false));

    auto* right = new QSplitter(Qt::Vertical);
    auto* tabs = new QTabWidget;
    tabs->addTab(viewsPage(), QStringLiteral("Views"));
    auto* text = new QTextEdit;
    // Twenty lines, enough for the text edit to show its scroll bar.
    text->setPlainText(QStringLiteral("A text edit.\n").repeated(20));
    tabs->addTab(text, QStringLiteral("Text"));
    // A third, empty tab, so the row has a first, a middle and a last tab.
    tabs->addTab(new QWidget, QStringLiteral("Empty"));
    right->addWidget(tabs);
    auto* bottom = new QWidget;
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(menuSample(bottom), 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addWidget(new ToolTipSample(QStringLiteral("A tool tip")), 0, Qt::AlignLeft);
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumHeight(40);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("A panel")));
    side->addWidget(panel);
    side->addStretch();
    // The side column takes the spare width, while the menu keeps its own size at the top.
    bottomLayout->addLayout(side, 1);
    right->addWidget(bottom);
    // Stretch factor 1 gives the splitter all spare width, so the two control columns keep their
    // natural size.
    columns->addWidget(right, 1);
    window->setCentralWidget(central);
    window->resize(860, 520);
    return window;
}

} // namespace skin_controls
