// The ribbon tour in the whole game, headless and through taps only: a player whose first restaurant's ribbon plate
// has just opened is shown, from the lobby, the chef's texts, the plate lifted above the dimmer and then the ribbon
// popup's play button; the play tap ends the tour, counts it done and saves that, and the challenge goes on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/tables/ExportRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/tutorial/TutorialManager.h"
#include "tower/UICookRibbon.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/ribbon/UIPopupMatchresult.h"
#include "tower/ribbon/UIPopupRibbon.h"

namespace {

constexpr int kRibbonTourPending = 2;

class RibbonTour : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(
            world().RunUntil([] { return DataManager::Existing() && DataManager::Existing()->IsLoadedData; }, 600));
        AppManager* app = AppManager::Existing();
        DataManager* data = DataManager::Existing();
        // The second restaurant is cleared: the first one's ribbon plate has opened, and the backup tour is done.
        for (ExportCookMenu& menu : data->exportCookMenuList)
            if (menu.sid <= 2) {
                app->UserCook()->AddMenuClear(menu.mid);
                menu.SetIsClear(true);
            }
        app->UserItem()->star = 50;
        app->UserPlay()->tutorialIndex = kRibbonTourPending;
        app->UserInfoSave();
        game.SeeMetGuests();
        game.SeeTheDaysMissions();
        for (const ExportHowRibbonText* row : data->GetHowRibbonTextListByGoup(1)) texts.push_back(row->Desc());
        ASSERT_FALSE(texts.empty());
        ASSERT_TRUE(game.RunUntilLobby());
        tutorial = TutorialManager::Existing();
        ASSERT_NE(tutorial, nullptr);
    }

    test::TestWorld& world() { return game.world(); }
    std::string LayerPath() const { return tutorial->Layer()->gameObject().Path(); }
    engine::GameObject* LayerChild(const std::string& name) const {
        engine::Transform* t = tutorial->Layer()->Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* o = LayerChild(name);
        return o && o->activeInHierarchy();
    }
    static UICookRibbon* FirstPlate() {
        UICookStore* store = UIVellotide::Instance() ? UIVellotide::Instance()->FirstCookeStore() : nullptr;
        return store ? store->Ribbon() : nullptr;
    }
    static UserInfoData Stored() { return UserStore::LoadUserInfo(AppManager::Language()).userInfo; }

    test::GameLaunch game;
    test::TowerDriver driver{game};
    TutorialManager* tutorial = nullptr;
    std::vector<std::string> texts;
};

TEST_F(RibbonTour, ThePlateThenThePlayButtonAreShownAndThePlayTapEndsTheTourAndSavesIt) {
    ASSERT_TRUE(world().RunUntil([&] { return tutorial->_isTutorialOn; }, 1500)) << "the lobby queue runs the tour";
    StageManager* stage = test::GameLaunch::Stage();
    EXPECT_TRUE(stage->CanStart()) << "the queue enables the start tap before the tour";
    EXPECT_TRUE(tutorial->LayerShown());
    const engine::Vector3 layerAt = tutorial->Layer()->localPosition();
    EXPECT_FLOAT_EQ(layerAt.y, -350);
    engine::GameObject* bubble = LayerChild("Bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->transform().localPosition().y, 475);
    const auto* bubbleSprite = bubble->GetComponent<engine::UISprite>();
    ASSERT_NE(bubbleSprite, nullptr);
    EXPECT_EQ(bubbleSprite->height(), 350);

    // Each text types out; a tap on the bubble goes on to the next, and after the last the finger shows the plate.
    UICookRibbon* plate = FirstPlate();
    ASSERT_NE(plate, nullptr);
    engine::Transform* plateParent = plate->transform().parent();
    const engine::Vector3 plateAt = plate->transform().position();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        ASSERT_TRUE(world().RunUntil([&] { return tutorial->BubbleText() == texts[i]; }, 600));
        if (i == 0) {
            world().RunFrames(30);  // the camera's zoom onto the first restaurant
            driver.Screenshot("ribbon_tour_text.png");
        }
        if (i + 1 == texts.size()) break;
        ASSERT_TRUE(world().RunUntil([&] { return tutorial->BubbleTappable(); }, 60));
        EXPECT_FALSE(tutorial->FingerShown());
        ASSERT_TRUE(world().Tap(LayerPath() + "/Bubble"));
    }
    ASSERT_TRUE(world().RunUntil([&] { return tutorial->FingerShown(); }, 60)) << "no tap awaited after the last text";
    EXPECT_EQ(plate->transform().parent(), tutorial->Layer()) << "the plate is lifted above the dimmer";
    EXPECT_NEAR(tutorial->PointerPosition().x, plate->transform().position().x + 0.05f, 1e-4);
    EXPECT_NEAR(tutorial->PointerPosition().y, plate->transform().position().y - 0.03f, 1e-4);
    world().Back();
    world().RunFrames(2);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0) << "the back key does nothing during the tour";
    EXPECT_TRUE(tutorial->_isTutorialOn);
    // A drag that starts on the lifted plate does not scroll the tower from under it.
    const float cameraY = UIVellotide::Instance()->ViewCamera()->transform().position().y;
    const std::optional<engine::Vector2> onPlate = world().ScreenPointOf(plate->gameObject().Path());
    ASSERT_TRUE(onPlate);
    world().Drag(*onPlate, *onPlate + engine::Vector2{0, -200});
    world().RunFrames(30);
    EXPECT_FLOAT_EQ(UIVellotide::Instance()->ViewCamera()->transform().position().y, cameraY);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0) << "a drag is no tap";
    // A tap beside the plate lands on the dimmer: nothing opens.
    ASSERT_TRUE(world().Tap(LayerPath() + "/BG"));
    world().RunFrames(5);
    EXPECT_EQ(UIPopupBase::PopupCount(), 0);
    driver.Screenshot("ribbon_tour_plate.png");
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, kRibbonTourPending);

    // The plate's own tap opens the ribbon popup; the plate goes back into the tower and the chef steps aside.
    ASSERT_TRUE(world().Tap(plate->gameObject().Path()));
    ASSERT_TRUE(world().RunUntil([] { return dynamic_cast<UIPopupRibbon*>(UIPopupBase::CurrentPopup()); }, 60));
    auto* ribbon = dynamic_cast<UIPopupRibbon*>(UIPopupBase::CurrentPopup());
    world().RunFrames(2);
    EXPECT_EQ(plate->transform().parent(), plateParent) << "the plate goes back to its floor";
    EXPECT_NEAR(plate->transform().position().x, plateAt.x, 1e-4);
    EXPECT_NEAR(plate->transform().position().y, plateAt.y, 1e-4);
    EXPECT_FALSE(tutorial->FingerShown());
    EXPECT_FALSE(Shown("Character"));
    EXPECT_FALSE(Shown("Bubble"));

    // Half a second later the play button stands above the dimmer with the finger on it.
    engine::GameObject* play = ribbon->ButtonPlay();
    ASSERT_NE(play, nullptr);
    engine::Transform* playParent = play->transform().parent();
    ASSERT_TRUE(world().RunUntil([&] { return tutorial->FingerShown(); }, 120));
    EXPECT_EQ(play->transform().parent(), tutorial->Layer());
    EXPECT_NEAR(tutorial->PointerPosition().x, play->transform().position().x + 0.05f, 1e-4);
    EXPECT_FALSE(ribbon->IsKeyBackUsed());
    world().Back();
    world().RunFrames(2);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), ribbon) << "the ribbon popup ignores the back key during the tour";
    ASSERT_TRUE(world().RunUntil([&] { return ribbon->IsCanTouch(); }, 60));
    driver.Screenshot("ribbon_tour_play.png");

    const int stars = AppManager::Existing()->UserItem()->star;
    const int price = ribbon->NextRibbonData()->cost;
    ASSERT_TRUE(world().Tap(play->Path()));
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, stars - price) << "the play is the button's own";
    ASSERT_TRUE(world().RunUntil([&] { return !tutorial->_isTutorialOn; }, 30));
    EXPECT_FALSE(tutorial->LayerShown());
    EXPECT_EQ(play->transform().parent(), playParent) << "the play button goes back to its popup";
    EXPECT_TRUE(LayerChild("Character")->activeSelf() && LayerChild("Bubble")->activeSelf())
        << "the chef and the bubble are back for the next tutorial";
    EXPECT_EQ(AppManager::Existing()->UserPlay()->tutorialIndex, kRibbonTourPending + 1);
    UserInfoData saved = Stored();
    ASSERT_TRUE(saved.playData);
    EXPECT_EQ(saved.playData->tutorialIndex, kRibbonTourPending + 1) << "the finished tour is saved";
    EXPECT_FLOAT_EQ(tutorial->Layer()->localPosition().y, 0);

    // The challenge goes on as from any play: the start form follows the ribbon popup.
    ASSERT_TRUE(world().RunUntil(
        [] {
            auto* form = dynamic_cast<UIPopupMatchresult*>(UIPopupBase::CurrentPopup());
            return form && form->PopupKind() == MATCH_POPUP_KIND::START;
        },
        600));
}

}  // namespace
