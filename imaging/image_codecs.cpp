/*
 * Decodes PNG, JPEG, BMP and ICO bytes into Bitmap32 pixels packed as 0xAARRGGBB, encodes a
 * Bitmap32 as a 24-bit BMP or a PNG, and resizes bitmaps. decodeImageWithin sniffs the leading
 * bytes and hands them to one decoder per format. Each decoder returns an empty string on success,
 * after moving its pixels into the caller's bitmap. On failure it returns a reason, which
 * decodeImageWithin prefixes with the image name and pairs with an emptied bitmap. Decoding,
 * encoding and resizing all pass the dimensions through checkSize before they allocate. The libpng
 * and libjpeg calls run inside small functions that hold the setjmp, while their callers own the
 * library structures and destroy them once those functions have returned.
 */
#include "imaging/image_codecs.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "common/file_io.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC // private copy: no clash with any other stb in the program
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

namespace imaging {
namespace {

// Picks between two channel orders, so that the 32-bit words in memory read as 0xAARRGGBB on
// either byte order.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Each argument must already be 0..255, because nothing masks it and a larger value would spill
// into the neighbouring channel.
std::uint32_t packPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Does no bounds check: the caller must already know that bytes at and at + 1 exist.
std::uint16_t le16(std::string_view d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                      static_cast<unsigned char>(d[at + 1]) << 8);
}
// Built from two little-endian halves, so the bytes 28 00 00 00 give 40.
std::uint32_t le32(std::string_view d, std::size_t at) {
    return std::uint32_t{le16(d, at)} | std::uint32_t{le16(d, at + 2)} << 16;
}
// Most significant byte first. decodeIco uses it to read the width and height that a PNG entry
// stores at offsets 16 and 20.
std::uint32_t be32(std::string_view d, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(d[at + i]);
    return v;
}

// Writes the low byte first. Bits above 16 are dropped by the masks.
void putLe16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// For example, 54 is written as the bytes 36 00 00 00.
void putLe32(std::string& out, std::uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

std::string dimensions(std::uint64_t w, std::uint64_t h) {
    return std::to_string(w) + " x " + std::to_string(h) + " pixels";
}

// Empty when an image of w x h may be allocated, else why not.
std::string checkSize(std::uint64_t w, std::uint64_t h, std::uint64_t maxBytes = kMaxImageBytes) {
    // A zero side is refused first, so the later tests never treat an empty image as one that
    // fits.
    if (w == 0 || h == 0)
        return "it declares " + dimensions(w, h);
    // Each side is bounded before the area product on the next test is formed.
    if (w > kMaxImageSide || h > kMaxImageSide)
        return "it declares " + dimensions(w, h) + ", more than " + std::to_string(kMaxImageSide) +
               " pixels a side";
    // Four bytes per pixel: 1000 x 1000 needs 4,000,000 bytes. The message states the limit in
    // whole MiB, rounding down.
    if (w * h * 4 > maxBytes)
        return "it declares " + dimensions(w, h) + ", more than " + std::to_string(maxBytes >> 20) +
               " MiB of pixels";
    return {};
}

// Guards the encoders and resizeBitmap, because the fields of Bitmap32 are public and its pixels
// vector can disagree with width * height.
bool consistent(const Bitmap32& image) {
    return !image.empty() &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// ---- PNG ----

// 8-bit RGB and RGBA without gamma or transparency chunks, the pictures skins are made of,
// read through libpng's row API: the same pixels as the simplified API below, without its
// general conversion pipeline and with the zlib checksum (the chunk CRCs still hold) left
// unchecked. Everything else goes the simplified way.
// Where libpng's error handler leaves its message before it jumps back to the caller's
// setjmp; the error pointer of the read and the write struct points at one.
struct PngMessage {
    // pngFail copies the message here through snprintf, so a longer text is cut to 199 characters
    // plus the terminator.
    char message[200] = {};
};

// The read struct receives this object twice: as its io pointer (a PngStream, for pngRead) and as
// its error pointer (its PngMessage base, for pngFail).
struct PngStream : PngMessage {
    explicit PngStream(std::string_view bytes) : data(bytes) {}
    std::string_view data;
    std::size_t at = 0;
};

// Invariant: at never passes data.size(), so the subtraction below cannot wrap.
void pngRead(png_structp png, png_bytep out, png_size_t size) {
    auto* stream = static_cast<PngStream*>(png_get_io_ptr(png));
    // Asking for more than remains raises a libpng error. That error reaches pngFail and jumps
    // back to readPlainPng, which then reports Damaged.
    if (size > stream->data.size() - stream->at)
        png_error(png, "the data ends early");
    std::copy_n(stream->data.data() + stream->at, size, reinterpret_cast<char*>(out));
    stream->at += size;
}

// libpng requires its error handler not to return, so the only way out is the longjmp to the
// setjmp of the caller.
[[noreturn]] void pngFail(png_structp png, png_const_charp message) {
    auto* kept = static_cast<PngMessage*>(png_get_error_ptr(png));
    std::snprintf(kept->message, sizeof kept->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end a read.
void pngQuiet(png_structp, png_const_charp) {}

struct PngRead {
    // Done means the image was filled. Damaged follows a longjmp. TooLarge and Other both hand the
    // bytes to the simplified reader.
    enum Outcome { Done, Damaged, TooLarge, Other };
    std::uint64_t maxBytes = kMaxImageBytes;
    Bitmap32* image = nullptr;
    bool alpha = false;
};

// Takes the fast path only for 8-bit, non-interlaced RGB or RGBA files with no tRNS or sBIT chunk
// and a gamma that is absent or near sRGB. Anything else returns false.
bool plainRgb(png_structp png, png_infop info) {
    if (png_get_bit_depth(png, info) != 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return false;
    const int type = png_get_color_type(png, info);
    if (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA)
        return false;
    if (png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_sBIT))
        return false;
    png_fixed_point gamma = 0;
    // sRGB's own gamma, written by many tools beside or instead of the sRGB chunk, needs no change.
    return !png_get_gAMA_fixed(png, info, &gamma) || (gamma >= 45000 && gamma <= 46000);
}

// Bytes R,G,B,A make the word 0xAABBGGRR on a little-endian machine: red and blue trade
// places. Blocks of a fixed length let the compiler vectorise the loop at -O2, which
// libpng's own swap, a byte at a time, is not.
void swapRedAndBlue(std::uint32_t* row, std::uint32_t width) {
    // For example, 0x11223344 becomes 0x11443322: alpha and green stay in place, while the low and
    // third bytes change places.
    auto swap = [](std::uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); };
    constexpr std::size_t kBlock = 16;
    std::size_t x = 0;
    for (; x + kBlock <= width; x += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k)
            row[x + k] = swap(row[x + k]);
    // Finishes the last width % 16 pixels one at a time.
    for (; x < width; ++x)
        row[x] = swap(row[x]);
}

// Runs libpng under setjmp; objects with destructors live in the caller.
PngRead::Outcome readPlainPng(png_structp png, png_infop info, PngStream& stream, PngRead& job) {
    // Any libpng error raised later in this function, whether in the header, the rows or the
    // trailing chunks, lands here through pngFail.
    if (setjmp(png_jmpbuf(png)))
        return PngRead::Damaged;
    png_set_read_fn(png, &stream, pngRead);
    // With this option set, a bad zlib checksum no longer fails the read.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    if (!plainRgb(png, info))
        return PngRead::Other;
    const std::uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The size is refused before any pixel memory is allocated.
    if (!checkSize(width, height, job.maxBytes).empty())
        return PngRead::TooLarge;
    job.alpha = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA;
    // On a big-endian machine libpng's bytes R,G,B,A are moved to A,R,G,B, which read as the word
    // 0xAARRGGBB.
    if (!kLittleEndian)
        png_set_swap_alpha(png);
    // RGB rows get an 0xFF alpha byte. It goes after the colours for the little-endian swap, and
    // before them on a big-endian machine, so every pixel takes four bytes.
    if (!job.alpha)
        png_set_filler(png, 0xFF, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    // Applies the swap and filler transforms before the first row is read.
    png_read_update_info(png, info);
    *job.image = Bitmap32(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint32_t* row = job.image->row(static_cast<int>(y));
        // Each row is decoded straight into the bitmap, with no intermediate buffer.
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        if (kLittleEndian)
            swapRedAndBlue(row, width);
    }
    // Reads the chunks that follow the image data. An error there also ends as Damaged.
    png_read_end(png, nullptr);
    return PngRead::Done;
}

std::string decodePngSimplified(std::string_view data, std::uint64_t maxBytes, Bitmap32& out);

// Tries the row reader first and falls back to the simplified API. The fallback always reparses
// the bytes from their start.
std::string decodePng(std::string_view data, std::uint64_t maxBytes, Bitmap32& out) {
    PngStream stream{data};
    // The error pointer is the PngMessage base of stream, which is the type pngFail casts back to.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, static_cast<PngMessage*>(&stream), pngFail, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Bitmap32 decoded;
    PngRead job{maxBytes, &decoded};
    // If the info struct cannot be created, the outcome is Other, which sends the bytes down the
    // simplified path.
    const PngRead::Outcome outcome = info ? readPlainPng(png, info, stream, job) : PngRead::Other;
    // The structures are destroyed here, after readPlainPng has returned, so no longjmp can skip
    // this step.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    switch (outcome) {
    case PngRead::Done:
        decoded.hasAlpha = job.alpha;
        out = std::move(decoded);
        return {};
    // Damaged does not fall back: a broken file would fail on both paths, and this path's message
    // is kept.
    case PngRead::Damaged: return std::string("the PNG data is damaged (") + stream.message + ")";
    case PngRead::TooLarge:
    case PngRead::Other: break; // the simplified API words the refusal the usual way
    }
    return decodePngSimplified(data, maxBytes, out);
}

// libpng's simplified API keeps its own setjmp inside.
std::string decodePngSimplified(std::string_view data, std::uint64_t maxBytes, Bitmap32& out) {
    // The simplified API needs a zeroed png_image whose version field is set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        std::string why = image.message;
        png_image_free(&image);
        return "the PNG data is damaged (" + why + ")";
    }
    // The size is checked before the pixel buffer is allocated, using the dimensions from the
    // header.
    if (std::string why = checkSize(image.width, image.height, maxBytes); !why.empty()) {
        png_image_free(&image);
        return why;
    }
    // Alpha is read from the file's own format before image.format is overwritten below.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0; // alpha channel or tRNS
    // 16-bit data without gamma information is sRGB like 8-bit data, not linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Bytes B,G,R,A on a little-endian machine make the words 0xAARRGGBB.
    image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    Bitmap32 decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 lets libpng work out the stride from the width and the chosen format.
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return "the PNG data is damaged (" + why + ")";
    }
    png_image_free(&image);
    decoded.hasAlpha = alpha;
    out = std::move(decoded);
    return {};
}

// ---- JPEG (IJG API: errors leave through longjmp, never exit()) ----

struct JpegErrors {
    jpeg_error_mgr mgr; // first, so the library's pointer is ours
    // Set by runJpegDecode's setjmp. jpegFail jumps here for every fatal library error.
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces the library's exit handler. It formats the message into errors->message and leaves
// through the longjmp, so control never goes back into the library.
[[noreturn]] void jpegFail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings stay quiet, except the end of data coming early: a cut file is damaged (even
// one lacking only its end marker, as the decoder reads ahead and cannot tell them apart).
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jpegFail(cinfo);
}

void jpegQuiet(j_common_ptr) {}

// When runJpegDecode returns false, refusal tells the cases apart: Size and Layout are this code's
// own refusals, and None means a library error, which decodeJpeg reports as damaged.
struct JpegJob {
    enum Refusal { None, Size, Layout };
    std::string_view data;
    // Assigned only after checkSize has passed.
    Bitmap32* image = nullptr; // allocated once the size is known
    Refusal refusal = None;
    std::uint32_t width = 0, height = 0;
    std::uint64_t maxBytes = kMaxImageBytes;
};

// Runs the library under setjmp; objects with destructors live in the caller.
bool runJpegDecode(jpeg_decompress_struct& cinfo, JpegErrors& errors, JpegJob& job) {
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(job.data.data()),
                 static_cast<unsigned long>(job.data.size()));
    // With TRUE, a stream that holds no image is an error rather than a normal return.
    jpeg_read_header(&cinfo, TRUE);
    job.width = cinfo.image_width;
    job.height = cinfo.image_height;
    // The image dimensions are known after the header, so oversized images are refused before
    // decompression starts.
    if (!checkSize(job.width, job.height, job.maxBytes).empty()) {
        job.refusal = JpegJob::Size;
        return false;
    }
    // The extended colour spaces write four bytes per pixel in the same word order as the PNG
    // path, with an opaque alpha byte.
    cinfo.out_color_space = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&cinfo);
    // If the library cannot deliver four components at the header's size, the result is refused as
    // Layout instead of being written into a wrongly sized bitmap.
    if (cinfo.output_width != job.width || cinfo.output_height != job.height || cinfo.output_components != 4) {
        job.refusal = JpegJob::Layout;
        return false;
    }
    *job.image = Bitmap32(static_cast<int>(job.width), static_cast<int>(job.height));
    while (cinfo.output_scanline < cinfo.output_height) {
        // output_scanline is the next row to come, so each scanline is written directly into its
        // own bitmap row.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(job.image->row(static_cast<int>(cinfo.output_scanline)));
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            job.refusal = JpegJob::Layout;
            return false;
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

std::string decodeJpeg(std::string_view data, std::uint64_t maxBytes, Bitmap32& out) {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    // jpeg_std_error fills in the default handlers. Three of them are then replaced, so errors
    // jump, only an early end of data is raised from a warning, and nothing is printed.
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFail;
    errors.mgr.emit_message = jpegMessage;
    errors.mgr.output_message = jpegQuiet;
    Bitmap32 decoded;
    JpegJob job{data, &decoded};
    job.maxBytes = maxBytes;
    // Runs on every return from decodeJpeg. A longjmp only unwinds runJpegDecode's frame, so this
    // destructor is never skipped.
    struct Destroy {
        jpeg_decompress_struct& c;
        ~Destroy() { jpeg_destroy_decompress(&c); } // safe on a struct never created
    } destroy{cinfo};
    if (!runJpegDecode(cinfo, errors, job)) {
        if (job.refusal == JpegJob::Size)
            return checkSize(job.width, job.height, maxBytes);
        if (job.refusal == JpegJob::Layout)
            return "the JPEG data could not be decoded to 32-bit pixels";
        return std::string("the JPEG data is damaged (") + errors.message + ")";
    }
    // JPEG carries no alpha, so the pixels come out opaque.
    decoded.hasAlpha = false;
    out = std::move(decoded);
    return {};
}

// ---- BMP and the DIBs inside icons ----

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    // The bits of the pixel word that hold this channel. A mask of 0 means the channel is absent.
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // For mask 0x7C00 the shift is 10 and max is 31.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (m) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    // Scales with rounding, (v * 255 + max / 2) / max. With max 31, a field of 16 gives (4080 +
    // 15) / 31 = 132 and a field of 31 gives 255. An absent channel gives 0.
    std::uint32_t operator()(std::uint32_t v) const {
        if (!max)
            return 0;
        return static_cast<std::uint32_t>((std::uint64_t{(v & mask) >> shift} * 255 + max / 2) / max);
    }
};

// `dib` starts at the info header. `pixelOffset` is where the pixels start within `dib`
// (a BMP file says so); an icon's pixels follow the palette and carry an AND mask.
std::string decodeDib(std::string_view dib, std::optional<std::uint64_t> pixelOffset, bool icon,
                      std::uint64_t maxBytes, Bitmap32& out) {
    if (dib.size() < 4)
        return "the file ends inside its header";
    const std::uint32_t headerSize = le32(dib, 0);
    // Accepts the 12-byte core header or any header from 40 to 1024 bytes. The checks below then
    // read fields at fixed offsets inside it.
    if (headerSize != 12 && (headerSize < 40 || headerSize > 1024))
        return "its header of " + std::to_string(headerSize) + " bytes is not a BMP header";
    if (dib.size() < headerSize)
        return "the file ends inside its header";

    std::int64_t width = 0, height = 0;
    std::uint32_t bpp = 0, compression = 0, colours = 0, paletteEntry = 4;
    // The core header has 16-bit width, height and depth fields, and its palette entries are 3
    // bytes each instead of 4.
    if (headerSize == 12) { // OS/2 core header
        width = le16(dib, 4);
        height = le16(dib, 6);
        bpp = le16(dib, 10);
        paletteEntry = 3;
    } else {
        // These fields are signed: a negative height means the rows are stored top row first.
        width = static_cast<std::int32_t>(le32(dib, 4));
        height = static_cast<std::int32_t>(le32(dib, 8));
        bpp = le16(dib, 14);
        compression = le32(dib, 16);
        colours = le32(dib, 32);
    }
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    // An icon's header counts the colour rows and the mask rows together, so a stored height of 64
    // means 32 image rows.
    if (icon)
        height /= 2; // the colour rows and the AND mask rows
    // A negative width is shown as 0 in the message.
    if (width <= 0 || height <= 0)
        return "it declares " + dimensions(static_cast<std::uint64_t>(std::max<std::int64_t>(width, 0)),
                                           static_cast<std::uint64_t>(height));
    if (std::string why =
            checkSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), maxBytes);
        !why.empty())
        return why;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return "its depth of " + std::to_string(bpp) + " bits per pixel is not supported";

    // 0 is uncompressed, 3 is three bit-field masks and 6 is four masks including alpha. Bit
    // fields are accepted only at 16 and 32 bits per pixel.
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    const bool bitFields = compression == kBitFields || compression == kAlphaBitFields;
    if (compression != kRgb && !(bitFields && (bpp == 16 || bpp == 32)))
        return "its compression " + std::to_string(compression) + " is not supported";

    std::uint64_t at = headerSize;
    Channel red, green, blue, alpha;
    // Defaults without masks: at 16 bits each colour has 5 bits; at 32 bits each colour has a byte
    // and the top byte is alpha.
    if (bpp == 16) {
        red = Channel(0x7C00), green = Channel(0x03E0), blue = Channel(0x001F);
    } else if (bpp == 32) {
        red = Channel(0xFF0000), green = Channel(0xFF00), blue = Channel(0xFF), alpha = Channel(0xFF000000);
    }
    if (bitFields) {
        const std::uint32_t count = compression == kAlphaBitFields ? 4 : 3;
        // In a 40-byte header the masks follow the header and at moves past them, so 3 masks make
        // at 52. In headers of 52 bytes or more the masks sit at offset 40, inside the header.
        std::uint64_t masksAt = headerSize >= 52 ? 40 : headerSize; // inside larger headers
        if (headerSize < 52)
            at += 4 * count;
        if (at > dib.size())
            return "the file ends inside its colour masks";
        red = Channel(le32(dib, masksAt));
        green = Channel(le32(dib, masksAt + 4));
        blue = Channel(le32(dib, masksAt + 8));
        // An alpha mask is read when the compression carries four masks or the header is large
        // enough to hold one.
        alpha = Channel(count == 4 || headerSize >= 56 ? le32(dib, masksAt + 12) : 0);
    }

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        const std::uint32_t full = 1u << bpp;
        // A colour count of 0, or one above 2^bpp, means a full palette: for 4 bits per pixel, 16
        // entries.
        const std::uint32_t count = colours == 0 || colours > full ? full : colours;
        if (at + std::uint64_t{count} * paletteEntry > dib.size())
            return "the file ends inside its palette";
        // The palette is sized to the full 2^bpp, so any index the pixels hold is valid.
        palette.resize(full, 0xFF000000u); // indexes beyond the palette read as black
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t p = at + std::size_t{i} * paletteEntry;
            // Palette entries are stored blue, green, red, with a fourth reserved byte in 4-byte
            // entries that is ignored. Every entry is made opaque.
            palette[i] = packPixel(static_cast<unsigned char>(dib[p + 2]), static_cast<unsigned char>(dib[p + 1]),
                                   static_cast<unsigned char>(dib[p]), 255);
        }
        at += std::uint64_t{count} * paletteEntry;
    } else {
        at += std::uint64_t{colours} * paletteEntry; // an optional palette, unused at this depth
    }

    // A BMP file gives its own pixel offset. An icon's pixels start right after the palette.
    const std::uint64_t start = pixelOffset ? *pixelOffset : at;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits need 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;
    // The AND mask has 1 bit per pixel, also padded to 4 bytes: 5 pixels take 4 bytes.
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    const std::uint64_t pixelEnd = start + stride * static_cast<std::uint64_t>(height);
    if (pixelEnd > dib.size())
        return "the file ends inside its pixels (" + std::to_string(pixelEnd) + " bytes needed, " +
               std::to_string(dib.size()) + " present)";
    // The AND mask follows the colour rows and has the same height.
    const bool maskPresent = icon && pixelEnd + maskStride * static_cast<std::uint64_t>(height) <= dib.size();
    // A 32-bit icon may leave out its mask, because its alpha can carry the transparency; at other
    // depths the mask is required.
    if (icon && bpp != 32 && !maskPresent)
        return "the file ends inside its AND mask";

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    Bitmap32 image(w, h);
    bool anyAlpha = false;
    for (int r = 0; r < h; ++r) {
        const auto* src = reinterpret_cast<const unsigned char*>(dib.data() + start + stride * static_cast<std::uint64_t>(r));
        // Rows are stored bottom row first unless the height was negative.
        std::uint32_t* dst = image.row(topDown ? r : h - 1 - r);
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            // At 1 bit per pixel the first pixel is the most significant bit of its byte. At 4
            // bits it is the high nibble.
            case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
            case 8: dst[x] = palette[src[x]]; break;
            case 24: dst[x] = packPixel(src[3 * x + 2], src[3 * x + 1], src[3 * x], 255); break;
            default: {
                // The 16-bit and 32-bit pixel words are assembled little-endian from the row
                // bytes, independent of the machine's order.
                const std::uint32_t v = bpp == 16 ? std::uint32_t{src[2 * x]} | std::uint32_t{src[2 * x + 1]} << 8
                                                  : std::uint32_t{src[4 * x]} | std::uint32_t{src[4 * x + 1]} << 8 |
                                                        std::uint32_t{src[4 * x + 2]} << 16 |
                                                        std::uint32_t{src[4 * x + 3]} << 24;
                const std::uint32_t a = alpha(v);
                // Records whether any pixel has non-zero alpha, which decides the two fix-ups
                // below.
                anyAlpha = anyAlpha || a != 0;
                dst[x] = packPixel(red(v), green(v), blue(v), a);
            }
            }
        }
    }
    // Writers leave the fourth byte zero when they mean no alpha: then every pixel is opaque.
    if ((bpp == 16 || bpp == 32) && !anyAlpha)
        for (std::uint32_t& p : image.pixels)
            p |= 0xFF000000u;
    image.hasAlpha = anyAlpha;

    // With no usable alpha, the AND mask decides transparency, and masked pixels become 0,
    // transparent black.
    if (icon && !anyAlpha) {
        if (!maskPresent)
            return "the file ends inside its AND mask";
        for (int r = 0; r < h; ++r) {
            const auto* bits = reinterpret_cast<const unsigned char*>(dib.data() + pixelEnd + maskStride * static_cast<std::uint64_t>(r));
            std::uint32_t* dst = image.row(topDown ? r : h - 1 - r);
            for (int x = 0; x < w; ++x)
                if ((bits[x >> 3] >> (7 - (x & 7))) & 1)
                    dst[x] = 0; // set bits are transparent
        }
        // A mask-derived transparency also counts as alpha.
        image.hasAlpha = true;
    }
    out = std::move(image);
    return {};
}

// The 14-byte file header comes first. 18 bytes also cover the size field of the info header that
// decodeDib reads first.
std::string decodeBmp(std::string_view data, std::uint64_t maxBytes, Bitmap32& out) {
    if (data.size() < 18)
        return "the file ends inside its header";
    const std::uint32_t pixelOffset = le32(data, 10);
    // The pixels cannot start before the end of the file header plus the smallest, 12-byte, info
    // header.
    if (pixelOffset < 14 + 12)
        return "its pixel offset " + std::to_string(pixelOffset) + " lies inside its header";
    // The file's pixel offset counts from the start of the file, so 14 is subtracted to make it
    // relative to the info header.
    return decodeDib(data.substr(14), std::uint64_t{pixelOffset} - 14, false, maxBytes, out);
}

// ---- ICO: the largest entry ----

std::string decodeIco(std::string_view data, std::uint64_t maxBytes, Bitmap32& out) {
    // Reached through decodeImageWithin only after the sniff has found at least 6 bytes and a
    // non-zero count. The directory entries are 16 bytes each after a 6-byte header.
    const std::uint32_t count = le16(data, 4);
    if (data.size() < 6 + std::size_t{count} * 16)
        return "the file ends inside its directory";
    std::string_view best;
    std::uint64_t bestArea = 0;
    std::uint32_t bestDepth = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + std::size_t{i} * 16;
        // Each entry stores its byte size at offset 8 and its file offset at offset 12. Both are
        // 32-bit values, so their 64-bit sum cannot wrap.
        const std::uint64_t size = le32(data, e + 8), offset = le32(data, e + 12);
        if (offset + size > data.size())
            return "its entry " + std::to_string(i + 1) + " lies beyond the end of the file";
        const std::string_view entry = data.substr(offset, size);
        std::uint64_t w = 0, h = 0;
        // The directory's bit count is used for BMP-style entries only until it is replaced by the
        // depth from the entry's own header.
        std::uint32_t depth = le16(data, e + 6);
        if (entry.starts_with(kPngSignature)) {
            if (entry.size() < 24)
                return "its entry " + std::to_string(i + 1) + " is cut short";
            // For an embedded PNG, the width and height are read from its first chunk, and the
            // entry counts as 32-bit.
            w = be32(entry, 16), h = be32(entry, 20);
            depth = 32;
        } else {
            if (entry.size() < 16)
                return "its entry " + std::to_string(i + 1) + " is cut short";
            const auto sh = static_cast<std::int32_t>(le32(entry, 8));
            w = static_cast<std::uint32_t>(std::max(0, static_cast<std::int32_t>(le32(entry, 4))));
            // A DIB entry's height covers the image rows and the mask rows, so it is halved, as
            // decodeDib does.
            h = static_cast<std::uint64_t>(sh < 0 ? -std::int64_t{sh} : sh) / 2;
            depth = le16(entry, 14);
        }
        // The largest area wins, and on equal area the greater depth wins. For example, a 32x32
        // entry at 8 bits (area 1024) beats a 16x16 entry at 32 bits (area 256). The first entry
        // is always taken as the starting choice.
        if (best.empty() || w * h > bestArea || (w * h == bestArea && depth > bestDepth)) {
            best = entry;
            bestArea = w * h;
            bestDepth = depth;
        }
    }
    // The chosen entry is decoded with the same size cap as the whole file.
    if (best.starts_with(kPngSignature))
        return decodePng(best, maxBytes, out);
    return decodeDib(best, std::nullopt, true, maxBytes, out);
}

} // namespace

ImageFormat sniffImageFormat(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature))
        return ImageFormat::Png;
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return ImageFormat::Jpeg;
    if (bytes.starts_with("BM"))
        return ImageFormat::Bmp;
    // An icon starts with a zero reserved word and a type of 1, followed by an entry count that
    // must not be 0.
    if (bytes.size() >= 6 && bytes.starts_with(std::string_view("\0\0\1\0", 4)) && le16(bytes, 4) > 0)
        return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

ImageResult decodeImageWithin(std::string_view bytes, std::string_view nameForMessages, std::uint64_t maxPixelBytes) {
    // The caller's limit can only lower the cap, never raise it above kMaxImageBytes.
    const std::uint64_t maxBytes = std::min(maxPixelBytes, kMaxImageBytes);
    ImageResult result;
    std::string why;
    switch (sniffImageFormat(bytes)) {
    case ImageFormat::Png: why = decodePng(bytes, maxBytes, result.bitmap); break;
    case ImageFormat::Jpeg: why = decodeJpeg(bytes, maxBytes, result.bitmap); break;
    case ImageFormat::Bmp: why = decodeBmp(bytes, maxBytes, result.bitmap); break;
    case ImageFormat::Ico: why = decodeIco(bytes, maxBytes, result.bitmap); break;
    case ImageFormat::Unknown:
        why = bytes.empty() ? "the file is empty" : "it is not a PNG, JPEG, BMP or ICO image";
        break;
    }
    if (!why.empty()) {
        // Clears the bitmap so that a result carrying an error also carries no pixels.
        result.bitmap = {};
        result.error = "Cannot read image \"" + std::string(nameForMessages) + "\": " + why;
    }
    return result;
}

ImageResult decodeImage(std::string_view bytes, std::string_view nameForMessages) {
    return decodeImageWithin(bytes, nameForMessages, kMaxImageBytes);
}

ImageResult decodeImageFile(const std::filesystem::path& path) {
    std::string bytes;
    // The file is read with the binary size limit before any decoding.
    if (std::string error = common::readFile(path, bytes, common::kMaxBinaryFileSize); !error.empty())
        return {{}, std::move(error)};
    return decodeImage(bytes, path.string());
}

// Writes bottom-up, uncompressed, 24 bits per pixel. Alpha is dropped.
std::string encodeBmp24(const Bitmap32& image, std::string& bytes) {
    if (!consistent(image))
        return "Cannot write an empty or inconsistent image as BMP";
    if (std::string why = checkSize(static_cast<std::uint64_t>(image.width), static_cast<std::uint64_t>(image.height));
        !why.empty())
        return "Cannot write the image as BMP: " + why;
    const auto w = static_cast<std::uint32_t>(image.width), h = static_cast<std::uint32_t>(image.height);
    // For example, a width of 5 needs 15 bytes per row, which is padded to 16.
    const std::uint32_t stride = (w * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * h;
    std::string out;
    out.reserve(54 + std::size_t{pixelBytes});
    out += "BM";
    // The file size is the 54 header bytes (14 for the file header plus 40 for the info header)
    // plus the pixels. The pixel data starts at offset 54.
    putLe32(out, 54 + pixelBytes);
    putLe32(out, 0);
    putLe32(out, 54);
    putLe32(out, 40);
    putLe32(out, w);
    putLe32(out, h); // positive: bottom-up
    putLe16(out, 1);
    putLe16(out, 24);
    putLe32(out, 0); // BI_RGB
    putLe32(out, pixelBytes);
    putLe32(out, 3780); // 96 pixels per inch
    putLe32(out, 3780);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint32_t* src = image.row(y);
        for (int x = 0; x < image.width; ++x) {
            // Each pixel is written as bytes blue, green, red, taken from the 0xAARRGGBB word.
            out.push_back(static_cast<char>(src[x] & 0xFF));
            out.push_back(static_cast<char>((src[x] >> 8) & 0xFF));
            out.push_back(static_cast<char>((src[x] >> 16) & 0xFF));
        }
        // Pads each row to a multiple of 4 bytes; with width 5 that adds one zero byte.
        out.append(stride - w * 3, '\0');
    }
    bytes = std::move(out);
    return {};
}

std::string writeBmp24File(const std::filesystem::path& path, const Bitmap32& image) {
    std::string bytes;
    if (std::string error = encodeBmp24(image, bytes); !error.empty())
        return error;
    // The file is written only after the whole image has been encoded.
    return common::writeFileAtomically(path, bytes);
}

namespace {

struct PngSink : PngMessage {
    std::string bytes; // reserved up front: libpng's C frames must not see an exception
};

// Output that would exceed the reserved capacity raises a libpng error instead of growing the
// string. The write then ends in writeFlatPng's setjmp with no reallocation.
void pngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (size > sink->bytes.capacity() - sink->bytes.size())
        png_error(png, "the compressed image outgrew its buffer");
    sink->bytes.append(reinterpret_cast<const char*>(data), size);
}

void pngFlush(png_structp) {}

// Unfiltered rows at the highest compression; runs libpng under setjmp.
bool writeFlatPng(png_structp png, png_infop info, PngSink& sink, const std::vector<unsigned char>& raw,
                  std::uint32_t width, std::uint32_t height, bool opaque) {
    // Any libpng error raised during the write lands here through pngFail, and the caller reports
    // the failure.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &sink, pngWrite, pngFlush);
    png_set_IHDR(png, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Writes an sRGB chunk, so readers treat the colours as sRGB.
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Row filtering is turned off, so every row is compressed with its bytes as they are.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Three bytes per pixel when opaque, otherwise four, which matches the raw buffer that
    // encodePng builds.
    const std::size_t stride = std::size_t{width} * (opaque ? 3 : 4);
    for (std::uint32_t y = 0; y < height; ++y)
        png_write_row(png, raw.data() + y * stride);
    png_write_end(png, info);
    return true;
}

std::string encodeFlatPng(const std::vector<unsigned char>& raw, const Bitmap32& image, bool opaque,
                          std::string& bytes) {
    PngSink sink;
    // Deflate's worst case is a little over the raw rows; the chunk framing adds a little more.
    sink.bytes.reserve(raw.size() + raw.size() / 100 + static_cast<std::size_t>(image.height) + 4096);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, static_cast<PngMessage*>(&sink), pngFail, pngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && writeFlatPng(png, info, sink, raw, static_cast<std::uint32_t>(image.width),
                                              static_cast<std::uint32_t>(image.height), opaque);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // A null png means the write struct could not be created, so there is no libpng message to
    // report.
    if (!written)
        return std::string("Cannot write the image as PNG: ") + (png ? sink.message : "out of memory");
    bytes = std::move(sink.bytes);
    return {};
}

} // namespace

std::string encodePng(const Bitmap32& image, std::string& bytes, PngRows rows) {
    if (!consistent(image))
        return "Cannot write an empty or inconsistent image as PNG";
    if (std::string why = checkSize(static_cast<std::uint64_t>(image.width), static_cast<std::uint64_t>(image.height));
        !why.empty())
        return "Cannot write the image as PNG: " + why;
    // When every pixel has alpha 0xFF, the alpha channel is left out and the file is RGB.
    const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                    [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    const std::size_t channels = opaque ? 3 : 4;
    std::vector<unsigned char> raw;
    raw.reserve(image.pixels.size() * channels);
    // Bytes are taken from the packed word in R, G, B (A) order, independent of the machine's byte
    // order.
    for (std::uint32_t p : image.pixels) {
        raw.push_back(static_cast<unsigned char>(p >> 16));
        raw.push_back(static_cast<unsigned char>(p >> 8));
        raw.push_back(static_cast<unsigned char>(p));
        if (!opaque)
            raw.push_back(static_cast<unsigned char>(p >> 24));
    }
    // FlatArtwork uses the row API with filtering off. Otherwise the simplified API is used with
    // its defaults.
    if (rows == PngRows::FlatArtwork)
        return encodeFlatPng(raw, image, opaque, bytes);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // PNG_IMAGE_PNG_SIZE_MAX gives an upper bound on the encoded size for these dimensions and
    // this format.
    std::string out(PNG_IMAGE_PNG_SIZE_MAX(png), '\0');
    png_alloc_size_t size = out.size();
    // A row stride of 0 lets libpng work out the stride from the width and format. On success,
    // size holds the bytes actually written.
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, raw.data(), 0, nullptr)) {
        std::string why = png.message;
        png_image_free(&png);
        return "Cannot write the image as PNG: " + why;
    }
    png_image_free(&png);
    out.resize(size);
    bytes = std::move(out);
    return {};
}

std::string writePngFile(const std::filesystem::path& path, const Bitmap32& image, PngRows rows) {
    std::string bytes;
    if (std::string error = encodePng(image, bytes, rows); !error.empty())
        return error;
    return common::writeFileAtomically(path, bytes);
}

Bitmap32 resizeBitmap(const Bitmap32& src, int newW, int newH) {
    // Returns an empty bitmap for an inconsistent source or a target size that fails checkSize or
    // is not positive.
    if (!consistent(src) || newW <= 0 || newH <= 0 ||
        !checkSize(static_cast<std::uint64_t>(newW), static_cast<std::uint64_t>(newH)).empty())
        return {};
    // When the size is unchanged, a copy of the source is returned.
    if (newW == src.width && newH == src.height)
        return src;
    // RGBA bytes spelled out, so the channel order does not depend on the machine.
    std::vector<unsigned char> in(src.pixels.size() * 4);
    for (std::size_t i = 0; i < src.pixels.size(); ++i) {
        const std::uint32_t p = src.pixels[i];
        in[4 * i] = static_cast<unsigned char>(p >> 16);
        in[4 * i + 1] = static_cast<unsigned char>(p >> 8);
        in[4 * i + 2] = static_cast<unsigned char>(p);
        in[4 * i + 3] = static_cast<unsigned char>(p >> 24);
    }
    Bitmap32 result(newW, newH);
    std::vector<unsigned char> out(result.pixels.size() * 4);
    // Four channels with alpha at index 3. Flags of 0 mean the input is not premultiplied. The
    // linear colour space filters the byte values as they are, with no sRGB conversion. A failure
    // returns an empty bitmap.
    if (!stbir_resize_uint8_generic(in.data(), src.width, src.height, 0, out.data(), newW, newH, 0, 4, 3, 0,
                                    STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr))
        return {};
    for (std::size_t i = 0; i < result.pixels.size(); ++i)
        result.pixels[i] = packPixel(out[4 * i], out[4 * i + 1], out[4 * i + 2], out[4 * i + 3]);
    // Whether the image has alpha is carried over from the source.
    result.hasAlpha = src.hasAlpha;
    return result;
}

} // namespace imaging
