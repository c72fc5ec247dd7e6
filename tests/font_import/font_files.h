/*
 * Shared helpers for the import tests. They give fixed paths to two system fonts, a check that
 * reports a missing font as a failure, and converters that turn a bitmap or a glyph record into
 * rows of '#' and '.' so tests can compare shapes as strings. renderDirectly drives FreeType at
 * the pixel size the importer's pixelsFromPoints gives, producing the reference rows and advance
 * that an imported glyph is compared with.
 */
#pragma once
// The Debian font files the import tests render, and a direct FreeType rendering to
// compare with.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>
#include <vector>

#include "font-editor/import/installed_fonts.h"
#include "font-editor/model/font_store.h"

namespace font_files {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// scripts/setup.sh installs these fonts; a missing one is a broken setup, not a skip.
inline ::testing::AssertionResult installed(const std::string& file, const char* package) {
    if (std::filesystem::exists(file))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << file << " is missing: run scripts/setup.sh (Debian package " << package << ")";
}

// Rows of '#' and '.' of a bitmap's ink box; empty when it has no ink.
inline std::vector<std::string> inkRows(const std::vector<std::vector<bool>>& pixels) {
    // left starts high and right starts at -1 so the first ink pixel sets both; top stays -1 when
    // there is no ink.
    int top = -1, bottom = -1, left = 1 << 30, right = -1;
    for (int y = 0; y < static_cast<int>(pixels.size()); ++y)
        for (int x = 0; x < static_cast<int>(pixels[y].size()); ++x)
            if (pixels[y][x]) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    std::vector<std::string> rows;
    // The top >= 0 test skips the loop entirely for a bitmap with no ink, which gives empty rows.
    for (int y = top; top >= 0 && y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x)
            row += pixels[y][x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A glyph record's pixels as rows.
inline std::vector<std::string> glyphRows(const font_editor::model::GlyphRecord& glyph) {
    // Unpacks the packed bits into a canvas and reads back only the glyph's own width x height
    // box.
    font_editor::model::Canvas canvas;
    font_editor::model::unpackGlyph(glyph, canvas);
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.height; ++y) {
        std::string row;
        for (int x = 0; x < glyph.width; ++x)
            row += canvas.isInk(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// FreeType's own monochrome rendering of one character: ink rows and advance.
struct DirectGlyph {
    std::vector<std::string> rows;
    int advance = 0;
    bool ok = false;
};

inline DirectGlyph renderDirectly(const std::string& file, int points, char32_t character,
                                  double dpi = 96) {
    DirectGlyph out;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return out;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // A width of 0 makes FreeType match the width to the height. The pixel size comes from the
        // importer's own points-to-pixels rounding, so both render at the same size.
        FT_Set_Pixel_Sizes(
            face, 0, static_cast<FT_UInt>(font_editor::import::pixelsFromPoints(points, dpi)));
        // Asks for a 1-bit rendering, whose rows pack eight pixels into each byte with the
        // leftmost pixel in the high bit.
        if (FT_Load_Char(face, character,
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
            const FT_Bitmap& b = face->glyph->bitmap;
            std::vector<std::vector<bool>> pixels(b.rows, std::vector<bool>(b.width));
            for (unsigned y = 0; y < b.rows; ++y)
                for (unsigned x = 0; x < b.width; ++x)
                    pixels[y][x] = (b.buffer[y * b.pitch + x / 8] >> (7 - x % 8)) & 1;
            out.rows = inkRows(pixels);
            // advance.x is in 26.6 fixed point, so adding 32 and shifting by 6 rounds to whole
            // pixels: 736 (11.5 pixels) becomes 12.
            out.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
            out.ok = true;
        }
        // The face is freed before the library whenever it was opened.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return out;
}

} // namespace font_files
