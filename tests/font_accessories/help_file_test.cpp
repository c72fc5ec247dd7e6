/*
 * Checks the help page and how it is opened. The page in the source help folder must show every
 * button picture, its picture and anchor links must resolve, and the built copy beside the
 * programs must match it exactly. The desktop opener runs xdg-open found on PATH and reports its
 * exit status asynchronously. openHelpFile passes failures, or a missing path, to a message
 * callback.
 */
#include "font-editor/accessories/help_file.h"
#include "font-editor/accessories/icons.h"
#include "tests/support/file_text.h"

#include <QCoreApplication>
#include <QTest>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
namespace fa = font_editor::accessories;

namespace {

// SOURCE_DIR and BIN_DIR come from the build as compile definitions.
const fs::path kHelpFolder = fs::path(SOURCE_DIR) / "data" / "help";

// Keeps the first capture group of every match; the set drops repeats.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1].str());
    return found;
}

class HelpPage : public ::testing::Test {
protected:
    std::string html = fileText(kHelpFolder / "Ferrow.html");
};

TEST_F(HelpPage, ExplainsEveryButtonWithItsPicture) {
    ASSERT_FALSE(html.empty());
    for (int tag = 1; tag <= fa::kButtonCount; ++tag) {
        const std::string picture = std::string("images/") + fa::buttonName(tag) + ".png";
        EXPECT_NE(html.find("src=\"" + picture + "\""), std::string::npos) << picture;
    }
}

TEST_F(HelpPage, EveryPictureAndContentsLinkLeadsSomewhere) {
    // Pictures are relative to the help folder, and each in-page href="#x" link must match some
    // id="x".
    for (const std::string& src : matches(html, std::regex(R"re(src="([^"]+)")re"))) {
        EXPECT_TRUE(fs::is_regular_file(kHelpFolder / src)) << src;
    }
    const std::set<std::string> ids = matches(html, std::regex(R"re(id="([^"]+)")re"));
    for (const std::string& target : matches(html, std::regex(R"re(href="#([^"]+)")re")))
        EXPECT_TRUE(ids.count(target)) << target;
}

TEST_F(HelpPage, LiesBesideTheBuiltPrograms) {
    const fs::path built = fs::path(BIN_DIR) / "help";
    EXPECT_EQ(fileText(built / "Ferrow.html"), html);
    EXPECT_TRUE(fs::is_regular_file(built / "images" / "sbSel.png"));
}

// The desktop opener watches xdg-open: with no browser it ends with a failure, which Qt's
// own opening reports as success.
TEST(DesktopFileOpener, TellsWhetherTheLauncherOpenedTheFile) {
    const fs::path folder = fs::temp_directory_path() / ("ferrow_opener_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const QByteArray path = qgetenv("PATH");
    // A fake xdg-open placed first on PATH records its argument in "asked" and exits with the
    // given code; only exit 0 counts as opened.
    for (const auto& [code, opened] : {std::pair{0, true}, std::pair{3, false}, std::pair{4, false}}) {
        SCOPED_TRACE(code);
        std::ofstream(folder / "xdg-open") << "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexit " << code
                                           << "\n";
        // owner_all makes the script executable, which it must be for the launcher to run it.
        fs::permissions(folder / "xdg-open", fs::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(folder.string()) + ":" + path);
        std::optional<bool> answer;
        fa::desktopFileOpener()("/somewhere/help/Ferrow.html", [&](bool result) { answer = result; });
        // The answer arrives through the callback after the process ends, so the test waits up to
        // ten seconds for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        qputenv("PATH", path);
        EXPECT_EQ(answer, std::optional<bool>(opened));
        EXPECT_EQ(fileText(folder / "asked"), "/somewhere/help/Ferrow.html\n");
    }
    fs::remove_all(folder);
}

TEST(HelpFileMessages, NameTheFileAndWhatWentWrong) {
    std::vector<QString> said;
    int asked = 0;
    // Counts calls and always reports failure straight away.
    const fa::FileOpener failing = [&](const QString&, std::function<void(bool)> done) {
        ++asked;
        done(false);
    };
    fa::openHelpFile(fs::path("/opt/ferrow/help/Ferrow.html"), failing, [&](const QString& m) { said.push_back(m); });
    fa::openHelpFile(std::nullopt, failing, [&](const QString& m) { said.push_back(m); });
    ASSERT_EQ(said.size(), 2u);
    // Only the call with a path reaches the opener; with no path a message is still produced, and
    // it still names help/Ferrow.html.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(said[0], "No browser could open the help file /opt/ferrow/help/Ferrow.html. Open it in a browser by hand.");
    EXPECT_TRUE(said[1].contains("help/Ferrow.html"));
}

} // namespace
