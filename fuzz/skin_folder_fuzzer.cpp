// A whole skin loaded from a folder: the input is its Options.dat, beside a small
// master image, loaded at two densities as the programs do.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "skin-format/imaging.h"
#include "skin-format/skin_manager.h"

namespace {

std::filesystem::path skinsFolder() {
    static const std::filesystem::path folder = [] {
        auto root = std::filesystem::temp_directory_path() / ("skin_folder_fuzzer." + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Fuzz");
        std::string png;
        (void)imaging::encodePng(imaging::Bitmap32(64, 64, 0xFF808080u), png);
        std::ofstream(root / "Fuzz" / "MASTER.PNG", std::ios::binary) << png;
        return root;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skin_format;
    const std::filesystem::path folder = skinsFolder();
    std::ofstream(folder / "Fuzz" / "Options.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    TsSkinManager manager;
    manager.setSkinDirectory(folder.string());
    manager.setSkinName("Fuzz");
    manager.setActive(true);
    if (manager.Active()) {
        (void)manager.skinData(96);
        (void)manager.skinData(144);
    }
    return 0;
}
