#pragma once
// The skins built into the programs: the sample skins of data/skins, packed at build time.
//
// Declared here, defined by the library builtin_skins (data/CMakeLists.txt), which packs
// each skin folder with tessarine-cli and compiles the packed bytes in.

#include "skin-format/packed_skin.h"

namespace skin_format {

// Every built-in skin, light first; each call copies the packed bytes.
InternalSkins builtinSkins();

} // namespace skin_format
