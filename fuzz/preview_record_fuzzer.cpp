// The preview program's receiving end: message frames arriving in pieces, and the record
// of each data copy. A record that is taken must pack again into one that reads the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "preview-link/message_frame.h"
#include "preview-link/preview_record.h"

namespace {

using namespace preview_link;

// A small bound like the receiver's, so that big declared sizes are refused quickly.
constexpr std::size_t kMaxPayload = kRecordSize + (1u << 20);

void checkRecord(std::span<const std::uint8_t> bytes) {
    const std::optional<TkvSkinEditorData> record = unpackRecord(bytes);
    if (!record)
        return;
    std::vector<std::uint8_t> again;
    if (!packRecord(*record, again).empty() || unpackRecord(again) != record)
        std::abort();
}

// Inputs shorter than a record patch a valid one: each patch is an offset (two bytes,
// scaled over the record and a short tail), a length byte and that many bytes.
std::vector<std::uint8_t> patchedRecord(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> base = [] {
        std::vector<std::uint8_t> bytes;
        (void)packRecord({"Daylight", "", "/home/u/skins/", "[GLOBALINFO]\r\nVERSION=16\r\n"},
                         bytes);
        return bytes;
    }();
    std::vector<std::uint8_t> bytes = base;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::size_t span = kRecordSize + kData2Size + 64;
        const std::size_t offset =
            (std::size_t{data[at]} | std::size_t{data[at + 1]} << 8) * span / 65536;
        std::size_t length = data[at + 2];
        at += 3;
        length = std::min(length, size - at);
        if (bytes.size() < offset + length)
            bytes.resize(offset + length, 'x');
        std::copy(data + at, data + at + length,
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        at += length;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkRecord({data, size});
    if (size < kRecordSize)
        checkRecord(patchedRecord(data, size));

    // The same bytes as a stream of frames, arriving in pieces of a size the first byte sets
    // (from 211 bytes: a record arrives in at most 200 pieces).
    if (size == 0)
        return 0;
    const std::size_t piece = (std::size_t{data[0]} + 1) * 211;
    FrameReader reader(kMaxPayload);
    MessageFrame frame;
    for (std::size_t at = 1; at < size; at += piece) {
        reader.feed(data + at, std::min(piece, size - at));
        (void)reader.partial();
        while (reader.next(frame)) {
            if (frame.payload.size() > kMaxPayload)
                std::abort();
            if (frame.message == kCopyDataMessage && frame.wParam == kCopyDataRecord)
                checkRecord(frame.payload);
            // A frame taken is encoded again into the bytes that make it.
            FrameReader again(kMaxPayload);
            const std::vector<std::uint8_t> encoded = encodeFrame(frame);
            again.feed(encoded.data(), encoded.size());
            MessageFrame copy;
            if (!again.next(copy) || copy.message != frame.message || copy.wParam != frame.wParam ||
                copy.lParam != frame.lParam || copy.waitsForAnswer != frame.waitsForAnswer ||
                copy.payload != frame.payload)
                std::abort();
        }
    }
    return 0;
}
