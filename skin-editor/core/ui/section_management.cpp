/*
 * Carries out the main window's commands on whole sections. The constructor wires the buttons,
 * tree actions and the "Create new" drop-down to the slots below. Each command returns early
 * without a document, asks the user through questions(), and makes its document change inside an
 * EditStep scope. It then marks the skin changed, saves or reopens the workspace and refreshes the
 * tree or pages. Two pieces of state tie the commands together: sMemory holds the copied style,
 * and DirectMemoChanged marks manual-edit text not yet written. Commands that rewrite sections
 * call SaveDirectMemo first, and the memo's event filter writes the text when focus moves to
 * another control.
 */
#include "skin-editor/core/ui/section_management.h"

#include <QAction>
#include <QFocusEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "common/file_io.h"
#include "skin-editor/core/run_values.h"
#include "skin-editor/core/section_commands.h"
#include "skin-editor/core/section_import.h"
#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/select_section_dialog.h"

namespace skin_editor::ui {

namespace {

// Builds the QString from an explicit length, so the view need not be null-terminated.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// QTreeWidgetItemIterator visits parents before their children, so the vector follows the tree's
// top-to-bottom order. DeleteSections relies on this to pick the node that follows a deletion.
std::vector<QTreeWidgetItem*> treeOrder(QTreeWidget* tree) {
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.push_back(*it);
    return nodes;
}

} // namespace

// Both this object and PopupMissed are parented to the form, which deletes them with it.
SectionManagement::SectionManagement(TMainForm& form) : QObject(&form), m_form(form) {
    setObjectName("SectionManagement");
    PopupMissed = new QMenu(&form);
    PopupMissed->setObjectName("PopupMissed");
    m_form.BtnCreateNew->setMenu(PopupMissed);
    // Clicking the button itself runs CreateNew; its arrow opens PopupMissed, which is filled anew
    // each time it is about to show.
    m_form.BtnCreateNew->setPopupMode(QToolButton::MenuButtonPopup);
    m_form.BtnCreateNew->setToolTip("Create new section");
    m_form.BtnImport->setToolTip("Import of section from an external skin");
    m_form.BtnDelete->setToolTip("Delete current section");
    connect(PopupMissed, &QMenu::aboutToShow, this, &SectionManagement::UpdateMissedSections);
    connect(m_form.BtnCreateNew, &QToolButton::clicked, this, &SectionManagement::CreateNew);
    connect(m_form.BtnImport, &QPushButton::clicked, this, &SectionManagement::Import);
    // The Clear and Delete buttons share their slots with the tree's context-menu actions
    // connected below.
    connect(m_form.BtnClear, &QPushButton::clicked, this, &SectionManagement::ClearSection);
    connect(m_form.BtnDelete, &QPushButton::clicked, this, &SectionManagement::DeleteSections);
    connect(m_form.BtnUpdBorders, &QPushButton::clicked, this, &SectionManagement::UpdBorders);
    connect(m_form.ActionCopyStyle, &QAction::triggered, this, &SectionManagement::CopyStyle);
    connect(m_form.ActionPasteStyle, &QAction::triggered, this, &SectionManagement::PasteStyle);
    connect(m_form.ActionTreeClear, &QAction::triggered, this, &SectionManagement::ClearSection);
    connect(m_form.ActionTreeDelete, &QAction::triggered, this, &SectionManagement::DeleteSections);

    QPlainTextEdit* memo = m_form.MemoDirect;
    memo->setReadOnly(false);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(memo, &QPlainTextEdit::textChanged, this, &SectionManagement::memoChanged);
    // The filter watches for the memo losing focus; see eventFilter.
    memo->installEventFilter(this);
}

// With false, group nodes are included; that is the list the missing-sections menu compares
// against.
std::vector<std::string> SectionManagement::nodeTexts(bool sectionsOnly) const {
    std::vector<std::string> texts;
    for (QTreeWidgetItem* node : treeOrder(m_form.TreeViewSections))
        if (!sectionsOnly || TMainForm::isSectionNode(node))
            texts.push_back(node->text(0).toStdString());
    return texts;
}

// Reruns the tree's selection handler on the current node so the pages reread it; does nothing
// when no node is current.
void SectionManagement::refreshSelected() {
    if (QTreeWidgetItem* node = m_form.TreeViewSections->currentItem())
        m_form.TreeViewSectionsChange(node);
}

// ---------------------------------------------------------------------------- style buffer

void SectionManagement::CopyStyle() {
    const skin_format::SkinDocument* doc = m_form.document();
    QTreeWidgetItem* node = m_form.TreeViewSections->currentItem();
    if (!doc || !node)
        return;
    // Paste style stays enabled only while the buffer holds lines; a copy that yields none
    // disables it again.
    sMemory = core::copySectionStyle(*doc, node->text(0).toStdString());
    m_form.ActionPasteStyle->setEnabled(!sMemory.empty());
}

void SectionManagement::PasteStyle() {
    skin_format::SkinDocument* doc = m_form.document();
    QTreeWidgetItem* node = m_form.TreeViewSections->currentItem();
    // A group node names no section: nothing is pasted there.
    if (!doc || !node || sMemory.empty() || !TMainForm::isSectionNode(node))
        return;
    {
        // The braces end the step right after the document change, so the window refresh below is
        // outside it.
        skin_format::EditStep step(*doc, "Paste style to " + node->text(0).toStdString());
        core::replaceSectionKeys(*doc, node->text(0).toStdString(), sMemory);
    }
    m_form.UpdateSection(true, true);
    // The memo still holds the old text; clearing the flag keeps a later SaveDirectMemo from
    // writing it back over the pasted keys.
    DirectMemoChanged = false;
    m_form.SkinChanged(true);
    m_form.workspace().saveCurrentSkin();
    // The pages show the pasted values.
    refreshSelected();
}

// ---------------------------------------------------------------------------- manual edit

void SectionManagement::TabSheetDirectShow() {
    // Updating stays set while the text is replaced, so the textChanged it fires is not taken as a
    // user edit by memoChanged.
    core::FlagScope updating(core::runFlags().Updating);
    const skin_format::SkinDocument* doc = m_form.document();
    m_form.MemoDirect->setPlainText(doc ? qs(core::manualEditText(*doc, m_form.CurrentSection().toStdString()))
                                        : QString());
}

void SectionManagement::memoChanged() {
    const core::RunFlags& flags = core::runFlags();
    // Text changes made while opening or updating, or while the form's State() has its lowest bit
    // set, do not mark the memo as edited.
    if ((m_form.State() & 1) || flags.Opening || flags.Updating)
        return;
    DirectMemoChanged = true;
}

void SectionManagement::SaveDirectMemo() {
    const core::RunFlags& flags = core::runFlags();
    skin_format::SkinDocument* doc = m_form.document();
    // Writes nothing unless the user changed the text, a document is open, a section is current,
    // and no opening or updating is under way.
    if (!DirectMemoChanged || flags.Updating || flags.Opening || !doc || m_form.CurrentSection().isEmpty())
        return;
    {
        skin_format::EditStep step(*doc, "Manual edit of " + m_form.CurrentSection().toStdString());
        core::writeManualEdit(*doc, m_form.CurrentSection().toStdString(), m_form.MemoDirect->toPlainText().toStdString());
    }
    m_form.UpdateSection(true, true);
    // Cleared after the write so the same text is not written a second time.
    DirectMemoChanged = false;
    m_form.SkinChanged(true);
}

// Runs when focus leaves the memo. The skin is saved and the pages reread even when SaveDirectMemo
// returned early because a flag was set.
void SectionManagement::memoExit() {
    if (!DirectMemoChanged)
        return;
    SaveDirectMemo();
    m_form.workspace().saveCurrentSkin();
    refreshSelected();
}

bool SectionManagement::eventFilter(QObject* watched, QEvent* event) {
    // After detachFromWindow the filter only passes events on.
    if (m_detached)
        return QObject::eventFilter(watched, event);
    // Only focus moving to another control of the window leaves the text; another
    // window or a menu taking it does not.
    if (watched == m_form.MemoDirect && event->type() == QEvent::FocusOut) {
        // FocusOut events are QFocusEvents, so the cast yields the reason for the focus change.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            memoExit();
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------- creating

void SectionManagement::UpdateMissedSections() {
    // Without a catalogue the menu keeps whatever it held last.
    const core::SectionCatalogue* catalogue = m_form.catalogue();
    if (!catalogue)
        return;
    PopupMissed->clear();
    // The first entry is a disabled heading; the missing sections follow it.
    PopupMissed->addAction(qs(core::kMissedSectionsCaption))->setEnabled(false);
    for (const std::string& name : core::missingStandardSections(*catalogue, nodeTexts(false))) {
        QAction* item = PopupMissed->addAction(qs(name));
        // The action's text is read back when it is triggered, so the lambda needs only the
        // action.
        connect(item, &QAction::triggered, this, [this, item] { CreateMissedSection(item->text().toStdString()); });
    }
}

void SectionManagement::CreateMissedSection(const std::string& caption) {
    skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    const std::string name = core::missingSectionName(caption);
    core::createMissingSection(*doc, name, m_form.catalogue());
    // Without the flag the new section would be lost at closing.
    m_form.SkinChanged(true);
    // The tree is rebuilt from the document first, so SelectSection can find the new node.
    m_form.workspace().reopenFromMemory();
    m_form.SelectSection(qs(name));
}

void SectionManagement::CreateNew() {
    skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    const std::optional<std::string> answer = m_form.questions().askText("New section creating", "Enter section name :", "");
    if (!answer)
        return;
    // Names are upper-cased, for example "button" becomes "BUTTON".
    const std::string name = qs(*answer).toUpper().toStdString();
    // A value means the name is refused. An empty message refuses silently, and any other message
    // is shown to the user.
    if (const auto refused = core::refuseSectionName(name)) {
        if (!refused->empty())
            m_form.questions().showError(*refused);
        return;
    }
    // If createSection reports no change, nothing is saved, but SelectSection below still runs
    // with the name.
    if (core::createSection(*doc, name, nodeTexts(true))) {
        m_form.SkinChanged(true);
        m_form.workspace().saveCurrentSkin();
        m_form.workspace().reopenFromMemory();
    }
    m_form.SelectSection(qs(name));
}

// ---------------------------------------------------------------------------- clearing and deleting

void SectionManagement::ClearSection() {
    skin_format::SkinDocument* doc = m_form.document();
    QTreeWidgetItem* node = m_form.TreeViewSections->currentItem();
    // Group nodes name no section, so nothing is cleared for them.
    if (!doc || !node || !TMainForm::isSectionNode(node))
        return;
    const std::string name = node->text(0).toStdString();
    if (!m_form.questions().askYesNo("Clear the " + name + " SkinSection?"))
        return;
    {
        skin_format::EditStep step(*doc, "Clear section " + name);
        core::clearSection(*doc, name);
    }
    m_form.SkinChanged(true);
    m_form.workspace().saveCurrentSkin();
    refreshSelected();
}

void SectionManagement::DeleteSections() {
    skin_format::SkinDocument* doc = m_form.document();
    QTreeWidget* tree = m_form.TreeViewSections;
    if (!doc || !tree->currentItem())
        return;
    if (!m_form.questions().askYesNo("Delete selected sections?"))
        return;
    // Pending manual text is written to its section before that section can be deleted.
    SaveDirectMemo();
    std::vector<std::string> names;
    std::size_t position = 0;
    const std::vector<QTreeWidgetItem*> nodes = treeOrder(tree);
    // Every selected node is deleted. position keeps the tree index of the last selected one; for
    // example, with 8 nodes and indexes 3 and 7 selected, position is 7.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->isSelected()) {
            names.push_back(nodes[i]->text(0).toStdString());
            position = i;
        }
    {
        // One name gives "Delete section NAME"; any other count gives "Delete N sections".
        skin_format::EditStep step(*doc, names.size() == 1 ? "Delete section " + names.front() : "Delete " + std::to_string(names.size()) + " sections");
        core::deleteSections(*doc, names);
    }
    // The memo's section may be gone, so its pending text is dropped.
    DirectMemoChanged = false;
    m_form.LoadSections();
    m_form.SkinChanged(true);
    const std::vector<QTreeWidgetItem*> left = treeOrder(tree);
    if (!left.empty()) {
        // The node at the old index becomes current, clamped to the last node. In the example, 6
        // nodes remain, so min(7, 5) picks index 5.
        QTreeWidgetItem* next = left[std::min(position, left.size() - 1)];
        {
            // Selection signals are blocked while the current item is set, so the change handler
            // below runs exactly once.
            QSignalBlocker block(tree);
            tree->setCurrentItem(next);
        }
        m_form.TreeViewSectionsChange(next);
    }
    m_form.UpdateSection(true, true);
}

// ---------------------------------------------------------------------------- import

void SectionManagement::Import() {
    skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    files::SkinQuestions& questions = m_form.questions();
    std::error_code ec;
    const std::filesystem::path output = m_form.settings().outputPath;
    // ec absorbs filesystem errors, so an output path that is unset, missing or unreadable falls
    // back to FSkinPath().
    const std::filesystem::path start =
        !output.empty() && std::filesystem::is_directory(output, ec) ? output : m_form.FSkinPath();
    const std::optional<files::PackedSkinChoice> choice = questions.chooseSkinFromPacked(start);
    if (!choice)
        return;
    TFormSelectSection picker(&m_form);
    if (!picker.loadSkin(choice->folder.string(), choice->name)) {
        questions.showError("Can't load the packed skin \"" + (choice->folder / (choice->name + ".asz")).string() + "\"");
        return;
    }
    if (!m_form.runSectionPicker(picker))
        return;
    const std::string source = picker.selectedSection();
    // The source section's name is offered as the default target name.
    const std::optional<std::string> target = questions.askText("New skin section", "Name of new section:", source);
    if (!target || source.empty())
        return;
    if (const auto refused = core::refuseSectionName(*target)) {
        if (!refused->empty())
            questions.showError(*refused);
        return;
    }

    const std::filesystem::path file = choice->folder / (choice->name + ".asz");
    std::string bytes;
    skin_format::PackedEntries packed;
    // readFile and readPackedEntries report failure as a non-empty string. The description is
    // looked for only when both succeed.
    std::string error = common::readFile(file, bytes);
    if (error.empty())
        error = skin_format::readPackedEntries(bytes, file.string(), packed);
    const std::optional<std::string> description = error.empty() ? core::packedDescription(packed) : std::nullopt;
    if (!description) {
        // A read error is shown as it is; a readable file without a description gets a message
        // naming the file.
        questions.showError(error.empty() ? file.string() + " holds no skin description" : error);
        return;
    }
    SaveDirectMemo();
    // Without skin data in the picker, the section is imported with no images.
    const skin_format::TkvSkinData* data = picker.SkinManager.skinData(96);
    const std::vector<core::SectionImage> images =
        data ? core::loadedSectionImages(*data, picker.SkinManager.SkinCommonInfo().OptionsDat, source)
             : std::vector<core::SectionImage>();
    files::SkinWorkspace& workspace = m_form.workspace();
    // importSection receives a pointer to this local master image, together with the skin folder
    // and the master image's name.
    skin_format::Bitmap32 master = workspace.masterImage();
    core::SectionImportResult result;
    {
        skin_format::EditStep step(*doc, "Import section " + *target);
        result = core::importSection(*doc, *target, core::sectionLinesOfText(*description, source), images, packed,
                                     {m_form.SkinDir(), workspace.masterImageName(), &master});
    }
    // All problems are joined into one message, one per line, and the import is still saved and
    // shown.
    if (!result.problems.empty()) {
        std::string text;
        for (const std::string& problem : result.problems)
            text += (text.empty() ? "" : "\n") + problem;
        questions.showError(text);
    }
    m_form.SkinChanged(true);
    workspace.saveCurrentSkin();
    workspace.reopenFromMemory();
    m_form.SelectSection(qs(*target));
}

// ---------------------------------------------------------------------------- Upd borders

void SectionManagement::UpdBorders() {
    skin_format::SkinDocument* doc = m_form.document();
    if (!doc)
        return;
    SaveDirectMemo();
    {
        // Updating stays set for the whole update, so handlers that check the flag ignore the
        // changes the refresh makes.
        core::FlagScope updating(core::runFlags().Updating);
        std::vector<std::string> problems;
        {
            skin_format::EditStep step(*doc, "Upd borders");
            problems = core::updateBorders(*doc, m_form.workspace().masterImage());
        }
        // Each border problem gets its own error message.
        for (const std::string& problem : problems)
            m_form.questions().showError(problem);
        m_form.SkinChanged(true);
        m_form.UpdateSection(true, true);
    }
    // Runs after the flag scope has closed, so the pages are reread with Updating clear.
    refreshSelected();
}

} // namespace skin_editor::ui
