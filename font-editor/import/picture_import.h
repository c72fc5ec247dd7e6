#pragma once
// The picture import: a window of a picture reduced to black and white by weighted grey
// levels and a threshold, and the one-glyph font built from it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font-editor/model/font_store.h"
#include "imaging/bitmap.h"

namespace font_editor::import {

// How a picture is read, chosen by its file's extension.
enum class PictureClass { Bitmap, Png, Icon, Jpeg };

// ".bmp", ".png", ".ico", ".jpg" and ".jpeg" in any letter case; nullopt for the rest.
std::optional<PictureClass> pictureClassFor(const std::filesystem::path& file);

// The weighting modes by the tags of their radio buttons.
enum class WeightMode : int { Luma601 = 1, Average = 2, Luma709 = 3, Custom = 4 };

using Weights = std::array<double, 3>; // red, green, blue
using SliderPositions = std::array<int, 3>;

// The weights of modes 1 to 3 (mode 4 takes them from the colour sliders).
Weights weightsOf(WeightMode mode);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long roundHalfEven(double value);

// wR * R + wG * G + wB * B rounded half to even and kept within 0..255.
int greyLevel(const Weights& weights, int red, int green, int blue);

// The font name a picture gives: its file name without folder and extension.
std::string pictureFontName(const std::filesystem::path& file);

// The picture import's values and thresholding, one per dialog.
class PictureImport {
public:
    static constexpr int kWindowSide = 100;
    // At most 100 x 100 pixels are kept, so a picture is decoded only up to 16 megapixels
    // (any photo or scan worth thresholding): a PNG bomb costs no more than 64 MiB.
    static constexpr std::uint64_t kMaxPicturePixelBytes = 64ull << 20;
    static constexpr int kLargeStep = 10;
    static constexpr int kStartThreshold = 127;
    static constexpr std::uint8_t kWhite = 255;
    static constexpr std::uint8_t kBlack = 0;

    // Weights of mode 1 with the colour sliders set from them; a 100 x 100 white
    // source and result until a picture is loaded.
    PictureImport();

    // Reads the picture as its extension's class. On failure returns the error text
    // naming the file and changes nothing.
    [[nodiscard]] std::string load(const std::filesystem::path& file);
    // The same with the bytes already read; `file` names the picture in errors and
    // gives the font name.
    [[nodiscard]] std::string load(std::string_view bytes, PictureClass kind,
                                   const std::filesystem::path& file);

    bool loaded() const { return m_loaded; }
    const std::string& fontName() const { return m_fontName; }

    int sourceWidth() const { return m_source.width; }
    int sourceHeight() const { return m_source.height; }
    // w and h: the picture's size, at most 100 each.
    int windowWidth() const { return m_w; }
    int windowHeight() const { return m_h; }
    int windowX() const { return m_x; }
    int windowY() const { return m_y; }

    // A scroll bar is enabled only for a picture side above 100; its range is 0..max.
    bool horizontalScrollEnabled() const { return m_source.width > kWindowSide; }
    bool verticalScrollEnabled() const { return m_source.height > kWindowSide; }
    int horizontalScrollMax() const { return horizontalScrollEnabled() ? m_source.width - kWindowSide : 0; }
    int verticalScrollMax() const { return verticalScrollEnabled() ? m_source.height - kWindowSide : 0; }

    // Moves the window (clamped to the scroll range) and reruns the thresholding.
    void setWindowX(int x);
    void setWindowY(int y);

    int threshold() const { return m_threshold; }
    void setThreshold(int threshold); // clamped to 0..255

    bool inverted() const { return m_lightResult == kBlack; }
    void setInverted(bool inverted);
    std::uint8_t lightResult() const { return m_lightResult; }
    std::uint8_t darkResult() const { return m_darkResult; }

    WeightMode mode() const { return m_mode; }
    // A click on a mode's radio button: modes 1 to 3 set their weights, mode 4 keeps the
    // current ones; then the sliders are set from the weights.
    void chooseMode(WeightMode mode);
    bool slidersEnabled() const { return m_mode == WeightMode::Custom; }

    const Weights& weights() const { return m_weights; }
    const SliderPositions& sliders() const { return m_sliders; }
    // A colour slider moved (tag 1 red, 2 green, 3 blue, position clamped to 0..255):
    // nothing when the position is unchanged; otherwise that weight becomes
    // position / 255 and the three are divided by their sum. When that sum is 0 (all
    // three sliders at 0) the weights stay as they were.
    void moveSlider(int tag, int position);

    // The source pixel (0xAARRGGBB, opaque) at picture coordinates.
    std::uint32_t sourcePixel(int x, int y) const { return m_source.pixel(x, y); }
    // The window of the source: w x h pixels from (window x, window y).
    imaging::Bitmap32 windowImage() const;
    // The result: w x h levels, 255 white or 0 black, row by row.
    const std::vector<std::uint8_t>& result() const { return m_result; }
    std::uint8_t resultPixel(int column, int row) const {
        return m_result[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_w) +
                        static_cast<std::size_t>(column)];
    }

    // Turns the store into the one-glyph font of code 48 from the result: the result is
    // copied into the top-left of the work canvas (black as ink) and packed.
    void buildFont(model::FontStore& store) const;

private:
    void setSlidersFromWeights();
    void runThresholding();

    imaging::Bitmap32 m_source;
    std::vector<std::uint8_t> m_result;
    bool m_loaded = false;
    std::string m_fontName;
    int m_w = kWindowSide;
    int m_h = kWindowSide;
    int m_x = 0;
    int m_y = 0;
    int m_threshold = kStartThreshold;
    std::uint8_t m_lightResult = kWhite;
    std::uint8_t m_darkResult = kBlack;
    WeightMode m_mode = WeightMode::Luma601;
    Weights m_weights{};
    SliderPositions m_sliders{0, 0, 0};
};

// The code of the picture glyph (the digit zero).
inline constexpr std::uint8_t kPictureGlyphCode = 48;

} // namespace font_editor::import
