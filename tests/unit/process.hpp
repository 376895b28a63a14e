// SPDX-License-Identifier: MIT
// One process over the fake OS layer: main and exit as a process start runs them, and the
// rules every run must keep, whatever its arguments and whatever the OS refuses.
#ifndef SETBYTE_TESTS_PROCESS_HPP
#define SETBYTE_TESTS_PROCESS_HPP

#include <string>
#include <vector>

namespace fake_os {

using Words = std::vector<std::string>;

// Runs main with the program's path and `words`, then exit with main's result; returns the
// status handed to terminate. cout starts afresh and the call log empty; the script stays.
int run_process(const Words& words);

// What the last run_process(words) broke, judged from the calls it made under the script:
// the status, the one message, no open before a refusal, the byte written at most once and
// only after its position was accepted, every handle opened closed once, no write to handle 1
// after one failed. Empty when it broke nothing.
std::vector<std::string> broken_rules(const Words& words, int status);

}  // namespace fake_os

#endif
