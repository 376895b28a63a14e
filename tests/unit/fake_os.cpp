// SPDX-License-Identifier: MIT
// A scripted stand-in for the OS backend: records every call, answers as told.
#include "fake_os.hpp"

#include "os/handle.hpp"

namespace fake_os {

// Replaces the OS calls with functions that append a line of text to one shared list and then
// answer from one shared script. A test resets both, adjusts the script, runs the program and
// compares the list.
std::vector<std::string> calls;
Script script;

namespace {
// Index of the next entry of stdout_writes; reset() must rewind it with the script.
size_t stdout_writes_made = 0;
}  // namespace

void reset() {
    calls.clear();
    script = Script{};
    stdout_writes_made = 0;
}

}  // namespace fake_os

namespace setbyte::os {

using fake_os::calls;
using fake_os::script;

int open_update(const char* name) {
    calls.push_back(std::string("open ") + name);
    return script.open_result;
}

bool set_position(int handle, uint32_t position) {
    calls.push_back("seek " + std::to_string(handle) + " " + std::to_string(position));
    return script.seek_result;
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    // Built with an explicit count, so a zero byte written is recorded too.
    calls.push_back("write " + std::to_string(handle) + " " +
                    std::string(static_cast<const char*>(bytes), count));
    int32_t result = script.write_result;
    // With {5} scripted, the first write to handle 1 returns 5 and the second falls back to
    // write_result.
    if (handle == standard_output && fake_os::stdout_writes_made < script.stdout_writes.size()) {
        result = script.stdout_writes[fake_os::stdout_writes_made++];
    }
    return result == fake_os::all ? count : result;
}

bool close(int handle) {
    calls.push_back("close " + std::to_string(handle));
    return script.close_result;
}

bool is_character_device(int handle) {
    calls.push_back("is_character_device " + std::to_string(handle));
    return script.character_device;
}

void terminate(uint8_t status) {
    calls.push_back("terminate " + std::to_string(status));
    throw fake_os::Terminated{status};
}

namespace {
// Each allocation returns this same block, so two live ones would overlap.
char block[8];
}  // namespace

void* allocate(uint16_t size) {
    calls.push_back("allocate " + std::to_string(size));
    return script.allocate_result ? block : nullptr;
}

void release(void* /*block*/) { calls.push_back("release"); }

}  // namespace setbyte::os
