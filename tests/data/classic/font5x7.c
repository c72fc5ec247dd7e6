// Drawn for the tests, laid out like the classic 5x7 font file: five column bytes per
// code from code 0, bit 0 the top row. Only codes 0 to 4 are given.

#ifndef FONT5X7_H
#define FONT5X7_H

#ifdef __AVR__
#include <avr/io.h>
#include <avr/pgmspace.h>
#elif defined(ESP8266)
#include <pgmspace.h>
#else
#define PROGMEM
#endif

// Standard ASCII 5x7 font

static const unsigned char font[] PROGMEM = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x41, 0x41, 0x41, 0x7F, 0x7F, 0x40,
    0x40, 0x40, 0x00, // code 2, an L
    0x7F, 0x09, 0x09, 0x01, 0x00, // code 3, an F: its bars at the top
                                  // and in the middle
    0x08, 0x1C, 0x3E, 0x1C, 0x08 // code 4, a diamond
};

static inline void keep_font_referenced(void) {
  (void)font;
}

#endif // FONT5X7_H
