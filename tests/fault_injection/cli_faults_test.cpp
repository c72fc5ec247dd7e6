// Every command of both command-line tools that writes, run for real with each of its
// file system calls failing in turn: the command fails (status 1) naming its output and
// the reason, and the folder it writes into is as it was, byte for byte, with no
// temporary file left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fault_injection.h"

// The test's own environment, which runTool copies into each tool it starts.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace fault_injection;

// kData holds the sample skins and kTestData the test fonts. The import cases need the system font
// kTestFont and are skipped without it.
const fs::path kData = SOURCE_DIR "/data";
const fs::path kTestData = TEST_DATA_DIR;
const char* const kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// code stays -1 when the tool could not be started. Otherwise it is the exit status, or 128 plus
// the signal number, so a crash never reads as status 1.
struct ToolRun {
    int code = -1;
    std::string err;
};

// Runs `program` with `args` ("{in}" and "{work}" replaced) and the shim preloaded with `faults`.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& faults, const fs::path& errFile) {
    // Copies the environment without any LD_PRELOAD, FAULT_SHIM_ or ASAN_OPTIONS entry, so a value
    // inherited from outside cannot arm or change the shim. The prefixes are 11, 11 and 13
    // characters long.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "FAULT_SHIM_", 11) != 0 &&
            std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            env.emplace_back(*e);
    env.emplace_back(std::string("LD_PRELOAD=") + FAULT_SHIM);
    // A sanitized build would refuse a library loaded before its runtime.
    env.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    // Qt's offscreen platform lets the tools run where no display exists.
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    for (const auto& [key, value] : faults)
        env.push_back(key + "=" + value);
    // envp and argv point into the strings of env and argStrings, which must live until
    // posix_spawn returns. Both arrays end in a null pointer, as exec requires.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is dropped. Standard error goes to errFile, truncated so that it holds only
    // this run's messages.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A tool killed by signal 11, for example, gives code 139.
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the tool has exited, so the text is complete.
    std::ifstream in(errFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

// One command: the tool, its arguments with {in} and {work} placeholders, and the files that stand
// in the work folder before it runs.
struct CliCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    std::string target;                     // below the work folder: what the message must name
    std::map<std::string, std::string> old; // the files there before the command
};

// Test names show the case by its name.
void PrintTo(const CliCase& c, std::ostream* out) { *out << c.name; }

// Every case writes below {work}. The old files it starts with let the test see that a failed
// command leaves earlier files untouched. The unpack cases read {in}/Daylight.asz, which SetUp
// packs first.
std::vector<CliCase> cliCases() {
    const std::string header = (kTestData / "headers/library_layout.h").string();
    const std::string classic = (kTestData / "classic/font5x7.c").string();
    const std::string skin = (kData / "skins/Daylight").string();
    const std::string picture = (kData / "skins/Daylight/PREVIEW.PNG").string();
    // clang-format off
    const std::map<std::string, std::string> oldSkin = {
        {"Skin/OPTIONS.DAT", "[GLOBALINFO]\nAUTHOR=old\n"}, {"Skin/MASTER.PNG", "old picture"},
        {"Skin/Notes.txt", "kept"}};
    return {
        {"ConvertToHeader", FERROW_CLI, {"convert", classic, "{work}/out.h"}, "out.h", {{"out.h", "old header"}}},
        {"ConvertToClassic", FERROW_CLI, {"convert", header, "{work}/out.c"}, "out.c", {{"out.c", "old classic"}}},
        {"ImportFont", FERROW_CLI, {"import-font", kTestFont, "--size", "8", "--last", "40", "-o", "{work}/out.h"},
         "out.h", {{"out.h", "old header"}}},
        {"ImportFamily", FERROW_CLI, {"import-family", "DejaVu Sans", "--size", "8", "--last", "40", "-o", "{work}/out.h"},
         "out.h", {{"out.h", "old header"}}},
        {"ImportPicture", FERROW_CLI, {"import-picture", picture, "-o", "{work}/out.h"}, "out.h",
         {{"out.h", "old header"}}},
        {"PreviewPng", FERROW_CLI, {"preview", header, "-o", "{work}/out.png"}, "out.png", {{"out.png", "old"}}},
        {"PreviewBmp", FERROW_CLI, {"preview", header, "-o", "{work}/out.bmp"}, "out.bmp", {{"out.bmp", "old"}}},
        {"Pack", TESSARINE_CLI, {"pack", skin, "{work}/out.asz"}, "out.asz", {{"out.asz", "old packed"}}},
        {"UnpackOverAFolder", TESSARINE_CLI, {"unpack", "{in}/Daylight.asz", "{work}/Skin"}, "Skin", oldSkin},
        {"UnpackIntoANewFolder", TESSARINE_CLI, {"unpack", "{in}/Daylight.asz", "{work}/Skin"}, "Skin",
         {{"Other/kept.txt", "kept"}}},
        {"RenderSection", TESSARINE_CLI, {"render", skin, "BUTTON", "-o", "{work}/out.png"}, "out.png",
         {{"out.png", "old"}}},
        {"RenderSheet", TESSARINE_CLI, {"render", skin, "--sheet", "-o", "{work}/out.png"}, "out.png",
         {{"out.png", "old"}}},
        {"NewSkin", TESSARINE_CLI, {"new", "{work}/Skins", "Fresh"}, "Skins/Fresh", {{"Skins/Other/Options.dat", "x"}}},
    };
    // clang-format on
}

// Each case gets its own root under the temporary folder, named by case and process id. Inputs
// live in root/in and stderr in root/err.txt, both outside the work folder that is passed to the
// shim and covered by the snapshots.
class CliFaults : public ::testing::TestWithParam<CliCase> {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("cli_faults_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "in");
        m_work = m_root / "work";
        // Only the unpack cases give {in}/Daylight.asz as their second argument. For them the tool
        // packs the sample skin without faults, and a failed pack stops the test here.
        if (GetParam().args[1] == "{in}/Daylight.asz") {
            const ToolRun packed = runTool(TESSARINE_CLI,
                                           {"pack", (kData / "skins/Daylight").string(),
                                            (m_root / "in/Daylight.asz").string()},
                                           {}, m_root / "err.txt");
            ASSERT_EQ(packed.code, 0) << packed.err;
        }
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A fresh work folder holding the case's old files.
    Snapshot prepare() {
        // Starts each run from the same bytes and returns their snapshot, which is the state a
        // failed run must leave.
        fs::remove_all(m_work);
        fs::create_directories(m_work);
        for (const auto& [name, bytes] : GetParam().old)
            writeFile(m_work / name, bytes);
        return snapshot(m_work);
    }
    // Replaces the first {in} and {work} in each argument, so "{work}/out.h" becomes the work path
    // followed by /out.h.
    std::vector<std::string> arguments() const {
        std::vector<std::string> args = GetParam().args;
        for (std::string& a : args)
            for (const auto& [key, value] :
                 {std::pair{std::string("{in}"), (m_root / "in").string()},
                  std::pair{std::string("{work}"), m_work.string()}})
                if (const auto at = a.find(key); at != std::string::npos)
                    a.replace(at, key.size(), value);
        return args;
    }
    ToolRun run(const std::map<std::string, std::string>& faults) {
        std::map<std::string, std::string> all = faults;
        // FAULT_SHIM_PATH names the work folder, the one whose calls are counted and failed.
        all["FAULT_SHIM_PATH"] = m_work.string();
        return runTool(GetParam().program, arguments(), all, m_root / "err.txt");
    }

    fs::path m_root;
    fs::path m_work;
};

TEST_P(CliFaults, EachFailingCallLeavesTheFolderAsItWasAndSaysWhy) {
    const CliCase& c = GetParam();
    // The prefix "import-f" matches both import-font and import-family, which both need the system
    // font installed.
    if (c.args[0].starts_with("import-f") && !fs::exists(kTestFont))
        GTEST_SKIP() << kTestFont << " is not installed";

    // A run without faults counts the calls below the work folder.
    prepare();
    const fs::path log = m_root / "calls.log";
    // FAULT_SHIM_LOG makes the shim log one line per call. The clean run must succeed, and its
    // folder, made, is what a successful run produces.
    const ToolRun clean = run({{"FAULT_SHIM_LOG", log.string()}});
    ASSERT_EQ(clean.code, 0) << clean.err;
    const Snapshot made = snapshot(m_work);
    std::map<std::string, int> counts;
    {
        std::ifstream in(log);
        // Each log line is a call kind followed by the path as the rest of the line. counts ends
        // up holding how many calls of each kind the command made.
        for (std::string kind, path; in >> kind && std::getline(in, path);)
            ++counts[kind];
    }
    const std::string target = (m_work / c.target).string();
    // failEachCallInTurn gets the counts, the work folder and the successful result. It also gets
    // one callback that makes a single faulted run and one that checks each run that failed.
    failEachCallInTurn(
        c.name, counts, m_work, made,
        [&](const FailingCall& call, int nth) {
            FaultedRun result;
            result.before = prepare();
            // FAULT_SHIM_NTH picks which call of that kind fails, and a trailing + marks the fault
            // as persistent. FAULT_SHIM_ERRNO names the error the call reports.
            const ToolRun failed =
                run({{"FAULT_SHIM_CALL", call.kind},
                     {"FAULT_SHIM_NTH", std::to_string(nth) + (call.persistent ? "+" : "")},
                     {"FAULT_SHIM_ERRNO", call.errorName}});
            // A command may step around a call that failed once; then its result is whole.
            result.failed = failed.code != 0;
            result.message = failed.err;
            if (result.failed) {
                // A failed command must end with status 1, not with another code or a crash.
                EXPECT_EQ(failed.code, 1) << failed.err;
            }
            return result;
        },
        [&](const FaultedRun& failed) {
            // The message must hold the full path of the target, not only its name.
            EXPECT_NE(failed.message.find(target), std::string::npos)
                << "the message names " << target << ": " << failed.message;
        });
}

// Tests are named after each case's name.
INSTANTIATE_TEST_SUITE_P(Commands, CliFaults, ::testing::ValuesIn(cliCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
