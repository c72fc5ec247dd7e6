#pragma once
// A small writer of JSON text for the command-line tools' machine-readable output.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Appends `text` as a JSON string: quoted, with '"', '\\' and the controls escaped. Bytes
// that are no UTF-8 become U+FFFD, since JSON text is UTF-8; DEL, the C1 controls and the
// line separators are escaped too, so the text is safe on a terminal and in JavaScript.
void appendJsonString(std::string& out, std::string_view text);

// Writes one JSON value, members and items in the order given. Containers put each
// member on a line of its own, indented by two spaces a level, unless opened Inline.
class JsonWriter {
public:
    enum class Layout { Lines, Inline };

    JsonWriter& beginObject(Layout layout = Layout::Lines);
    JsonWriter& endObject();
    JsonWriter& beginArray(Layout layout = Layout::Lines);
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(long long number);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    template <class T> JsonWriter& member(std::string_view name, const T& v) { return key(name).value(v); }

    // The text written so far, ended by a line feed once the outermost value is closed.
    const std::string& text() const { return m_out; }

private:
    struct Level {
        bool inlined = false;
        bool empty = true;
    };
    void beforeValue();
    JsonWriter& open(char bracket, Layout layout);
    JsonWriter& close(char bracket);
    void newLine(std::size_t depth);

    std::string m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

} // namespace common
