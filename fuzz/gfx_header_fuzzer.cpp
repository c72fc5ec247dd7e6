// The GFX header reader, and the writer on whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "font-editor/model/gfx_header_reader.h"
#include "font-editor/model/gfx_header_writer.h"
#include "font-editor/model/language_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace font_editor::model;
    static const LanguageTexts texts;
    static FontStore store; // large: kept between runs, as the editor keeps its one store
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (readGfxHeader(store, text, texts).ok)
        (void)gfxHeaderText(store);
    return 0;
}
