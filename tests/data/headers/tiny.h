const uint8_t TinyBitmaps[] PROGMEM = {
    0x5F, 0x80, 0xF0};

const GFXglyph TinyGlyphs[] PROGMEM = {
    {0, 3, 3, 4, 0, -3},    // 0x41 'A'
    {2, 2, 2, 3, 0, -2}};   // 0x42 'B'

const GFXfont Tiny PROGMEM = {(uint8_t *)TinyBitmaps,
		(GFXglyph *)TinyGlyphs, 0x41, 0x42, 10};

// Approx. 24 bytes
