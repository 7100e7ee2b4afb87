#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/app/AppEnums.h"
#include "data/tables/TableEnums.h"
#include "framework/sound/SoundClip.h"

namespace engine {
struct Texture;
}
struct UserInfoData;
// The attribution events; their table of names belongs to the attribution service.
enum class APPSFLYER_EVENT : int;

// What AppManager asks of the rooms above it (match flow, account and server, ads and platform services, popups)
// and of the localised fonts and the sound. Those rooms register their implementations here at start-up; until
// they do, each service answers as the desktop build does (see the defaults in AppServices.cpp).

// The match controller (StageManager) and its top bar (TopUI).
class IMatchFlow {
public:
    virtual ~IMatchFlow() = default;
    // StageManager::CheckBgCameraColor: the background colour of the current theme.
    virtual void CheckBgCameraColor() = 0;
    // Whether the scene has a top bar.
    virtual bool HasTopUI() const = 0;
    // TopUI::OnClickPause: pauses a running match (it ignores the press while cards move or a tutorial runs).
    virtual void OnClickPause() = 0;
};

// Sign-in state of the game services (SocialManager), the alternative sign-in and the social network
// (FacebookManager), and the cloud upload of the game server (NetworkManager).
class IAccountServices {
public:
    virtual ~IAccountServices() = default;
    // NetworkManager::UseInfoUpload: sends the tree as the user data of account user_id. onComplete gets the
    // server's result code (0 success) exactly once, whether the call succeeded or not.
    virtual void UseInfoUpload(const std::string& user_id, const UserInfoData& userinfo,
                               std::function<void(int code)> onComplete) = 0;

    virtual bool IsLogin() const = 0;
    virtual std::string UserID() const = 0;
    virtual bool IsAppleLogin() const = 0;
    virtual std::string AppleUserID() const = 0;
    virtual bool IsFacebookLogedIn() const = 0;
    virtual std::string FacebookUserId() const = 0;

    // SocialManager::ReportScore: posts the score to the game-services leaderboard; signed out or offline it sends
    // nothing, and the outcome is never reported back.
    virtual void ReportScore(int64_t /*score*/, const std::string& /*leaderBoardId*/) {}
};

// The picture a share sends.
using SharePicture = std::shared_ptr<const engine::Texture>;
// (success, code, error): code 1 means the target app is not installed.
using ShareAction = std::function<void(bool success, int code, const std::string& error)>;

// Analytics, local notifications, sharing, advertising state and reachability.
class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;
    // FireBaseAnalyticsManager::_isNewUser: the analytics start-up signs the player up once when it is set.
    virtual void SetNewUser(bool isNewUser) = 0;

    // LocalNotiManager: a notification due `time` seconds from now under the id.
    virtual void SetLocalNotification(const std::string& title, const std::string& message, int time, int localNotiID,
                                      bool isSilent) = 0;
    virtual void CancelAllNotification() = 0;

    // ShareManager: without the target app the action gets (false, 1, "") at once.
    virtual void TwitterShare(const std::string& title, const std::string& content, const SharePicture& picture,
                              ShareAction action, SHARE_CALL shareCall) = 0;
    virtual void FacebookShare(const std::string& title, const std::string& content, const SharePicture& picture,
                               ShareAction action, SHARE_CALL shareCall) = 0;
    virtual void InstarShare(const SharePicture& picture, const std::string& content, ShareAction action,
                             SHARE_CALL shareCall) = 0;

    // AdsManager::_isAdShow: a full-screen advertisement took the focus since the last resume.
    virtual bool IsAdShow() const = 0;
    virtual void ClearAdShow() = 0;

    // The device reaches the internet by carrier data or by local network.
    virtual bool IsNetworkReachable() const = 0;

    // AppsFlyerManager::SendEvent: the attribution event with the single parameter "af_param_1" = "1"; an event
    // without a name in the attribution table sends nothing.
    virtual void SendAttributionEvent(APPSFLYER_EVENT /*event*/) {}
    // Physical pixels per inch of the screen; 0 when unknown.
    virtual float ScreenDpi() const { return 0; }
};

// The popup stack, as far as AppManager opens popups itself.
class IPopupService {
public:
    virtual ~IPopupService() = default;
    // The common message box with one OK button that closes it. Texts are already localised.
    virtual void OpenMessageOk(const std::string& title, const std::string& text, bool tweenOpen) = 0;

    // The busy popup "ui_popup_progress".
    virtual bool IsProgressOpen() const = 0;
    // Opens it without its opening animation.
    virtual void OpenProgress() = 0;
    // UIPopupProgress::StopLoading, then pops it.
    virtual void CloseProgress() = 0;
    // Background alpha of the open busy popup; 1 when none is open, and setting it then does nothing.
    virtual float ProgressAlpha() const = 0;
    virtual void SetProgressAlpha(float alpha) = 0;

    // "ui_popup_noads", placed for the feature (UIPopupNoads::Init); any of its buttons closes it.
    virtual void OpenNoAds(NOADS_CALL_FROM where) = 0;

    virtual bool IsPopupOpen() const = 0;
};

// The localised font set (UIFontLocale) and the labels that show game texts (UILocaleText).
class IFontLocale {
public:
    virtual ~IFontLocale() = default;
    virtual void SetChangeFont(AppLanguage language) = 0;
    // UILocaleText::OnAppFontChangeEvent: every localised label takes its text again.
    virtual void OnAppFontChangeEvent() = 0;
};

// The sound manager as AppManager uses it: the user volumes (0 or 1 from the player's switches) and effects.
class ISoundVolume {
public:
    virtual ~ISoundVolume() = default;
    virtual void SetUserVolumes(float music, float effect, float voice) = 0;
    // An effect at volume 1; by default through the running SoundManager.
    virtual void PlayEFT(SoundClip clip);
};

// The card table of the match (CardManager), as far as the wallet operations refresh it.
class ICardTable {
public:
    virtual ~ICardTable() = default;
    // CardManager::SwitchBgColor: re-applies the equipped table's look for the current theme.
    virtual void SwitchBgColor() = 0;
};

// The restaurant tower view of the lobby (UIVellotide), as the user records and AppManager read it. Without a tower
// view in the scene the default answers as an empty lobby: no next restaurant, no current floor or menu.
class ITowerView {
public:
    virtual ~ITowerView() = default;
    // UIVellotide::IsExistNextRestaurant: the current theme still has a restaurant to buy above the last cleared one.
    virtual bool IsExistNextRestaurant() const = 0;
    // The sid of UIVellotide::CurrentCookeStore, the top floor of the current theme; -1 when none.
    virtual int CurrentCookStoreId() const = 0;
    // UICookStore::CurrentCookMenuIndex of that floor: its highest unlocked menu; -1 when none.
    virtual int CurrentCookMenuIndex() const = 0;
    // The mid of UIVellotide::CurrentCookeMenu, the current restaurant's current menu; -1 when none.
    virtual int CurrentCookMenuId() const = 0;
    // UIVellotide::RefreshCookStoreTime: every floor's timed-reward widget from the store records.
    virtual void RefreshCookStoreTime() = 0;
    // UIVellotide::RefreshRibbon: every floor's ribbon plate, animated when is_ani.
    virtual void RefreshRibbon(bool is_ani) = 0;
};

// A local notification as the desktop service records it.
struct ScheduledNotification {
    std::string title;
    std::string message;
    int time = 0;
    int localNotiID = 0;
    bool isSilent = false;
};

// The desktop facts: no analytics or attribution sink of its own (the flag is kept), notifications recorded in
// memory, no share target, no advertisement, the network reachable only when the setting "network.reachable" says
// so, and a screen of 96 pixels per inch.
class DesktopPlatformServices : public IPlatformServices {
public:
    void SetNewUser(bool isNewUser) override { newUser = isNewUser; }
    void SetLocalNotification(const std::string& title, const std::string& message, int time, int localNotiID,
                              bool isSilent) override;
    void CancelAllNotification() override { scheduled.clear(); }
    void TwitterShare(const std::string& title, const std::string& content, const SharePicture& picture,
                      ShareAction action, SHARE_CALL shareCall) override;
    void FacebookShare(const std::string& title, const std::string& content, const SharePicture& picture,
                       ShareAction action, SHARE_CALL shareCall) override;
    void InstarShare(const SharePicture& picture, const std::string& content, ShareAction action,
                     SHARE_CALL shareCall) override;
    bool IsAdShow() const override { return false; }
    void ClearAdShow() override {}
    bool IsNetworkReachable() const override;
    float ScreenDpi() const override { return 96.0f; }

    bool newUser = false;
    std::vector<ScheduledNotification> scheduled;  // by id; a new one under a used id replaces it
};

// The registry. Setting null puts the default back; the font table and the sound have none (absent).
// The tower room registers its view with SetTower when the view awakes and clears it when the view goes.
class AppServices {
public:
    static IMatchFlow& MatchFlow();
    static void SetMatchFlow(std::shared_ptr<IMatchFlow> service);
    static IAccountServices& Accounts();
    static void SetAccounts(std::shared_ptr<IAccountServices> service);
    static IPlatformServices& Platform();
    static void SetPlatform(std::shared_ptr<IPlatformServices> service);
    static IPopupService& Popups();
    static void SetPopups(std::shared_ptr<IPopupService> service);
    static IFontLocale* FontLocale();
    static void SetFontLocale(std::shared_ptr<IFontLocale> service);
    static ISoundVolume* Sound();
    static void SetSound(std::shared_ptr<ISoundVolume> service);
    static ICardTable& CardTable();
    static void SetCardTable(std::shared_ptr<ICardTable> service);
    static ITowerView& Tower();
    static void SetTower(std::shared_ptr<ITowerView> service);

    // Every service back to its default (a new run, or between tests).
    static void Reset();
};
