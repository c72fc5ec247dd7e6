/*
 * A modal message box with a red, word-wrapped text and an OK button, plus a No button that only
 * askClose shows. Texts come from the language table kept in m_texts. Each show takes the title
 * and the No caption from that table, centres the box on a window or on the screen, and runs it
 * modally. Every outcome except No is reported as OK.
 */
#include "font-editor/accessories/message_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace font_editor::accessories {

namespace {
constexpr int kClientWidth = 232, kClientHeight = 113;
constexpr int kButtonWidth = 75, kButtonHeight = 25, kButtonTop = 83;
// Centres OK when it is alone: (232 - 75) / 2 = 78.
constexpr int kOkAlone = (kClientWidth - kButtonWidth) / 2;
constexpr int kOkWithNo = 120, kNoLeft = 37;

QString qt(const std::string& text) { return QString::fromStdString(text); }
} // namespace

TfrmMsg::TfrmMsg(const model::LanguageTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      lbErr(new QLabel(this)), sbOK(new QPushButton("OK", this)), sbNo(new QPushButton(this)),
      m_texts(texts) {
    setObjectName("frmMsg");
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);

    lbErr->setObjectName("lbErr");
    // Centres the 217-pixel label: (232 - 217) / 2 = 7.
    lbErr->setGeometry((kClientWidth - 217) / 2, 6, 217, 73);
    lbErr->setAlignment(Qt::AlignCenter);
    lbErr->setWordWrap(true);
    QFont font = lbErr->font();
    font.setPixelSize(15);
    lbErr->setFont(font);
    QPalette palette = lbErr->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lbErr->setPalette(palette);

    sbOK->setObjectName("sbOK");
    sbOK->setGeometry(kOkAlone, kButtonTop, kButtonWidth, kButtonHeight);
    sbOK->setDefault(true);
    connect(sbOK, &QPushButton::clicked, this, [this] { done(OK); });

    sbNo->setObjectName("sbNo");
    sbNo->setGeometry(kNoLeft, kButtonTop, kButtonWidth, kButtonHeight);
    sbNo->hide();
    connect(sbNo, &QPushButton::clicked, this, [this] { done(No); });
}

void TfrmMsg::setLanguageTexts(const model::LanguageTexts& texts) { m_texts = texts; }

void TfrmMsg::setErrorText(const QString& text) { m_errorText = text; }

void TfrmMsg::showMessage(QWidget* centreOn) { showCentred(centreOn); }

void TfrmMsg::showError(const QString& text, QWidget* centreOn) {
    setErrorText(text);
    showCentred(centreOn);
}

// Shows No at 37 and moves OK right to 120, then asks with error text 9; the result is No only
// when No was pressed.
TfrmMsg::Answer TfrmMsg::askClose(QWidget* centreOn) {
    sbNo->show();
    sbOK->move(kOkWithNo, kButtonTop);
    setErrorText(qt(m_texts.error(9)));
    return showCentred(centreOn) == No ? No : OK;
}

int TfrmMsg::showCentred(QWidget* centreOn) {
    // The title and No caption are reread on every show, so texts set by setLanguageTexts apply at
    // the next show.
    sbNo->setText(qt(m_texts.error(10)));
    setWindowTitle(qt(m_texts.error(0)));
    lbErr->setText(m_errorText);

    QWidget* anchor = centreOn ? centreOn : parentWidget();
    // The client area is placed; the frame around it is the window system's.
    QRect place(QPoint(), size());
    // With neither an anchor nor a screen, the box stays at 0,0.
    if (anchor)
        place.moveCenter(anchor->window()->frameGeometry().center());
    else if (const QScreen* screen = this->screen())
        place.moveCenter(screen->availableGeometry().center());
    setGeometry(place);
    sbOK->setFocus();
    // Closing by the title bar or Escape counts as OK: the message was seen.
    const int result = exec();
    return result == No ? No : OK;
}

} // namespace font_editor::accessories
