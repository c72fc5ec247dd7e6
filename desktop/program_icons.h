#pragma once
// The three programs' icons: a letter of inked cells on an 8 x 8 grid over a rounded tile,
// one colour per program. The window icons and the installed theme icons come from here.

#include <QIcon>
#include <QImage>
#include <QString>

namespace desktop {

enum class Program { Ferrow, Tessarine, Quirrel };

// The icon at `size` x `size` pixels (null below 8): the grid is drawn at the largest
// whole cell that fits, centred, so small sizes stay crisp.
QImage programImage(Program program, int size);

// The icon at 16, 24, 32, 48, 64, 128 and 256 pixels.
QIcon programIcon(Program program);

// The same drawing as a scalable picture (SVG text), one rectangle per cell.
QString programSvg(Program program);

} // namespace desktop
