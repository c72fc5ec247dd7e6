/*
 * Runs the command-line entry point end to end through runCli, covering pack, unpack, list, info
 * and render on real files under a temporary root. Each test writes a skin folder or a packed
 * file, runs commands through run, which captures the exit code and both output streams, and then
 * checks exit codes, exact or partial output text, the bytes of written files and the set of files
 * left on disk. SkinCliLoadTest extends the pack fixture with a skin that can be loaded, inspected
 * and painted. Its tests check the info and render commands on that skin.
 */
#include "skin-editor/app/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "skin-format/imaging.h"
#include "skin-format/packed_skin.h"
#include "tests/skin_format/skin_folder_support.h"
#include "tests/support/cli_capture.h"

namespace skin_editor::app {
namespace {

using namespace skin_folder_support;

using test_support::CliRun;

class SkinCliTest : public TempFolderTest {
protected:
    // Returns the exit code and whatever runCli wrote to out and err. args is captured by
    // reference and used only during this call, so a braced temporary list passed in stays alive
    // long enough.
    CliRun run(const std::vector<std::string>& args) const {
        return test_support::captureCli(
            [&](std::ostream& out, std::ostream& err) { return runCli(args, out, err); });
    }
    // Joins name under the fixture's temporary root, so the paths handed to commands point there
    // rather than at the working directory.
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    // A skin as made on a case-insensitive file system: mixed-case names on disk,
    // upper-case names in the values.
    void writeSkin() const {
        // Options.dat names the master bitmap, a preview, one font and a glow image written with a
        // leading '!'. The pack test expects that entry as GLOW.PNG, so the '!' is dropped.
        write("skin/Options.dat", "[GLOBALINFO]\r\n"
                                  "MASTERBITMAP=MASTER.BMP\r\n"
                                  "PREVIEW=Preview.png\r\n"
                                  "FontCount=1\r\n"
                                  "FontFile0=Skin.ttf\r\n"
                                  "[FORM]\r\n"
                                  "GLOW=!GLOW.PNG\r\n");
        // The sizes 20000 and 3000 reappear verbatim in the list test's expected output, so
        // changing them means changing that text too.
        write("skin/Master.bmp", sampleContent(20000, 7));
        write("skin/glow.png", sampleContent(3000, 8));
        // Not named in Options.dat, yet the pack test expects it packed as ICO_CLOSE.PNG, while
        // unused.bmp below must be left out.
        write("skin/Ico_Close.png", "icon");
        // The 10 bytes of the font and the 15 bytes of the preview are checked in the list output.
        write("skin/Skin.ttf", "font bytes");
        write("skin/Preview.png", "preview picture");
        write("skin/unused.bmp", "left out");
    }
};

TEST_F(SkinCliTest, PackThenUnpackGivesBackTheReferencedFiles) {
    writeSkin();
    const CliRun packed = run({"pack", path("skin"), path("skin.asz")});
    ASSERT_EQ(packed.code, kExitOk) << packed.err;
    const CliRun unpacked = run({"unpack", path("skin.asz"), path("out")});
    ASSERT_EQ(unpacked.code, kExitOk) << unpacked.err;
    // Both commands must succeed silently: any warning on err fails the test.
    EXPECT_TRUE(packed.err.empty() && unpacked.err.empty());

    // Maps each name expected in the unpacked folder to its source file. Names taken from
    // Options.dat values come out upper-case, while the font and preview keep their on-disk case.
    const std::map<std::string, std::string> expected = {
        {"OPTIONS.DAT", "Options.dat"}, {"MASTER.BMP", "Master.bmp"}, {"GLOW.PNG", "glow.png"},
        {"ICO_CLOSE.PNG", "Ico_Close.png"}, {"Skin.ttf", "Skin.ttf"}, {"Preview.png", "Preview.png"}};
    std::set<std::string> names;
    for (const auto& [unpackedName, original] : expected) {
        SCOPED_TRACE(unpackedName);
        names.insert(unpackedName);
        EXPECT_EQ(fileBytes(root_ / "out" / unpackedName), fileBytes(root_ / "skin" / original));
    }
    // The unpacked tree must hold exactly these six files, so unused.bmp or any extra file fails
    // here.
    EXPECT_EQ(treeOf(root_ / "out"), names);
}

TEST_F(SkinCliTest, ListShowsEntriesTypesSizesAndPreview) {
    writeSkin();
    ASSERT_EQ(run({"pack", path("skin"), path("skin.asz")}).code, kExitOk);
    const CliRun listed = run({"list", path("skin.asz")});
    ASSERT_EQ(listed.code, kExitOk) << listed.err;
    // Options.dat's size depends on its CRLF text, so it is measured rather than written out.
    const std::string optionsSize = std::to_string(fileBytes(root_ / "skin" / "Options.dat").size());
    // Entries print in packed order as tab-separated name, type and byte size. PNG images count as
    // other, and the preview is not among the 5 entries but reported on its own line.
    EXPECT_EQ(listed.out, "entries: 5\n"
                          "OPTIONS.DAT\tother\t" + optionsSize + "\n"
                          "MASTER.BMP\tbmp\t20000\n"
                          "GLOW.PNG\tother\t3000\n"
                          "ICO_CLOSE.PNG\tother\t4\n"
                          "Skin.ttf\tfont\t10\n"
                          "preview: yes, 15 bytes\n");

    // A packed file holding only an empty OPTIONS.DAT still lists, with size 0 and no preview.
    write("bare.asz", packedBytes({{"OPTIONS.DAT", ""}}));
    EXPECT_EQ(run({"list", path("bare.asz")}).out, "entries: 1\nOPTIONS.DAT\tother\t0\npreview: no\n");
}

TEST_F(SkinCliTest, ExitCodesAndStreams) {
    writeSkin();
    write("noskin/readme.txt", "no Options.dat");
    // Starts with the zip local-header signature but is not a packed skin, so list and unpack must
    // refuse it as foreign.
    write("bad.asz", "PK\x03\x04 not ours");
    const std::string good = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}, {"MASTER.BMP", sampleContent(500, 9)}});
    write("good.asz", good);
    // Dropping the last 5 bytes truncates the second entry, which the cut case expects reported as
    // entry 2 of 2 with its name.
    write("cut.asz", good.substr(0, good.size() - 5));
    // The entry named .. must be skipped with a warning while unpack still exits ok.
    write("hostile.asz", packedBytes({{"OPTIONS.DAT", ""}, {"..", "x"}}));
    using Case = test_support::CliCase;
    // Starts from the cases shared with other command-line tools, given this tool's ok and usage
    // codes, then appends its own.
    std::vector<Case> cases = test_support::sharedCliCases(kExitOk, kExitUsage);
    cases.insert(cases.end(), {
        {"pack without operands", {"pack"}, kExitUsage, ""},
        {"pack without output", {"pack", path("skin")}, kExitUsage, ""},
        {"pack with three operands", {"pack", path("skin"), path("a.asz"), path("b.asz")}, kExitUsage, ""},
        {"unknown option", {"pack", path("skin"), path("a.asz"), "--fast"}, kExitUsage, "--fast"},
        {"unpack without folder", {"unpack", path("good.asz")}, kExitUsage, ""},
        {"list with two files", {"list", path("good.asz"), path("good.asz")}, kExitUsage, ""},
        {"pack a missing folder", {"pack", path("missing"), path("a.asz")}, kExitFailure, path("missing")},
        {"pack a folder without Options.dat", {"pack", path("noskin"), path("a.asz")}, kExitFailure,
         path("noskin")},
        {"pack into a missing folder", {"pack", path("skin"), path("nowhere/a.asz")}, kExitFailure,
         path("nowhere/a.asz")},
        {"list a missing file", {"list", path("missing.asz")}, kExitFailure, path("missing.asz")},
        {"list a foreign file", {"list", path("bad.asz")}, kExitFailure,
         path("bad.asz") + ": Loaded data is not a packed Vorin file"},
        {"unpack a foreign file", {"unpack", path("bad.asz"), path("out")}, kExitFailure,
         path("bad.asz") + " is not packed Vorin file"},
        {"unpack a cut file", {"unpack", path("cut.asz"), path("out")}, kExitFailure,
         path("cut.asz") + ": entry 2 of 2 (\"MASTER.BMP\")"},
        {"unpack over a file", {"unpack", path("good.asz"), path("bad.asz")}, kExitFailure, path("bad.asz")},
        {"list", {"list", path("good.asz")}, kExitOk, ""},
        {"pack", {"pack", path("skin"), path("packed.asz")}, kExitOk, ""},
        {"unpack", {"unpack", path("good.asz"), path("fine")}, kExitOk, ""},
        {"unpack a refused name", {"unpack", path("hostile.asz"), path("hostile")}, kExitOk,
         "warning: entry \"..\" was not written"},
    });
    // For each case, err must contain errMentions, and Usage: appears exactly when the code is the
    // usage code. Failures write nothing to out, and successes expecting nothing on err keep err
    // empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.errMentions), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Usage:") != std::string::npos, c.code == kExitUsage) << r.err;
        if (c.code != kExitOk) {
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
        if (c.code == kExitOk && c.errMentions.empty()) {
            EXPECT_TRUE(r.err.empty()) << r.err;
        }
    }
    // Neither refused nor failed commands leave output behind.
    EXPECT_FALSE(fs::exists(path("a.asz")));
    // out would exist had the foreign or cut unpack created its target before failing.
    EXPECT_FALSE(fs::exists(path("out")));
    // Unpacking onto the existing file bad.asz must fail without overwriting its bytes.
    EXPECT_EQ(fileBytes(path("bad.asz")), "PK\x03\x04 not ours");
}

// Entry names are any bytes: a name may carry a sequence that retitles the terminal or
// clears it, in 7 bits or as a Windows-1252 byte that becomes a C1 control.
TEST_F(SkinCliTest, NamesFromFilesArePrintedEscaped) {
    write("hostile.asz", packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"},
                                      {"\x1b]0;owned\x07.bmp", "a"},
                                      {"\x9d" "0;owned\x07.png", "b"},
                                      {"..\\up\x1b[2J.png", "c"},
                                      {"line\nbreak", "d"}}));
    const CliRun listed = run({"list", path("hostile.asz")});
    ASSERT_EQ(listed.code, kExitOk) << listed.err;
    // Control bytes print as \xNN and a newline as \n, and the 0x9D byte prints as \xc2\x9d, its
    // UTF-8 form, so names are converted to UTF-8 before escaping. OPTIONS.DAT is 13 bytes, the
    // length of "[GLOBALINFO]\n".
    EXPECT_EQ(listed.out, "entries: 5\n"
                          "OPTIONS.DAT\tother\t13\n"
                          "\\x1b]0;owned\\x07.bmp\tbmp\t1\n"
                          "\\xc2\\x9d0;owned\\x07.png\tother\t1\n"
                          "..\\up\\x1b[2J.png\tother\t1\n"
                          "line\\nbreak\tother\t1\n"
                          "preview: no\n");

    const CliRun unpacked = run({"unpack", path("hostile.asz"), path("out")});
    ASSERT_EQ(unpacked.code, kExitOk) << unpacked.err;
    // The backslash path is cut to its last component. err reports the rename with both names
    // escaped, while the file on disk keeps the raw escape byte, as the next line checks.
    EXPECT_EQ(unpacked.err, "tessarine-cli: entry \"..\\up\\x1b[2J.png\" was written as \"up\\x1b[2J.png\"\n");
    EXPECT_EQ(fileBytes(root_ / "out" / "up\x1b[2J.png"), "c");

    // Messages quoting a name, and what info prints of a description.
    write("lying.asz", packedBytes({{"OPTIONS.DAT", ""}, {"\x1b[2J.BMP", "abc", 4}}));
    // lying.asz cannot be listed, and the failure message for entry 2 must quote that entry's name
    // escaped.
    const CliRun cut = run({"list", path("lying.asz")});
    EXPECT_EQ(cut.code, kExitFailure);
    EXPECT_NE(cut.err.find("entry 2 of 2 (\"\\x1b[2J.BMP\")"), std::string::npos) << cut.err;
    // GLYPH names an image that does not exist and whose name carries an escape byte. info must
    // print the name escaped both as the file and in the not-found note.
    write("Evil/Options.dat", "[GLOBALINFO]\n[LABEL]\nGLYPH=&0000000000160016000000000000000010000000000GONE\x1b[2J.PNG\n");
    const CliRun info = run({"info", path("Evil")});
    ASSERT_EQ(info.code, kExitOk) << info.err;
    EXPECT_NE(info.out.find("\tGONE\\x1b[2J.PNG\tGONE\\x1b[2J.PNG not found\n"), std::string::npos) << info.out;
    const CliRun json = run({"info", path("Evil"), "--json"});
    EXPECT_NE(json.out.find("\"file\": \"GONE\\u001b[2J.PNG\""), std::string::npos) << json.out;
    // None of the captured out streams may contain a raw ESC or BEL byte.
    for (const CliRun* r : {&listed, &unpacked, &cut, &info, &json})
        EXPECT_EQ(r->out.find_first_of("\x1b\x07"), std::string::npos) << r->out;
}

// A reader and the unpacker take the same side: neither takes either entry.
TEST_F(SkinCliTest, EntriesOfOneFileNameAreRefusedByEveryCommand) {
    // The two entries differ only in case and so name the same file. list, unpack and info must
    // each fail and name both entries.
    write("twice.asz", packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\nAUTHOR=One\n"},
                                    {"options.dat", "[GLOBALINFO]\nAUTHOR=Two\n"}}));
    const std::string message =
        "twice.asz: entry 2 of 2 (\"options.dat\"): it names the same file as entry 1 (\"OPTIONS.DAT\")";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", path("twice.asz")}, {"unpack", path("twice.asz"), path("out")},
          {"info", path("twice.asz")}}) {
        SCOPED_TRACE(args[0]);
        const CliRun r = run(args);
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    // unpack must refuse before creating its target folder.
    EXPECT_FALSE(fs::exists(path("out")));
}

// A small loadable skin: a BUTTON with a border image, a LABEL whose image is missing.
class SkinCliLoadTest : public SkinCliTest {
protected:
    // The master is one flat 64 x 64 colour, so any pixel painted from an image of it has that
    // colour. folder, colour and author let a second skin be told apart. The file is written as
    // Master.png while Options.dat names MASTER.PNG, and the info test finds only one image
    // missing.
    void writeLoadableSkin(const std::string& folder = "Blue", std::uint32_t colour = 0xFF3060C0u,
                           const std::string& author = "Tester") const {
        std::string png;
        // encodePng returns an empty string on success and an error text otherwise.
        ASSERT_EQ(skin_format::encodePng(skin_format::Bitmap32(64, 64, colour), png), "");
        write(folder + "/Master.png", png);
        write(folder + "/Options.dat", "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\nAUTHOR=" + author +
                                           "\n"
                                  "[BUTTON]\nCOLOR=255\nBORDERSMASK=&0000000000480016000400040004000430000000000\n"
                                  "[TOOLBAR]\nCOLOR=65280\n"
                                  "[LABEL]\nGLYPH=&0000000000160016000000000000000010000000000GONE.PNG\n");
    }
};

TEST_F(SkinCliLoadTest, InfoListsMasksMissingImagesAndFallbacks) {
    writeLoadableSkin();
    // The --ppi value is echoed back as ppi: 144.
    const CliRun r = run({"info", path("Blue"), "--ppi", "144"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("version: 16.00"), std::string::npos);
    EXPECT_NE(r.out.find("author: Tester"), std::string::npos);
    EXPECT_NE(r.out.find("ppi: 144"), std::string::npos);
    EXPECT_NE(r.out.find("BUTTON\tBORDERSMASK\t&0000000000480016000400040004000430000000000"), std::string::npos);
    EXPECT_NE(r.out.find("states 3"), std::string::npos);
    // Only the LABEL glyph is absent, so the count is 1 and the line gives section, key and file.
    EXPECT_NE(r.out.find("missing images: 1\n  LABEL\tGLYPH\tGONE.PNG"), std::string::npos);
    // MENUCAPTION is not in the skin, and info reports it falling back to TOOLBAR.
    EXPECT_NE(r.out.find("MENUCAPTION -> TOOLBAR"), std::string::npos);
}

TEST_F(SkinCliLoadTest, RenderPaintsASectionOrASheet) {
    writeLoadableSkin();
    // The output is 16 pixels wider and taller than --size. Pixel (9,9) must carry the master
    // colour from the border image, and pixels 0 and 8 of the top row must differ as checkerboard
    // squares.
    const CliRun one = run({"render", path("Blue"), "button", "--state", "1", "--size", "40x20", "-o", path("b.png")});
    ASSERT_EQ(one.code, kExitOk) << one.err;
    const auto image = skin_format::decodeImageFile(root_ / "b.png");
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.bitmap.width, 40 + 16);
    EXPECT_EQ(image.bitmap.height, 20 + 16);
    EXPECT_EQ(image.bitmap.pixel(9, 9), 0xFF3060C0u); // inside the border image
    EXPECT_NE(image.bitmap.pixel(0, 0), image.bitmap.pixel(8, 0)); // the checkerboard

    // With --sheet no section is named, and the section names are listed on out, BUTTON among
    // them.
    const CliRun sheet = run({"render", path("Blue"), "--sheet", "-o", path("sheet.png")});
    ASSERT_EQ(sheet.code, kExitOk) << sheet.err;
    EXPECT_NE(sheet.out.find("BUTTON"), std::string::npos);
    EXPECT_TRUE(skin_format::decodeImageFile(root_ / "sheet.png").ok());
}

TEST_F(SkinCliLoadTest, ThePathNamedIsTheOneLoaded) {
    // A folder and a packed file of the same name side by side, each with its own author and
    // master colour.
    writeLoadableSkin();
    // The second skin has its own colour and author and is packed as Blue.asz, so the packed file
    // and the folder Blue share a base name.
    writeLoadableSkin("Packed", 0xFF20A040u, "Packer");
    ASSERT_EQ(run({"pack", path("Packed"), path("Blue.asz")}).code, kExitOk);
    const struct {
        std::string skin;
        const char* author;
        std::uint32_t master;
    } cases[] = {{path("Blue.asz"), "author: Packer", 0xFF20A040u}, {path("Blue"), "author: Tester", 0xFF3060C0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const CliRun info = run({"info", c.skin});
        ASSERT_EQ(info.code, kExitOk) << info.err;
        EXPECT_NE(info.out.find(c.author), std::string::npos) << info.out;
        // Both forms report skin: Blue, the path's name without its extension.
        EXPECT_NE(info.out.find("skin: Blue\n"), std::string::npos) << info.out;
        ASSERT_EQ(run({"render", c.skin, "BUTTON", "--size", "40x20", "-o", path("b.png")}).code, kExitOk);
        const auto image = skin_format::decodeImageFile(root_ / "b.png");
        ASSERT_TRUE(image.ok());
        EXPECT_EQ(image.bitmap.pixel(9, 9), c.master);
    }
    // Only the two source folders, the packed file and the last render may remain, so nothing
    // extracted while loading Blue.asz is left behind.
    EXPECT_EQ(treeOf(root_), (std::set<std::string>{"Blue", "Blue/Master.png", "Blue/Options.dat", "Blue.asz",
                                                    "Packed", "Packed/Master.png", "Packed/Options.dat", "b.png"}))
        << "nothing left behind";
}

TEST_F(SkinCliLoadTest, RefusesBadUsageAndUnloadableSkins) {
    writeLoadableSkin();
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"info"}, kExitUsage},
        {{"info", "x", "--ppi", "zero"}, kExitUsage},
        {{"render", "x", "BUTTON"}, kExitUsage},
        {{"render", "x", "BUTTON", "--size", "40", "-o", "o.png"}, kExitUsage},
        {{"info", path("nowhere")}, kExitFailure},
        {{"render", path("Blue"), "NOSUCH", "-o", path("n.png")}, kExitFailure},
    };
    // The last argument is printed to tell failing cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(run(c.args).code, c.code) << c.args.back();
}

} // namespace
} // namespace skin_editor::app
