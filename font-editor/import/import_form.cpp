/*
 * Holds the rules of the import dialogs' size box and the work of their OK button. The size
 * helpers read a text through leadingNumber, so typed, pasted and wheel-moved sizes agree on what
 * a text means. runImport checks the name and the character list, opens the face, and only then
 * writes the range, name and settings into the store and session and renders.
 */
#include "font-editor/import/import_form.h"

#include <algorithm>

#include "font-editor/import/name_check.h"

namespace font_editor::import {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string trimmed(const std::string& text) {
    // Only spaces and tabs count as blanks here.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole number a text starts with (after blanks); nullopt when it has none.
std::optional<long> leadingNumber(const std::string& text) {
    const std::string t = trimmed(text);
    std::size_t end = 0;
    while (end < t.size() && isDigit(t[end]))
        ++end;
    if (end == 0)
        return std::nullopt;
    // More than 9 digits is above every limit anyway.
    return end > 9 ? 1'000'000'000L : std::stol(t.substr(0, end));
}

} // namespace

char32_t sizeBoxCharacter(char32_t typed) {
    if ((typed >= U'0' && typed <= U'9') || typed < 0x20 || typed == 0x7F)
        return typed;
    return U'1';
}

std::string sizeBoxText(const std::string& text) {
    if (trimmed(text).empty())
        return "1";
    const std::string t = trimmed(text);
    // Only an all-digit text is cut back: " 250 " becomes "100" while "250px" and "0" stay as
    // typed, and sizeFromText later reads them as 100 and 1.
    if (std::all_of(t.begin(), t.end(), isDigit) && leadingNumber(t) > kMaxImportSize)
        return std::to_string(kMaxImportSize);
    return text;
}

int sizeFromText(const std::string& text) {
    const auto number = leadingNumber(text);
    if (!number)
        return 1;
    return static_cast<int>(std::clamp<long>(*number, 1, kMaxImportSize));
}

std::string wheelSizeText(const std::vector<int>& sizes, const std::string& text, bool down) {
    if (sizes.empty())
        return text;
    const auto number = leadingNumber(text);
    const auto at = std::find_if(sizes.begin(), sizes.end(),
                                 [&](int s) { return trimmed(text) == std::to_string(s); });
    // An exact entry steps along the list: with 8, 9, 10, 11, 12, 14, wheel down on "12" gives
    // "14". Otherwise the value decides: "13" goes down to 14 and up to 12, and a text without a
    // number counts as 0, so both directions give the first entry.
    if (at != sizes.end()) {
        if (down)
            return std::to_string(at + 1 != sizes.end() ? *(at + 1) : *at);
        return std::to_string(at != sizes.begin() ? *(at - 1) : *at);
    }
    const long value = number.value_or(0);
    if (down) {
        const auto next =
            std::find_if(sizes.begin(), sizes.end(), [&](int s) { return s > value; });
        return std::to_string(next != sizes.end() ? *next : sizes.back());
    }
    const auto previous =
        std::find_if(sizes.rbegin(), sizes.rend(), [&](int s) { return s < value; });
    return std::to_string(previous != sizes.rend() ? *previous : sizes.front());
}

ImportOutcome runImport(model::FontStore& store, ImportSession& session,
                        const ImportRequest& request, const model::LanguageTexts& texts) {
    ImportOutcome outcome;
    if (const NameCheck check = checkFontName(request.name, texts); check.error) {
        outcome.error = check.text;
        return outcome;
    }
    std::optional<CodeSet> only;
    if (!trimmed(request.characters).empty()) {
        std::string reason;
        only = parseCodeList(request.characters, &reason);
        if (!only) {
            outcome.error = "Characters: " + reason;
            return outcome;
        }
    }
    ImportSettings settings = session.settings;
    settings.size = sizeFromText(request.sizeText);
    // Zero keeps the size in points; in pixel mode the same 1..100 number becomes the line height.
    settings.pixelHeight = request.sizeInPixels ? settings.size : 0;
    if (request.style)
        settings.style = *request.style;
    // The face is opened before anything changes, so a face that went missing leaves
    // the font as it was.
    auto renderer = RangeRenderer::open(request.source, settings, request.dpiY, &outcome.error);
    if (!renderer)
        return outcome;
    if (only) {
        const CodeRange range = codeSetRange(*only);
        session.dialogFont.first = static_cast<std::uint8_t>(range.first);
        session.dialogFont.last = static_cast<std::uint8_t>(range.last);
    }
    session.characters = request.characters;
    store.font.first = session.dialogFont.first;
    // The max keeps the stored range from ending before it starts, whatever the dialog range
    // holds.
    store.font.last = std::max(session.dialogFont.last, session.dialogFont.first);
    store.font.name = request.name;
    session.settings = settings;
    renderer->render(store, store.font.first, store.font.last, only ? &*only : nullptr);
    store.kind = model::FontKind::Header;
    outcome.ok = true;
    return outcome;
}

} // namespace font_editor::import
