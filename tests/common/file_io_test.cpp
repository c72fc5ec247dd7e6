/*
 * Tests the file helpers, which return an empty string on success and a message naming the file on
 * failure. They cover atomic writes that keep permissions and links, bounded reads that leave the
 * buffer alone on failure, and folder replacement whose renames are injected to fail one at a
 * time. Each test gets its own temporary folder, created empty in SetUp and removed in TearDown.
 */
#include "common/file_io.h"

#include <fstream>
#include <memory>
#include <set>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs of the test binary apart. remove_all first clears
        // whatever an interrupted run left behind.
        m_dir = fs::temp_directory_path() / ("file_io_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // A test that stops early may leave the folder read-only, so owner permissions come back
        // first for remove_all to succeed.
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }
    std::string slurp(const fs::path& p) {
        std::string bytes;
        // Records a failure on any read error, so a test comparing the result also learns why it
        // differs.
        EXPECT_EQ(common::readFile(p, bytes), "");
        return bytes;
    }
    fs::path m_dir;
};

TEST_F(FileIoTest, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
    // The explicit length of 13 keeps the NUL and the 0xFF byte; a plain C string would end at the
    // NUL.
    const std::string bytes("line\n\0binary\xff", 13);
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", bytes), "");
    EXPECT_EQ(slurp(m_dir / "a.h"), bytes);
    // Exactly one entry means no temporary sibling file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", "old"), "");
    // A mode other than the one the first write produced, so the second write must carry it over
    // to the replacement.
    fs::permissions(m_dir / "a.h", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", "new"), "");
    EXPECT_EQ(slurp(m_dir / "a.h"), "new");
    EXPECT_EQ(fs::status(m_dir / "a.h").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIoTest, SavingThroughALinkReplacesTheTargetAndKeepsTheLink) {
    ASSERT_EQ(common::writeFileAtomically(m_dir / "target.h", "old"), "");
    fs::create_symlink(m_dir / "target.h", m_dir / "link.h");
    // Writing through the link must leave the link a link and put the new text in its target.
    ASSERT_EQ(common::writeFileAtomically(m_dir / "link.h", "new"), "");
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.h"));
    EXPECT_EQ(slurp(m_dir / "target.h"), "new");
}

TEST_F(FileIoTest, AFailedWriteNamesTheFileAndKeepsTheOldOne) {
    ASSERT_EQ(common::writeFileAtomically(m_dir / "a.h", "old"), "");
    const std::string missing = common::writeFileAtomically(m_dir / "no-such-folder" / "a.h", "x");
    EXPECT_NE(missing.find("no-such-folder/a.h"), std::string::npos) << missing;

    if (::geteuid() != 0) { // root writes into read-only folders
        // With the folder read-only the write fails, and the final check shows the old contents
        // survived.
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
        // Preset so each failure case can show the buffer is neither cleared nor partly filled.
        std::string bytes = "kept";
        const std::string error = common::readFile(c.path, bytes, c.limit);
        EXPECT_NE(error.find("\"" + c.path.string() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(bytes, "kept");
    }
    std::string bytes;
    // The limit is inclusive: a limit of 10 accepts the 10-byte file that a limit of 9 refused.
    EXPECT_EQ(common::readFile(m_dir / "ten.h", bytes, 10), "");
    EXPECT_EQ(bytes, "0123456789");
}

// Replacing a folder: the renames it is made of fail on purpose, one at a time.
TEST_F(FileIoTest, ReplacingAFolderIsAllOrNothing) {
    // Both folders sit directly in m_dir, so contents() sees any leftover beside them.
    const fs::path dest = m_dir / "skin";
    const fs::path fresh = m_dir / ".fresh";
    auto reset = [&] {
        fs::remove_all(dest);
        fs::remove_all(fresh);
        fs::create_directories(dest);
        fs::create_directories(fresh);
        std::ofstream(dest / "OLD") << "old";
        std::ofstream(fresh / "NEW") << "new";
    };
    auto contents = [&](const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        std::set<std::string> inside;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                inside.insert(entry.path().filename().string());
        return std::make_pair(names, inside);
    };
    const auto system = common::systemFolderRenames();
    // The renames numbered in `failAt` (from 1) fail with `err`; the exchange fails with
    // `exchangeErr` when set.
    auto failing = [&](int exchangeErr, std::set<int> failAt, int err) {
        // The counter is shared through a pointer, so every copy of the rename function counts
        // into one sequence.
        auto calls = std::make_shared<int>(0);
        common::FolderRenames r;
        // An exchangeErr of 0 lets the real exchange run; any other value makes it fail with that
        // errno.
        r.exchange = [=](const char* a, const char* b) {
            if (exchangeErr == 0)
                return system.exchange(a, b);
            errno = exchangeErr;
            return -1;
        };
        r.rename = [=](const char* from, const char* to) {
            if (failAt.contains(++*calls)) {
                errno = err;
                return -1;
            }
            return system.rename(from, to);
        };
        return r;
    };
    struct Case {
        const char* label;
        common::FolderRenames renames;
        const char* error; // empty: replaced
        bool oldKeptAside = false;
    };
    // As the labels say, EINVAL, ENOTSUP and ENOSYS from the exchange lead to plain renames, while
    // EIO is reported. Rename 1 moves the old folder aside, 2 moves the new one in, and 3 moves
    // the old one back.
    const Case cases[] = {
        {"exchanged in one step", system, ""},
        {"no exchange on this file system", failing(EINVAL, {}, 0), ""},
        {"exchange fails", failing(EIO, {}, 0), "Input/output error"},
        {"old folder cannot move aside", failing(ENOTSUP, {1}, EACCES), "Permission denied"},
        {"new folder cannot move in", failing(ENOSYS, {2}, ENOSPC), "No space left on device"},
        {"and the old one cannot come back", failing(EINVAL, {2, 3}, EIO), "Input/output error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        reset();
        const std::string error = common::replaceFolder(fresh, dest, c.renames);
        const auto [names, inside] = contents(dest);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(names, std::set<std::string>{"skin"}); // neither the old folder nor the new one beside
            EXPECT_EQ(inside, std::set<std::string>{"NEW"});
            continue;
        }
        EXPECT_NE(error.find("Cannot replace the folder \"" + dest.string() + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // On every failure the new folder must still be complete where it was.
        EXPECT_EQ(contents(fresh).second, std::set<std::string>{"NEW"});
        // When the old folder was put back, only the two original folders remain, each as before.
        if (!c.oldKeptAside) {
            EXPECT_EQ(inside, std::set<std::string>{"OLD"});
            EXPECT_EQ(names, (std::set<std::string>{"skin", ".fresh"}));
            continue;
        }
        // Nothing is lost: the message says where the old folder is.
        ASSERT_EQ(names.size(), 2u);
        // names holds ".fresh" and the aside folder, and set order may put either first, so the
        // one not starting with ".f" is taken.
        const std::string aside = *std::next(names.begin(), names.begin()->starts_with(".f") ? 1 : 0);
        EXPECT_NE(error.find("the old folder is kept as \"" + (m_dir / aside).string() + "\""), std::string::npos)
            << error;
        EXPECT_EQ(contents(m_dir / aside).second, std::set<std::string>{"OLD"});
        // Removing it lets the next case's reset start from just the two folders.
        fs::remove_all(m_dir / aside);
    }
}

} // namespace
