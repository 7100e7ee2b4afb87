#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/UIFont.h"
#include "engine/ui/text/UILabel.h"
#include "engine/ui/text/UILabelSizeGroup.h"
#include "ui/UIFixture.h"

using engine::UILabel;
using engine::UILabelEffect;
using engine::UILabelOverflow;
using engine::UITextAlignment;

namespace {

float WidthOf(const std::string& text, int size) {
    engine::TextStyle style;
    style.fontSize = size;
    return engine::LayoutText(text, style, {}).printedSize.x;
}

// Wide enough for the widest word of "Hello world again" and for no two of them.
float OneWord() {
    return std::max({WidthOf("Hello", 20), WidthOf("world", 20), WidthOf("again", 20)}) + 1;
}

}  // namespace

// The measures come from the real DejaVu Sans, so they are the ones both backends print with.
TEST(TextLayout, UsesDejaVuForLatinAndNotoForHangul) {
    auto font = engine::UIFont::Get("ui_font_normal");
    EXPECT_NE(engine::GlyphCache::ResolvedFile(*font, 0).find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(engine::GlyphCache::ResolvedFile(*font, 1).find("NotoSansCJK"), std::string::npos);
    auto latin = engine::GlyphCache::Find(*font, 20, U'a');
    auto hangul = engine::GlyphCache::Find(*font, 20, U'\uD55C');
    auto nowhere = engine::GlyphCache::Find(*font, 20, U'\uE000');
    EXPECT_TRUE(latin.found);
    EXPECT_TRUE(hangul.found);
    EXPECT_NE(latin.face, hangul.face);
    EXPECT_FALSE(nowhere.found);  // printed as a box, and still takes room
    EXPECT_GT(nowhere.advance, 0);
    // DejaVu Sans: 'a' is 1255/2048 em wide, 12 pixels at 20 pixels to the em once hinted.
    EXPECT_EQ(latin.advance, 12);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksCjkAnywhere) {
    struct Case {
        std::string text;
        float width;
        std::string wrapped;
    };
    for (const auto& c : std::vector<Case>{
             {"Hello world again", WidthOf("Hello world", 20) + 1, "Hello world\nagain"},
             {"Hello world again", OneWord(), "Hello\nworld\nagain"},
             {"Hello   world", OneWord(), "Hello\nworld"},                  // the spaces hang at the break
             {"Hello\xE2\x80\x8Aworld", OneWord(), "Hello\nworld"},         // a hair space breaks too
             {"Unbreakable", WidthOf("Unbre", 20) + 1, "Unbre\nakabl\ne"},  // a word wider than the line
             {"\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80", WidthOf("\xED\x95\x9C\xEA\xB8\x80", 20) + 1,
              "\xED\x95\x9C\xEA\xB8\x80\n\xED\x95\x9C\xEA\xB8\x80"},
             {"one\ntwo", 0, "one\ntwo"},
         }) {
        engine::TextStyle style;
        style.fontSize = 20;
        auto layout = engine::LayoutText(c.text, style, {c.width, 0, 0});
        EXPECT_EQ(layout.wrappedText, c.wrapped) << c.text;
        EXPECT_TRUE(layout.fits) << c.text;
    }
}

// CJK text breaks between characters, but no line starts with a closing mark or a small kana, none ends with an
// opening bracket, and Latin text after CJK may take the next line whole; a no-break space holds its neighbours.
TEST(TextLayout, BreaksCjkOnlyWhereALineMayStartAndHoldsNoBreakSpaces) {
    struct Case {
        std::string text;
        std::string fitting;  // the widest line allowed
        std::string wrapped;
    };
    for (const auto& c : std::vector<Case>{
             {"今日は晴れ。明日も", "今日は晴れ", "今日は晴\nれ。明日も"},
             {"はい「どうぞ」", "はい「", "はい\n「どう\nぞ」"},
             {"勝利!", "勝利", "勝\n利!"},
             {"いっしょ", "いっし", "いっ\nしょ"},
             {"ゲームOK", "ゲーム", "ゲーム\nOK"},
             {"Encore une fois\u00A0!", "Encore une fois", "Encore une\nfois\u00A0!"},
         }) {
        engine::TextStyle style;
        style.fontSize = 20;
        auto layout = engine::LayoutText(c.text, style, {WidthOf(c.fitting, 20) + 1, 0, 0});
        EXPECT_EQ(layout.wrappedText, c.wrapped) << c.text;
        EXPECT_FALSE(layout.wordsCut) << c.text;
    }
}

// Korean is written in words divided by spaces: its lines break at the spaces, never between two syllables of a
// word, unless that word alone is wider than the line.
TEST(TextLayout, WrapsKoreanBetweenWordsAndCutsOnlyAWordWiderThanTheLine) {
    struct Case {
        std::string text;
        std::string fitting;  // the widest line allowed
        std::string wrapped;
        bool cut;
    };
    for (const auto& c : std::vector<Case>{
             {"연승이 끊겨요", "연승이 끊", "연승이\n끊겨요", false},
             {"지금 누르면 연승이 끊겨요.", "지금 누르면 연승이 끊", "지금 누르면 연승이\n끊겨요.", false},
             {"3장 뽑기로 바꿀까요?", "3장 뽑기로 바", "3장 뽑기로\n바꿀까요?", false},
             {"'새 게임' 버튼을", "'새 게임' 버", "'새 게임'\n버튼을", false},
             {"가나다라마바", "가나다", "가나다\n라마바", true},  // one word wider than the line
             {"별 가나다라마바", "가나다", "별\n가나다\n라마바", true},
         }) {
        engine::TextStyle style;
        style.fontSize = 20;
        auto layout = engine::LayoutText(c.text, style, {WidthOf(c.fitting, 20) + 1, 0, 0});
        EXPECT_EQ(layout.wrappedText, c.wrapped) << c.text;
        EXPECT_EQ(layout.wordsCut, c.cut) << c.text;
        EXPECT_TRUE(layout.fits) << c.text;
    }
    EXPECT_FALSE(engine::LineMayBreakBetween(U'끊', U'겨'));
    EXPECT_FALSE(engine::LineMayBreakBetween(U'ㅋ', U'ㅋ'));
    EXPECT_FALSE(engine::LineMayBreakBetween(U'a', U'한'));
    EXPECT_TRUE(engine::LineMayBreakBetween(U'당', U'漢'));  // Chinese characters still break beside Hangul
    EXPECT_TRUE(engine::LineMayBreakBetween(U'今', U'日'));
}

TEST(TextLayout, ColourMarkupTintsAndTakesNoRoom) {
    engine::TextStyle style;
    style.fontSize = 20;
    auto marked = engine::LayoutText("[ff0000]Red[-] and [00ff0080]green[-]", style, {});
    auto plain = engine::LayoutText("Red and green", style, {});
    EXPECT_EQ(marked.printedSize, plain.printedSize);
    EXPECT_EQ(marked.wrappedText, "Red and green");
    ASSERT_EQ(marked.glyphs.size(), 13u);
    EXPECT_EQ(marked.glyphs[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(marked.glyphs[3].color, engine::Color::White());
    EXPECT_NEAR(marked.glyphs[8].color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(marked.glyphs[8].color.g, 1);
    // Not markup: printed as it stands.
    EXPECT_EQ(engine::LayoutText("[10] [zz0000] [ff00]", style, {}).wrappedText, "[10] [zz0000] [ff00]");
    EXPECT_EQ(engine::StripMarkup("[b]Big[/b] [A0D468]5[-]/9"), "Big 5/9");
    EXPECT_EQ(engine::MarkupLength("x[A0D468]", 1), 8u);
    EXPECT_EQ(engine::MarkupLength("[url=shop]", 0), 10u);
}

// Labels on the interface: printed size, line counts and the overflow rules.
TEST_F(UIFixture, LabelOverflowRules) {
    auto* label = Child(root, "Label")->AddComponent<UILabel>();
    label->SetFontSize(20);
    label->SetDimensions(int(WidthOf("Hello world", 20)) + 1, 100);
    label->SetText("Hello world again");
    EXPECT_EQ(label->lineCount(), 2);
    EXPECT_EQ(label->printedSize(), (engine::Vector2{WidthOf("Hello world", 20), 40}));

    label->SetSpacing(0, 6);
    EXPECT_EQ(label->printedSize().y, 46);

    // Too tall for 30 pixels: shrink prints smaller until it fits.
    label->SetHeight(30);
    EXPECT_LT(label->finalFontSize(), 20);
    EXPECT_LE(label->printedSize().y, 30);
    EXPECT_TRUE(label->layout().fits);

    // A word wider than the box prints smaller rather than split over two lines.
    label->SetText("Unbreakable");
    label->SetDimensions(int(WidthOf("Unbreak", 20)) + 1, 40);
    EXPECT_EQ(label->processedText(), "Unbreakable");
    EXPECT_LT(label->finalFontSize(), 20);
    label->SetText("Hello world again");
    label->SetDimensions(int(WidthOf("Hello world", 20)) + 1, 30);

    label->SetOverflowMethod(UILabelOverflow::ClampContent);
    EXPECT_EQ(label->finalFontSize(), 20);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_EQ(label->processedText(), "Hello world");

    label->SetOverflowMethod(UILabelOverflow::ResizeHeight);
    EXPECT_EQ(label->height(), 46);
    label->SetMaxLineCount(1);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_EQ(label->height(), 20);

    label->SetMaxLineCount(0);
    label->SetOverflowMethod(UILabelOverflow::ResizeFreely);
    label->SetText("[ff0000]Hello[-] world again");
    float w = WidthOf("Hello world again", 20);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_GE(label->width(), w);
    EXPECT_LE(label->width(), w + 2);
    EXPECT_EQ(label->width() % 2, 0);
}

TEST_F(UIFixture, LabelDrawsItsGlyphsTintedFromTheGlyphPage) {
    auto* label = Child(root, "Label")->AddComponent<UILabel>();
    label->SetOverflowMethod(UILabelOverflow::ResizeFreely);
    label->SetColor({0.5f, 0.5f, 0.5f, 1});
    label->SetText("[ff0000]A[-]B C");
    world.RunFrames(1);
    auto quads = QuadsOf(label);
    ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
    auto page = engine::GlyphCache::Page();
    for (auto* q : quads) EXPECT_EQ(q->texture, page->id);
    EXPECT_EQ(quads[0]->color, (engine::Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(quads[1]->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // Centre pivot, centre alignment: the line sits around the middle of the screen.
    float left = quads[0]->corners[0].x, right = quads[2]->corners[1].x;
    EXPECT_NEAR((left + right) / 2, 320, 2);
    for (auto* q : quads) {
        EXPECT_GT(q->corners[2].y, 568 - 10);
        EXPECT_LT(q->corners[0].y, 568 + 10);
    }
}

TEST_F(UIFixture, LabelFollowsItsFontsFaces) {
    auto font = engine::UIFont::Get("test_font_switch");
    auto* label = Child(root, "Label")->AddComponent<UILabel>();
    label->SetFont("test_font_switch");
    label->SetOverflowMethod(UILabelOverflow::ResizeFreely);
    label->SetText("Wide text");
    int before = label->width();
    font->SetFaces({{"DejaVu Sans", true}});
    world.RunFrames(1);
    EXPECT_GT(label->width(), before);  // bold DejaVu is wider
    font->SetFaces({});
    world.RunFrames(1);
    EXPECT_EQ(label->width(), before);
}

// A kept label draws exactly as one built afresh with the same settings after every change, the glyph page's
// growth included (a large size adds glyphs that push the page taller).
TEST_F(UIFixture, KeptLabelQuadsFollowEveryChange) {
    struct Step {
        const char* what;
        std::function<void(UILabel*)> change;
    };
    const std::vector<Step> steps = {
        {"text", [](UILabel* l) { l->SetText("Kept [00ff00]quads[-]"); }},
        {"font size", [](UILabel* l) { l->SetFontSize(30); }},
        {"size", [](UILabel* l) { l->SetDimensions(90, 80); }},
        {"pivot", [](UILabel* l) { l->SetPivot(engine::UIPivot::BottomRight); }},
        {"alignment", [](UILabel* l) { l->SetAlignment(UITextAlignment::Left); }},
        {"effect",
         [](UILabel* l) {
             l->SetEffect(UILabelEffect::Outline, {0, 0, 1, 1}, {2, 2});
         }},
        {"colour",
         [](UILabel* l) {
             l->SetColor({0.2f, 0.4f, 0.6f, 0.9f});
         }},
        {"overflow", [](UILabel* l) { l->SetOverflowMethod(UILabelOverflow::ResizeFreely); }},
        {"spacing", [](UILabel* l) { l->SetSpacing(3, 1); }},
        {"font", [](UILabel* l) { l->SetFont("ui_font_bold"); }},
        {"large glyphs", [](UILabel* l) { l->SetFontSize(170); }},
    };
    auto* kept = Child(root, "kept", {0, 100, 0})->AddComponent<UILabel>();
    kept->SetText("Kept");
    world.RunFrames(1);
    for (size_t n = 0; n < steps.size(); ++n) {
        steps[n].change(kept);
        auto* fresh = Child(root, "fresh", {0, 100, 0})->AddComponent<UILabel>();
        fresh->SetText("Kept");
        for (size_t k = 0; k <= n; ++k) steps[k].change(fresh);
        world.RunFrames(1);
        ExpectSameQuads(kept, fresh, steps[n].what);
        engine::GameObject::DestroyImmediate(&fresh->gameObject());
    }
}

// Captions along a row print at the size the longest of them needs, and all grow back when it gets shorter.
TEST_F(UIFixture, LabelSizeGroupPrintsItsLabelsAtOneSize) {
    auto* row = Child(root, "Row");
    std::vector<UILabel*> labels;
    for (const char* name : {"A", "B", "C"}) {
        auto* label = Child(Child(row, name), "caption")->AddComponent<UILabel>();
        label->SetFontSize(20);
        label->SetDimensions(int(WidthOf("Hello", 20)) + 1, 24);
        label->SetText("Hello");
        labels.push_back(label);
    }
    auto* group = row->AddComponent<engine::UILabelSizeGroup>();
    group->SetLabels({"A/caption", "B/caption", "C/caption", "D/caption"});  // a missing one is left out
    labels[1]->SetText("Hello world");
    world.RunFrames(1);
    const int tight = labels[1]->finalFontSize();
    EXPECT_LT(tight, 20);
    EXPECT_EQ(group->printSize(), tight);
    for (UILabel* label : labels) {
        EXPECT_EQ(label->finalFontSize(), tight) << label->text();
        EXPECT_EQ(label->fontSize(), 20);
    }
    labels[1]->SetText("Hi");
    world.RunFrames(1);
    for (UILabel* label : labels) EXPECT_EQ(label->finalFontSize(), 20) << label->text();
}
