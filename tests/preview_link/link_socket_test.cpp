/*
 * Checks where the preview link may put its socket. checkPrivateFolder makes a folder with mode
 * 0700 and refuses one open to others, a symlink, or a missing path when not asked to create it.
 * linkFolder uses XDG_RUNTIME_DIR only while that folder is private. peerIsSameUser checks the
 * user at the other end of a Unix socket.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "preview-link/link_socket.h"

using namespace preview_link;
namespace fs = std::filesystem;

namespace {

struct FolderTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        // mkdtemp replaces the six X's with a unique name and creates the folder, so each test
        // gets its own root, removed in TearDown.
        char name[] = "/tmp/link_socket_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override { fs::remove_all(root); }
};

} // namespace

TEST_F(FolderTest, APrivateFolderIsMadeAndOnlyAPrivateOneIsTaken) {
    const fs::path made = root / "own";
    EXPECT_EQ(checkPrivateFolder(made, true), "");
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const fs::path open = root / "open";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    EXPECT_NE(checkPrivateFolder(open, true).find("open to other users"), std::string::npos);

    const fs::path link = root / "link";
    fs::create_directory_symlink(made, link);
    EXPECT_NE(checkPrivateFolder(link, true).find("not a folder"), std::string::npos);

    EXPECT_NE(checkPrivateFolder(root / "missing", false), "");
}

TEST_F(FolderTest, TheRuntimeFolderIsUsedOnlyWhenPrivate) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = saved ? saved : "";
    ::chmod(root.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    fs::path folder;
    EXPECT_EQ(linkFolder(folder), "");
    EXPECT_EQ(folder, root);

    ::chmod(root.c_str(), 0777);
    EXPECT_EQ(linkFolder(folder), "");
    EXPECT_NE(folder, root) << "a runtime folder open to others is passed over";
    ::chmod(root.c_str(), 0700);
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

TEST(PeerCredentials, ASocketPairOfThisProcessIsTheSameUser) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    EXPECT_TRUE(peerIsSameUser(fds[0]));
    ::close(fds[0]);
    ::close(fds[1]);
    // -1 is no socket, so the check must fail rather than report the same user.
    EXPECT_FALSE(peerIsSameUser(-1));
}
