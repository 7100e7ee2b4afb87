/*
 * Checks how numbers are grouped under different cultures and how placeholders in a format text
 * are filled. Number formatting reads the culture last set through Culture, which is shared state,
 * so each case sets it first and the fixture puts it back.
 */
#include "framework/core/Culture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

class CultureTest : public ::testing::Test {
protected:
    // Runs after each test, so a culture left by the last case cannot leak into later tests.
    ~CultureTest() override { Culture::SetCurrent("en"); }
};

TEST_F(CultureTest, NumbersTakeTheCulturesDigitGroups) {
    // U+00A0, the no-break space, as its two UTF-8 bytes; a plain space in the output would fail
    // the comparison.
    const char* nbsp = "\xC2\xA0";
    struct Case {
        const char* culture;
        int64_t value;
        std::string text;
    };
    // INT64_MIN has no positive counterpart in int64_t, so simply negating the value would
    // overflow. The unknown culture "xx" groups like "en".
    for (const Case& c : std::initializer_list<Case>{
             {"en", 0, "0"},
             {"en", 999, "999"},
             {"en", 1000, "1,000"},
             {"en", 1234567, "1,234,567"},
             {"en", -1234, "-1,234"},
             {"en", INT64_MIN, "-9,223,372,036,854,775,808"},
             {"ko", 12345, "12,345"},
             {"zh-CN", 12345, "12,345"},
             {"de", 1234567, "1.234.567"},
             {"es", 1234, "1.234"},
             {"tr", -100000, "-100.000"},
             {"fr", 1234567, std::string("1") + nbsp + "234" + nbsp + "567"},
             {"ru", 1000, std::string("1") + nbsp + "000"},
             {"xx", 1000, "1,000"},
         }) {
        Culture::SetCurrent(c.culture);
        EXPECT_EQ(Format::Number(c.value), c.text) << c.culture << " " << c.value;
    }
}

TEST_F(CultureTest, CompositeFormatting) {
    struct Case {
        const char* format;
        const char* text;  // with the arguments "a" and "b"
    };
    // A format suffix does not alter a text argument, doubled braces give single ones, and a
    // placeholder that is malformed or has no argument stays as written.
    for (auto [format, text] : std::initializer_list<Case>{
             {"{0} has a reward", "a has a reward"},
             {"{1} and {0}", "b and a"},
             {"{0:N0} coins", "a coins"},
             {"{{0}} stays", "{0} stays"},
             {"{2} has no argument", "{2} has no argument"},
             {"{x} and { 0} are text", "{x} and { 0} are text"},
             {"open {0", "open {0"},
             {"", ""},
         }) {
        EXPECT_EQ(Format::Text(format, {"a", "b"}), text) << format;
    }
}

}  // namespace
