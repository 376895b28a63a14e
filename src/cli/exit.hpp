// SPDX-License-Identifier: MIT
// Process end: write out standard output, close what is left open, terminate.
#ifndef SETBYTE_CLI_EXIT_HPP
#define SETBYTE_CLI_EXIT_HPP

#include <stdint.h>

#include "compiler.hpp"

namespace setbyte {

// The status is the low 8 bits of `status`: -1 ends with 255.
SETBYTE_NORETURN void exit(int16_t status);

}  // namespace setbyte

#endif
