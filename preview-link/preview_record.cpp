#include "preview-link/preview_record.h"

#include <algorithm>
#include <cstring>

namespace preview_link {
namespace {

bool hasZero(std::string_view text) { return std::memchr(text.data(), 0, text.size()) != nullptr; }

// The first field that cannot travel, named with its limit; empty when all fit.
std::string nameError(std::string_view name1, std::string_view name2, std::string_view data1) {
    auto fits = [](std::string_view text, std::size_t size) { return text.size() < size && !hasZero(text); };
    if (!fits(name1, kName1Size))
        return "the skin name \"" + std::string(name1) + "\" does not fit the preview record (at most 127 bytes)";
    if (!fits(name2, kName2Size))
        return "the section name \"" + std::string(name2) + "\" does not fit the preview record (at most 127 bytes)";
    if (!fits(data1, kData1Size))
        return "the skins folder \"" + std::string(data1) + "\" does not fit the preview record (at most 511 bytes)";
    return {};
}

std::string descriptionError(std::string_view description) {
    if (descriptionNeedsTail(description) && description.size() > kMaxDescriptionTail)
        return "the skin description has " + std::to_string(description.size()) +
               " bytes, more than the preview takes (" + std::to_string(kMaxDescriptionTail) + ")";
    if (hasZero(description))
        return "the skin description holds a zero byte";
    return {};
}

// A new record: the magic and every field empty.
void blankRecord(std::vector<std::uint8_t>& bytes) {
    bytes.assign(kRecordSize, 0);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(kRecordMagic >> (8 * i));
}

// Writes `text` over the field's `old` text; what the old one held beyond it becomes zero
// again, so that the field reads as if packed afresh.
void patchText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::string_view old, std::string_view text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    if (old.size() > text.size())
        std::memset(bytes.data() + offset + text.size(), 0, old.size() - text.size());
}

// Puts a description in place of `old`: in Data2, or whole after the record when too long.
void patchDescription(std::vector<std::uint8_t>& bytes, std::string_view old, std::string_view description) {
    const std::string_view inData2 = descriptionNeedsTail(old) ? std::string_view() : old;
    bytes.resize(kRecordSize);
    if (descriptionNeedsTail(description)) {
        patchText(bytes, kData2Offset, inData2, {});
        bytes.insert(bytes.end(), description.begin(), description.end());
    } else {
        patchText(bytes, kData2Offset, inData2, description);
    }
}

void appendDescription(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size() + text.size() / 16);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            out.append(text.substr(from));
            break;
        }
        out.append(text.substr(from, end - from));
        if (end == 0 || text[end - 1] != '\r')
            out += '\r';
        out += '\n';
        from = end + 1;
    }
}

std::optional<std::string> takeText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
    const auto* field = bytes.data() + offset;
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(field, 0, size));
    if (!end)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(field), reinterpret_cast<const char*>(end));
}

} // namespace

std::string descriptionText(std::string_view text) {
    std::string out;
    appendDescription(text, out);
    return out;
}

bool descriptionNeedsTail(std::string_view description) { return description.size() >= kData2Size; }

std::string packRecord(const TkvSkinEditorData& data, std::vector<std::uint8_t>& bytes) {
    if (std::string error = descriptionError(data.Data2); !error.empty())
        return error;
    if (std::string error = nameError(data.Name1, data.Name2, data.Data1); !error.empty())
        return error;
    std::vector<std::uint8_t> out;
    blankRecord(out);
    patchText(out, kName1Offset, {}, data.Name1);
    patchText(out, kName2Offset, {}, data.Name2);
    patchText(out, kData1Offset, {}, data.Data1);
    patchDescription(out, {}, data.Data2);
    bytes = std::move(out);
    return {};
}

std::string RecordPacker::pack(std::string_view name1, std::string_view name2, std::string_view data1,
                               std::string_view text) {
    if (std::string error = nameError(name1, name2, data1); !error.empty())
        return error;
    const bool fresh = m_bytes.empty();
    const bool newText = fresh || text != m_text;
    if (newText) {
        m_made.clear();
        appendDescription(text, m_made);
        if (std::string error = descriptionError(m_made); !error.empty())
            return error;
    }
    // Everything fits: only now is the kept record touched.
    if (fresh)
        blankRecord(m_bytes);
    auto patch = [this](std::size_t offset, std::string& kept, std::string_view value) {
        if (kept != value) {
            patchText(m_bytes, offset, kept, value);
            kept.assign(value);
        }
    };
    patch(kName1Offset, m_name1, name1);
    patch(kName2Offset, m_name2, name2);
    patch(kData1Offset, m_data1, data1);
    if (newText) {
        patchDescription(m_bytes, m_description, m_made);
        m_description.swap(m_made);
        m_text.assign(text);
    }
    return {};
}

std::optional<TkvSkinEditorData> unpackRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kRecordSize || bytes.size() - kRecordSize > kMaxDescriptionTail)
        return std::nullopt;
    std::uint32_t magic = 0;
    for (std::size_t i = 0; i < 4; ++i)
        magic |= std::uint32_t{bytes[i]} << (8 * i);
    if (magic != kRecordMagic)
        return std::nullopt;
    TkvSkinEditorData data;
    auto name1 = takeText(bytes, kName1Offset, kName1Size);
    auto name2 = takeText(bytes, kName2Offset, kName2Size);
    auto data1 = takeText(bytes, kData1Offset, kData1Size);
    auto data2 = takeText(bytes, kData2Offset, kData2Size);
    if (!name1 || !name2 || !data1 || !data2)
        return std::nullopt;
    const auto tail = bytes.subspan(kRecordSize);
    if (!tail.empty()) {
        if (!data2->empty() || tail.size() < kData2Size || std::memchr(tail.data(), 0, tail.size()))
            return std::nullopt;
        data2 = std::string(tail.begin(), tail.end());
    }
    data.Name1 = std::move(*name1);
    data.Name2 = std::move(*name2);
    data.Data1 = std::move(*data1);
    data.Data2 = std::move(*data2);
    return data;
}

} // namespace preview_link
