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
    std::string bytes = "kept";
    for (const fs::path& p : {m_dir / "missing.h", m_dir}) {
        const std::string error = common::readFile(p, bytes);
        EXPECT_NE(error.find(p.string()), std::string::npos) << error;
        EXPECT_EQ(bytes, "kept");
    }
}

} // namespace
