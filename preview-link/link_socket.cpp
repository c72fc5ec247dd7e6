/*
 * Chooses and checks the folder the link's sockets are made in, and checks who is at the other end
 * of a connection. linkFolder tries the runtime folder named by the environment, then a per-user
 * folder under the temporary folder, each through checkPrivateFolder. FrameSocket::connect calls
 * peerIsSameUser right after connecting.
 */
#include "preview-link/link_socket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace preview_link {

// Example: handle 42 gives the fixed prefix followed by "42".
std::string previewEndpoint(std::int64_t handle) { return "Vorins Preview " + std::to_string(handle); }

std::string checkPrivateFolder(const std::filesystem::path& folder, bool create) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link standing in the folder's place fails the
    // folder test below.
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || !create)
            return "cannot use the folder \"" + folder.string() + "\": " + std::strerror(errno);
        // EEXIST means the folder appeared after the first lstat; it is then examined like any
        // folder that was found.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make the folder \"" + folder.string() + "\": " + std::strerror(errno);
        if (::lstat(folder.c_str(), &st) != 0)
            return "cannot use the folder \"" + folder.string() + "\": " + std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode))
        return "\"" + folder.string() + "\" is not a folder";
    if (st.st_uid != ::geteuid())
        return "the folder \"" + folder.string() + "\" belongs to another user";
    // Any permission bit for group or others refuses the folder: 0755 leaves 055 and fails, while
    // 0700 passes.
    if ((st.st_mode & 077) != 0)
        return "the folder \"" + folder.string() + "\" is open to other users";
    return {};
}

std::string linkFolder(std::filesystem::path& folder) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        // A runtime folder that fails the check is passed over without an error, and it is never
        // created.
        if (checkPrivateFolder(runtime, false).empty()) {
            folder = runtime;
            return {};
        }
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    // Example: uid 1000 gives "vorins-1000" in the temporary folder, or in /tmp when the temporary
    // folder cannot be found.
    const std::filesystem::path own = temp / ("vorins-" + std::to_string(::geteuid()));
    if (std::string error = checkPrivateFolder(own, true); !error.empty())
        return error;
    folder = own;
    return {};
}

bool peerIsSameUser(int fd) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    // Credentials that cannot be read, or that come back at an unexpected size, count as another
    // user.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
}

} // namespace preview_link
