#pragma once
// The record the skin editor sends its preview program after each change, byte for byte as
// both ends lay it out: 40773 bytes, no padding, integers little-endian, each text ended by
// a zero byte inside its field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace preview_link {

inline constexpr std::uint32_t kPreviewMessage = 0xA400; // the private message number
inline constexpr std::uint32_t kCopyDataMessage = 0x004A; // the data copy
inline constexpr std::uint32_t kRecordMagic = 0xA400;

// Commands of kPreviewMessage, in its first parameter.
inline constexpr std::int64_t kCommandClose = 1;
inline constexpr std::int64_t kCommandRegister = 2;
inline constexpr std::int64_t kCommandPing = 4;
// The data copy's first parameter.
inline constexpr std::int64_t kCopyDataRecord = 2;

inline constexpr std::size_t kName1Offset = 4, kName1Size = 128;
inline constexpr std::size_t kName2Offset = 132, kName2Size = 128;
inline constexpr std::size_t kData1Offset = 260, kData1Size = 512;
inline constexpr std::size_t kData2Offset = 772, kData2Size = 40001;
inline constexpr std::size_t kRecordSize = 40773;
static_assert(kData2Offset + kData2Size == kRecordSize);

// A description text longer than Data2 travels whole after the record, Data2 left empty;
// the tail is bounded so a hostile length cannot make the receiver take unbounded memory.
inline constexpr std::size_t kMaxDescriptionTail = 16u << 20;

struct TkvSkinEditorData {
    std::string Name1; // skin name
    std::string Name2; // one section to refresh; the editor sends it empty
    std::string Data1; // skins folder, ending with a separator
    std::string Data2; // the whole description text

    bool operator==(const TkvSkinEditorData&) const = default;
};

// The bytes of one data copy: the record, followed by the description when it does not fit
// Data2. Returns an error naming the field when a name or the folder does not fit.
std::string packRecord(const TkvSkinEditorData& data, std::vector<std::uint8_t>& bytes);

// The description as the record carries it: every line ended by CR LF.
std::string descriptionText(std::string_view text);

// True when the description travels after the record rather than in Data2.
bool descriptionNeedsTail(std::string_view description);

// The editor's record kept from one transmission to the next, so that a change costs what
// changed: a name or the folder is rewritten only when it differs from the last one packed,
// and the description is given its line ends only when the skin's text differs from the
// last one. The bytes are the same as packRecord's and are sent straight from here.
class RecordPacker {
public:
    // Packs the record of the skin's `text` (line ends still to be given). On an error, the
    // same as packRecord's, the last packed record is kept whole and unchanged.
    std::string pack(std::string_view name1, std::string_view name2, std::string_view data1, std::string_view text);
    // Empty until a record has been packed.
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

    // A line start of the text and where it lies in the description: a change is given its
    // line ends from the mark before it, the rest taken over as it was.
    struct Mark {
        std::size_t text = 0;
        std::size_t description = 0;
    };

private:
    // Where a new text differs from m_text, and the lines around it to convert again.
    struct Change {
        std::size_t textFrom = 0, textTo = 0; // the old text's part that differs
        std::string_view text;                // what replaces it
        Mark from, to;                        // the old marks the lines converted again lie between
        std::size_t after = 0, kept = 0;      // the old marks after `from`; from `to` on
    };
    // Finds the change and converts its lines into m_made, marked in m_madeMarks; the kept
    // state is left as it is.
    Change findChange(std::string_view text);
    // Puts the change found into the text, the description, its marks and the record.
    void apply(const Change& change);

    std::vector<std::uint8_t> m_bytes;
    std::string m_name1, m_name2, m_data1; // as they lie in m_bytes
    std::string m_text;                    // the text m_description was made from
    std::string m_description;             // as it lies in m_bytes, in Data2 or after the record
    std::vector<Mark> m_marks;             // in order, the first at the start
    std::string m_made;                    // the lines converted again and their marks
    std::vector<Mark> m_madeMarks;
};

// The record of a received data copy, or nothing when it is not one of ours: wrong size or
// magic, a text without its zero byte inside its field, a tail beside a filled Data2 or a
// tail holding a zero byte.
std::optional<TkvSkinEditorData> unpackRecord(std::span<const std::uint8_t> bytes);

} // namespace preview_link
