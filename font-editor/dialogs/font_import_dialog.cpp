/*
 * Shared base of the installed-font and font-file import dialogs. The constructor builds and wires
 * every control and resets the session's dialogFont range to 32..255, then re-applies the kept
 * character list. Subclasses call layOut and fillSizes, and they fill the rest in showFirstTime,
 * which showEvent runs only once. The session is the shared state: character set, upper-code
 * choice, sample text and range live there. Each control that changes them ends in showRange, so
 * the hex edits and previews follow. The size box is filtered for keys and wheel. OK packs the
 * fields into an ImportRequest for runImport and closes only on success.
 */
#include "font-editor/dialogs/font_import_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>

#include "font-editor/accessories/code_preview_box.h"
#include "font-editor/import/char_sets.h"
#include "font-editor/import/code_subset.h"
#include "font-editor/import/import_form.h"
#include "font-editor/import/name_check.h"

namespace font_editor::dialogs {
namespace {

constexpr int kNameLength = 20;


// Typing stops at 20 characters; a longer face name put in by the dialog stays whole.
class NameLengthValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Nothing is Intermediate: 20 characters are Acceptable, and 21 are Invalid, so the edit
    // refuses the keystroke that would make them.
    State validate(QString& input, int&) const override {
        return input.size() > kNameLength ? Invalid : Acceptable;
    }
};

} // namespace

FontImportDialog::FontImportDialog(const DialogContext& context, model::FontStore& store,
                                   const char* name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_context(context), m_store(store) {
    setObjectName(name);
    setModal(true);

    edN = new QLineEdit(this);
    edN->setObjectName("edN");
    edN->setValidator(new NameLengthValidator(edN));

    cbSize = new QComboBox(this);
    cbSize->setObjectName("cbSize");
    cbSize->setEditable(true);
    // A typed size is never added to the list, so the entries stay equal to m_sizes, which the
    // wheel steps through.
    cbSize->setInsertPolicy(QComboBox::NoInsert);
    // Three characters hold sizes up to 999.
    cbSize->lineEdit()->setMaxLength(3);
    // Completing "1" to "10" would put sizes in the box that nobody typed.
    cbSize->setCompleter(nullptr);
    cbSize->setFixedWidth(70);
    // Both the combo and its line edit are filtered. Key presses arrive at the line edit, while
    // wheel events may reach either one; eventFilter routes each.
    cbSize->installEventFilter(this);
    cbSize->lineEdit()->installEventFilter(this);
    connect(cbSize, &QComboBox::editTextChanged, this, &FontImportDialog::sizeEdited);

    cmbCharSets = new QComboBox(this);
    cmbCharSets->setObjectName("cmbCharSets");
    cmbCharSets->setMinimumWidth(170);
    // fillCharSets blocks this signal while it refills, so a refill does not trigger charSetChosen
    // once per item.
    connect(cmbCharSets, &QComboBox::currentTextChanged, this, [this] { charSetChosen(); });

    cmbSizeUnit = new QComboBox(this);
    cmbSizeUnit->setObjectName("cmbSizeUnit");
    cmbSizeUnit->addItems({"points", "pixels (line height)"});
    // Switching the unit redraws the sample at the same number. For example, 12 points becomes a
    // 12-pixel size.
    connect(cmbSizeUnit, &QComboBox::currentIndexChanged, this, [this] { setSampleSize(m_size); });

    edChars = new QLineEdit(this);
    edChars->setObjectName("edChars");
    edChars->setPlaceholderText("all codes of the range, or e.g. 0x20-0x7E,0xB0");
    edChars->setText(QString::fromStdString(m_context.session->characters));
    connect(edChars, &QLineEdit::textChanged, this, &FontImportDialog::charactersEdited);
    cmbPresets = new QComboBox(this);
    cmbPresets->setObjectName("cmbPresets");
    cmbPresets->addItem("Presets");
    // Each item's data holds its preset's code list. Index 0 is the "Presets" caption, so preset i
    // sits at index i + 1.
    for (const import::CodePreset& preset : import::kCodePresets)
        cmbPresets->addItem(preset.name, QString(preset.codes));
    connect(cmbPresets, &QComboBox::activated, this, [this](int index) {
        // The caption does nothing. Resetting to index 0 at the end keeps the caption showing
        // after every choice.
        if (index <= 0)
            return;
        // Latin-1's upper half is the character set's, not the Cyrillic letters.
        if (QString(import::kCodePresets[static_cast<std::size_t>(index - 1)].name) == "Latin-1")
            cmbUpper->setCurrentIndex(1);
        // setText fires textChanged, so charactersEdited recomputes the range from the preset's
        // codes.
        edChars->setText(cmbPresets->itemData(index).toString());
        edChars->setCursorPosition(0);
        cmbPresets->setCurrentIndex(0);
    });
    cmbUpper = new QComboBox(this);
    cmbUpper->setObjectName("cmbUpper");
    cmbUpper->addItems({"Cyrillic letters", "the character set's"});
    // Index 1 only for Charset; any other setting shows index 0.
    cmbUpper->setCurrentIndex(m_context.session->settings.upper == import::UpperCodes::Charset ? 1 : 0);
    connect(cmbUpper, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The setting is written before showRange, because showRangeCodes builds the symbol table
        // from settings.upper.
        m_context.session->settings.upper = index == 1 ? import::UpperCodes::Charset : import::UpperCodes::Cyrillic;
        showRange();
    });

    // Both buttons go through the member pickRangeCode, which redraws the range only after a code
    // was picked.
    ceHexF = makeRangeEdit(this, "ceHexF", [this] { pickRangeCode(false); });
    ceHexL = makeRangeEdit(this, "ceHexL", [this] { pickRangeCode(true); });
    iSF = makeCodePreviewBox(this, "iSF");
    iSL = makeCodePreviewBox(this, "iSL");

    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName("GroupBox");
    edSample = new QLineEdit(GroupBox);
    edSample->setObjectName("edSample");
    lbSample = new QLabel(GroupBox);
    lbSample->setObjectName("lbSample");
    lbSample->setAlignment(Qt::AlignCenter);
    // Large sizes are clipped by the label instead of growing the dialog.
    lbSample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    lbSample->setMinimumSize(380, 96);
    // textEdited fires only for user typing, so the setText in showSampleText does not write back
    // into the session.
    connect(edSample, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_context.session->sampleText = text.toStdU32String();
        lbSample->setText(text);
    });

    auto label = [this](const char* labelName, QWidget* buddy, int key) {
        // Captions come from the language texts' "Component" section by key; the buddy gives the
        // label's mnemonic its target.
        auto* l = new QLabel(m_context.text("Component", key), this);
        l->setObjectName(labelName);
        l->setBuddy(buddy);
        return l;
    };
    lbN = label("lbN", edN, 12);
    lbSize = label("lbSize", cbSize, 26);
    lbCharSets = label("lbCharSets", cmbCharSets, 9);
    lbF = label("lbF", ceHexF, 13);
    lbL = label("lbL", ceHexL, 14);
    lbChars = new QLabel("Characters", this);
    lbChars->setObjectName("lbChars");
    lbChars->setBuddy(edChars);
    lbUpper = new QLabel("Codes 192..255", this);
    lbUpper->setObjectName("lbUpper");
    lbUpper->setBuddy(cmbUpper);
    GroupBox->setTitle(m_context.text("Component", 25));

    sbOK = new QPushButton("OK", this);
    sbOK->setObjectName("sbOK");
    sbOK->setDefault(true);
    sbCancel = new QPushButton(m_context.text("Component", 18), this);
    sbCancel->setObjectName("sbCancel");
    for (QPushButton* b : {sbOK, sbCancel})
        b->setFixedWidth(80);
    connect(sbOK, &QPushButton::clicked, this, &FontImportDialog::okClicked);
    connect(sbCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The range is reset whenever an import dialog is made; the call below may narrow it at once.
    m_context.session->dialogFont.first = 32;
    m_context.session->dialogFont.last = 255;
    // The characters kept from the last import set the range again.
    charactersEdited(edChars->text());
}

double FontImportDialog::dpiY() const {
    const QScreen* s = screen();
    // Before the widget has a screen, kDefaultDpi stands in for the screen's value.
    return s ? s->logicalDotsPerInchY() : import::kDefaultDpi;
}

void FontImportDialog::layOut(QWidget* list, QWidget* style) {
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    // row advances only after a row's last widget. So an optional style row shifts everything
    // below it: with it the character sets sit in row 3, without it in row 2.
    int row = 0;
    fields->addWidget(lbN, row, 0);
    fields->addWidget(edN, row++, 1, 1, 2);
    fields->addWidget(lbSize, row, 0);
    fields->addWidget(cbSize, row, 1, Qt::AlignLeft);
    fields->addWidget(cmbSizeUnit, row++, 2, Qt::AlignLeft);
    if (style)
        fields->addWidget(style, row++, 0, 1, 3);
    fields->addWidget(lbCharSets, row, 0);
    fields->addWidget(cmbCharSets, row++, 1, 1, 2);
    fields->addWidget(lbF, row, 0);
    fields->addWidget(ceHexF, row, 1);
    fields->addWidget(iSF, row++, 2, Qt::AlignLeft);
    fields->addWidget(lbL, row, 0);
    fields->addWidget(ceHexL, row, 1);
    fields->addWidget(iSL, row++, 2, Qt::AlignLeft);
    fields->addWidget(lbChars, row, 0);
    auto* chars = new QHBoxLayout;
    chars->setSpacing(4);
    chars->addWidget(edChars, 1);
    chars->addWidget(cmbPresets);
    fields->addLayout(chars, row++, 1, 1, 2);
    fields->addWidget(lbUpper, row, 0);
    fields->addWidget(cmbUpper, row++, 1, 1, 2);
    // The stretch goes to the empty row after the last field, which keeps the fields at the top;
    // column 2 takes any spare width.
    fields->setRowStretch(row, 1);
    fields->setColumnStretch(2, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    if (list)
        top->addWidget(list);
    top->addLayout(fields, 1);

    auto* sample = new QVBoxLayout(GroupBox);
    sample->addWidget(edSample);
    sample->addWidget(lbSample, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(sbOK);
    buttons->addWidget(sbCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top);
    layout->addWidget(GroupBox);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized. lbSample's Ignored policy
    // keeps large sample fonts from driving that hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FontImportDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only
    // the first non-spontaneous show runs the setup.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    // The range buttons are repainted now, in case the palette changed after they were made.
    for (QLineEdit* edit : {ceHexF, ceHexL})
        refreshRangeEditButton(edit);
    showFirstTime();
}

void FontImportDialog::fillCharSets(const std::vector<std::uint8_t>& codes) {
    // With signals blocked, clearing and refilling never calls charSetChosen; callers call it
    // themselves afterwards, as showFirstTime does.
    const QSignalBlocker block(cmbCharSets);
    cmbCharSets->clear();
    for (const std::string& name : import::charSetNames(codes, *m_context.texts))
        cmbCharSets->addItem(QString::fromStdString(name));
    cmbCharSets->setCurrentIndex(0);
}

void FontImportDialog::fillSizes(const std::vector<int>& sizes) {
    m_sizes = sizes;
    const QSignalBlocker block(cbSize);
    // clear() empties the edit text, so it is saved and put back. Blocking the signals keeps
    // sizeEdited, and with it m_size, from running.
    const QString text = cbSize->currentText();
    cbSize->clear();
    for (int size : sizes)
        cbSize->addItem(QString::number(size));
    cbSize->setEditText(text);
}

void FontImportDialog::setSizeText(int size) {
    // Signals are blocked, so neither m_size nor the sample size changes here.
    const QSignalBlocker block(cbSize);
    cbSize->setEditText(QString::number(size));
}

void FontImportDialog::charSetChosen() {
    // A name made from "Unknown %d" has no table entry and changes nothing.
    if (const auto code =
            import::charSetCodeForName(cmbCharSets->currentText().toStdString(), *m_context.texts))
        m_context.session->settings.charset = *code;
    showRange(); // the code symbols follow the set
}

void FontImportDialog::showRange() { showRangeCodes(m_context, ceHexF, iSF, ceHexL, iSL); }

void FontImportDialog::showSampleText() {
    const QString text = QString::fromStdU32String(m_context.session->sampleText);
    edSample->setText(text);
    lbSample->setText(text);
}

void FontImportDialog::setSampleFace(const QString& family) {
    QFont font = lbSample->font();
    font.setFamilies({family});
    lbSample->setFont(font);
}

void FontImportDialog::setSampleStyle(bool bold, bool italic) {
    QFont font = lbSample->font();
    font.setBold(bold);
    font.setItalic(italic);
    lbSample->setFont(font);
}

void FontImportDialog::setSampleSize(int size) {
    QFont font = lbSample->font();
    if (cmbSizeUnit->currentIndex() == 1)
        font.setPixelSize(std::max(1, size));
    else
        font.setPointSize(std::max(1, size));
    lbSample->setFont(font);
}

void FontImportDialog::showFailure(const QString& text) {
    if (m_context.showError)
        m_context.showError(text);
}

void FontImportDialog::pickRangeCode(bool last) {
    if (dialogs::pickRangeCode(m_context, last))
        showRange();
}

void FontImportDialog::sizeEdited(const QString& text) {
    // sizeBoxText normalises what was typed. The box is rewritten only when the result differs,
    // with signals blocked so this slot is not entered again.
    const QString shown = QString::fromStdString(import::sizeBoxText(text.toStdString()));
    if (shown != text) {
        const QSignalBlocker block(cbSize);
        cbSize->setEditText(shown);
    }
    m_size = import::sizeFromText(shown.toStdString());
    setSampleSize(m_size);
}

bool FontImportDialog::sizeKeyPressed(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys with no text or several characters, and Ctrl or Alt combinations, pass on to the edit
    // untouched.
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const char32_t typed = text.at(0).unicode();
    // A character that sizeBoxCharacter leaves as it is reaches the edit normally.
    if (import::sizeBoxCharacter(typed) == typed)
        return false;
    cbSize->lineEdit()->insert("1");
    return true;
}

bool FontImportDialog::sizeWheeled(QEvent* event) {
    // The wheel acts only on the focused box; elsewhere it would change the size unasked.
    if (!cbSize->hasFocus() || m_sizes.empty())
        return true;
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // Purely horizontal scrolling gives a vertical delta of 0.
    if (delta == 0)
        return true;
    // A negative delta, a wheel turned toward the user, is passed as the direction flag for the
    // step through m_sizes from the current text.
    const std::string text =
        import::wheelSizeText(m_sizes, cbSize->currentText().toStdString(), delta < 0);
    const QSignalBlocker block(cbSize);
    cbSize->setEditText(QString::fromStdString(text));
    // The sample label keeps its size; the box's text is what OK reads, and a face
    // chosen next keeps it.
    m_size = import::sizeFromText(text);
    return true;
}

bool FontImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbSize->lineEdit() && event->type() == QEvent::KeyPress)
        return sizeKeyPressed(event);
    if ((watched == cbSize || watched == cbSize->lineEdit()) && event->type() == QEvent::Wheel)
        return sizeWheeled(event);
    return QDialog::eventFilter(watched, event);
}

void FontImportDialog::charactersEdited(const QString& text) {
    // A readable list shows its range at once; OK names what is wrong with any other.
    if (text.trimmed().isEmpty())
        return;
    const auto codes = import::parseCodeList(text.toStdString(), nullptr);
    // An unreadable list leaves the range alone; runImport reports it when OK is pressed.
    if (!codes)
        return;
    const import::CodeRange range = import::codeSetRange(*codes);
    m_context.session->dialogFont.first = static_cast<std::uint8_t>(range.first);
    m_context.session->dialogFont.last = static_cast<std::uint8_t>(range.last);
    showRange();
}

void FontImportDialog::okClicked() {
    import::ImportRequest request;
    request.name = edN->text().toStdString();
    request.sizeText = cbSize->currentText().toStdString();
    // nullopt here means the stored style is kept.
    request.style = chosenStyle();
    request.source = fontSource();
    request.dpiY = dpiY();
    request.characters = edChars->text().toStdString();
    request.sizeInPixels = cmbSizeUnit->currentIndex() == 1;
    const import::ImportOutcome outcome =
        import::runImport(m_store, *m_context.session, request, *m_context.texts);
    // On failure the dialog stays open with the message; accept runs only when the import
    // succeeded.
    if (!outcome.ok) {
        showFailure(QString::fromStdString(outcome.error));
        return;
    }
    accept();
}

} // namespace font_editor::dialogs
