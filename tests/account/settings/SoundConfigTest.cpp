// The sound popup's preview and playlist against the real game: what a preview does to the music switch in memory
// and in the store, and the select-all check against a stored playlist with ids the table lacks.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "WonMatch.h"
#include "account/settings/UIPopupSoundConfig.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportRecords.h"
#include "data/user/UserOptionData.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"

namespace {

bool StoredMusic() {
    const auto stored = UserStore::LoadUserInfo(AppLanguage::ENG).userInfo.option;
    return stored && stored->bgm;
}

class SoundConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        app = AppManager::Existing();
        option = app->UserOption();
    }

    UIPopupSoundConfig* Open() {
        auto* popup = dynamic_cast<UIPopupSoundConfig*>(UIPopupBase::Push(UIPopupSoundConfig::kTag));
        if (popup) popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        game.world().RunUntil([popup] { return popup->IsCanTouch(); }, 120);
        return popup;
    }

    test::GameLaunch game;
    AppManager* app = nullptr;
    UserOptionData* option = nullptr;
};

// Music off; a preview makes it audible without storing it; each way out leaves it off in memory and in the store.
TEST_F(SoundConfigTest, APreviewSwitchesMusicOnUnsavedAndEveryWayOutLeavesItOff) {
    enum class After { Stop, MusicTap, CloseButton, BackKey, RowCheckThenStop };
    for (After after : {After::Stop, After::MusicTap, After::CloseButton, After::BackKey, After::RowCheckThenStop}) {
        SCOPED_TRACE(int(after));
        option->bgm = false;
        app->UserInfoSave();
        UIPopupSoundConfig* popup = Open();
        ASSERT_NE(popup, nullptr);
        engine::Ref<UIPopupSoundConfig> ref(popup);

        popup->SetCurrentPlayBgm(2);
        EXPECT_EQ(popup->CurrentPlayBgm(), 2);
        EXPECT_TRUE(popup->PreviewHoldsMusic());
        EXPECT_EQ(SoundManager::Existing()->UserVolumeBGM(), 1.f) << "the preview is audible";
        EXPECT_FALSE(option->bgm) << "the player's switch is untouched";
        EXPECT_FALSE(StoredMusic()) << "and stores nothing";

        switch (after) {
            case After::Stop:
                popup->StopCurrentPlayBgm();
                break;
            case After::MusicTap:
                popup->OnClickBgm();
                break;
            case After::CloseButton:
                popup->OnClickClose();
                break;
            case After::BackKey:
                popup->OnKeyBack();
                break;
            case After::RowCheckThenStop:
                popup->SaveAsPlayerSet();  // what a row's check box saves meanwhile
                EXPECT_FALSE(StoredMusic());
                popup->StopCurrentPlayBgm();
                break;
        }
        const bool closing = after == After::CloseButton || after == After::BackKey;
        if (!closing) {
            EXPECT_FALSE(option->bgm);
            EXPECT_FALSE(popup->PreviewHoldsMusic());
            EXPECT_EQ(SoundManager::Existing()->UserVolumeBGM(), 0.f) << "the music is quiet again";
            EXPECT_FALSE(StoredMusic());
            popup->OnClickClose();
        }
        game.world().RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupSoundConfig::kTag) == nullptr; }, 120);
        EXPECT_FALSE(option->bgm) << "closing leaves the music off";
        EXPECT_FALSE(StoredMusic());
        // The settings popup came back; it is closed by its back key.
        UIPopupBase* settings = UIPopupBase::GetPopupTagName("ui_popup_config");
        ASSERT_NE(settings, nullptr);
        game.world().RunUntil([settings] { return settings->IsCanTouch(); }, 120);
        settings->OnKeyBack();
        ASSERT_TRUE(game.world().RunUntil([] { return UIPopupBase::PopupCount() == 0; }, 120));
    }
}

TEST_F(SoundConfigTest, ATrackWithoutAClipPreviewsNothing) {
    option->bgm = false;
    UIPopupSoundConfig* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (int id : {0, -1, 17, 1000}) {
        EXPECT_FALSE(UIPopupSoundConfig::TrackClip(id).has_value()) << id;
        popup->SetCurrentPlayBgm(id);
        EXPECT_EQ(popup->CurrentPlayBgm(), -1) << id;
        EXPECT_FALSE(option->bgm) << id;
    }
    EXPECT_EQ(UIPopupSoundConfig::TrackClip(1), SoundClip::BGM_1);
    EXPECT_EQ(UIPopupSoundConfig::TrackClip(16), SoundClip::BGM_16);
}

// A stored playlist as long as the table but with an id the table lacks is not the whole table: select-all adds
// the missing track, and a second tap empties the list.
TEST_F(SoundConfigTest, SelectAllCountsTheTablesTracksNotTheListsLength) {
    std::vector<int> ids;
    for (const ExportBgmList* row : DataManager::Existing()->GetBgmList()) ids.push_back(row->id);
    ASSERT_GE(ids.size(), 2u);
    std::vector<int> stored(ids.begin(), ids.end() - 1);
    stored.push_back(9999);
    option->bgmList = stored;
    EXPECT_FALSE(option->IsBgmSelectedAll());

    UIPopupSoundConfig* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsCheckAll());
    popup->OnClickSelectAll();
    EXPECT_TRUE(option->CheckBgmSelected(ids.back()));
    EXPECT_TRUE(popup->IsCheckAll());
    popup->OnClickSelectAll();
    EXPECT_TRUE(option->bgmList && option->bgmList->empty());
    EXPECT_FALSE(popup->IsCheckAll());
}

// Saves that have nothing to do with the sound popup (the focus-loss save, an automatic upload's save) may come
// while a preview plays; none of them stores the music on, so a kill then brings the game back with music off.
TEST(SoundConfigKill, ASaveDuringAPreviewStoresTheMusicAsThePlayerSetIt) {
    test::KillCopy copy;
    {
        test::GameLaunch game;
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        AppManager* app = AppManager::Existing();
        app->UserOption()->bgm = false;
        app->UserInfoSave();
        auto* popup = dynamic_cast<UIPopupSoundConfig*>(UIPopupBase::Push(UIPopupSoundConfig::kTag));
        ASSERT_NE(popup, nullptr);
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        ASSERT_TRUE(game.world().RunUntil([popup] { return popup->IsCanTouch(); }, 120));

        popup->SetCurrentPlayBgm(2);
        ASSERT_EQ(popup->CurrentPlayBgm(), 2);
        game.world().LoseFocus();
        game.world().RunFrames(2);
        app->UserInfoSave();
        EXPECT_FALSE(StoredMusic());
        copy.Take(game.world().prefsPath());
    }
    test::GameLaunch again;
    copy.Restore(again.world().prefsPath());
    again.LaunchReturningPlayer();
    ASSERT_NE(again.RunUntilStartTap(), nullptr);
    ASSERT_TRUE(AppManager::Existing()->UserOption());
    EXPECT_FALSE(AppManager::Existing()->UserOption()->bgm) << "the music comes back off";
}

}  // namespace
