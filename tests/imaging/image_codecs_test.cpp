/*
 * Checks the imaging codecs from both ends. Small BMP, PNG and ICO files are assembled byte by
 * byte here, passed to decodeImage, and compared pixel for pixel with Bitmap32 values from
 * makeBitmap. encodePng, encodeBmp24 and the file writers are checked by reading their output
 * back. Pixels are 32-bit values laid out as 0xAARRGGBB. A table of cut, altered and oversized
 * inputs must each give an error that quotes the file name and names the problem, and resizeBitmap
 * is checked for colour, alpha and refused sizes.
 */
#include "imaging/image_codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "tests/skin_format/skin_folder_support.h"
#include "tests/support/jpeg_encoding.h"

// The case tables name only the fields that matter; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace imaging {
namespace {

// ---- byte builders ----

void le16(std::string& s, std::uint32_t v) {
    // Appends v least significant byte first: le16(s, 0x1234) adds 0x34 then 0x12, and any bits
    // above 16 are dropped.
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void le32(std::string& s, std::uint32_t v) {
    // Two little-endian halves, low half first, give the four bytes of v from least to most
    // significant.
    le16(s, v & 0xFFFF);
    le16(s, v >> 16);
}
void be32(std::string& s, std::uint32_t v) {
    // Big-endian order, as PNG lengths and CRCs need: 0x01020304 gives the bytes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(char((v >> shift) & 0xFF));
}
// Each int is narrowed to one char, so values 0 to 255 become bytes of that value.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

// A BMP file: file header, info header (40 bytes, or a V4 header of 108 holding the
// masks), bit-field masks, palette (0xRRGGBB), then the rows as given, each padded to 4.
struct Bmp {
    // A negative height writes the rows top-down, as the top-down cases use; bpp defaults to 24.
    int width = 0, height = 0, bpp = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;
    // Bit-field masks, written in the order given, either right after a 40-byte header or inside a
    // larger one.
    std::vector<std::uint32_t> masks;
    std::vector<std::string> rows; // in file order
    std::uint32_t headerSize = 40;

    // The 14-byte file header goes ahead of the info block, so pixels start at 14 plus the info
    // size. A plain 24-bit image with no masks or palette starts them at 54.
    std::string build() const {
        std::string info;
        le32(info, headerSize);
        le32(info, std::uint32_t(width));
        le32(info, std::uint32_t(height));
        le16(info, 1);
        le16(info, std::uint32_t(bpp));
        le32(info, compression);
        le32(info, 0);
        le32(info, 2835);
        le32(info, 2835);
        // The colours-used field holds the palette size, which tells the decoder how many 4-byte
        // entries follow the header and masks.
        le32(info, std::uint32_t(palette.size()));
        le32(info, 0);
        // A header larger than 40 bytes carries the masks inside itself and is zero-filled to
        // headerSize. For 108, the four masks take 16 bytes and 52 zeros follow.
        if (headerSize > 40) {
            for (std::uint32_t m : masks)
                le32(info, m);
            info.resize(headerSize, '\0');
        } else {
            for (std::uint32_t m : masks)
                le32(info, m);
        }
        for (std::uint32_t c : palette)
            le32(info, c & 0xFFFFFF); // B, G, R, 0
        std::string pixels;
        for (const std::string& r : rows) {
            pixels += r;
            // Pads each row to a multiple of 4: a 6-byte row gains 2 zeros, an 8-byte row none,
            // and a 1-byte mask row 3.
            pixels.append((4 - r.size() % 4) % 4, '\0');
        }
        std::string file = "BM";
        // File size, a reserved zero, then the pixel offset; the damage cases later overwrite byte
        // 10, the low byte of this offset.
        le32(file, std::uint32_t(14 + info.size() + pixels.size()));
        le32(file, 0);
        le32(file, std::uint32_t(14 + info.size()));
        return file + info + pixels;
    }
};

// A PNG chunk is a big-endian data length, the type, the data, then the zlib CRC-32 of type and
// data together, so an empty IEND still gets a valid CRC.
std::string pngChunk(std::string_view type, std::string_view data) {
    std::string s;
    be32(s, std::uint32_t(data.size()));
    std::string body = std::string(type) + std::string(data);
    s += body;
    be32(s, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    return s;
}

// A PNG of raw scanlines (filter byte 0 added here) with extra chunks before IDAT.
std::string makePng(std::uint32_t w, std::uint32_t h, int depth, int colourType, const std::vector<std::string>& rows,
                    const std::string& extraChunks = {}) {
    // IHDR holds width, height, bit depth and colour type, followed by three zero bytes for
    // compression, filter and interlace.
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += bytes({depth, colourType, 0, 0, 0});
    std::string raw;
    // Rows must already be packed at the chosen depth. The 2-bit palette case's byte 0b00011000
    // holds indices 0, 1 and 2, and the 16-bit case repeats each byte so that taking 8 bits leaves
    // the same values.
    for (const std::string& r : rows)
        raw += '\0' + r;
    // compressBound gives room for the worst case; compress then lowers size to the real length,
    // which the resize keeps.
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(size);
    // The 8-byte PNG signature comes first, and extra chunks such as PLTE, tRNS or gAMA sit
    // between IHDR and IDAT.
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + extraChunks + pngChunk("IDAT", packed) +
           pngChunk("IEND", "");
}

// An ICO holding the given entries (PNG bytes or DIBs) in order.
std::string makeIco(const std::vector<std::pair<int, std::string>>& entries /* side, data */) {
    // The icon header is two reserved zeros, type 1 and the entry count. Each 16-byte directory
    // entry writes its side as both width and height, then the byte size and offset of its data.
    std::string s = bytes({0, 0, 1, 0});
    le16(s, std::uint32_t(entries.size()));
    // Data starts after the 6-byte header and all directory entries: with two entries the first
    // begins at 38, and the second at 38 plus the first's size.
    std::uint32_t offset = std::uint32_t(6 + 16 * entries.size());
    for (const auto& [side, data] : entries) {
        s += bytes({side & 0xFF, side & 0xFF, 0, 0, 1, 0, 32, 0});
        le32(s, std::uint32_t(data.size()));
        le32(s, offset);
        offset += std::uint32_t(data.size());
    }
    for (const auto& entry : entries)
        s += entry.second;
    return s;
}

Bitmap32 makeBitmap(int w, int h, std::vector<std::uint32_t> pixels, bool alpha = false) {
    Bitmap32 b(w, h);
    b.pixels = std::move(pixels);
    b.hasAlpha = alpha;
    return b;
}

// A noisy RGBA image: its PNG has a long IDAT to cut into.
Bitmap32 noise(int w, int h) {
    Bitmap32 b(w, h);
    // A fixed seed gives the same image on every run, and setting bit 24 keeps every pixel's alpha
    // byte nonzero.
    std::uint32_t state = 12345;
    for (std::uint32_t& p : b.pixels) {
        state = state * 1103515245u + 12345u;
        p = state | 0x01000000u;
    }
    return b;
}

using test_support::encodeJpeg;

// The largest difference in any of the four bytes: 0xFF102030 against 0xFF102A30 gives 10.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// A test name made of the case's name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    // Parameterised test names may hold only letters, digits and underscores, so "bmp8 top-down"
    // becomes "bmp8_top_down".
    std::string n = param.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

// ---- BMP depths ----

struct DecodeCase {
    const char* name;
    std::string data;
    Bitmap32 expected;
};

// Lets gtest show a failing case by its name instead of dumping its bytes and pixels.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class ImageCodecDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ImageCodecDecode, GivesThePixels) {
    const DecodeCase& c = GetParam();
    // The case name doubles as the file name passed to decodeImage.
    const ImageResult result = decodeImage(c.data, c.name);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.bitmap.width, c.expected.width);
    EXPECT_EQ(result.bitmap.height, c.expected.height);
    EXPECT_EQ(result.bitmap.hasAlpha, c.expected.hasAlpha);
    // ASSERT rather than EXPECT, so the loop below never reads past a shorter result.
    ASSERT_EQ(result.bitmap.pixels.size(), c.expected.pixels.size());
    for (std::size_t i = 0; i < c.expected.pixels.size(); ++i)
        EXPECT_EQ(result.bitmap.pixels[i], c.expected.pixels[i]) << std::hex << "pixel " << i;
}

// Three colours as 0xRRGGBB, used as palette entries by the BMP cases.
constexpr std::uint32_t kA = 0x112233, kB = 0xAABBCC, kC = 0x40E0D0;

// In bmp1, the file's first row 0xA0 holds indices 1,0,1 and is the bottom row, so it gives the
// last three pixels kB,kA,kB. In bmp4, 0x12 0x00 gives indices 1,2,0. In bitfields, bytes
// 0,0x11,0x22,0x33 read as 0x33221100 and masked give red 0x11, green 0x22 and blue 0x33. In 565,
// 0xF800 is full red and 0x001F full blue. 32-bit rows whose alpha bytes are all zero come out
// opaque without hasAlpha; once some are nonzero, each byte is kept as alpha, zero included.
INSTANTIATE_TEST_SUITE_P(
    BmpDepths, ImageCodecDecode,
    ::testing::Values(
        DecodeCase{"bmp1", Bmp{.width = 3, .height = 2, .bpp = 1, .palette = {kA, kB}, .rows = {bytes({0xA0}), bytes({0x40})}}.build(),
                   makeBitmap(3, 2, {0xFF000000 | kA, 0xFF000000 | kB, 0xFF000000 | kA,
                                     0xFF000000 | kB, 0xFF000000 | kA, 0xFF000000 | kB})},
        DecodeCase{"bmp4", Bmp{.width = 3, .height = 1, .bpp = 4, .palette = {kA, kB, kC}, .rows = {bytes({0x12, 0x00})}}.build(),
                   makeBitmap(3, 1, {0xFF000000 | kB, 0xFF000000 | kC, 0xFF000000 | kA})},
        DecodeCase{"bmp8 top-down", Bmp{.width = 2, .height = -2, .bpp = 8, .palette = {kA, kB, kC}, .rows = {bytes({0, 1}), bytes({2, 0})}}.build(),
                   makeBitmap(2, 2, {0xFF000000 | kA, 0xFF000000 | kB, 0xFF000000 | kC, 0xFF000000 | kA})},
        DecodeCase{"bmp24 bottom-up", Bmp{.width = 2, .height = 2, .rows = {bytes({1, 2, 3, 4, 5, 6}), bytes({7, 8, 9, 10, 11, 12})}}.build(),
                   makeBitmap(2, 2, {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0xFF060504})},
        DecodeCase{"bmp24 top-down", Bmp{.width = 2, .height = -2, .rows = {bytes({7, 8, 9, 10, 11, 12}), bytes({1, 2, 3, 4, 5, 6})}}.build(),
                   makeBitmap(2, 2, {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0xFF060504})},
        DecodeCase{"bmp32 no alpha", Bmp{.width = 2, .height = 1, .bpp = 32, .rows = {bytes({1, 2, 3, 0, 4, 5, 6, 0})}}.build(),
                   makeBitmap(2, 1, {0xFF030201, 0xFF060504})},
        DecodeCase{"bmp32 alpha", Bmp{.width = 3, .height = 1, .bpp = 32, .rows = {bytes({1, 2, 3, 0, 4, 5, 6, 0x80, 7, 8, 9, 0xFF})}}.build(),
                   makeBitmap(3, 1, {0x00030201, 0x80060504, 0xFF090807}, true)},
        DecodeCase{"bmp32 bitfields", Bmp{.width = 1, .height = 1, .bpp = 32, .compression = 3, .masks = {0xFF00, 0xFF0000, 0xFF000000},
                                          .rows = {bytes({0, 0x11, 0x22, 0x33})}}.build(),
                   makeBitmap(1, 1, {0xFF112233})},
        DecodeCase{"bmp32 V4 alpha mask", Bmp{.width = 1, .height = 1, .bpp = 32, .compression = 3,
                                              .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, .rows = {bytes({1, 2, 3, 0x40})}, .headerSize = 108}.build(),
                   makeBitmap(1, 1, {0x40030201}, true)},
        DecodeCase{"bmp16 565", Bmp{.width = 2, .height = 1, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
                                    .rows = {bytes({0x00, 0xF8, 0x1F, 0x00})}}.build(),
                   makeBitmap(2, 1, {0xFFFF0000, 0xFF0000FF})}),
    caseName<DecodeCase>);

// ---- PNG variants libpng turns into 32-bit pixels ----

INSTANTIATE_TEST_SUITE_P(
    PngVariants, ImageCodecDecode,
    ::testing::Values(
        DecodeCase{"png palette tRNS",
                   makePng(3, 1, 2, 3, {bytes({0b00011000})},
                           pngChunk("PLTE", bytes({0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC, 0x40, 0xE0, 0xD0})) +
                               pngChunk("tRNS", bytes({0x40, 0x80}))),
                   makeBitmap(3, 1, {0x40112233, 0x80AABBCC, 0xFF40E0D0}, true)},
        DecodeCase{"png grey 1-bit", makePng(3, 1, 1, 0, {bytes({0b10100000})}),
                   makeBitmap(3, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF})},
        DecodeCase{"png grey tRNS", makePng(2, 1, 8, 0, {bytes({0x10, 0x20})}, pngChunk("tRNS", bytes({0, 0x20}))),
                   makeBitmap(2, 1, {0xFF101010, 0x00202020}, true)},
        DecodeCase{"png rgb 8-bit", makePng(2, 1, 8, 2, {bytes({0x12, 0x34, 0x56, 0xFF, 0, 0x80})}),
                   makeBitmap(2, 1, {0xFF123456, 0xFFFF0080})},
        DecodeCase{"png rgba 8-bit sRGB gamma",
                   makePng(2, 2, 8, 6, {bytes({0x12, 0x34, 0x56, 0x00, 0xAA, 0xBB, 0xCC, 0x80}), bytes({1, 2, 3, 0xFF, 4, 5, 6, 7})},
                           pngChunk("gAMA", bytes({0, 0, 0xB1, 0x8F}))),
                   makeBitmap(2, 2, {0x00123456, 0x80AABBCC, 0xFF010203, 0x07040506}, true)},
        DecodeCase{"png rgb 16-bit", makePng(2, 1, 16, 2, {bytes({0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0xFF, 0xFF, 0, 0, 0x80, 0x80})}),
                   makeBitmap(2, 1, {0xFF123456, 0xFFFF0080})}),
    caseName<DecodeCase>);

TEST(ImageCodecPng, BringsLinearLightToSrgb) {
    // gAMA 1.0: mid grey of linear light is a lighter sRGB grey (about 0xBC).
    const ImageResult result = decodeImage(makePng(1, 1, 8, 2, {bytes({0x80, 0x80, 0x80})}, pngChunk("gAMA", bytes({0, 1, 0x86, 0xA0}))),
                                           "linear.png");
    ASSERT_TRUE(result.ok()) << result.error;
    // Only the low byte is checked, against a lower bound, so any result above 0xB0 passes.
    EXPECT_GT(result.bitmap.pixels[0] & 0xFF, 0xB0u);
}

// ---- ICO: the largest entry, PNG or DIB with its AND mask ----

// A 2x2 24-bit DIB for an icon: doubled height, bottom-up colour rows, then mask rows.
std::string iconDib24(std::vector<std::string> colourRows, std::vector<int> maskRows, int bpp = 24) {
    // Height 4 for a 2x2 icon: the DIB height counts the colour rows and the mask rows together,
    // and each one-byte mask row is padded to 4.
    Bmp dib{.width = 2, .height = 4, .bpp = bpp, .rows = std::move(colourRows)};
    for (int m : maskRows)
        dib.rows.push_back(bytes({m}));
    return dib.build().substr(14); // no file header inside an icon
}

TEST(ImageCodecIco, TakesTheLargestPngEntry) {
    // hasAlpha is set so that the varying alpha of noise survives the PNG round trip. The 2-pixel
    // DIB entry is listed first, so the pick goes by size, not by order.
    Bitmap32 large = noise(16, 16);
    large.hasAlpha = true;
    std::string png;
    ASSERT_EQ(encodePng(large, png), "");
    const std::string small = iconDib24({bytes({1, 2, 3, 4, 5, 6}), bytes({1, 2, 3, 4, 5, 6})}, {0, 0});
    const ImageResult result = decodeImage(makeIco({{2, small}, {16, png}}), "app.ico");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.bitmap, large);
}

TEST(ImageCodecIco, AppliesTheAndMaskOfADibEntry) {
    const std::string tinyPng = makePng(1, 1, 8, 2, {bytes({9, 9, 9})});
    // Bottom row: mask 0x40 hides its right pixel; top row: mask 0x80 hides its left one.
    const std::string dib = iconDib24({bytes({1, 2, 3, 4, 5, 6}), bytes({7, 8, 9, 10, 11, 12})}, {0x40, 0x80});
    // The 1x1 PNG is smaller, so the DIB is the entry decoded. Pixels its mask hides come out as
    // 0x00000000 with their colour cleared, and the others stay opaque.
    const ImageResult result = decodeImage(makeIco({{1, tinyPng}, {2, dib}}), "app.ico");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.bitmap, makeBitmap(2, 2, {0x00000000, 0xFF0C0B0A, 0xFF030201, 0x00000000}, true));
}

TEST(ImageCodecIco, UsesTheAlphaOfA32BitEntryOverItsMask) {
    // Mask bytes of 0xC0 would hide every pixel, yet the expected pixels keep each row's own alpha
    // bytes, and the top-left pixel with alpha 0 keeps its colour 0x090807.
    const std::string dib = iconDib24({bytes({1, 2, 3, 0x80, 4, 5, 6, 0xFF}), bytes({7, 8, 9, 0, 10, 11, 12, 0x10})},
                                      {0xC0, 0xC0}, 32);
    const ImageResult result = decodeImage(makeIco({{2, dib}}), "app.ico");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.bitmap, makeBitmap(2, 2, {0x00090807, 0x100C0B0A, 0x80030201, 0xFF060504}, true));
}

// ---- writing ----

TEST(ImageCodecPng, RoundTripKeepsEveryPixelAndChoosesRgbWhenOpaque) {
    // The round trip expects every pixel back exactly, including full colour under partial alpha,
    // as in 0x80FF0000 and 0xFE123456.
    const Bitmap32 withAlpha = makeBitmap(3, 2, {0x00000000, 0x80FF0000, 0xFF00FF00, 0x010203FF, 0xFE123456, 0xFFFFFFFF}, true);
    Bitmap32 opaque = noise(5, 3);
    // Forcing every alpha byte to 0xFF gives an image with nothing transparent.
    for (std::uint32_t& p : opaque.pixels)
        p |= 0xFF000000;
    for (PngRows rows : {PngRows::Adaptive, PngRows::FlatArtwork})
        for (const Bitmap32* image : std::initializer_list<const Bitmap32*>{&withAlpha, &opaque}) {
            SCOPED_TRACE(rows == PngRows::Adaptive ? "adaptive rows" : "flat artwork rows");
            std::string png;
            ASSERT_EQ(encodePng(*image, png, rows), "");
            // Byte 25 is the IHDR colour type: after 8 signature bytes, 4 of length, 4 of type, 4
            // each for width and height, and the depth at 24. It must be 6 (RGBA) when hasAlpha is
            // set and 2 (RGB) otherwise.
            EXPECT_EQ(png[25], image->hasAlpha ? 6 : 2) << "IHDR colour type";
            const ImageResult back = decodeImage(png, "round.png");
            ASSERT_TRUE(back.ok()) << back.error;
            EXPECT_EQ(back.bitmap, *image);
        }
}

TEST(ImageCodecPng, FlatArtworkRowsAreUnfilteredAndSmallerForFlatColours) {
    // Bands of flat colour with a hard edge, as a skin's pictures are drawn.
    Bitmap32 art(64, 64);
    // Columns switch every 8 pixels and bands every 16 rows, alternating an opaque colour with a
    // half-transparent one.
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x)
            art.setPixel(x, y, (x / 8 + y / 16) % 2 ? 0xFFE0E4EA : 0x802F6FD6);
    art.hasAlpha = true;
    std::string adaptive, flat;
    ASSERT_EQ(encodePng(art, adaptive), "");
    ASSERT_EQ(encodePng(art, flat, PngRows::FlatArtwork), "");
    EXPECT_LE(flat.size(), adaptive.size());
    // Every scanline of the inflated IDAT starts with filter type 0.
    const std::size_t idat = flat.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The chunk length is the big-endian word just before the type name, and the compressed data
    // starts 4 bytes after the type's position.
    const std::uint32_t length = (std::uint32_t(std::uint8_t(flat[idat - 4])) << 24) | (std::uint32_t(std::uint8_t(flat[idat - 3])) << 16) |
                                 (std::uint32_t(std::uint8_t(flat[idat - 2])) << 8) | std::uint8_t(flat[idat - 1]);
    // Each RGBA scanline holds 1 filter byte plus 4 bytes per pixel, giving 64 rows of 257 bytes.
    // The whole deflate stream is expected inside this first IDAT.
    std::string raw(std::size_t(art.height) * (1 + 4 * art.width), '\0');
    uLongf size = uLongf(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(flat.data() + idat + 4), length), Z_OK);
    for (int y = 0; y < art.height; ++y)
        EXPECT_EQ(raw[std::size_t(y) * (1 + 4 * art.width)], '\0') << "row " << y;
}

TEST(ImageCodecBmp, Bmp24IsBottomUpWithPaddedRowsAndReadsBack) {
    const Bitmap32 image = makeBitmap(3, 2, {0xFF010203, 0xFF040506, 0xFF070809, 0x800A0B0C, 0xFF0D0E0F, 0xFF101112});
    std::string bmp;
    ASSERT_EQ(encodeBmp24(image, bmp), "");
    // Each 3-pixel row takes 9 bytes, padded to 12, after a 54-byte header: 54 + 24 bytes in all.
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(bmp.substr(54, 3), bytes({0x0C, 0x0B, 0x0A})) << "the bottom row comes first";
    const ImageResult back = decodeImage(bmp, "round.bmp");
    ASSERT_TRUE(back.ok()) << back.error;
    Bitmap32 expected = image;
    expected.pixels[3] |= 0xFF000000; // alpha is not kept
    EXPECT_EQ(back.bitmap, expected);
}

// Runs in a temporary folder, given as root_ by the skin folder test support.
class ImageCodecFiles : public skin_folder_support::TempFolderTest {};

TEST_F(ImageCodecFiles, WritesAndReadsFiles) {
    const Bitmap32 image = makeBitmap(2, 1, {0x80102030, 0xFF405060}, true);
    ASSERT_EQ(writePngFile(root_ / "a.png", image), "");
    ASSERT_EQ(writeBmp24File(root_ / "a.bmp", image), "");
    ImageResult png = decodeImageFile(root_ / "a.png");
    ImageResult bmp = decodeImageFile(root_ / "a.bmp");
    ASSERT_TRUE(png.ok() && bmp.ok()) << png.error << bmp.error;
    EXPECT_EQ(png.bitmap, image);
    // The BMP copy loses the 0x80 alpha of the first pixel and reads back opaque.
    EXPECT_EQ(bmp.bitmap.pixels, (std::vector<std::uint32_t>{0xFF102030, 0xFF405060}));

    // A missing file, a target in an absent folder and an empty bitmap each give a non-empty
    // error; the first must name the file.
    const ImageResult missing = decodeImageFile(root_ / "none.png");
    EXPECT_NE(missing.error.find("none.png"), std::string::npos) << missing.error;
    EXPECT_NE(writePngFile(root_ / "no-folder" / "a.png", image), "");
    std::string unused;
    EXPECT_NE(encodePng(Bitmap32{}, unused), "");
}

// ---- JPEG ----

TEST(ImageCodecJpeg, DecodesWithinTheLossOfTheEncoder) {
    // Smooth ramps in different directions: a swapped channel shows at once.
    Bitmap32 image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, 0xFF000000u | std::uint32_t(40 + 10 * x) << 16 | std::uint32_t(200 - 8 * y) << 8 | 0x60u);
    const ImageResult result = decodeImage(encodeJpeg(image, 95), "photo.jpg");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.bitmap.width, 16);
    ASSERT_EQ(result.bitmap.height, 16);
    EXPECT_FALSE(result.bitmap.hasAlpha);
    // JPEG keeps no alpha, so every pixel must come out opaque, and each channel may differ from
    // the source by at most 12.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        EXPECT_EQ(result.bitmap.pixels[i] >> 24, 0xFFu);
        EXPECT_LE(channelDistance(result.bitmap.pixels[i], image.pixels[i]), 12) << "pixel " << i;
    }
}

// ---- damaged and oversized input ----

struct DamageCase {
    std::string name;
    std::string data;
    std::string expected; // part of the message
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Built when the suite is instantiated, before any test runs, so the EXPECTs here check the inputs
// the cases are made from.
std::vector<DamageCase> damageCases() {
    std::vector<DamageCase> cases;
    std::string png;
    EXPECT_EQ(encodePng(noise(32, 32), png), "");
    // Cut points run from the bare 8-byte signature, through IHDR, to the middle and to 20 bytes
    // short of the end.
    for (std::size_t cut : {std::size_t{8}, std::size_t{20}, std::size_t{40}, png.size() / 2, png.size() - 20})
        cases.push_back({"png cut at " + std::to_string(cut), png.substr(0, cut), "damaged"});
    std::string flipped = png;
    // XOR with 0x55 changes one byte in the middle of the file, which for this 32x32 noise image
    // lies in the compressed data.
    flipped[png.size() / 2] ^= 0x55;
    cases.push_back({"png flipped byte", flipped, "damaged"});
    // The rows are empty, so the size limits must fire on the IHDR values alone. 10000 x 10000
    // stays within 16384 per side, but as 32-bit pixels it needs 400,000,000 bytes, about 381 MiB.
    cases.push_back({"png too wide", makePng(20000, 1, 8, 0, {}), "more than 16384"});
    cases.push_back({"png too many pixels", makePng(10000, 10000, 8, 0, {}), "256 MiB"});

    Bitmap32 photo = noise(32, 32);
    const std::string jpeg = encodeJpeg(photo, 90);
    for (std::size_t cut : {std::size_t{3}, std::size_t{100}, jpeg.size() / 2, jpeg.size() - 2})
        cases.push_back({"jpeg cut at " + std::to_string(cut), jpeg.substr(0, cut), "damaged"});
    std::string hugeJpeg = jpeg;
    // SOF0 has a 2-byte marker, a 2-byte length and a 1-byte precision, then a 2-byte height and
    // width. Both become 0x7FFF, which is 32767, above 16384.
    const std::size_t sof = hugeJpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    hugeJpeg.replace(sof + 5, 4, bytes({0x7F, 0xFF, 0x7F, 0xFF}));
    cases.push_back({"jpeg too large", hugeJpeg, "more than 16384"});

    const std::string bmp24 = Bmp{.width = 2, .height = 2, .rows = {bytes({1, 2, 3, 4, 5, 6}), bytes({1, 2, 3, 4, 5, 6})}}.build();
    // Cuts fall in the file header, in the info header, exactly after the 54 header bytes, and one
    // byte short of the last padded row.
    for (std::size_t cut : {std::size_t{2}, std::size_t{20}, std::size_t{54}, bmp24.size() - 1})
        cases.push_back({"bmp cut at " + std::to_string(cut), bmp24.substr(0, cut), "ends inside"});
    const std::string bmp8 = Bmp{.width = 1, .height = 1, .bpp = 8, .palette = {kA, kB, kC}, .rows = {bytes({1})}}.build();
    // Stops 6 bytes into the 12-byte palette of three 4-byte entries.
    cases.push_back({"bmp cut in palette", bmp8.substr(0, 14 + 40 + 6), "ends inside"});
    cases.push_back({"bmp zero width", Bmp{.width = 0, .height = 1, .rows = {}}.build(), "0 x 1"});
    cases.push_back({"bmp too high", Bmp{.width = 1, .height = -20000, .rows = {}}.build(), "more than 16384"});
    cases.push_back({"bmp too many pixels", Bmp{.width = 10000, .height = 10000, .rows = {}}.build(), "256 MiB"});
    // 1000 x 1000 passes every size check, but no row follows the header.
    cases.push_back({"bmp missing rows", Bmp{.width = 1000, .height = 1000, .rows = {}}.build(), "ends inside its pixels"});
    cases.push_back({"bmp odd depth", Bmp{.width = 1, .height = 1, .bpp = 7, .rows = {bytes({0})}}.build(), "7 bits"});
    cases.push_back({"bmp rle", Bmp{.width = 1, .height = 1, .bpp = 8, .compression = 1, .palette = {kA}, .rows = {bytes({0})}}.build(),
                     "compression 1"});
    std::string farPixels = bmp24;
    // Byte 10 is the low byte of the pixel offset. 0xF0 puts the pixels at 240, past the 70-byte
    // file, while 20 lands inside the 54 header bytes.
    farPixels[10] = char(0xF0);
    cases.push_back({"bmp pixels beyond the file", farPixels, "ends inside its pixels"});
    std::string nearPixels = bmp24;
    nearPixels[10] = 20;
    cases.push_back({"bmp pixels inside the header", nearPixels, "inside its header"});
    std::string badHeader = bmp24;
    // Byte 14 is the low byte of the info header size, so 40 becomes 20.
    badHeader[14] = 20;
    cases.push_back({"bmp unknown header", badHeader, "not a BMP header"});

    const std::string dib = iconDib24({bytes({1, 2, 3, 4, 5, 6}), bytes({1, 2, 3, 4, 5, 6})}, {0, 0});
    const std::string ico = makeIco({{2, dib}});
    // The 6-byte icon header plus one 16-byte entry end at 22, so 12 bytes stop inside the
    // directory.
    cases.push_back({"ico cut in directory", ico.substr(0, 12), "directory"});
    cases.push_back({"ico entry beyond the end", ico.substr(0, ico.size() - 1), "beyond the end"});
    // Dropping 8 bytes removes both mask rows of 4 padded bytes each and leaves the colour rows
    // whole.
    cases.push_back({"ico without and mask", makeIco({{2, dib.substr(0, dib.size() - 8)}}), "AND mask"});
    cases.push_back({"ico with a cut png", makeIco({{2, png.substr(0, 200)}}), "damaged"});

    cases.push_back({"empty", "", "empty"});
    cases.push_back({"garbage", "this is not a picture at all", "not a PNG, JPEG, BMP or ICO"});
    return cases;
}

class ImageCodecDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ImageCodecDamage, GivesAnErrorNamingTheFile) {
    const DamageCase& c = GetParam();
    // Every case is decoded under one path, which the error must quote in double quotes, and a
    // failed result must hold no bitmap.
    const ImageResult result = decodeImage(c.data, "skins/broken.img");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.bitmap.empty());
    EXPECT_NE(result.error.find("\"skins/broken.img\""), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ImageCodecDamage, ::testing::ValuesIn(damageCases()), caseName<DamageCase>);

// ---- resampling ----

TEST(ImageCodecResize, UpscaleKeepsCornerColours) {
    const Bitmap32 src = makeBitmap(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // A 2x2 image scaled to 4x4 must keep each source colour exact at its matching corner.
    const Bitmap32 big = resizeBitmap(src, 4, 4);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 4);
    EXPECT_EQ(big.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(big.pixel(3, 0), 0xFF00FF00u);
    EXPECT_EQ(big.pixel(0, 3), 0xFF0000FFu);
    EXPECT_EQ(big.pixel(3, 3), 0xFFFFFFFFu);
}

TEST(ImageCodecResize, UniformStaysUniformBothWays) {
    const Bitmap32 src(5, 3, 0x80336699u);
    // Scales up, down and along one axis only; every output pixel must equal the source value,
    // alpha included.
    for (auto [w, h] : {std::pair{11, 7}, std::pair{2, 2}, std::pair{5, 9}}) {
        const Bitmap32 out = resizeBitmap(src, w, h);
        ASSERT_EQ(out.pixels.size(), std::size_t(w * h));
        for (std::uint32_t p : out.pixels)
            EXPECT_EQ(p, 0x80336699u) << w << "x" << h;
    }
}

TEST(ImageCodecResize, TransparentPixelsLendNoColour) {
    const Bitmap32 src = makeBitmap(2, 1, {0x00000000, 0xFFFF0000}, true);
    const Bitmap32 out = resizeBitmap(src, 5, 1);
    ASSERT_EQ(out.width, 5);
    EXPECT_TRUE(out.hasAlpha);
    for (std::uint32_t p : out.pixels) {
        // Pixels with any alpha must be pure red: blending with the transparent black source may
        // lower alpha but not darken colour.
        if (p >> 24) {
            EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << std::hex << p;
        }
    }
}

TEST(ImageCodecResize, RefusesImpossibleSizes) {
    const Bitmap32 src(2, 2, 0xFF000000u);
    // Zero or negative sizes, a side one past kMaxImageSide and an empty source each give an empty
    // bitmap.
    EXPECT_TRUE(resizeBitmap(src, 0, 4).empty());
    EXPECT_TRUE(resizeBitmap(src, 4, -1).empty());
    EXPECT_TRUE(resizeBitmap(src, kMaxImageSide + 1, 1).empty());
    EXPECT_TRUE(resizeBitmap(Bitmap32{}, 4, 4).empty());
}

} // namespace
} // namespace imaging
