// SPDX-License-Identifier: MIT
// Full Windows paths in their extended-length form, the room that form needs, and which failed
// opens it is tried for.
#include "os/win32/long_path.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using setbyte::win32::may_be_too_long;
using setbyte::win32::to_extended_path;

TEST(LongPath, ExtendedForms) {
    const struct {
        std::u16string full;
        std::u16string extended;
    } cases[] = {
        {u"C:\\dir\\T.BIN", u"\\\\?\\C:\\dir\\T.BIN"},
        {u"z:\\T.BIN", u"\\\\?\\z:\\T.BIN"},
        {u"C:\\", u"\\\\?\\C:\\"},
        {u"\\\\server\\share\\T.BIN", u"\\\\?\\UNC\\server\\share\\T.BIN"},
        // Already extended, or a device: unchanged.
        {u"\\\\?\\C:\\dir\\T.BIN", u"\\\\?\\C:\\dir\\T.BIN"},
        {u"\\\\?\\UNC\\server\\share\\T.BIN", u"\\\\?\\UNC\\server\\share\\T.BIN"},
        {u"\\\\.\\NUL", u"\\\\.\\NUL"},
        {u"\\\\.\\COM1", u"\\\\.\\COM1"},
        // No drive and no server: nothing to add.
        {u"1:\\dir", u"1:\\dir"},
        {u"C:dir", u"C:dir"},
        {u"\\dir\\T.BIN", u"\\dir\\T.BIN"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string out(c.extended.size() + 1, u'#');
        ASSERT_TRUE(to_extended_path(c.full.c_str(), out.data(), static_cast<uint32_t>(out.size())))
            << std::string(c.full.begin(), c.full.end());
        EXPECT_EQ(out.back(), u'\0');
        out.pop_back();
        EXPECT_EQ(out, c.extended) << std::string(c.full.begin(), c.full.end());
    }
}

TEST(LongPath, RefusesWhatDoesNotFit) {
    for (const std::u16string full : {u"C:\\dir", u"\\\\server\\share", u"\\\\.\\NUL", u""}) {
        std::u16string fits(64, u'#');
        ASSERT_TRUE(to_extended_path(full.c_str(), fits.data(), 64));
        const auto room = static_cast<uint32_t>(std::u16string(fits.c_str()).size() + 1);
        std::u16string out(room, u'#');
        EXPECT_TRUE(to_extended_path(full.c_str(), out.data(), room));
        // One unit less, and nothing is written past it.
        std::u16string tight(room, u'#');
        EXPECT_FALSE(to_extended_path(full.c_str(), tight.data(), room - 1));
        EXPECT_EQ(tight.back(), u'#');
    }
}

// Only the errors of a path too long for MAX_PATH earn the extended form a try; a refusal for
// an ordinary reason costs no call more.
TEST(LongPath, TriedExtendedAfterTheErrorsOfALongPathAlone) {
    const struct {
        uint32_t error;
        bool tried;
    } cases[] = {
        {3, true},     // ERROR_PATH_NOT_FOUND
        {206, true},   // ERROR_FILENAME_EXCED_RANGE
        {0, false},    // no error
        {2, false},    // ERROR_FILE_NOT_FOUND
        {5, false},    // ERROR_ACCESS_DENIED: a directory, a read-only file
        {32, false},   // ERROR_SHARING_VIOLATION
        {87, false},   // ERROR_INVALID_PARAMETER
        {123, false},  // ERROR_INVALID_NAME
        {161, false},  // ERROR_BAD_PATHNAME
    };
    for (const auto& c : cases) EXPECT_EQ(may_be_too_long(c.error), c.tried) << c.error;
}

}  // namespace
