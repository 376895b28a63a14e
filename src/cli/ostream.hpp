// SPDX-License-Identifier: MIT
// The standard output stream: inserted text, held until written out to handle 1 in text mode.
#ifndef SETBYTE_CLI_OSTREAM_HPP
#define SETBYTE_CLI_OSTREAM_HPP

#include <stdint.h>

namespace setbyte {

class Ostream {
public:
    // Appends the text unchanged; nothing is added. When handle 1 is a character device (asked
    // at the first insertion, since only a refusal ever writes), it is written out at once.
    Ostream& operator<<(const char* text);

    // Writes out what is held, each line feed preceded by a carriage return. A short or failed
    // write marks the stream failed: nothing more is written and nothing is reported.
    void flush();

private:
    static constexpr uint16_t capacity = 64;  // the longest message has 49 characters

    // Until the first insertion asks whether handle 1 is a character device, then whether
    // text is held until flush() or written out after each insertion.
    enum class Mode : uint8_t { unasked, held, unitbuf };

    Mode mode_ = Mode::unasked;
    bool failed_ = false;
    uint16_t count_ = 0;
    char buffer_[capacity] = {};
};

extern Ostream cout;

}  // namespace setbyte

#endif
