// A match the app left suspended and a new start resumes: the tower behind the table shows the restaurant the
// player is building, its floor, name plate and menu slots, as behind a match started from the lobby, for the
// whole match.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "ScreenPlace.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "cards/manager/CardManager.h"
#include "data/saves/GameSaveData.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "match/StageManager.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {

// What a player sees of the restaurant being built above the table: its name plate and menu slots drawn in the
// strip between the top bar and the table, none of them under the table.
struct FloorSeen {
    bool namePlate = false;
    int slots = 0;
    std::string why;
};

FloorSeen LookAtFloor(test::TestWorld& world, CardManager& cards) {
    FloorSeen seen;
    UIVellotide* tower = UIVellotide::Instance();
    UICookStore* floor = tower ? tower->CurrentCookeStore() : nullptr;
    if (!floor || !floor->CookStoreData()) {
        seen.why = "no floor is being built";
        return seen;
    }
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(cards.gameObject().layer);
    // The table's top row: the foundation slots (bottom-up screen pixels, as the drawn bounds are).
    const float tableTop = camera->WorldToScreenPoint(cards.GetAPos(0)).y;
    const engine::DrawList& drawn = world.world().drawList();
    const float screenTop = world.backend().ScreenSize().y;
    auto inStrip = [&](const engine::Rect& r) { return r.y + r.height <= screenTop + 1 && r.y >= tableTop; };

    std::vector<engine::UILabel*> labels;
    floor->gameObject().GetComponentsInChildren(labels);
    for (engine::UILabel* label : labels) {
        if (label->text() != floor->CookStoreData()->Name()) continue;
        const std::optional<engine::Rect> r = test::DrawnBounds(drawn, *label);
        if (r && inStrip(*r)) seen.namePlate = true;
        if (!r) seen.why += "the name is not drawn; ";
        if (r && !inStrip(*r))
            seen.why += "the name is drawn at y " + std::to_string(r->y) + " outside the strip from " +
                        std::to_string(tableTop) + "; ";
    }
    std::vector<UICookMenu*> menus;
    floor->gameObject().GetComponentsInChildren(menus);
    for (UICookMenu* menu : menus) {
        std::vector<engine::UIWidget*> widgets;
        menu->gameObject().GetComponentsInChildren(widgets);
        for (engine::UIWidget* widget : widgets)
            if (const auto r = test::DrawnBounds(drawn, *widget); r && inStrip(*r)) {
                ++seen.slots;
                break;
            }
    }
    return seen;
}

TEST(ResumedMatch, ShowsTheFloorBeingBuiltBehindTheTableForTheWholeMatch) {
    test::KillCopy suspended;
    {
        test::GameLaunch game;
        game.LaunchReturningPlayer();
        StageManager* stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(game.world().RunUntil([&] { return !stage->Cards()->IsUpDownProc(); }, 300));
        game.world().RunFrames(30);  // the prompt's fade-in: its label takes the touch once shown
        ASSERT_TRUE(game.world().Tap("UI Root/IngameUI/TouchToStart"));
        ASSERT_TRUE(game.world().RunUntil([&] { return test::GameLaunch::Dealt(stage, stage->Cards()); }, 1500));
        game.world().RunFrames(60);
        const FloorSeen started = LookAtFloor(game.world(), *stage->Cards());
        ASSERT_TRUE(started.namePlate) << "a match from the lobby: " << started.why;
        ASSERT_GE(started.slots, 3);
        // The app goes to the background, storing the match, and is killed there.
        game.world().LoseFocus();
        game.world().RunFrames(2);
        ASSERT_TRUE(GameSaveData::LoadGamePlayData());
        suspended.Take(game.world().prefsPath());
    }
    test::GameLaunch game;
    suspended.Restore(game.world().prefsPath());
    game.Launch();
    ASSERT_TRUE(game.world().RunUntil([] { return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY); }, 3000))
        << "the suspended match is resumed";
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_TRUE(stage && stage->Cards());
    for (int look = 0; look < 4; ++look) {
        SCOPED_TRACE("after " + std::to_string(look * 150) + " frames");
        game.world().RunFrames(look == 0 ? 60 : 150);
        const FloorSeen seen = LookAtFloor(game.world(), *stage->Cards());
        EXPECT_TRUE(seen.namePlate) << seen.why;
        EXPECT_GE(seen.slots, 3) << "menu slots drawn above the table";
        if (look == 0) test::SaveScreenshot(game.world(), "match_resumed_floor.png");
    }
    const test::ScreenPicture picture = test::TakeScreenPicture(game.world());
    EXPECT_LT(picture.LargestColourShare(), 0.6f);
}

}  // namespace
