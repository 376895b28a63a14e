// SPDX-License-Identifier: MIT
// A Unix backend's positioning, refused only where the handle could have positions, and its
// character-device question.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include "os/handle.hpp"

namespace {

TEST(PosixHandle, APositionIsRefusedUnlessTakenOrTheHandleHasNone) {
    // A file takes any 32-bit position, far past its end too.
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(setbyte::os::set_position(fileno(file), 4294967295U));
    EXPECT_EQ(lseek(fileno(file), 0, SEEK_CUR), 4294967295LL);
    fclose(file);

    // A pipe has no positions and, like an MS-DOS device, still takes the byte.
    int pipe_ends[2] = {};
    ASSERT_EQ(pipe(pipe_ends), 0);
    EXPECT_TRUE(setbyte::os::set_position(pipe_ends[1], 7));
    close(pipe_ends[0]);
    close(pipe_ends[1]);

    // Any other refusal (here a handle that can't be positioned at all) is a refusal: the
    // byte must not go where the position happens to stand.
    const int path_only = open("/", O_PATH);
    ASSERT_GE(path_only, 0);
    EXPECT_FALSE(setbyte::os::set_position(path_only, 7));
    close(path_only);
}

TEST(PosixHandle, OnlyACharacterDeviceIsOne) {
    // A terminal or /dev/null on handle 1 gets each message at once; a file or a pipe at the end.
    const int null_device = open("/dev/null", O_WRONLY);
    ASSERT_GE(null_device, 0);
    EXPECT_TRUE(setbyte::os::is_character_device(null_device));
    close(null_device);

    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(setbyte::os::is_character_device(fileno(file)));
    fclose(file);

    int pipe_ends[2] = {};
    ASSERT_EQ(pipe(pipe_ends), 0);
    EXPECT_FALSE(setbyte::os::is_character_device(pipe_ends[1]));
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

}  // namespace
