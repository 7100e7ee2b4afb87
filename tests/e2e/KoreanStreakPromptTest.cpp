// The keep-streak question in Korean, as a player with a streak meets it from the bottom bar's new game: its text
// names the button with the particle that fits, and every line of every label on it breaks between words.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "GameLaunch.h"
#include "KeepStreakPrompt.h"
#include "Screenshot.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"

namespace {

// Where a printed line starts inside a word of its text: each line of the layout is matched against the label's
// text (without its markup), and what lies between two lines must be a space or a line break. A word that alone
// is wider than the line may be cut; the layout says so.
std::vector<std::string> LinesStartingMidWord(engine::UILabel& label) {
    std::vector<std::string> faults;
    const engine::TextLayout& layout = label.layout();
    if (layout.wordsCut) return {"\"" + label.text() + "\" cuts a word wider than its line"};
    const std::string text = engine::StripMarkup(label.text());
    std::vector<std::string> lines;
    std::string_view rest = layout.wrappedText;
    for (std::size_t at; (at = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(at + 1))
        lines.emplace_back(rest.substr(0, at));
    lines.emplace_back(rest);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (text.compare(pos, lines[i].size(), lines[i]) != 0) {
            faults.push_back("\"" + label.text() + "\": line " + std::to_string(i + 1) + " \"" + lines[i] +
                             "\" is not the text's next part");
            return faults;
        }
        pos += lines[i].size();
        if (i + 1 == lines.size()) break;
        bool divided = false;
        while (pos < text.size()) {
            std::size_t next = pos;
            const char32_t ch = engine::NextCodePoint(text, next);
            if (ch != '\n' && ch != '\r' && ch != '\t' && !engine::IsBreakingSpace(ch)) break;
            divided = true;
            pos = next;
        }
        if (!divided)
            faults.push_back("\"" + label.text() + "\": line " + std::to_string(i + 2) + " \"" + lines[i + 1] +
                             "\" starts inside a word");
    }
    return faults;
}

class KoreanStreakPrompt : public ::testing::Test {
protected:
    void TearDown() override { AppManager::SetLanguage(AppLanguage::ENG); }
    test::TestWorld& world() { return game.world(); }

    test::GameLaunch game;
};

TEST_F(KoreanStreakPrompt, NamesTheButtonWithOneParticleAndBreaksItsLinesBetweenWords) {
    game.LaunchReturningPlayer();
    AppManager* app = AppManager::Existing();
    ASSERT_TRUE(app && app->UserOption() && app->UserPlay() && app->UserItem());
    app->UserOption()->language = AppLanguage::KOR;
    app->UserPlay()->winningStreak = 7;
    app->UserItem()->star = 1000;
    app->UserInfoSave();
    AppManager::SetLanguage(AppLanguage::KOR);
    UIPopupBase* ask = nullptr;
    ASSERT_NO_FATAL_FAILURE(test::OpenKeepStreakPrompt(game, ask));
    test::SaveScreenshot(world(), "ko_keep_streak.png");

    engine::GameObject* infoObject = engine::GameObject::Find(ask->gameObject().Path() + "/ui_bg/info");
    ASSERT_NE(infoObject, nullptr);
    auto* info = infoObject->GetComponent<engine::UILabel>();
    ASSERT_NE(info, nullptr);
    const std::string newGame = DataManager::Existing()->GetGameText("newgame");
    EXPECT_EQ(newGame, "새 게임");
    EXPECT_NE(info->text().find("'" + newGame + "' 버튼을"), std::string::npos) << info->text();
    for (const char* both : {"(를)", "(을)", "(이)", "(가)", "(은)", "(는)", "(와)", "(과)", "(으)"})
        EXPECT_EQ(info->text().find(both), std::string::npos) << "both forms of a particle: " << info->text();
    EXPECT_GE(info->layout().lineCount(), 2) << "the question takes more than one line: its breaks are tested";

    int checked = 0;
    for (engine::UILabel* label : engine::World::Current().FindObjectsOfType<engine::UILabel>()) {
        if (!label->enabled() || !label->gameObject().activeInHierarchy() || label->text().empty()) continue;
        if (label->gameObject().Path().rfind(ask->gameObject().Path(), 0) != 0) continue;
        ++checked;
        EXPECT_TRUE(label->layout().fits) << label->gameObject().Path() << " \"" << label->text() << "\" is cut off";
        for (const std::string& fault : LinesStartingMidWord(*label))
            ADD_FAILURE() << label->gameObject().Path() << ": " << fault;
    }
    EXPECT_GE(checked, 4) << "the title, the question and both buttons' captions";
}

}  // namespace
