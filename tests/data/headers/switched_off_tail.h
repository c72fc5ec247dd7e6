#pragma once
#include <Adafruit_GFX.h>

/*
** Drawn for the tests: both arrays end in a block the preprocessor switches off,
** with entries for codes past 255 that the font record never reaches.
*/

const uint8_t TailBitmaps[] PROGMEM = {
    0xF8,             /* 0x7C bar */
    0x88, 0xA8,       /* 0x7D braceright */
    0x54,             /* 0x7E asciitilde */
#if 0
    0xB0,             /* 0xA1 exclamdown */
    0x6F, 0x60,       /* 0x20AC Euro */
    0xF9, 0x9F,       /* 0xFFFD replacement */
#endif                /* codes past 0x7E */
};

/* {offset, width, height, advance cursor, x offset, y offset} */
const GFXglyph TailGlyphs[] PROGMEM = {
    {0, 1, 5, 2, 0, -5}, /* 0x7C bar */
    {1, 3, 5, 4, 0, -5}, /* 0x7D braceright */
    {3, 3, 2, 4, 0, -3}, /* 0x7E asciitilde */
#if 0
    {4, 1, 4, 2, 0, -4}, /* 0xA1 exclamdown */
    {5, 3, 4, 4, 0, -4}, /* 0x20AC Euro */
    {7, 4, 4, 5, 0, -4}, /* 0xFFFD replacement */
#endif                   /* codes past 0x7E */
};

const GFXfont Tail PROGMEM = {(uint8_t *)TailBitmaps,
                              (GFXglyph *)TailGlyphs, 0x7C, 0x7E, 6};
