// The guided first match's starting items under a kill. The app is killed at each frame from the move that leads
// to the item step up to the frames after the items are handed out, a focus loss saving the user record just
// before each kill; the next start runs the guided match again, and the player ends up with the items once.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "GameLaunch.h"
#include "GuidedMatch.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportRecords.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "match/StageManager.h"
#include "match/tutorial/TutorialManager.h"

namespace {

struct Items {
    int hint = 0, undo = 0, shuffle = 0, magic = 0;
    static Items Of(const UserItemData& item) { return {item.hint, item.undo, item.shuffle, item.magic}; }
    static Items Now() { return Of(*AppManager::Existing()->UserItem()); }
    Items operator-(const Items& o) const {
        return {hint - o.hint, undo - o.undo, shuffle - o.shuffle, magic - o.magic};
    }
    bool operator==(const Items&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Items& i) {
    return out << "{hint " << i.hint << ", undo " << i.undo << ", shuffle " << i.shuffle << ", magic " << i.magic
               << "}";
}

TutorialManager* Tutorial() {
    return TutorialManager::Existing();
}

// The step before the one that hands out the starting items, by the tutorial tables.
std::pair<int, int> StepBeforeItems() {
    DataManager* data = DataManager::Existing();
    std::pair<int, int> before{-1, -1};
    for (int c = 0; c <= data->MaxTutorialCategory(); ++c)
        for (int i = 0; i < data->GetTutorialCategoryIdCount(c); ++i) {
            const ExportTutorial* step = data->GetTutorialInfo(c, i);
            if (step && step->item == 1) return before;
            before = {c, i};
        }
    return {-1, -1};
}

// Answers the tutorial as a player would (a move taken as made, a talk step tapped on) until `until` holds, or to
// its end without one.
bool Advance(test::TestWorld& world, const std::function<bool()>& until = {}) {
    for (int frame = 0; frame < 6000; ++frame) {
        TutorialManager* t = Tutorial();
        if (!t || !t->_isTutorialOn) return !until;
        if (until && until()) return true;
        if (t->AwaitsMoveStep())
            t->CheckTutorial();
        else
            t->ClickBubble();
        world.RunFrames(1);
    }
    return false;
}

// The bubble shows the step's words in full and waits for the player: its arrow or its move.
bool Settled(std::pair<int, int> step) {
    TutorialManager* t = Tutorial();
    const bool waiting = t->BubbleTappable() || t->AwaitsMoveStep();
    return waiting && t->BubbleText() == DataManager::Existing()->GetTutorialDesc(step.first, step.second);
}

// Up to the step before the items and through the player's answer to it: the tap (or move) that leads on.
bool ReachItemStep(test::TestWorld& world) {
    const std::pair<int, int> before = StepBeforeItems();
    if (before.first < 0 || !Advance(world, [&] { return Settled(before); })) return false;
    TutorialManager* t = Tutorial();
    if (t->AwaitsMoveStep())
        t->CheckTutorial();
    else
        t->ClickBubble();
    return true;
}

// One frame in which the player taps the bubble, which only hurries its words on while the items are given.
void TapOn(test::TestWorld& world) {
    Tutorial()->ClickBubble();
    world.RunFrames(1);
}

TEST(TutorialKill, AKillAroundTheItemStepLeavesTheStartingItemsGivenOnce) {
    // The frames that matter: from the answer that leads to the item step until all three items are given, and
    // two more.
    int window = 0;
    {
        test::GameLaunch game;
        ASSERT_TRUE(test::StartGuidedMatch(game) != nullptr);
        const Items before = Items::Now();
        const int n = FirebaseDatabaseManager::Existing()->_firstItemCount;
        ASSERT_TRUE(ReachItemStep(game.world()));
        while (Items::Now() - before != (Items{n, n, n, 0})) {
            ASSERT_LT(window, 300) << "the items never came";
            TapOn(game.world());
            ++window;
        }
        window += 2;
    }
    for (int frames = 0; frames <= window; ++frames) {
        SCOPED_TRACE("killed " + std::to_string(frames) + " frames after the answer");
        test::KillCopy copy;
        Items before;
        int n = 0;
        {
            test::GameLaunch game;
            ASSERT_TRUE(test::StartGuidedMatch(game) != nullptr);
            before = Items::Now();
            n = FirebaseDatabaseManager::Existing()->_firstItemCount;
            ASSERT_TRUE(ReachItemStep(game.world()));
            for (int f = 0; f < frames; ++f) TapOn(game.world());
            // The app goes to the background, saving what it has, and is killed there.
            game.world().LoseFocus();
            game.world().RunFrames(1);
            copy.Take(game.world().prefsPath());
        }
        test::GameLaunch game;
        copy.Restore(game.world().prefsPath());
        const UserInfoData stored = UserStore::LoadUserInfo(AppManager::Language()).userInfo;
        if (stored.item) {
            const Items kept = Items::Of(*stored.item) - before;
            EXPECT_TRUE(kept == Items{} || kept == (Items{n, n, n, 0})) << "stored " << kept;
        }
        ASSERT_TRUE(test::StartGuidedMatch(game) != nullptr) << "the guided match starts again";
        ASSERT_TRUE(Advance(game.world()));
        EXPECT_EQ(Items::Now() - before, (Items{n, n, n, 0})) << "each starting item once, no magic";
        EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
    }
}

}  // namespace
