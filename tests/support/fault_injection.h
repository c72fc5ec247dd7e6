#pragma once
// What the fault-injection tests share: the kinds of call the shim fails (each with the
// error a real disk gives for it) and a byte-for-byte picture of a folder.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fault_injection {

namespace fs = std::filesystem;

struct FailingCall {
    const char* kind; // as fault_shim.h names it
    const char* errorName;
    int error;
    bool persistent; // every later call of the kind fails too, as on a full disk
};

inline const std::vector<FailingCall>& failingCalls() {
    static const std::vector<FailingCall> calls = {
        {"open", "EACCES", EACCES, false}, {"write", "ENOSPC", ENOSPC, false},
        {"fsync", "EIO", EIO, false},      {"close", "EDQUOT", EDQUOT, false},
        {"rename", "EIO", EIO, false},     {"mkdir", "ENOSPC", ENOSPC, false},
        {"open", "ENOSPC", ENOSPC, true},  {"write", "ENOSPC", ENOSPC, true},
        {"mkdir", "ENOSPC", ENOSPC, true},
    };
    return calls;
}

inline std::string describe(const FailingCall& call, int nth) {
    return std::string(call.kind) + " #" + std::to_string(nth) +
           (call.persistent ? " and later" : "") + " failing with " + call.errorName;
}

// Every file and folder below `root` with its bytes ("<folder>" for a folder).
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot(const fs::path& root) {
    Snapshot files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_directory()) {
            files[name] = "<folder>";
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

// The differences between two pictures of a folder, one line each; empty when equal.
inline std::string differences(const Snapshot& before, const Snapshot& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end())
            out += "  gone: " + name + "\n";
        else if (it->second != bytes)
            out += "  changed: " + name + "\n";
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            out += "  left behind: " + name + "\n";
    return out;
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace fault_injection
