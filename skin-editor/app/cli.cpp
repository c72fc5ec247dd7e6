/*
 * Runs the tessarine-cli commands. runCli passes the argument list to runCommand, which answers
 * --help and --version first. It then sends info, render and check through parseSkinArgs to
 * runInfo, runRender and runCheck, lets new and use parse their own arguments, and gives pack,
 * unpack, list and sections a fixed number of operands. Commands that read a skin load it through
 * loadSkin, which points a TsSkinManager at the skin's parent folder and sets its density. Each
 * failure goes through fail or usage, which print one escaped message on err and return the exit
 * status. Results go to out.
 */
#include "skin-editor/app/cli.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "common/cli_support.h"
#include "common/file_io.h"
#include "common/data_files.h"
#include "common/json_writer.h"
#include "common/printable.h"
#include "skin-controls/core/style_config.h"
#include "skin-editor/app/skin_sheet.h"
#include "skin-editor/checker/skin_checker.h"
#include "skin-editor/core/section_catalogue.h"
#include "skin-editor/core/section_tree.h"
#include "skin-editor/files/skin_workspace.h"
#include "skin-format/imaging.h"
#include "skin-format/mask_painter.h"
#include "skin-format/mask_values.h"
#include "skin-format/packed_skin.h"
#include "skin-format/scale_variants.h"
#include "skin-format/skin_files.h"
#include "skin-format/skin_manager.h"
#include "skin-format/text_encoding.h"
#include "skin-format/system_colours.h"

namespace skin_editor::app {
namespace {

using namespace skin_format;
namespace fs = std::filesystem;

// Printed in full after every usage problem and for --help. The exit statuses listed at its end
// are the kExit values that the run functions below return.
constexpr const char* kUsage =
    "Usage: tessarine-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  pack SKINDIR OUT.asz\n"
    "      Pack a skin folder: its Options.dat, the .dat files, the images that a\n"
    "      value of Options.dat names in upper case, ICO_*PNG icons, the embedded\n"
    "      fonts and the preview picture (GLOBALINFO PREVIEW). Only files inside\n"
    "      SKINDIR are packed: a name that is absolute, holds \"..\" or is a link\n"
    "      leading out of the folder is refused.\n"
    "  unpack FILE.asz DESTDIR\n"
    "      Write every entry of a packed skin, and its preview picture, into\n"
    "      DESTDIR (created when missing). Entry names are reduced to file names\n"
    "      inside DESTDIR. Nothing in DESTDIR is replaced unless every entry could\n"
    "      be written; then the new folder, with the old files no entry replaces,\n"
    "      takes the place of DESTDIR in one step.\n"
    "  list FILE.asz\n"
    "      Print each entry's name, type (bmp, font, other) and size in bytes, and\n"
    "      whether the file holds a preview picture.\n"
    "\n"
    "Names read from files are printed with control characters escaped (\\n, \\t,\n"
    "\\x1b; bytes that are not UTF-8 as \\xNN). A packed skin with two entries that\n"
    "name one file (in any letter case) is refused; entries written under another\n"
    "name (folders taken off) are listed on stderr.\n"
    "  info SKIN [--ppi N] [--json]\n"
    "      Load a skin folder or .asz file at N pixels per inch (default 96) and\n"
    "      print its version, author, sections, every mask in canonical form with\n"
    "      its rectangle, states and size, the images that are missing and the\n"
    "      standard-section fallbacks taken. --json prints the same facts as one\n"
    "      JSON object (numbers as numbers, a mask value not found as null).\n"
    "  render SKIN SECTION [--state S] [--size WxH] [--ppi N] -o OUT.png\n"
    "      Paint one section in state S (default 0) over a checkerboard, with the\n"
    "      other parts and glyphs of its control (scroll bar arrows and thumb, combo\n"
    "      button, check box and title glyphs, switch knob, window shadow).\n"
    "  render SKIN --sheet [--ppi N] -o OUT.png\n"
    "      Paint every standard section the skin has, one labelled row each (in the\n"
    "      order printed), then rows of the skin-wide glyphs; the states side by\n"
    "      side, each on a plate of the skin's main colour over a checkerboard.\n"
    "  new SKINSDIR NAME [--colours MAIN,EDIT,BORDER,TEXT,EDITTEXT,ACTIVE,ACTIVETEXT]\n"
    "      Create the skin folder SKINSDIR/NAME as the skin editor does: Options.dat,\n"
    "      a 400 x 200 Master.bmp and the sections Sections.ini marks MUSTEXISTS.\n"
    "      With --colours the seven main colours (each #RRGGBB or a decimal skin\n"
    "      colour 0xBBGGRR) colour the sections and the master image's glyphs;\n"
    "      without it the colours are skipped. NAME must be a plain folder name\n"
    "      that does not exist yet in SKINSDIR.\n"
    "  sections SKIN\n"
    "      Print the section tree of a skin folder or .asz file: each group with\n"
    "      its sections indented, then the sections outside every group, as the\n"
    "      skin editor lists them from Sections.ini.\n"
    "  check SKIN [--slow] [--fix] [--ppi N] [--json]\n"
    "      Search a skin folder or .asz file for images and backgrounds that cannot\n"
    "      work or waste effort, as the skin editor's warnings list does, and print\n"
    "      each problem as GROUP: text (the group is the section, or GLOBALINFO), or\n"
    "      with --json one array of {\"group\", \"text\", \"code\"} objects. --slow also\n"
    "      lists places that may be slow. --fix writes the two fixes the checker\n"
    "      makes (a centre-filling flag of an empty mask centre, a PARENTCLASS naming\n"
    "      a missing section) into the folder's Options.dat; without it they are\n"
    "      only reported.\n"
    "  use SKIN [--density D]\n"
    "  use --reset\n"
    "      Make SKIN (a built-in skin's name, a skin folder or an .asz file) the\n"
    "      skin of every Qt program started with -style kelvane, at density D\n"
    "      (auto, 96, 120, 144 or 192). The choice is written to\n"
    "      $XDG_CONFIG_HOME/Kelvane/style.ini; --reset removes it, so the built-in\n"
    "      skin Daylight is worn.\n"
    "  --help       Show this text.\n"
    "  --version    Show the version.\n"
    "\n"
    "Exit status: 0 success, 1 a file could not be read or written, a skin not\n"
    "loaded or a skin name refused, 2 bad usage, 3 check listed problems.\n";

constexpr const char* kVersion = "tessarine-cli 0.1.0\n";

// Library messages about a file usually name it already. Messages quote names read
// from files: whatever a terminal would act on is escaped.
int fail(std::ostream& err, const fs::path& file, const std::string& text) {
    // Both strings are escaped the same way, so the search below compares them as they will appear
    // on the terminal.
    const std::string shownFile = common::printable(file.string());
    // Line feeds in the library's message are kept, so a message of several lines stays readable.
    // Other control characters are still escaped.
    const std::string shown = common::printable(text, common::LineFeeds::Keep);
    err << "tessarine-cli: ";
    // The file name is added only when the message does not already contain it. For example, the
    // text "cannot open a.asz" for the file a.asz prints as "tessarine-cli: cannot open a.asz",
    // not with the name twice.
    if (shown.find(shownFile) == std::string::npos)
        err << shownFile << ": ";
    err << shown << "\n";
    return kExitFailure;
}

// Quotes the escaped name so that leading or trailing spaces in an entry name can be seen.
std::string shownName(std::string_view name) { return "\"" + common::printable(name) + "\""; }

// Prints the problem, a blank line and the whole usage text, and returns kExitUsage (2) so that
// bad usage is told apart from a failed read or write.
int usage(std::ostream& err, const std::string& problem) {
    err << "tessarine-cli: " << common::printable(problem) << "\n\n" << kUsage;
    return kExitUsage;
}

// The operands of a command; options are refused, since no command takes one.
bool operands(const std::vector<std::string>& args, std::size_t count, std::vector<std::string>& out,
              std::string& problem) {
    // args[0] is the command itself, so operands start at index 1.
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Only a double dash marks an option here, so an operand such as "-" or "-x" is taken as a
        // file name.
        if (args[i].starts_with("--")) {
            problem = "unknown option " + args[i];
            return false;
        }
        out.push_back(args[i]);
    }
    // The count is checked after every argument has been scanned, so an unknown option is reported
    // before a wrong number of operands. For example, "list a b" gives "list takes one FILE".
    if (out.size() != count) {
        problem = args[0] + (count == 1 ? " takes one FILE" : " takes two operands");
        return false;
    }
    return true;
}

// Maps an entry's file type to the word printed by list. ftOther and any other value fall through
// to "other".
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
    // The library's message is searched for the output path to decide which file to name. A write
    // failure that mentions OUT.asz is reported against it, and anything else against the skin
    // folder.
    if (std::string error = kvPackDir(dir, output); !error.empty())
        return fail(err, error.find(output.string()) != std::string::npos ? output : dir, error);
    return kExitOk;
}

int runUnpack(const std::vector<std::string>& files, std::ostream& err) {
    const fs::path file = files[0];
    // The second operand goes to unpackSkinFile as the destination folder. The command does not
    // check or create that folder itself.
    const UnpackResult result = unpackSkinFile(file, files[1]);
    if (!result.ok())
        return fail(err, file, result.error);
    // The renamed and refused entries do not make the command fail. Each is reported on stderr,
    // and the exit status stays kExitOk.
    for (const auto& [stored, written] : result.renamed)
        err << "tessarine-cli: entry " << shownName(stored) << " was written as " << shownName(written) << "\n";
    for (const std::string& name : result.refused)
        err << "tessarine-cli: warning: entry " << shownName(name) << " was not written: it names no file\n";
    return kExitOk;
}

int runList(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    const fs::path file = files[0];
    std::string bytes;
    // The read is capped at kMaxInflatedTotal bytes, so an oversized file is refused before any
    // parsing.
    if (std::string error = common::readFile(file, bytes, kMaxInflatedTotal); !error.empty())
        return fail(err, file, error);
    PackedEntries parsed;
    // The file's own path is passed so that parse errors can name it.
    if (std::string error = readPackedEntries(bytes, file.string(), parsed); !error.empty())
        return fail(err, file, error);
    out << "entries: " << parsed.entries.size() << "\n";
    for (const PackedEntry& entry : parsed.entries)
        out << common::printable(entry.name) << "\t" << typeName(fileTypeOf(entry.name)) << "\t"
            << entry.content.size() << "\n";
    std::string png;
    // The preview is looked for in the raw file bytes, separately from the parsed entries.
    if (readPackedPreview(bytes, png))
        out << "preview: yes, " << png.size() << " bytes\n";
    else
        out << "preview: no\n";
    return kExitOk;
}


// The options and operands of info and render.
struct SkinArgs {
    // The skin comes first, and for render without --sheet the section comes second. parseSkinArgs
    // checks that exactly that many operands are present.
    std::vector<std::string> operands;
    // The default of 96 maps to the manager's 100% scale mode in loadSkin.
    int ppi = 96;
    int state = 0;
    // A width of 0 means --size was not given. Both values are set together, because --size is
    // accepted only when both halves parse.
    int width = 0;
    int height = 0;
    bool sheet = false;
    bool slow = false;
    bool fix = false;
    bool json = false;
    std::string output;
};

// Returns false, leaving value unchanged, when the text is not an integer, has trailing
// characters, or lies outside low..high. For example, "96x" fails because only two of its three
// characters are used. std::stoi throws on non-numeric or int-overflowing text, and the catch
// turns that into false.
bool parseNumber(const std::string& text, int low, int high, int& value) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used != text.size() || n < low || n > high)
            return false;
        value = n;
        return true;
    } catch (...) {
        return false;
    }
}

bool parseSkinArgs(const std::vector<std::string>& args, SkinArgs& out, std::string& problem) {
    // Each option is accepted only by the commands named in its branch. An option belonging to
    // another command falls through to "unknown option".
    const bool render = args[0] == "render";
    const bool check = args[0] == "check";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after an option as its value, even when that argument starts with a
        // dash. When the option is last, it records "… needs a value" in problem.
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        std::string value;
        if (a == "--ppi") {
            if (!next(value) || !parseNumber(value, 24, 960, out.ppi)) {
                // Keeps the "needs a value" message from next when it set one. Otherwise it
                // reports the allowed range.
                problem = problem.empty() ? "--ppi takes a number from 24 to 960" : problem;
                return false;
            }
        } else if (render && a == "--state") {
            if (!next(value) || !parseNumber(value, 0, 2, out.state)) {
                problem = problem.empty() ? "--state takes 0, 1 or 2" : problem;
                return false;
            }
        } else if (render && a == "--size") {
            // When next fails, x becomes npos, so the same error branch handles a missing value.
            // For "640x480", x is 3, the width parses "640" and the height parses "480". Each must
            // lie between 1 and 4096.
            const auto x = next(value) ? value.find('x') : std::string::npos;
            if (x == std::string::npos || !parseNumber(value.substr(0, x), 1, 4096, out.width) ||
                !parseNumber(value.substr(x + 1), 1, 4096, out.height)) {
                problem = problem.empty() ? "--size takes WxH, each from 1 to 4096" : problem;
                return false;
            }
        } else if (check && (a == "--slow" || a == "--fix" || a == "--json")) {
            (a == "--slow" ? out.slow : a == "--fix" ? out.fix : out.json) = true;
        } else if (args[0] == "info" && a == "--json") {
            out.json = true;
        } else if (render && a == "--sheet") {
            out.sheet = true;
        } else if (render && a == "-o") {
            // next has already set the "-o needs a value" problem.
            if (!next(out.output))
                return false;
        } else if (a.starts_with("-")) {
            problem = "unknown option " + a;
            return false;
        } else {
            out.operands.push_back(a);
        }
    }
    // info and check take one SKIN. render takes SKIN and SECTION, or only SKIN with --sheet.
    const std::size_t wanted = !render ? 1 : out.sheet ? 1 : 2;
    if (out.operands.size() != wanted) {
        problem = !render ? args[0] + " takes one SKIN" : out.sheet ? "render --sheet takes one SKIN" : "render takes SKIN and SECTION";
        return false;
    }
    // render always writes a PNG, so a missing -o is refused before any skin is loaded.
    if (render && out.output.empty()) {
        problem = "render needs -o OUT.png";
        return false;
    }
    return true;
}

// Loads a skin folder or packed file at one density; a packed file named is loaded even
// when a folder of the same name lies beside it.
const TkvSkinData* loadSkin(const std::string& skin, int ppi, TsSkinManager& manager, std::string& error) {
    std::error_code ec;
    // Making the path absolute and normalising it gives "skins/Foo/" an empty file name. The next
    // step then steps back to "skins/Foo", so the skin's name and parent folder come out right.
    fs::path path = fs::absolute(fs::path(skin), ec).lexically_normal();
    if (!path.has_filename())
        path = path.parent_path();
    std::string name;
    if (fs::is_directory(path, ec)) {
        name = path.filename().string();
        // First looks for the exact name Options.dat, then asks findSkinFile to search the folder.
        if (!fs::exists(path / "Options.dat", ec) && !findSkinFile(path, "Options.dat")) {
            error = "no Options.dat in the skin folder";
            return nullptr;
        }
    } else if (fs::is_regular_file(path, ec) && upperAscii(path.extension().string()) == ".ASZ") {
        name = path.stem().string();
    } else {
        error = "not a skin folder or .asz file";
        return nullptr;
    }
    const fs::path folder = path.parent_path();
    // The manager is given the parent folder and the skin's name. For a packed file, packedOnly
    // makes it take the .asz even when a folder of the same name lies beside it.
    manager.packedOnly = !fs::is_directory(path, ec);
    setOptionsOverride(std::nullopt);
    manager.setSkinDirectory(folder.string());
    // Only 96, 120, 144 and 192 map to the fixed scale modes. Any other accepted value, such as
    // 110, loads in the custom mode at exactly that density.
    switch (ppi) {
    case 96: manager.scaleMode = sm100; break;
    case 120: manager.scaleMode = sm125; break;
    case 144: manager.scaleMode = sm150; break;
    case 192: manager.scaleMode = sm200; break;
    default:
        manager.scaleMode = smCustomPPI;
        manager.customPPI = ppi;
    }
    manager.kvPreview = true;
    std::string errors;
    // Error messages raised while the skin is named and activated are collected, joined by "; ".
    // They become the failure text when no data results.
    manager.OnMessage = [&](MessageKind kind, const std::string& text) {
        if (kind == MessageKind::Error)
            errors += (errors.empty() ? "" : "; ") + text;
    };
    manager.setSkinName(name);
    manager.setActive(true);
    // The handler captures the local errors string by reference, so it is removed before this
    // function returns and leaves that string behind.
    manager.OnMessage = nullptr;
    // Data is asked for only when activation succeeded, and then at the same ppi the scale mode
    // was set for.
    const TkvSkinData* data = manager.Active() ? manager.skinData(ppi) : nullptr;
    if (!data)
        error = errors.empty() ? "the skin could not be loaded" : errors;
    return data;
}

// The skin a command names, loaded at the command's density; `data` is null on failure
// and `error` says why.
struct LoadedSkin {
    // The manager is a member, so it lives as long as the data pointer it returned is in use.
    // Callers check data before using it.
    explicit LoadedSkin(const SkinArgs& a) { data = loadSkin(a.operands[0], a.ppi, manager, error); }
    TsSkinManager manager;
    std::string error;
    const TkvSkinData* data = nullptr;
};

// What info says about a loaded skin, gathered once for the text and the JSON form.
struct SkinFacts {
    // Mask holds one mask of the loaded skin. value is the canonical text of the scale variant
    // chosen for the skin's ppi, and rect, states and size are as loaded. fromPpi is the density
    // the image was drawn for. master is true when the mask has no bitmap of its own.
    struct Mask {
        std::string section, property;
        std::optional<std::string> value; // canonical; none when no variant is found
        MaskRect rect;
        int states = 0, width = 0, height = 0;
        long long fromPpi = 0;
        bool master = false;
    };
    struct Missing {
        std::string section, property, file, error;
    };
    struct Fallback {
        std::string standard, taken;
    };
    std::string skin, version, author;
    int ppi = 0;
    int borderWidth = 0, title = 0, maximisedTitle = 0, contentOffset = 0, centreOffset = 0;
    int shadowOffsets[4] = {};
    // The shadow kind decides which of the next two groups of fields is filled. The other group
    // stays 0.
    enum class Shadow { None, Calculated, Image } shadow = Shadow::None;
    int shadowSize = 0, shadowOffset = 0, shadowRadius = 0; // calculated
    int shadowWidth = 0, shadowHeight = 0;                  // image
    // sections counts the sections written in Options.dat. loadedSections counts the sections the
    // manager loaded.
    std::size_t sections = 0, loadedSections = 0;
    std::vector<Mask> masks;
    std::vector<Missing> missing;
    std::vector<Fallback> fallbacks;
};

// Reads everything printFacts and printFactsAsJson show, so the text and JSON forms report the
// same values.
SkinFacts gatherFacts(const TkvSkinData& data, const TsSkinManager& manager) {
    const TkvSkinCommonInfo& info = manager.SkinCommonInfo();
    const SkinDocument& doc = info.OptionsDat;
    SkinFacts f;
    f.skin = manager.SkinName();
    f.version = manager.GetSkinInfo();
    f.author = info.Author;
    f.ppi = data.PPI;
    f.borderWidth = data.ExBorderWidth;
    f.title = data.ExTitleHeight;
    f.maximisedTitle = data.ExMaxHeight;
    f.contentOffset = data.ExContentOffs;
    f.centreOffset = data.ExCenterOffs;
    f.shadowOffsets[0] = data.ExShadowOffs;
    f.shadowOffsets[1] = data.ExShadowOffsT;
    f.shadowOffsets[2] = data.ExShadowOffsR;
    f.shadowOffsets[3] = data.ExShadowOffsB;
    // Only the active window's shadow template is described. An empty one counts as no shadow.
    const TkvShadowTemplate& shadow = data.ShadowTemplates[kShadowActive];
    if (shadow.empty()) {
        f.shadow = SkinFacts::Shadow::None;
    } else if (shadow.Calculated) {
        f.shadow = SkinFacts::Shadow::Calculated;
        f.shadowSize = data.WndShadowSize;
        f.shadowOffset = data.WndShadowOffset;
        f.shadowRadius = data.WndShadowRadius;
    } else {
        f.shadow = SkinFacts::Shadow::Image;
        f.shadowWidth = shadow.Bmp.width;
        f.shadowHeight = shadow.Bmp.height;
    }
    f.sections = doc.ini().sections().size();
    f.loadedSections = data.gd.size();
    for (const TsMaskData& mask : data.ma) {
        // The mask's value is looked up again in Options.dat for the loaded density. When no
        // variant is found, value stays empty and prints as "?" or null.
        const auto chosen = chooseScaleVariant(doc, mask.ClassName, mask.PropertyName, data.PPI);
        f.masks.push_back({mask.ClassName, mask.PropertyName,
                           chosen ? std::optional(NormalizeMaskValue(chosen->value)) : std::nullopt, mask.R,
                           mask.ImageCount, mask.Width, mask.Height, mask.DivPPI, !mask.Bmp});
    }
    for (const MaskFailure& m : data.MissingImages)
        f.missing.push_back({m.ClassName, m.PropertyName, m.FileName, m.error});
    for (int i = 0; i < kStandardSectionCount; ++i) {
        const StandardSection& standard = standardSections()[static_cast<std::size_t>(i)];
        const int index = data.Sections[static_cast<std::size_t>(i)];
        // A fallback is reported only when the standard section allows one, Options.dat does not
        // name it, and the loaded data still maps it to a section. The section actually taken is
        // recorded.
        if (standard.fallback && findSectionIndex(doc, standard.name) < 0 && index >= 0)
            f.fallbacks.push_back({std::string(standard.name), data.gd[static_cast<std::size_t>(index)].ClassName});
    }
    return f;
}

void printFacts(const SkinFacts& f, std::ostream& out) {
    using common::printable;
    out << "skin: " << printable(f.skin) << "\n";
    out << "version: " << printable(f.version) << "\n";
    out << "author: " << printable(f.author) << "\n";
    out << "ppi: " << f.ppi << "\n";
    out << "form border: width " << f.borderWidth << ", title " << f.title << ", maximised title "
        << f.maximisedTitle << ", content offset " << f.contentOffset << ", centre offset " << f.centreOffset
        << ", shadow offsets " << f.shadowOffsets[0] << "," << f.shadowOffsets[1] << "," << f.shadowOffsets[2]
        << "," << f.shadowOffsets[3] << "\n";
    out << "window shadow: ";
    switch (f.shadow) {
    case SkinFacts::Shadow::None: out << "none\n"; break;
    case SkinFacts::Shadow::Calculated:
        out << "calculated, size " << f.shadowSize << ", offset " << f.shadowOffset << ", radius " << f.shadowRadius
            << "\n";
        break;
    case SkinFacts::Shadow::Image: out << "EXBORDER image, " << f.shadowWidth << "x" << f.shadowHeight << "\n"; break;
    }
    out << "sections: " << f.sections << " (" << f.loadedSections << " loaded)\n";
    out << "masks: " << f.masks.size() << "\n";
    for (const SkinFacts::Mask& m : f.masks)
        out << "  " << printable(m.section) << "\t" << printable(m.property) << "\t" << printable(m.value.value_or("?"))
            << "\trect " << m.rect.Left << "," << m.rect.Top << "," << m.rect.Right << "," << m.rect.Bottom
            << "\tstates " << m.states << "\tsize " << m.width << "x" << m.height << "\tfrom " << m.fromPpi << " ppi"
            << (m.master ? "\tmaster" : "") << "\n";
    out << "missing images: " << f.missing.size() << "\n";
    for (const SkinFacts::Missing& m : f.missing)
        out << "  " << printable(m.section) << "\t" << printable(m.property) << "\t" << printable(m.file) << "\t"
            << printable(m.error) << "\n";
    out << "fallbacks:\n";
    for (const SkinFacts::Fallback& fb : f.fallbacks)
        out << "  " << printable(fb.standard) << " -> " << printable(fb.taken) << "\n";
}

// Gives the same facts as printFacts. A missing window shadow and a missing mask value become JSON
// null.
void printFactsAsJson(const SkinFacts& f, std::ostream& out) {
    using Layout = common::JsonWriter::Layout;
    common::JsonWriter j;
    j.beginObject().member("skin", f.skin).member("version", f.version).member("author", f.author);
    j.member("ppi", f.ppi);
    j.key("formBorder").beginObject(Layout::Inline);
    j.member("width", f.borderWidth).member("title", f.title).member("maximisedTitle", f.maximisedTitle);
    j.member("contentOffset", f.contentOffset).member("centreOffset", f.centreOffset);
    j.key("shadowOffsets").beginArray();
    // The four shadow offsets are written in the same order as the text form.
    for (int offset : f.shadowOffsets)
        j.value(offset);
    j.endArray().endObject();
    j.key("windowShadow");
    switch (f.shadow) {
    case SkinFacts::Shadow::None: j.null(); break;
    case SkinFacts::Shadow::Calculated:
        j.beginObject(Layout::Inline).member("kind", "calculated").member("size", f.shadowSize);
        j.member("offset", f.shadowOffset).member("radius", f.shadowRadius).endObject();
        break;
    case SkinFacts::Shadow::Image:
        j.beginObject(Layout::Inline).member("kind", "image").member("width", f.shadowWidth);
        j.member("height", f.shadowHeight).endObject();
        break;
    }
    // The counts are size_t, so they are cast to long long before being written.
    j.member("sections", static_cast<long long>(f.sections));
    j.member("loadedSections", static_cast<long long>(f.loadedSections));
    j.key("masks").beginArray();
    for (const SkinFacts::Mask& m : f.masks) {
        j.beginObject(Layout::Inline).member("section", m.section).member("property", m.property).key("value");
        m.value ? j.value(*m.value) : j.null();
        j.key("rect").beginArray().value(m.rect.Left).value(m.rect.Top).value(m.rect.Right).value(m.rect.Bottom);
        j.endArray().member("states", m.states).member("width", m.width).member("height", m.height);
        j.member("fromPpi", m.fromPpi).member("master", m.master).endObject();
    }
    j.endArray();
    j.key("missingImages").beginArray();
    for (const SkinFacts::Missing& m : f.missing)
        j.beginObject(Layout::Inline).member("section", m.section).member("property", m.property)
            .member("file", m.file).member("error", m.error).endObject();
    j.endArray();
    j.key("fallbacks").beginArray();
    for (const SkinFacts::Fallback& fb : f.fallbacks)
        j.beginObject(Layout::Inline).member("section", fb.standard).member("uses", fb.taken).endObject();
    j.endArray().endObject();
    out << j.text();
}

int runInfo(const SkinArgs& a, std::ostream& out, std::ostream& err) {
    // Loading happens before any output, so a skin that fails to load prints nothing on out.
    LoadedSkin loaded(a);
    if (!loaded.data)
        return fail(err, a.operands[0], loaded.error);
    const SkinFacts facts = gatherFacts(*loaded.data, loaded.manager);
    if (a.json)
        printFactsAsJson(facts, out);
    else
        printFacts(facts, out);
    return kExitOk;
}

int runRender(const SkinArgs& a, std::ostream& out, std::ostream& err) {
    LoadedSkin loaded(a);
    if (!loaded.data)
        return fail(err, a.operands[0], loaded.error);
    const TkvSkinData* data = loaded.data;
    TsSkinManager& manager = loaded.manager;
    // The painter gets the loaded data together with the vertical alignment set in the skin's
    // common info.
    const SkinPicture skin{*data, manager.SkinCommonInfo().BIVAlign};
    Bitmap32 image;
    if (!a.sheet) {
        const std::string& name = a.operands[1];
        int index = -1;
        // Section names match without regard to ASCII letter case, and the first loaded section
        // that matches is used.
        for (std::size_t i = 0; i < data->gd.size(); ++i)
            if (upperAscii(data->gd[i].ClassName) == upperAscii(name)) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0)
            return fail(err, a.operands[0], "no section " + name + " in the skin");
        int w = a.width;
        int h = a.height;
        // Without --size, elementSize supplies the section's natural width and height.
        if (w == 0)
            elementSize(skin, index, w, h);
        // The margin left around the element grows with density from 8 pixels at 96 ppi. For
        // example, 144 ppi gives 8 * 144 / 96 = 12 before elementMargin adjusts it for this
        // section.
        const int margin = elementMargin(skin, index, 8 * data->PPI / 96);
        image = Bitmap32(w + 2 * margin, h + 2 * margin);
        // The checkerboard squares scale the same way but never drop below 4 pixels. At 24 ppi, 8
        // * 24 / 96 = 2, so 4 is used.
        checkerboard(image, std::max(4, 8 * data->PPI / 96));
        paintElement(image, MaskRect::ofSize(margin, margin, w, h), skin, index, a.state);
    } else {
        std::vector<std::string> rows;
        // drawSkinSheet fills rows with the label of each row it painted. An empty list means
        // there was nothing to paint.
        image = drawSkinSheet(skin, manager.SkinCommonInfo().OptionsDat, rows);
        if (rows.empty())
            return fail(err, a.operands[0], "the skin has no standard sections");
        int number = 0;
        for (const std::string& row : rows)
            out << ++number << "\t" << common::printable(row) << "\n";
    }
    // The PNG is written only after painting succeeded. A write failure names the output file
    // rather than the skin.
    if (std::string failed = writePngFile(a.output, image); !failed.empty())
        return fail(err, a.output, failed);
    return kExitOk;
}

// The description a check reads and mends: a folder's Options.dat as its bytes stand,
// so that a fix changes only its own lines.
struct CheckedDescription {
    skin_format::SkinDocument doc;
    // file is also where --fix writes its changes back.
    fs::path file; // empty for a packed skin
};

int runCheck(const SkinArgs& a, std::ostream& out, std::ostream& err) {
    LoadedSkin loaded(a);
    if (!loaded.data)
        return fail(err, a.operands[0], loaded.error);
    // Starts from the description the manager loaded, which is all a packed skin has.
    CheckedDescription description{loaded.manager.SkinCommonInfo().OptionsDat, {}};
    std::error_code ec;
    // For a folder, Options.dat is read again from disk and parsed from its own bytes. A fix then
    // rewrites that file with only the changed lines differing.
    if (fs::is_directory(a.operands[0], ec)) {
        const auto found = findSkinFile(a.operands[0], "Options.dat");
        std::string bytes;
        if (!found)
            return fail(err, a.operands[0], "no Options.dat in the skin folder");
        if (std::string error = common::readFile(*found, bytes); !error.empty())
            return fail(err, *found, error);
        description = {SkinDocument::fromBytes(bytes, common::NameMatch::IgnoreCase), *found};
    } else if (a.fix) {
        // --fix is refused only after the skin has loaded, so an unloadable packed file reports
        // its load error first.
        return fail(err, a.operands[0], "--fix needs a skin folder: a packed skin is not changed");
    }
    const checker::SkinChecker checker(*loaded.data, description.doc);
    // The --slow flag is passed as the checker's only option. It adds places that may be slow to
    // the list.
    const checker::CheckResult result = checker.ListGenerate({a.slow});
    std::vector<checker::CheckItem> shown;
    // Items are flattened group by group, so the printed order is the order groupItems returns.
    for (const checker::CheckGroup& group : checker::groupItems(result.items))
        shown.insert(shown.end(), group.items.begin(), group.items.end());
    if (a.json)
        out << checker::itemsAsJson(shown);
    else
        for (const checker::CheckItem& item : shown)
            out << common::printable(item.group) << ": " << common::printable(item.text) << "\n";
    // With --fix the fixed document is written atomically. The exit status then depends only on
    // whether items were listed.
    if (a.fix && result.fixed()) {
        if (std::string error = common::writeFileAtomically(description.file, description.doc.toBytes());
            !error.empty())
            return fail(err, description.file, error);
    } else if (result.fixed()) {
        // Fixes not written are problems still there.
        for (const checker::CheckFix& fix : result.fixes)
            err << "tessarine-cli: " << common::printable(fix.section) << ": " << common::printable(fix.key) << " "
                << (fix.newValue.empty() ? "would be removed" : "would become " + common::printable(fix.newValue))
                << " (run with --fix to write it)\n";
        // Without --fix, fixes the checker found always end with kExitProblems, even when no items
        // were listed.
        return kExitProblems;
    }
    return shown.empty() ? kExitOk : kExitProblems;
}

// The questions of skin creation answered from the command line: the name once, the
// colours given or skipped, no dialogs. Messages are kept for the report.
class CliQuestions : public files::SkinQuestions {
public:
    // Holds the skin name to answer with and the colours from --colours. When no colours were
    // given, the skin is created without them.
    CliQuestions(std::string name, std::optional<files::MainColours> colours)
        : m_name(std::move(name)), m_colours(colours) {}

    // Unsaved changes are always saved, and every yes-or-no question is answered no.
    files::Answer askSaveChanges() override { return files::Answer::Yes; }
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> askText(const std::string&, const std::string&, const std::string&) override {
        // The name is given only the first time. When the workspace asks again, no message from
        // showError means the name was accepted but is taken, so that reason is added before
        // refusing.
        if (m_asked) {
            // Asked again: a refused name has its message already, a taken one not.
            if (messages.empty())
                messages.push_back("a folder of that name exists already");
            return std::nullopt;
        }
        m_asked = true;
        return m_name;
    }
    // File and folder choices are never made. The skins folder comes from setSkinsFolder instead.
    std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return std::nullopt; }
    std::optional<fs::path> chooseSaveFile(const std::string&, const fs::path&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<files::PackedSkinChoice> chooseSkinFromPacked(const fs::path&) override { return std::nullopt; }
    std::optional<files::MainColours> chooseMainColours() override { return m_colours; }
    // Messages are stored, not shown. runNew reports the first one as the reason on failure, or
    // all of them as warnings on success.
    void showError(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> messages;

private:
    std::string m_name;
    std::optional<files::MainColours> m_colours;
    bool m_asked = false;
};

// "#RRGGBB", or a decimal skin colour 0xBBGGRR as the settings file writes it.
std::optional<std::int32_t> parseColourArgument(const std::string& text) {
    // The hex form is read digit by digit, accepting upper and lower case, and any other character
    // refuses it.
    if (text.size() == 7 && text[0] == '#') {
        std::uint32_t rgb = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            const char ch = text[i];
            const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                              : (ch >= 'a' && ch <= 'f')                  ? ch - 'a' + 10
                              : (ch >= 'A' && ch <= 'F')                  ? ch - 'A' + 10
                                                                          : -1;
            if (digit < 0)
                return std::nullopt;
            rgb = rgb * 16 + std::uint32_t(digit);
        }
        // Swaps the red and blue bytes into the skin's 0xBBGGRR order. For example, "#FF8000"
        // gives rgb 0xFF8000, which becomes 0x0080FF.
        return std::int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
    int value = 0;
    // The decimal form is taken as it stands and must lie between 0 and 0xFFFFFF (16777215).
    if (!parseNumber(text, 0, 0xFFFFFF, value))
        return std::nullopt;
    return value;
}

std::optional<files::MainColours> parseColours(const std::string& list) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // When no comma is left, comma is npos and the substring runs to the end. An empty piece,
        // as in "a,,b", fails to parse and refuses the whole list.
        const auto colour = parseColourArgument(list.substr(start, comma - start));
        if (!colour)
            return std::nullopt;
        values.push_back(*colour);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Exactly seven colours are needed, in the order MAIN, EDIT, BORDER, TEXT, EDITTEXT, ACTIVE,
    // ACTIVETEXT.
    if (values.size() != 7)
        return std::nullopt;
    return files::MainColours{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

int runNew(const std::vector<std::string>& args, std::ostream& err) {
    std::vector<std::string> operands;
    std::optional<files::MainColours> colours;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--colours") {
            // A missing value and an unparsable list give the same usage message.
            if (i + 1 >= args.size() || !(colours = parseColours(args[++i])))
                return usage(err, "--colours takes seven colours, each #RRGGBB or a decimal skin colour, "
                                  "separated by commas");
        } else if (args[i].starts_with("--")) {
            return usage(err, "unknown option " + args[i]);
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 2)
        return usage(err, "new takes SKINSDIR and NAME");
    const fs::path skinsDir = operands[0];
    std::error_code ec;
    // SKINSDIR must already exist. Only the skin's own folder is created.
    if (!fs::is_directory(skinsDir, ec))
        return fail(err, skinsDir, "no such folder");
    CliQuestions questions(operands[1], colours);
    files::SkinWorkspaceView view;
    // Sections.ini is looked up among the program's data files. When it is not found, an empty
    // path is passed.
    files::SkinWorkspace workspace(questions, view,
                                   common::findDataFile("Sections.ini", "tessarine").value_or(fs::path()));
    workspace.setSkinsFolder(skinsDir);
    // createSkin asks CliQuestions for the name and colours, so the folder name is checked there,
    // not here.
    const bool created = workspace.createSkin();
    if (!created) {
        // The first message collected is the most direct reason. Later ones are not shown on
        // failure.
        const std::string reason = questions.messages.empty() ? "the skin was not created" : questions.messages.front();
        return fail(err, skinsDir / operands[1], reason);
    }
    for (const std::string& message : questions.messages)
        err << "tessarine-cli: warning: " << common::printable(message, common::LineFeeds::Keep) << "\n";
    return kExitOk;
}

int runSections(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    TsSkinManager manager;
    std::string error;
    // The section list does not depend on density, so the skin is loaded at 96 ppi.
    if (!loadSkin(files[0], 96, manager, error))
        return fail(err, files[0], error);
    std::vector<std::string> names;
    // The names are taken in the order Options.dat lists its sections.
    for (const common::IniSection& section : manager.SkinCommonInfo().OptionsDat.ini().sections())
        names.push_back(section.name);
    const auto catalogueFile = common::findDataFile("Sections.ini", "tessarine");
    std::optional<core::SectionCatalogue> catalogue;
    if (catalogueFile)
        catalogue = core::SectionCatalogue::load(*catalogueFile, error);
    // Without a catalogue, buildSectionTree gets null and the warning says only the groups are
    // listed.
    if (!catalogue)
        err << "tessarine-cli: warning: "
            << (catalogueFile ? common::printable(error, common::LineFeeds::Keep)
                              : std::string("Sections.ini was found neither beside the program nor in its share/tessarine folder"))
            << "; only the groups are listed\n";
    // Each node's children are printed indented by two spaces beneath it.
    for (const core::SectionTreeNode& node : core::buildSectionTree(names, catalogue ? &*catalogue : nullptr)) {
        out << common::printable(node.text) << "\n";
        for (const core::SectionTreeNode& child : node.children)
            out << "  " << common::printable(child.text) << "\n";
    }
    return kExitOk;
}

// The built-in skins' names (their bytes are packed by this tool, so not linked into it).
InternalSkins builtInSkinNames() {
    InternalSkins skins;
    // TESSARINE_BUILTIN_SKINS is a comma-separated list set at build time. Empty pieces are
    // skipped, so "A,,B" gives A and B.
    const std::string names = TESSARINE_BUILTIN_SKINS;
    // The loop runs while at is at most the size, so the piece after the last comma is included.
    // When find fails, end is clamped to the size.
    for (std::size_t at = 0; at <= names.size();) {
        const std::size_t end = std::min(names.find(',', at), names.size());
        if (end > at)
            skins.skins.push_back({names.substr(at, end - at), {}});
        at = end + 1;
    }
    return skins;
}

int runUse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> skins;
    bool reset = false, densityGiven = false;
    skin_controls::StyleDensity density = skin_controls::StyleDensity::Auto;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--reset") {
            reset = true;
        } else if (args[i] == "--density") {
            if (i + 1 >= args.size() || !skin_controls::parseDensity(args[++i], density))
                return usage(err, "--density takes auto, 96, 120, 144 or 192");
            densityGiven = true;
        } else if (args[i].starts_with("--")) {
            return usage(err, "unknown option " + args[i]);
        } else {
            skins.push_back(args[i]);
        }
    }
    // --reset takes no skin, and otherwise exactly one skin is needed. --density may be given with
    // either.
    if (reset ? !skins.empty() : skins.size() != 1)
        return usage(err, reset ? "use --reset takes no skin" : "use takes one SKIN, or --reset");
    const fs::path file = skin_controls::styleConfigPath();
    skin_controls::StyleConfigRead read = skin_controls::readStyleConfig(file);
    // A damaged file is replaced: this command is how the user repairs it.
    skin_controls::StyleConfig config = read.config;
    // The stored density changes only when --density is given, so "use SKIN" alone keeps the one
    // already chosen.
    if (densityGiven)
        config.density = density;
    if (reset) {
        config.skin.clear();
    } else {
        std::string error;
        // storedSkinName turns the argument into the name stored in the file, checked against the
        // built-in names, and sets error when it refuses it.
        config.skin = skin_controls::storedSkinName(skins[0], builtInSkinNames(), error);
        if (!error.empty())
            return fail(err, skins[0], error);
        if (config.skin.starts_with('/')) { // a folder or packed file: it must load now
            SkinArgs a;
            a.operands = {config.skin};
            // A path is loaded once at the default 96 ppi, so a skin that cannot load is never
            // written to the config file.
            if (LoadedSkin loaded(a); !loaded.data)
                return fail(err, config.skin, loaded.error);
        }
    }
    if (std::string error = skin_controls::writeStyleConfig(file, config); !error.empty())
        return fail(err, file, error);
    // An empty stored skin means the built-in Daylight, which is what --reset leaves.
    out << "Qt programs started with -style kelvane wear "
        << (config.skin.empty() ? std::string("the built-in skin Daylight") : "\"" + config.skin + "\"") << " ("
        << file.string() << ")\n";
    return kExitOk;
}

} // namespace

namespace {

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty())
        return usage(err, "no command given");
    const std::string& command = args[0];
    // --help and --version are accepted only as the first argument.
    if (common::answerHelpOrVersion(command, kUsage, kVersion, out))
        return kExitOk;
    std::string problem;
    // These three commands share one option parser. Its problem text goes to usage before anything
    // is loaded.
    if (command == "info" || command == "render" || command == "check") {
        SkinArgs skinArgs;
        if (!parseSkinArgs(args, skinArgs, problem))
            return usage(err, problem);
        if (command == "check")
            return runCheck(skinArgs, out, err);
        return command == "info" ? runInfo(skinArgs, out, err) : runRender(skinArgs, out, err);
    }
    // new and use read their own options, so they receive the whole argument list.
    if (command == "new")
        return runNew(args, err);
    if (command == "use")
        return runUse(args, out, err);
    const bool known = command == "pack" || command == "unpack" || command == "list" || command == "sections";
    if (!known)
        return usage(err, "unknown command " + command);
    std::vector<std::string> files;
    // list and sections take one operand, while pack and unpack take two.
    if (!operands(args, command == "list" || command == "sections" ? 1 : 2, files, problem))
        return usage(err, problem);
    if (command == "sections")
        return runSections(files, out, err);
    if (command == "pack")
        return runPack(files, err);
    if (command == "unpack")
        return runUnpack(files, err);
    return runList(files, out, err);
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The chosen command runs inside common::runReportingMemory under the program's name, and its
    // exit status is what runCli returns.
    return common::runReportingMemory("tessarine-cli", args, err, [&] { return runCommand(args, out, err); });
}

} // namespace skin_editor::app
