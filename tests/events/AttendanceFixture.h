#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakePopupOpeners.h"
#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Clock.h"
#include "events/attendance/UIPopupAttendance.h"
#include "events/missions/MissionOpener.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"

namespace test {

// The family's opener with a gift popup that stays open until closed, so that a test holds it open.
class HeldGiftOpener : public MissionOpener {
public:
    UIPopupBase* OpenGift(const CRecieveItem&) override { return FakePopupOpeners::BarePopup("ui_popup_pushmessage"); }
};

// A returning player in the lobby, its queue done, on the fake clock; helpers to open the attendance board and tap
// in it.
class AttendanceBoard : public ::testing::Test {
protected:
    static constexpr const char* kGiftTag = "ui_popup_pushmessage";

    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
        world().RunFrames(30);
    }
    void TearDown() override { PopupOpeners::SetMissions(std::make_shared<MissionOpener>()); }

    TestWorld& world() { return game.world(); }
    static AppManager& app() { return *AppManager::Existing(); }
    static UserEventData& event() { return *app().UserEvent(); }
    static UserItemData& items() { return *app().UserItem(); }

    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        world().clock().SetLocal(engine::MakeTicks(year, month, day, hour, minute, second));
    }
    // `taken` days of group 1 claimed, the last on the day before the clock's.
    void TakenBeforeToday(int taken) {
        event().attendGroupID = 1;
        event().SetAttendCountOn(taken, UserEventData::LocalDate(AppManager::Now()) - 1);
        app().UserInfoSave();
    }

    UIPopupAttendance* Open() {
        UIPopupBase* popup = PopupOpeners::Missions().OpenAttendance();
        if (!popup) return nullptr;
        popup->onPopupMessage = [this](UIPopupBase* p) {
            closedWith = p->popupParam;
            UIPopupBase::Pop(p);
        };
        world().RunFrames(30);  // its opening
        return dynamic_cast<UIPopupAttendance*>(popup);
    }
    static UIPopupAttendance* Board() {
        return dynamic_cast<UIPopupAttendance*>(UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag));
    }
    static UIPopupBase* Gift() { return UIPopupBase::GetPopupTagName(kGiftTag); }
    // Runs the gift popup's opening out (it takes no key nor tap before).
    bool GiftOpened() {
        world().RunFrames(1);  // its opening starts on its first frame
        return world().RunUntil([] { return Gift() && Gift()->IsCanTouch(); }, 100);
    }
    bool TapIn(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return driver.TapObject(t ? &t->gameObject() : nullptr);
    }
    bool Claim(UIPopupAttendance* board) { return TapIn(board, "ui_bg/btn_reward"); }
    static bool CloseShown(UIPopupAttendance* board) {
        engine::Transform* t = board ? board->transform().Find("ui_bg/btn_close") : nullptr;
        return t && t->gameObject().activeSelf();
    }
    // Runs the claim's animation out; with a held gift popup, until it shows.
    bool RunClaim(UIPopupAttendance* board) {
        return world().RunUntil([board] { return Gift() || (board && !board->CanClaim() && CloseShown(board)); }, 300);
    }

    GameLaunch game;
    TowerDriver driver{game};
    UIPopupBase::PopupParameter closedWith;
};

}  // namespace test
