// Where the lobby's buttons stand: with every button a lobby can show at once switched on, no two of them share a
// place on the screen, and the tower's own buttons stand clear of every floor's name wherever the tower is scrolled.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPlace.h"
#include "Screenshot.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "match/StageManager.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {

using test::Overlap;
using test::ScreenRect;

// Where a tap reaches: the collider's own box where it has one, else its widget's rectangle.
engine::Rect TapRect(const engine::UICollider& collider, const engine::UIWidget& widget) {
    const engine::Rect box = collider.localBox();
    const engine::UICamera* camera = engine::UICamera::FindCameraForLayer(widget.gameObject().layer);
    const engine::Transform& t = collider.transform();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : {std::pair{box.x, box.y},
                        {box.x + box.width, box.y},
                        {box.x, box.y + box.height},
                        {box.x + box.width, box.y + box.height}}) {
        const engine::Vector2 p = camera ? camera->WorldToScreenPoint(t.TransformPoint({x, y, 0})) : engine::Vector2{};
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const engine::Rect seen = ScreenRect(widget);
    const float left = std::min(x0, seen.x), bottom = std::min(y0, seen.y);
    return {left, bottom, std::max(x1, seen.x + seen.width) - left, std::max(y1, seen.y + seen.height) - bottom};
}

float SeenAlpha(const engine::GameObject& object) {
    float a = 1;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        a *= engine::UISystem::ObjectAlpha(t->gameObject());
    return a;
}

bool IsAncestor(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

struct Placed {
    std::string path;
    engine::Rect rect;
    const engine::GameObject* object;
};

// Every button the player sees on the screen now: a widget that takes taps, on the interface (the tower's floors
// scroll and are no lobby buttons).
std::vector<Placed> SeenButtons(engine::Vector2 screen) {
    std::vector<Placed> out;
    for (engine::UICollider* collider : engine::World::Current().FindObjectsOfType<engine::UICollider>()) {
        engine::GameObject& object = collider->gameObject();
        auto* widget = object.GetComponent<engine::UIWidget>();
        if (!widget || !collider->enabled() || !object.activeInHierarchy() || object.layer == UIVellotide::kTowerLayer)
            continue;
        if (SeenAlpha(object) < 0.01f) continue;
        const engine::Rect rect = TapRect(*collider, *widget);
        if (Overlap(rect, {0, 0, screen.x, screen.y})) out.push_back({object.Path(), rect, &object});
    }
    return out;
}

struct LobbyState {
    const char* name;
    std::vector<const char*> overlayShown;  // under the overlay, the objects its switch shows in this state
};

void PrintTo(const LobbyState& s, std::ostream* os) {
    *os << s.name;
}

class LobbyLayout : public ::testing::TestWithParam<LobbyState> {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        game.world().RunFrames(30);
    }
    test::GameLaunch game;
    StageManager* stage = nullptr;
};

TEST_P(LobbyLayout, EveryButtonShownAtOnceHasAPlaceOfItsOwn) {
    const std::string overlay = "UI Root/IngameUI/";
    std::vector<Placed> gauges;
    for (const char* path : GetParam().overlayShown) {
        engine::GameObject* object = engine::GameObject::Find(overlay + path);
        ASSERT_NE(object, nullptr) << path;
        object->SetActive(true);
        if (engine::Transform* parent = object->transform().parent()) parent->gameObject().SetActive(true);
    }
    game.world().RunFrames(2);
    std::vector<Placed> seen = SeenButtons(game.world().backend().ScreenSize());
    // The event gauge takes no taps, but it needs its room as much as a button does.
    if (engine::GameObject* gauge = engine::GameObject::Find(overlay + "ChristmasGuage/Container/Obj");
        gauge && gauge->activeInHierarchy())
        seen.push_back({gauge->Path(), ScreenRect(*gauge->GetComponent<engine::UIWidget>()), gauge});
    for (const char* path : GetParam().overlayShown) {
        const std::string full = engine::GameObject::Find(overlay + path)->Path();
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const Placed& p) { return p.path == full; }))
            << path << " is seen";
    }
    for (const char* tower : {"btn_left", "btn_right", "btn_zoom"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [&](const Placed& p) { return p.path.ends_with(std::string("/") + tower); }))
            << tower << " is seen";
    test::WriteScreenshot(game.world(), std::string("lobby_buttons_") + GetParam().name + ".png");
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Placed &a = seen[i], &b = seen[j];
            if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.path << " and " << b.path;
        }
}

// The tower's buttons and the overlay's way home stand where no floor's name reaches, at every zoom: the floors
// scroll up and down under them, so a name clear of their columns is clear at every scroll.
TEST_F(LobbyLayout, TheButtonsOverTheTowerLeaveEveryFloorsNameFree) {
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_TRUE(tower && !tower->Floors().empty());
    engine::GameObject* home = engine::GameObject::Find("UI Root/IngameUI/ReturnToHome");
    ASSERT_NE(home, nullptr);
    home->SetActive(true);
    struct Zoom {
        const char* name;
        bool zoomIn;
        bool closeUp;
    };
    for (const Zoom& zoom :
         {Zoom{"zoomed in", true, false}, Zoom{"zoomed out", false, false}, Zoom{"close-up on a floor", true, true}}) {
        SCOPED_TRACE(zoom.name);
        tower->SetCameraZoomIn(zoom.zoomIn, true, 0);
        if (zoom.closeUp) tower->SetCameraZoomInFocus(tower->CurrentCookeStore(), 0);
        game.world().RunFrames(30);
        std::vector<Placed> over;
        for (const char* path : {"UI Root Oskaburg/ui_vellotide/btn_left", "UI Root Oskaburg/ui_vellotide/btn_right",
                                 "UI Root Oskaburg/ui_vellotide/btn_zoom", "UI Root/IngameUI/ReturnToHome/Btn"}) {
            engine::GameObject* object = engine::GameObject::Find(path);
            ASSERT_TRUE(object && object->activeInHierarchy()) << path;
            over.push_back(
                {path, TapRect(*object->GetComponent<engine::UICollider>(), *object->GetComponent<engine::UIWidget>()),
                 object});
        }
        for (const engine::Ref<UICookStore>& floor : tower->Floors()) {
            ASSERT_TRUE(floor);
            engine::Transform* title = floor->transform().Find("ui_title");
            ASSERT_NE(title, nullptr);
            const engine::Rect name = ScreenRect(*title->gameObject().GetComponent<engine::UIWidget>());
            for (const Placed& button : over)
                EXPECT_TRUE(button.rect.x >= name.x + name.width || button.rect.x + button.rect.width <= name.x)
                    << button.path << " reaches over the column of " << floor->gameObject().Path() << "'s name";
        }
    }
}

// In an event tower the way home stands where the event-theme button stands in the base tower (the two never show
// together), clear of the event floor's menus.
TEST_F(LobbyLayout, TheWayHomeInAnEventTowerLeavesTheFloorsMenusFree) {
    game.world().clock().SetLocal(engine::MakeTicks(2026, 10, 15, 12));
    // Today's daily reward is taken: its step would take the lobby back to the base tower.
    AppManager::Existing()->UserPlay()->dailyRewardTime = AppManager::Now() + engine::kTicksPerDay;
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_NE(tower, nullptr);
    test::TowerDriver driver(game);
    ASSERT_TRUE(driver.TapObject("UI Root Oskaburg/ui_vellotide/btn_right"));
    ASSERT_TRUE(game.world().RunUntil([&] { return !tower->IsThemeChanging(); }, 900));
    ASSERT_EQ(AppManager::Existing()->ThemeID(), 1000);
    ASSERT_TRUE(game.world().RunUntil([&] { return stage->CanStart(); }, 900));
    game.world().RunFrames(30);
    engine::GameObject* home = engine::GameObject::Find("UI Root/IngameUI/ReturnToHome/Btn");
    ASSERT_TRUE(home && home->activeInHierarchy()) << "the event tower shows the way home";
    const engine::Rect at = TapRect(*home->GetComponent<engine::UICollider>(), *home->GetComponent<engine::UIWidget>());
    UICookStore* floor = tower->CurrentCookeStore();
    ASSERT_NE(floor, nullptr);
    for (const auto& slot : floor->CookMenuList()) {
        const auto* widget = slot->transform().Find("ui_menu")->gameObject().GetComponent<engine::UIWidget>();
        EXPECT_FALSE(Overlap(at, ScreenRect(*widget))) << "the way home over " << slot->gameObject().name;
    }
}

// The buttons of the base theme with an event running, and of an event tower; the lucky card, sales, weekend,
// share, spin and manager buttons can show in both.
INSTANTIATE_TEST_SUITE_P(
    States, LobbyLayout,
    ::testing::Values(LobbyState{"base_theme_during_an_event",
                                 {"ResManager/Container/Obj", "LuckySpin/Container/Obj", "WeekendEvent/Container/Obj",
                                  "SuperSale/Container/Obj", "LuckyCard/Container/Obj", "FBShare/Container/Obj",
                                  "Christmas/Container/Obj", "ChristmasSale/Container/Obj"}},
                      LobbyState{"event_tower",
                                 {"ResManager/Container/Obj", "LuckySpin/Container/Obj", "WeekendEvent/Container/Obj",
                                  "SuperSale/Container/Obj", "LuckyCard/Container/Obj", "FBShare/Container/Obj",
                                  "ReturnToHome/Btn", "ChristmasGuage/Container/Obj"}}),
    [](const ::testing::TestParamInfo<LobbyState>& info) { return std::string(info.param.name); });

}  // namespace
