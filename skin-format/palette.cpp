/*
 * Computes a skin's palette from its GLOBALINFO keys and its loaded sections. PaletteReader holds
 * the document, the sections and a system colour table, and every read goes through it. GLOBALINFO
 * keys fall back to a table default or a derived colour, and section state colours fall back to a
 * system colour. Negative system colour references become RGB through the table. ComputePalette
 * fills the entries in an order where later defaults reuse earlier entries, and deriveSelection
 * settles the four selection colours from SELECTION, MENUITEM or the system highlight.
 */
#include "skin-format/palette.h"

#include <string_view>

#include "skin-format/global_info.h"
#include "skin-format/skin_values.h"

namespace skin_format {

namespace {

// Reads GLOBALINFO colours and resolves system colours against one table.
class PaletteReader {
public:
    // Holds references only, so the document, the sections' storage and the table must outlive the
    // reader; ComputePalette keeps it local for that reason.
    PaletteReader(const SkinDocument& doc, std::span<const TsGeneralData> sections,
                  const SystemColourTable& system)
        : m_doc(doc), m_sections(sections), m_system(system) {}

    // No range check: callers pass sc constants, or numbers that resolve has already checked
    // against kSystemColourCount.
    std::int32_t system(int number) const { return m_system[std::size_t(number)]; }

    // System colours become RGB; -1 and other values are unchanged.
    std::int32_t resolve(std::int32_t colour) const {
        if (!isSystemColour(colour))
            return colour;
        // A system colour numbered past the table resolves to black (0) rather than reading
        // outside the table.
        const int number = systemColourNumber(colour);
        return number < kSystemColourCount ? system(number) : 0;
    }

    // A key with a default of its own in the GLOBALINFO table.
    std::int32_t key(std::string_view name) const {
        // The default may itself be a system colour, so it is resolved too; a name missing from
        // the GLOBALINFO table defaults to black.
        const GlobalInfoKey* entry = findGlobalInfoKey(name);
        const auto fallback = entry ? std::int32_t(entry->defaultValue) : kColourBlack;
        return keyOr(name, resolve(fallback));
    }
    // Absent, unreadable or -1 takes `derived`.
    std::int32_t keyOr(std::string_view name, std::int32_t derived) const {
        // A stored value is resolved after reading, so a key may name a system colour;
        // kColourNotSet counts as absent, so -1 never comes out of here.
        const auto value = readIntegerIfValid(m_doc, kGlobalInfoSection, name);
        return value && *value != kColourNotSet ? resolve(*value) : derived;
    }
    // An alpha colour, where -1 is opaque white: only absent or unreadable takes `derived`.
    std::int32_t alphaKeyOr(std::string_view name, std::uint32_t derived) const {
        // The value is kept as read, without resolve, because its top byte holds opacity rather
        // than a system colour mark.
        return readIntegerIfValid(m_doc, kGlobalInfoSection, name).value_or(std::int32_t(derived));
    }

    const TsGeneralData* section(std::string_view name) const {
        // A negative index from FindSection means the section is absent.
        const int index = FindSection(m_sections, name);
        return index < 0 ? nullptr : &m_sections[std::size_t(index)];
    }
    // A state colour of a section; the system colour when the section is absent or it is -1.
    std::int32_t stateColour(const TsGeneralData* data, std::int32_t value,
                             int systemNumber) const {
        // With a null section the system colour is taken whatever `value` holds, so callers may
        // pass 0 there.
        return data && value != kColourNotSet ? resolve(value) : system(systemNumber);
    }

private:
    const SkinDocument& m_doc;
    std::span<const TsGeneralData> m_sections;
    const SystemColourTable& m_system;
};

void deriveSelection(const PaletteReader& r, TkvPalette& p) {
    // Every colour starts as kColourNotSet, so the checks below see exactly what SELECTION did not
    // supply.
    std::int32_t bg = kColourNotSet, text = kColourNotSet;
    std::int32_t bgFocused = kColourNotSet, textFocused = kColourNotSet;
    if (const TsGeneralData* selection = r.section("SELECTION")) {
        const TsGenState& normal = selection->Props[0];
        // A SELECTION with one state uses it for the focused colours too.
        const TsGenState& focused = selection->States < 2 ? normal : selection->Props[1];
        bg = normal.Color;
        text = normal.FontColor.Color;
        bgFocused = focused.Color;
        textFocused = focused.FontColor.Color;
    }
    // Transparent selection text counts as missing. For example, SELECTION text of
    // kColourTransparent with MENUITEM present replaces all four colours with MENUITEM's state 1,
    // even a background that SELECTION did set.
    if (text == kColourNotSet || text == kColourTransparent) {
        if (const TsGeneralData* menuItem = r.section("MENUITEM")) {
            const TsGenState& hot = menuItem->Props[1];
            text = hot.FontColor.Color;
            // Only the text gets a system fallback here; a MENUITEM background left at -1 is
            // caught by `resolved` below.
            if (text == kColourNotSet || text == kColourTransparent)
                text = r.system(scHighlightText);
            textFocused = text;
            bg = bgFocused = hot.Color;
        } else {
            bg = bgFocused = r.system(scHighlight);
            text = textFocused = r.system(scHighlightText);
        }
    }
    // A colour still not set (SELECTION or MENUITEM writing -1) is not left for painters
    // to guess at.
    auto resolved = [&](std::int32_t colour, int systemNumber) {
        return colour == kColourNotSet ? r.system(systemNumber) : r.resolve(colour);
    };
    p[pcSelectionBG] = resolved(bg, scHighlight);
    p[pcSelectionText] = resolved(text, scHighlightText);
    p[pcSelectionBGFocused] = resolved(bgFocused, scHighlight);
    p[pcSelectionTextFocused] = resolved(textFocused, scHighlightText);
}

} // namespace

// Reads systemColourRgb once per number, so the table and any palette computed from it keep these
// values after the system colours change.
SystemColourTable currentSystemColours() {
    SystemColourTable table;
    for (int i = 0; i < kSystemColourCount; ++i)
        table[std::size_t(i)] = systemColourRgb(i);
    return table;
}

// These are the entries ComputePalette reads with alphaKeyOr; their top byte is opacity, so they
// must not be treated as RGB.
bool isAlphaPaletteColour(TkvPaletteColors entry) {
    switch (entry) {
    case pcBtnColor1Active:
    case pcBtnColor2Active:
    case pcBtnColor1Normal:
    case pcBtnColor2Normal:
    case pcBtnColor1Pressed:
    case pcBtnColor2Pressed:
        return true;
    default:
        return false;
    }
}

TkvPalette ComputePalette(const SkinDocument& doc, std::span<const TsGeneralData> sections,
                          const SystemColourTable& system) {
    const PaletteReader r(doc, sections, system);
    TkvPalette p{};

    // These come first because pcMainColor, pcBorder and pcLabelText serve as defaults for the
    // button entries below.
    p[pcMainColor] = r.key("COLOR");
    p[pcLabelText] = r.key("FONTCOLOR");
    p[pcWebText] = r.key("TCBOTTOM");
    p[pcWebTextHot] = r.key("TCTOP");
    p[pcBorder] = r.key("BORDERCOLOR");

    const TsGeneralData* edit = r.section("EDIT");
    // The 0 passed for an absent section is never used, since stateColour then takes the system
    // colour.
    p[pcEditText] = r.stateColour(edit, edit ? edit->Props[0].FontColor.Color : 0, scWindowText);
    p[pcEditBG] = r.stateColour(edit, edit ? edit->Props[0].Color : 0, scWindow);
    const TsGeneralData* hint = r.section("HINT");
    p[pcHintText] = r.stateColour(hint, hint ? hint->Props[0].FontColor.Color : 0, scInfoText);
    p[pcHintBG] = r.stateColour(hint, hint ? hint->Props[0].Color : 0, scInfoBackground);
    deriveSelection(r, p);

    p[pcEditTextOk] = r.key("EDITTEXT_OK");
    p[pcEditTextWarning] = r.key("EDITTEXT_WARN");
    p[pcEditTextAlert] = r.key("EDITTEXT_ALERT");
    // Caution and Bypassed have no keys of their own; they copy the resolved Alert colours, so
    // they must follow the Alert reads.
    p[pcEditTextCaution] = p[pcEditTextAlert];
    p[pcEditTextBypassed] = p[pcEditTextAlert];
    p[pcEditBGOk] = r.key("EDITBG_OK");
    p[pcEditBGWarning] = r.key("EDITBG_WARN");
    p[pcEditBGAlert] = r.key("EDITBG_ALERT");
    p[pcEditBGCaution] = p[pcEditBGAlert];
    p[pcEditBGBypassed] = p[pcEditBGAlert];
    p[pcEditTextHighlight1] = r.key("EDITTEXT_H1");
    p[pcEditTextHighlight2] = r.key("EDITTEXT_H2");
    p[pcEditTextHighlight3] = r.key("EDITTEXT_H3");

    // Read after the EDIT fallbacks, so the derived defaults below start from resolved RGB; by
    // default the inverted colours swap edit text and background.
    const std::int32_t editText = p[pcEditText], editBg = p[pcEditBG];
    p[pcEditTextInverted] = r.keyOr("EDITTEXT_INV", editBg);
    p[pcEditBGInverted] = r.keyOr("EDITBG_INV", editText);
    p[pcEditBGOddRow] = r.keyOr("EDITBG_ODD", editBg);
    p[pcEditBGEvenRow] = r.keyOr("EDITBG_EVEN", mix(editText, editBg, 13));
    p[pcGrid] = r.keyOr("GRIDLINE", mix(editText, editBg, 30));

    const std::int32_t main = p[pcMainColor];
    // Shared by both pressed colours. Each button default is made fully opaque with
    // withOpacity(..., 255), so a skin without these keys gets opaque buttons.
    const std::uint32_t pressed = withOpacity(mix(main, kColourBlack, 233), 255);
    p[pcBtnColor1Active] =
        r.alphaKeyOr("BTNCOLOR1ACTIVE", withOpacity(mix(main, kColourWhite, 177), 255));
    p[pcBtnColor2Active] = r.alphaKeyOr("BTNCOLOR2ACTIVE", withOpacity(main, 255));
    p[pcBtnColor1Normal] = r.alphaKeyOr("BTNCOLOR1NORMAL", withOpacity(main, 255));
    p[pcBtnColor2Normal] =
        r.alphaKeyOr("BTNCOLOR2NORMAL", withOpacity(mix(main, kColourBlack, 244), 255));
    p[pcBtnColor1Pressed] = r.alphaKeyOr("BTNCOLOR1PRESSED", pressed);
    p[pcBtnColor2Pressed] = r.alphaKeyOr("BTNCOLOR2PRESSED", pressed);
    p[pcBtnBorderActive] = r.keyOr("BTNBORDERACTIVE", p[pcBorder]);
    p[pcBtnBorderNormal] = r.keyOr("BTNBORDERNORMAL", p[pcBorder]);
    p[pcBtnBorderPressed] = r.keyOr("BTNBORDERPRESSED", p[pcBorder]);
    p[pcBtnFontActive] = r.keyOr("BTNFONTACTIVE", p[pcLabelText]);
    p[pcBtnFontNormal] = r.keyOr("BTNFONTNORMAL", p[pcLabelText]);
    p[pcBtnFontPressed] = r.keyOr("BTNFONTPRESSED", p[pcLabelText]);

    struct Tone {
        std::string_view background, backgroundActive, text, textActive;
    };
    // The rows follow the enum's Red, Green, Blue, Yellow order, which the loop relies on:
    // pcBtnColorToneRed + i addresses colour i within each block of four.
    static constexpr Tone kTones[4] = {
        {"COLORTONERED", "COLORTONEREDACTIVE", "COLORTONEREDTEXT", "COLORTONEREDTEXTACTIVE"},
        {"COLORTONEGREEN", "COLORTONEGREENACTIVE", "COLORTONEGREENTEXT",
         "COLORTONEGREENTEXTACTIVE"},
        {"COLORTONEBLUE", "COLORTONEBLUEACTIVE", "COLORTONEBLUETEXT", "COLORTONEBLUETEXTActive"},
        {"COLORTONEYELLOW", "COLORTONEYELLOWACTIVE", "COLORTONEYELLOWTEXT",
         "COLORTONEYELLOWTEXTActive"},
    };
    // For i = 2 the loop writes pcBtnColorToneBlue, BlueActive, BlueText and BlueTextActive. An
    // absent active key copies the value just read for its base key, table default included.
    for (int i = 0; i < 4; ++i) {
        const Tone& tone = kTones[i];
        const std::int32_t background = r.key(tone.background);
        const std::int32_t text = r.key(tone.text);
        p[std::size_t(pcBtnColorToneRed + i)] = background;
        p[std::size_t(pcBtnColorToneRedActive + i)] = r.keyOr(tone.backgroundActive, background);
        p[std::size_t(pcBtnColorToneRedText + i)] = text;
        p[std::size_t(pcBtnColorToneRedTextActive + i)] = r.keyOr(tone.textActive, text);
    }
    return p;
}

} // namespace skin_format
