// SPDX-License-Identifier: MIT
// The target stream: which handle calls each step makes, and what a failure leaves behind.
#include "patch/stream.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_os.hpp"

namespace {

using Calls = std::vector<std::string>;

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override { fake_os::reset(); }
    void TearDown() override { setbyte::close_open_files(); }

    // The patch exactly as the entry point makes it.
    int patch(int32_t offset, int16_t value) {
        setbyte::File* stream = setbyte::fopen("t", "r+b");
        EXPECT_NE(stream, nullptr);
        if (stream == nullptr) return -99;
        setbyte::fseek(stream, offset, setbyte::seek_set);
        setbyte::fprintf(stream, "%c", value);
        return setbyte::fclose(stream);
    }
};

TEST_F(StreamTest, OnePositionOneByteOneCloseAndTheByteWaitsForTheClose) {
    setbyte::File* stream = setbyte::fopen("t", "r+b");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(setbyte::fseek(stream, 5, setbyte::seek_set), 0);
    EXPECT_EQ(setbyte::fprintf(stream, "%c", 65), 1);
    EXPECT_EQ(fake_os::calls, (Calls{"open t", "allocate 1", "seek 3 5"}));
    EXPECT_EQ(setbyte::fclose(stream), 0);
    EXPECT_EQ(fake_os::calls,
              (Calls{"open t", "allocate 1", "seek 3 5", "write 3 A", "release", "close 3"}));
}

TEST_F(StreamTest, EveryByteValueIsWrittenUntranslated) {
    for (const int16_t value : {0, 10, 13, 26, 255}) {
        fake_os::reset();
        EXPECT_EQ(patch(0, value), 0);
        ASSERT_EQ(fake_os::calls.size(), 6U);
        EXPECT_EQ(fake_os::calls[3], "write 3 " + std::string(1, static_cast<char>(value)));
    }
}

TEST_F(StreamTest, NegativeOffsetAsksForTheSame32BitsUnsigned) {
    patch(-1, 65);
    EXPECT_EQ(fake_os::calls[2], "seek 3 4294967295");
    fake_os::reset();
    patch(INT32_MIN, 65);
    EXPECT_EQ(fake_os::calls[2], "seek 3 2147483648");
}

TEST_F(StreamTest, RefusedPositionWritesNothingAndTheCloseFails) {
    fake_os::script.seek_result = false;
    EXPECT_EQ(patch(7, 65), -1);
    setbyte::close_open_files();
    EXPECT_EQ(fake_os::calls, (Calls{"open t", "allocate 1", "seek 3 7", "close 3"}));
}

TEST_F(StreamTest, FailedWriteAtTheCloseIsNotTriedAgain) {
    for (const int32_t result : {-1, 0}) {
        fake_os::reset();
        fake_os::script.write_result = result;
        EXPECT_EQ(patch(0, 65), -1);
        // The handle stays open until process end closes it, without a second write.
        EXPECT_EQ(fake_os::calls.back(), "write 3 A");
        setbyte::close_open_files();
        setbyte::close_open_files();
        EXPECT_EQ(fake_os::calls,
                  (Calls{"open t", "allocate 1", "seek 3 0", "write 3 A", "close 3"}));
    }
}

TEST_F(StreamTest, FailedCloseGivesMinusOne) {
    fake_os::script.close_result = false;
    EXPECT_EQ(patch(0, 65), -1);
    setbyte::close_open_files();
    EXPECT_EQ(fake_os::calls.back(), "close 3");
    EXPECT_EQ(fake_os::calls.size(), 6U);
}

TEST_F(StreamTest, RefusedOpenOrNoBufferGivesNoStream) {
    fake_os::script.open_result = -1;
    EXPECT_EQ(setbyte::fopen("missing", "r+b"), nullptr);
    EXPECT_EQ(fake_os::calls, Calls{"open missing"});

    fake_os::reset();
    fake_os::script.allocate_result = false;
    EXPECT_EQ(setbyte::fopen("t", "r+b"), nullptr);
    EXPECT_EQ(fake_os::calls, (Calls{"open t", "allocate 1", "close 3"}));
}

}  // namespace
