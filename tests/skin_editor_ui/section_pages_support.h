// What the offscreen tests of the section pages share: scripted property dialogs and a
// main window over a copy of a sample skin.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin-editor/core/ui/main_form.h"
#include "skin-editor/core/ui/property_dialogs.h"
#include "tests/skin_editor/skin_workspace_support.h"

namespace skin_editor::ui {

namespace fs = std::filesystem;
using skin_workspace_support::ScriptedQuestions;

// Answers the property rows' dialogs from lists and remembers what they were asked.
class ScriptedDialogs : public PropertyDialogs {
public:
    // One call to chooseImage or editGlowList, kept so tests can check which section, key and
    // image type were asked about.
    struct Asked {
        std::string section, key;
        skin_format::TkvImgType type;
    };
    // Each queue answers one call from its front, and an empty queue falls back to the default
    // given to pop.
    std::deque<std::optional<std::string>> images;
    std::deque<std::pair<int, std::string>> gradients;
    std::deque<std::optional<int>> glowCounts;
    std::vector<Asked> asked;

    std::optional<std::string> chooseImage(QWidget*, const std::string&, const std::string& section,
                                           const std::string& key, int, skin_format::TkvImgType type) override {
        // The call is recorded even when no scripted answer is left.
        asked.push_back({section, key, type});
        return pop(images, std::optional<std::string>());
    }
    int editGradient(QWidget*, const skin_format::TsGradArray&, std::string& text) override {
        // With no scripted gradient, the result is 2 and the text is set to empty. The text is
        // overwritten in every case.
        const auto [result, written] = pop(gradients, std::pair<int, std::string>{2, ""});
        text = written;
        return result;
    }
    std::optional<int> editGlowList(QWidget*, const std::string& section, const std::string& key,
                                    skin_format::TkvImgType type) override {
        asked.push_back({section, key, type});
        // An empty queue yields nullopt.
        return pop(glowCounts, std::optional<int>());
    }

private:
    template <class T>
    static T pop(std::deque<T>& list, T otherwise) {
        if (list.empty())
            return otherwise;
        T first = list.front();
        list.pop_front();
        return first;
    }
};

// The window of the section pages tests: a copy of the sample skin Daylight, saved once so
// that it opens unchanged, BUTTON selected, the property dialogs answered from lists.
class PagesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named by suite and process id so that suites sharing this fixture do
        // not share files.
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        m_dir = fs::temp_directory_path() / (suite + "_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Skins");
        const fs::path sample = fs::path(SOURCE_DIR) / "data/skins/Daylight";
        // The copy is saved once, so the skin opens unchanged and SkinChanged is false, as checked
        // at the end of SetUp.
        ASSERT_TRUE(skin_workspace_support::copySavedOnce(sample, m_dir / "Skins"));
        std::ofstream(m_dir / "Sections.ini") << "[BUTTON]\nArea=Buttons\n";
        // AutoSaveChanges=0 keeps edits in memory, so tests can observe them through SkinChanged
        // and the document.
        std::ofstream(m_dir / "Tessarine.ini") << "[Options]\nSkinsPath=" << (m_dir / "Skins").string()
                                               << "\nAutoSaveChanges=0\n[CurrentWork]\nSkinName=Daylight\n"
                                                  "LastSection=BUTTON\n";
        MainFormServices services;
        services.programDir = m_dir;
        services.catalogueFile = m_dir / "Sections.ini";
        services.settingsFile = m_dir / "Tessarine.ini";
        auto questions = std::make_unique<ScriptedQuestions>();
        q = questions.get();
        services.questions = std::move(questions);
        auto dialogs = std::make_unique<ScriptedDialogs>();
        // Raw pointer taken before ownership passes to the window. It stays valid until TearDown
        // resets the window.
        d = dialogs.get();
        services.propertyDialogs = std::move(dialogs);
        window = std::make_unique<TMainForm>(std::move(services));
        window->show();
        QApplication::processEvents();
        ASSERT_NE(window->document(), nullptr);
        ASSERT_EQ(window->CurrentSection(), "BUTTON");
        ASSERT_FALSE(window->SkinChanged());
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(m_dir);
    }

    // A missing child fails the test through EXPECT but still returns null, so callers must not
    // dereference it unchecked.
    template <class T = QWidget>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    std::optional<std::string> value(const std::string& section, const std::string& key) {
        return window->document()->value(section, key);
    }

    fs::path m_dir;
    ScriptedQuestions* q = nullptr;
    ScriptedDialogs* d = nullptr;
    std::unique_ptr<TMainForm> window;
};

} // namespace skin_editor::ui
