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

std::string descriptionError(std::size_t size, bool zero) {
    if (size >= kData2Size && size > kMaxDescriptionTail)
        return "the skin description has " + std::to_string(size) + " bytes, more than the preview takes (" +
               std::to_string(kMaxDescriptionTail) + ")";
    if (zero)
        return "the skin description holds a zero byte";
    return {};
}

// A new record: the magic and every field empty.
void blankRecord(std::vector<std::uint8_t>& bytes) {
    bytes.assign(kRecordSize, 0);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(kRecordMagic >> (8 * i));
}

// Writes `text` over the field's old text of `oldSize` bytes, whose first `same` bytes it
// shares; what the old one held beyond it becomes zero again, so that the field reads as
// if packed afresh.
void patchText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t oldSize, std::string_view text,
               std::size_t same = 0) {
    if (text.size() > same) // an empty view may carry no pointer at all
        std::memcpy(bytes.data() + offset + same, text.data() + same, text.size() - same);
    if (oldSize > text.size())
        std::memset(bytes.data() + offset + text.size(), 0, oldSize - text.size());
}

// Puts a description in place of the old one of `oldSize` bytes, whose first `same` bytes
// it shares: in Data2, or whole after the record when too long.
void patchDescription(std::vector<std::uint8_t>& bytes, std::size_t oldSize, std::string_view description,
                      std::size_t same = 0) {
    const bool wasTail = oldSize >= kData2Size;
    const bool tail = descriptionNeedsTail(description);
    if (wasTail != tail)
        same = 0;
    if (tail) {
        if (!wasTail)
            patchText(bytes, kData2Offset, oldSize, {});
        bytes.resize(kRecordSize + same);
        bytes.insert(bytes.end(), description.begin() + std::ptrdiff_t(same), description.end());
    } else {
        bytes.resize(kRecordSize);
        patchText(bytes, kData2Offset, wasTail ? 0 : oldSize, description, same);
    }
}

// Gives text[from, to) its line ends, appended to `out`. Whether a line feed already has
// its carriage return is read from the whole text, so a part converts as it does in the
// whole. A line start at least kMarkSpacing bytes past the last mark is marked.
void appendDescription(std::string_view text, std::size_t from, std::size_t to, std::string& out,
                       std::vector<RecordPacker::Mark>* marks) {
    constexpr std::size_t kMarkSpacing = 1024;
    std::size_t marked = from;
    while (from < to) {
        const std::size_t end = text.substr(0, to).find('\n', from);
        if (end == std::string_view::npos) {
            out.append(text.substr(from, to - from));
            break;
        }
        out.append(text.substr(from, end - from));
        if (end == 0 || text[end - 1] != '\r')
            out += '\r';
        out += '\n';
        from = end + 1;
        if (marks && from < to && from - marked >= kMarkSpacing) {
            marks->push_back({from, out.size()});
            marked = from;
        }
    }
}

void appendDescription(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size() + text.size() / 16);
    appendDescription(text, 0, text.size(), out, nullptr);
}

// How many bytes two texts share at their start, and at their end within `limit`; whole
// blocks are compared at memcmp's pace.
constexpr std::size_t kCompareBlock = 256;

std::size_t commonPrefix(std::string_view a, std::string_view b) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n + kCompareBlock <= limit && std::memcmp(a.data() + n, b.data() + n, kCompareBlock) == 0)
        n += kCompareBlock;
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

std::size_t commonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    const char* aEnd = a.data() + a.size();
    const char* bEnd = b.data() + b.size();
    std::size_t n = 0;
    while (n + kCompareBlock <= limit &&
           std::memcmp(aEnd - n - kCompareBlock, bEnd - n - kCompareBlock, kCompareBlock) == 0)
        n += kCompareBlock;
    while (n < limit && aEnd[-1 - std::ptrdiff_t(n)] == bEnd[-1 - std::ptrdiff_t(n)])
        ++n;
    return n;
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
    if (std::string error = descriptionError(data.Data2.size(), hasZero(data.Data2)); !error.empty())
        return error;
    if (std::string error = nameError(data.Name1, data.Name2, data.Data1); !error.empty())
        return error;
    std::vector<std::uint8_t> out;
    blankRecord(out);
    patchText(out, kName1Offset, 0, data.Name1);
    patchText(out, kName2Offset, 0, data.Name2);
    patchText(out, kData1Offset, 0, data.Data1);
    patchDescription(out, 0, data.Data2);
    bytes = std::move(out);
    return {};
}

RecordPacker::Change RecordPacker::findChange(std::string_view text) {
    Change change;
    // The part that differs, [p, text.size() - s) here and [p, m_text.size() - s) before.
    const std::size_t p = commonPrefix(m_text, text);
    const std::size_t s = commonSuffix(m_text, text, std::min(m_text.size(), text.size()) - p);
    change.textFrom = p;
    change.textTo = m_text.size() - s;
    change.text = text.substr(p, text.size() - s - p);
    // Converted again: from the last mark at or before p to the first mark past the old
    // part's end and its last byte, which a line feed after it is read against.
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), p,
                                        [](std::size_t at, const Mark& mark) { return at < mark.text; });
    const auto kept = std::lower_bound(after, m_marks.end(), change.textTo + 1,
                                       [](const Mark& mark, std::size_t at) { return mark.text < at; });
    change.after = std::size_t(after - m_marks.begin());
    change.kept = std::size_t(kept - m_marks.begin());
    change.from = *(after - 1);
    change.to = kept == m_marks.end() ? Mark{m_text.size(), m_description.size()} : *kept;
    m_made.clear();
    m_madeMarks.clear();
    appendDescription(text, change.from.text, change.to.text + text.size() - m_text.size(), m_made, &m_madeMarks);
    for (Mark& mark : m_madeMarks)
        mark.description += change.from.description; // counted in m_made, which starts there
    return change;
}

void RecordPacker::apply(const Change& change) {
    const std::size_t oldSize = m_description.size();
    const std::size_t removed = change.to.description - change.from.description;
    m_description.replace(change.from.description, removed, m_made);
    patchDescription(m_bytes, oldSize, m_description, change.from.description);
    // The marks past the change move with the text after it.
    const std::size_t textShift = change.text.size() - (change.textTo - change.textFrom);
    const std::size_t descriptionShift = m_made.size() - removed;
    for (std::size_t i = change.kept; i < m_marks.size(); ++i) {
        m_marks[i].text += textShift; // wraps back for a shorter text, as unsigned sums do
        m_marks[i].description += descriptionShift;
    }
    m_marks.erase(m_marks.begin() + std::ptrdiff_t(change.after), m_marks.begin() + std::ptrdiff_t(change.kept));
    m_marks.insert(m_marks.begin() + std::ptrdiff_t(change.after), m_madeMarks.begin(), m_madeMarks.end());
    m_text.replace(change.textFrom, change.textTo - change.textFrom, change.text);
}

std::string RecordPacker::pack(std::string_view name1, std::string_view name2, std::string_view data1,
                               std::string_view text) {
    if (std::string error = nameError(name1, name2, data1); !error.empty())
        return error;
    const bool fresh = m_bytes.empty();
    const bool newText = fresh || text != m_text;
    Change change;
    if (newText) {
        if (fresh) {
            m_text.clear();
            m_description.clear();
            m_marks = {Mark{0, 0}};
        }
        change = findChange(text);
        const std::size_t size = m_description.size() - (change.to.description - change.from.description) + m_made.size();
        // Only the part that differs can hold a zero byte the last text did not.
        if (std::string error = descriptionError(size, hasZero(change.text)); !error.empty())
            return error;
    }
    // Everything fits: only now is the kept record touched.
    if (fresh)
        blankRecord(m_bytes);
    auto patch = [this](std::size_t offset, std::string& kept, std::string_view value) {
        if (kept != value) {
            patchText(m_bytes, offset, kept.size(), value);
            kept.assign(value);
        }
    };
    patch(kName1Offset, m_name1, name1);
    patch(kName2Offset, m_name2, name2);
    patch(kData1Offset, m_data1, data1);
    if (newText)
        apply(change);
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
