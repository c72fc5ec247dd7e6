#pragma once
// A test fixture base for the font dialogs: the shipped texts, a session, the error texts
// shown, and a scripted glyph picker.

#include <QColor>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "font-editor/dialogs/dialog_support.h"
#include "font-editor/model/classic_font_table.h"
#include "font-editor/model/symbol_colours.h"

namespace font_editor::dialogs {

class DialogTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        m_texts = model::LanguageTexts::load(std::filesystem::path(SOURCE_DIR) / "data" / "Language.lng");
        m_context.texts = &m_texts;
        m_context.classicTable = &model::builtinClassicFontTable();
        m_context.session = &session;
        m_context.symbolInk = QColor(model::symbolInkRgb(false));
        m_context.symbolPaper = QColor(model::symbolPaperRgb(false));
        m_context.showError = [this](const QString& text) { errors << text; };
        // Records the mode of each pick and answers with nextPick (none: cancelled).
        m_context.pickGlyph = [this] {
            pickerModes.push_back(session.pickerMode);
            if (!nextPick)
                return false;
            session.pickedCode = *nextPick;
            return true;
        };
    }

    model::LanguageTexts m_texts;
    DialogContext m_context;
    import::ImportSession session;
    QStringList errors;
    std::vector<int> pickerModes;
    std::optional<std::uint8_t> nextPick;
};

} // namespace font_editor::dialogs
