// SPDX-License-Identifier: MIT
// A scripted stand-in for the OS backend: records every call, answers as told.
#ifndef SETBYTE_TESTS_FAKE_OS_HPP
#define SETBYTE_TESTS_FAKE_OS_HPP

#include <stdint.h>

#include <string>
#include <vector>

namespace fake_os {

constexpr int32_t all = -2;  // a write result: as many bytes as asked

struct Script {
    int open_result = 3;
    bool seek_result = true;
    int32_t write_result = all;  // any write not scripted below
    bool close_result = true;
    bool allocate_result = true;
    bool character_device = false;  // handle 1's answer
    // The results of the first writes to handle 1, in order; later ones get write_result.
    std::vector<int32_t> stdout_writes;
};

// Calls in order, e.g. "open t", "seek 3 4294967295", "write 1 No\r\n", "close 3",
// "terminate 1".
extern std::vector<std::string> calls;
extern Script script;

// What terminate() throws, so that a test sees the end of the process and goes on.
struct Terminated {
    int status;
};

void reset();

}  // namespace fake_os

#endif
