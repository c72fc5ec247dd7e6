#pragma once
// Where the link's sockets live and who may speak on them: a folder only the user can
// enter, and peers of the same user only.

#include <cstdint>
#include <filesystem>
#include <string>

namespace preview_link {

// The editor's socket is named after its window title.
inline constexpr const char* kEditorEndpoint = "Vorins Editor";
// The preview's socket is named after its window handle, the number it registers with.
std::string previewEndpoint(std::int64_t handle);

// The private folder of the link's sockets: $XDG_RUNTIME_DIR when it is a folder of the
// user's that no one else may enter, else "vorins-<uid>" in the temporary folder, made with
// mode 0700. A folder that exists but is a link, another user's, or open to others is
// refused: the error names it and the reason.
std::string linkFolder(std::filesystem::path& folder);
// Checks one candidate folder as linkFolder does, making it when `create` is set.
std::string checkPrivateFolder(const std::filesystem::path& folder, bool create);

// True when the process at the other end of the connected Unix socket `fd` runs as this
// process's user.
bool peerIsSameUser(int fd);

} // namespace preview_link
