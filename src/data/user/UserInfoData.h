#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/user/UserCookData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "data/user/UserWeekendEvent.h"
#include "framework/serial/JsonHelper.h"

// The root of the saved user records: stored under "UserInfo" and uploaded as the cloud save. Every sub-record
// may be absent (a stored null, or not yet created); the migration of each load creates what the game needs.
struct UserInfoData {
    VT_JSON_RECORD(UserInfoData);

    // The version written into new records.
    static constexpr std::string_view kAppBuildVersion = "1.4.8";

    std::string uid;      // "yyMMddHHmmss" of the local creation time and three random digits
    std::string version;  // application version at creation
    std::optional<UserItemData> item;
    std::optional<UserOptionData> option;
    std::optional<UserPlayData> playData;
    std::optional<UserCookData> cookData;
    std::optional<UserMainMissionData> mainMission;
    std::optional<UserDailyMissionData> dailyMission;
    std::optional<UserEventData> eventData;
    std::optional<UserLuckyCardData> luckyCard;
    std::optional<UserWeekendEvent> weekendEvent = UserWeekendEvent{};
    std::optional<UserLuckySpin> luckySpin = UserLuckySpin{};
    std::optional<UserResManager> resManager = UserResManager{};
    std::optional<AppsFlyerEvent_tarvell> appsFlyerEvent = AppsFlyerEvent_tarvell{};

    // A new user id from the local clock and engine::Random, e.g. "260302100000042".
    static std::string CreateUserID();
    // `version` as dotted numbers; empty when it does not parse.
    std::vector<int> GetVersion() const;
    // Brings a loaded or downloaded tree up to date in place; run after every load and download. Answers true.
    // Stored values the game cannot use are brought to valid ones (valid values stay as they are): a missing
    // wallet or option record becomes the new user's, an unknown language `deviceLanguage`, an unknown draw
    // mode or stock side the new user's, negative amounts 0, an equipped deck or table that is not owned or
    // does not exist the first owned one (deck or table 1 when none is), an empty or malformed uid a new one.
    bool VersionCheck(const GuestExists& isKnownGuest = {}, AppLanguage deviceLanguage = AppLanguage::ENG);
};
