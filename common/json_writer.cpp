/*
 * Appends JSON text to one string as calls arrive, keeping a stack of open containers that records
 * whether each is inline and still empty. beforeValue reads the top of that stack to place commas,
 * line breaks and indents, and a key sets a flag so its value follows on the same line. Each end
 * call must match an open begin.
 */
#include "common/json_writer.h"

#include <cstdio>

#include "common/utf8.h"

namespace common {

void appendJsonString(std::string& out, std::string_view text) {
    // Validating first means any lead byte tested below starts a complete sequence, so reading one
    // or two bytes past it stays inside the string.
    const std::string valid = validUtf8(text);
    out += '"';
    auto unicode = [&](unsigned code) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
        out += escaped;
    };
    for (std::size_t at = 0; at < valid.size(); ++at) {
        const auto c = static_cast<unsigned char>(valid[at]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                unicode(c);
            } else if (c == 0xC2 && static_cast<unsigned char>(valid[at + 1]) < 0xA0) { // C1 controls
                unicode(static_cast<unsigned char>(valid[at + 1]));
                ++at;
            } else if (c == 0xE2 && valid.compare(at + 1, 1, "\x80") == 0 &&
                       (valid[at + 2] == '\xA8' || valid[at + 2] == '\xA9')) { // U+2028, U+2029
                unicode(valid[at + 2] == '\xA8' ? 0x2028 : 0x2029);
                at += 2;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void JsonWriter::newLine(std::size_t depth) {
    m_out += '\n';
    m_out.append(2 * depth, ' ');
}

// Example: beginObject().member("a", 1).endObject() gives "{", then "\n  " before the key, "\"a\":
// 1", then "\n}" and the final "\n".
void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.empty)
        m_out += level.inlined ? ", " : ",";
    if (!level.inlined)
        newLine(m_levels.size());
    level.empty = false;
}

JsonWriter& JsonWriter::open(char bracket, Layout layout) {
    beforeValue();
    // A container opened inside an inline one is inline too, since its parent puts no line breaks
    // to indent it by.
    const bool inlined = layout == Layout::Inline || (!m_levels.empty() && m_levels.back().inlined);
    m_out += bracket;
    m_levels.push_back({inlined, true});
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    const Level level = m_levels.back();
    m_levels.pop_back();
    // An empty container closes right after its opening bracket, as "{}".
    if (!level.empty && !level.inlined)
        newLine(m_levels.size());
    m_out += bracket;
    if (m_levels.empty())
        m_out += '\n';
    return *this;
}

JsonWriter& JsonWriter::beginObject(Layout layout) { return open('{', layout); }
JsonWriter& JsonWriter::endObject() { return close('}'); }
JsonWriter& JsonWriter::beginArray(Layout layout) { return open('[', layout); }
JsonWriter& JsonWriter::endArray() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    appendJsonString(m_out, name);
    m_out += ": ";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    appendJsonString(m_out, text);
    return *this;
}

JsonWriter& JsonWriter::value(long long number) {
    beforeValue();
    m_out += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    m_out += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    m_out += "null";
    return *this;
}

} // namespace common
