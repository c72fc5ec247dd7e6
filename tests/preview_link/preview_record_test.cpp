/*
 * Checks the fixed-size preview record that carries a skin name, a section name, a skins folder
 * and a description between editor and preview. packRecord puts each field at a fixed offset with
 * a closing zero. unpackRecord reads the bytes back and returns nothing for each malformed record
 * tried here. A description too long for its field travels whole in a tail after the record.
 * RecordPacker keeps one record and patches it change by change; after every step, including
 * refused and random ones, its bytes are compared with a fresh packRecord of the same data, after
 * descriptionText has turned bare line feeds into carriage return plus line feed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "preview-link/preview_record.h"

using namespace preview_link;

namespace {

// An empty section name, and a description whose lines already end in carriage return plus line
// feed, the form descriptionText produces.
TkvSkinEditorData sample() {
    return {"Daylight", "", "/home/u/skins/", "[GLOBALINFO]\r\nVERSION=16\r\n\r\n"};
}

// A non-empty error from packRecord is recorded as a failure without stopping the test, and the
// bytes are returned either way.
std::vector<std::uint8_t> packed(const TkvSkinEditorData& data) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(packRecord(data, bytes), "");
    return bytes;
}

} // namespace

TEST(PreviewRecord, PacksEachFieldAtItsOffsetAndUnpacksTheSame) {
    const auto bytes = packed(sample());
    // The offsets checked below give the layout: the name at 4 with 128 bytes, the section name at
    // 132 with 128, the folder at 260 with 512, and the description at 772. 40773 − 772 leaves
    // 40001 bytes for the description: 40000 of text plus its zero.
    ASSERT_EQ(bytes.size(), 40773u);
    // The first four bytes hold the magic value that unpackRecord checks; the case that changes
    // byte 3 shows the high bytes come last.
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xA4);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(std::memcmp(&bytes[4], "Daylight\0", 9), 0);
    // The empty section name holds only its closing zero.
    EXPECT_EQ(bytes[132], 0);
    EXPECT_EQ(std::memcmp(&bytes[260], "/home/u/skins/\0", 15), 0);
    EXPECT_EQ(std::memcmp(&bytes[772], "[GLOBALINFO]\r\n", 14), 0);
    // The description field is padded with zeros to its end, so a short text never reaches the
    // last byte.
    EXPECT_EQ(bytes.back(), 0);
    EXPECT_EQ(unpackRecord(bytes), sample());
}

TEST(PreviewRecord, TextsFillTheirFieldsUpToTheLastByteBeforeTheZero) {
    // Each text is one byte shorter than its field (128, 128, 512 and 40001), the longest that
    // still leaves room for the zero.
    TkvSkinEditorData full{std::string(127, 'n'), std::string(127, 's'), std::string(511, 'd'),
                           std::string(40000, 'x')};
    const auto bytes = packed(full);
    ASSERT_EQ(bytes.size(), kRecordSize);
    EXPECT_EQ(unpackRecord(bytes), full);
}

TEST(PreviewRecord, NamesAndFolderThatDoNotFitAreRefusedByName) {
    struct Case {
        TkvSkinEditorData data;
        const char* named;
    };
    // Each case overflows one field by a single byte, or puts a zero byte inside the description
    // where it would end the text early. The error must contain the given phrase.
    const Case cases[] = {
        {{std::string(128, 'n'), "", "/", ""}, "skin name"},
        {{"a", std::string(128, 's'), "/", ""}, "section name"},
        {{"a", "", std::string(512, 'd'), ""}, "skins folder"},
        {{"a", "", "/", std::string("x\0y", 3)}, "zero byte"},
    };
    for (const Case& c : cases) {
        // The vector starts non-empty, so the size check proves a refusal neither clears nor adds
        // to the caller's bytes.
        std::vector<std::uint8_t> bytes{1, 2, 3};
        const std::string error = packRecord(c.data, bytes);
        EXPECT_NE(error, "") << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(bytes.size(), 3u) << "a refused record leaves the output alone";
    }
}

TEST(PreviewRecord, ALongDescriptionTravelsWholeAfterTheRecord) {
    TkvSkinEditorData big = sample();
    // 40008 bytes, more than the 40000 the field can hold, so the whole text goes after the fixed
    // record instead of being cut.
    big.Data2 = std::string(40001, 'x') + "[END]\r\n";
    ASSERT_TRUE(descriptionNeedsTail(big.Data2));
    const auto bytes = packed(big);
    EXPECT_EQ(bytes.size(), kRecordSize + big.Data2.size());
    // An empty Data2 field together with bytes past kRecordSize marks the text as carried in the
    // tail.
    EXPECT_EQ(bytes[kData2Offset], 0) << "Data2 stays empty: nothing cut";
    EXPECT_EQ(unpackRecord(bytes), big);
    // Exactly 40000 bytes still fit in the field with its zero, so no tail is needed.
    EXPECT_FALSE(descriptionNeedsTail(std::string(40000, 'x')));
}

TEST(PreviewRecord, HostileRecordsAreIgnored) {
    const auto good = packed(sample());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Each case starts from a valid record and breaks one rule that unpackRecord checks: the exact
    // size, the magic value, a zero inside each fixed field, and a tail only beside an empty
    // Data2. The tail must also be too long for the field, hold no zero and stay within
    // kMaxDescriptionTail.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"wrong magic", [](auto& b) { b[1] = 0xA1; }},
        {"magic high bytes", [](auto& b) { b[3] = 1; }},
        {"skin name without its zero", [](auto& b) { std::memset(&b[kName1Offset], 'n', kName1Size); }},
        {"section name without its zero", [](auto& b) { std::memset(&b[kName2Offset], 's', kName2Size); }},
        {"folder without its zero", [](auto& b) { std::memset(&b[kData1Offset], 'd', kData1Size); }},
        {"description without its zero", [](auto& b) { std::memset(&b[kData2Offset], 'x', kData2Size); }},
        {"tail beside a filled Data2", [](auto& b) { b.insert(b.end(), 40001, 'x'); }},
        {"short tail", [](auto& b) { b[kData2Offset] = 0; b.push_back('x'); }},
        {"tail holding a zero",
         [](auto& b) {
             b[kData2Offset] = 0;
             b.insert(b.end(), 40001, 'x');
             // The zero lands inside the tail, near its end.
             b[b.size() - 5] = 0;
         }},
        {"tail beyond the bound",
         [](auto& b) {
             b[kData2Offset] = 0;
             // The tail is one byte longer than its bound.
             b.resize(kRecordSize + kMaxDescriptionTail + 1, 'x');
         }},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.spoil(bytes);
        EXPECT_FALSE(unpackRecord(bytes)) << c.what;
    }
}

TEST(PreviewRecord, DescriptionLinesEndWithCarriageReturnAndLineFeed) {
    // A bare line feed gains a carriage return; an existing carriage return plus line feed pair is
    // kept, not doubled.
    EXPECT_EQ(descriptionText("[A]\nK=1\r\n\n"), "[A]\r\nK=1\r\n\r\n");
    EXPECT_EQ(descriptionText("\n"), "\r\n");
    EXPECT_EQ(descriptionText(""), "");
}

// The kept record, patched from one change to the next, is byte for byte what packing each
// change afresh gives: no byte of an earlier, longer field or description is left behind.
TEST(PreviewRecord, AKeptRecordPatchedChangeByChangeEqualsOnePackedAfresh) {
    // Only bare line feeds, so each step must pack descriptionText of this rather than the raw
    // text.
    const std::string text = "[GLOBALINFO]\nAUTHOR=Someone\n[BUTTON]\nCOLOR=255\n";
    // 40008 bytes before conversion and more after it, so this description always lands in the
    // tail.
    const std::string longText = std::string(40001, 'x') + "\n[END]\n";
    // Empty lines at 1023 and 1024, where a line start is marked; then the line feed before
    // the mark becomes a carriage return, so the one at the mark needs none of its own.
    std::string lines;
    // 93 lines of 11 bytes fill 1023 bytes, which puts the two added line feeds at 1023 and 1024.
    for (int i = 0; i < 93; ++i)
        lines += "abcdefghij\n";
    lines += "\n\nK=1\n";
    std::string joined = lines;
    // The pair at 1023 and 1024 is now carriage return plus line feed, which conversion keeps as
    // it is.
    joined[1023] = '\r';
    struct Step {
        const char* what;
        std::string name1, data1, text;
    };
    // The steps shrink and grow each field, move the description into the tail and back, and empty
    // everything, so a stale byte left from a longer earlier value would show in the comparison.
    const Step steps[] = {
        {"first", "Daylight", "/home/u/skins/", text},
        {"the same again", "Daylight", "/home/u/skins/", text},
        {"a value edited, same length", "Daylight", "/home/u/skins/", "[GLOBALINFO]\nAUTHOR=Someomm\n[BUTTON]\nCOLOR=255\n"},
        {"a value made longer", "Daylight", "/home/u/skins/", "[GLOBALINFO]\nAUTHOR=Someone Else Entirely\n[BUTTON]\nCOLOR=255\n"},
        {"a value made shorter", "Daylight", "/home/u/skins/", "[GLOBALINFO]\nAUTHOR=S\n[BUTTON]\nCOLOR=255\n"},
        {"another skin, shorter name and folder", "Dusk", "/s/", "[FORM]\r\nCOLOR=1\r\n"},
        {"back, longer name", "Daylight", "/home/u/skins/", text},
        {"a description carried after the record", "Daylight", "/home/u/skins/", longText},
        {"a longer one after the record", "Daylight", "/home/u/skins/", longText + "[MORE]\n"},
        {"a description back in its field", "Daylight", "/home/u/skins/", text},
        {"empty lines", "Daylight", "/home/u/skins/", lines},
        {"a line end before them made a carriage return", "Daylight", "/home/u/skins/", joined},
        {"and back", "Daylight", "/home/u/skins/", lines},
        {"everything emptied", "", "", ""},
        {"last", "Daylight", "/home/u/skins/", text},
    };
    RecordPacker packer;
    for (const Step& step : steps) {
        // The expected record holds the converted text, while pack receives the raw text and must
        // convert it itself.
        const TkvSkinEditorData data{step.name1, "", step.data1, descriptionText(step.text)};
        ASSERT_EQ(packer.pack(step.name1, "", step.data1, step.text), "") << step.what;
        const auto kept = packer.bytes();
        const auto afresh = packed(data);
        // The whole byte run is compared, tail included, so no leftover from the previous step can
        // hide.
        ASSERT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), afresh) << step.what;
        EXPECT_EQ(unpackRecord(kept), data) << step.what;
    }
}

// Edits of every size anywhere in the text, line ends of all kinds among them, the
// description crossing into the tail and back: the patched record always equals a fresh one.
TEST(PreviewRecord, AKeptRecordFollowsRandomEditsByteForByte) {
    // The fixed seed makes every run take the same edits, so a failing step can be repeated from
    // its number.
    std::mt19937 random(20261213);
    // An empty range returns 0 instead of taking a remainder by zero.
    auto pick = [&](std::size_t below) { return below == 0 ? std::size_t{0} : std::size_t(random() % below); };
    auto piece = [&](std::size_t size) {
        // Line feeds are drawn three times as often as any other symbol, and lone carriage returns
        // occur, so line ends of every mix appear.
        static const char kinds[] = {'a', 'b', '=', '[', '\r', '\n', '\n', '\n'};
        std::string out(size, ' ');
        for (char& c : out)
            c = kinds[pick(sizeof kinds)];
        return out;
    };
    // The text starts at 30000 bytes and grows once converted. Large edits can carry it across the
    // 40000-byte field limit.
    std::string text = piece(30000);
    RecordPacker packer;
    for (int step = 0; step < 400; ++step) {
        const std::size_t at = pick(text.size() + 1);
        // Every 50th step can cut up to 20000 bytes, and the 25th step of each 50 can add up to
        // 20000. The other steps change fewer than 40. The cut never runs past the end of the
        // text.
        const std::size_t cut = std::min(text.size() - at, step % 50 == 0 ? pick(20000) : pick(40));
        const std::size_t added = step % 50 == 25 ? pick(20000) : pick(40);
        text.replace(at, cut, piece(added));
        const std::string description = descriptionText(text);
        ASSERT_EQ(packer.pack("Daylight", "", "/skins/", text), "") << step;
        const auto kept = packer.bytes();
        ASSERT_TRUE(std::vector<std::uint8_t>(kept.begin(), kept.end()) ==
                    packed({"Daylight", "", "/skins/", description}))
            << "step " << step << ": " << cut << " bytes at " << at << " replaced by " << added;
    }
}

TEST(PreviewRecord, ARefusedChangeLeavesTheKeptRecordWholeForTheNext) {
    RecordPacker packer;
    // A valid first record gives the packer a kept state that the refused changes must not
    // disturb.
    ASSERT_EQ(packer.pack("Daylight", "", "/skins/", "[A]\nK=1\n"), "");
    const std::vector<std::uint8_t> before(packer.bytes().begin(), packer.bytes().end());
    struct Case {
        const char* named;
        std::string name1, data1, text;
    };
    // Each case fails a different check: a name one byte too long, a folder one byte too long, and
    // a zero inside the text. The last case also changes name and folder, so a partial write would
    // show.
    const Case cases[] = {
        {"skin name", std::string(128, 'n'), "/skins/", "[A]\nK=2\n"},
        {"skins folder", "Daylight", std::string(512, 'd'), "[A]\nK=2\n"},
        {"zero byte", "Dusk", "/other/", std::string("[A]\nK=\0\n", 8)},
    };
    for (const Case& c : cases) {
        const std::string error = packer.pack(c.name1, "", c.data1, c.text);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(std::vector<std::uint8_t>(packer.bytes().begin(), packer.bytes().end()), before) << c.named;
    }
    // The refused text must not count as the one in the record.
    ASSERT_EQ(packer.pack("Daylight", "", "/skins/", "[A]\nK=2\n"), "");
    // The first two refused cases carried this same text, and reading it back shows it was still
    // written into the record now.
    EXPECT_EQ(unpackRecord(packer.bytes()), (TkvSkinEditorData{"Daylight", "", "/skins/", "[A]\r\nK=2\r\n"}));
}
