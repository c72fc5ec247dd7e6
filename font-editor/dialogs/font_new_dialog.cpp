/*
 * New-font dialog, reused in options mode with other captions and limits. The constructor builds
 * the name, range and width and height fields and sets the captions common to both modes. Each
 * non-spontaneous show calls fillControls, which reads session.optionsMode, dialogFont and the
 * store to set the title, limits and values. setContext can swap the session and texts between
 * showings. OK passes the name and both numbers to acceptFontNewDialog, which checks them against
 * the store, and the dialog closes only when it reports no error.
 */
#include "font-editor/dialogs/font_new_dialog.h"

#include <algorithm>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "font-editor/accessories/code_preview_box.h"
#include "font-editor/import/name_check.h"
#include "font-editor/import/new_font.h"

namespace font_editor::dialogs {

namespace {

constexpr int kCaretAfter = 3;


} // namespace

QValidator::State LimitedSpinBox::validate(QString& input, int& pos) const {
    bool number = false;
    const int value = input.trimmed().toInt(&number);
    // A typed number above the maximum becomes the maximum, with the caret at the end, instead of
    // being refused. For example, with a maximum of 255, typing "300" shows "255". Other input
    // goes to QSpinBox's own check.
    if (number && value > maximum()) {
        input = QString::number(maximum());
        pos = int(input.size());
        return QValidator::Acceptable;
    }
    return QSpinBox::validate(input, pos);
}

TfrmFontNew::TfrmFontNew(const DialogContext& context, model::FontStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_context(context), m_store(store) {
    setObjectName("frmFontNew");
    setModal(true);

    edN = new QLineEdit(this);
    edN->setObjectName("edN");
    edN->setMaxLength(import::kFontNameLength);
    edN->setMinimumWidth(150);

    ceHexF = makeRangeEdit(this, "ceHexF", [this] { pickRangeCode(false); });
    ceHexL = makeRangeEdit(this, "ceHexL", [this] { pickRangeCode(true); });
    iSF = makeCodePreviewBox(this, "iSF");
    iSL = makeCodePreviewBox(this, "iSL");

    auto numberBox = [this](const char* name) {
        auto* box = new LimitedSpinBox(this);
        box->setObjectName(name);
        box->setSingleStep(1);
        box->setFixedWidth(64);
        box->setAlignment(Qt::AlignRight);
        // This range is provisional; fillControls sets the mode's own limits at every showing.
        box->setRange(import::kGlyphSizeLowest, import::kNumberHighest);
        return box;
    };
    edW = numberBox("edW");
    edH = numberBox("edH");

    auto label = [this](const char* name, QWidget* buddy) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };
    lbN = label("lbN", edN);
    lbF = label("lbF", ceHexF);
    lbL = label("lbL", ceHexL);
    lbW = label("lbW", edW);
    lbH = label("lbH", edH);

    sbOK = new QPushButton("OK", this);
    sbOK->setObjectName("sbOK");
    sbOK->setDefault(true);
    sbCancel = new QPushButton(this);
    sbCancel->setObjectName("sbCancel");
    for (QPushButton* b : {sbOK, sbCancel})
        b->setFixedWidth(80);
    connect(sbOK, &QPushButton::clicked, this, &TfrmFontNew::okClicked);
    connect(sbCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(lbN, 0, 0);
    grid->addWidget(edN, 0, 1, 1, 2);
    grid->addWidget(lbF, 1, 0);
    grid->addWidget(ceHexF, 1, 1);
    grid->addWidget(iSF, 1, 2, Qt::AlignLeft);
    grid->addWidget(lbL, 2, 0);
    grid->addWidget(ceHexL, 2, 1);
    grid->addWidget(iSL, 2, 2, Qt::AlignLeft);
    grid->addWidget(lbW, 3, 0);
    grid->addWidget(edW, 3, 1, Qt::AlignLeft);
    grid->addWidget(lbH, 4, 0);
    grid->addWidget(edH, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sbOK);
    buttons->addWidget(sbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The fixed captions; the mode's own ones are set at every showing.
    lbN->setText(m_context.text("Component", 12));
    lbF->setText(m_context.text("Component", 13));
    lbL->setText(m_context.text("Component", 14));
    sbCancel->setText(m_context.text("Component", 18));
    // The session is checked only here, while fillControls and okClicked use it without a check.
    if (m_context.session) {
        m_context.session->dialogFont.first = 32;
        m_context.session->dialogFont.last = 255;
    }
}

void TfrmFontNew::setContext(const DialogContext& context) { m_context = context; }

void TfrmFontNew::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // After the dialog's own focus handling, which selects the whole name.
    if (visible) {
        // This runs after QDialog::setVisible has focused the name and selected it. The selection
        // is dropped and the caret is put after kCaretAfter, which is 3 characters.
        edN->setFocus(Qt::OtherFocusReason);
        edN->deselect();
        edN->setCursorPosition(kCaretAfter);
    }
}

void TfrmFontNew::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore, does not refill, so edits in progress survive it;
    // each programmatic show refills everything.
    if (!event->spontaneous())
        fillControls();
}

void TfrmFontNew::fillControls() {
    const import::ImportSession& session = *m_context.session;
    const bool options = session.optionsMode;
    // Options mode uses keys 5, 17 and 27; a new font uses 1, 15 and 16.
    setWindowTitle(m_context.text("Component", options ? 5 : 1));
    lbW->setText(m_context.text("Component", options ? 17 : 15));
    lbH->setText(m_context.text("Component", options ? 27 : 16));

    // The width limits depend on the mode and on the store's ascent, so they are read again at
    // each showing.
    const import::NumberLimits widthLimits = import::widthBoxLimits(options, m_store.ascent);
    const import::NumberLimits heightLimits = import::heightBoxLimits(options);
    edW->setRange(widthLimits.lowest, widthLimits.highest);
    edH->setRange(heightLimits.lowest, heightLimits.highest);
    // Three digits, and a minus sign where the box goes below zero.
    edW->findChild<QLineEdit*>()->setMaxLength(3);
    edH->findChild<QLineEdit*>()->setMaxLength(heightLimits.lowest < 0 ? 4 : 3);

    for (QLineEdit* edit : {ceHexF, ceHexL})
        refreshRangeEditButton(edit);

    // The limit is for typing: a longer name read from a file is shown whole, so that OK
    // does not cut it.
    const QString name = QString::fromStdString(session.dialogFont.name);
    // For example, a 30-character name from a file raises the limit to 30, so OK receives the name
    // uncut.
    edN->setMaxLength(std::max<int>(import::kFontNameLength, int(name.size())));
    edN->setText(name);
    showRange();
    // The width comes through widthBoxValue, which uses both the session and the store; the height
    // is the record's own value.
    edW->setValue(import::widthBoxValue(session, m_store));
    edH->setValue(session.dialogFont.height);
}

void TfrmFontNew::showRange() { showRangeCodes(m_context, ceHexF, iSF, ceHexL, iSL); }

void TfrmFontNew::pickRangeCode(bool last) {
    if (dialogs::pickRangeCode(m_context, last))
        showRange();
}

void TfrmFontNew::okClicked() {
    // interpretText commits any text still being typed, so that value() reflects a number entered
    // just before OK.
    edW->interpretText();
    edH->interpretText();
    const import::NameCheck check = import::acceptFontNewDialog(
        *m_context.session, m_store, edN->text().toStdString(), edW->value(), edH->value(), *m_context.texts);
    // On error the message goes through showError when one is set, and the dialog stays open.
    if (check.error) {
        if (m_context.showError)
            m_context.showError(QString::fromStdString(check.text));
        return;
    }
    accept();
}

} // namespace font_editor::dialogs
