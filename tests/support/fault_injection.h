#pragma once
// What the fault-injection tests share: the kinds of call the shim fails (each with the
// error a real disk gives for it) and a byte-for-byte picture of a folder.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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

// What one run with a failing call gave: whether it failed, its message, and the folder
// as it was just before the call was armed.
struct FaultedRun {
    bool failed = false;
    std::string message;
    Snapshot before;
};

// Fails each counted call of each kind in turn through `runWith`. A run that fails must
// say why and leave the folder as it was (`checkFailure` adds the caller's own checks:
// exit status, the file named); a run that stepped around a single failure must leave
// the whole result `made`.
inline void failEachCallInTurn(const std::string& name, std::map<std::string, int> counts,
                               const fs::path& work, const Snapshot& made,
                               const std::function<FaultedRun(const FailingCall&, int)>& runWith,
                               const std::function<void(const FaultedRun&)>& checkFailure) {
    std::string tally;
    for (const auto& [kind, count] : counts)
        tally += " " + kind + "=" + std::to_string(count);
    std::cout << name << ":" << tally << "\n";
    ASSERT_GT(counts["write"], 0) << "the shim saw no write of " << name;
    int failures = 0;
    int recovered = 0;
    for (const FailingCall& call : failingCalls()) {
        for (int nth = 1; nth <= counts[call.kind]; ++nth) {
            SCOPED_TRACE(describe(call, nth));
            const FaultedRun run = runWith(call, nth);
            if (!run.failed) {
                ++recovered;
                EXPECT_EQ(differences(made, snapshot(work)), "");
                continue;
            }
            ++failures;
            checkFailure(run);
            EXPECT_NE(run.message.find(std::strerror(call.error)), std::string::npos)
                << "the message says why: " << run.message;
            EXPECT_EQ(differences(run.before, snapshot(work)), "");
        }
    }
    std::cout << name << ": " << failures << " failed as they should, " << recovered
              << " stepped around the fault\n";
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace fault_injection
