// Packing and unpacking a skin with an 18 MB master bitmap, beside raw zlib at the
// same level on the same bytes: both directions should keep 0.8 times zlib's speed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <zlib.h>

#include "skin-format/packed_skin.h"

namespace {

namespace fs = std::filesystem;
using namespace skin_format;

// A 32-bit bitmap of 2400 x 1900 with bands, frames and a little noise, as masters are.
std::string masterBytes() {
    // 2400 x 1900 x 4 bytes is 18,240,000 bytes.
    constexpr int width = 2400;
    constexpr int height = 1900;
    std::string bytes(std::size_t(width) * height * 4, '\0');
    // The fixed seed makes the bytes the same on every run.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char* p = &bytes[(std::size_t(y) * width + x) * 4];
            const bool frame = x % 120 < 3 || y % 95 < 3;
            // Frame lines every 120 columns and 95 rows are a flat 40. Elsewhere the first byte
            // steps per 120-column band, and about one pixel in eight gets 0-3 of noise.
            p[0] = char(frame ? 40 : (x / 120) * 11 + (random() % 8 == 0 ? random() % 4 : 0));
            p[1] = char(frame ? 40 : (y / 95) * 13);
            p[2] = char(frame ? 40 : (x + y) / 40);
            p[3] = char(255);
        }
    return bytes;
}

// Writes the skin folder once and packs it into packed, which the unpack benchmark then reuses. A
// non-empty string from buildPackedSkin is taken as failure and aborts the run.
struct Fixture {
    fs::path root = fs::temp_directory_path() / "packed_skin_benchmark";
    std::string master = masterBytes();
    std::string packed;

    Fixture() {
        fs::remove_all(root);
        fs::create_directories(root / "skin");
        std::ofstream(root / "skin" / "Options.dat") << "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n";
        std::ofstream(root / "skin" / "Master.bmp", std::ios::binary) << master;
        if (!buildPackedSkin(root / "skin", {"OPTIONS.DAT", "MASTER.BMP"}, {}, packed).empty())
            std::abort();
    }
    ~Fixture() { fs::remove_all(root); }
};

// A function-local static, so it is built at the first benchmark that needs it, shared by all
// four, and removes its folder at exit.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PackSkin(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        std::string packed;
        // A new string each time, so every pack starts from empty output.
        benchmark::DoNotOptimize(buildPackedSkin(f.root / "skin", {"OPTIONS.DAT", "MASTER.BMP"}, {}, packed));
    }
    // Only the master's size is counted, so the throughput lines up with the raw zlib runs.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.master.size()));
}
BENCHMARK(BM_PackSkin)->Unit(benchmark::kMillisecond);

void BM_RawDeflate(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // compressBound is the most compress2 can write, so the buffer always fits.
        uLongf length = compressBound(uLong(f.master.size()));
        std::string out(length, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(f.master.data()),
                  uLong(f.master.size()), kPackLevel);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.master.size()));
}
BENCHMARK(BM_RawDeflate)->Unit(benchmark::kMillisecond);

// Both write their file; compare CPU time, since unpacking also waits for the disk.
void BM_UnpackSkin(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // Unpacks into root/out. Removing that folder is left out of the timing so that each
        // iteration starts from nothing.
        const UnpackResult result = unpackSkin(f.packed, "bench.asz", f.root / "out");
        if (!result.ok())
            state.SkipWithError(result.error.c_str());
        state.PauseTiming();
        fs::remove_all(f.root / "out");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.master.size()));
}
BENCHMARK(BM_UnpackSkin)->Unit(benchmark::kMillisecond);

void BM_RawInflateAndWrite(benchmark::State& state) {
    Fixture& f = fixture();
    // Compressed once, outside the loop, and trimmed to the real length so uncompress reads only
    // the stream.
    uLongf length = compressBound(uLong(f.master.size()));
    std::string stream(length, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(f.master.data()),
              uLong(f.master.size()), kPackLevel);
    stream.resize(length);
    for (auto _ : state) {
        // The size goes in as capacity. Writing the file afterwards matches the disk write that
        // unpacking does.
        uLongf size = uLongf(f.master.size());
        std::string out(size, '\0');
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                   uLong(stream.size()));
        std::ofstream(f.root / "raw.bmp", std::ios::binary) << out;
        state.PauseTiming();
        fs::remove(f.root / "raw.bmp");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.master.size()));
}
BENCHMARK(BM_RawInflateAndWrite)->Unit(benchmark::kMillisecond);

} // namespace
