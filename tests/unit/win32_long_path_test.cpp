// Full Windows paths in their extended-length form, and the room that form needs.
#include "os/win32/long_path.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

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

}  // namespace
