#pragma once
// Temporary skin folders and hand-built packed skin bytes for the packed-file tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace skin_folder_support {

namespace fs = std::filesystem;

// A fresh folder for each test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device random;
        std::string name = std::string("tessarine-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(random());
        for (char& c : name)
            if (c == '/')
                c = '_';
        root_ = fs::temp_directory_path() / name;
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Writes a file below the root, creating its folders.
    fs::path write(const fs::path& relative, std::string_view bytes) const {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

    fs::path root_;
};

// Points a skin manager at the skin folder `name` below `root` and switches it on.
template <class Manager>
void activateSkin(Manager& manager, const fs::path& root, const std::string& name) {
    manager.programFolder = root;
    manager.setSkinDirectory(root.string());
    manager.setSkinName(name);
    manager.setActive(true);
}

inline std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file and folder below `dir`, relative to it, "/"-separated.
inline std::set<std::string> treeOf(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    if (!fs::exists(dir, ec))
        return names;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(fs::relative(it->path(), dir).generic_string());
    return names;
}

inline std::string u32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::string zlibStream(std::string_view content, int level) {
    uLongf length = compressBound(uLong(content.size()));
    std::string out(length, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                        reinterpret_cast<const Bytef*>(content.data()), uLong(content.size()), level),
              Z_OK);
    out.resize(length);
    return out;
}

struct Entry {
    Entry(std::string n, std::string c, std::optional<std::uint32_t> size = {}, int lvl = 7)
        : name(std::move(n)), content(std::move(c)), declaredSize(size), level(lvl) {}

    std::string name; // bytes as stored
    std::string content;
    std::optional<std::uint32_t> declaredSize; // the true size unless set
    int level;
};

inline std::string entryBytes(const Entry& e) {
    return u32(std::uint32_t(e.name.size())) + e.name +
           u32(e.declaredSize.value_or(std::uint32_t(e.content.size()))) + zlibStream(e.content, e.level);
}

inline std::string previewBlock(std::string_view png) {
    return "previewimg" + u32(std::uint32_t(png.size())) + std::string(png);
}

inline std::string packedBytes(const std::vector<Entry>& entries, std::string_view tail = {}) {
    std::string out = "VNzf" + u32(std::uint32_t(entries.size()));
    for (const Entry& e : entries)
        out += entryBytes(e);
    return out + std::string(tail);
}

// Text that compresses, but differently at each level.
inline std::string sampleContent(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    static const char* words[] = {"MASTER", "BITMAP", "=", "\r\n", "[BUTTON]", "TEXTURE", "0x00FF", "GLOW"};
    std::string out;
    while (out.size() < size)
        out += random() % 7 == 0 ? std::string(1, char(random() & 0xFF)) : std::string(words[random() % 8]);
    out.resize(size);
    return out;
}

// Two letters at random: long hash chains, so every compression level gives other bytes.
inline std::string levelSensitiveContent(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(size, 'a');
    for (char& c : out)
        c = random() & 1 ? 'b' : 'a';
    return out;
}

} // namespace skin_folder_support
