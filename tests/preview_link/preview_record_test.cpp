#include <gtest/gtest.h>

#include <cstring>

#include "preview-link/preview_record.h"

using namespace preview_link;

namespace {

TkvSkinEditorData sample() {
    return {"Daylight", "", "/home/u/skins/", "[GLOBALINFO]\r\nVERSION=16\r\n\r\n"};
}

std::vector<std::uint8_t> packed(const TkvSkinEditorData& data) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(packRecord(data, bytes), "");
    return bytes;
}

} // namespace

TEST(PreviewRecord, PacksEachFieldAtItsOffsetAndUnpacksTheSame) {
    const auto bytes = packed(sample());
    ASSERT_EQ(bytes.size(), 40773u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xA4);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(std::memcmp(&bytes[4], "Daylight\0", 9), 0);
    EXPECT_EQ(bytes[132], 0);
    EXPECT_EQ(std::memcmp(&bytes[260], "/home/u/skins/\0", 15), 0);
    EXPECT_EQ(std::memcmp(&bytes[772], "[GLOBALINFO]\r\n", 14), 0);
    EXPECT_EQ(bytes.back(), 0);
    EXPECT_EQ(unpackRecord(bytes), sample());
}

TEST(PreviewRecord, TextsFillTheirFieldsUpToTheLastByteBeforeTheZero) {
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
    const Case cases[] = {
        {{std::string(128, 'n'), "", "/", ""}, "skin name"},
        {{"a", std::string(128, 's'), "/", ""}, "section name"},
        {{"a", "", std::string(512, 'd'), ""}, "skins folder"},
        {{"a", "", "/", std::string("x\0y", 3)}, "zero byte"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        const std::string error = packRecord(c.data, bytes);
        EXPECT_NE(error, "") << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(bytes.size(), 3u) << "a refused record leaves the output alone";
    }
}

TEST(PreviewRecord, ALongDescriptionTravelsWholeAfterTheRecord) {
    TkvSkinEditorData big = sample();
    big.Data2 = std::string(40001, 'x') + "[END]\r\n";
    ASSERT_TRUE(descriptionNeedsTail(big.Data2));
    const auto bytes = packed(big);
    EXPECT_EQ(bytes.size(), kRecordSize + big.Data2.size());
    EXPECT_EQ(bytes[kData2Offset], 0) << "Data2 stays empty: nothing cut";
    EXPECT_EQ(unpackRecord(bytes), big);
    EXPECT_FALSE(descriptionNeedsTail(std::string(40000, 'x')));
}

TEST(PreviewRecord, HostileRecordsAreIgnored) {
    const auto good = packed(sample());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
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
             b[b.size() - 5] = 0;
         }},
        {"tail beyond the bound",
         [](auto& b) {
             b[kData2Offset] = 0;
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
    EXPECT_EQ(descriptionText("[A]\nK=1\r\n\n"), "[A]\r\nK=1\r\n\r\n");
    EXPECT_EQ(descriptionText("\n"), "\r\n");
    EXPECT_EQ(descriptionText(""), "");
}
