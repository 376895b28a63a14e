// SPDX-License-Identifier: MIT
// Decimal conversion of command-line numbers, with fixed widths and wrap-around.
// atol and atoi are a 16-bit C runtime's: atoi gives 16 bits, atol 32, and neither ever
// fails or looks at the locale.
#ifndef SETBYTE_CLI_DECIMAL_HPP
#define SETBYTE_CLI_DECIMAL_HPP

#include <stdint.h>

namespace setbyte {

// Blanks, one optional sign, then digits; anything else ends the number. Never fails:
// no digits give 0, and the value wraps modulo 2^32.
int32_t atol(const char* text);

// The low 16 bits of atol(text).
int16_t atoi(const char* text);

// Whether the whole text is one offset a user can mean: blanks, one optional sign, digits,
// blanks, and a value from -2^31 to 2^32 - 1, so that atol() reads it without wrapping round
// to another position.
bool is_offset(const char* text);

}  // namespace setbyte

#endif
