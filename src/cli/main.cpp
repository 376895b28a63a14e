// SPDX-License-Identifier: MIT
// The entry point: the three arguments checked in order, then the patch.
#include "cli/main.hpp"

#include "cli/decimal.hpp"
#include "cli/exit.hpp"
#include "cli/ostream.hpp"
#include "compiler.hpp"
#include "patch/stream.hpp"

namespace setbyte {
namespace {

SETBYTE_NORETURN void refuse(const char* message) {
    cout << message;
    exit(1);
}

}  // namespace

int16_t main(int16_t argc, char** argv) {
    if (argc < 2) refuse("No File Name!\n");
    if (argc < 3 || !is_offset(argv[2]))
        refuse("No offset specified, or invalid offset specified!");
    if (argc < 4) refuse("No character specified!");

    const int16_t value = atoi(argv[3]);
    if (value > 255 || value < 0) refuse("Invalid character number");
    // A negative offset reaches the positions from 2 GiB up.
    const int32_t offset = atol(argv[2]);

    File* stream = fopen(argv[1], "r+b");
    if (stream == nullptr) refuse("Error opening target file");
    // Neither result needs a look: one byte always fits the empty buffer, and a refused
    // position leaves the stream failed, so the byte is written nowhere and fclose reports it.
    fseek(stream, offset, seek_set);
    fprintf(stream, "%c", value);
    return static_cast<int16_t>(fclose(stream));
}

}  // namespace setbyte
