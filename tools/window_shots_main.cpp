// Renders the glyph picker, the font preview and the font dialogs (new font, font options,
// installed-font, font-file with and without a character subset, and picture import) in
// both themes into PNGs for the docs.
//   QT_QPA_PLATFORM=offscreen ferrow-window-shots FONT.h OUTDIR

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "common/data_files.h"
#include "font-editor/accessories/font_preview_window.h"
#include "font-editor/accessories/glyph_picker.h"
#include "font-editor/accessories/icons.h"
#include "font-editor/accessories/theme.h"
#include "font-editor/dialogs/font_file_dialog.h"
#include "font-editor/dialogs/font_new_dialog.h"
#include "font-editor/dialogs/installed_font_dialog.h"
#include "font-editor/dialogs/picture_import_dialog.h"
#include "font-editor/import/font_faces.h"
#include "font-editor/import/new_font.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/gfx_header_reader.h"

using namespace font_editor;

namespace {

// Installed by scripts/setup.sh (fonts-dejavu-core, fonts-liberation2).
const QString kInstalledFamily = "DejaVu Serif";
// shootFontFileDialog checks that this file exists before opening the dialog on it.
const QString kFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";

void complain(const QString& text) {
    std::fprintf(stderr, "ferrow-window-shots: %s\n", qPrintable(text));
}

// Unlike showActive, this does not show the window; callers show it first, and this pass of the
// event loop lets pending changes paint before the grab.
bool save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    if (window.grab().save(QDir(folder).filePath(name + ".png")))
        return true;
    complain("cannot write " + name + ".png in " + folder);
    return false;
}

// Shown and active, as a user sees it after opening it (the focused box shows its caret).
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
}

// Opens the dialog on an empty store and selects the family by exact match; if it is absent the
// shot is skipped and false is returned. Size 20, italic and focus on the size box are set before
// the grab.
bool shootInstalledFontDialog(const dialogs::DialogContext& context, const QString& folder,
                              const QString& theme) {
    model::FontStore store;
    dialogs::TfrmFontImpW dialog(context, store);
    showActive(dialog);
    const QList<QListWidgetItem*> found = dialog.FontListBox->findItems(kInstalledFamily, Qt::MatchExactly);
    if (found.isEmpty()) {
        complain("the family \"" + kInstalledFamily + "\" is not installed (run scripts/setup.sh)");
        return false;
    }
    dialog.FontListBox->setCurrentItem(found.first());
    dialog.FontListBox->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
    dialog.cbSize->setEditText("20");
    dialog.cbItalic->setChecked(true);
    dialog.cbSize->setFocus(Qt::OtherFocusReason);
    return save(dialog, folder, "font-import-installed" + theme);
}

bool shootFontFileDialog(const dialogs::DialogContext& context, const QString& folder,
                         const QString& theme) {
    if (!QFileInfo::exists(kFontFile)) {
        complain(kFontFile + " is missing (run scripts/setup.sh)");
        return false;
    }
    // As the main window does before it opens the dialog.
    context.session->settings.face = import::fontFileName(kFontFile.toStdString());
    model::FontStore store;
    dialogs::TfrmFontImpF dialog(context, store, kFontFile);
    showActive(dialog);
    dialog.cbSize->setEditText("24");
    // The same dialog gives two shots: first at size 24, then after the character list, size unit,
    // size and upper-codes choice are changed.
    bool ok = save(dialog, folder, "font-import-file" + theme);
    // Only the characters a thermometer needs, sized in pixels, accents from the code page.
    dialog.edChars->setText("0x20,0x2B-0x39,0x43,0x46,0xB0");
    // Cursor at 0 so the start of the list, not its end, is visible in the box.
    dialog.edChars->setCursorPosition(0);
    dialog.cmbSizeUnit->setCurrentIndex(1);
    dialog.cbSize->setEditText("16");
    dialog.cmbUpper->setCurrentIndex(1);
    ok &= save(dialog, folder, "font-import-subset" + theme);
    // context.session is main's session, shared with the dialogs shot next in this pass, so its
    // character list is emptied here.
    context.session->characters.clear();
    return ok;
}

// A picture larger than the dialog's window: a shaded tile with a letter on a sky, so
// that scrolling and a raised threshold both show.
QImage largePicture() {
    // 200 by 170 pixels, filled with a vertical gradient from top to bottom.
    QImage image(200, 170, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0xDCEBFA));
    sky.setColorAt(1, QColor(0xFFF4D6));
    painter.fillRect(image.rect(), sky);

    // Light enough at one corner that the raised threshold cuts across the shading.
    const QRectF tile(14, 14, 172, 142);
    // The tile is inset 14 pixels on every side: 14 + 172 = 186 leaves 14 of the 200 width, and 14
    // + 142 = 156 leaves 14 of the 170 height. The shade runs diagonally from its top-left to its
    // bottom-right corner.
    QLinearGradient shade(tile.topLeft(), tile.bottomRight());
    shade.setColorAt(0, QColor(0xB4EBCB));
    shade.setColorAt(1, QColor(0x17663F));
    QPainterPath rounded;
    rounded.addRoundedRect(tile, 24, 24);
    painter.fillPath(rounded, shade);

    // A single bold white character, 76 pixels high, centred on the tile.
    QFont font("DejaVu Serif");
    font.setBold(true);
    font.setPixelSize(76);
    painter.setFont(font);
    painter.setPen(QColor(0xFFFFFF));
    painter.drawText(tile, Qt::AlignCenter, QString(QChar(0x0416)));
    return image;
}

// Writes `image` as a PNG in `dir` and loads it into the dialog.
bool loadPicture(dialogs::TfrmBmpImp& dialog, const QTemporaryDir& dir, const QString& name,
                 const QImage& image) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        complain("cannot write " + path);
        return false;
    }
    // loadPicture returns an error text, with an empty string meaning success.
    if (const QString error = dialog.loadPicture(path); !error.isEmpty()) {
        complain(error);
        return false;
    }
    return true;
}

bool shootPictureDialogs(const dialogs::DialogContext& context, const QString& folder,
                         const QString& theme, bool dark) {
    // The folder outlives both dialogs, which are built in inner scopes and destroyed before it.
    const QTemporaryDir dir;
    if (!dir.isValid()) {
        complain("cannot make a temporary folder");
        return false;
    }
    bool ok = true;
    {
        dialogs::TfrmBmpImp dialog(context);
        // A picture that fails to load returns false at once, skipping the remaining shots of this
        // function.
        if (!loadPicture(dialog, dir, "ferrow.png", accessories::programImage(64)))
            return false;
        showActive(dialog);
        ok &= save(dialog, folder, "picture-import" + theme);
    }
    // The scrolled shot is taken only in the light pass; its file name has no theme suffix, so a
    // dark pass would write the same file again.
    if (!dark) {
        dialogs::TfrmBmpImp dialog(context);
        if (!loadPicture(dialog, dir, "tile.png", largePicture()))
            return false;
        showActive(dialog);
        // Each scroll bar is set to half its maximum, so the view is scrolled partway into the
        // picture.
        dialog.sbH->setValue(dialog.sbH->maximum() / 2);
        dialog.sbV->setValue(dialog.sbV->maximum() / 2);
        dialog.TrackBar->setValue(170);
        ok &= save(dialog, folder, "picture-import-scrolled");
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Too few arguments exit with 2 and no message.
    if (argc < 3)
        return 2;
    const QString folder = argv[2];
    model::LanguageTexts texts;
    // The language file is optional; when it is not found, texts stays default-constructed.
    if (auto file = common::findDataFile("Language.lng", "ferrow"))
        texts = model::LanguageTexts::load(*file);
    auto store = std::make_unique<model::FontStore>();
    // A header that fails to read ends the run with status 1 before any window is built.
    if (!model::readGfxHeaderFile(*store, argv[1], texts).ok)
        return 1;
    store->kind = model::FontKind::Header;
    const model::ClassicTable& table = model::builtinClassicFontTable();

    bool ok = true;
    // Each pass builds fresh windows after the theme is applied, and passes the theme's ink and
    // paper colours to the picker, the preview and the dialog context.
    for (bool dark : {false, true}) {
        accessories::applyTheme(app, dark);
        const QString theme = dark ? "-dark" : "-light";
        const QColor ink = accessories::symbolInk(dark);
        const QColor paper = accessories::symbolPaper(dark);

        import::ImportSession session;
        // The same picker is shown three times, with the session changed between shots; each
        // change is undone after its shot so the next starts from this state.
        session.pickerMode = 0;
        session.dialogFont.last = 0x7E;
        accessories::TfrmSelect picker(texts, table, session);
        picker.setSymbolInk(ink);
        picker.show();
        ok &= save(picker, folder, "glyph-picker" + theme);
        picker.hide();

        // The Western set's own letters at codes 128..255 in place of the Cyrillic ones.
        session.settings.charset = 0;
        session.settings.upper = import::UpperCodes::Charset;
        session.dialogFont.last = 0xFF;
        picker.show();
        ok &= save(picker, folder, "glyph-picker-charset" + theme);
        picker.hide();
        // Back to default import settings and the first shot's last code.
        session.settings = import::ImportSettings{};
        session.dialogFont.last = 0x7E;

        // Jumping within the font: its own glyphs, the cell under the mouse framed and named.
        session.pickerMode = 2;
        session.dialogFont = store->font;
        picker.setFont(store.get());
        picker.show();
        // The point is computed as if the picker's cells were 19 by 24 pixels in 16 columns: 'A'
        // is 65, so 65 % 16 = 1 and 65 / 16 = 4, giving x = 1·19 + 14 = 33 and y = 4·24 + 20 =
        // 116.
        const QPointF overA(('A' % 16) * 19 + 14, ('A' / 16) * 24 + 20);
        QMouseEvent move(QEvent::MouseMove, overA, picker.mapToGlobal(overA), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&picker, &move);
        ok &= save(picker, folder, "glyph-picker-font" + theme);
        picker.hide();
        // The font pointer and mode are reset after the shot, in the same way as the other picker
        // changes.
        picker.setFont(nullptr);
        session.pickerMode = 0;
        session.dialogFont.last = 0x7E;

        accessories::TfrmView view(*store, texts);
        view.setSymbolColours(ink, paper);
        view.showPreview();
        ok &= save(view, folder, "font-preview" + theme);
        view.hide();

        dialogs::DialogContext context;
        context.texts = &texts;
        context.classicTable = &table;
        context.session = &session;
        context.symbolInk = ink;
        context.symbolPaper = paper;
        // Any error a dialog reports through the context is printed and fails the run, without
        // stopping the remaining shots.
        context.showError = [&ok](const QString& text) {
            complain(text);
            ok = false;
        };
        dialogs::TfrmFontNew dialog(context, *store);
        const auto fresh = std::make_unique<model::FontStore>();
        import::prepareNewFont(session, *fresh);
        dialog.show();
        ok &= save(dialog, folder, "font-new" + theme);
        dialog.hide();
        import::prepareFontOptions(session, *store);
        dialog.show();
        ok &= save(dialog, folder, "font-options" + theme);
        dialog.hide();

        // Each helper returns false on its own failures; &= lets every helper run and keeps any
        // failure.
        ok &= shootInstalledFontDialog(context, folder, theme);
        ok &= shootFontFileDialog(context, folder, theme);
        ok &= shootPictureDialogs(context, folder, theme, dark);
    }
    return ok ? 0 : 1;
}
