/*
 * A small tool window that shows the checker's result as a tree. There is one bold header for each
 * group, with its items beneath it; each item carries its code in a data role. Clicking an item
 * rebuilds a CheckItem from the tree and asks the host to navigate to it. ListGenerate runs when
 * the slow option is toggled, and after the first show that finds the list empty. The position is
 * restored from the settings file on the first show and saved on close. The host is told of the
 * closing once, from either closeEvent or the destructor.
 */
#include "skin-editor/checker/ui/optimize_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "skin-editor/settings/tessarine_settings.h"

namespace skin_editor::checker::ui {

namespace {

// Only item rows get these roles, so clicks on headers and on the "no warnings" row are ignored.
constexpr int kCodeRole = Qt::UserRole + 1;
constexpr int kIsProblemRole = Qt::UserRole + 2;

// Checker texts are UTF-8.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

TFormOptimize::TFormOptimize(OptimizeHost& host, std::filesystem::path settingsFile, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_host(host), m_settingsFile(std::move(settingsFile)) {
    setObjectName("FormOptimize");
    setWindowTitle("Warnings list");
    // The window deletes itself after closing, so the destructor may follow closeEvent, and both
    // call reportClosed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    ListView = new QTreeWidget;
    ListView->setObjectName("ListView");
    ListView->setColumnCount(1);
    ListView->setHeaderLabels({"Problem"});
    ListView->setRootIsDecorated(true);
    ListView->setUniformRowHeights(true);
    column->addWidget(ListView, 1);
    CheckSlow = new QCheckBox("Search for places which may be slow potentially");
    CheckSlow->setObjectName("CheckSlow");
    column->addWidget(CheckSlow);
    // Changing the option reruns every check at once.
    connect(CheckSlow, &QCheckBox::toggled, this, [this] { ListGenerate(); });
    connect(ListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { itemClicked(item); });
}

TFormOptimize::~TFormOptimize() { reportClosed(); }

void TFormOptimize::reportClosed() {
    // Once: the editor may open a new list before this one is deleted.
    if (!m_closedReported)
        m_host.optimizeFormClosed();
    m_closedReported = true;
}

void TFormOptimize::ListGenerate() {
    ListView->clear();
    m_items.clear();
    const skin_format::TkvSkinData* skin = m_host.checkedSkin();
    skin_format::SkinDocument* doc = m_host.checkedDocument();
    CheckResult result;
    // With no skin or no document the result stays empty, so the "no warnings" row is shown.
    if (skin && doc) {
        // The fixes it writes are one step to undo.
        skin_format::EditStep step(*doc, "Warnings list fixes");
        // The step's scope covers the check, so any fixes written during it are grouped.
        result = SkinChecker(*skin, *doc).ListGenerate({CheckSlow->isChecked()});
    }
    m_items = result.items;
    QFont bold = ListView->font();
    bold.setBold(true);
    for (const CheckGroup& group : groupItems(m_items)) {
        auto* header = new QTreeWidgetItem(ListView, {qs(group.name)});
        header->setFont(0, bold);
        // Headers are enabled but not selectable.
        header->setFlags(Qt::ItemIsEnabled);
        for (const CheckItem& item : group.items) {
            auto* line = new QTreeWidgetItem(header, {qs(item.text)});
            line->setData(0, kCodeRole, item.code);
            line->setData(0, kIsProblemRole, true);
            line->setToolTip(0, qs(item.text));
        }
    }
    ListView->expandAll();
    if (m_items.empty()) {
        auto* none = new QTreeWidgetItem(ListView, {qs(noWarningsText(m_host.checkedSkinName()))});
        none->setFlags(Qt::ItemIsEnabled);
    }
    // With no items, the header is hidden and only the message row shows.
    ListView->setHeaderHidden(m_items.empty());
    // The host is told only when the run changed the document.
    if (result.fixed())
        m_host.checkerFixed();
}

void TFormOptimize::itemClicked(QTreeWidgetItem* item) {
    if (!item || !item->data(0, kIsProblemRole).toBool() || !item->parent())
        return;
    // navigationOf uses only the group and the code. The group is read back from the parent
    // header, and the code from the role.
    const CheckItem clicked{item->parent()->text(0).toStdString(), item->text(0).toStdString(),
                            item->data(0, kCodeRole).toInt()};
    m_host.navigate(navigationOf(clicked));
}

void TFormOptimize::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring only once keeps later shows from moving a window the user has placed.
    if (!m_positioned) {
        m_positioned = true;
        applyPosition();
    }
    // The run is deferred until the show has finished. It checks again for an empty list, in case
    // the list was filled in the meantime.
    if (m_items.empty() && ListView->topLevelItemCount() == 0)
        QTimer::singleShot(0, this, [this] {
            if (ListView->topLevelItemCount() == 0)
                ListGenerate();
        });
}

void TFormOptimize::applyPosition() {
    const settings::SettingsFile file(m_settingsFile);
    const QWidget* owner = parentWidget();
    const QScreen* shown = owner ? owner->screen() : screen();
    // Used when no screen is known.
    const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 1920, 1080);
    // Absent keys leave the window where it is.
    if (const int h = file.readInteger("Options", "FormOptimizeHeight", -1); h > 0)
        resize(width(), std::min(h, area.height()));
    int top = y();
    int left = x();
    // -100000 stands for a missing key, and a stored -1 is also treated as unset.
    if (const int t = file.readInteger("Options", "FormOptimizeTop", -100000); t != -100000 && t != -1)
        top = t;
    if (const int l = file.readInteger("Options", "FormOptimizeLeft", -100000); l != -100000 && l != -1)
        left = l;
    // The max keeps the upper bound at or above the lower bound, as std::clamp needs, when the
    // window is taller or wider than the area. In that case it is pinned to the area's top-left.
    top = std::clamp(top, area.top(), std::max(area.top(), area.top() + area.height() - height()));
    left = std::clamp(left, area.left(), std::max(area.left(), area.left() + area.width() - width()));
    move(left, top);
}

void TFormOptimize::storePosition() {
    const settings::SettingsFile file(m_settingsFile);
    // A failed write loses a window position only: nothing to tell the user.
    (void)file.writeInteger("Options", "FormOptimizeTop", y());
    (void)file.writeInteger("Options", "FormOptimizeLeft", x());
    (void)file.writeInteger("Options", "FormOptimizeHeight", height());
}

void TFormOptimize::closeEvent(QCloseEvent* event) {
    storePosition();
    QWidget::closeEvent(event);
    // A refused close leaves the window open, so the host is not told.
    if (event->isAccepted())
        reportClosed();
}

} // namespace skin_editor::checker::ui
