// Loading every section of a description whose sections form one long PARENTCLASS
// chain, none of them used by a control: the time must grow linearly with its length.

#include <benchmark/benchmark.h>

#include <string>

#include "skin-format/section_data.h"
#include "skin-format/skin_document.h"

namespace {

using namespace skin_format;

// [S0] inherits from [S1], ... up to the last, which holds the values.
std::string chainText(int length) {
    std::string text = "[GLOBALINFO]\nVERSION=3\n";
    for (int i = 0; i < length; ++i) {
        text += "[S" + std::to_string(i) + "]\n";
        if (i + 1 < length)
            text += "PARENTCLASS=S" + std::to_string(i + 1) + "\n";
        else
            text += "COLOR=255\nBORDERWIDTH=2\nSTATES=3\nGRADIENTDATA0=0,0,255,10,0\n";
    }
    return text;
}

void BM_LoadLongParentChain(benchmark::State& state) {
    const SkinDocument doc =
        SkinDocument::fromBytes(chainText(int(state.range(0))), common::NameMatch::IgnoreCase);
    for (auto _ : state) {
        std::vector<TsGeneralData> sections = LoadAllGeneralData(doc);
        benchmark::DoNotOptimize(sections.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLongParentChain)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
