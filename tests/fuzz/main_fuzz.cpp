// SPDX-License-Identifier: MIT
// main and exit over the fake OS layer with arbitrary argument lists and arbitrary failures:
// the rules every run keeps hold for each of them.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "fake_os.hpp"
#include "process.hpp"

namespace {

// -2 (all of it), -1 (an error) or that many bytes.
int32_t write_result(uint8_t code) { return code % 8 == 7 ? code / 8 : code % 8 - 2; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Three bytes of script, then the words, each ended by a zero byte.
    if (size < 3) return 0;
    fake_os::reset();
    fake_os::Script& s = fake_os::script;
    s.open_result = (data[0] & 1) != 0 ? -1 : 3;
    s.allocate_result = (data[0] & 2) == 0;
    s.seek_result = (data[0] & 4) == 0;
    s.close_result = (data[0] & 8) == 0;
    s.character_device = (data[0] & 16) != 0;
    s.write_result = write_result(data[1]);
    s.stdout_writes = {write_result(data[2])};

    fake_os::Words words;
    const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    for (size_t start = 0; start < rest.size() && words.size() < 8;) {
        const size_t end = rest.find('\0', start);
        words.push_back(rest.substr(start, end - start));
        start = end == std::string::npos ? rest.size() : end + 1;
    }

    const int status = fake_os::run_process(words);
    if (!fake_os::broken_rules(words, status).empty()) abort();
    return 0;
}
