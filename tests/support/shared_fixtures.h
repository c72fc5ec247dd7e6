#pragma once
// The shared real-world font files live beside a checkout, not in it, so a lone clone
// has none: tests that read them ask here for paths and skip when the folder is missing.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace shared_fixtures {

// FERROW_FIXTURES_DIR in the environment, else the folder the build was configured with.
inline std::filesystem::path folder() {
    if (const char* set = std::getenv("FERROW_FIXTURES_DIR"); set != nullptr && *set != '\0')
        return set;
    return FERROW_FIXTURES_DIR;
}

// A file of the GFX library's fonts, e.g. "glcdfont.c" or "Fonts/Org_01.h".
inline std::filesystem::path gfx(const std::string& name) { return folder() / "adafruit-gfx" / name; }

// Empty when the files are there, else why a test that needs them cannot run.
inline std::string missingReason() {
    const std::filesystem::path gfxFolder = folder() / "adafruit-gfx";
    std::error_code ignored;
    if (std::filesystem::is_directory(gfxFolder, ignored))
        return {};
    return "shared fixtures missing: no folder " + gfxFolder.string() +
           " (configure with -DFERROW_FIXTURES_DIR=... or set FERROW_FIXTURES_DIR)";
}

} // namespace shared_fixtures

// Skips the running test (from its body or SetUp) when the shared files are missing.
#define SKIP_WITHOUT_SHARED_FIXTURES()                                                         \
    do {                                                                                       \
        if (const std::string why = shared_fixtures::missingReason(); !why.empty())            \
            GTEST_SKIP() << why;                                                               \
    } while (false)
