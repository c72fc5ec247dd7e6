// Loading a generated large skin: cold loads, the master image's decode alone and the
// reload the skin editor does after a one-key edit.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "skin-format/imaging.h"
#include "skin-format/mask_values.h"
#include "skin-format/skin_manager.h"

namespace {

using namespace skin_format;
namespace fs = std::filesystem;

constexpr int kSections = 400;
constexpr int kMasterSide = 2048;

std::string maskValue(int left, int top, int w, int h) {
    CanonicalMask mask;
    mask.Left = left;
    mask.Top = top;
    mask.Right = left + w * 3;
    mask.Bottom = top + h;
    mask.WL = mask.WT = mask.WR = mask.WB = 4;
    mask.ImageCount = 3;
    return writeCanonicalMask(mask).value();
}

// A skin folder with a 2048 x 2048 master image, 400 sections and 1500 masks, half of them
// with a "*150" variant; made once per run.
struct GeneratedSkin {
    fs::path root;
    std::string options;
    std::string masterBytes;

    GeneratedSkin() {
        root = fs::temp_directory_path() / "skin_load_benchmark";
        fs::remove_all(root);
        fs::create_directories(root / "Big");
        Bitmap32 master(kMasterSide, kMasterSide);
        for (int y = 0; y < kMasterSide; ++y)
            for (int x = 0; x < kMasterSide; ++x) {
                const std::uint32_t v = static_cast<std::uint32_t>((x * 7 + y * 13) ^ (x * y)) & 0xFF;
                master.setPixel(x, y, 0xFF000000u | (v << 16) | ((x & 0xFF) << 8) | (y & 0xFF));
            }
        (void)encodePng(master, masterBytes);
        std::ofstream(root / "Big" / "Master.png", std::ios::binary) << masterBytes;

        options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.PNG\nVERSION=16.00\nCOLOR=15790320\n";
        static const char* const keys[] = {"BORDERSMASK", "IMGTOPLEFT", "IMGTOPRIGHT", "PATTERNX"};
        int masks = 0;
        for (int i = 0; i < kSections; ++i) {
            options += "[SECTION" + std::to_string(i) + "]\n";
            if (i % 5 != 0)
                options += "PARENTCLASS=SECTION" + std::to_string(i - 1) + "\n";
            options += "COLOR=" + std::to_string(i * 40000) + "\nHOTCOLOR=16777215\nFONTCOLOR=0\nSTATES=3\n";
            options += "GRADIENT=16777215;0;0;0;100;0;12;\n";
            const int count = i % 4 == 0 ? 3 : 4;
            for (int k = 0; k < count; ++k, ++masks) {
                const int cell = masks % 256;
                const int x = (cell % 16) * 128;
                const int y = (cell / 16) * 128;
                options += std::string(keys[k]) + "=" + maskValue(x, y, 24, 24) + "\n";
                if (masks % 2 == 0)
                    options += std::string(keys[k]) + "*150=" + maskValue(x, y + 40, 36, 36) + "\n";
            }
        }
        std::ofstream(root / "Big" / "Options.dat", std::ios::binary) << options;
    }
    ~GeneratedSkin() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

GeneratedSkin& skin() {
    static GeneratedSkin generated;
    return generated;
}

void load(TsSkinManager& manager, TkvScaleMode mode) {
    manager.setSkinDirectory(skin().root.string());
    manager.scaleMode = mode;
    manager.setSkinName("Big");
    manager.setActive(true);
}

void BM_MasterDecode(benchmark::State& state) {
    const std::string& bytes = skin().masterBytes;
    for (auto _ : state) {
        ImageResult decoded = decodeImage(bytes, "MASTER.PNG");
        benchmark::DoNotOptimize(decoded.bitmap.pixels.data());
    }
}
BENCHMARK(BM_MasterDecode)->Unit(benchmark::kMillisecond);

void BM_ColdLoad(benchmark::State& state) {
    const TkvScaleMode mode = state.range(0) == 144 ? sm150 : sm100;
    setOptionsOverride(std::nullopt);
    skin();
    for (auto _ : state) {
        TsSkinManager manager;
        load(manager, mode);
        benchmark::DoNotOptimize(manager.skinData(static_cast<int>(state.range(0)))->ma.size());
    }
}
BENCHMARK(BM_ColdLoad)->Arg(96)->Arg(144)->Unit(benchmark::kMillisecond);

void BM_OneKeyReload(benchmark::State& state) {
    TsSkinManager manager;
    setOptionsOverride(std::nullopt);
    load(manager, sm100);
    std::string text = skin().options;
    const std::size_t at = text.find("COLOR=", text.find("[SECTION200]")) + 6;
    int flip = 0;
    for (auto _ : state) {
        text[at] = (++flip % 2) ? '1' : '8'; // one key changed
        setOptionsOverride(text);
        manager.reload();
        benchmark::DoNotOptimize(manager.skinData(96)->gd.size());
    }
    setOptionsOverride(std::nullopt);
}
BENCHMARK(BM_OneKeyReload)->Unit(benchmark::kMillisecond);

} // namespace
