// SPDX-License-Identifier: MIT
// cout: bytes on handle 1 in text mode, held until written out unless on a character device.
#include "cli/ostream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "fake_os.hpp"

namespace {

using Calls = std::vector<std::string>;

const std::string asked = "is_character_device 1";

class OstreamTest : public ::testing::Test {
protected:
    void SetUp() override { fake_os::reset(); }
    setbyte::Ostream out{};
};

TEST_F(OstreamTest, HoldsTextUntilFlushThenWritesOnceWithCarriageReturns) {
    out << "No File Name!\n";
    EXPECT_EQ(fake_os::calls, Calls{asked});
    out.flush();
    EXPECT_EQ(fake_os::calls, (Calls{asked, "write 1 No File Name!\r\n"}));
}

TEST_F(OstreamTest, AddsNothingAndTranslatesOnlyLineFeeds) {
    out << "a\rb"
        << "\n\n"
        << "c";
    out.flush();
    EXPECT_EQ(fake_os::calls, (Calls{asked, "write 1 a\rb\r\n\r\nc"}));
}

TEST_F(OstreamTest, CharacterDeviceGetsEachInsertionAtOnce) {
    fake_os::script.character_device = true;
    out << "No character specified!";
    EXPECT_EQ(fake_os::calls, (Calls{asked, "write 1 No character specified!"}));
    out << "\n";
    out.flush();
    EXPECT_EQ(fake_os::calls, (Calls{asked, "write 1 No character specified!", "write 1 \r\n"}));
}

TEST_F(OstreamTest, HandleOneIsNeitherAskedNorWrittenWithoutText) {
    out.flush();
    EXPECT_EQ(fake_os::calls, Calls{});
    out << "";
    out.flush();
    EXPECT_EQ(fake_os::calls, Calls{asked});
}

TEST_F(OstreamTest, ShortOrFailedWriteStopsAllWriting) {
    for (const bool device : {false, true}) {
        for (const int32_t result : {3, 0, -1}) {
            fake_os::reset();
            fake_os::script.character_device = device;
            fake_os::script.write_result = result;
            setbyte::Ostream stream{};
            stream << "Invalid character number";
            stream.flush();
            stream << "more";
            stream.flush();
            EXPECT_EQ(fake_os::calls, (Calls{asked, "write 1 Invalid character number"}))
                << "write gives " << result << (device ? " on a device" : "");
        }
    }
}

TEST_F(OstreamTest, FailedStreamHoldsNoMoreText) {
    // Text inserted after a failure is dropped, not held: a buffer that kept filling would run
    // past its end into what follows it.
    fake_os::script.write_result = -1;
    struct {
        setbyte::Ostream stream;
        char after[256];
    } guarded{};
    std::fill(std::begin(guarded.after), std::end(guarded.after), '#');
    guarded.stream << "x";
    guarded.stream.flush();
    guarded.stream << std::string(200, 'z').c_str();
    guarded.stream.flush();
    EXPECT_EQ(std::count(std::begin(guarded.after), std::end(guarded.after), '#'), 256);
    EXPECT_EQ(fake_os::calls, (Calls{asked, "write 1 x"}));
}

TEST_F(OstreamTest, TextLongerThanTheBufferArrivesWhole) {
    const std::string text(200, 'z');
    out << text.c_str();
    out.flush();
    std::string written;
    for (const std::string& call : fake_os::calls) {
        if (call.rfind("write 1 ", 0) == 0) written += call.substr(8);
    }
    EXPECT_EQ(written, text);
}

}  // namespace
