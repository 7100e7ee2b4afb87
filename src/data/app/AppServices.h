#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/app/AppEnums.h"
#include "data/app/AttributionEvents.h"
#include "data/tables/TableEnums.h"
#include "framework/sound/SoundClip.h"
#include "platform/ShareSheet.h"

struct UserInfoData;

// What AppManager asks of the rooms above it (match flow, account and server, analytics and attribution, popups,
// the tower and the card table) and of the localised fonts and the sound. Those rooms register their
// implementations here at start-up; until they do, each answers as an empty scene does (see the defaults in
// AppServices.cpp). The outside world (notifications, sharing, ads, reachability, attribution sink, device) is
// not here: it lives behind the interfaces of src/platform.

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
// (FacebookManager).
class ISignInServices {
public:
    virtual ~ISignInServices() = default;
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

// The cloud upload of the game server (NetworkManager).
class ICloudUpload {
public:
    virtual ~ICloudUpload() = default;
    // NetworkManager::UseInfoUpload: sends the tree as the user data of account user_id. onComplete gets the
    // server's result code (0 success) exactly once, whether the call succeeded or not.
    virtual void UseInfoUpload(const std::string& user_id, const UserInfoData& userinfo,
                               std::function<void(int code)> onComplete) = 0;
};

// Sharing a picture to a social app (ShareManager), as AppManager::ShareScreenshot starts it.
class IShareService {
public:
    virtual ~IShareService() = default;
    // Shares the picture from the screen shareCall to the app of kind; action gets (success, code, error) once the
    // sheet is done, at once with (false, platform::ShareSheet::kNotInstalled, "") when the app is missing. The
    // default goes straight to the share sheet and credits no mission.
    virtual void Share(SHARE_KIND kind, const std::string& title, const std::string& content,
                       const platform::SharePicture& picture, platform::ShareAction action, SHARE_CALL shareCall);
};

// One service that answers both seams (a test's stand-in, or a platform whose sign-in is its server's).
class IAccountServices : public ISignInServices, public ICloudUpload {};

// The analytics manager (FireBaseAnalyticsManager), as far as AppManager starts it.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    // FireBaseAnalyticsManager::_isNewUser: the analytics start-up signs the player up once when it is set.
    virtual void SetNewUser(bool isNewUser) = 0;
};

// The attribution table of the attribution manager (AppsFlyerManager): the event name of a member; empty for a
// member without one.
using AttributionEventNames = std::function<std::string(APPSFLYER_EVENT)>;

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

    // "ui_popup_noads", placed for the feature (UIPopupNoads::Init); it closes itself.
    virtual void OpenNoAds(NOADS_CALL_FROM where) = 0;

    virtual bool IsPopupOpen() const = 0;
};

// The focus flag of the ads manager (AdsManager::_isAdShow): an advertisement was put on screen since the last
// clear, so the focus it took is no reason to pause the match. Without an ads manager no advertisement was shown.
class IAdsFocus {
public:
    virtual ~IAdsFocus() = default;
    virtual bool IsAdShow() const = 0;
    virtual void ClearAdShow() = 0;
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

// The registry. Setting null puts the default back; the font table and the sound have none (absent).
// The tower room registers its view with SetTower when the view awakes and clears it when the view goes.
class AppServices {
public:
    static IMatchFlow& MatchFlow();
    static void SetMatchFlow(std::shared_ptr<IMatchFlow> service);
    // The sign-in and the cloud upload are set apart, so that registering one never replaces the other.
    static ISignInServices& SignIn();
    static void SetSignIn(std::shared_ptr<ISignInServices> service);
    static ICloudUpload& CloudUpload();
    static void SetCloudUpload(std::shared_ptr<ICloudUpload> service);
    // Registers one service for both seams.
    static void SetAccounts(const std::shared_ptr<IAccountServices>& service);
    static IShareService& Share();
    static void SetShare(std::shared_ptr<IShareService> service);
    static IAnalyticsManager& Analytics();
    static void SetAnalytics(std::shared_ptr<IAnalyticsManager> service);
    static void SetAttributionEventNames(AttributionEventNames names);
    // AppsFlyerManager::SendEvent: the event under its table name with the single value "af_param_1" = "1",
    // through the attribution service (platform::Attribution); an event without a name sends nothing.
    static void SendAttributionEvent(APPSFLYER_EVENT event);
    static IPopupService& Popups();
    static void SetPopups(std::shared_ptr<IPopupService> service);
    static IAdsFocus& AdsFocus();
    static void SetAdsFocus(std::shared_ptr<IAdsFocus> service);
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
