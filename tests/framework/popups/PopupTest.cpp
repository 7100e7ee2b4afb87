/*
 * Drives the popup stack through a test world: a test pushes popups, runs frames to let them open,
 * taps, sends the back key or calls a handler, and then looks at depths, hits and messages. A
 * close stores its message in popupParam, plays the closing animation if there is one and then
 * calls onPopupMessage; taking the popup off the stack is left to that callback. Time scale, text
 * lookup and resource roots are reached through static functions and so are shared between tests,
 * which is why the fixture resets the first two on both sides of a test.
 */
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <map>

#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "engine/backend/Input.h"
#include "engine/objects/Template.h"
#include "engine/system/Diagnostics.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/input/UIButton.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/ResourceHelper.h"
#include "framework/core/TextLookup.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/popups/UIPopupCommon.h"
#include "framework/popups/UIPopupCustomEvent.h"
#include "framework/ui/UIButtonEvent.h"
#include "framework/ui/UILocaleText.h"
#include "tower/TowerNeighbours.h"
#include "ui/UIFixture.h"

using engine::Vector2;

namespace {

// What the main scene controller does with the back key: the top popup's handler gets it.
class BackKeyRouter : public engine::Component {
public:
    // What OnKeyBack answered, one entry for each frame with a back key and an open popup. A key
    // pressed with no popup open leaves no entry.
    std::vector<bool> answers;
    void Update() override {
        if (!engine::Input::BackKeyDown()) return;
        if (UIPopupBase* top = UIPopupBase::CurrentPopup()) answers.push_back(top->OnKeyBack());
    }
};

// Every close a callback hears of, and whether it pops.
struct Closes {
    std::vector<UIPopupMsg> msgs;
    // When false, the popup stays on the stack after its report, so a test can still look at it
    // once it has closed.
    bool pop = true;
    PopupMessage Callback() {
        // The callback holds a pointer to this object, so a Closes has to live as long as its
        // popup can still report.
        return [this](UIPopupBase* popup) {
            msgs.push_back(popup->popupParam.msg);
            if (pop) UIPopupBase::Pop(popup);
        };
    }
};

class PopupFixture : public UIFixture {
protected:
    PopupFixture() {
        // The roots outlast a single test, so without this check each test would add the same
        // directory again.
        const auto& roots = engine::Resources::Roots();
        if (std::find(roots.begin(), roots.end(), VT_GENERATED_DIR) == roots.end())
            engine::Resources::AddRoot(VT_GENERATED_DIR);
        TextLookup::Set(nullptr);
        engine::Time::SetTimeScale(1);
    }
    ~PopupFixture() override {
        engine::Time::SetTimeScale(1);
        // A lookup set by a test may refer to locals of that test, which are gone by now, so it
        // must not stay registered.
        TextLookup::Set(nullptr);
    }

    // Answers the popup once it takes touches. A null popup is recorded as a failure and handed
    // back as null, so the caller still decides whether to go on.
    UIPopupBase* OpenAndSettle(UIPopupBase* popup) {
        EXPECT_TRUE(popup);
        // The first frame starts the opening; touchable before it only because nothing has run yet.
        world.RunFrames(1);
        if (popup) EXPECT_TRUE(world.RunUntil([popup] { return popup->IsCanTouch(); }, 100));
        return popup;
    }
    // The path starts below the popup itself. An unknown path answers null, which TapObject turns
    // into a failure.
    engine::GameObject* Child(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Press and release each get a frame of their own, so the input sees them as two separate
    // changes.
    void Tap(Vector2 at) {
        world.TouchDown(at);
        world.RunFrames(1);
        world.TouchUp(at);
        world.RunFrames(1);
    }
    void TapObject(engine::GameObject* object) {
        // An ASSERT in a helper leaves only the helper: the test is marked as failed, but the
        // lines after the call still run.
        ASSERT_TRUE(object);
        auto at = engine::UIInput::ScreenPointOf(*object);
        ASSERT_TRUE(at);
        Tap(*at);
    }
    // The object must carry a UIPanel, for this helper and the next.
    static int PanelDepth(engine::GameObject* o) { return o->GetComponent<engine::UIPanel>()->depth(); }
    static int PanelSorting(engine::GameObject* o) { return o->GetComponent<engine::UIPanel>()->sortingOrder(); }

    // The middle of a 640 by 1136 screen, where the button of ui_popup_test_button lies as long as
    // the popup is not moved.
    const Vector2 kCentre{320, 568};
};

}  // namespace

TEST_F(PopupFixture, StackLevelsAddAThousandPerLevelAndTheFrameDrawsJustBelow) {
    UIPopupBase* a = UIPopupBase::Push("ui_popup_test_layers");
    UIPopupBase* b = UIPopupBase::Push("ui_popup_test_layers");
    UIPopupBase* c = UIPopupBase::Push("ui_popup_test_layers");
    ASSERT_TRUE(a && b && c);
    struct Row {
        UIPopupBase* popup;
        int level, own, front, later, frame;
    };
    // Each level adds 1000 to the depths 0, 5 and 3 of the template's panels, which makes 2000,
    // 2005 and 2003 at level 2. The frame goes one below the popup's own panel, to 1999, and so
    // still lies above the front panel of level 1 at 1005.
    for (auto [popup, level, own, front, later, frame] : std::initializer_list<Row>{
             {a, 1, 1000, 1005, 1003, 999}, {b, 2, 2000, 2005, 2003, 1999}, {c, 3, 3000, 3005, 3003, 2999}}) {
        EXPECT_EQ(popup->popDepth, level);
        EXPECT_EQ(popup->popupDepthBase(), level * 1000);
        EXPECT_EQ(PanelDepth(&popup->gameObject()), own) << level;
        EXPECT_EQ(PanelDepth(Child(popup, "front")), front) << level;
        // Inactive panels move too, so they keep their place when they are switched on later.
        EXPECT_EQ(PanelDepth(Child(popup, "later")), later) << level;
        EXPECT_EQ(PanelSorting(Child(popup, "front")), front) << level;
        EXPECT_EQ(PanelDepth(popup->popupRoot.Get()), frame) << level;
        EXPECT_EQ(PanelSorting(popup->popupRoot.Get()), frame) << level;
        EXPECT_EQ(popup->PopupTag(), "ui_popup_test_layers");
        EXPECT_EQ(popup->transform().parent(), &popup->popupRoot->transform());
        EXPECT_EQ(popup->popupRoot->transform().parent(), &root->transform());
    }
    EXPECT_EQ(UIPopupBase::PopupCount(), 3);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), c);
    // Index 0 is the bottom of the stack, and an index beyond either end answers null.
    EXPECT_EQ(UIPopupBase::CurrentPopupIndex(0), a);
    EXPECT_EQ(UIPopupBase::CurrentPopupIndex(3), nullptr);
    EXPECT_EQ(UIPopupBase::CurrentPopupIndex(-1), nullptr);
    // All three popups carry this tag; the lowest one is answered.
    EXPECT_EQ(UIPopupBase::GetPopupTagName("ui_popup_test_layers"), a);

    // The next level follows the top popup, not the count.
    UIPopupBase::Pop(b);
    // Levels 1 and 3 are left, so the new one gets 3 + 1 = 4. Counting the popups would give 3
    // again and put two popups at the same depths.
    UIPopupBase* d = UIPopupBase::Push("ui_popup_test_layers");
    EXPECT_EQ(d->popDepth, 4);
    EXPECT_EQ(UIPopupBase::PopupCount(), 3);

    // Popping what is not on the stack changes nothing.
    UIPopupBase::Pop(b);
    UIPopupBase::Pop(nullptr);
    EXPECT_EQ(UIPopupBase::PopupCount(), 3);

    UIPopupBase::Clear();
    world.RunFrames(1);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    // On an empty stack the levels start at 1 again.
    EXPECT_EQ(UIPopupBase::Push("ui_popup_test_layers")->popDepth, 1);
}

TEST_F(PopupFixture, PushedObjectWithoutPopupOrPanelsGetsAPlainPopupAtTheLevelOffset) {
    auto* object = engine::GameObject::Create("loose");
    UIPopupBase* popup = UIPopupBase::Push(object);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->PopupTag(), "loose");
    // With no panel in the object to lie under, the frame keeps the full 1000 and not the 999 it
    // has below a popup with a panel.
    EXPECT_EQ(PanelDepth(popup->popupRoot.Get()), 1000);
    // Pushing it again answers it as it is.
    EXPECT_EQ(UIPopupBase::Push(object), popup);
    EXPECT_EQ(UIPopupBase::PopupCount(), 1);
    EXPECT_EQ(UIPopupBase::Push(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST_F(PopupFixture, StackedPopupsDrawAndTakeTouchesInLevelOrder) {
    UIPopupBase* lower = OpenAndSettle(UIPopupBase::Push("ui_popup_test_button"));
    Closes lowerCloses;
    lower->onPopupMessage = lowerCloses.Callback();
    // The lower popup's button works while it is on top.
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), Child(lower, "btn"));

    UIPopupBase* upper = UIPopupBase::Push("ui_popup_test_button");
    // Moved by 350, the upper popup's box and button leave the centre free, so only its blocker
    // can stop a touch there.
    upper->transform().SetLocalPosition({0, 350, 0});
    OpenAndSettle(upper);
    world.RunFrames(1);

    auto drawn = DrawnNames();
    auto at = [&](const std::string& name, int nth = 0) {
        // Gives the place in the drawing order of the nth object with this name, counted from 0,
        // or -1 if there are not that many. The counter moves only on a matching name, because &&
        // stops at the first false side.
        int seen = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] == name && seen++ == nth) return int(i);
        return -1;
    };
    // Lower frame's dim, lower popup, upper dim, upper popup.
    EXPECT_LT(at("ui_base_bg", 0), at("box", 0));
    EXPECT_LT(at("btn", 0), at("ui_base_bg", 1));
    EXPECT_LT(at("ui_base_bg", 1), at("box", 1));

    // The lower button lies under the upper popup's blocker: the touch goes nowhere.
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), &upper->popupTouchBlcok->gameObject());
    Tap(kCentre);
    // Longer than a closing animation takes, so an empty list means that no close was begun and
    // not that one is still under way.
    world.RunSeconds(0.3f);
    EXPECT_TRUE(lowerCloses.msgs.empty());
    EXPECT_EQ(UIPopupBase::PopupCount(), 2);
}

// A camera that draws and takes touches of the interface layer only still serves the popups.
TEST_F(PopupFixture, TheFrameAndItsPopupTakeTheLayerOfTheRoot) {
    root->layer = UIPopupBase::kUILayer;
    // Both masks let only this one layer through, so any part of the frame or popup left on
    // another layer would be neither drawn nor touched.
    camera->SetCullingMask(engine::UICameraView::LayerBit(UIPopupBase::kUILayer));
    camera->SetEventReceiverMask(engine::UICameraView::LayerBit(UIPopupBase::kUILayer));
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push("ui_popup_test_button"));
    ASSERT_TRUE(popup);
    for (engine::GameObject* o : {popup->popupRoot.Get(), &popup->popupBaseBG->gameObject(),
                                  &popup->popupTouchBlcok->gameObject(), &popup->gameObject(), Child(popup, "btn")})
        EXPECT_EQ(o->layer, UIPopupBase::kUILayer) << o->name;
    world.RunFrames(1);
    auto drawn = DrawnNames();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "ui_base_bg"), drawn.end());
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), Child(popup, "btn"));
}

TEST_F(PopupFixture, OkTwiceDuringTheCloseAnimationReportsOnce) {
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push(UIPopupPrefab::OkCancel));
    Closes closes;
    popup->onPopupMessage = closes.Callback();
    TapObject(Child(popup, "btn_ok"));
    EXPECT_TRUE(popup->IsPopupTweening());
    EXPECT_FALSE(popup->IsCanTouch());
    // The tap has already begun the close, so these three calls find the popup untouchable and are
    // ignored. If they got through, the stored Ok could be overwritten or reported again.
    popup->OnPopupOk();
    popup->OnPopupCancel();
    popup->OnMessageParam(UIPopupMsg::Custom, 7, {});
    world.RunSeconds(0.2f);
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Ok}));
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
}

TEST_F(PopupFixture, ClosingWithoutACallbackLeavesThePopupStackedAtScaleZero) {
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push("ui_popup_test_button"));
    // The text is given as a std::string because std::any_cast must name exactly the type that was
    // stored; a bare literal would be kept as const char* and the cast below would throw.
    popup->OnMessageParam(UIPopupMsg::Custom, 42, std::string("chosen"));
    world.RunSeconds(0.2f);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), popup);
    EXPECT_EQ(popup->transform().localScale(), engine::Vector3::Zero());
    // Touches are refused only while the animation runs, so the popup is touchable again although
    // it has shrunk to nothing.
    EXPECT_TRUE(popup->IsCanTouch());
    EXPECT_EQ(popup->popupParam.msg, UIPopupMsg::Custom);
    EXPECT_EQ(popup->popupParam.param, 42);
    EXPECT_EQ(std::any_cast<std::string>(popup->popupParam.obj), "chosen");
    // Its frame still blocks what lies below.
    EXPECT_EQ(engine::UIInput::Raycast(kCentre), &popup->popupTouchBlcok->gameObject());
}

TEST_F(PopupFixture, BackKeyGoesToTheTopPopupAndIsRefusedWhenNotUsed) {
    auto* router = engine::GameObject::Create("Main")->AddComponent<BackKeyRouter>();
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push(UIPopupPrefab::OkCancel));
    Closes closes;
    popup->onPopupMessage = closes.Callback();

    // A refused key answers false and begins no close. Once the key is allowed, the same press
    // acts like the cancel button and reports Cancel.
    popup->isKeyBackUsed = false;
    world.Back();
    world.RunSeconds(0.2f);
    EXPECT_EQ(router->answers, (std::vector<bool>{false}));
    EXPECT_TRUE(closes.msgs.empty());
    EXPECT_FALSE(popup->IsPopupTweening());
    EXPECT_EQ(UIPopupBase::PopupCount(), 1);

    popup->SetIsKeyBackUsed(true);
    world.Back();
    world.RunSeconds(0.2f);
    EXPECT_EQ(router->answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Cancel}));
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
}

TEST_F(PopupFixture, MessageBoxLayouts) {
    // std::less<> lets find compare a string_view with the keys directly, without building a
    // std::string first.
    const std::map<std::string, std::string, std::less<>> texts{
        {"btn_yes", "Yes"}, {"btn_no", "No"}, {"btn_confirm", "OK"}};
    TextLookup::Set([&](std::string_view key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    });
    struct Case {
        UIPopupPrefab type;
        bool cancelShown;
        const char* okKey;
        const char* okText;
        float okScreenX;
    };
    // A single button stands in the middle at x 320. With two, the ok button moves 128 to the
    // right, to 448, to make room for cancel, and its text changes from confirm to yes.
    for (auto [type, cancelShown, okKey, okText, okScreenX] :
         std::initializer_list<Case>{{UIPopupPrefab::Ok, false, "btn_confirm", "OK", 320},
                                     {UIPopupPrefab::OkCancel, true, "btn_yes", "Yes", 448}}) {
        auto* box = dynamic_cast<UIPopupCommon*>(OpenAndSettle(UIPopupBase::Push(type)));
        ASSERT_TRUE(box);
        const int shown = int(type);
        EXPECT_EQ(box->PopupTag(), "ui_popup_common");
        EXPECT_EQ(box->btn_cancel->activeSelf(), cancelShown) << shown;
        EXPECT_TRUE(box->btn_ok->activeSelf()) << shown;
        EXPECT_EQ(box->locale_btn_ok->findKey, okKey) << shown;
        EXPECT_EQ(box->locale_btn_ok->target->text(), okText) << shown;
        EXPECT_EQ(box->btn_ok->transform().localPosition().y, -120) << shown;
        auto okAt = engine::UIInput::ScreenPointOf(*box->btn_ok);
        ASSERT_TRUE(okAt);
        EXPECT_NEAR(okAt->x, okScreenX, 0.5) << shown;
        if (cancelShown) {
            EXPECT_EQ(box->locale_btn_cancel->findKey, "btn_no");
            EXPECT_EQ(box->locale_btn_cancel->target->text(), "No");
        }
        // Popped directly, without a message, so that the next type opens on an empty stack.
        UIPopupBase::Pop(box);
    }
}

// The test world's gestures on the shipped message box, as a player makes them: by path, through the input.
TEST_F(PopupFixture, TheTestWorldTapsAndDragsThroughTheInput) {
    UIPopupBase* box = OpenAndSettle(UIPopupBase::Push(UIPopupPrefab::OkCancel));
    Closes closes;
    closes.pop = false;
    box->onPopupMessage = closes.Callback();
    // The path from the top of the scene: the UI root, the frame that Push puts round the popup,
    // then the popup itself.
    const std::string frame = "UI Root/ui_popup_base/ui_popup_common/";

    // Missing, switched off and covered objects are not tapped, and say why.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(world.Tap(frame + "btn_none")), "no object at");
    Child(box, "btn_cancel")->SetActive(false);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(world.Tap(frame + "btn_cancel")), "is not active");
    Child(box, "btn_cancel")->SetActive(true);
    // The button below stays active, but the blocker of this second popup now lies over it.
    UIPopupBase* cover = OpenAndSettle(UIPopupBase::Push("ui_popup_test_button"));
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(world.Tap(frame + "btn_ok")), "is covered");
    UIPopupBase::Pop(cover);
    world.RunFrames(1);

    // A drag from one button to the other is a press and a drag, and no click.
    std::vector<Vector2> moves;
    UIButtonEvent::Get(Child(box, "btn_ok"))->onDrag = [&](Vector2 delta) { moves.push_back(delta); };
    ASSERT_TRUE(world.Drag(frame + "btn_ok", frame + "btn_cancel", 8));
    Vector2 travelled;
    // The steps need not be equal, but together they must make the way from x 448 to x 192, which
    // is -256.
    for (Vector2 m : moves) travelled = travelled + m;
    EXPECT_NEAR(travelled.x, -256, 0.5) << "from one button's middle to the other's";
    EXPECT_NEAR(travelled.y, 0, 0.5);
    world.RunSeconds(0.2f);
    EXPECT_TRUE(closes.msgs.empty());

    EXPECT_TRUE(world.Tap(frame + "btn_ok"));
    world.RunSeconds(0.2f);
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Ok}));
}

TEST_F(PopupFixture, MessageBoxTextsAndButtons) {
    auto* box = OpenAndSettle(UIPopupBase::Push(UIPopupPrefab::OkCancel));
    // Without a registered lookup a key answers itself.
    EXPECT_EQ(static_cast<UIPopupCommon*>(box)->locale_btn_cancel->target->text(), "btn_no");
    box->SetPopupTitle("Notice");
    box->SetPopupText("Leave the tower?");
    EXPECT_EQ(box->PopupTitle(), "Notice");
    EXPECT_EQ(box->PopupText(), "Leave the tower?");
    EXPECT_TRUE(Child(box, "title")->activeSelf());
    // An empty title switches its label off altogether, while a text that is set leaves it active.
    box->SetPopupTitle("");
    EXPECT_FALSE(Child(box, "title")->activeSelf());

    Closes closes;
    box->onPopupMessage = closes.Callback();
    TapObject(Child(box, "btn_cancel"));
    world.RunSeconds(0.2f);
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Cancel}));

    // A popup without labels answers null texts and ignores new ones.
    UIPopupBase* plain = UIPopupBase::Push("ui_popup_test_button");
    plain->SetPopupText("ignored");
    EXPECT_EQ(plain->PopupText(), std::nullopt);
    EXPECT_EQ(plain->PopupTitle(), std::nullopt);
    EXPECT_FALSE(plain->EnableText());
}

TEST_F(PopupFixture, OpeningRunsOnRealTimeEvenWhenTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::Ok);
    // Read before the first frame, while the dim still has its full value. The opening starts
    // lower and has to come back to exactly this alpha.
    const float dimAlpha = popup->BGAlpha();
    ASSERT_GT(dimAlpha, 0.1f);
    Closes closes;
    popup->onPopupMessage = closes.Callback();
    const int blockerDepth = popup->popupTouchBlcok->depth();
    // Without this difference the check for the low depth after the opening would prove nothing.
    ASSERT_NE(blockerDepth, UIPopupBase::kTouchBlockLowDepth);

    world.RunFrames(1);
    EXPECT_TRUE(popup->IsPopupTweening());
    EXPECT_FALSE(popup->isCanTouch);
    EXPECT_LT(popup->BGAlpha(), dimAlpha);
    EXPECT_GE(popup->transform().localScale().x, 0.9f);
    EXPECT_LT(popup->transform().localScale().x, 1.0f);
    // Taps are refused while it opens.
    popup->OnPopupOk();
    EXPECT_TRUE(closes.msgs.empty());

    // A frame lasts 0.02 s. After 1 + 12 = 13 frames the popup is still opening and after 17 it is
    // done, so the opening ends between 0.26 and 0.34 s.
    world.RunFrames(12);  // 0.26 s
    EXPECT_TRUE(popup->IsPopupTweening());
    world.RunFrames(4);  // 0.34 s
    EXPECT_FALSE(popup->IsPopupTweening());
    EXPECT_TRUE(popup->IsCanTouch());
    EXPECT_EQ(popup->transform().localScale(), engine::Vector3::One());
    EXPECT_NEAR(popup->BGAlpha(), dimAlpha, 1e-4);
    EXPECT_EQ(popup->popupTouchBlcok->depth(), UIPopupBase::kTouchBlockLowDepth);

    popup->OnPopupOk();
    // The close is shorter than the opening: nothing is reported after 3 frames, but the message
    // is there after 6, so it ends between 0.06 and 0.12 s.
    world.RunFrames(3);  // 0.06 s
    EXPECT_TRUE(closes.msgs.empty());
    world.RunFrames(3);  // 0.12 s
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Ok}));
}

TEST_F(PopupFixture, WithoutTweenOpeningAndClosingHappenAtOnce) {
    UIPopupBase* popup = UIPopupBase::Push(UIPopupPrefab::Ok);
    // Has to be set before the first frame, since that frame starts the opening.
    popup->popupTween = UIPopupTween::None;
    Closes closes;
    popup->onPopupMessage = closes.Callback();
    world.RunFrames(1);
    EXPECT_TRUE(popup->IsCanTouch());
    EXPECT_EQ(popup->transform().localScale(), engine::Vector3::One());
    popup->OnPopupOk();
    // No frame has run since OnPopupOk, so the callback was called from inside it and popped the
    // popup while its own handler was still at work. The handler must cope with that.
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Ok}));
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
}

TEST_F(PopupFixture, CloseAskedBeforeTheFirstFrameIsNotUndoneByTheOpening) {
    UIPopupBase* popup = UIPopupBase::Push("ui_popup_test_button");
    Closes closes;
    closes.pop = false;
    popup->onPopupMessage = closes.Callback();
    // Nothing has run yet, so the popup still counts as touchable and takes the close. The first
    // frame must then not start the opening over it.
    popup->OnPopupCancel();
    world.RunSeconds(0.5f);
    EXPECT_EQ(closes.msgs, (std::vector<UIPopupMsg>{UIPopupMsg::Cancel}));
    // Zero is the scale of a closed popup; an opening that started late would have brought it back
    // to one.
    EXPECT_EQ(popup->transform().localScale(), engine::Vector3::Zero());
}

TEST_F(PopupFixture, TemplateWithoutAFileAnswersNullAndLogsOneLine) {
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // A quiet log still passes its lines to the sinks, which the count below depends on.
    engine::Log::SetQuiet(true);
    EXPECT_EQ(UIPopupBase::Push("ui_popup_nowhere"), nullptr);
    engine::Log::SetQuiet(false);
    // Removed before the ASSERT, which may leave the test early: the sink writes into a local
    // vector and must not outlive it.
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ui_popup_nowhere"), std::string::npos);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
}

TEST_F(PopupFixture, BackgroundTapRunsTheBackgroundActionButTapsOnThePopupDoNot) {
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push("ui_popup_test_button"));
    int background = 0;
    popup->OnClickBackground = [&] { ++background; };
    // This point is off the box, so the touch falls through to the blocker behind the popup and
    // counts as a background tap.
    Tap({320, 1000});
    EXPECT_EQ(background, 1);
    Tap({420, 568 + 120});  // on the box, off the button
    EXPECT_EQ(background, 1);

    int replaced = 0;
    // Takes the place of the earlier action and is not added to it, so the next tap raises only
    // replaced.
    popup->SetOnClickBackground([&] { ++replaced; });
    Tap({320, 1000});
    EXPECT_EQ(background, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(popup->onClickBackground());
}

TEST_F(PopupFixture, DestroyedWithItsSceneAPopupLeavesTheStack) {
    UIPopupBase* popup = UIPopupBase::Push("ui_popup_test_layers");
    ASSERT_EQ(UIPopupBase::PopupCount(), 1);
    // Nobody calls Pop here. The popup has to take itself off the stack when it is destroyed, or
    // the stack would keep a pointer to a dead object.
    engine::GameObject::Destroy(root);
    world.RunFrames(1);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    (void)popup;
    // A new push finds (or makes) a root of its own.
    UIPopupBase* next = UIPopupBase::Push("ui_popup_test_layers");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->popDepth, 1);
    // The cache must hold a living root again after the first one was destroyed.
    EXPECT_TRUE(UIPopupBase::cacheUIRoot());
}

TEST_F(PopupFixture, AddPopupBaseDepthMovesTheFrameAndEveryPanel) {
    UIPopupBase* popup = UIPopupBase::Push("ui_popup_test_layers");
    // Everything moves by the same 50: the frame from 999 to 1049, the popup from 1000 to 1050,
    // the inactive panel from 1003 to 1053 and the front one from 1005 to 1055. Their order among
    // themselves stays as it was.
    popup->AddPopupBaseDepth(50);
    EXPECT_EQ(PanelDepth(popup->popupRoot.Get()), 1049);
    EXPECT_EQ(PanelDepth(&popup->gameObject()), 1050);
    EXPECT_EQ(PanelDepth(Child(popup, "later")), 1053);
    EXPECT_EQ(PanelSorting(Child(popup, "front")), 1055);
}

TEST_F(PopupFixture, PopupServiceOpensARealMessageBox) {
    FrameworkPopupService service;
    EXPECT_FALSE(service.IsPopupOpen());
    service.OpenMessageOk("Notice", "Please check your internet connection.", false);
    auto* box = dynamic_cast<UIPopupCommon*>(UIPopupBase::CurrentPopup());
    ASSERT_TRUE(box);
    EXPECT_TRUE(service.IsPopupOpen());
    EXPECT_FALSE(box->btn_cancel->activeSelf());
    EXPECT_EQ(box->PopupText(), "Please check your internet connection.");
    world.RunFrames(1);
    // One frame is enough here, where a popup with an opening animation needs more than 13.
    EXPECT_TRUE(box->IsCanTouch());
    TapObject(box->btn_ok.Get());
    // The test sets no callback, so it is the service that pops the box when Ok is reported, and
    // without any wait after the tap.
    EXPECT_FALSE(service.IsPopupOpen());
    // No busy popup exists to open: its state stays closed.
    EXPECT_FALSE(service.IsProgressOpen());
    EXPECT_EQ(service.ProgressAlpha(), 1.0f);
}

// Every shipped popup template builds, binds every child it asks for and names only handlers that exist.
bool OnlyKnownTypes(const engine::TemplateNode& node) {
    for (const auto& c : node.components)
        if (!engine::ComponentRegistry::Has(c.type)) return false;
    for (const auto& child : node.children)
        if (!OnlyKnownTypes(child)) return false;
    return true;
}

TEST_F(PopupFixture, EveryPopupTemplateInstantiatesCleanly) {
    // The game's rooms ship popups of their own.
    RegisterTowerComponents();
    // Entries left by earlier tests would be reported as failures of this one.
    engine::Diagnostics::Clear();
    for (const std::string& path : engine::Resources::List("UIPopup")) {
        // rfind from position 0 can match only at the very start, so this is a test for the
        // prefix.
        if (path.rfind("UIPopup/ui_popup_test", 0) == 0) continue;
        const std::string tag = path.substr(std::string("UIPopup/").size());
        // This is the frame that Push puts round each popup, not a popup to be pushed itself.
        if (tag == "ui_popup_base") continue;
        // Popups of the game's rooms above the framework name their own classes; the template check of the whole
        // game instantiates those.
        if (auto tmpl = engine::Resources::LoadTemplate(path); tmpl && !OnlyKnownTypes(tmpl->root())) continue;
        UIPopupBase* popup = UIPopupBase::Push(tag);
        EXPECT_TRUE(popup) << tag;
    }
    // Twenty frames make 0.4 s, enough for the openings to finish, so whatever is found missing
    // only while a popup runs is recorded too.
    world.RunFrames(20);
    for (const auto& e : engine::Diagnostics::Entries())
        ADD_FAILURE() << e.object << " misses " << e.missing << " (" << e.what << ")";
    engine::Diagnostics::Clear();
}

// The dim and the blocker follow the screen: every corner of the viewport is covered at any aspect.
TEST_F(PopupFixture, FrameCoversTheWholeViewportAtAnyAspect) {
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push("ui_popup_test_layers"));
    for (Vector2 screen : {Vector2{640, 1136}, Vector2{540, 960}, Vector2{720, 1600}, Vector2{1280, 800}}) {
        world.backend().SetScreenSize(screen);
        // The new size reaches the root, the dim and the blocker only when a frame runs.
        world.RunFrames(1);
        const engine::Rect view = root->GetComponent<engine::UIRoot>()->viewport();
        // The points lie 1 inside each corner, so that none falls exactly on the edge of the
        // viewport.
        for (Vector2 corner : {Vector2{view.x + 1, view.y + 1}, Vector2{view.x + view.width - 1, view.y + 1},
                               Vector2{view.x + 1, view.y + view.height - 1},
                               Vector2{view.x + view.width - 1, view.y + view.height - 1}}) {
            EXPECT_EQ(engine::UIInput::Raycast(corner), &popup->popupTouchBlcok->gameObject())
                << screen.x << "x" << screen.y << " at " << corner.x << "," << corner.y;
        }
        const engine::Vector2 visible = root->GetComponent<engine::UIRoot>()->visibleSize();
        EXPECT_GE(popup->popupBaseBG->width(), int(visible.x));
        EXPECT_GE(popup->popupBaseBG->height(), int(visible.y));
    }
}

// The popup templates and the showcase scene name only sprites their atlases have: no placeholder ever shows.
TEST_F(PopupFixture, ShippedPopupArtAndShowcaseSceneFindEverySprite) {
    engine::Diagnostics::Clear();
    std::vector<engine::GameObject*> built;
    for (const char* path : {"UIPopup/ui_popup_base", "UIPopup/ui_popup_common", "Scenes/Showcase"}) {
        auto tmpl = ResourceHelper::LoadAssetPrefab(path);
        ASSERT_TRUE(tmpl) << path;
        // Built directly under the root and not pushed, so the frame template and the scene can be
        // checked in the same way as a popup.
        built.push_back(tmpl->Instantiate(&root->transform()));
    }
    for (engine::GameObject* object : built) {
        std::vector<engine::UISprite*> sprites;
        object->GetComponentsInChildren<engine::UISprite>(sprites, true);
        for (auto* sprite : sprites)
            EXPECT_TRUE(sprite->GetAtlasSprite())
                << sprite->gameObject().Path() << ": " << sprite->atlasName() << "/" << sprite->spriteName();
    }
    // Neither the building nor the sprite lookups may have recorded anything since the Clear at
    // the top.
    EXPECT_TRUE(engine::Diagnostics::Entries().empty());
    engine::Diagnostics::Clear();
}

TEST_F(PopupFixture, CustomEventButtonClosesItsPopupWithItsOwnMessage) {
    UIPopupBase* popup = OpenAndSettle(UIPopupBase::Push("ui_popup_test_button"));
    std::vector<std::pair<int, std::string>> heard;
    popup->onPopupMessage = [&](UIPopupBase* closed) {
        // The message is read before the popup is popped. any_cast throws if the button stored
        // anything but a std::string.
        heard.emplace_back(closed->popupParam.param, std::any_cast<std::string>(closed->popupParam.obj));
        EXPECT_EQ(closed->popupParam.msg, UIPopupMsg::Custom);
        UIPopupBase::Pop(closed);
    };
    TapObject(Child(popup, "btn_custom"));
    world.RunSeconds(0.2f);
    // The test passes neither value, so 3 and "second" must come from the button's own settings in
    // the template.
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{3, "second"}}));

    // Outside any popup the button does nothing.
    auto* loose = engine::GameObject::Create("loose", &root->transform())->AddComponent<UIPopupCustomEvent>();
    world.RunFrames(1);
    loose->OnPopupCustomEvent();
    // No popup lies above the object, so the reference stays empty, and the handler has to check
    // it before closing anything.
    EXPECT_FALSE(loose->popupBase);
}
