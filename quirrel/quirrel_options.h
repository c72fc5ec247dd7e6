#pragma once
// Quirrel's command line and where a named skin is found: a built-in skin, a skin folder
// (holding Options.dat) or a packed skin file.

#include <string>
#include <vector>

#include "skin-controls/core/style_config.h"
#include "skin-format/packed_skin.h"

namespace quirrel {

struct QuirrelOptions {
    enum class Mode { Gallery, Preview, Watch, Screenshot };
    Mode mode = Mode::Gallery;
    std::string skin;       // empty: the first built-in skin
    std::string screenshot; // the PNG written by --screenshot
    int ppi = 96;
    std::string error;      // set when the command line is wrong
};

inline constexpr const char* kUsage =
    "usage: quirrel [SKIN]\n"
    "       quirrel --watch SKIN_FOLDER\n"
    "       quirrel --screenshot OUT.png [--ppi N] [SKIN]\n"
    "       quirrel /kvpreview\n"
    "SKIN is a built-in skin's name, a skin folder or a packed .asz file.\n";

// The arguments without the program's name.
QuirrelOptions parseArguments(const std::vector<std::string>& arguments);

// Where a named skin is found, shared with the style plugin's configuration.
using skin_controls::SkinChoice;
using skin_controls::chooseSkin;

} // namespace quirrel
