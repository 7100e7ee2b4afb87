// The tower view in the launched game: its life across a restart, the theme change and its buttons, the pinch and
// the floors it stacks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPlace.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookingMessage.h"

namespace {

using test::Overlap;
using test::ScreenRect;

// Fixture for the tower tests. The game is a member, so each test launches its own and starts from
// a settled lobby with the tower on show. Tests then act through tower() or through the driver's
// taps and run frames for the effect, because most changes are seen only after the world has moved
// on.
class TowerView : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and gtest then skips the test body, so the tests may rely
    // on the view being there without checking again.
    void SetUp() override {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_NE(UIVellotide::Instance(), nullptr);
        // Past the first restaurant's opening, which a new player sees first.
        ASSERT_TRUE(driver.PassFirstRestaurantOpening());
        ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 1500));
        // Skipped, the guided match leaves no chef talking over the tower; the player leaves it by the pause popup.
        ASSERT_TRUE(driver.SkipTutorial());
        // These run while the match is still on, so that they are done with before leaving it
        // brings back the lobby, where a board or gift would lie over the tower.
        game.SeeMetGuests();
        game.TakeTodaysAttendance();  // nor the attendance board
        game.SeeTheDaysMissions();
        test::GameLaunch::TakeTheDaysReward();
        test::GameLaunch::SeeTheUpdateThanks();
        test::GameLaunch::TakeTheWelcomeGift();
        ASSERT_TRUE(driver.LeaveMatchByPause());
        ASSERT_TRUE(world().RunUntil([] { return test::GameLaunch::Stage()->CanStart(); }, 600));
        world().RunFrames(60);  // the lobby's camera moves settle
    }
    test::TestWorld& world() { return game.world(); }
    // Looked up afresh at each call, because a restart destroys the view and makes another. It
    // dereferences without a check, so it must not be called between a restart and the next lobby.
    UIVellotide& tower() { return *UIVellotide::Instance(); }

    // Buys every menu of the stores before `sid` (they become floors on the next load).
    static void BuyStoresBefore(int sid) {
        AppManager* app = AppManager::Existing();
        // The bound of 100 keeps the event themes' stores out, whose ids lie higher, such as 1001
        // in theme 1000. With `sid` 3 the menus of stores 1 and 2 are bought, and a load then
        // stacks three floors: those two and the next one to buy.
        for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
            if (menu.sid < sid && menu.sid < 100) {
                // The purchase goes both into the player's record and onto the loaded table row,
                // so the two agree when the tower is loaded again in the same run.
                app->UserCook()->AddMenuClear(menu.mid);
                menu.SetIsClear(true);
            }
        app->UserInfoSave();
    }

    test::GameLaunch game;
    // Built from `game`, so it has to stay declared after it.
    test::TowerDriver driver{game};
};

// The view and its subscription to the tower's event channel go with the main scene; the next one subscribes once.
TEST_F(TowerView, InstanceReadsNullOnceTheViewIsDestroyedByARestart) {
    EXPECT_EQ(CookingMessage::SubscriberCount(), 1) << "the view listens to its floors";
    // The restart is queued rather than called from the test, and the next frame carries it out.
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    world().RunFrames(1);
    ASSERT_NE(test::GameLaunch::Intro(), nullptr);
    // Instance is read again inside the message because gtest evaluates the streamed part only on
    // failure, when there is a view whose path can be named.
    EXPECT_EQ(UIVellotide::Instance(), nullptr)
        << "the old tower is gone with the main scene: "
        << (UIVellotide::Instance() ? UIVellotide::Instance()->gameObject().Path() : std::string());
    EXPECT_EQ(CookingMessage::SubscriberCount(), 0) << "and stopped listening";
    // Passes by not crashing: a push with no subscriber must not reach the destroyed view.
    CookingMessage::PushEventMessage(CookingEvent::StoreTimeReward);  // nobody left to tell
    ASSERT_TRUE(game.RunUntilLobby());
    EXPECT_NE(UIVellotide::Instance(), nullptr) << "the new main scene's tower";
    // One again, not two: the old subscription did not survive beside the new one.
    EXPECT_EQ(CookingMessage::SubscriberCount(), 1);
}

TEST_F(TowerView, ASecondThemeChangeWhileOneRunsIsRefused) {
    std::vector<int> first, second;
    // An accepted change calls back twice, with 0 and then with -1, so two entries in `first` mark
    // its end.
    EXPECT_TRUE(tower().TowerThemeChange(1000, [&](int s) { first.push_back(s); }));
    EXPECT_FALSE(tower().TowerThemeChange(2000, [&](int s) { second.push_back(s); }));
    ASSERT_TRUE(world().RunUntil([&] { return first.size() == 2; }, 900));
    EXPECT_EQ(first, (std::vector<int>{0, -1}));
    // The refused change must leave no trace: its callback is never called, and the theme ends at
    // 1000, not 2000.
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(AppManager::Existing()->ThemeID(), 1000);
    EXPECT_TRUE(tower().TowerThemeChange(0, nullptr)) << "a change may start once the last one ended";
}

TEST_F(TowerView, TheEventButtonOpensOnlyAThemeThatRunsAndHandsBackTheStartTap) {
    // 2 March: no event theme runs.
    ASSERT_TRUE(driver.TapObject("UI Root Oskaburg/ui_vellotide/btn_right"));
    // A few frames give a change time to show itself, so the checks below do not pass merely
    // because it had yet to begin.
    world().RunFrames(5);
    EXPECT_FALSE(tower().IsThemeChanging());
    EXPECT_EQ(AppManager::Existing()->ThemeID(), 0);

    // The clock has to move before the tap, since the button picks its theme by the date.
    world().clock().SetLocal(engine::MakeTicks(2026, 10, 15, 12));
    // SetUp left this flag true. Clearing it by hand makes the later CanStart check prove that the
    // theme change set it.
    test::GameLaunch::Stage()->SetCanStart(false);
    ASSERT_TRUE(driver.TapObject("UI Root Oskaburg/ui_vellotide/btn_right"));
    EXPECT_TRUE(tower().IsThemeChanging());
    ASSERT_TRUE(world().RunUntil([&] { return !tower().IsThemeChanging(); }, 900));
    EXPECT_EQ(AppManager::Existing()->ThemeID(), 1000) << "the Halloween tower runs in October";
    EXPECT_TRUE(test::GameLaunch::Stage()->CanStart()) << "the theme change gives the start tap back";
    ASSERT_NE(tower().CurrentCookeStore(), nullptr);
    // The theme id alone could change without the floors; the store's id shows that the tower was
    // rebuilt with the theme's own restaurants.
    EXPECT_EQ(tower().CurrentCookeStore()->CookStoreData()->sid, 1001);
    // A restaurant is left to buy, so the table comes up for play again.
    ASSERT_TRUE(world().RunUntil(
        [] {
            // The prompt may be missing or hidden while the table is being set up, so both count
            // as not yet.
            engine::GameObject* prompt = engine::GameObject::Find("UI Root/IngameUI/TouchToStart");
            return prompt && prompt->activeInHierarchy();
        },
        300));
    driver.Screenshot("tower_halloween.png");

    ASSERT_TRUE(driver.TapObject("UI Root Oskaburg/ui_vellotide/btn_left"));
    ASSERT_TRUE(world().RunUntil([&] { return !tower().IsThemeChanging(); }, 900));
    EXPECT_EQ(AppManager::Existing()->ThemeID(), 0);
}

// The background camera's colour follows the theme and is what the frame is cleared to.
TEST_F(TowerView, TheFrameClearsToTheThemesBackgroundColour) {
    struct Case {
        int theme;
        engine::Color colour;
    };
    // Theme 1000 comes first because its colour differs from that of the starting theme 0. Going
    // back to 0 then has to change the colour again, while 2000 shares the colour of 0.
    for (const Case& c : {Case{1000, {0.157f, 0.094f, 0.012f, 0}}, Case{0, {0.753f, 0.788f, 0.757f, 0}},
                          Case{2000, {0.753f, 0.788f, 0.757f, 0}}}) {
        AppManager::Existing()->SetThemeID(c.theme);
        // The clear colour belongs to a drawn frame, so a theme set without running one would
        // still show the old colour.
        world().RunFrames(1);
        EXPECT_EQ(world().world().drawList().clear, c.colour) << "theme " << c.theme;
    }
}

TEST_F(TowerView, APinchStartsFromTheZoomAndFingersOfTheMomentTheSecondFingerLands) {
    engine::UICamera* cam = tower().ViewCamera();
    ASSERT_NE(cam, nullptr);
    const engine::Rect r = cam->pixelRect();
    const engine::Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
    // Zoomed in is the smallest scale: a lower value brings the tower closer, and a higher one
    // shows more of it.
    tower().SetCameraZoomIn(true, true, 0);
    ASSERT_FLOAT_EQ(tower().ZoomScale(), UIVellotide::ZoomScaleMin);
    // The first finger lands and wanders before the second one comes.
    world().TouchDown(mid + engine::Vector2{-40, 0}, 1);
    // The frame lets the view see the finger at -40 before it wanders to -100. Were the pinch
    // measured from -40, it would start 140 apart, and the later 170 would count as 30 wider and
    // zoom the wrong way.
    world().RunFrames(1);
    world().TouchMove(mid + engine::Vector2{-100, 0}, 1);
    world().RunFrames(1);
    world().TouchDown(mid + engine::Vector2{100, 0}, 2);  // 200 apart
    world().RunFrames(1);
    EXPECT_FLOAT_EQ(tower().ZoomScale(), UIVellotide::ZoomScaleMin) << "no zoom before the fingers move";
    world().TouchMove(mid + engine::Vector2{-70, 0}, 1);  // 170 apart: 30 closer zooms out by 0.15
    world().RunFrames(1);
    // Each unit of finger distance is worth 0.005 of scale, so 200 - 170 = 30 gives 0.15.
    EXPECT_NEAR(tower().ZoomScale(), UIVellotide::ZoomScaleMin + 0.15f, 1e-4);
    world().TouchUp(mid, 1);
    world().TouchUp(mid, 2);
    world().RunFrames(1);
}

TEST_F(TowerView, TheWheelZoomsTheTowerWithinItsBounds) {
    engine::UICamera* cam = tower().ViewCamera();
    const engine::Rect r = cam->pixelRect();
    const engine::Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
    tower().SetCameraZoomIn(true, true, 0);
    // Negative steps move away from the tower at 0.05 each, so two of them add 0.1.
    world().Scroll(mid, -2);
    world().RunFrames(1);
    EXPECT_NEAR(tower().ZoomScale(), UIVellotide::ZoomScaleMin + 0.1f, 1e-4);
    // A hundred steps would add 5, far past the range, so the scale must stop at its maximum.
    world().Scroll(mid, -100);
    world().RunFrames(1);
    EXPECT_FLOAT_EQ(tower().ZoomScale(), UIVellotide::ZoomScaleMax);
}

// With a popup open the wheel belongs to the popup, as the fingers do: the tower under it keeps its zoom.
TEST_F(TowerView, TheWheelLeavesTheTowerAloneUnderAnOpenPopup) {
    engine::UICamera* cam = tower().ViewCamera();
    const engine::Rect r = cam->pixelRect();
    const engine::Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
    tower().SetCameraZoomIn(true, true, 0);
    UIPopupBase* popup = UIPopupBase::Push(UICookStore::kMenuInfoPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(UIPopupBase::PopupCount(), 0);
    // The scroll goes outward from the minimum, where the zoom has room to move. A scroll inward
    // would be held by the bound and would prove nothing about the popup.
    world().Scroll(mid, -2);
    world().RunFrames(1);
    EXPECT_FLOAT_EQ(tower().ZoomScale(), UIVellotide::ZoomScaleMin);
    UIPopupBase::Pop(popup);
    // Pop does not empty the popup count at once, so the second scroll waits until the count is
    // zero.
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 300));
    world().Scroll(mid, -2);
    world().RunFrames(1);
    EXPECT_NEAR(tower().ZoomScale(), UIVellotide::ZoomScaleMin + 0.1f, 1e-4) << "once it has closed";
}

// A wheel step or a pinch during a zoom tween takes the zoom from where the tween had it, and the tween stops
// there: it does not pull the zoom back to its own target afterwards.
TEST_F(TowerView, AWheelStepOrAPinchStopsAZoomOnItsWay) {
    engine::UICamera* cam = tower().ViewCamera();
    const engine::Rect r = cam->pixelRect();
    const engine::Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
    for (const bool pinch : {false, true}) {
        // Both rounds begin from the closest zoom, so the pinch round does not inherit where the
        // wheel round stopped.
        tower().SetCameraZoomIn(true, true, 0);
        tower().SetCameraZoomIn(false, false, 1.f);  // out to 1.5 over a second
        world().RunFrames(6);
        const float during = tower().ZoomScale();
        ASSERT_GT(during, UIVellotide::ZoomScaleMin) << "the tween runs";
        // The tween must still be well short of its target, or a zoom that kept running could not
        // be told from one that had stopped.
        ASSERT_LT(during, UIVellotide::ZoomScaleMax - 0.2f);
        if (pinch) {
            world().TouchDown(mid + engine::Vector2{-50, 0}, 1);
            world().TouchDown(mid + engine::Vector2{50, 0}, 2);
            world().RunFrames(1);
            // The fingers go from 100 to 130 apart, both moving in the same frame.
            world().TouchMove(mid + engine::Vector2{-65, 0}, 1);
            world().TouchMove(mid + engine::Vector2{65, 0}, 2);  // 30 further apart: 0.15 closer
            world().RunFrames(1);
            world().TouchUp(mid, 1);
            world().TouchUp(mid, 2);
        } else {
            world().Scroll(mid, 2);  // two steps closer: 0.1
        }
        world().RunFrames(1);
        const float after = tower().ZoomScale();
        // Compared by direction and not by an exact step: early in the tween the scale is near its
        // minimum, and the bound may cut the step short.
        EXPECT_LT(after, during) << (pinch ? "pinch" : "wheel") << " brings the tower closer";
        // Gives a tween that was still alive the time to pull the zoom away from `after`.
        world().RunFrames(90);
        EXPECT_FLOAT_EQ(tower().ZoomScale(), after) << (pinch ? "pinch" : "wheel") << ": the tween has stopped";
    }
}

TEST_F(TowerView, FloorsStackBottomUpAndTheViewIndexStaysOnAFloor) {
    BuyStoresBefore(3);
    tower().LoadCookStore(true);
    world().RunFrames(2);
    // Two bought stores and the next one for sale.
    ASSERT_EQ(tower().Floors().size(), 3u);
    // `y` is the top of the floor below. A floor sits its own margin above that, so the second one
    // stands at the first margin plus the first height plus the second margin.
    float y = 0;
    for (const auto& ref : tower().Floors()) {
        EXPECT_FLOAT_EQ(ref->transform().localPosition().y, y + ref->StoreMargin());
        y += ref->StoreMargin() + ref->StoreHeight();
    }
    EXPECT_TRUE(tower().IsExistNextRestaurant());
    // Index 1 is the higher of the two bought floors; index 2 is the restaurant not yet bought.
    EXPECT_EQ(tower().LastClearCookeStore(), tower().Floors()[1].Get());
    // Indexes outside the tower are clamped to its ends: with three floors 99 becomes 2, and -5
    // becomes 0.
    tower().SetViewIndex(99);
    EXPECT_EQ(tower().ViewIndex(), 2);
    tower().SetViewIndex(-5);
    EXPECT_EQ(tower().ViewIndex(), 0);
    struct Case {
        float zoom, want;
    };
    // One value above the range, one below it and one inside, which has to pass unchanged.
    for (auto [zoom, want] : std::initializer_list<Case>{{2, 1.5f}, {0.5f, 0.95f}, {1.2f, 1.2f}}) {
        tower().SetZoomScale(zoom);
        EXPECT_FLOAT_EQ(tower().ZoomScale(), want) << zoom;
    }
}

TEST_F(TowerView, FloorsOutOfViewStopDrawing) {
    // Seven stores bought and the next for sale make eight floors, enough for the top one to be
    // out of view from the bottom.
    BuyStoresBefore(8);
    tower().LoadCookStore(true);
    // The closest zoom shows the least of the tower, and the view is set on the lowest floor, so
    // the two ends cannot both be in sight.
    tower().SetCameraZoomIn(true, true, 0);
    tower().SetCameraViewStore(tower().Floors().front().Get(), true, 0);
    world().RunFrames(2);
    ASSERT_EQ(tower().Floors().size(), 8u);
    EXPECT_TRUE(tower().Floors().front()->VisibleRender());
    EXPECT_FALSE(tower().Floors().back()->VisibleRender()) << "the eighth floor is far above the view";
    // With the automatic hiding off, a floor draws wherever the view is, so the top floor must
    // come back although the camera has not moved.
    tower().SetAutoVisibleRender(false);
    world().RunFrames(1);
    EXPECT_TRUE(tower().Floors().back()->VisibleRender());
}

TEST_F(TowerView, TheTowersButtonsLeaveTheTopFloorsNameFreeAtEitherZoom) {
    const std::string root = "UI Root Oskaburg/ui_vellotide/";
    // The zoom moves and resizes the floor's name on screen, so a button clear of it at one zoom
    // may cover it at the other.
    for (bool zoomIn : {true, false}) {
        SCOPED_TRACE(zoomIn ? "zoomed in" : "zoomed out");
        tower().SetCameraZoomIn(zoomIn, true, 0);
        tower().SetCameraViewStore(tower().CurrentCookeStore(), true, 0);
        world().RunFrames(30);
        auto* title =
            tower().CurrentCookeStore()->transform().Find("ui_title")->gameObject().GetComponent<engine::UIWidget>();
        ASSERT_NE(title, nullptr);
        // Both the name and the buttons are turned into screen rectangles, which makes them
        // comparable whatever camera draws them.
        const engine::Rect name = ScreenRect(*title);
        const engine::Vector2 screen = world().backend().ScreenSize();
        // A name off the screen would overlap no button and let the test pass for nothing.
        ASSERT_TRUE(name.y > 0 && name.y + name.height < screen.y) << "the name is in view";
        for (const char* button : {"btn_left", "btn_right", "btn_zoom"}) {
            engine::GameObject* object = engine::GameObject::Find(root + button);
            ASSERT_NE(object, nullptr) << button;
            EXPECT_FALSE(Overlap(ScreenRect(*object->GetComponent<engine::UIWidget>()), name)) << button;
        }
    }
}

TEST_F(TowerView, FlowsWithNothingToDoEndAtOnce) {
    ASSERT_EQ(tower().Floors().size(), 1u);
    // The reason the purchase flow has nothing to do: the player's coins do not cover the current
    // menu.
    ASSERT_LT(AppManager::Existing()->GetCoinTheme(), tower().CurrentCookeMenu()->CookMenuData()->FinalCost());
    EXPECT_FALSE(tower().IsUserMenuBuyCheck()) << "too few coins";
    tower().StartTask(tower().UserMenuBuyCheck());
    world().RunFrames(2);
    EXPECT_FALSE(tower().IsForceMenuBuyFlow());
    EXPECT_EQ(test::TowerDriver::MenuInfoPopup(), nullptr) << "nothing to buy opens nothing";

    bool opened = false;
    tower().StartTask(tower().NewStoreOpenAnimation([&] { opened = true; }));
    // Checked with no frame run in between, so the animation has to finish and call back within
    // StartTask itself. A flow that waits for this callback would otherwise hang on a tower of one
    // floor.
    EXPECT_TRUE(opened) << "a single floor has no new floor to open";
}

}  // namespace
