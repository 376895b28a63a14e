// SPDX-License-Identifier: MIT
// The process entry on Linux armel: the EABI's, which armhf and armel share (arm_eabi_entry.hpp).
#include "os/linux/arm_eabi_entry.hpp"
