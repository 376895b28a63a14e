// SPDX-License-Identifier: MIT
// The entry point: the three arguments checked in order, then the patch.
#ifndef SETBYTE_CLI_MAIN_HPP
#define SETBYTE_CLI_MAIN_HPP

#include <stdint.h>

namespace setbyte {

// Returns the close's result (0 or -1); a refused run ends in exit(1) instead.
int16_t main(int16_t argc, char** argv);

}  // namespace setbyte

#endif
