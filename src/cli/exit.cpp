// SPDX-License-Identifier: MIT
// Process end: write out standard output, close what is left open, terminate.
#include "cli/exit.hpp"

#include "cli/ostream.hpp"
#include "os/handle.hpp"
#include "patch/stream.hpp"

namespace setbyte {

void exit(int16_t status) {
    cout.flush();
    close_open_files();
    os::terminate(static_cast<uint8_t>(status));
}

}  // namespace setbyte
