#pragma once
// A test fixture base: a shown main window with its own settings file in a fresh
// folder, whose error messages and close question never block.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "font-editor/editing/ui/main_window.h"

namespace font_editor::editing {

// Our own small font "Specimen" (codes 0x20 to 0x7E, a few of them drawn) for the windows to open.
inline const QString kSpecimenFont = QString(TEST_DATA_DIR) + "/headers/library_layout.h";

// Answers the window's questions from the test's script and counts the close questions.
class ScriptedQuestions : public NoQuestions {
public:
    SaveChanges askSaveChanges(const QString& fontName) override {
        ++closeQuestions;
        askedAbout.push_back(fontName);
        return closeAnswer;
    }
    QString saveAsPath(const SaveAsQuestion& question) override {
        saveAsAsked.push_back(question);
        return saveAsAnswer;
    }
    void showError(const QString& text) override { errors.push_back(text); }

    SaveChanges closeAnswer = SaveChanges::Discard;
    QString saveAsAnswer;
    int closeQuestions = 0; // every "save the changes?" question, closing or replacing
    std::vector<QString> askedAbout;
    std::vector<SaveAsQuestion> saveAsAsked;
    std::vector<QString> errors;
};

class MainWindowTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        m_dir = std::filesystem::temp_directory_path() / (suite + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        window = std::make_unique<TfrmMain>(m_dir / "Ferrow.ini", std::make_unique<ScriptedQuestions>());
        window->show();
    }
    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir;
    std::unique_ptr<TfrmMain> window;
};

} // namespace font_editor::editing
