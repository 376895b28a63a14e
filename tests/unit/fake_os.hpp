// A scripted stand-in for the OS backend: records every call, answers as told.
#ifndef SETBYTE_TESTS_FAKE_OS_HPP
#define SETBYTE_TESTS_FAKE_OS_HPP

#include <stdint.h>

#include <string>
#include <vector>

namespace fake_os {

struct Script {
    int open_result = 3;
    bool seek_result = true;
    int32_t write_result = -2;  // -2: as many bytes as asked
    bool close_result = true;
    bool allocate_result = true;
    bool character_device = false;  // handle 1's answer
};

// Calls in order, e.g. "open t", "seek 3 4294967295", "write 1 No\r\n", "close 3".
extern std::vector<std::string> calls;
extern Script script;

void reset();

}  // namespace fake_os

#endif
