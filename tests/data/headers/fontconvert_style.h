// A three-glyph Adafruit GFX font for codes 0x21 to 0x23: a bitmap array, the glyph records and
// the font record joining them.
const uint8_t PadBitmaps[] PROGMEM = {
  0xE8, 0xB4, 0x07, 0xC0 };

const GFXglyph PadGlyphs[] PROGMEM = {
  {     0,   1,   5,   2,    0,   -5 },   // 0x21 '!'
  {     1,   3,   2,   4,    0,   -5 },   // 0x22 '"'
  {     2,   5,   2,   6,   -1,   -2 } }; // 0x23 '#'

const GFXfont Pad PROGMEM = {
  (uint8_t  *)PadBitmaps,
  (GFXglyph *)PadGlyphs,
  0x21, 0x23, 27 };

// Approx. 42 bytes
