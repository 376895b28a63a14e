// cout: bytes on handle 1 in text mode, held until written out unless on a character device.
#include "cli/ostream.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_os.hpp"

namespace {

using Calls = std::vector<std::string>;

class OstreamTest : public ::testing::Test {
protected:
    void SetUp() override { fake_os::reset(); }
    setbyte::Ostream out;
};

TEST_F(OstreamTest, HoldsTextUntilFlushThenWritesOnceWithCarriageReturns) {
    out << "No File Name!\n";
    EXPECT_EQ(fake_os::calls, Calls{});
    out.flush();
    EXPECT_EQ(fake_os::calls, Calls{"write 1 No File Name!\r\n"});
}

TEST_F(OstreamTest, AddsNothingAndTranslatesOnlyLineFeeds) {
    out << "a\rb" << "\n\n" << "c";
    out.flush();
    EXPECT_EQ(fake_os::calls, Calls{"write 1 a\rb\r\n\r\nc"});
}

TEST_F(OstreamTest, CharacterDeviceGetsEachInsertionAtOnce) {
    out.unitbuf(true);
    out << "No character specified!";
    EXPECT_EQ(fake_os::calls, Calls{"write 1 No character specified!"});
    out.flush();
    EXPECT_EQ(fake_os::calls.size(), 1U);
}

TEST_F(OstreamTest, NothingHeldMeansNoWrite) {
    out.flush();
    out << "";
    out.flush();
    EXPECT_EQ(fake_os::calls, Calls{});
}

TEST_F(OstreamTest, ShortOrFailedWriteStopsAllWriting) {
    for (const int32_t result : {3, 0, -1}) {
        fake_os::reset();
        setbyte::Ostream stream;
        fake_os::script.write_result = result;
        stream << "Invalid character number";
        stream.flush();
        stream << "more";
        stream.flush();
        stream.unitbuf(true);
        stream << "and more";
        EXPECT_EQ(fake_os::calls, Calls{"write 1 Invalid character number"}) << "write gives " << result;
    }
}

TEST_F(OstreamTest, TextLongerThanTheBufferArrivesWhole) {
    const std::string text(200, 'z');
    out << text.c_str();
    out.flush();
    std::string written;
    for (const std::string& call : fake_os::calls) written += call.substr(8);
    EXPECT_EQ(written, text);
}

}  // namespace
