// SPDX-License-Identifier: MIT
// The heap as one static block, for the platforms whose start-up gives the program no heap of
// its own to carve: it holds the one stream buffer, and costs no system call.
#include "os/handle.hpp"

namespace setbyte {
namespace os {
namespace {

char heap[8];
bool heap_taken = false;

}  // namespace

void* allocate(uint16_t size) {
    if (heap_taken || size > sizeof heap) return 0;
    heap_taken = true;
    return heap;
}

void release(void* /*block*/) { heap_taken = false; }

}  // namespace os
}  // namespace setbyte
