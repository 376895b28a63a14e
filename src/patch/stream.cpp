// SPDX-License-Identifier: MIT
// The target file as a buffered stream: open for update, position, put one byte, close.
#include "patch/stream.hpp"

#include "os/handle.hpp"

namespace setbyte {
namespace {

const uint8_t buffer_size = 1;

// The one file this program ever has open: a constant aggregate, set before any code runs.
File slot = {os::no_handle, nullptr, 0, false};

// The buffer counts as empty afterwards, whatever the outcome.
bool write_out(File* stream) {
    const uint8_t count = stream->count;
    stream->count = 0;
    if (!stream->error && count != 0 && os::write(stream->handle, stream->buffer, count) != count) {
        stream->error = true;
    }
    return !stream->error;
}

// Inline, which Open Watcom does only when asked: its one caller is smaller with it.
inline bool put(File* stream, char c) {
    if (stream->count == buffer_size && !write_out(stream)) return false;
    stream->buffer[stream->count++] = c;
    return true;
}

}  // namespace

File* fopen(const char* name, const char* /*mode*/) {
    const int handle = os::open_update(name);
    if (handle == os::no_handle) return 0;
    char* buffer = static_cast<char*>(os::allocate(buffer_size));
    if (buffer == nullptr) {
        os::close(handle);
        return 0;
    }
    slot.handle = handle;
    slot.buffer = buffer;
    slot.count = 0;
    slot.error = false;
    return &slot;
}

int fseek(File* stream, int32_t offset, int /*origin*/) {
    if (!write_out(stream)) return -1;
    // A negative offset asks for the same 32 bits as an unsigned position.
    if (os::set_position(stream->handle, static_cast<uint32_t>(offset))) return 0;
    // The file position did not move: the byte must not land where it stands.
    stream->error = true;
    return -1;
}

int fprintf(File* stream, const char* format, int16_t value) {
    int produced = 0;
    for (; *format != '\0'; ++format, ++produced) {
        char c = *format;
        if (c == '%' && format[1] == 'c') {
            c = static_cast<char>(value);
            ++format;
        }
        if (!put(stream, c)) return -1;
    }
    return produced;
}

int fclose(File* stream) {
    if (!write_out(stream)) return -1;
    os::release(stream->buffer);
    const int handle = stream->handle;
    stream->handle = os::no_handle;  // the slot is free again
    return os::close(handle) ? 0 : -1;
}

void close_open_files() {
    if (slot.handle == os::no_handle) return;
    os::close(slot.handle);
    slot.handle = os::no_handle;
}

}  // namespace setbyte
