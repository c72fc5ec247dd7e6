// The classic font file reader, and its writer on whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "font-editor/model/classic_font_file.h"
#include "font-editor/model/language_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace font_editor::model;
    static const LanguageTexts texts;
    ClassicTable table{};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (readClassicTable(text, table, texts).ok)
        (void)classicFileText(table);
    return 0;
}
