/*
 * Checks small interface components one at a time: button events and tint, localized labels and
 * fonts, the touch burst pool, and the components that hold a widget's alpha or follow its depth.
 * Each test puts an object under the fixture's root, drives it with touches or frames, and reads
 * the state that results. Input and per-frame work take effect only as frames run, so a test runs
 * frames between an action and its check. Text lookup, the locale text list and the named fonts
 * are reached through static calls, so what a test leaves there can outlast its objects.
 */
#include <map>
#include <string>

#include "engine/backend/Input.h"
#include "engine/motion/Animation.h"
#include "engine/ui/input/UIButton.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/text/UIFont.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/core/TextLookup.h"
#include "framework/ui/UIButtonEvent.h"
#include "framework/ui/UIFontLocale.h"
#include "framework/ui/UILocaleText.h"
#include "framework/ui/UITouchEffect.h"
#include "framework/ui/UIWidgetHelpers.h"
#include "ui/UIFixture.h"

namespace {

// Registers the framework's components before each test and takes the text lookup away after it.
class SmallComponents : public UIFixture {
protected:
    SmallComponents() {
        RegisterFrameworkComponents();
        // Touch bursts draw generated art; atlases are cached by path, so it must be findable on first load.
        engine::Resources::AddRoot(VT_GENERATED_DIR);
    }
    // A test's lookup may capture its local variables by reference, and these are gone once the
    // test body ends. Clearing it here keeps a later call from reaching them.
    ~SmallComponents() override { TextLookup::Set(nullptr); }

    // Press and release each get a frame of their own, so the interface sees them as two separate
    // states.
    void Tap(engine::Vector2 at) {
        world.TouchDown(at);
        world.RunFrames(1);
        world.TouchUp(at);
        world.RunFrames(1);
    }
    // A sprite with a collider, left at its default place; the tests touch it at {320, 568}.
    engine::GameObject* Button(const char* name) {
        auto* s = Sprite(&root->transform().gameObject(), name, 1);
        s->gameObject().AddComponent<engine::UICollider>();
        return &s->gameObject();
    }
};

}  // namespace

TEST_F(SmallComponents, ButtonEventRunsClickPressAndOneShotEntries) {
    auto* button = Button("Play");
    UIButtonEvent* ev = UIButtonEvent::Get(button);
    // A second component would run the handlers twice for each click.
    ASSERT_EQ(UIButtonEvent::Get(button), ev);  // added once
    EXPECT_EQ(UIButtonEvent::Get(nullptr), nullptr);

    std::string order;
    std::vector<bool> presses;
    ev->onClick = [&] { order += "c"; };
    ev->onPress = [&](bool down) { presses.push_back(down); };
    ev->AddClickEvent([&] { order += "1"; }, true);
    auto keep = ev->AddClickEvent([&] { order += "k"; });
    // A one-shot entry flagged after adding behaves the same; one that clicks again inside still runs once.
    auto again = ev->AddClickEvent([&] {
        order += "2";
        // Clicks again while the first click is still running its entries. The entry must already
        // be out of the way by then, or it would call itself without end.
        ev->OnClick();
    });
    // Set through the returned entry, so the flag has to be read when the click happens and not
    // when the entry is added.
    again->oneShot = true;
    EXPECT_EQ(ev->AddClickEvent(nullptr), nullptr);

    const engine::Vector2 centre{320, 568};
    Tap(centre);
    // The outer click runs onClick, then the entries in the order they were added: c, 1, k, 2. The
    // click inside 2 adds only c and k, since both one-shot entries are spent.
    EXPECT_EQ(order, "c1k2ck");
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    order.clear();
    Tap(centre);
    EXPECT_EQ(order, "ck");

    // The entry returned by AddClickEvent is the handle for removing it; onClick is separate and
    // stays.
    ev->RemoveClickEvent(keep);
    order.clear();
    Tap(centre);
    EXPECT_EQ(order, "c");
}

TEST_F(SmallComponents, AClickHandlerMayDestroyItsOwnButtonAtOnce) {
    auto* button = Button("Close");
    UIButtonEvent* ev = UIButtonEvent::Get(button);
    int later = 0;
    // The button and its UIButtonEvent are destroyed while that component is still going through
    // its handlers, so it must not touch its own members after this call returns. `button` is
    // captured by value because the handler itself may go with them.
    ev->onClick = [button] { engine::GameObject::DestroyImmediate(button); };
    ev->AddClickEvent([&] { ++later; });
    Tap({320, 568});
    EXPECT_EQ(engine::GameObject::Find("UI Root/Close"), nullptr);
    EXPECT_EQ(later, 0) << "the handlers of a destroyed button do not run";
}

TEST_F(SmallComponents, LocaleTextFollowsTheLanguage) {
    std::map<std::string, std::string> texts{{"btn_ok", "OK"}, {"empty", ""}};
    TextLookup::Set([&](std::string_view key) {
        // The map is keyed by std::string and its default comparison does not accept a
        // string_view, hence the copy.
        auto it = texts.find(std::string(key));
        // An unknown key gives an empty string, the same answer as the key "empty", so the
        // component cannot tell the two apart.
        return it == texts.end() ? std::string() : it->second;
    });
    auto* labelObj = Child(&root->transform().gameObject(), "Label");
    auto* label = labelObj->AddComponent<engine::UILabel>();
    label->SetText("before");
    auto* text = labelObj->AddComponent<UILocaleText>();
    // Nothing assigned the target: the component found the label on its own object, which is why
    // the label is added first.
    EXPECT_EQ(text->target.Get(), label);
    text->SetFindKey("btn_ok");
    EXPECT_EQ(label->text(), "OK");

    // The lookup holds the map by reference, so it sees the new text at once. The label changes
    // only when the event makes its component look the key up again.
    texts["btn_ok"] = "확인";
    UILocaleText::OnAppFontChangeEvent();
    EXPECT_EQ(label->text(), "확인");

    struct Case {
        const char* key;
        const char* format;
        const char* shown;
    };
    // The cases build on each other: the first keeps the text from above, the second replaces it,
    // and the third must bring back the plain text from "> 확인!", which shows that a format without
    // {0} still lets the label update.
    for (const Case& c : {Case{"empty", "", "확인"},             // an empty text keeps the label
                          Case{"btn_ok", "> {0}!", "> 확인!"},   // prefix and suffix around the text
                          Case{"btn_ok", "no slot", "확인"}}) {  // a format without {0} is ignored
        SCOPED_TRACE(c.key + std::string(" / ") + c.format);
        text->format = c.format;
        text->SetFindKey(c.key);
        EXPECT_EQ(label->text(), c.shown);
    }

    engine::GameObject::DestroyImmediate(labelObj);
    // The list is static and outlives the object, so a destroyed component has to take itself out
    // before the event goes through the list again.
    EXPECT_TRUE(UILocaleText::localeTextList().empty());
    UILocaleText::OnAppFontChangeEvent();  // nothing left to reach
}

TEST_F(SmallComponents, FontLocaleSwitchesTheInterfaceFonts) {
    auto* fonts = Child(&root->transform().gameObject(), "Fonts")->AddComponent<UIFontLocale>();
    ASSERT_FALSE(fonts->font_meiryo.empty()) << "the font table was not read";
    // Reduces a font to its face families in order, so fonts can be compared by content and not by
    // pointer.
    auto families = [](const std::shared_ptr<engine::UIFont>& f) {
        std::vector<std::string> out;
        for (auto& face : f->faces()) out.push_back(face.family);
        return out;
    };
    fonts->SetChangeFont(UIFontLocale::kLanguageJPN, "ja");
    // In Japanese the normal, bold and number fonts share one list of families, with the CJK face
    // last.
    EXPECT_EQ(families(fonts->ui_font_normal), families(fonts->ui_font_bold));
    EXPECT_EQ(families(fonts->ui_font_normal), families(fonts->ui_font_number));
    EXPECT_EQ(families(fonts->ui_font_normal).back(), "Noto Sans CJK JP");

    fonts->SetChangeFont(UIFontLocale::kLanguageCHI, "zh-CN");
    EXPECT_EQ(families(fonts->ui_font_bold), families(fonts->ui_font_number));
    EXPECT_EQ(families(fonts->ui_font_normal).back(), "Noto Sans CJK SC");
    // The weight is a flag on the face, so looking at family names alone would not show it.
    EXPECT_TRUE(fonts->ui_font_bold->faces().front().bold);

    fonts->SetChangeFont(1, "en");
    EXPECT_NE(families(fonts->ui_font_number), families(fonts->ui_font_bold));
    // The font found by name must be the object the last switch left in the component, not one
    // from an earlier language.
    EXPECT_EQ(engine::UIFont::Get("ui_font_normal"), fonts->ui_font_normal);
}

TEST_F(SmallComponents, ButtonColorDimsWhilePressed) {
    auto* button = Button("Tint");
    auto* color = button->AddComponent<ZQVButtonColor>();
    auto* widget = button->GetComponent<engine::UIWidget>();
    // In this mode a press lowers only the alpha, to 0.85, and red stays at 1.
    color->SetColorMode(ZQVButtonColor::ColorMode::ColorAlpha);
    world.TouchDown({320, 568});
    // The tint fades over time; 20 frames let it reach its end value before the check.
    world.RunFrames(20);
    EXPECT_NEAR(widget->color().a, 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(widget->color().r, 1.0f);
    world.TouchUp({320, 568});
    world.RunFrames(20);
    EXPECT_NEAR(widget->color().a, 1.0f, 1e-4f);

    color->SetColorMode(ZQVButtonColor::ColorMode::ColorRGB);
    // Changing the mode works out the press colour again without a touch: now the colour channels
    // drop to 0.85 and alpha stays at 1.
    EXPECT_NEAR(color->pressColor().g, 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(color->pressColor().a, 1.0f);
}

TEST_F(SmallComponents, TouchEffectPoolsFiveBursts) {
    auto* effects = root->AddComponent<UITouchEffect>();
    // Gives the new component a frame to start before the first touch.
    world.RunFrames(1);
    // Six taps for a pool of five: the last comes while all five bursts are still playing, so the
    // list does not grow and no burst is ready.
    for (int i = 0; i < 6; ++i) {
        world.TouchDown({100.f + i * 10, 200});
        world.RunFrames(1);
        world.TouchUp({100.f + i * 10, 200});
        world.RunFrames(1);
    }
    EXPECT_EQ(effects->touchEffectList.size(), 5u);
    EXPECT_EQ(effects->ActiveEffectCount(), 5);
    EXPECT_EQ(effects->GetReadyEffect(), nullptr);
    // Two seconds outlast the bursts, after which they can be handed out again.
    world.RunSeconds(2);
    EXPECT_EQ(effects->ActiveEffectCount(), 0);
    EXPECT_NE(effects->GetReadyEffect(), nullptr);
}

TEST_F(SmallComponents, WidgetAlphaHoldsItsAlpha) {
    auto* s = Sprite(&root->transform().gameObject(), "Faded", 1);
    auto* holder = s->gameObject().AddComponent<UIWidgetAlpha>();
    holder->alpha = 0.4f;
    world.RunFrames(1);
    // Stands for other code that sets the alpha. The holder writes its own 0.4 back in the next
    // frame.
    s->SetAlpha(1);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(s->alpha(), 0.4f);
}

// A burst's sprites keep in front of (or behind) the widget they belong to, wherever its depth goes.
TEST_F(SmallComponents, RenderQueueFollowerKeepsABurstByItsWidget) {
    auto* ui = &root->transform().gameObject();
    auto* card = Sprite(ui, "Card", 5, {}, 200, 200, "blue");
    auto* burst = Child(ui, "Burst");
    auto* spark = Sprite(burst, "Spark", 0, {}, 50, 50);
    auto* follower = burst->AddComponent<UIWidgetRenderQ>();
    follower->targetWidget = card;
    EXPECT_EQ(spark->depth(), 0) << "the card has not drawn yet";
    // Until the card has drawn there is no place to follow, so renderQ keeps its unset value and
    // the spark its own depth.
    EXPECT_EQ(follower->renderQ, UIWidgetRenderQ::kUnset);

    struct Case {
        UIWidgetRenderQ::Type type;
        int cardDepth, add, sparkDepth;
        bool sparkOnTop;
    };
    // Front is one above the card, 5 + 1 = 6, and Back one below, 5 - 1 = 4. Equal takes the
    // card's depth itself, and addRenderQ comes on top: 20 + 3 = 23.
    for (auto [type, cardDepth, add, sparkDepth, sparkOnTop] :
         std::initializer_list<Case>{{UIWidgetRenderQ::Type::Front, 5, 0, 6, true},
                                     {UIWidgetRenderQ::Type::Back, 5, 0, 4, false},
                                     {UIWidgetRenderQ::Type::Front, 20, 0, 21, true},
                                     {UIWidgetRenderQ::Type::Equal, 20, 3, 23, true}}) {
        follower->type = type;
        follower->addRenderQ = add;
        card->SetDepth(cardDepth);
        // Lets the card draw at its new depth and the follower pass that on to the spark before
        // both are read.
        world.RunFrames(2);
        EXPECT_EQ(spark->depth(), sparkDepth) << int(type) << " " << cardDepth;
        auto drawn = DrawnNames();
        auto at = [&](const char* name) { return std::find(drawn.begin(), drawn.end(), name) - drawn.begin(); };
        // Names are listed in drawing order, so the later one lies on top.
        EXPECT_EQ(at("Spark") > at("Card"), sparkOnTop) << int(type) << " " << cardDepth;
    }

    // Switched on again it starts over and waits for the card to draw.
    card->gameObject().SetActive(false);
    // The card is inactive and cannot draw, so the reset made by switching the burst off and on
    // stays visible.
    burst->SetActive(false);
    burst->SetActive(true);
    EXPECT_EQ(follower->renderQ, UIWidgetRenderQ::kUnset);
}
