/*
 * Checks how WidgetExtension breaks text into lines and pages, both for explicit settings and for
 * settings taken from a label. Box measures a sample string to get the line width, so the expected
 * breaks follow the font's own metrics instead of fixed pixel numbers. Each wrapping call fills an
 * output string and moves an offset through the source text, and its result tells whether the end
 * was reached. The last test covers the space helpers on their own.
 */
#include "framework/ui/WidgetExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/text/UILabel.h"

namespace {

class WidgetExtensionTest : public ::testing::Test {
protected:
    // Settings whose box is as wide as `fits` prints, so the next character no longer fits on the line.
    WidgetExtension::TextSettings Box(std::string_view fits, int maxLines = 0) {
        WidgetExtension::TextSettings s;
        s.style.fontSize = 20;
        // The half unit of slack keeps `fits` itself on the line when its width is compared with
        // the region's.
        s.region.width = engine::LayoutText(fits, s.style, {}).printedSize.x + 0.5f;
        s.region.maxLines = maxLines;
        return s;
    }
    test::TestWorld world;
};

TEST_F(WidgetExtensionTest, LinesBreakAtEveryKindOfSpaceAndAnywhereInEasternText) {
    struct Case {
        const char* what;
        std::string text, fits;
        // When true, a break may only take the place of a space, so "hellohell" stays at 9
        // characters; when false, a newline may also be inserted, which makes it 10.
        bool keepCharCount;
        std::string wrapped;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"plain space", "hello hell", "hello", true, "hello\nhell"},
             {"plain space, a break added", "hello hell", "hello", false, "hello\nhell"},
             {"hair space", "hello\u200Ahell", "hello", true, "hello\nhell"},
             {"thin space", "hello\u2009hell", "hello", true, "hello\nhell"},
             {"zero-width space", "hello\u200Bhell", "hello", false, "hello\nhell"},
             {"a word too long breaks where it must", "hellohell", "hello", false, "hello\nhell"},
             {"... but keeps its count", "hellohell", "hello", true, "hellohell"},
             {"eastern text", "가나다라", "가나", true, "가나다라"},
             {"eastern text, breaks added", "가나다라", "가나", false, "가나\n다라"},
             {"a line break stays", "a\nb", "abc", true, "a\nb"},
             {"markup takes no room", "[ff0000]hello[-] hell", "hello", true, "[ff0000]hello[-]\nhell"},
             {"it all fits", "hi there", "hi there", true, "hi there"},
         }) {
        std::string wrapped;
        int offset = 0;
        EXPECT_TRUE(WidgetExtension::WrapText(Box(c.fits), c.text, wrapped, c.keepCharCount, offset)) << c.what;
        EXPECT_EQ(wrapped, c.wrapped) << c.what;
        // The offset counts bytes, not characters: the four Hangul syllables end at 12 in UTF-8.
        EXPECT_EQ(offset, int(c.text.size())) << c.what;
    }
}

// With a line limit the text comes in pages: each call goes on where the last one stopped.
TEST_F(WidgetExtensionTest, ALineLimitMakesPagesThatGoOnFromTheOffset) {
    const std::string text = "one two three four";
    const auto box = Box("three", 2);
    std::string page;
    int offset = 0;
    EXPECT_FALSE(WidgetExtension::WrapText(box, text, page, true, offset));
    EXPECT_EQ(page, "one\ntwo");
    // The first page consumes "one two", 7 bytes, and stops before the space, which therefore
    // opens the second page without costing it a line.
    EXPECT_EQ(text.substr(size_t(offset)), " three four");
    EXPECT_TRUE(WidgetExtension::WrapText(box, text, page, true, offset));
    EXPECT_EQ(page, " three\nfour");
    EXPECT_EQ(offset, int(text.size()));

    // The text has 18 bytes; a stale offset must count as finished and also empty the page left by
    // the previous call.
    offset = 99;
    EXPECT_TRUE(WidgetExtension::WrapText(box, text, page, true, offset)) << "an offset past the end";
    EXPECT_EQ(page, "");
}

TEST_F(WidgetExtensionTest, TheLabelGivesItsFontWidthAndLineLimit) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::UILabel>();
    label->SetFontSize(20);
    label->SetOverflowMethod(engine::UILabelOverflow::ResizeHeight);
    // Label dimensions are whole numbers, so the width is rounded up to keep "hello" from being
    // cut.
    label->SetDimensions(int(std::ceil(Box("hello").region.width)) + 1, 40);
    label->SetMultiLine(true);
    std::string wrapped;
    int offset = 0;
    EXPECT_TRUE(WidgetExtension::Wrap(*label, "hello hell", wrapped, false, offset));
    EXPECT_EQ(wrapped, "hello\nhell");

    label->SetMultiLine(false);
    // Without this reset the second call would start at the end of the text, where the first one
    // stopped.
    offset = 0;
    // A single-line label acts as a limit of one line, so " hell" is left over and the result is
    // false.
    EXPECT_FALSE(WidgetExtension::Wrap(*label, "hello hell", wrapped, false, offset));
    EXPECT_EQ(wrapped, "hello");
}

TEST(WidgetExtension, SpacesAndTheirReplacement) {
    for (int ch : {0x20, 0x2009, 0x200A, 0x200B}) EXPECT_TRUE(WidgetExtension::IsSpace(ch)) << ch;
    // Tab, newline, the no-break space and the ideographic space do not count as spaces here.
    for (int ch : {int('a'), int('\n'), int('\t'), 0x00A0, 0x3000}) EXPECT_FALSE(WidgetExtension::IsSpace(ch)) << ch;

    struct Case {
        std::string before, after;
    };
    for (const auto& [before, after] : std::initializer_list<Case>{{"a ", "a\n"},
                                                                   {"ab\u2009", "ab\n"},
                                                                   {"가\u200B", "가\n"},
                                                                   {" ", " "},  // one character: left alone
                                                                   {"ab", "ab"},
                                                                   {"", ""}}) {
        std::string builder = before;
        WidgetExtension::ReplaceSpaceWithNewline(builder);
        EXPECT_EQ(builder, after) << before;
    }
}

}  // namespace
