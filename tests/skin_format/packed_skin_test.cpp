/*
 * Tests the packed skin format end to end: kvPackDir and kvCompressFiles turn a skin folder into a
 * file made of a VNzf magic, a 4-byte entry count, length-prefixed entries and an optional
 * previewimg block. readPackedSkin and readPackedEntries parse such a file, readPackedPreview
 * finds only the picture, unpackSkin writes the file into a folder, and InternalSkins extracts
 * built-in packs. The expected bytes come from helpers such as packedBytes, entryBytes,
 * previewBlock and u32, and treeOf and fileBytes check the disk. The damage tests require the
 * reader and the unpacker to report one identical message and to leave the destination untouched.
 */
#include "skin-format/packed_skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "tests/skin_format/skin_folder_support.h"

namespace skin_format {
namespace {

using namespace skin_folder_support;

// Entry names in stored order, so tests compare order as well as content.
std::vector<std::string> entryNames(const PackedEntries& parsed) {
    std::vector<std::string> names;
    for (const PackedEntry& e : parsed.entries)
        names.push_back(e.name);
    return names;
}

// Records any error from readPackedEntries as a non-fatal failure and still returns whatever was
// parsed, so the caller's own checks show the rest.
PackedEntries parse(std::string_view packed) {
    PackedEntries parsed;
    EXPECT_EQ(readPackedEntries(packed, "test.asz", parsed), "");
    return parsed;
}

class PackedSkinTest : public TempFolderTest {
protected:
    // Every path lies under the fixture's temporary root_, so treeOf(root_) can prove that nothing
    // was written elsewhere.
    fs::path skin() const { return root_ / "skin"; }
    fs::path dest() const { return root_ / "dest"; }
    fs::path asz() const { return root_ / "skin.asz"; }
};

// --- Writing ---------------------------------------------------------------------

TEST_F(PackedSkinTest, MinimalSkinPacksDescriptionThenMasterImageAtLevelSeven) {
    const std::string options = "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n";
    // 5000 bytes whose compressed form depends on the level, so the byte comparison below can tell
    // level 7 from the others.
    const std::string master = levelSensitiveContent(5000, 1);
    write("skin/Options.dat", options);
    write("skin/Master.bmp", master);
    write("skin/Other.bmp", "not named by any value");

    ASSERT_EQ(kvPackDir(skin(), asz()), "");
    // The streams must be zlib's own at level 7, which differs from its neighbours here.
    for (int level : {1, 6, 8, 9})
        ASSERT_NE(zlibStream(master, 7), zlibStream(master, level)) << level;
    // The description comes first under its upper-case name, then the master image; Other.bmp and
    // any preview block are absent.
    const std::string expected = packedBytes({{"OPTIONS.DAT", options}, {"MASTER.BMP", master}});
    EXPECT_EQ(fileBytes(asz()), expected);
}

TEST_F(PackedSkinTest, CollectsFilesByTheRules) {
    // A font outside the skin folder, named in FontFile2 by its absolute path.
    const std::string fontOutside = write("fonts/Abs.ttf", "outside font").string();
    write("skin/Options.dat", "[GLOBALINFO]\n"
                              "MASTERBITMAP=MASTER.BMP\n"
                              "PREVIEW=PREVIEW.PNG\n"
                              "FontCount=3\n"
                              "FontFile0=Fonts\\Skin.ttf\n"
                              "FontFile1=missing.otf\n"
                              "FontFile2=" + fontOutside + "\n"
                              "[BUTTON]\n"
                              "TEXTURE=Button.bmp\n"
                              "GLYPH=&ARROWS.PNG\n"
                              "EXTRA=A.DAT;PHOTO.JPG;DIR.BMP;.HIDDEN.BMP;SUB.BMP\n");
    const char* files[] = {"skin/A.dat",       "skin/unused.dat",   "skin/Master.bmp",     "skin/Button.bmp",
                           "skin/arrows.png",  "skin/ico_close.png", "skin/myICO_x.Png",   "skin/ICO_X.JPG",
                           "skin/Photo.JPG",   "skin/PREVIEW.PNG",   "skin/.hidden.bmp",   "skin/sub/SUB.BMP",
                           "skin/Fonts/Skin.ttf", "skin/notes.txt"};
    for (const char* f : files)
        write(f, std::string("content of ") + f);
    // A folder named dir.bmp matches the DIR.BMP value but is not collected because it is not a
    // file; .HIDDEN.BMP, SUB.BMP, unused.dat and notes.txt are left out too.
    fs::create_directories(skin() / "dir.bmp");

    const std::vector<std::string> expected = {
        "A.DAT",       "OPTIONS.DAT",     // ".dat" first, sorted
        "MASTER.BMP",                     // Button.bmp: the value names it in mixed case only
        "ARROWS.PNG",  "ICO_CLOSE.PNG", "MYICO_X.PNG", // PREVIEW.PNG is the preview
        "PHOTO.JPG",                      // ICO_X.JPG: icons must end in PNG
        "Fonts\\Skin.ttf", "missing.otf", fontOutside, // fonts as listed, last
    };
    // Icon files are found on disk by name, as ico_close.png and myICO_x.Png show, and are listed
    // upper-cased; the & before ARROWS.PNG is dropped, and fonts keep their listed spelling even
    // when the file is missing.
    std::string optionsBytes = fileBytes(skin() / "Options.dat");
    const SkinDocument doc = SkinDocument::fromBytes(optionsBytes, common::NameMatch::IgnoreCase);
    EXPECT_EQ(collectSkinFiles(skin(), doc), expected);
    // Listed as the description names it, but only files of the skin folder are packed.
    EXPECT_NE(kvPackDir(skin(), asz()).find(fontOutside), std::string::npos);
    EXPECT_FALSE(fs::exists(asz()));

    // Dropping the last entry, the outside font, leaves a list that kvCompressFiles accepts; the
    // preview goes in as a separate argument.
    std::vector<std::string> inside = expected;
    inside.pop_back();
    ASSERT_EQ(kvCompressFiles(skin(), inside, "PREVIEW.PNG", asz()), "");
    const std::string packed = fileBytes(asz());
    const PackedEntries parsed = parse(packed);
    std::vector<std::string> written = inside;
    // missing.otf has no file, so it is skipped rather than failing the pack.
    written.erase(std::find(written.begin(), written.end(), "missing.otf"));
    EXPECT_EQ(entryNames(parsed), written);
    const std::map<std::string, fs::path> onDisk = {
        {"A.DAT", "A.dat"}, {"OPTIONS.DAT", "Options.dat"}, {"MASTER.BMP", "Master.bmp"},
        {"ARROWS.PNG", "arrows.png"}, {"ICO_CLOSE.PNG", "ico_close.png"}, {"MYICO_X.PNG", "myICO_x.Png"},
        {"PHOTO.JPG", "Photo.JPG"}, {"Fonts\\Skin.ttf", "Fonts/Skin.ttf"}};
    for (const PackedEntry& e : parsed.entries) {
        SCOPED_TRACE(e.name);
        // Each entry holds the bytes of its file on disk, whatever the case of its stored name.
        EXPECT_EQ(e.content, fileBytes(skin() / onDisk.at(e.name)));
    }
    std::string png;
    ASSERT_TRUE(readPackedPreview(packed, png));
    EXPECT_EQ(png, fileBytes(skin() / "PREVIEW.PNG"));
    // parsed.end is where the entries stop; the preview block must follow at once and end the
    // file.
    EXPECT_EQ(packed.substr(parsed.end), previewBlock(png));
}

TEST_F(PackedSkinTest, EntryNamesAreStoredInWindows1252) {
    write("skin/OPTIONS.DAT", "[GLOBALINFO]\nMASTERBITMAP=\xC3\x84RGER.BMP\n"); // UTF-8 "ÄRGER.BMP"
    write("skin/\xC3\x84rger.bmp", "image");
    ASSERT_EQ(kvPackDir(skin(), asz()), "");
    const std::string packed = fileBytes(asz());
    // The length prefix of 9 counts Ä as the single Windows-1252 byte 0xC4; reading turns it back
    // into the two UTF-8 bytes.
    EXPECT_NE(packed.find(u32(9) + "\xC4RGER.BMP"), std::string::npos);
    EXPECT_EQ(entryNames(parse(packed)), (std::vector<std::string>{"OPTIONS.DAT", "\xC3\x84RGER.BMP"}));
}

TEST_F(PackedSkinTest, PackingReportsFoldersThatCannotBePacked) {
    write("empty/readme.txt", "no description here");
    // A missing folder is reported by its path, and a folder without a description by naming
    // Options.dat; neither leaves an output file.
    EXPECT_NE(kvPackDir(root_ / "missing", asz()).find((root_ / "missing").string()), std::string::npos);
    EXPECT_NE(kvPackDir(root_ / "empty", asz()).find("Options.dat"), std::string::npos);
    EXPECT_FALSE(fs::exists(asz()));
}

// A description handed over must not make the packer take other files of the machine
// into a file that is then published.
TEST_F(PackedSkinTest, PacksOnlyFilesInsideTheSkinFolder) {
    const std::string secret = write("home/.ssh/id_rsa", "private key").string();
    write("skin/Master.bmp", "master");
    write("skin/Fonts/Skin.ttf", "font");
    write("skinny/Other.ttf", "a sibling folder whose name starts alike");
    // These links check that paths are judged after following links, and that skinny, a sibling
    // whose path begins like skin's, still counts as outside.
    fs::create_symlink(secret, skin() / "Key.ttf");
    fs::create_symlink(root_ / "skinny" / "Other.ttf", skin() / "Sibling.ttf");
    fs::create_directory_symlink(root_ / "home", skin() / "Home");
    fs::create_symlink(skin() / "Master.bmp", skin() / "Inner.bmp"); // inside: fine
    struct Case {
        const char* label;
        std::string globalInfo; // GLOBALINFO lines after MASTERBITMAP
        std::string refusedEntry; // empty: packs
    };
    // Each accepted case packs three entries: the description, MASTER.BMP and the named font; a
    // path through .. is refused even when it would lead back inside.
    const Case cases[] = {
        {"absolute font", "FontCount=1\nFontFile0=" + secret + "\n", secret},
        {"absolute, Windows separators", "FontCount=1\nFontFile0=\\etc\\passwd\n", "\\etc\\passwd"},
        {"drive name", "FontCount=1\nFontFile0=C:\\Windows\\Fonts\\a.ttf\n", "C:\\Windows\\Fonts\\a.ttf"},
        {"parent folder", "FontCount=1\nFontFile0=../home/.ssh/id_rsa\n", "../home/.ssh/id_rsa"},
        {"parent folder in the middle", "FontCount=1\nFontFile0=Fonts\\..\\Master.bmp\n", "Fonts\\..\\Master.bmp"},
        {"link into a folder of a like name", "FontCount=1\nFontFile0=Sibling.ttf\n", "Sibling.ttf"},
        {"link to a file outside", "FontCount=1\nFontFile0=Key.ttf\n", "Key.ttf"},
        {"folder link leading out", "FontCount=1\nFontFile0=Home\\.ssh\\id_rsa\n", "Home\\.ssh\\id_rsa"},
        {"preview outside", "PREVIEW=" + secret + "\n", secret},
        {"font in a subfolder", "FontCount=1\nFontFile0=Fonts\\Skin.ttf\n", ""},
        {"link inside the folder", "FontCount=1\nFontFile0=Inner.bmp\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        write("skin/Options.dat", "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n" + c.globalInfo);
        // Each case starts without an output file, so the exists() check below reflects this case
        // only.
        fs::remove(asz());
        const std::string error = kvPackDir(skin(), asz());
        if (c.refusedEntry.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(parse(fileBytes(asz())).entries.size(), 3u);
            continue;
        }
        // The error quotes the entry as written in the description, not its resolved path.
        EXPECT_TRUE(error.starts_with("Cannot pack the skin folder \"" + skin().string() + "\": the entry \"" +
                                      c.refusedEntry + "\" "))
            << error;
        EXPECT_FALSE(fs::exists(asz()));
    }
}

TEST_F(PackedSkinTest, PackingNeverWritesTwoEntriesOfOneFileName) {
    write("skin/Master.bmp", "master");
    write("skin/Skin.ttf", "font");
    write("skin/A/Same.ttf", "first");
    write("skin/B/Same.ttf", "second");
    write("skin/Preview.png", "picture");
    struct Case {
        const char* label;
        std::string globalInfo;
        std::vector<std::string> entries; // empty: refused
        std::string refusal = {};
    };
    // Names are compared without regard to case, so a font listed twice keeps its first spelling;
    // a value repeating the preview's name adds no entry, because the preview goes into its own
    // block.
    const Case cases[] = {
        {"one font named twice", "FontCount=2\nFontFile0=Skin.ttf\nFontFile1=SKIN.TTF\n",
         {"OPTIONS.DAT", "MASTER.BMP", "Skin.ttf"}},
        {"the preview in upper case elsewhere", "PREVIEW=Preview.png\nNOTE=PREVIEW.PNG\n", {"OPTIONS.DAT", "MASTER.BMP"}},
        {"two files that unpack as one", "FontCount=2\nFontFile0=A\\Same.ttf\nFontFile1=B\\Same.ttf\n", {},
         "\"A\\Same.ttf\" and \"B\\Same.ttf\" are two files that would unpack as one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        write("skin/Options.dat", "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n" + c.globalInfo);
        fs::remove(asz());
        const std::string error = kvPackDir(skin(), asz());
        // A\Same.ttf and B\Same.ttf are different files on disk but unpack to one name, since
        // unpacking keeps only the last path part, so packing is refused.
        if (c.entries.empty()) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            EXPECT_FALSE(fs::exists(asz()));
            continue;
        }
        ASSERT_EQ(error, "");
        EXPECT_EQ(entryNames(parse(fileBytes(asz()))), c.entries);
        // What was packed unpacks again: no reader refuses it.
        EXPECT_TRUE(unpackSkinFile(asz(), dest()).ok());
        fs::remove_all(dest());
    }
}

// --- Reading ---------------------------------------------------------------------

TEST_F(PackedSkinTest, ReadsEntriesIntoTheConvertor) {
    // Six entries plus a preview; OPTIONS.DAT is taken apart from the rest, and \xC4 is the
    // Windows-1252 spelling of Ä.
    const std::string packed = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"},
                                            {"MASTER.BMP", sampleContent(70000, 2)},
                                            {"SKIN.TTF", "ttf"},
                                            {"Other.otf", "otf"},
                                            {"ICO_A.PNG", ""},
                                            {"\xC4RGER.JPG", "jpg"}},
                                           previewBlock("png bytes"));
    const fs::path file = write("x.asz", packed);
    TkvSkinConvertor fromFile;
    TkvSkinConvertor fromMemory;
    // The same bytes, read from a file and from memory, must give identical results.
    ASSERT_EQ(readPackedSkinFile(file, fromFile), "");
    ASSERT_EQ(readPackedSkin(packed, "built-in", fromMemory), "");
    for (const TkvSkinConvertor* skin : {&fromFile, &fromMemory}) {
        ASSERT_TRUE(skin->Options.has_value());
        EXPECT_EQ(*skin->Options, "[GLOBALINFO]\n");
        // FileCount counts the five entries besides OPTIONS.DAT; the preview block is not a file.
        EXPECT_EQ(skin->FileCount, 5);
        ASSERT_EQ(skin->Files.size(), 5u);
        const struct {
            const char* name;
            TkvFileType type;
            std::size_t size;
        } expected[] = {{"MASTER.BMP", ftBmp, 70000}, {"SKIN.TTF", ftFont, 3}, {"Other.otf", ftFont, 3},
                        {"ICO_A.PNG", ftOther, 0}, {"\xC3\x84RGER.JPG", ftOther, 3}};
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(skin->Files[i].Name, expected[i].name);
            EXPECT_EQ(skin->Files[i].FileType, expected[i].type);
            EXPECT_EQ(skin->Files[i].Stream.size(), expected[i].size);
        }
    }
    EXPECT_EQ(fromFile.Files[0].Stream, sampleContent(70000, 2));

    // Clear returns the convertor to its empty state: no description, no files and a count of
    // zero.
    fromFile.Clear();
    EXPECT_FALSE(fromFile.Options.has_value());
    EXPECT_TRUE(fromFile.Files.empty());
    EXPECT_EQ(fromFile.FileCount, 0);
}

TEST_F(PackedSkinTest, EmptyPackHasNoDescriptionAndNoFiles) {
    TkvSkinConvertor skin;
    // The magic plus a count of zero is a complete, valid pack.
    ASSERT_EQ(readPackedSkin(std::string("VNzf") + u32(0), "empty", skin), "");
    EXPECT_FALSE(skin.Options.has_value());
    EXPECT_TRUE(skin.Files.empty());
    EXPECT_EQ(skin.FileCount, 0);
}

TEST_F(PackedSkinTest, FindsThePreviewWithoutParsingEntries) {
    const std::string entries = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\nPREVIEW=P.PNG\n"}});
    struct Case {
        const char* label;
        std::string packed;
        std::optional<std::string> png;
    };
    // The previewimg tag is followed by a 4-byte length; the last two cases give only 2 of those 4
    // bytes, or 5 of 10 declared picture bytes.
    const Case cases[] = {
        {"after the entries", entries + previewBlock("\x89PNG data"), "\x89PNG data"},
        {"empty picture", entries + previewBlock(""), ""},
        // The reader of the picture does not parse entries, so damage there is no concern.
        {"behind damaged entries", std::string("VNzf") + u32(7) + "junk" + previewBlock("abc"), "abc"},
        {"none", entries, std::nullopt},
        {"length cut off", entries + "previewimg" + "\x05\x00", std::nullopt},
        {"picture cut short", entries + "previewimg" + u32(10) + "12345", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The sentinel text shows that readPackedPreview leaves its output unchanged when it finds
        // no picture.
        std::string png = "left alone";
        EXPECT_EQ(readPackedPreview(c.packed, png), c.png.has_value());
        EXPECT_EQ(png, c.png.value_or("left alone"));
        std::string fromFile;
        EXPECT_EQ(readPackedPreviewFile(write("p.asz", c.packed), fromFile), c.png.has_value());
        EXPECT_EQ(fromFile, c.png.value_or(""));
    }
    std::string png;
    // A file that does not exist simply yields false.
    EXPECT_FALSE(readPackedPreviewFile(root_ / "missing.asz", png));
}

TEST_F(PackedSkinTest, WrongMagicIsRejectedByReaderAndUnpacker) {
    const std::string body = u32(0);
    // The empty and three-byte inputs are too short to hold the magic; the others have four bytes
    // that differ from VNzf, in letters, in case alone, or as a zip header.
    for (const std::string& head : {std::string(""), std::string("VNz"), std::string("VNzg") + body,
                                    std::string("vnzf") + body, std::string("PK\x03\x04") + body}) {
        SCOPED_TRACE(head);
        TkvSkinConvertor skin;
        skin.FileCount = 42;
        EXPECT_EQ(readPackedSkin(head, "x", skin), "Loaded data is not a packed Vorin file");
        EXPECT_EQ(skin.FileCount, 42); // untouched on failure
        const fs::path file = write("bad.asz", head);
        // The unpacker words its message differently from the reader, names the file's path, and
        // never creates the destination.
        EXPECT_EQ(unpackSkinFile(file, dest()).error, file.string() + " is not packed Vorin file");
        EXPECT_FALSE(fs::exists(dest()));
    }
}

// --- Damaged input ---------------------------------------------------------------

TEST_F(PackedSkinTest, TruncatedFilesFailCleanlyAtEveryCut) {
    // Three entries and a preview; cutting at every byte checks each length, name and stream
    // boundary.
    const std::vector<Entry> entries = {{"OPTIONS.DAT", "[GLOBALINFO]\nPREVIEW=PREVIEW.PNG\n"},
                                        {"MASTER.BMP", sampleContent(3000, 3)},
                                        {"ICO_A.PNG", "icon"}};
    const std::string packed = packedBytes(entries, previewBlock("picture"));
    const std::size_t entriesEnd = parse(packed).end;
    // Where each entry starts, to check that the message names the right one.
    std::vector<std::size_t> starts = {8};
    // Starts begin at 8, after the magic and the count, and each one adds the full bytes of the
    // entry before it.
    for (const Entry& e : entries)
        starts.push_back(starts.back() + entryBytes(e).size());

    for (std::size_t cut = 0; cut < packed.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string cutShort = packed.substr(0, cut);
        TkvSkinConvertor skin;
        const std::string error = readPackedSkin(cutShort, "cut.asz", skin);
        const UnpackResult unpacked = unpackSkin(cutShort, "cut.asz", dest());
        if (cut < entriesEnd) {
            EXPECT_FALSE(error.empty());
            // Three entries need 48 bytes at the least; shorter files fail on the count.
            const std::size_t entry = std::upper_bound(starts.begin(), starts.end(), cut) - starts.begin();
            const std::string names = cut < 8        ? "cut.asz: the file ends before the entry count"
                                      : cut < 8 + 48 ? "cut.asz: 3 entries are declared"
                                                     : "cut.asz: entry " + std::to_string(entry) + " of 3";
            // Below 4 bytes the magic itself is incomplete, and the WrongMagic test shows that
            // this gives the not-a-packed-file message instead.
            if (cut >= 4) {
                EXPECT_TRUE(error.starts_with(names)) << error;
            }
            EXPECT_FALSE(unpacked.ok());
        } else {
            // The entries are whole; only the preview block is cut.
            EXPECT_EQ(error, "");
            // The reader succeeds whatever is cut from the preview; the unpacker accepts up to
            // nine bytes of the 10-byte previewimg tag, but fails once the whole tag is present
            // without a complete length and picture.
            EXPECT_EQ(unpacked.ok(), cut < entriesEnd + 10) << unpacked.error;
        }
        if (!unpacked.ok()) {
            // A failed unpack must leave nothing in dest.
            EXPECT_TRUE(treeOf(dest()).empty());
        }
        std::error_code ignored;
        fs::remove_all(dest(), ignored);
    }
}

// The file really holds every declared entry, so only the count limit can refuse it.
std::string manyEmptyEntries(std::uint32_t count) {
    const std::string empty = entryBytes({"E", ""});
    std::string out = "VNzf" + u32(count);
    for (std::uint32_t i = 0; i < count; ++i)
        out += empty;
    return out;
}

TEST_F(PackedSkinTest, DamagedStreamsAndLyingHeadersFailWithoutWriting) {
    const std::string content = sampleContent(2000, 4);
    const std::string options = "[GLOBALINFO]\n";
    const std::string good = packedBytes({{"OPTIONS.DAT", options}, {"MASTER.BMP", content}});
    // Start of MASTER.BMP's zlib stream: 8 for the magic and count, the first entry, then 4 for
    // the name length, 10 for the name and a further 4-byte field.
    const std::size_t stream = 8 + entryBytes({"OPTIONS.DAT", options}).size() + 4 + 10 + 4;
    // Copies the good file with one byte set; since no preview follows, the file's last byte is
    // the last byte of MASTER.BMP's stream check value.
    auto changed = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Rebuilds the file with MASTER.BMP declaring size while holding body, which defaults to the
    // 2000-byte sample.
    auto withSize = [&](std::uint32_t size, std::string body = {}) {
        if (body.empty())
            body = content;
        return packedBytes({{"OPTIONS.DAT", options}, {"MASTER.BMP", body, size}});
    };
    struct Case {
        const char* label;
        std::string packed;
        std::string message;
    };
    // stream + 2 is the first deflate byte after zlib's two-byte header; kMaxEntrySize is more
    // than the few remaining bytes can inflate to; a count of 4294967295 is checked against the
    // file's length, and a 1000-byte name has only 31 bytes left after it.
    const Case cases[] = {
        {"bad zlib header", changed(stream, 0x77), "entry 2 of 2 (\"MASTER.BMP\"): its compressed content is damaged"},
        {"bad check value", changed(good.size() - 1, char(good.back() ^ 1)), "its compressed content is damaged"},
        {"bad deflate data", changed(stream + 2, char(0xFF)), "its compressed content is damaged"},
        {"size one too big", withSize(2001), "its content inflates to 2000 bytes, not the declared 2001"},
        {"size one too small", withSize(1999), "inflates to more than the declared 1999 bytes"},
        // Ten MiB of zeros stopped one byte past the declared size, not inflated whole.
        {"size far too small", withSize(1000, std::string(10 << 20, '\0')), "more than the declared 1000 bytes"},
        {"size over the limit", withSize(0xFFFFFFFFu), "declared size of 4294967295 bytes is over the limit"},
        {"size beyond any ratio", withSize(kMaxEntrySize), "bytes left in the file can inflate to"},
        {"count beyond the file", std::string("VNzf") + u32(0xFFFFFFFFu) + good.substr(8),
         "4294967295 entries are declared"},
        {"count over the limit", manyEmptyEntries(kMaxEntryCount + 1),
         "10001 entries are declared, over the limit of 10000"},
        {"name beyond the file", std::string("VNzf") + u32(1) + u32(1000) + "OPTIONS.DAT" + std::string(20, 'x'),
         "entry 1 of 1: the file ends inside its name of 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TkvSkinConvertor skin;
        const std::string error = readPackedSkin(c.packed, "damaged.asz", skin);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Every message starts with the given display name and a colon.
        EXPECT_TRUE(error.starts_with("damaged.asz: ")) << error;
        const UnpackResult unpacked = unpackSkin(c.packed, "damaged.asz", dest());
        // The unpacker must return the reader's message word for word and must not create dest.
        EXPECT_EQ(unpacked.error, error);
        EXPECT_FALSE(fs::exists(dest()));
    }
}

TEST_F(PackedSkinTest, TheInflatedTotalOfAWholeFileIsBounded) {
    // The entries inflate to 1000, 1000 and 1 bytes, so the running total after entry 3 is 2001: a
    // limit of 2001 passes, and 2000 fails at B.BMP, with OPTIONS.DAT counted too.
    const std::string packed =
        packedBytes({{"OPTIONS.DAT", std::string(1000, 'o')}, {"A.BMP", std::string(1000, 'a')}, {"B.BMP", "b"}});
    for (std::uint64_t limit : {std::uint64_t(2001), std::uint64_t(2000)}) {
        SCOPED_TRACE(limit);
        PackedEntries parsed;
        const std::string error = readPackedEntries(packed, "big.asz", parsed, limit);
        // The empty fourth argument and the same limit go to unpackSkin, so both paths enforce one
        // bound.
        const UnpackResult unpacked = unpackSkin(packed, "big.asz", dest(), {}, limit);
        if (limit == 2001) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(unpacked.ok()) << unpacked.error;
        } else {
            EXPECT_EQ(error, "big.asz: entry 3 of 3 (\"B.BMP\"): the entries up to this one hold 2001 bytes, "
                             "over the limit of 2000 bytes for a whole skin");
            EXPECT_EQ(unpacked.error, error);
            EXPECT_FALSE(fs::exists(dest()));
        }
        std::error_code ignored;
        fs::remove_all(dest(), ignored);
    }
    EXPECT_EQ(treeOf(root_), std::set<std::string>{}); // no staging folder left behind
}

// --- Unpacking -------------------------------------------------------------------

TEST_F(PackedSkinTest, UnpacksStoredNamesAndThePreview) {
    const std::string options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nPREVIEW=Preview.png\n";
    const std::string packed = packedBytes({{"OPTIONS.DAT", options}, {"MASTER.BMP", "bmp"}, {"ICO_A.PNG", "png"}},
                                           previewBlock("picture"));
    // An older MASTER.BMP in dest is overwritten by the entry.
    write("dest/MASTER.BMP", "old master");
    const UnpackResult result = unpackSkinFile(write("s.asz", packed), dest());
    ASSERT_TRUE(result.ok()) << result.error;
    // written lists the entries in stored order, then the preview under the name that PREVIEW
    // gives, in that name's case.
    EXPECT_EQ(result.written, (std::vector<std::string>{"OPTIONS.DAT", "MASTER.BMP", "ICO_A.PNG", "Preview.png"}));
    EXPECT_EQ(treeOf(dest()), (std::set<std::string>{"OPTIONS.DAT", "MASTER.BMP", "ICO_A.PNG", "Preview.png"}));
    EXPECT_EQ(fileBytes(dest() / "OPTIONS.DAT"), options);
    EXPECT_EQ(fileBytes(dest() / "MASTER.BMP"), "bmp");
    EXPECT_EQ(fileBytes(dest() / "Preview.png"), "picture");

    // Without a PREVIEW name the block has nowhere to go.
    fs::remove_all(dest());
    // Without a PREVIEW value the block is dropped, and unpacking still succeeds.
    const std::string nameless = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}}, previewBlock("picture"));
    ASSERT_TRUE(unpackSkin(nameless, "n.asz", dest()).ok());
    EXPECT_EQ(treeOf(dest()), (std::set<std::string>{"OPTIONS.DAT"}));
}

TEST_F(PackedSkinTest, APreviewSurvivesARoundTripWhenAnotherDatFileSortsFirst) {
    // "ABOUT.DAT" is packed before "OPTIONS.DAT"; the preview name lives in the latter.
    write("skin/Options.dat", "[GLOBALINFO]\nPREVIEW=PREVIEW.PNG\nNOTES=ABOUT.DAT\n");
    // ABOUT.DAT's own PREVIEW line names WRONG.PNG; only OPTIONS.DAT decides where the picture
    // goes, so WRONG.PNG must not appear.
    write("skin/ABOUT.DAT", "[NOTES]\nPREVIEW=WRONG.PNG\n");
    write("skin/PREVIEW.PNG", "picture");
    ASSERT_EQ(kvPackDir(root_ / "skin", root_ / "s.asz"), "");
    const UnpackResult result = unpackSkinFile(root_ / "s.asz", dest());
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written.front(), "ABOUT.DAT");
    EXPECT_EQ(treeOf(dest()), (std::set<std::string>{"ABOUT.DAT", "OPTIONS.DAT", "PREVIEW.PNG"}));
    EXPECT_EQ(fileBytes(dest() / "PREVIEW.PNG"), "picture");
}

TEST_F(PackedSkinTest, UnpackWritesOnlyInsideTheDestination) {
    const fs::path deep = dest() / "a" / "b";
    const std::string absolute = (root_ / "outside" / "abs").string();
    const std::string packed =
        packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\nPREVIEW=../../preview.png\n"},
                     {"../../evil", "1"},
                     {absolute, "2"},
                     {"C:\\x", "3"},
                     {"a/b", "4"},
                     {"..", "5"},
                     {".", "6"},
                     {"", "7"},
                     {"dir\\..", "8"}},
                    previewBlock("picture"));
    // Names are cut to their last part after either separator; a name whose last part is empty, .
    // or .. is refused and skipped, yet the unpack as a whole succeeds.
    const UnpackResult result = unpackSkin(packed, "hostile.asz", deep);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.refused, (std::vector<std::string>{"..", ".", "", "dir\\.."}));
    using Renamed = std::vector<std::pair<std::string, std::string>>;
    // renamed pairs each original name with its reduced one, entries first in stored order and the
    // preview name last.
    EXPECT_EQ(result.renamed, (Renamed{{"../../evil", "evil"}, {absolute, "abs"}, {"C:\\x", "x"}, {"a/b", "b"},
                                       {"../../preview.png", "preview.png"}}));
    EXPECT_EQ(treeOf(deep), (std::set<std::string>{"OPTIONS.DAT", "evil", "abs", "x", "b", "preview.png"}));
    EXPECT_EQ(fileBytes(deep / "abs"), "2");
    // Nothing beside the destination: only its own folders exist above it.
    std::set<std::string> everything = {"dest", "dest/a", "dest/a/b"};
    for (const std::string& name : treeOf(deep))
        everything.insert("dest/a/b/" + name);
    EXPECT_EQ(treeOf(root_), everything);
}

// Which of two entries of one file a reader takes, and which one the unpacked folder
// keeps, could differ: the packed file and its folder would show different skins.
TEST_F(PackedSkinTest, EntriesOfOneFileNameAreRefusedByReaderAndUnpackerAlike) {
    const std::string options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n";
    struct Case {
        const char* label;
        std::vector<Entry> entries;
        std::string message;
    };
    // Names clash when they match ignoring ASCII case after reduction to the last path part; the
    // message names both entries in UTF-8.
    const Case cases[] = {
        {"same name twice", {{"OPTIONS.DAT", options}, {"MASTER.BMP", "a"}, {"MASTER.BMP", "b"}},
         "entry 3 of 3 (\"MASTER.BMP\"): it names the same file as entry 2 (\"MASTER.BMP\")"},
        {"names differing in case", {{"OPTIONS.DAT", options}, {"options.dat", "[GLOBALINFO]\nAUTHOR=Other\n"}},
         "entry 2 of 2 (\"options.dat\"): it names the same file as entry 1 (\"OPTIONS.DAT\")"},
        {"a name in a folder", {{"OPTIONS.DAT", options}, {"MASTER.BMP", "a"}, {"..\\Master.bmp", "b"}},
         "entry 3 of 3 (\"..\\Master.bmp\"): it names the same file as entry 2 (\"MASTER.BMP\")"},
        {"non-ASCII names", {{"OPTIONS.DAT", options}, {"\xC4RGER.BMP", "a"}, {"\xC4rger.bmp", "b"}},
         "entry 3 of 3 (\"\xC3\x84rger.bmp\"): it names the same file as entry 2 (\"\xC3\x84RGER.BMP\")"},
    };
    // An existing dest/OPTIONS.DAT must survive each refused unpack unchanged, and nothing else
    // may appear under root_.
    write("dest/OPTIONS.DAT", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string packed = packedBytes(c.entries);
        TkvSkinConvertor skin;
        const std::string error = readPackedSkin(packed, "twice.asz", skin);
        EXPECT_EQ(error, "twice.asz: " + c.message);
        EXPECT_EQ(unpackSkin(packed, "twice.asz", dest()).error, error);
        EXPECT_EQ(treeOf(root_), (std::set<std::string>{"dest", "dest/OPTIONS.DAT"}));
    }
    // Letters outside ASCII differ in case as they are: no file system here folds them.
    TkvSkinConvertor skin;
    // In Windows 1252 these two names differ only in the case of a letter outside ASCII, so the
    // reader accepts both.
    EXPECT_EQ(readPackedSkin(packedBytes({{"\xE4.BMP", "a"}, {"\xC4.BMP", "b"}}), "x.asz", skin), "");

    // The preview picture takes the name the description gives it: not an entry's.
    const std::string previewed = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\nPREVIEW=master.bmp\n"},
                                               {"MASTER.BMP", "a"}}, previewBlock("picture"));
    // master.bmp matches MASTER.BMP ignoring case, so the unpack is refused before anything is
    // written.
    EXPECT_EQ(unpackSkin(previewed, "p.asz", dest()).error,
              "p.asz: the preview picture \"master.bmp\" names the same file as the entry \"MASTER.BMP\"");
    EXPECT_EQ(fileBytes(dest() / "OPTIONS.DAT"), "old");
}

TEST_F(PackedSkinTest, UnpackingIntoAFolderKeepsWhatNoEntryReplaces) {
    write("dest/Options.dat", "old description, another spelling");
    write("dest/MASTER.BMP", "old master");
    write("dest/notes.txt", "the user's notes");
    write("dest/Work/draft.bmp", "a draft");
    // A relative link beside the files, and dest set to mode 0750; unpacking must keep both.
    fs::create_symlink("notes.txt", dest() / "link.txt");
    fs::permissions(dest(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const std::string packed = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}, {"MASTER.BMP", "new master"}});
    const UnpackResult result = unpackSkin(packed, "s.asz", dest());
    ASSERT_TRUE(result.ok()) << result.error;
    // (treeOf names a link by its target.)
    EXPECT_EQ(treeOf(root_), (std::set<std::string>{"dest", "dest/OPTIONS.DAT", "dest/MASTER.BMP", "dest/notes.txt",
                                                    "dest/Work", "dest/Work/draft.bmp"}));
    // Options.dat is replaced by OPTIONS.DAT as the same file ignoring case, while untouched
    // files, the subfolder and the link stay.
    EXPECT_EQ(fileBytes(dest() / "MASTER.BMP"), "new master");
    EXPECT_EQ(fileBytes(dest() / "Work" / "draft.bmp"), "a draft");
    EXPECT_EQ(fs::read_symlink(dest() / "link.txt"), "notes.txt");
    EXPECT_EQ(fs::status(dest()).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // A link to a folder unpacks into its target, which stays where it is.
    fs::rename(dest(), root_ / "real");
    // dest becomes a link to real; unpacking follows the link rather than replacing it.
    fs::create_directory_symlink("real", dest());
    ASSERT_TRUE(unpackSkin(packedBytes({{"ICO_A.PNG", "icon"}}), "i.asz", dest()).ok());
    EXPECT_TRUE(fs::is_symlink(dest()));
    EXPECT_EQ(fileBytes(root_ / "real" / "ICO_A.PNG"), "icon");
    EXPECT_EQ(fileBytes(root_ / "real" / "notes.txt"), "the user's notes");
}

TEST_F(PackedSkinTest, UnpackReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path victim = write("victim.txt", "keep me");
    fs::create_directories(dest());
    // OPTIONS.DAT starts as a link to a file outside dest.
    fs::create_symlink(victim, dest() / "OPTIONS.DAT");
    const std::string packed = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}});
    ASSERT_TRUE(unpackSkin(packed, "l.asz", dest()).ok());
    // The victim keeps its content, and the entry is written as a plain file in the link's place.
    EXPECT_EQ(fileBytes(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(dest() / "OPTIONS.DAT"));
    EXPECT_EQ(fileBytes(dest() / "OPTIONS.DAT"), "[GLOBALINFO]\n");
}

TEST_F(PackedSkinTest, AFailedUnpackLeavesTheOldFolderAsItWas) {
    write("dest/OPTIONS.DAT", "old description");
    // A folder where MASTER.BMP must go makes the second entry fail, and OPTIONS.DAT, which comes
    // first, must not be replaced either.
    fs::create_directories(dest() / "MASTER.BMP");
    const std::string packed = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}, {"MASTER.BMP", "bmp"}});
    const UnpackResult result = unpackSkin(packed, "s.asz", dest());
    EXPECT_EQ(result.error, "Cannot write \"" + (dest() / "MASTER.BMP").string() + "\": a folder of that name exists");
    EXPECT_EQ(fileBytes(dest() / "OPTIONS.DAT"), "old description");
    EXPECT_EQ(treeOf(root_), (std::set<std::string>{"dest", "dest/OPTIONS.DAT", "dest/MASTER.BMP"}));

    // The caller may still say no once everything is inflated; nothing is replaced then.
    fs::remove(dest() / "MASTER.BMP");
    // The fourth argument is asked after inflating; returning false sets abandoned and leaves dest
    // as it was.
    const UnpackResult abandoned = unpackSkin(packed, "s.asz", dest(), [] { return false; });
    EXPECT_TRUE(abandoned.abandoned);
    EXPECT_EQ(fileBytes(dest() / "OPTIONS.DAT"), "old description");
    EXPECT_EQ(treeOf(root_), (std::set<std::string>{"dest", "dest/OPTIONS.DAT"}));
}

TEST_F(PackedSkinTest, UnpacksNamesOfTheLongestAFolderTakes) {
    // 251 + 4 = 255 bytes, the longest single name that common file systems allow.
    const std::string longest = std::string(251, 'L') + ".BMP";
    const std::string packed = packedBytes({{"OPTIONS.DAT", "[GLOBALINFO]\n"}, {longest, "bmp"}});
    const UnpackResult result = unpackSkin(packed, "s.asz", dest());
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(fileBytes(dest() / longest), "bmp");
}

// --- Built-in skins --------------------------------------------------------------

TEST_F(PackedSkinTest, ExtractsBuiltInSkinsWithTheirMessages) {
    // A plain file named a-file stands where one case wants a folder.
    write("a-file", "in the way");
    InternalSkins builtIn;
    builtIn.skins = {{"Plain", packedBytes({{"OPTIONS.DAT", "plain"}})},
                     {"Dark", packedBytes({{"OPTIONS.DAT", "dark"}})}};
    const std::string root = root_.string();
    struct Case {
        const char* label;
        std::function<std::string()> call;
        std::string message;
        std::optional<std::string> file; // written, with the skin's packed bytes
        std::size_t skin = 0;
        bool makesFolder = false;
    };
    // ExtractByIndex writes "<name> extracted.asz" holding the skin's packed bytes; it creates one
    // missing folder level but not two, and its error is the folder path with a trailing separator
    // followed by " directory creation error.". ExtractInternalSkin needs the folder to exist and
    // matches the name only in its own case.
    const Case cases[] = {
        {"by index into a folder", [&] { return builtIn.ExtractByIndex(1, root_); }, "",
         root + "/Dark extracted.asz", 1},
        {"by index creates one level", [&] { return builtIn.ExtractByIndex(0, root_ / "new"); }, "",
         root + "/new/Plain extracted.asz", 0, true},
        {"by index, two levels missing", [&] { return builtIn.ExtractByIndex(0, root_ / "x" / "y"); },
         root + "/x/y/ directory creation error.", std::nullopt},
        {"by index, trailing separator kept", [&] { return builtIn.ExtractByIndex(0, root + "/x/y/"); },
         root + "/x/y/ directory creation error.", std::nullopt},
        {"by index, a file in the way", [&] { return builtIn.ExtractByIndex(0, root_ / "a-file"); },
         root + "/a-file/ directory creation error.", std::nullopt},
        {"by index out of range", [&] { return builtIn.ExtractByIndex(2, root_); }, "Skin does not exists.",
         std::nullopt},
        {"by name", [&] { return builtIn.ExtractInternalSkin("Plain", root_); }, "",
         root + "/Plain extracted.asz", 0},
        {"by name, folder missing", [&] { return builtIn.ExtractInternalSkin("Plain", root_ / "none"); },
         "Directory does not exists.", std::nullopt},
        {"by unknown name", [&] { return builtIn.ExtractInternalSkin("plain", root_); }, "Skin does not exists.",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::set<std::string> before = treeOf(root_);
        EXPECT_EQ(c.call(), c.message);
        if (c.file) {
            EXPECT_EQ(fileBytes(*c.file), builtIn.skins[c.skin].packedData);
            fs::remove(*c.file);
        }
        // Only the case that makes a folder adds an entry under root_, since each written file is
        // removed above.
        EXPECT_EQ(treeOf(root_).size(), before.size() + (c.makesFolder ? 1 : 0));
    }
}

} // namespace
} // namespace skin_format
