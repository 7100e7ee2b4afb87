#pragma once
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Clock.h"
#include "events/gifts/UIPopupPushMessage.h"
#include "events/missions/UIPopupMission.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"

namespace test {

// A returning player in the lobby, its queue done, on the fake clock at a chosen local time; helpers to set the
// day's missions and to tap inside the mission and gift popups.
class MissionPopups : public ::testing::Test {
protected:
    static constexpr const char* kMissionTag = "ui_popup_mission";
    static constexpr const char* kGiftTag = "ui_popup_pushmessage";

    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        world().RunFrames(30);
    }
    TestWorld& world() { return game.world(); }
    AppManager& app() { return *AppManager::Existing(); }
    UserDailyMissionData& daily() { return *app().UserDailyMission(); }
    UserItemData& items() { return *app().UserItem(); }

    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        world().clock().SetLocal(engine::MakeTicks(year, month, day, hour, minute, second));
    }

    // Today's missions drawn anew, then the first `done` of the three active ones complete; saved.
    void DayWithDone(int done) {
        daily()._dailyMissionTime = 0;
        daily().InitDailyMission();
        int left = done;
        for (int id = 0; id < DAILY_MISSION_COUNT && left > 0; ++id) {
            const auto kind = static_cast<DAILY_MISSION>(id);
            if (!daily().Active(kind)) continue;
            daily().Progress(kind) =
                kind == DAILY_MISSION::TIMEATTACK ? UserDailyMissionData::kTimeAttackWins : daily().Target(kind);
            --left;
        }
        app().UserInfoSave();
    }

    UIPopupMission* OpenMission(MISSION_KIND kind) {
        UIPopupBase* popup = PopupOpeners::Missions().OpenMission(kind, true);
        if (!popup) return nullptr;
        popup->onPopupMessage = [this](UIPopupBase* p) {
            lastClose = p->popupParam;
            UIPopupBase::Pop(p);
        };
        world().RunFrames(30);  // its opening
        return dynamic_cast<UIPopupMission*>(popup);
    }
    static UIPopupPushMessage* Gift() {
        return dynamic_cast<UIPopupPushMessage*>(UIPopupBase::GetPopupTagName(kGiftTag));
    }
    static bool IsOpen(const std::string& tag) { return UIPopupBase::GetPopupTagName(tag) != nullptr; }
    bool TapIn(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return driver.TapObject(t ? &t->gameObject() : nullptr);
    }
    // Confirms the gift popup by its button once it is open.
    bool ConfirmGift() {
        world().RunFrames(30);  // its opening
        if (!world().RunUntil([] { return Gift() && Gift()->IsCanTouch(); }, 100)) {
            ADD_FAILURE() << "the gift popup did not open";
            return false;
        }
        if (!TapIn(Gift(), "Bg/RewardBtn")) {
            ADD_FAILURE() << "its button takes no tap";
            return false;
        }
        return world().RunUntil([] { return !IsOpen(kGiftTag); }, 100);
    }

    GameLaunch game;
    TowerDriver driver{game};
    UIPopupBase::PopupParameter lastClose;
};

}  // namespace test
