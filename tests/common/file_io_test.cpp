#include "common/file_io.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("file_io_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }
    std::string slurp(const fs::path& p) {
        std::string bytes;
        EXPECT_EQ(common::readFile(p, bytes), "");
        return bytes;
    }
    fs::path m_dir;
};

TEST_F(FileIoTest, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
    const std::string bytes("line\n\0binary\xff", 13);
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", bytes), "");
    EXPECT_EQ(slurp(m_dir / "a.h"), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", "old"), "");
    fs::permissions(m_dir / "a.h", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", "new"), "");
    EXPECT_EQ(slurp(m_dir / "a.h"), "new");
    EXPECT_EQ(fs::status(m_dir / "a.h").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIoTest, SavingThroughALinkReplacesTheTargetAndKeepsTheLink) {
    ASSERT_EQ(common::writeFileAtomically(m_dir / "target.h", "old"), "");
    fs::create_symlink(m_dir / "target.h", m_dir / "link.h");
    ASSERT_EQ(common::writeFileAtomically(m_dir / "link.h", "new"), "");
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.h"));
    EXPECT_EQ(slurp(m_dir / "target.h"), "new");
}

TEST_F(FileIoTest, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", "old"), "");
    const std::string missing = common::writeFileAtomically(m_dir / "no-such-folder" / "a.h", "x");
    EXPECT_NE(missing.find("no-such-folder/a.h"), std::string::npos) << missing;

    if (::geteuid() != 0) { // root writes into read-only folders
        fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string denied = common::writeFileAtomically(m_dir / "a.h", "new");
        EXPECT_NE(denied.find("a.h"), std::string::npos);
        fs::permissions(m_dir, fs::perms::owner_all);
    }
    EXPECT_EQ(slurp(m_dir / "a.h"), "old");
}

TEST_F(FileIoTest, ReadFailuresNameTheFileAndLeaveTheBufferAlone) {
    std::ofstream(m_dir / "ten.h") << "0123456789";
    ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::uint64_t limit;
        const char* reason;
    };
    // A pipe without a writer and an endless device are refused before any reading.
    const Case cases[] = {
        {m_dir / "missing.h", common::kMaxTextFileSize, "No such file"},
        {m_dir, common::kMaxTextFileSize, "Is a directory"},
        {m_dir / "pipe", common::kMaxTextFileSize, "it is not a regular file"},
        {"/dev/zero", common::kMaxTextFileSize, "it is not a regular file"},
        {m_dir / "ten.h", 9, "it holds 10 bytes, more than the 9 this kind of file may have"},
    };
    for (const Case& c : cases) {
        std::string bytes = "kept";
        const std::string error = common::readFile(c.path, bytes, c.limit);
        EXPECT_NE(error.find("\"" + c.path.string() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(bytes, "kept");
    }
    std::string bytes;
    EXPECT_EQ(common::readFile(m_dir / "ten.h", bytes, 10), "");
    EXPECT_EQ(bytes, "0123456789");
}

} // namespace
