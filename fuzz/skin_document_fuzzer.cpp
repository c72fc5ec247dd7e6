// The skin description: encodings, the INI document and its write-back, and loading
// every section through PARENTCLASS chains.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skin-format/section_data.h"
#include "skin-format/skin_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skin_format;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SkinDocument doc = SkinDocument::fromBytes(bytes, common::NameMatch::IgnoreCase);
    const std::string text = doc.toText();
    (void)SkinDocument::fromBytes(text, common::NameMatch::IgnoreCase).toText();
    (void)LoadSections(doc);
    doc.setValue("GLOBALINFO", "VERSION", "3");
    (void)doc.toText();
    return 0;
}
