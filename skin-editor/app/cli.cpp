#include "skin-editor/app/cli.h"

#include <filesystem>

#include "common/file_io.h"
#include "skin-format/packed_skin.h"

namespace skin_editor::app {
namespace {

using namespace skin_format;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: tessarine-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  pack SKINDIR OUT.asz\n"
    "      Pack a skin folder: its Options.dat, the .dat files, the images that a\n"
    "      value of Options.dat names in upper case, ICO_*PNG icons, the embedded\n"
    "      fonts and the preview picture (GLOBALINFO PREVIEW).\n"
    "  unpack FILE.asz DESTDIR\n"
    "      Write every entry of a packed skin, and its preview picture, into\n"
    "      DESTDIR (created when missing). Entry names are reduced to file names\n"
    "      inside DESTDIR.\n"
    "  list FILE.asz\n"
    "      Print each entry's name, type (bmp, font, other) and size in bytes, and\n"
    "      whether the file holds a preview picture.\n"
    "  --help       Show this text.\n"
    "  --version    Show the version.\n"
    "\n"
    "Exit status: 0 success, 1 a file could not be read or written, 2 bad usage.\n";

constexpr const char* kVersion = "tessarine-cli 0.1.0\n";

// Library messages about a file usually name it already.
int fail(std::ostream& err, const fs::path& file, const std::string& text) {
    err << "tessarine-cli: ";
    if (text.find(file.string()) == std::string::npos)
        err << file.string() << ": ";
    err << text << "\n";
    return kExitFailure;
}

int usage(std::ostream& err, const std::string& problem) {
    err << "tessarine-cli: " << problem << "\n\n" << kUsage;
    return kExitUsage;
}

// The operands of a command; options are refused, since no command takes one.
bool operands(const std::vector<std::string>& args, std::size_t count, std::vector<std::string>& out,
              std::string& problem) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].starts_with("--")) {
            problem = "unknown option " + args[i];
            return false;
        }
        out.push_back(args[i]);
    }
    if (out.size() != count) {
        problem = args[0] + (count == 1 ? " takes one FILE" : " takes two operands");
        return false;
    }
    return true;
}

const char* typeName(TkvFileType type) {
    switch (type) {
    case ftBmp: return "bmp";
    case ftFont: return "font";
    case ftOther: break;
    }
    return "other";
}

int runPack(const std::vector<std::string>& files, std::ostream& err) {
    const fs::path dir = files[0];
    const fs::path output = files[1];
    if (std::string error = kvPackDir(dir, output); !error.empty())
        return fail(err, error.find(output.string()) != std::string::npos ? output : dir, error);
    return kExitOk;
}

int runUnpack(const std::vector<std::string>& files, std::ostream& err) {
    const fs::path file = files[0];
    const UnpackResult result = unpackSkinFile(file, files[1]);
    if (!result.ok())
        return fail(err, file, result.error);
    for (const std::string& name : result.refused)
        err << "tessarine-cli: warning: entry \"" << name << "\" was not written: it names no file\n";
    return kExitOk;
}

int runList(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    const fs::path file = files[0];
    std::string bytes;
    if (std::string error = common::readFile(file, bytes); !error.empty())
        return fail(err, file, error);
    PackedEntries parsed;
    if (std::string error = readPackedEntries(bytes, file.string(), parsed); !error.empty())
        return fail(err, file, error);
    out << "entries: " << parsed.entries.size() << "\n";
    for (const PackedEntry& entry : parsed.entries)
        out << entry.name << "\t" << typeName(fileTypeOf(entry.name)) << "\t" << entry.content.size() << "\n";
    std::string png;
    if (readPackedPreview(bytes, png))
        out << "preview: yes, " << png.size() << " bytes\n";
    else
        out << "preview: no\n";
    return kExitOk;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty())
        return usage(err, "no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        out << kVersion;
        return kExitOk;
    }
    const bool known = command == "pack" || command == "unpack" || command == "list";
    if (!known)
        return usage(err, "unknown command " + command);
    std::vector<std::string> files;
    std::string problem;
    if (!operands(args, command == "list" ? 1 : 2, files, problem))
        return usage(err, problem);
    if (command == "pack")
        return runPack(files, err);
    if (command == "unpack")
        return runUnpack(files, err);
    return runList(files, out, err);
}

} // namespace skin_editor::app
