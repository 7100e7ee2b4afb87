// The table's drop-down arrow, tapped through the engine's input: it lowers a lobby table and raises a lowered one,
// and does nothing while the lobby may not start, on the lobby's first visit, in the first tutorial, outside the
// lobby, or under an event tower that has nothing left to build.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "CardTableScene.h"
#include "TestWorld.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/input/UIInput.h"

namespace {

class TowerAround final : public ICardMatchSurroundings {
public:
    explicit TowerAround(bool next) : _next(next) {}
    bool IsExistNextRestaurant() const override { return _next; }

private:
    bool _next;
};

struct ArrowCase {
    const char* name;
    bool canClick = true;
    bool firstCall = false;
    int tutorialIndex = 1;
    int theme = 0;
    bool nextRestaurant = true;
    int status = IMatchController::kLOBBY;
    bool lowers = true;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.name;
}

class DropDownArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(DropDownArrow, ATapLowersTheLobbyTableOnlyWhenItMay) {
    const ArrowCase& c = GetParam();
    test::TestWorld world;
    engine::Log::SetQuiet(true);
    AppManager* app = AppManager::Instance();
    app->UserPlay()->tutorialIndex = c.tutorialIndex;
    app->SetThemeID(c.theme);
    app->SetFirstCallLobby(c.firstCall);
    CardManager* cards = test::BuildCardTable(world);
    ASSERT_NE(cards, nullptr);
    cards->SetSurroundings(std::make_shared<TowerAround>(c.nextRestaurant));
    cards->Match().SetGameStatus(c.status);
    cards->SetCanClickDropDownBtn(c.canClick);
    cards->InitDropDownBtn();
    cards->MidCardPos(true);
    world.RunFrames(20);

    const std::string arrow = "UI Root/DropDown/Arrow";
    engine::GameObject* object = engine::GameObject::Find(arrow);
    ASSERT_NE(object, nullptr);
    if (c.theme != 0 && !c.nextRestaurant) {
        // The finished event tower's table has no arrow to take a finger: the tap falls through.
        const auto at = engine::UIInput::ScreenPointOf(*object);
        ASSERT_TRUE(at);
        EXPECT_NE(engine::UIInput::Raycast(*at), object);
        world.TouchDown(*at);
        world.RunFrames(1);
        world.TouchUp(*at);
    } else {
        ASSERT_TRUE(world.Tap(arrow));
    }
    world.RunFrames(60);
    EXPECT_EQ(cards->CurrentCardParentPos(), c.lowers ? CARD_PARENT_POS::DOWN : CARD_PARENT_POS::MID);
    if (c.lowers) {
        ASSERT_TRUE(world.Tap(arrow)) << "the lowered table's arrow still takes the finger";
        world.RunFrames(60);
        EXPECT_EQ(cards->CurrentCardParentPos(), CARD_PARENT_POS::MID) << "and raises it";
    }
    app->SetThemeID(0);
    app->SetFirstCallLobby(false);
    engine::Log::SetQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, DropDownArrow,
    ::testing::Values(ArrowCase{.name = "base_lobby"}, ArrowCase{.name = "event_tower_still_building", .theme = 2000},
                      ArrowCase{.name = "no_start_allowed", .canClick = false, .lowers = false},
                      ArrowCase{.name = "first_lobby_visit", .firstCall = true, .lowers = false},
                      ArrowCase{.name = "first_tutorial", .tutorialIndex = 0, .lowers = false},
                      ArrowCase{.name = "in_a_match", .status = IMatchController::kGAMEPLAY, .lowers = false},
                      ArrowCase{
                          .name = "event_tower_finished", .theme = 2000, .nextRestaurant = false, .lowers = false}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

}  // namespace
