// The game in each language a player can choose: the lobby with both bars, a match with its item row and its
// new-game panel, the pause popup and the result screen after a win, each saved as lang_<code>_<screen>.png. On every
// screen each printed character has a glyph in the language's fonts, every label's text fits its rectangle at a
// readable size and the bottom bar's captions print at one size along their row.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Screenshot.h"
#include "ShippedLanguages.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupPause.h"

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

class Languages : public WonMatch, public ::testing::WithParamInterface<Language> {
protected:
    void TearDown() override {
        AppManager::SetLanguage(AppLanguage::ENG);
        WonMatch::TearDown();
    }

    std::set<std::string> _reported;  // a label that stays on several screens is told once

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

INSTANTIATE_TEST_SUITE_P(Chosen, Languages, test::ShippedLanguages(), test::LanguageName);

}  // namespace
