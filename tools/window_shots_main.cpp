// Renders the glyph picker, the font preview and the new font dialog in both themes into
// PNGs for the docs.
//   ferrow-window-shots FONT.h OUTDIR

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <memory>

#include "common/data_files.h"
#include "font-editor/accessories/font_preview_window.h"
#include "font-editor/accessories/glyph_picker.h"
#include "font-editor/accessories/theme.h"
#include "font-editor/dialogs/font_new_dialog.h"
#include "font-editor/import/new_font.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/gfx_header_reader.h"

using namespace font_editor;

namespace {

bool save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    return window.grab().save(QDir(folder).filePath(name + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString folder = argv[2];
    model::LanguageTexts texts;
    if (auto file = common::findDataFile("Language.lng", "ferrow"))
        texts = model::LanguageTexts::load(*file);
    auto store = std::make_unique<model::FontStore>();
    if (!model::readGfxHeaderFile(*store, argv[1], texts).ok)
        return 1;
    store->kind = model::FontKind::Header;
    const model::ClassicTable& table = model::builtinClassicFontTable();

    bool ok = true;
    for (bool dark : {false, true}) {
        accessories::applyTheme(app, dark);
        const QString theme = dark ? "-dark" : "-light";
        const QColor ink = accessories::symbolInk(dark);
        const QColor paper = accessories::symbolPaper(dark);

        import::ImportSession session;
        session.pickerMode = 0;
        session.dialogFont.last = 0x7E;
        accessories::TfrmSelect picker(texts, table, session);
        picker.setSymbolInk(ink);
        picker.show();
        ok &= save(picker, folder, "glyph-picker" + theme);
        picker.hide();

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
    }
    return ok ? 0 : 1;
}
