/*
 * Tests two escapers of raw byte strings: common::printable, which escapes the bytes a terminal
 * would act on, and the JSON string writer, together with the writer's nested layout. Both are fed
 * raw bytes, invalid UTF-8 among them, and compared with exact expected text.
 */
#include "common/printable.h"

#include <gtest/gtest.h>

#include "common/json_writer.h"

namespace {

using common::LineFeeds;
using common::printable;

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const struct {
        const char* label;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "MASTER.BMP", "MASTER.BMP"},
        {"retitling sequence", "a\x1b]0;owned\x07.bmp", "a\\x1b]0;owned\\x07.bmp"},
        {"clearing sequence", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"named controls", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"nul and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 CSI", "x\xC2\x9B" "2J", "x\\xc2\\x9b2J"},
        {"first and last C1", "\xC2\x80\xC2\x9F", "\\xc2\\x80\\xc2\\x9f"},
        {"no-break space stays", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"bytes that are no UTF-8", "caf\xE9 \xFF", "caf\\xe9 \\xff"},
        {"cut sequence", "x\xE2\x82", "x\\xe2\\x82"},
        {"right-to-left override", "txt\xE2\x80\xAEgpj.exe", "txt\\u202egpj.exe"},
        {"line separator", "a\xE2\x80\xA8" "b", "a\\u2028b"},
        {"isolate", "\xE2\x81\xA6x", "\\u2066x"},
        {"other punctuation stays", "a\xE2\x80\x94" "b\xE2\x82\xAC", "a\xE2\x80\x94" "b\xE2\x82\xAC"},
        {"letters stay", "\xC3\x84rger \xF0\x9F\x98\x80", "\xC3\x84rger \xF0\x9F\x98\x80"},
        {"backslashes stay", "Fonts\\Skin.ttf", "Fonts\\Skin.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(printable(c.text), c.shown);
        // Escaping what is escaped changes nothing, so a message may be escaped again.
        EXPECT_EQ(printable(c.shown), c.shown);
    }
    // With LineFeeds::Keep a newline passes through, while other controls such as ESC are still
    // escaped.
    EXPECT_EQ(printable("one\ntwo\x1b", LineFeeds::Keep), "one\ntwo\\x1b");
}

TEST(JsonWriter, EscapesStringsSoAnyBytesGiveValidJson) {
    const struct {
        const char* label;
        std::string text;
        std::string json;
    } cases[] = {
        {"quote and backslash", "A\"B\\C", R"("A\"B\\C")"},
        {"named controls", "a\nb\rc\td", R"("a\nb\rc\td")"},
        {"other controls", std::string("\x1b\0\x7f", 3), R"("\u001b\u0000\u007f")"},
        {"C1 control", "\xC2\x9B", R"("\u009b")"},
        {"line separators", "\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
        {"not UTF-8", "caf\xE9", "\"caf\xEF\xBF\xBD\""},
        {"letters kept", "\xC3\x84", "\"\xC3\x84\""},
    };
    for (const auto& c : cases) {
        std::string out;
        common::appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json) << c.label;
    }
}

TEST(JsonWriter, LaysOutNestedValues) {
    using Layout = common::JsonWriter::Layout;
    common::JsonWriter j;
    j.beginObject().member("name", "x").member("count", 3).member("ok", true).key("none").null();
    j.key("rect").beginArray(Layout::Inline).value(1).value(-2).endArray();
    j.key("items").beginArray();
    j.beginObject(Layout::Inline).member("a", 1).key("b").beginArray().value("c").endArray().endObject();
    j.endArray();
    j.key("empty").beginArray().endArray().key("nothing").beginObject().endObject();
    j.endObject();
    // Containers of the default layout put one value per line, indented two spaces per depth.
    // Layout::Inline keeps a container on one line with ", " between values, and a container
    // opened inside it stays inline even when opened with the default. Empty ones print as [] and
    // {}, and the text ends with a newline.
    EXPECT_EQ(j.text(), "{\n"
                        "  \"name\": \"x\",\n"
                        "  \"count\": 3,\n"
                        "  \"ok\": true,\n"
                        "  \"none\": null,\n"
                        "  \"rect\": [1, -2],\n"
                        "  \"items\": [\n"
                        "    {\"a\": 1, \"b\": [\"c\"]}\n"
                        "  ],\n"
                        "  \"empty\": [],\n"
                        "  \"nothing\": {}\n"
                        "}\n");
}

} // namespace
