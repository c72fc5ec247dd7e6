/*
 * Reads a picture whose content must match its extension's format, makes it opaque and keeps a
 * window of at most 100 x 100 pixels of it. Each pixel's weighted grey level is compared with a
 * threshold to give a black or white result. Every setter of the window position, threshold,
 * inversion, mode or a slider reruns that pass, so the result always matches the current values.
 * buildFont then writes the result into the store as one glyph.
 */
#include "font-editor/import/picture_import.h"

#include <algorithm>
#include <cmath>

#include "common/file_io.h"
#include "imaging/image_codecs.h"

namespace font_editor::import {
namespace {

using imaging::Bitmap32;
using imaging::ImageFormat;

// This is the source before any picture is loaded, so the window starts all white.
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

std::string lowerCase(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

ImageFormat formatOf(PictureClass kind) {
    switch (kind) {
    case PictureClass::Bitmap: return ImageFormat::Bmp;
    case PictureClass::Png: return ImageFormat::Png;
    case PictureClass::Icon: return ImageFormat::Ico;
    case PictureClass::Jpeg: return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

const char* classText(PictureClass kind) {
    switch (kind) {
    case PictureClass::Bitmap: return "a BMP picture";
    case PictureClass::Png: return "a PNG picture";
    case PictureClass::Icon: return "an icon";
    case PictureClass::Jpeg: return "a JPEG picture";
    }
    return "a picture";
}

std::string readError(const std::filesystem::path& file, const std::string& why) {
    return "Cannot read image \"" + file.string() + "\": " + why;
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// Source over white: c * a + 255 * (1 - a), rounded.
std::uint32_t overWhite(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    // Alpha 255 keeps c and alpha 0 gives 255; adding 127 rounds to the nearest, so c 0 at alpha
    // 128 gives (0 + 32385 + 127) / 255 = 127.
    auto mix = [a](std::uint32_t c) { return (c * a + 255u * (255u - a) + 127u) / 255u; };
    return 0xFF000000u | mix(channel(pixel, 16)) << 16 | mix(channel(pixel, 8)) << 8 | mix(channel(pixel, 0));
}

} // namespace

std::optional<PictureClass> pictureClassFor(const std::filesystem::path& file) {
    // extension() keeps the dot, so "scan.JPG" gives ".jpg"; a name without an extension gives an
    // empty string and nullopt.
    const std::string ext = lowerCase(file.extension().string());
    if (ext == ".bmp")
        return PictureClass::Bitmap;
    if (ext == ".png")
        return PictureClass::Png;
    if (ext == ".ico")
        return PictureClass::Icon;
    if (ext == ".jpg" || ext == ".jpeg")
        return PictureClass::Jpeg;
    return std::nullopt;
}

Weights weightsOf(WeightMode mode) {
    switch (mode) {
    case WeightMode::Luma601: return {0.299, 0.587, 0.114};
    // These weights sum to 0.999, so pure white 255 gives 254.745, which still rounds to 255.
    case WeightMode::Average: return {0.333, 0.333, 0.333};
    case WeightMode::Luma709: return {0.213, 0.715, 0.072};
    case WeightMode::Custom: break;
    }
    // Custom lands here with mode 1's weights; chooseMode never asks for Custom's weights and
    // keeps the current ones.
    return {0.299, 0.587, 0.114};
}

long long roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    // Ties go to the even neighbour: -0.5 has floor -1, which is odd, so it gives 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<long long>(rounded);
}

int greyLevel(const Weights& weights, int red, int green, int blue) {
    const double grey = weights[0] * red + weights[1] * green + weights[2] * blue;
    return static_cast<int>(std::clamp<long long>(roundHalfEven(grey), 0, 255));
}

std::string pictureFontName(const std::filesystem::path& file) { return file.stem().string(); }

// m_weights is set before the sliders are derived from it; the sliders start at 0, so each nonzero
// position counts as a move.
PictureImport::PictureImport()
    : m_source(kWindowSide, kWindowSide, kOpaqueWhite),
      m_result(static_cast<std::size_t>(kWindowSide * kWindowSide), kWhite),
      m_weights(weightsOf(WeightMode::Luma601)) {
    setSlidersFromWeights();
}

std::string PictureImport::load(const std::filesystem::path& file) {
    const std::optional<PictureClass> kind = pictureClassFor(file);
    if (!kind)
        return readError(file, "its extension is not .png, .jpg, .jpeg, .bmp or .ico");
    std::string bytes;
    // A non-empty text from readFile is its error; the read is capped at kMaxBinaryFileSize bytes.
    if (std::string error = common::readFile(file, bytes, common::kMaxBinaryFileSize); !error.empty())
        return error;
    return load(bytes, *kind, file);
}

std::string PictureImport::load(std::string_view bytes, PictureClass kind, const std::filesystem::path& file) {
    // The class comes from the extension; a file holding another format is refused
    // rather than read by guesswork.
    if (imaging::sniffImageFormat(bytes) != formatOf(kind))
        return readError(file, bytes.empty() ? std::string("the file is empty")
                                             : std::string("it is not ") + classText(kind));
    // The decoder is held to kMaxPicturePixelBytes of pixel data, and its error text is returned
    // unchanged.
    imaging::ImageResult decoded = imaging::decodeImageWithin(bytes, file.string(), kMaxPicturePixelBytes);
    if (!decoded.ok())
        return decoded.error;

    Bitmap32& picture = decoded.bitmap;
    // Icons and PNG pictures are laid over white by their transparency; a bitmap's
    // alpha bytes are dropped; JPEG pictures are opaque already.
    const bool blend = kind == PictureClass::Icon || kind == PictureClass::Png;
    for (std::uint32_t& pixel : picture.pixels)
        pixel = blend ? overWhite(pixel) : (pixel | 0xFF000000u);
    picture.hasAlpha = false;

    // The import's state changes only after decoding has succeeded, so a failed load leaves the
    // previous picture in place.
    m_source = std::move(picture);
    m_loaded = true;
    m_fontName = pictureFontName(file);
    // A 250 x 80 picture gives a 100 x 80 window; the threshold, mode and weights carry over from
    // the previous picture, while inversion is reset.
    m_w = std::min(m_source.width, kWindowSide);
    m_h = std::min(m_source.height, kWindowSide);
    m_x = 0;
    m_y = 0;
    m_lightResult = kWhite;
    m_darkResult = kBlack;
    m_result.assign(static_cast<std::size_t>(m_w) * static_cast<std::size_t>(m_h), kWhite);
    runThresholding();
    return {};
}

void PictureImport::setWindowX(int x) {
    // For a picture 250 pixels wide the range is 0..150, so x 200 becomes 150.
    m_x = std::clamp(x, 0, horizontalScrollMax());
    runThresholding();
}

void PictureImport::setWindowY(int y) {
    m_y = std::clamp(y, 0, verticalScrollMax());
    runThresholding();
}

void PictureImport::setThreshold(int threshold) {
    m_threshold = std::clamp(threshold, 0, 255);
    runThresholding();
}

void PictureImport::setInverted(bool inverted) {
    m_lightResult = inverted ? kBlack : kWhite;
    m_darkResult = inverted ? kWhite : kBlack;
    runThresholding();
}

void PictureImport::chooseMode(WeightMode mode) {
    m_mode = mode;
    if (mode != WeightMode::Custom)
        m_weights = weightsOf(mode);
    setSlidersFromWeights();
    runThresholding();
}

void PictureImport::moveSlider(int tag, int position) {
    if (tag < 1 || tag > 3)
        return;
    const auto index = static_cast<std::size_t>(tag - 1);
    position = std::clamp(position, 0, 255);
    if (m_sliders[index] == position)
        return;
    m_sliders[index] = position;
    Weights next = m_weights;
    next[index] = position / 255.0;
    const double sum = next[0] + next[1] + next[2];
    // Weights 0.3, 0.6, 0.1 with blue moved to 51 (0.2) sum to 1.1 and become about 0.273, 0.545,
    // 0.182, while the other two sliders stay where they are. With a zero sum the slider still
    // records its new position.
    if (sum > 0.0) {
        for (double& weight : next)
            weight /= sum;
        m_weights = next;
    }
    runThresholding();
}

void PictureImport::setSlidersFromWeights() {
    // Each slider that moves rescales the weights before the next one is set from them.
    for (int tag = 1; tag <= 3; ++tag) {
        const double weight = m_weights[static_cast<std::size_t>(tag - 1)];
        moveSlider(tag, static_cast<int>(std::clamp<long long>(roundHalfEven(weight * 255.0), 0, 255)));
    }
}

void PictureImport::runThresholding() {
    for (int j = 0; j < m_h; ++j) {
        // Rows and columns are offset by the window position, which the scroll clamps keep within
        // the source.
        const std::uint32_t* src = m_source.row(m_y + j) + m_x;
        std::uint8_t* dst = m_result.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(m_w);
        for (int i = 0; i < m_w; ++i) {
            const std::uint32_t p = src[i];
            const int grey = greyLevel(m_weights, int(channel(p, 16)), int(channel(p, 8)), int(channel(p, 0)));
            // Grey levels below the threshold take the dark result: threshold 0 makes every pixel
            // light, and threshold 127 sends 126 to dark and 127 to light.
            dst[i] = grey < m_threshold ? m_darkResult : m_lightResult;
        }
    }
}

Bitmap32 PictureImport::windowImage() const {
    Bitmap32 window(m_w, m_h);
    for (int j = 0; j < m_h; ++j)
        std::copy_n(m_source.row(m_y + j) + m_x, m_w, window.row(j));
    return window;
}

void PictureImport::buildFont(model::FontStore& store) const {
    store.font.first = kPictureGlyphCode;
    store.font.last = kPictureGlyphCode;
    store.font.name = m_fontName;
    store.currentGlyph = kPictureGlyphCode;
    model::GlyphRecord& glyph = store.glyph(kPictureGlyphCode);
    // w and h are at most 100, so the byte casts keep them whole.
    glyph.width = static_cast<std::uint8_t>(m_w);
    glyph.height = static_cast<std::uint8_t>(m_h);
    glyph.xAdvance = static_cast<std::uint8_t>(m_w);
    glyph.xOffset = 0;
    // Height 40 gives yOffset -39, ascent 39, descent 1 and yAdvance 40, so ascent plus descent
    // equals yAdvance.
    glyph.yOffset = 1 - m_h;
    store.font.yAdvance = static_cast<std::uint8_t>(m_h);
    store.descent = 1;
    store.ascent = m_h - 1;
    for (int j = 0; j < m_h; ++j)
        for (int i = 0; i < m_w; ++i)
            store.workCanvas.setPixel(i, j, resultPixel(i, j) == kBlack ? model::kInk : model::kPaper);
    store.pack(kPictureGlyphCode);
    store.kind = model::FontKind::PictureGlyph;
}

} // namespace font_editor::import
