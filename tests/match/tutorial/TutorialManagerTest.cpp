// The guided first match as its controller runs it: the steps of the tutorial tables, the starting items, the
// skip and the back key's rule.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/tutorial/TutorialManager.h"

namespace {

// The main scene's rule for the back key: held while a tutorial runs and its closing question is not up.
bool BackKeyHeld() {
    const ITutorial& t = CardManager::Existing()->Tutorial();
    return t.IsTutorialOn() && !t.IsTutorialEndPopupOn();
}

struct Items {
    int hint = 0, undo = 0, shuffle = 0, magic = 0;
    static Items Now() {
        const UserItemData* item = AppManager::Existing()->UserItem();
        return {item->hint, item->undo, item->shuffle, item->magic};
    }
    Items operator-(const Items& o) const {
        return {hint - o.hint, undo - o.undo, shuffle - o.shuffle, magic - o.magic};
    }
    bool operator==(const Items&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Items& i) {
    return out << "{hint " << i.hint << ", undo " << i.undo << ", shuffle " << i.shuffle << ", magic " << i.magic
               << "}";
}

class FirstMatchTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(driver.PassFirstRestaurantOpening());
        ASSERT_TRUE(world().RunUntil(
            [&] {
                tutorial = TutorialManager::Existing();
                return test::GameLaunch::InState(GAME_STATUS::GAMEPLAY) && tutorial && tutorial->_isTutorialOn;
            },
            1500));
        before = Items::Now();
        n = FirebaseDatabaseManager::Existing()->_firstItemCount;
    }

    test::TestWorld& world() { return game.world(); }

    // Steps the tutorial on as a player would answer it: a move step is taken as made, a talk step tapped on.
    // Stops at the first step of the category when one is given.
    void Advance(int untilCategory, int untilStep = 0, int maxFrames = 6000) {
        DataManager* data = DataManager::Existing();
        for (int frame = 0; frame < maxFrames && tutorial->_isTutorialOn; ++frame) {
            if (Reached(untilCategory, untilStep, data)) return;
            if (tutorial->_canClickTutorialCard)
                tutorial->CheckTutorial();
            else
                tutorial->ClickBubble();
            world().RunFrames(1);
        }
    }
    // The step whose text the bubble shows in full, with its next arrow up or its move awaited.
    bool Reached(int category, int step, DataManager* data) const {
        if (category < 0) return false;
        const bool settled = tutorial->BubbleTappable() || tutorial->_canClickTutorialCard;
        return settled && tutorial->BubbleText() == data->GetTutorialDesc(category, step);
    }

    void ConfirmSkip() {
        tutorial->SkipTutorial();
        world().RunFrames(20);
        UIPopupBase* box = UIPopupBase::CurrentPopup();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(BackKeyHeld()) << "the skip question takes the back key";
        ASSERT_TRUE(world().Tap(box->gameObject().Path() + "/btn_ok"));
        ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 100));
    }

    test::GameLaunch game;
    test::TowerDriver driver{game};
    TutorialManager* tutorial = nullptr;
    Items before;
    int n = 0;
};

TEST_F(FirstMatchTutorial, AMatchPlayedThroughGrantsThreeItemsAtTheirStepAndNothingAtTheEnd) {
    EXPECT_TRUE(BackKeyHeld());
    Advance(-1);
    EXPECT_FALSE(tutorial->_isTutorialOn);
    EXPECT_EQ(Items::Now() - before, (Items{n, n, n, 0})) << "the item step hands out no magic";
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
    EXPECT_FALSE(tutorial->LayerShown());
    EXPECT_FALSE(BackKeyHeld());
    CardManager* cards = CardManager::Existing();
    EXPECT_FALSE(cards->_isCardProcessing) << "the rest of the match is the player's";
    EXPECT_TRUE(test::GameLaunch::Stage()->CanGameSave());
}

// A skip confirmed before the item step grants each of the four once; after it, only the magic that step did not
// give (a skip there used to hand out the three a second time).
TEST_F(FirstMatchTutorial, ASkipGrantsEachStartingItemOnce) {
    Advance(0, 1);
    ConfirmSkip();
    EXPECT_FALSE(tutorial->_isTutorialOn);
    EXPECT_EQ(Items::Now() - before, (Items{n, n, n, n}));
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
}

TEST_F(FirstMatchTutorial, ASkipAfterTheItemStepDoesNotGrantTheThreeAgain) {
    DataManager* data = DataManager::Existing();
    const int last = data->MaxTutorialCategory();
    Advance(last, 1);
    ASSERT_TRUE(tutorial->_isTutorialOn);
    ASSERT_EQ(Items::Now() - before, (Items{n, n, n, 0})) << "the item step has run";
    ConfirmSkip();
    EXPECT_FALSE(tutorial->_isTutorialOn);
    EXPECT_EQ(Items::Now() - before, (Items{n, n, n, n}));
    // Saved at once: the stored record holds the same counts.
    game.world().ReopenPrefs();
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, 1);
}

TEST_F(FirstMatchTutorial, ACancelledSkipLeavesTheTutorialWhereItWas) {
    Advance(1, 1);
    const int move = tutorial->CurrentMoveIndex();
    tutorial->SkipTutorial();
    world().RunFrames(20);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(world().Tap(box->gameObject().Path() + "/btn_cancel"));
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 100));
    EXPECT_TRUE(tutorial->_isTutorialOn);
    EXPECT_FALSE(tutorial->_tutorialEndPopupOn);
    EXPECT_EQ(tutorial->CurrentMoveIndex(), move);
    EXPECT_TRUE(tutorial->_canClickTutorialCard);
    EXPECT_EQ(Items::Now() - before, Items{});
}

// The pointer stands on the card to move, a little higher over a king; the seventh move has no ghost.
TEST_F(FirstMatchTutorial, ThePointerMarksEachMoveCard) {
    CardManager* cards = CardManager::Existing();
    for (int move = 0; move < TutorialManager::kMoveCount; ++move) {
        SCOPED_TRACE("move " + std::to_string(move + 1));
        ASSERT_TRUE(world().RunUntil(
            [&] {
                if (tutorial->_canClickTutorialCard) return true;
                tutorial->ClickBubble();
                return false;
            },
            3000));
        ASSERT_EQ(tutorial->CurrentMoveIndex(), move);
        const TutorialCard card = tutorial->CurrentMoveCard();
        CCard* object = cards->GetTutorialCardPos(card._poolName, card._cardNum);
        ASSERT_NE(object, nullptr);
        const engine::Vector3 want = object->transform().position();
        const float lift = card._cardNum == 13 ? 0.05f : 0;
        EXPECT_NEAR(tutorial->PointerPosition().x, want.x, 1e-4);
        EXPECT_NEAR(tutorial->PointerPosition().y, want.y + lift, 1e-4);
        EXPECT_TRUE(tutorial->FingerShown());
        EXPECT_EQ(tutorial->GhostOn(), move != 6);
        EXPECT_TRUE(cards->Tutorial().AllowsCardPress(static_cast<int>(card._poolName), card._cardNum));
        EXPECT_FALSE(cards->Tutorial().AllowsCardPress(static_cast<int>(POOL_NAME::HEART), 2))
            << "no other card may be pressed";
        tutorial->CheckTutorial();
        world().RunFrames(2);
        EXPECT_FALSE(tutorial->FingerShown());
    }
}

}  // namespace
