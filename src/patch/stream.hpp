// SPDX-License-Identifier: MIT
// The target file as a buffered stream: open for update, position, put one byte, close.
// The names and results are those of a 16-bit C runtime's stdio, the contracts narrower: one
// mode, one origin, one format, and a buffer of one byte.
#ifndef SETBYTE_PATCH_STREAM_HPP
#define SETBYTE_PATCH_STREAM_HPP

#include <stdint.h>

namespace setbyte {

struct File {
    int handle;
    char* buffer;  // one byte, from the heap
    uint8_t count;
    bool error;
};

const int seek_set = 0;

// The one mode is "r+b": an existing file, read and write, binary. Null on failure.
File* fopen(const char* name, const char* mode);

// The one origin is seek_set. 0, or -1 when refused; after a refusal nothing more is written.
int fseek(File* stream, int32_t offset, int origin);

// Only "%c" and plain characters: the low 8 bits of `value`. The count produced, or -1.
int fprintf(File* stream, const char* format, int16_t value);

// Writes out the buffer, then closes. -1 if either fails; after a failed write-out the byte
// is dropped and the handle stays open for close_open_files().
int fclose(File* stream);

// At process end: closes a file still open, without writing its buffer again.
void close_open_files();

}  // namespace setbyte

#endif
