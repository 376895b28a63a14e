// SPDX-License-Identifier: MIT
// Every way a run can end, driven through main and exit over the fake OS layer: the calls
// each one makes, in order, down to the status handed to terminate.
#include "cli/main.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_os.hpp"
#include "process.hpp"

namespace {

using Calls = std::vector<std::string>;
using fake_os::Script;
using fake_os::Words;

// Runs the whole program once per table row against the scripted OS layer and compares the
// recorded calls, order included, with the row's list. The constants here are the pieces those
// lists are built from: a valid argument list, the query about handle 1 and the calls that open
// and position the target. A last test hands made-up call lists to the rule checker, to show that
// it reports bad runs as well as accepting good ones.
const Words patch = {"T", "5", "65"};
// Expected just before each message, and absent from runs that print none, such as a refused seek.
const std::string asked = "is_character_device 1";
// Handle 3 is the script's default answer to open, and 1 is the size of the stream's buffer. The
// write is not part of this prefix: the byte stays in the buffer until fclose writes it out.
const Calls opened = {"open T", "allocate 1", "seek 3 5"};

// Takes the first list by value, so the shared prefix stays unchanged for the next row.
Calls then(Calls calls, const Calls& more) {
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

struct Case {
    const char* name;
    Words words;
    // Changes the script before the run. Lambdas without captures convert to this pointer type.
    void (*fail)(Script&);
    Calls calls;
};

// Rows without a failure need a real function, since the loop calls the pointer unconditionally.
void none(Script& /*unused*/) {}

// Lists must be complete, because the comparison is for equality. When the write at the close
// returns 0 instead of 1, fclose returns before it releases the buffer or closes, so the row has
// no release and its close 3 comes from close_open_files(). The row for offset -1 gives its write
// string a length of 9, eight characters and the zero byte, which would otherwise be cut off.
const Case cases[] = {
    {"no file name", {}, none, {asked, "write 1 No File Name!\r\n", "terminate 1"}},
    {"no offset",
     {"T"},
     none,
     {asked, "write 1 No offset specified, or invalid offset specified!", "terminate 1"}},
    {"invalid offset",
     {"T", "1k", "65"},
     none,
     {asked, "write 1 No offset specified, or invalid offset specified!", "terminate 1"}},
    {"no character", {"T", "5"}, none, {asked, "write 1 No character specified!", "terminate 1"}},
    {"character 256",
     {"T", "5", "256"},
     none,
     {asked, "write 1 Invalid character number", "terminate 1"}},
    {"character -1",
     {"T", "5", "-1"},
     none,
     {asked, "write 1 Invalid character number", "terminate 1"}},
    {"open refused",
     patch,
     [](Script& s) { s.open_result = -1; },
     {"open T", asked, "write 1 Error opening target file", "terminate 1"}},
    {"no memory for the buffer: the handle is closed again",
     patch,
     [](Script& s) { s.allocate_result = false; },
     {"open T", "allocate 1", "close 3", asked, "write 1 Error opening target file",
      "terminate 1"}},
    {"the patch", patch, none, then(opened, {"write 3 A", "release", "close 3", "terminate 0"})},
    {"a negative offset is the same 32 bits unsigned",
     {"T", "-1", "0"},
     none,
     {"open T", "allocate 1", "seek 3 4294967295", std::string("write 3 \0", 9), "release",
      "close 3", "terminate 0"}},
    {"positioning refused: no byte anywhere, exit closes", patch,
     [](Script& s) { s.seek_result = false; }, then(opened, {"close 3", "terminate 255"})},
    {"the write at the close refused: exit closes without a second write", patch,
     [](Script& s) { s.write_result = -1; },
     then(opened, {"write 3 A", "close 3", "terminate 255"})},
    {"the write at the close takes nothing: exit closes without a second write", patch,
     [](Script& s) { s.write_result = 0; },
     then(opened, {"write 3 A", "close 3", "terminate 255"})},
    {"the close itself refused: exit leaves the handle alone", patch,
     [](Script& s) { s.close_result = false; },
     then(opened, {"write 3 A", "release", "close 3", "terminate 255"})},
    {"handle 1 refuses the message: the status stays 1",
     {"T"},
     [](Script& s) { s.stdout_writes = {-1}; },
     {asked, "write 1 No offset specified, or invalid offset specified!", "terminate 1"}},
    {"handle 1 takes part of the message: the status stays 1",
     {},
     [](Script& s) { s.stdout_writes = {5}; },
     {asked, "write 1 No File Name!\r\n", "terminate 1"}},
    {"a device on handle 1 gets the message at the insertion",
     {"T", "5", "65"},
     [](Script& s) {
         s.character_device = true;
         s.open_result = -1;
     },
     {"open T", asked, "write 1 Error opening target file", "terminate 1"}},
    {"a device on handle 1 that refuses the message: the status stays 1",
     {"T", "5"},
     [](Script& s) {
         s.character_device = true;
         s.stdout_writes = {-1};
     },
     {asked, "write 1 No character specified!", "terminate 1"}},
    {"a successful run asks nothing of handle 1",
     {"T", "5", "65", "x", "-1"},
     [](Script& s) { s.character_device = true; },
     then(opened, {"write 3 A", "release", "close 3", "terminate 0"})},
};

TEST(Main, EveryEndOfARunMakesExactlyItsCalls) {
    // One after another, as separate processes would: what one run leaves behind in cout or
    // in the target's slot must not reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake_os::reset();
        // Must follow reset(), which would put the script back to its defaults.
        c.fail(fake_os::script);
        const int status = fake_os::run_process(c.words);
        EXPECT_EQ(fake_os::calls, c.calls);
        // Each of these runs must also pass the general rules, or the fuzzer would abort on
        // correct behaviour.
        EXPECT_EQ(fake_os::broken_rules(c.words, status), Calls{});
    }
}

TEST(Main, TheRulesCatchARunThatBreaksThem) {
    // The judge the fuzzer relies on, shown a run that did nothing and one that wrote twice.
    fake_os::reset();
    // Status 0 claims success, yet the target was never opened or written.
    fake_os::calls = {"terminate 0"};
    EXPECT_NE(fake_os::broken_rules(patch, 0), Calls{});
    // Differs from the good run only in the second write of the byte.
    fake_os::calls = then(opened, {"write 3 A", "write 3 A", "release", "close 3", "terminate 0"});
    EXPECT_NE(fake_os::broken_rules(patch, 0), Calls{});
    fake_os::calls = {"open T", asked, "write 1 No File Name!\r\n", "terminate 1"};
    // The status 1 fits the bad offset 1k, but opening T and the message about a missing file name
    // do not.
    EXPECT_NE(fake_os::broken_rules({"T", "1k", "65"}, 1), Calls{});
}

}  // namespace
