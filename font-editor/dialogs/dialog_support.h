#pragma once
// What every font dialog gets from the main window: texts, the shared session, theme colours.

#include <QColor>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

#include "font-editor/import/import_session.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/language_texts.h"

namespace font_editor::accessories {
class CodePreviewBox;
}

namespace font_editor::dialogs {

struct DialogContext {
    const model::LanguageTexts* texts = nullptr;
    const model::ClassicTable* classicTable = nullptr;
    import::ImportSession* session = nullptr;
    QColor symbolInk;
    QColor symbolPaper;
    // Shows the message window with a text (tests replace it to collect the texts).
    std::function<void(const QString&)> showError;
    // Opens the glyph picker in the session's picker mode; true when a code was picked
    // (then it is in session->pickedCode).
    std::function<bool()> pickGlyph;

    QString text(const char* section, int key) const {
        return QString::fromStdString(texts->text(section, key));
    }
};

// A read-only range edit ("0x20") with a trailing "..." button that calls `pick`.
QLineEdit* makeRangeEdit(QWidget* parent, const char* name, std::function<void()> pick);
// Repaints the button of a range edit in the current text colour (after a theme change).
void refreshRangeEditButton(QLineEdit* edit);
// A code preview box with its object name.
accessories::CodePreviewBox* makeCodePreviewBox(QWidget* parent, const char* name);

// The range edits and code preview boxes of the session's dialog font record.
void showRangeCodes(const DialogContext& context, QLineEdit* firstEdit, accessories::CodePreviewBox* firstBox,
                    QLineEdit* lastEdit, accessories::CodePreviewBox* lastBox);
// A range button: the picker in mode 0 for first and 1 for last, so that first never
// passes last; the picked code goes into the record. False when nothing was picked.
bool pickRangeCode(const DialogContext& context, bool last);

} // namespace font_editor::dialogs
