// The guided first match as its controller runs it: the steps of the tutorial tables, the starting items, the
// skip and the back key's rule.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "GameLaunch.h"
#include "GuidedMatch.h"
#include "ShippedLanguages.h"
#include "TowerDriver.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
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
        tutorial = test::StartGuidedMatch(game);
        ASSERT_NE(tutorial, nullptr);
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
            if (tutorial->AwaitsMoveStep())
                tutorial->CheckTutorial();
            else
                tutorial->ClickBubble();
            world().RunFrames(1);
        }
    }
    // The step whose text the bubble shows in full, with its next arrow up or its move awaited.
    bool Reached(int category, int step, DataManager* data) const {
        if (category < 0) return false;
        const bool settled = tutorial->BubbleTappable() || tutorial->AwaitsMoveStep();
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
        // The pointer leaves the moved card: it goes, or (when the talk step after the move names the next one)
        // it moves on to the next move's card.
        EXPECT_EQ(tutorial->CurrentMoveIndex(), move + 1);
        if (tutorial->FingerShown()) {
            const engine::Vector3 at = tutorial->PointerPosition();
            EXPECT_GT(std::abs(at.x - want.x) + std::abs(at.y - want.y - lift), 1e-3) << "still on the moved card";
        }
    }
}

// The skip button in every language: its caption prints at its full size, at the talk steps' place beside the
// next arrow and at the moves' place in the corner, and the button stays inside the bubble clear of the arrow.
using test::Language;

class SkipButton : public FirstMatchTutorial, public ::testing::WithParamInterface<Language> {
protected:
    void TearDown() override { AppManager::SetLanguage(AppLanguage::ENG); }

    static engine::Rect Box(engine::Transform* object) {
        const auto* widget = object ? object->gameObject().GetComponent<engine::UIWidget>() : nullptr;
        if (!widget) return {};
        const auto corners = widget->worldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    // Saved as tutorial_skip_<code>_<where>.png.
    void Look(const std::string& where) {
        SCOPED_TRACE(where);
        driver.Screenshot(std::string("tutorial_skip_") + GetParam().code + "_" + where + ".png");
        engine::Transform* bubble = tutorial->Layer()->Find("Bubble");
        engine::Transform* skip = tutorial->Layer()->Find("Bubble/Skip");
        engine::Transform* next = tutorial->Layer()->Find("Bubble/Next");
        ASSERT_TRUE(bubble && skip && next);
        auto* caption = skip->Find("Label")->gameObject().GetComponent<engine::UILabel>();
        EXPECT_EQ(caption->finalFontSize(), caption->fontSize()) << caption->text();
        EXPECT_TRUE(caption->layout().fits) << caption->text();
        const engine::Rect button = Box(skip), inside = Box(bubble);
        EXPECT_GE(button.x, inside.x);
        EXPECT_LE(button.x + button.width, inside.x + inside.width);
        if (next->gameObject().activeInHierarchy()) {
            const engine::Rect arrow = Box(next);
            EXPECT_LE(button.x + button.width, arrow.x) << "the button runs into the next arrow";
        }
    }
};

TEST_P(SkipButton, ReadsAtFullSizeInsideTheBubble) {
    AppManager::SetLanguage(GetParam().language);
    const std::string caption = DataManager::Existing()->GetGameText("tutorial_skip");
    engine::Transform* label = tutorial->Layer()->Find("Bubble/Skip/Label");
    ASSERT_NE(label, nullptr);
    bool talkSeen = false, moveSeen = false;
    for (int frame = 0; frame < 6000 && tutorial->_isTutorialOn && !(talkSeen && moveSeen); ++frame) {
        // The first steps began before the language changed; the first move and the talk after it are the
        // language's own, their texts as well as their buttons.
        const bool placed =
            tutorial->SkipShown() && label->gameObject().GetComponent<engine::UILabel>()->text() == caption;
        if (tutorial->AwaitsMoveStep()) {
            if (placed && !moveSeen) Look("move");
            moveSeen = moveSeen || placed;
            tutorial->CheckTutorial();
        } else if (tutorial->BubbleTappable()) {
            if (placed && moveSeen && !talkSeen) Look("talk");
            talkSeen = talkSeen || (placed && moveSeen);
            tutorial->ClickBubble();
        }
        world().RunFrames(1);
    }
    EXPECT_TRUE(talkSeen && moveSeen) << "the tutorial showed its skip button at both places";
}

INSTANTIATE_TEST_SUITE_P(Chosen, SkipButton, test::ShippedLanguages(), test::LanguageName);

}  // namespace
