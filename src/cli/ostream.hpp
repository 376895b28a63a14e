// SPDX-License-Identifier: MIT
// The standard output stream: inserted text, held until written out to handle 1 in text mode.
#ifndef SETBYTE_CLI_OSTREAM_HPP
#define SETBYTE_CLI_OSTREAM_HPP

#include <stdint.h>

namespace setbyte {

// Its start is its zero state, so a static one needs no constructor to run (the MS-DOS program
// has no start-up that would run one): value-initialise any other (`Ostream stream{}`).
// cppcheck-suppress noConstructor
class Ostream {
public:
    // Appends the text unchanged; nothing is added. When handle 1 is a character device (asked
    // at the first insertion, since only a refusal ever writes), it is written out at once.
    Ostream& operator<<(const char* text);

    // Writes out what is held, each line feed preceded by a carriage return. A short or failed
    // write marks the stream failed: nothing more is written and nothing is reported.
    void flush();

private:
    enum { capacity = 64 };  // the longest message has 49 characters

    // Until the first insertion asks whether handle 1 is a character device (unasked, 0, the
    // start), then whether text is held until flush() or written out after each insertion.
    enum Mode { unasked, held, unitbuf };

    uint8_t mode_;  // a Mode, in one byte: a plain enum is an int to the host compilers
    bool failed_;
    uint16_t count_;
    char buffer_[capacity];
};

extern Ostream cout;

}  // namespace setbyte

#endif
