#pragma once
// Font faces opened with FreeType from files: names, styles and character sets.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace font_editor::import {

// The calling thread's FreeType library (FreeType libraries are not shared between threads).
FT_LibraryRec_* threadFreeTypeLibrary();

// One face of a font file, closed when destroyed; use it on the thread that opened it.
class FontFace {
public:
    // Nullptr with the reason ("No such file or directory", "not a font file") in `error`
    // when the file cannot be read as a font.
    static std::unique_ptr<FontFace> open(const std::filesystem::path& file, int index,
                                          std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_FaceRec_* handle() const { return m_face; }

    // The full name from the file's name table ("DejaVu Sans Bold"), else family and style.
    std::string fullName() const;
    std::string familyName() const;
    std::string styleName() const; // "Bold", "Italic", ...
    bool bold() const;
    bool italic() const;
    bool scalable() const;
    // A bitmap face's fixed sizes in points at `dpiY` (pixels x 72 / dpi), ascending
    // without repeats; empty for a scalable face.
    std::vector<int> strikePoints(double dpiY) const;
    bool hasSymbolCharmap() const;
    // The character sets the face announces (OS/2 code page bits, or a bitmap font's
    // X11 encoding), without the default set.
    std::vector<std::uint8_t> charSets() const;

private:
    explicit FontFace(FT_FaceRec_* face) : m_face(face) {}
    FT_FaceRec_* m_face;
};

// The full name of a font file's first face; empty when the file cannot be read.
std::string fontFileName(const std::filesystem::path& file);

} // namespace font_editor::import
