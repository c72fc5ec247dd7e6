#pragma once
// The installed font families as fontconfig lists them, bitmap (raster) families included.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "font-editor/import/import_session.h"

namespace font_editor::import {

// One face of an installed family.
struct InstalledFace {
    std::string family; // as fontconfig spells it, whatever case it was asked for in
    std::filesystem::path file;
    int index = 0;
    int weight = 80; // fontconfig's scale: 80 regular, 200 bold
    int slant = 0;   // 0 upright
    int width = 100; // 100 normal
    bool scalable = true;
    double pixelSize = 0; // the strike's size of a bitmap face
    int characterCount = 0;

    bool bold() const { return weight >= 180; }
    bool italic() const { return slant != 0; }
};

// Every family name of the installed faces, sorted by name without regard to case.
std::vector<std::string> installedFamilies();

// The faces of one family (its name compared without regard to case), in file order;
// empty when no such family is installed.
std::vector<InstalledFace> familyFaces(const std::string& family);

// A family is raster when none of its faces is scalable.
bool isRasterFamily(const std::vector<InstalledFace>& faces);

// The size list of a family in points: a raster family's strikes at the screen's
// vertical pixels per inch, ascending without repeats; else the 16 standard sizes.
std::vector<int> familySizes(const std::vector<InstalledFace>& faces, double dpiY);

// The character sets the family's faces announce, in face order, without the default set.
std::vector<std::uint8_t> familyCharSets(const std::vector<InstalledFace>& faces);

// The family fontconfig offers in place of `name` ("Arial" gives a metric twin when one
// is installed); empty when there is none.
std::string substituteFamily(const std::string& name);

// The face to render a style and pixel size with: the faces of a scalable family are
// chosen by style, weight and width; a raster family's by strike size first. Nullptr
// when there are no faces.
const InstalledFace* chooseFace(const std::vector<InstalledFace>& faces, ImportStyle style,
                                int pixelSize);

// Points of a strike: pixels x 72 / dpi, halves rounded to even.
int pointsFromPixels(double pixels, double dpiY);
// Pixels of a size in points: points x dpi / 72, rounded to the nearest.
int pixelsFromPoints(int points, double dpiY);

} // namespace font_editor::import
