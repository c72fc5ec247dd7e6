#pragma once
// The font editor's pixel-art button images, program icon and mouse cursors, drawn in code.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPoint>

#include "font-editor/editing/button_tags.h"

namespace font_editor::accessories {

inline constexpr int kButtonCount = button::kLast; // tags 1..37 of the main window
inline constexpr int kIconArtSide = 24; // every button image is drawn on a 24 x 24 grid
inline constexpr int kCursorCount = 12; // numbers 1..12 of the cursor table

// The button of a tag, in the light or the dark theme; `down` gives the second picture
// of the colour button (button::SwapColours), the other tags have one picture. The icon holds crisp
// pixmaps of 24, 32 (art centred), 48 and 64 pixels and its own disabled pictures.
// A tag outside 1..37 gives a null icon.
QIcon buttonIcon(int tag, bool dark, bool down = false);

// The 24 x 24 art of a tag enlarged `scale` times, pixel for pixel (null outside 1..37).
QImage buttonImage(int tag, bool dark, bool down = false, int scale = 1);

// The control name of a tag ("sbSel", "sbDot", ... "sbExit"), or "" outside 1..37.
const char* buttonName(int tag);

// The program's icon: a small "F" on a pixel grid, at 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon programIcon();
QImage programImage(int size);

// Entry `number` of the cursor table: 1..9 the tool cursors (1 select ... 9 erase),
// 10 the arrow, 11 the pointing hand, 12 the four-way move cursor of the floating
// selection. Other numbers give the default arrow.
QCursor toolCursor(int number);

// The picture of a drawn cursor (1..9, 12) and its hot spot; null for the others.
QImage cursorImage(int number, QPoint* hotSpot = nullptr);

} // namespace font_editor::accessories
