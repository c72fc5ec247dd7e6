#pragma once
// Quirrel's command line and where a named skin is found: a built-in skin, a skin folder
// (holding Options.dat) or a packed skin file.

#include <string>
#include <vector>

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

// Where the skin manager finds a skin: its skins folder and name.
struct SkinChoice {
    std::string directory; // ends with a separator
    std::string name;
    bool packed = false;   // the packed file, even beside a folder of the same name
    std::string error;     // names the skin and what is wrong
};

// A built-in skin's name, else a folder holding Options.dat, else an .asz file.
SkinChoice chooseSkin(const std::string& skin, const skin_format::InternalSkins& builtIn);

} // namespace quirrel
