/*
 * Builds a popup from a JSON template and touches its button on screen, to check that the click
 * reaches the method the template names. Instantiating a template ties each onClick entry to a
 * handler that a component offers by name, and a name nobody offers becomes a diagnostics entry.
 * The tests clear the diagnostics first, since their expectations count every entry.
 */
#include "engine/objects/Template.h"
#include "engine/system/Diagnostics.h"
#include "engine/ui/input/UIButton.h"
#include "engine/ui/input/UIInput.h"
#include "ui/UIFixture.h"

namespace {

// A popup-like receiver of template events.
class PausePopup : public engine::Component {
public:
    int resumed = 0;
    void OnClickResume() { ++resumed; }
    // The span only points at the table and does not own it, so the table is static and outlives
    // the call. A method missing from it cannot be found by a template, even though it is public.
    std::span<const engine::HandlerEntry> Handlers() const override {
        static const engine::HandlerEntry table[] = {VT_HANDLER(PausePopup, OnClickResume)};
        return table;
    }
};

// The target ".." is a path from the button to its parent, the popup's root, where the
// TestPausePopup component sits. That type name must be registered before the template is
// instantiated.
constexpr const char* kPopup = R"({
  "name": "ui_popup_pause",
  "components": [{"type": "UIPanel", "depth": 10}, {"type": "TestPausePopup"}],
  "children": [
    {"name": "Resume", "pos": [0, -100, 0],
     "components": [
       {"type": "UISprite", "atlas": "UI/Test", "spriteName": "blue", "spriteType": "Sliced", "width": 240, "height": 80},
       {"type": "UICollider"},
       {"type": "UIButton", "onClick": [{"target": "..", "method": "OnClickResume"}]}
     ]}
  ]
})";

}  // namespace

TEST_F(UIFixture, ClickRunsTheTemplatesOnClickHandlerThenCodeCallbacks) {
    engine::ComponentRegistry::Register<PausePopup>("TestPausePopup");
    engine::Diagnostics::Clear();
    auto tmpl = engine::Template::Parse(kPopup, "test/ui_popup_pause");
    ASSERT_TRUE(tmpl);
    engine::GameObject* popup = tmpl->Instantiate(&root->transform());
    // An empty list shows that the onClick entry found its handler while the popup was being
    // built.
    EXPECT_TRUE(engine::Diagnostics::Entries().empty());
    auto* button = popup->transform().Find("Resume")->gameObject().GetComponent<engine::UIButton>();
    ASSERT_TRUE(button);
    std::vector<std::string> order;
    // Reads the counter at the moment the callback runs, so "after" is recorded only if the
    // template's handler has already counted the click.
    button->AddOnClick([&] { order.push_back(popup->GetComponent<PausePopup>()->resumed ? "after" : "before"); });

    auto at = engine::UIInput::ScreenPointOf(button->gameObject());
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 320, 0.01);
    EXPECT_NEAR(at->y, 468, 0.01);
    world.TouchDown(*at);
    world.RunFrames(1);
    world.TouchUp(*at);
    world.RunFrames(1);
    EXPECT_EQ(popup->GetComponent<PausePopup>()->resumed, 1);
    // A single entry also shows that the callback ran once for the click.
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));

    // A switched-off button ignores clicks.
    button->SetIsEnabled(false);
    world.TouchDown(*at);
    world.TouchUp(*at);
    world.RunFrames(1);
    EXPECT_EQ(popup->GetComponent<PausePopup>()->resumed, 1);
}

TEST_F(UIFixture, TemplateHandlerThatNoComponentOffersIsReported) {
    engine::Diagnostics::Clear();
    auto tmpl = engine::Template::Parse(R"({"name": "Broken", "components": [
        {"type": "UIButton", "onClick": [{"target": "", "method": "OnClickNothing"}]}]})",
                                        "test/broken");
    ASSERT_TRUE(tmpl);
    // The empty target means the button's own object, which holds nothing but the UIButton. The
    // failure is reported while instantiating, without any click.
    tmpl->Instantiate(&root->transform());
    ASSERT_EQ(engine::Diagnostics::Entries().size(), 1u);
    EXPECT_EQ(engine::Diagnostics::Entries()[0].what, "handler");
    engine::Diagnostics::Clear();
}

// A tutorial lifts a popup's button above its dimmer, out of the popup: the click still reaches the popup.
TEST_F(UIFixture, AButtonMovedOutOfItsTemplateStillReachesItsHandler) {
    engine::ComponentRegistry::Register<PausePopup>("TestPausePopup");
    engine::Diagnostics::Clear();
    auto tmpl = engine::Template::Parse(kPopup, "test/ui_popup_pause");
    ASSERT_TRUE(tmpl);
    engine::GameObject* popup = tmpl->Instantiate(&root->transform());
    engine::GameObject* layer = engine::GameObject::Create("TutorialLayer", &root->transform());
    engine::Transform* resume = popup->transform().Find("Resume");
    // From here ".." would lead to TutorialLayer, which has no PausePopup. The click can still
    // count only because the handler was tied to the popup before the move.
    resume->SetParent(&layer->transform(), true);

    // Asked for after the move, so the touch goes where the button is now.
    auto at = engine::UIInput::ScreenPointOf(resume->gameObject());
    ASSERT_TRUE(at);
    world.TouchDown(*at);
    world.RunFrames(1);
    world.TouchUp(*at);
    world.RunFrames(1);
    EXPECT_EQ(popup->GetComponent<PausePopup>()->resumed, 1);
    // Checked after the click, so neither the move nor the click may have reported a lost handler.
    EXPECT_TRUE(engine::Diagnostics::Entries().empty());
}
