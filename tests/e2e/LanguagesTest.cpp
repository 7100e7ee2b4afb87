// The game in each language a player can choose: the lobby with both bars, a match with its item row and its
// new-game panel, the pause popup and the result screen after a win; and for a player with three floors open, the
// tower zoomed out, a floor's menu popup, the shop's item page and the settings. Each is saved as
// lang_<code>_<screen>.png. On every screen each printed character has a glyph in the language's fonts, every label's
// text fits its rectangle at a readable size and the bottom bar's captions print at one size along their row.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScreenPlace.h"
#include "Screenshot.h"
#include "ShippedLanguages.h"
#include "TowerDriver.h"
#include "WonMatch.h"
#include "account/settings/UIPopupConfig.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "shop/UIPopupShop.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {

using namespace test;

// What a player would find wrong with the shown labels: a box for a missing glyph, text cut off, or text shrunk
// below three quarters of its size to fit its rectangle, too small to read on a phone.
std::vector<std::string> LabelFaults() {
    std::vector<std::string> faults;
    for (engine::UILabel* label : engine::World::Current().FindObjectsOfType<engine::UILabel>()) {
        if (!label->enabled() || label->text().empty()) continue;
        const engine::TextLayout& layout = label->layout();
        const std::string where = label->gameObject().Path() + " \"" + label->text() + "\"";
        if (std::any_of(layout.glyphs.begin(), layout.glyphs.end(),
                        [](const engine::PrintedGlyph& g) { return !g.metrics.found; }))
            faults.push_back(where + " prints a box");
        if (!layout.fits) faults.push_back(where + " is cut off");
        if (layout.fontSize * 4 < label->fontSize() * 3)
            faults.push_back(where + " shrinks from " + std::to_string(label->fontSize()) + " to " +
                             std::to_string(layout.fontSize));
    }
    return faults;
}

// The bottom bar's rows of buttons, each with its caption under the icon: one row printing its captions at mixed
// sizes looks broken even when each caption alone is readable.
constexpr std::pair<const char*, const char*> kCaptionRows[] = {
    {"UI Root/BotPanel/LobbyIcons", "Label"},
    {"UI Root/BotPanel/ItemIcons", "subject"},
    {"UI Root/BotPanel/MatchItemIcons", "subject"},
};

std::vector<std::string> RowFaults() {
    std::vector<std::string> faults;
    for (auto [rowPath, captionName] : kCaptionRows) {
        engine::GameObject* row = engine::GameObject::Find(rowPath);
        if (!row || !row->activeInHierarchy()) continue;
        std::string sizes;
        std::set<int> distinct;
        for (const auto& button : row->transform().children()) {
            engine::Transform* caption = button->transform().Find(captionName);
            engine::UILabel* label = caption ? caption->gameObject().GetComponent<engine::UILabel>() : nullptr;
            if (!label || !label->enabled() || !caption->gameObject().activeInHierarchy()) continue;
            distinct.insert(label->finalFontSize());
            sizes += " \"" + label->text() + "\" " + std::to_string(label->finalFontSize());
        }
        if (distinct.size() > 1)
            faults.push_back(std::string(rowPath) + " prints its captions at mixed sizes:" + sizes);
    }
    return faults;
}

// Where a label's words print on the screen: centred in its rectangle, as wide and high as the printed lines.
engine::Rect PrintedRect(engine::UILabel& label) {
    const engine::Rect box = test::ScreenRect(label);
    const float scale = label.width() > 0 ? box.width / float(label.width()) : 1;
    const engine::Vector2 size = label.printedSize();
    return {box.x + (box.width - size.x * scale) / 2, box.y + (box.height - size.y * scale) / 2, size.x * scale,
            size.y * scale};
}

// The shop's item rows hold two offers side by side: the name over one must not print into the other's.
std::vector<std::string> ShopRowFaults(UIPopupBase& shop) {
    std::vector<std::string> faults;
    engine::Transform* grid = shop.transform().Find("Bg/ItemShop/ItemScrollObj/ScrollView/Grid");
    if (!grid) return {"the shop has no item grid"};
    for (const auto& entry : grid->children()) {
        engine::Transform* left = entry->transform().Find("Button1/Label");
        engine::Transform* right = entry->transform().Find("Button2/Label");
        auto* a = left ? left->gameObject().GetComponent<engine::UILabel>() : nullptr;
        auto* b = right ? right->gameObject().GetComponent<engine::UILabel>() : nullptr;
        if (!a || !b || !left->gameObject().activeInHierarchy() || !right->gameObject().activeInHierarchy()) continue;
        if (test::Overlap(PrintedRect(*a), PrintedRect(*b)))
            faults.push_back(entry->Path() + ": \"" + a->text() + "\" prints into \"" + b->text() + "\"");
    }
    return faults;
}

class Languages : public WonMatch, public ::testing::WithParamInterface<Language> {
protected:
    void TearDown() override {
        AppManager::SetLanguage(AppLanguage::ENG);
        WonMatch::TearDown();
    }

    std::set<std::string> _reported;  // a label that stays on several screens is told once

    // Waits until the popup of that tag is on top, its opening done, and takes taps.
    static bool Opened(test::TestWorld& world, std::string_view tag) {
        return world.RunUntil(
            [tag] {
                UIPopupBase* popup = UIPopupBase::GetPopupTagName(tag);
                return popup && popup == UIPopupBase::CurrentPopup() && popup->IsCanTouch();
            },
            300);
    }
    static bool Closed(test::TestWorld& world) {
        return world.RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 300);
    }

    void Look(test::TestWorld& world, const std::string& screen) {
        test::SaveScreenshot(world, std::string("lang_") + GetParam().code + "_" + screen + ".png");
        std::vector<std::string> faults = LabelFaults();
        for (std::string& fault : RowFaults()) faults.push_back(std::move(fault));
        for (const std::string& fault : faults)
            if (_reported.insert(fault).second) ADD_FAILURE() << screen << ": " << fault;
    }
};

TEST_P(Languages, EveryScreenPrintsWholeTextsInTheChosenLanguage) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    // The player's choice in the options, made before this session's lobby.
    AppManager* app = AppManager::Existing();
    ASSERT_TRUE(app && app->UserOption());
    app->UserOption()->language = GetParam().language;
    app->UserInfoSave();
    AppManager::SetLanguage(GetParam().language);
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart(); }, 900));
    world.RunFrames(60);
    Look(world, "lobby");

    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    CardManager* cards = stage->Cards();
    ASSERT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
    world.RunFrames(40);
    Look(world, "match");

    // The new-game panel over the item row: its button travels under the panel's backdrop while it is open.
    engine::GameObject* newGame = engine::GameObject::Find("UI Root/BotPanel/ItemIcons/NewGame");
    ASSERT_NE(newGame, nullptr);
    ASSERT_TRUE(world.Tap(newGame->Path()));
    world.RunFrames(15);
    Look(world, "newgame");
    ASSERT_TRUE(world.Tap(newGame->Path()));
    world.RunFrames(15);

    ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
    ASSERT_TRUE(world.RunUntil([&] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
    world.RunFrames(30);
    Look(world, "pause");
    world.Back();
    ASSERT_TRUE(world.RunUntil(
        [&] { return UIPopupBase::PopupCount() == 0 && stage->GetGameStatus() == GAME_STATUS::GAMEPLAY; }, 300));

    stage->SetGameCoin(320);
    WinNow(*cards);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunCelebrationToResult(world, *stage, *cards));
    ASSERT_TRUE(WaitForOk(world));
    world.RunFrames(20);
    Look(world, "result");
}

// A player who has finished two floors and opened the third, the language chosen, as the saved game starts again.
TEST_P(Languages, TheTowerItsMenusTheShopAndTheSettingsPrintWholeTexts) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    AppManager* app = AppManager::Existing();
    ASSERT_TRUE(app && app->UserOption() && app->UserCook());
    for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
        if (menu.sid < 3) {
            app->UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
    game.SeeMetGuests();  // the clerks of the new floors are in the guest book, already looked at
    app->UserOption()->language = GetParam().language;
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    ASSERT_TRUE(world.RunUntil([] { return test::GameLaunch::Intro() != nullptr; }, 60)) << "the game starts again";
    StageManager* stage = game.RunUntilStartTap();
    ASSERT_NE(stage, nullptr);
    world.RunFrames(60);
    ASSERT_EQ(AppManager::Language(), GetParam().language) << "the saved choice is read back";
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->Floors().size(), 3u);

    // The tower zoomed out by its button and the table lowered by its arrow: the three floors in the whole view.
    ASSERT_TRUE(world.Tap("UI Root Oskaburg/ui_vellotide/btn_zoom"));
    ASSERT_TRUE(world.RunUntil([&] { return !tower->ZoomIn(); }, 60)) << "the button zooms the tower out";
    CardManager* cards = stage->Cards();
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(world.Tap("UI Root/CardParent/DropDown/Arrow"));
    ASSERT_TRUE(world.RunUntil(
        [&] { return cards->CurrentCardParentPos() == CARD_PARENT_POS::DOWN && !cards->IsUpDownProc(); }, 300));
    world.RunFrames(40);
    Look(world, "tower");

    UICookStore* floor = tower->FirstCookeStore();  // a cooked menu shows its name and its story
    ASSERT_NE(floor, nullptr);
    ASSERT_TRUE(world.Tap(floor->gameObject().Path() + "/ui_menu_1/ui_menu"));
    ASSERT_TRUE(Opened(world, "ui_popup_cookmenuinfo")) << "the ground floor's first menu opens its popup";
    world.RunFrames(30);
    Look(world, "menuinfo");
    world.Back();
    ASSERT_TRUE(Closed(world));

    ASSERT_TRUE(world.Tap("UI Root/BotPanel/LobbyIcons/ItemShop"));
    ASSERT_TRUE(Opened(world, UIPopupShop::kTag));
    UIPopupBase* shop = UIPopupBase::GetPopupTagName(UIPopupShop::kTag);
    ASSERT_TRUE(world.Tap(shop->gameObject().Path() + "/Bg/ItemBtnObj/ItemBtn"));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupShop::ShopKind() == SHOP_KIND::ITEM; }, 60));
    world.RunFrames(30);
    Look(world, "shop");
    for (const std::string& fault : ShopRowFaults(*shop)) ADD_FAILURE() << "shop: " << fault;
    engine::Transform* free =
        shop->transform().Find("Bg/ItemShop/ItemScrollObj/ScrollView/Grid/FreeBlueStar/Button1/Label");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->gameObject().GetComponent<engine::UILabel>()->text(), app_data::GameText("free"))
        << "the free blue stars' button speaks the chosen language";
    world.Back();
    ASSERT_TRUE(Closed(world));

    ASSERT_TRUE(world.Tap("UI Root/BotPanel/LobbyIcons/Setting"));
    ASSERT_TRUE(Opened(world, UIPopupConfig::kTag));
    world.RunFrames(30);
    Look(world, "settings");
}

INSTANTIATE_TEST_SUITE_P(Chosen, Languages, test::ShippedLanguages(), test::LanguageName);

}  // namespace
