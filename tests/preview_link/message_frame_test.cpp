/*
 * Checks stream framing for preview-link messages. encodeFrame turns a MessageFrame into bytes,
 * and a FrameReader collects bytes through feed, or through writing into space() and calling
 * commit. It hands back each frame through next only once the frame is whole. partial reports an
 * unfinished frame in hand, and broken with error reports a stream that cannot go on.
 */
#include <gtest/gtest.h>

#include "preview-link/message_frame.h"

using namespace preview_link;

TEST(MessageFrame, FramesComeOutWholeHoweverTheBytesArrive) {
    MessageFrame ping{0xA400, true, 4, 0, {}};
    MessageFrame copy{0x004A, false, 2, -7, std::vector<std::uint8_t>(1000, 0x5A)};
    std::vector<std::uint8_t> stream = encodeFrame(ping);
    const auto second = encodeFrame(copy);
    stream.insert(stream.end(), second.begin(), second.end());

    // Feeding one byte, seven bytes or the whole stream at a time must yield the same two frames.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        FrameReader reader(4096);
        std::vector<MessageFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.feed(stream.data() + at, std::min(chunk, stream.size() - at));
            MessageFrame frame;
            while (reader.next(frame))
                frames.push_back(frame);
            const std::size_t fed = std::min(at + chunk, stream.size());
            // After each feed, partial is true unless the bytes so far end exactly after the ping
            // or after both frames.
            EXPECT_EQ(reader.partial(), fed != encodeFrame(ping).size() && fed != stream.size()) << fed;
        }
        ASSERT_EQ(frames.size(), 2u) << chunk;
        EXPECT_EQ(frames[0].message, 0xA400u);
        EXPECT_TRUE(frames[0].waitsForAnswer);
        EXPECT_EQ(frames[0].wParam, 4);
        EXPECT_TRUE(frames[0].payload.empty());
        EXPECT_EQ(frames[1].message, 0x004Au);
        EXPECT_FALSE(frames[1].waitsForAnswer);
        EXPECT_EQ(frames[1].lParam, -7);
        EXPECT_EQ(frames[1].payload, copy.payload);
        EXPECT_FALSE(reader.broken());
    }
}

TEST(MessageFrame, ForeignOrOversizedFramesBreakTheStream) {
    const auto big = encodeFrame({0x004A, true, 2, 0, std::vector<std::uint8_t>(101, 1)});
    // The limit is 100 payload bytes, so a header announcing 101 is refused before any payload
    // arrives, and the error quotes that size.
    FrameReader small(100);
    small.feed(big.data(), kFrameHeaderSize); // refused from its header alone
    MessageFrame frame;
    EXPECT_FALSE(small.next(frame));
    EXPECT_TRUE(small.broken());
    EXPECT_NE(small.error().find("101"), std::string::npos);

    FrameReader foreign(100);
    const std::vector<std::uint8_t> junk(kFrameHeaderSize, 'G');
    foreign.feed(junk.data(), junk.size());
    EXPECT_FALSE(foreign.next(frame));
    EXPECT_TRUE(foreign.broken());
}

TEST(MessageFrame, AnswersCarrySignedResults) {
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{1} << 40})
        EXPECT_EQ(decodeAnswer(encodeAnswer(value).data()), value);
}

TEST(MessageFrame, OnceAHeaderIsInTheRestOfItsFrameFitsOneReadAndIsHandedOutInPlace) {
    const MessageFrame ping{0xA400, true, 4, 0, {}};
    MessageFrame copy{0x004A, true, 2, 0, std::vector<std::uint8_t>(200000)};
    for (std::size_t i = 0; i < copy.payload.size(); ++i)
        copy.payload[i] = std::uint8_t(i * 7);
    std::vector<std::uint8_t> stream = encodeFrame(ping);
    const std::size_t second = stream.size();
    const auto big = encodeFrame(copy);
    stream.insert(stream.end(), big.begin(), big.end());

    FrameReader reader(1 << 20);
    const std::size_t first = second + kFrameHeaderSize + 10; // the ping and a piece of the next
    reader.feed(stream.data(), first);
    FrameView view;
    ASSERT_TRUE(reader.next(view));
    EXPECT_EQ(view.wParam, 4);
    // Only the header and 10 payload bytes of the second frame are in, so next fails until the
    // rest arrives.
    EXPECT_FALSE(reader.next(view));
    // space() gives writable room in the reader's buffer; commit then tells the reader how many
    // bytes were written there.
    const auto room = reader.space();
    ASSERT_GE(room.size(), stream.size() - first) << "the rest of the frame in one read";
    std::copy(stream.begin() + std::ptrdiff_t(first), stream.end(), room.begin());
    reader.commit(stream.size() - first);
    ASSERT_TRUE(reader.next(view));
    // The payload follows i * 7 in each byte, so a shifted or lost byte would not compare equal.
    EXPECT_TRUE(std::equal(view.payload.begin(), view.payload.end(), copy.payload.begin(), copy.payload.end()));
    EXPECT_FALSE(reader.partial());
}
