/*
 * Builds the two themes, each a fresh Theme filled with fixed colours. The accent and close-button
 * colours come from the shared setAccent, and each function then sets its own surfaces, text,
 * controls, bars, edit states and tones. Both themes assign the same fields, except that only
 * Nightfall sets dark and knobOn. Neither reads any outside state, so repeated calls give equal
 * results.
 */
#include "tools/skin_generator/theme.h"

namespace skin_generator {

namespace {

// Shared by both skins: one blue, brighter when hot, deeper when pressed.
void setAccent(Theme& t) {
    // Writes only the accent and close colours. Each theme calls it before its own assignments, so
    // a later line in a theme could override any of them.
    t.accent = rgb(0x2F6FD6);
    t.accentHot = rgb(0x4A84E0);
    t.accentPressed = rgb(0x2459B3);
    t.accentText = rgb(0xFFFFFF);
    t.closeHot = rgb(0xD83B3B);
    t.closePressed = rgb(0xB42F2F);
}

} // namespace

// Light theme. dark and knobOn are never set here, so both keep whatever a default-constructed
// Theme holds, unlike Nightfall, which sets both.
Theme daylightTheme() {
    Theme t;
    t.name = "Daylight";
    t.description = "Calm light greys with one blue accent";
    setAccent(t);
    t.window = rgb(0xF3F4F6);
    t.panel = rgb(0xECEEF1);
    t.page = rgb(0xFBFBFC);
    t.menu = rgb(0xFFFFFF);
    t.text = rgb(0x1E2227);
    t.textDim = rgb(0x5C6470);
    t.textOff = rgb(0x9AA1AB);
    t.faceTop = rgb(0xFFFFFF);
    t.faceBottom = rgb(0xEDEFF2);
    t.hotTop = rgb(0xFAFCFF);
    t.hotBottom = rgb(0xE6EEF9);
    t.pressedTop = rgb(0xDCE1E8);
    t.pressedBottom = rgb(0xE5E8EC);
    t.borderTop = rgb(0xC6CCD4);
    t.borderBottom = rgb(0xAEB5BF);
    t.borderHotTop = rgb(0x9FB8E2);
    t.borderHotBottom = rgb(0x87A3D3);
    t.borderPressed = rgb(0x8C9BB0);
    // The highlight is white at 0.8 opacity; Nightfall uses the same white at only 0.07, so the
    // two themes differ most in this alpha.
    t.highlight = rgb(0xFFFFFF, 0.8f);
    t.field = rgb(0xFFFFFF);
    t.fieldBorder = rgb(0xC5CBD3);
    t.fieldBorderBottom = rgb(0xABB3BE);
    t.fieldBorderHot = rgb(0x939EAD);
    t.accentSoft = rgb(0xDDE8F9);
    t.accentSoftHot = rgb(0xCADCF6);
    t.selectionSoft = rgb(0xDCE2EA);
    // The hover and press tints are the text colour at low opacity. Here the pressed tint is the
    // heavier of the two, 0.13 against 0.07.
    t.tintHot = rgb(0x1E2227, 0.07f);
    t.tintPressed = rgb(0x1E2227, 0.13f);
    t.track = rgb(0xF0F1F3);
    t.trackHot = rgb(0xE8EAED);
    t.trackPressed = rgb(0xDFE2E6);
    t.trackLine = rgb(0xE2E5E9);
    t.thumb = rgb(0xC3C9D1);
    t.thumbHot = rgb(0xA6AEB9);
    t.thumbPressed = rgb(0x8C96A3);
    t.glyph = rgb(0x5C6470);
    t.glyphHot = rgb(0x1E2227);
    t.glyphPressed = rgb(0x1E2227);
    t.knobOff = rgb(0x5C6470);
    // The title bar a shade darker than the body, so the two are told apart.
    t.titleTop = rgb(0xE8EBEF);
    t.titleBottom = rgb(0xDEE2E8);
    t.titleText = rgb(0x1E2227);
    t.titleTextInactive = rgb(0x5A616B);
    t.frameActive = rgb(0x9AA6B8);
    t.frameInactive = rgb(0xC3C9D1);
    t.toolTop = rgb(0xF6F7F9);
    t.toolBottom = rgb(0xEDEFF2);
    t.statusTop = rgb(0xEDEFF2);
    t.statusBottom = rgb(0xE7EAED);
    t.captionTop = rgb(0xF1F3F5);
    t.captionBottom = rgb(0xE6E9ED);
    t.headerTop = rgb(0xFFFFFF);
    t.headerBottom = rgb(0xF2F4F6);
    t.hintTop = rgb(0xFFFFFF);
    t.hintBottom = rgb(0xF2F4F7);
    t.hintBorder = rgb(0xB9C0C9);
    t.separator = rgb(0xD9DDE2);
    t.headerBand = rgb(0xE9ECF0);
    // Each edit text colour equals a tone text colour: OK matches green, warn matches yellow and
    // alert matches red. Nightfall keeps the same pairing, so changing one colour of a pair leaves
    // the other as it was unless both lines are edited.
    t.editOkText = rgb(0x1E6B34);
    t.editOkBg = rgb(0xE3F4E6);
    t.editWarnText = rgb(0x7A5200);
    t.editWarnBg = rgb(0xFFF3D6);
    t.editAlertText = rgb(0x9B1C1C);
    t.editAlertBg = rgb(0xFCE4E4);
    t.toneRed = rgb(0xF9D9D9);
    t.toneGreen = rgb(0xD7F0DC);
    t.toneBlue = rgb(0xD9E6FA);
    t.toneYellow = rgb(0xFBEFC9);
    t.toneRedText = rgb(0x9B1C1C);
    t.toneGreenText = rgb(0x1E6B34);
    t.toneBlueText = rgb(0x1D4E9E);
    t.toneYellowText = rgb(0x7A5200);
    t.grain = 2.0f;
    return t;
}

// Dark theme. Besides the fields Daylight sets, it sets dark to true and knobOn; it leaves name
// and description as its own text.
Theme nightfallTheme() {
    Theme t;
    t.name = "Nightfall";
    t.description = "Charcoal surfaces with one blue accent";
    t.dark = true;
    setAccent(t);
    t.window = rgb(0x25272B);
    t.panel = rgb(0x2B2E33);
    t.page = rgb(0x2D3035);
    // menu repeats page exactly here, while Daylight gives the two different values.
    t.menu = rgb(0x2D3035);
    t.text = rgb(0xE4E7EB);
    t.textDim = rgb(0xA3A9B2);
    t.textOff = rgb(0x6B717A);
    t.faceTop = rgb(0x464A52);
    t.faceBottom = rgb(0x3C4047);
    t.hotTop = rgb(0x50555E);
    t.hotBottom = rgb(0x454A52);
    t.pressedTop = rgb(0x303338);
    t.pressedBottom = rgb(0x35383E);
    t.borderTop = rgb(0x5C616A);
    t.borderBottom = rgb(0x2E3135);
    t.borderHotTop = rgb(0x6D8DC6);
    t.borderHotBottom = rgb(0x3F5A8C);
    t.borderPressed = rgb(0x4A6FAE);
    t.highlight = rgb(0xFFFFFF, 0.07f);
    t.field = rgb(0x1C1E21);
    t.fieldBorder = rgb(0x484D55);
    t.fieldBorderBottom = rgb(0x565B64);
    t.fieldBorderHot = rgb(0x686E79);
    t.accentSoft = rgb(0x2F4266);
    t.accentSoftHot = rgb(0x37507D);
    t.selectionSoft = rgb(0x3A3F47);
    // The tints are white at low opacity. Unlike Daylight, the hover tint, 0.09, is stronger than
    // the pressed one, 0.05.
    t.tintHot = rgb(0xFFFFFF, 0.09f);
    t.tintPressed = rgb(0xFFFFFF, 0.05f);
    t.track = rgb(0x292B30);
    t.trackHot = rgb(0x2E3136);
    t.trackPressed = rgb(0x34373D);
    t.trackLine = rgb(0x303338);
    t.thumb = rgb(0x4F545C);
    t.thumbHot = rgb(0x61676F);
    t.thumbPressed = rgb(0x777D86);
    // glyph repeats textDim, as it does in Daylight, but knobOff here differs from textDim.
    t.glyph = rgb(0xA3A9B2);
    t.glyphHot = rgb(0xF0F2F4);
    t.glyphPressed = rgb(0xF0F2F4);
    t.knobOff = rgb(0x858B95);
    t.knobOn = rgb(0xDCE3EE);
    // Bars stand apart from the charcoal body: the title and tool bar lighter, the status
    // bar darker.
    t.titleTop = rgb(0x373B42);
    t.titleBottom = rgb(0x31353B);
    t.titleText = rgb(0xE4E7EB);
    t.titleTextInactive = rgb(0xA0A6AF);
    t.frameActive = rgb(0x52627D);
    t.frameInactive = rgb(0x3B3E44);
    t.toolTop = rgb(0x303338);
    t.toolBottom = rgb(0x2B2E33);
    t.statusTop = rgb(0x1E2023);
    t.statusBottom = rgb(0x1B1D20);
    t.captionTop = rgb(0x303338);
    t.captionBottom = rgb(0x2A2D31);
    t.headerTop = rgb(0x32353A);
    t.headerBottom = rgb(0x2C2F34);
    t.hintTop = rgb(0x383B41);
    t.hintBottom = rgb(0x32353B);
    t.hintBorder = rgb(0x50555E);
    t.separator = rgb(0x3A3E44);
    t.headerBand = rgb(0x2E3237);
    // The same edit-to-tone pairing as in Daylight holds here: each edit text colour equals the
    // matching tone text colour below.
    t.editOkText = rgb(0x9FE0AA);
    t.editOkBg = rgb(0x1F3324);
    t.editWarnText = rgb(0xF2C46B);
    t.editWarnBg = rgb(0x3A2F17);
    t.editAlertText = rgb(0xF4A3A3);
    t.editAlertBg = rgb(0x3D2123);
    t.toneRed = rgb(0x4A2A2D);
    t.toneGreen = rgb(0x24402C);
    t.toneBlue = rgb(0x263A5C);
    t.toneYellow = rgb(0x463B1E);
    t.toneRedText = rgb(0xF4A3A3);
    t.toneGreenText = rgb(0x9FE0AA);
    t.toneBlueText = rgb(0xA9C6F5);
    t.toneYellowText = rgb(0xF2C46B);
    t.grain = 2.5f;
    return t;
}

} // namespace skin_generator
