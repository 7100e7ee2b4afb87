/*
 * Sends a picture to the share sheet for one social app and counts the share for the daily
 * missions. The public share methods only choose the text and then meet in Share, which stores the
 * callback and the sharing screen, checks that the app is installed, opens the sheet and credits
 * the mission. DailyMissionShareCheck reads the screen from _shareCall, so that field has to be
 * set before it runs. A share to an app that is not installed ends early, with a failed callback
 * and no credit.
 */
#include "services/ShareManager.h"

#include <optional>
#include <utility>

#include "data/app/AppManager.h"
#include "data/user/UserDailyMissionData.h"
#include "engine/system/Settings.h"
#include "framework/core/Culture.h"

namespace {

// Maps a kind to the sheet's target; nullopt marks a kind the sheet has no target for.
std::optional<platform::ShareTarget> TargetOf(SHARE_KIND kind) {
    switch (kind) {
        case SHARE_KIND::TWITTER:
            return platform::ShareTarget::Twitter;
        case SHARE_KIND::FACEBOOK:
            return platform::ShareTarget::Facebook;
        case SHARE_KIND::INSTA:
            return platform::ShareTarget::Instagram;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool ShareManager::IsAppInstalled(SHARE_KIND kind) {
    const std::optional<platform::ShareTarget> target = TargetOf(kind);
    // The test for an empty target comes first, so *target is read only when it holds a value.
    return !target || platform::ShareSheet::Current().IsInstalled(*target);
}

void ShareManager::TwitterShare(const std::string& /*title*/, const std::string& content,
                                const platform::SharePicture& picture, platform::ShareAction callback,
                                SHARE_CALL shareCall) {
    const std::string text = Format::Text(kTwitterText, {engine::Settings::GetString("share.downloadLink"), content});
    Share(SHARE_KIND::TWITTER, text, picture, std::move(callback), shareCall);
}

void ShareManager::FacebookShare(const std::string& /*title*/, const std::string& /*content*/,
                                 const platform::SharePicture& picture, platform::ShareAction callback,
                                 SHARE_CALL shareCall) {
    Share(SHARE_KIND::FACEBOOK, "", picture, std::move(callback), shareCall);
}

void ShareManager::InstarShare(const platform::SharePicture& picture, const std::string& /*content*/,
                               platform::ShareAction callback, SHARE_CALL shareCall) {
    Share(SHARE_KIND::INSTA, "", picture, std::move(callback), shareCall);
}

void ShareManager::Share(SHARE_KIND kind, const std::string& text, const platform::SharePicture& picture,
                         platform::ShareAction callback, SHARE_CALL shareCall) {
    _shareCall = shareCall;
    _action = std::move(callback);
    if (!IsAppInstalled(kind)) {
        // The exchange empties _action before the call, so a new share started from inside the
        // callback can store its own action without losing it afterwards.
        if (auto action = std::exchange(_action, nullptr)) action(false, platform::ShareSheet::kNotInstalled, "");
        return;
    }
    // The sheet reports its completion only; a failure inside it is never reported back.
    platform::ShareSheet::Current().Share(*TargetOf(kind), "", text, picture,
                                          [action = _action](bool success, int, const std::string&) {
                                              // The lambda holds its own copy of the callback, so
                                              // a later share that replaces _action does not take
                                              // over this one's result.
                                              if (success && action) action(true, 0, "");
                                          });
    // Counted as the share starts, whether the player then completes it or not.
    DailyMissionShareCheck();
}

void ShareManager::DailyMissionShareCheck() {
    // At most one of the three counts is 1: TOWER gives 0, 1, 0. A sum of 0 means the screen has
    // no share mission, and the user's data is left alone.
    const int menu = _shareCall == SHARE_CALL::MENU ? 1 : 0;
    const int tower = _shareCall == SHARE_CALL::TOWER ? 1 : 0;
    const int stat = _shareCall == SHARE_CALL::STAT ? 1 : 0;
    if (menu + tower + stat == 0) return;
    AppManager* app = AppManager::Existing();
    UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    // The user's data is saved only when the update answers true; daily being set also means that
    // app is not null.
    if (daily && daily->UpdateDailyMission2(0, 0, 0, menu, tower, stat, 0, 0, 0, 0)) app->UserInfoSave();
}
