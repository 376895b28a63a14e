// The standard output stream: inserted text, held until written out to handle 1 in text mode.
#include "cli/ostream.hpp"

#include "os/handle.hpp"

namespace setbyte {

Ostream cout;

Ostream& Ostream::operator<<(const char* text) {
    if (!asked_) {
        unitbuf_ = os::is_character_device(os::standard_output);
        asked_ = true;
    }
    for (; *text != '\0' && !failed_; ++text) {
        if (count_ == capacity) flush();
        buffer_[count_++] = *text;
    }
    if (unitbuf_) flush();
    return *this;
}

void Ostream::flush() {
    // Nothing held means no write: on MS-DOS a write of 0 bytes truncates a redirected file.
    if (count_ == 0 || failed_) return;
    char out[2 * capacity];
    uint16_t length = 0;
    for (uint16_t i = 0; i < count_; ++i) {
        if (buffer_[i] == '\n') out[length++] = '\r';
        out[length++] = buffer_[i];
    }
    count_ = 0;
    if (os::write(os::standard_output, out, length) != length) failed_ = true;
}

}  // namespace setbyte
