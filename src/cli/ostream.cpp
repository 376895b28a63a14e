// SPDX-License-Identifier: MIT
// The standard output stream: inserted text, held until written out to handle 1 in text mode.
#include "cli/ostream.hpp"

#include "os/handle.hpp"

namespace setbyte {

// Zero-initialised, as every static is: no constructor runs before main.
Ostream cout;

Ostream& Ostream::operator<<(const char* text) {
    if (mode_ == unasked) {
        mode_ = os::is_character_device(os::standard_output) ? unitbuf : held;
    }
    // Held as they will go out: a carriage return before each line feed.
    for (; *text != '\0' && !failed_; ++text) {
        if (count_ > capacity - 2) flush();
        if (*text == '\n') buffer_[count_++] = '\r';
        buffer_[count_++] = *text;
    }
    if (mode_ == unitbuf) flush();
    return *this;
}

void Ostream::flush() {
    // Nothing held means no write: on MS-DOS a write of 0 bytes truncates a redirected file.
    if (count_ == 0 || failed_) return;
    if (os::write(os::standard_output, buffer_, count_) != count_) failed_ = true;
    count_ = 0;
}

}  // namespace setbyte
