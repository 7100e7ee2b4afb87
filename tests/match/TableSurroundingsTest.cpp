// What the card table asks of the views around it in the launched game: a new skin recolours the bottom bar and
// the start prompt, a table lowered under an event tower offers the way home; and the bottom bar's cross-promotion
// page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyPopupQueue.h"
#include "platform/AddressOpener.h"

namespace {

template <class T>
T* At(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

class TableSurroundings : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        cards = stage->Cards();
        ASSERT_NE(cards, nullptr);
        ASSERT_TRUE(world().RunUntil([&] { return !cards->IsUpDownProc(); }, 300));
        app = AppManager::Existing();
        overlay = IngameUIController::Find();
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override { platform::AddressOpener::SetCurrent(nullptr); }
    test::TestWorld& world() { return game.world(); }

    test::GameLaunch game;
    StageManager* stage = nullptr;
    CardManager* cards = nullptr;
    AppManager* app = nullptr;
    IngameUIController* overlay = nullptr;
};

// The shop's equip and a theme change skin the table anew; the bar's strip and icons and the start prompt follow.
TEST_F(TableSurroundings, ANewTableSkinRecoloursTheBottomBarAndTheStartPrompt) {
    const DataManager* data = DataManager::Existing();
    auto* strip = At<engine::UISprite>("UI Root/BotPanel/ButtonBg");
    auto* icon = At<engine::UISprite>("UI Root/BotPanel/LobbyIcons/Record");
    auto* prompt = At<engine::UILabel>("UI Root/IngameUI/TouchToStart/Label");
    ASSERT_TRUE(data && strip && icon && prompt);
    const struct {
        int table;
        TABLE_COLOR strip;
    } cases[] = {{14, TABLE_COLOR::BOT}, {11, TABLE_COLOR::TABLE}, {1, TABLE_COLOR::TABLE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const auto kind = static_cast<TABLE_KIND>(c.table);
        app->UserItem()->currentTable = c.table;
        cards->SwitchBgColor();
        EXPECT_EQ(strip->color(), data->GetTableColor(kind, c.strip));
        EXPECT_EQ(icon->color(), data->GetTableColor(kind, TABLE_COLOR::LOBBYICON));
        EXPECT_EQ(prompt->color(), data->GetTableColor(kind, TABLE_COLOR::LOBBYICON));
    }
}

// An event tower has no table to play on once lowered: the overlay offers the way back home; the base tower does
// not.
TEST_F(TableSurroundings, ATableLoweredUnderAnEventTowerOffersTheWayHome) {
    for (int theme : {1000, 0}) {
        SCOPED_TRACE(theme);
        app->SetThemeID(theme);
        cards->MidCardPos(true);
        overlay->SwitchTabToPlay(false);
        ASSERT_FALSE(overlay->ReturnToHomeButton()->activeSelf());
        cards->DownCardPos(true);
        EXPECT_EQ(overlay->ReturnToHomeButton()->activeSelf(), theme != 0);
    }
}

// While the event gauge fills and hands out its rewards, a slide of the table under an event tower waits for it
// and then runs from where the table stands; the base tower's table and a still gauge do not hold it.
TEST_F(TableSurroundings, UnderAnEventTowerTheTableSlidesOnlyOnceTheEventGaugeIsDone) {
    cards->MidCardPos(true);
    const engine::Vector3 mid = cards->transform().localPosition();
    const struct {
        int theme;
        bool gaugeRuns;
        bool waits;
    } cases[] = {{1000, true, true}, {2000, true, true}, {0, true, false}, {1000, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << (c.gaugeRuns ? ", gauge filling" : ""));
        app->SetThemeID(c.theme);
        cards->DownCardPos(true);
        const engine::Vector3 down = cards->transform().localPosition();
        ASSERT_NE(down.y, mid.y);
        overlay->_isPumpkinGraphProc = c.gaugeRuns;
        cards->MidCardPos(false);
        world().RunFrames(10);
        EXPECT_TRUE(cards->IsUpDownProc());
        EXPECT_EQ(cards->transform().localPosition().y == down.y, c.waits);
        cards->DownCardPos(true);
        EXPECT_EQ(cards->CurrentCardParentPos(), CARD_PARENT_POS::MID) << "a placement waits for the slide too";
        overlay->_isPumpkinGraphProc = false;
        ASSERT_TRUE(world().RunUntil([&] { return !cards->IsUpDownProc(); }, 300));
        EXPECT_FLOAT_EQ(cards->transform().localPosition().y, mid.y);
    }
}

// The cross-promotion page opens at the remote address, only while the lobby takes taps.
TEST_F(TableSurroundings, TheCrossPromotionOpensTheRemotePageFromTheLobby) {
    auto opener = std::make_shared<platform::FakeAddressOpener>();
    opener->canOpen = true;
    platform::AddressOpener::SetCurrent(opener);
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    ASSERT_NE(remote, nullptr);
    remote->_quenmarkPage = "https://example.org/more-games";
    BotUI* bar = BotUI::Instance();
    ASSERT_NE(bar, nullptr);
    stage->SetCanStart(false);
    bar->OnClickQuenmarkGame();
    EXPECT_TRUE(opener->opened.empty()) << "not while the lobby is busy";
    stage->SetCanStart(true);
    bar->OnClickQuenmarkGame();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.org/more-games"});
}

}  // namespace
