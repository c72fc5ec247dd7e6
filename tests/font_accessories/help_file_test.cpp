#include "font-editor/accessories/icons.h"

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

const fs::path kHelpFolder = fs::path(SOURCE_DIR) / "data" / "help";

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1].str());
    return found;
}

class HelpPage : public ::testing::Test {
protected:
    std::string html = readText(kHelpFolder / "Ferrow.html");
};

TEST_F(HelpPage, ExplainsEveryButtonWithItsPicture) {
    ASSERT_FALSE(html.empty());
    for (int tag = 1; tag <= fa::kButtonCount; ++tag) {
        const std::string picture = std::string("images/") + fa::buttonName(tag) + ".png";
        EXPECT_NE(html.find("src=\"" + picture + "\""), std::string::npos) << picture;
    }
}

TEST_F(HelpPage, EveryPictureAndContentsLinkLeadsSomewhere) {
    for (const std::string& src : matches(html, std::regex(R"re(src="([^"]+)")re"))) {
        EXPECT_TRUE(fs::is_regular_file(kHelpFolder / src)) << src;
    }
    const std::set<std::string> ids = matches(html, std::regex(R"re(id="([^"]+)")re"));
    for (const std::string& target : matches(html, std::regex(R"re(href="#([^"]+)")re")))
        EXPECT_TRUE(ids.count(target)) << target;
}

TEST_F(HelpPage, LiesBesideTheBuiltPrograms) {
    const fs::path built = fs::path(BIN_DIR) / "help";
    EXPECT_EQ(readText(built / "Ferrow.html"), html);
    EXPECT_TRUE(fs::is_regular_file(built / "images" / "sbSel.png"));
}

} // namespace
