#pragma once
#include <string>

#include "data/app/AppEnums.h"
#include "framework/core/SceneSingleton.h"
#include "platform/ShareSheet.h"

// Shares a picture to one of three social apps through the device's share sheet and credits the daily share
// mission of the screen that shared.
class ShareManager : public SceneSingleton<ShareManager> {
public:
    // The text a share to Twitter carries: the download link (setting "share.downloadLink"), a line break and the
    // content.
    static constexpr const char* kTwitterText = "Download : {0}\n{1}";

    void Init() override {}
    void TwitterShare(const std::string& title, const std::string& content, const platform::SharePicture& picture,
                      platform::ShareAction callback, SHARE_CALL shareCall);
    // Facebook and Instagram carry the picture only.
    void FacebookShare(const std::string& title, const std::string& content, const platform::SharePicture& picture,
                       platform::ShareAction callback, SHARE_CALL shareCall);
    void InstarShare(const platform::SharePicture& picture, const std::string& content, platform::ShareAction callback,
                     SHARE_CALL shareCall);
    // INSTA, FACEBOOK, TWITTER: whether that app is installed; any other kind: true.
    static bool IsAppInstalled(SHARE_KIND kind);

private:
    void Share(SHARE_KIND kind, const std::string& text, const platform::SharePicture& picture,
               platform::ShareAction callback, SHARE_CALL shareCall);
    // The daily mission of the sharing screen counts one share: the menu, tower or statistics share; none for
    // the guest book.
    void DailyMissionShareCheck();

    platform::ShareAction _action;
    SHARE_CALL _shareCall = SHARE_CALL::MENU;
};
