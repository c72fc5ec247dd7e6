/*
 * Reads a whole file under a size bound, writes a file by filling a temporary file beside it and
 * renaming it over the target, and replaces a folder by swapping it with a fresh one. Each returns
 * an empty string on success and otherwise a message naming the path and the system's reason.
 * Folder swaps go through a FolderRenames pair, and systemFolderRenames gives the system calls.
 */
#include "common/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

// For example: Cannot open "a.ini": No such file or directory.
std::string systemError(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " \"" + path.string() + "\": " + std::strerror(err);
}

// The file a save really replaces: the target of a link, else the path itself.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
    std::error_code ec;
    // Only a link is resolved; if resolving fails, the link itself is what gets replaced.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        auto target = std::filesystem::weakly_canonical(path, ec);
        if (!ec)
            return target;
    }
    return path;
}

} // namespace

std::string readFile(const std::filesystem::path& path, std::string& bytes, std::uint64_t maxSize) {
    // Not blocking: opening a pipe would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return systemError("Cannot open", path, errno);
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return systemError("Cannot read", path, errno);
    if (S_ISDIR(st.st_mode))
        return systemError("Cannot read", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return "Cannot read \"" + path.string() + "\": it is not a regular file";
    auto tooLarge = [&](std::uint64_t size) {
        return "Cannot read \"" + path.string() + "\": it holds " + std::to_string(size) +
               " bytes, more than the " + std::to_string(maxSize) + " this kind of file may have";
    };
    // Checked before reading, so an oversized file is refused without reading any of it.
    if (static_cast<std::uint64_t>(st.st_size) > maxSize)
        return tooLarge(static_cast<std::uint64_t>(st.st_size));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    // A reported size of zero reserves nothing; the loop still reads whatever comes.
    if (st.st_size > 0)
        data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemError("Cannot read", path, errno);
        }
        if (n == 0)
            break;
        // A file that grows while read (or reports no size) is held to the bound too.
        if (data.size() + static_cast<std::size_t>(n) > maxSize)
            return tooLarge(data.size() + static_cast<std::size_t>(n));
        data.append(buffer, static_cast<std::size_t>(n));
    }
    // The caller's string is assigned only on success; on error it is left as it was.
    bytes = std::move(data);
    return {};
}

std::string writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes, FileSync sync) {
    const std::filesystem::path path = resolveTarget(requested);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    // Kept in the target's folder so the rename stays on one file system; a.ini gets
    // .a.ini.XXXXXX, whose X's mkstemp replaces.
    std::string tempName = (folder / ("." + path.filename().string() + ".XXXXXX")).string();

    int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return systemError("Cannot write", requested, errno);

    // Closes and removes the temporary file, so a failed write leaves the target untouched.
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tempName.c_str());
        return systemError("Cannot write", requested, err);
    };

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set and put back; with umask 022 the mode
        // is 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return fail(errno);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked; the rest goes in the next pass.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (sync == FileSync::ToDisk && ::fsync(fd) != 0)
        return fail(errno);
    // A failed close counts as a failed write, since close can report an earlier write error.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tempName.c_str());
        return systemError("Cannot write", requested, err);
    }
    // rename replaces the target in one step, so a reader finds either the old file or the new
    // one, never a partial one.
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tempName.c_str());
        return systemError("Cannot write", requested, err);
    }
    return {};
}

// Built once: exchange swaps both names in one step through renameat2, and rename is the plain
// call.
const FolderRenames& systemFolderRenames() {
    static const FolderRenames renames{
        [](const char* a, const char* b) { return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE); },
        [](const char* from, const char* to) { return ::rename(from, to); }};
    return renames;
}

std::string replaceFolder(const std::filesystem::path& fresh, const std::filesystem::path& dest,
                          const FolderRenames& renames) {
    std::error_code ignored;
    // After the exchange, the fresh path holds the old folder.
    if (renames.exchange(fresh.c_str(), dest.c_str()) == 0) {
        std::filesystem::remove_all(fresh, ignored); // the old folder, now
        return {};
    }
    // Only a file system that cannot exchange takes the three-rename way.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return systemError("Cannot replace the folder", dest, errno);
    std::filesystem::path folder = dest.parent_path();
    if (folder.empty())
        folder = ".";
    // An empty folder reserves the name; renaming a folder over an empty one is allowed.
    std::string aside = (folder / ".oXXXXXX").string();
    // Reserves the aside name, .o and six random characters, beside dest.
    if (!::mkdtemp(aside.data()))
        return systemError("Cannot replace the folder", dest, errno);
    if (renames.rename(dest.c_str(), aside.c_str()) != 0) {
        const int err = errno;
        ::rmdir(aside.c_str());
        return systemError("Cannot replace the folder", dest, err);
    }
    if (renames.rename(fresh.c_str(), dest.c_str()) != 0) {
        const int err = errno;
        std::string error = systemError("Cannot replace the folder", dest, err);
        // Moves the old folder back; if even that fails, the message says where it is.
        if (renames.rename(aside.c_str(), dest.c_str()) != 0)
            error += "; the old folder is kept as \"" + aside + "\"";
        return error;
    }
    std::filesystem::remove_all(aside, ignored);
    return {};
}

} // namespace common
