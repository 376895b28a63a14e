// SPDX-License-Identifier: MIT
// One process over the fake OS layer: main and exit as a process start runs them, and the
// rules every run must keep, whatever its arguments and whatever the OS refuses.
#include "process.hpp"

#include <stdint.h>

#include "cli/decimal.hpp"
#include "cli/exit.hpp"
#include "cli/main.hpp"
#include "cli/ostream.hpp"
#include "fake_os.hpp"

namespace fake_os {

int run_process(const Words& words) {
    calls.clear();
    // The one stream outlives main in the product; a fresh value stands for a fresh process.
    // The target's slot needs nothing: every run ends in exit, which leaves it free.
    setbyte::cout = setbyte::Ostream{};
    Words texts{"setbyte"};
    texts.insert(texts.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    try {
        setbyte::exit(setbyte::main(static_cast<int16_t>(texts.size()), argv.data()));
    } catch (const Terminated& end) {
        return end.status;
    }
}

namespace {

struct Expected {
    std::string message;   // empty: none
    bool opens = false;    // the open is tried
    bool patches = false;  // opened with its buffer: the byte is due
};

// The conversions are taken as given here: the decimal fuzz target holds them to a
// reference of its own.
Expected expect(const Words& words) {
    if (words.empty()) return {"No File Name!\r\n"};
    if (words.size() < 2 || !setbyte::is_offset(words[1].c_str())) {
        return {"No offset specified, or invalid offset specified!"};
    }
    if (words.size() < 3) return {"No character specified!"};
    const int16_t value = setbyte::atoi(words[2].c_str());
    if (value < 0 || value > 255) return {"Invalid character number"};
    if (script.open_result == -1 || !script.allocate_result)
        return {"Error opening target file", true};
    return {"", true, true};
}

bool starts_with(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

void check_stdout(const Expected& want, std::vector<std::string>& broken) {
    std::string offered;
    bool failed = false;
    size_t writes = 0;
    for (const std::string& call : calls) {
        if (!starts_with(call, "write 1 ")) continue;
        if (failed) broken.push_back("handle 1 written again after a failed write");
        const std::string bytes = call.substr(8);
        offered += bytes;
        const int32_t result = writes < script.stdout_writes.size() ? script.stdout_writes[writes]
                                                                    : script.write_result;
        failed = result != all && result != static_cast<int32_t>(bytes.size());
        ++writes;
    }
    // After a failed write the rest of the message is never offered; otherwise all of it is.
    const bool whole = offered == want.message;
    const bool cut_short = failed && starts_with(want.message, offered);
    if (!whole && !cut_short) broken.push_back("handle 1 got \"" + offered + "\"");
}

void check_target(const Words& words, const Expected& want, std::vector<std::string>& broken) {
    const std::string handle = std::to_string(script.open_result);
    int opens = 0;
    int closes = 0;
    int byte_writes = 0;
    bool positioned = false;
    for (const std::string& call : calls) {
        if (starts_with(call, "open ")) {
            ++opens;
            if (call != "open " + words[0]) broken.push_back("opened another name: " + call);
        } else if (call == "close " + handle) {
            ++closes;
        } else if (starts_with(call, "seek ")) {
            const auto position = static_cast<uint32_t>(setbyte::atol(words[1].c_str()));
            positioned = call == "seek " + handle + " " + std::to_string(position) &&
                         script.seek_result && byte_writes == 0;
        } else if (starts_with(call, "write " + handle + " ")) {
            ++byte_writes;
            const auto byte = static_cast<char>(setbyte::atoi(words[2].c_str()));
            if (call != "write " + handle + " " + std::string(1, byte)) {
                broken.push_back("target got " + call);
            }
            if (!positioned) broken.push_back("byte written before its position was accepted");
        }
    }
    if (opens != (want.opens ? 1 : 0)) broken.push_back(std::to_string(opens) + " opens");
    if (opens == 1 && script.open_result != -1 && closes != 1) {
        broken.push_back("the target closed " + std::to_string(closes) + " times");
    }
    if (byte_writes > 1)
        broken.push_back("the byte written " + std::to_string(byte_writes) + " times");
    if (want.patches && positioned && byte_writes == 0) broken.push_back("the byte never written");
}

int expected_status(const Expected& want) {
    if (!want.patches) return 1;
    const bool whole = script.write_result == all || script.write_result == 1;
    const bool written = script.seek_result && whole;
    return written && script.close_result ? 0 : 255;
}

}  // namespace

std::vector<std::string> broken_rules(const Words& words, int status) {
    std::vector<std::string> broken;
    const Expected want = expect(words);
    if (status != expected_status(want)) broken.push_back("status " + std::to_string(status));
    if (calls.empty() || calls.back() != "terminate " + std::to_string(status)) {
        broken.push_back("the run did not end in one terminate");
    }
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (starts_with(calls[i], "terminate ")) broken.push_back("terminated twice");
    }
    check_stdout(want, broken);
    check_target(words, want, broken);
    return broken;
}

}  // namespace fake_os
