// SPDX-License-Identifier: MIT
// The one-block heap: one block at a time, none larger than it holds, free again once released.
#include <gtest/gtest.h>

#include "os/handle.hpp"

namespace {

using setbyte::os::allocate;
using setbyte::os::release;

TEST(StaticHeap, GivesItsOneBlockOnceAtATime) {
    EXPECT_EQ(allocate(65535), nullptr);
    // A request refused for its size takes nothing.
    void* block = allocate(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(allocate(1), nullptr);
    release(block);
    EXPECT_EQ(allocate(1), block);
    release(block);
}

}  // namespace
