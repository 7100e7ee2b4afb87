#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/user/UserEnums.h"
#include "framework/serial/JsonHelper.h"

// Device-side account state, stored under "UserSystem" and never uploaded.
struct UserSystemData {
    VT_JSON_RECORD(UserSystemData);

    PLATFORM_KIND syncPlatform = PLATFORM_KIND::NONE;  // account the cloud save is linked to
    std::string syncID;                                // user id of that account
    int mailBoxId = 0;                                 // highest mailbox id already claimed
    bool fbShare = false;                              // the social-page share offer was used
    bool isGpgsSingInNo = false;                       // game-services sign-in already offered once
    std::optional<std::vector<int>> showThemePopup;    // theme ids whose introduction was shown
    std::optional<std::vector<int>> newBgmList;        // music tracks already announced as new

    void SetMailBoxId(int id) { mailBoxId = id; }
    void SetFbShare(bool value) { fbShare = value; }
    void SetShowThemePopup(int themeId);
    bool IsShowThemePopup(int themeId);  // creates the list when absent
    void AddNewBgm(int id);
    bool IsAddedNewBgm(int id) const;
};
