#include "preview-link/preview_record.h"

#include <algorithm>
#include <cstring>

namespace preview_link {
namespace {

bool putText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size, const std::string& text) {
    if (text.size() >= size || text.find('\0') != std::string::npos)
        return false;
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    return true; // the rest of the field is already zero
}

std::optional<std::string> takeText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
    const auto field = bytes.subspan(offset, size);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    if (end == field.end())
        return std::nullopt;
    return std::string(field.begin(), end);
}

} // namespace

std::string descriptionText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            out.append(text, from, std::string::npos);
            break;
        }
        out.append(text, from, end - from);
        if (end == 0 || text[end - 1] != '\r')
            out += '\r';
        out += '\n';
        from = end + 1;
    }
    return out;
}

bool descriptionNeedsTail(const std::string& description) { return description.size() >= kData2Size; }

std::string packRecord(const TkvSkinEditorData& data, std::vector<std::uint8_t>& bytes) {
    const bool tail = descriptionNeedsTail(data.Data2);
    if (tail && data.Data2.size() > kMaxDescriptionTail)
        return "the skin description has " + std::to_string(data.Data2.size()) + " bytes, more than the preview takes (" +
               std::to_string(kMaxDescriptionTail) + ")";
    std::vector<std::uint8_t> out(kRecordSize, 0);
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(kRecordMagic >> (8 * i));
    if (!putText(out, kName1Offset, kName1Size, data.Name1))
        return "the skin name \"" + data.Name1 + "\" does not fit the preview record (at most 127 bytes)";
    if (!putText(out, kName2Offset, kName2Size, data.Name2))
        return "the section name \"" + data.Name2 + "\" does not fit the preview record (at most 127 bytes)";
    if (!putText(out, kData1Offset, kData1Size, data.Data1))
        return "the skins folder \"" + data.Data1 + "\" does not fit the preview record (at most 511 bytes)";
    if (data.Data2.find('\0') != std::string::npos)
        return "the skin description holds a zero byte";
    if (tail)
        out.insert(out.end(), data.Data2.begin(), data.Data2.end());
    else
        std::memcpy(out.data() + kData2Offset, data.Data2.data(), data.Data2.size());
    bytes = std::move(out);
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
        if (!data2->empty() || tail.size() < kData2Size ||
            std::find(tail.begin(), tail.end(), std::uint8_t{0}) != tail.end())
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
