#include "engine/ui/input/UICollider.h"
#include "engine/ui/input/UIInput.h"
#include "ui/UIFixture.h"

using engine::Vector2;

namespace {

// Writes down every pointer event its object receives.
class Recorder : public engine::Component, public engine::IPointerHandler {
public:
    std::vector<std::string> events;
    Vector2 dragged;
    void OnPress(bool pressed) override { events.push_back(pressed ? "press" : "release"); }
    void OnClick() override { events.push_back("click"); }
    void OnDragStart() override { events.push_back("dragStart"); }
    void OnDrag(Vector2 delta) override { dragged = dragged + delta; }
    void OnDragEnd() override { events.push_back("dragEnd"); }
};

using Events = std::vector<std::string>;

class HitFixture : public UIFixture {
protected:
    HitFixture() {
        lower = Button(Panel(root, "LowerPanel", 1), "lower", 0);
        upper = Button(Panel(root, "UpperPanel", 2), "upper", 0);
        // The upper panel lies first in the tree: its depth, not its place, puts it on top.
        upper->transform().parent()->SetAsFirstSibling();
    }
    engine::GameObject* Button(engine::UIPanel* panel, const std::string& name, int depth) {
        auto* sprite = Sprite(&panel->gameObject(), name, depth, {}, 200, 100);
        sprite->gameObject().AddComponent<engine::UICollider>();
        sprite->gameObject().AddComponent<Recorder>();
        return &sprite->gameObject();
    }
    Events& EventsOf(engine::GameObject* o) { return o->GetComponent<Recorder>()->events; }
    void Tap(Vector2 at) {
        world.TouchDown(at);
        world.RunFrames(1);
        world.TouchUp(at);
        world.RunFrames(1);
    }

    engine::GameObject* lower = nullptr;
    engine::GameObject* upper = nullptr;
    const Vector2 kCentre{320, 568};
};

}  // namespace

TEST_F(HitFixture, TopmostPanelTakesTheTouch) {
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), upper);
    Tap(kCentre);
    EXPECT_EQ(EventsOf(upper), (Events{"press", "release", "click"}));
    EXPECT_TRUE(EventsOf(lower).empty());
}

// What is not there to see takes no touches: the touch goes to what lies below it.
TEST_F(HitFixture, HiddenOrSwitchedOffObjectsDoNotHit) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject*)> hide, show;
    };
    auto sprite = [](engine::GameObject* o) { return o->GetComponent<engine::UISprite>(); };
    std::vector<Case> cases{
        {"object off", [](auto* o) { o->SetActive(false); }, [](auto* o) { o->SetActive(true); }},
        {"panel object off", [](auto* o) { o->transform().parent()->gameObject().SetActive(false); },
         [](auto* o) { o->transform().parent()->gameObject().SetActive(true); }},
        {"collider off", [](auto* o) { o->template GetComponent<engine::UICollider>()->SetEnabled(false); },
         [](auto* o) { o->template GetComponent<engine::UICollider>()->SetEnabled(true); }},
        {"widget faded out", [&](auto* o) { sprite(o)->SetAlpha(0); }, [&](auto* o) { sprite(o)->SetAlpha(1); }},
        {"panel faded out",
         [](auto* o) { o->transform().parent()->gameObject().template GetComponent<engine::UIPanel>()->SetAlpha(0); },
         [](auto* o) { o->transform().parent()->gameObject().template GetComponent<engine::UIPanel>()->SetAlpha(1); }},
    };
    for (auto& c : cases) {
        c.hide(upper);
        EXPECT_EQ(engine::UIInput::Raycast(kCentre), lower) << c.what;
        c.show(upper);
        EXPECT_EQ(engine::UIInput::Raycast(kCentre), upper) << c.what;
    }
    // A faint widget still takes touches (popups keep a 0.01 background for that).
    sprite(upper)->SetAlpha(0.01f);
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), upper);
}

TEST_F(HitFixture, TouchesOutsideAClippingPanelMissItsColliders) {
    auto* panel = upper->transform().parent()->gameObject().GetComponent<engine::UIPanel>();
    panel->SetClipping(engine::UIPanelClipping::SoftClip);
    panel->SetBaseClipRegion({{-50, 0}, {100, 100}});  // the upper button's left half
    EXPECT_EQ(engine::UIInput::Raycast({300, 568}), upper);
    EXPECT_EQ(engine::UIInput::Raycast({360, 568}), lower);
    EXPECT_EQ(engine::UIInput::Raycast({500, 568}), nullptr);
}

// A drag reports its start, deltas that add up to the way moved, and its end; it no longer clicks.
TEST_F(HitFixture, DragDeliversDeltasAndSuppressesTheClick) {
    world.TouchDown(kCentre);
    world.RunFrames(1);
    world.TouchMove(kCentre + Vector2{2, 0});
    world.RunFrames(1);
    EXPECT_EQ(EventsOf(upper), (Events{"press"}));  // below the drag threshold
    world.TouchMove(kCentre + Vector2{30, 10});
    world.RunFrames(1);
    world.TouchMove(kCentre + Vector2{300, 10});  // off the button: the drag stays with it
    world.TouchUp(kCentre + Vector2{300, 10});
    world.RunFrames(1);
    EXPECT_EQ(EventsOf(upper), (Events{"press", "dragStart", "dragEnd", "release"}));
    EXPECT_EQ(upper->GetComponent<Recorder>()->dragged, (Vector2{300, 10}));
    EXPECT_TRUE(EventsOf(lower).empty());
}

TEST_F(HitFixture, ReleaseOverAnotherObjectDoesNotClick) {
    engine::UIInput::SetClickThreshold(1000);
    world.TouchDown(kCentre);
    world.RunFrames(1);
    world.TouchUp({320, 900});
    world.RunFrames(1);
    engine::UIInput::SetClickThreshold(10);
    EXPECT_EQ(EventsOf(upper), (Events{"press", "dragStart", "dragEnd", "release"}));
}

// A handler that destroys its own object mid-delivery ends the delivery safely.
TEST_F(HitFixture, HandlerDestroyingItsObjectIsSafe) {
    class Destroyer : public engine::Component, public engine::IPointerHandler {
    public:
        void OnPress(bool pressed) override {
            if (pressed) engine::GameObject::DestroyImmediate(&gameObject());
        }
    };
    upper->AddComponent<Destroyer>();
    Tap(kCentre);
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), lower);
}

namespace {

// Cards as the table lays a tableau line: each card's touch box sits on its root, with no art of its own, and its
// sprites lie below it; the next card hangs from the card below, lower on the screen and six depths higher.
class PileFixture : public UIFixture {
protected:
    engine::GameObject* Card(engine::GameObject* under, int k) {
        auto* card = Child(under, "card" + std::to_string(k), {0, k == 0 ? 300.f : -35.f, 0});
        card->AddComponent<engine::UICollider>()->SetSize({90, 126});
        auto* face = Child(Child(card, "PressTr"), "Card");
        Sprite(face, "Back", 100 + 6 * k, {}, 90, 126);
        Sprite(face, "Front", 101 + 6 * k, {}, 90, 126);
        return card;
    }
};

}  // namespace

// Where cards overlap, the card on top takes the touch, however deep the pile: each card's uncovered strip hits it.
TEST_F(PileFixture, EachCardOfANestedPileTakesTheTouchesOnItsUncoveredStrip) {
    engine::GameObject* table = &Panel(root, "Table", 1)->gameObject();
    std::vector<engine::GameObject*> cards;
    for (int k = 0; k < 19; ++k) cards.push_back(Card(k == 0 ? table : cards.back(), k));
    for (int k = 0; k < 19; ++k) {
        const float centre = 568 + 300 - 35 * float(k);
        const float strip = k == 18 ? centre : centre + 45;  // below the next card's top edge
        EXPECT_EQ(engine::UIInput::Raycast({320, strip}), cards[size_t(k)]) << "card " << k;
    }
}

// A touch box without a widget of its own sorts by the lowest depth of the switched-on widgets anywhere below it,
// through objects that are switched on; a box with art of its own at depth 5 lies first in the tree beside it.
TEST_F(HitFixture, ABoxWithoutArtSortsByTheLowestWidgetBelowIt) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& deep, engine::UISprite& deepArt)> change;
        bool bareBoxOnTop;
    };
    const std::vector<Case> cases{
        {"the deepest widget is the lowest", [](auto&, auto&) {}, false},
        {"its object switched off", [](auto& deep, auto&) { deep.SetActive(false); }, true},
        {"the widget switched off", [](auto&, auto& art) { art.SetEnabled(false); }, true},
        {"the widget raised", [](auto&, auto& art) { art.SetDepth(7); }, true},
        {"under a switched-off panel it still counts",
         [](auto& deep, auto&) { deep.template AddComponent<engine::UIPanel>()->SetEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        engine::GameObject* panel = &Panel(root, "Cards", 3)->gameObject();
        auto* beside = Sprite(panel, "beside", 5, {}, 200, 100);
        beside->gameObject().AddComponent<engine::UICollider>();
        auto* bare = Child(panel, "bare");
        bare->AddComponent<engine::UICollider>()->SetSize({200, 100});
        Sprite(bare, "art", 10, {}, 200, 100);
        auto* deep = Child(Child(bare, "middle"), "deep");
        auto* deepArt = Sprite(deep, "deepArt", 3, {}, 50, 50);
        c.change(*deep, *deepArt);
        EXPECT_EQ(engine::UIInput::Raycast(kCentre), c.bareBoxOnTop ? bare : &beside->gameObject()) << c.what;
        engine::GameObject::DestroyImmediate(panel);
    }
}
