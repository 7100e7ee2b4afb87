#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/AppEnums.h"
#include "data/AppServices.h"
#include "data/UserInfoData.h"
#include "data/UserStore.h"
#include "data/UserSystemData.h"
#include "engine/Clock.h"
#include "framework/SceneSingleton.h"

// State of the automatic cloud upload. One per manager; never saved.
struct AutoSyncFlag {
    // Saves and minutes that must pass between two uploads.
    static constexpr int DATA_SYNC_DIFF_COUNT = 7;
    static constexpr int AUTO_SYNC_DELAY_TIME = 3;

    bool isSyncing = false;
    int changeCount = 0;   // user-info saves since the manager started
    int syncCount = 0;     // changeCount when the last upload started
    int64_t syncTime = 0;  // UTC ticks when the last upload finished
};

// The first manager the game creates. It sets up the process (frame rate, culture, language), owns the two user
// trees and saves them on request, runs work queued from other threads on the frame loop, reacts to focus changes,
// restarts the game, broadcasts application events and drives the automatic cloud upload.
//
// Class values (the start time, the language, the action queue, the event subscribers) belong to the process and
// survive AppRestart; everything else is built again from the stores by the next instance.
class AppManager : public SceneSingleton<AppManager> {
public:
    using Action = std::function<void()>;
    using AppEventCallback = std::function<void(AppEventType)>;

    static constexpr std::string_view AppBuildVersion = UserStore::AppBuildVersion;
    // The update-thanks gift is due while the option currentUpdateIndex is below it.
    static constexpr int _currentAppUpdateIndex = 1;
    static constexpr bool IsLoadEditor = false;

    // Local ticks of the process's first Init.
    static inline int64_t AppStartTime = 0;
    static inline AppLanguage appLanguage = AppLanguage::KOR;
    // Index of the language into every text list.
    static inline int LanguageCode = 0;
    // Lower-case name of the language ("kor"); empty until the language first changes.
    static inline std::string LanguagePrefix;
    static inline bool IsEditMode = false;

    // ---- Start-up and records ----
    void Init() override;
    // True when no entry existed and a new user tree was made.
    bool UserInfoLoad();
    void UserSystemLoad();
    void UserInfoSave();
    void UserSystemSave();
    // Counts one change for the automatic upload without saving.
    void OnChangeUserData();
    // Removes both stored trees; with is_restart the game restarts without saving.
    void UserDataDelete(bool is_restart);
    // The device language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first set).
    static AppLanguage GetSystemLanguage();
    // The same for one locale name such as "zh_TW.UTF-8" or "de-DE".
    static AppLanguage LanguageOfLocale(std::string_view locale);
    // Whether this start made a new user tree (no entry existed).
    bool IsNewUserRecord() const { return _isNewUserRecord; }

    UserInfoData* UserInfo() { return userInfo ? &*userInfo : nullptr; }
    UserSystemData* UserSystem() { return userSystem ? &*userSystem : nullptr; }
    UserItemData* UserItem() { return Sub(&UserInfoData::item); }
    UserOptionData* UserOption() { return Sub(&UserInfoData::option); }
    UserPlayData* UserPlay() { return Sub(&UserInfoData::playData); }
    UserCookData* UserCook() { return Sub(&UserInfoData::cookData); }
    UserMainMissionData* UserMission() { return Sub(&UserInfoData::mainMission); }
    UserDailyMissionData* UserDailyMission() { return Sub(&UserInfoData::dailyMission); }
    UserEventData* UserEvent() { return Sub(&UserInfoData::eventData); }
    UserLuckyCardData* UserLuckyCard() { return Sub(&UserInfoData::luckyCard); }
    ::UserWeekendEvent* UserWeekendEvent() { return Sub(&UserInfoData::weekendEvent); }
    ::UserLuckySpin* UserLuckySpin() { return Sub(&UserInfoData::luckySpin); }
    ::UserResManager* UserResManager() { return Sub(&UserInfoData::resManager); }
    AppsFlyerEvent_tarvell* UserAppsFlyerEvent() { return Sub(&UserInfoData::appsFlyerEvent); }

    // The restaurant theme of the cook record (0 without one); setting it re-colours the match background.
    int ThemeID() const;
    void SetThemeID(int themeId);

    // Every game system reads the wall clock through these (engine::Clock, which tests replace).
    static engine::Ticks Now() { return engine::Clock::Current().NowLocal(); }
    static engine::Ticks NowUTC() { return engine::Clock::Current().NowUtc(); }

    // ---- Process ----
    // Saves when asked, unloads the game data, destroys this manager and the data manager and loads the intro scene.
    void AppRestart(bool is_save);
    // The same without saving and without unloading (after a cloud copy was stored).
    void ReloadUserDataSync();

    // Queues work for the frame loop; safe from any thread. The queue runs in order late in every frame.
    static void ActionPush(Action action);
    // Runs the queue until it is empty, including actions pushed while it runs.
    static void RunActions();

    // Subscribers of the application event; the answer is the token that removes the callback.
    static int AddAppEventCallabck(AppEventCallback callback);
    static void RemoveAppEventCallback(int token);
    static void AppEventMessage(AppEventType type);

    static AppLanguage Language() { return appLanguage; }
    // Nothing when equal to the current language; else switches language, culture and fonts and raises FontChange.
    static void SetLanguage(AppLanguage language);
    // The process culture from the user's language option.
    void SetCurrentCulture();
    static std::string_view CultureName(AppLanguage language);

    bool ShowProgress() const { return show_progress; }
    void SetShowProgress(bool value);
    float ProgressAlpha() const;
    void SetProgressAlpha(float alpha);

    void OpenNoAds(NOADS_CALL_FROM where);
    void ShareScreenshot(SHARE_KIND shard, const SharePicture& screenshot, SHARE_CALL call,
                         std::function<void(bool)> onComplete);

    // One local notification per restaurant reward that is still more than 10 s away.
    void RegisterNotification();
    void OnApplicationFocus(bool hasFocus) override;
    void OnPause();
    void OnResume();
    void LateUpdate() override;

    // ---- Cloud upload ----
    void AutoSyncUserDataProc(bool unsync_popup_show);
    bool IsDataSyncPlatformUsed() const;
    // True when cur_ver is a lower dotted version (2 to 4 numbers) than new_ver; false when either does not parse.
    static bool IsAppUpdateCheck(std::string_view cur_ver, std::string_view new_ver);
    static bool IsNetworkConnected();

    // Invariant-culture parsing; std::nullopt for text that does not parse.
    static std::optional<float> CultureNumericFloat(std::string_view text);
    static std::optional<int64_t> CultureNumericLong(std::string_view text);
    static std::optional<int> CultureNumericInt(std::string_view text);
    static std::optional<double> CultureNumericDouble(std::string_view text);
    static std::optional<engine::Ticks> CultureNumericDateTime(std::string_view text);
    // "<color=red>{0}</color>" for 0, blue for 1, green for 2; empty otherwise.
    static std::string GetDebugMessageWithColor(std::string_view text, int color);

    // ---- Plain setters ----
    void SetMarketUrl(std::string url) { MarketUrl = std::move(url); }
    void SetFirstCallLobby(bool value) { _isFirstCallLobby = value; }
    void SetFirstDailyMissionCall(bool value) { _isFirstCallDailyMission = value; }
    void SetCompleteDependency(bool value) { _isCompleteDependency = value; }
    void SetTestIphoneX(bool value) { _isIphoneX = value; }

    // ---- Called by the load (the rest of the wallet and option operations live beside them) ----
    // Seed the new-badge entries of the newest deck and table.
    void SetNewCard();
    void SetNewTable();
    // The sound manager's user volumes from the three switches; nothing without an option record.
    void SetUserSoundVolume();
    // The menu discount from the owned decks' SALE_MENU buffs.
    void SetUserCardBuffData();

    // Forgets the class values, as a new process starts (tests).
    static void ResetClassValues();

    // Engine seconds since start-up at Init.
    float AppRunningTime = 0;
    std::string MarketUrl;
    bool _isFirstCallLobby = false;
    bool _isFirstCallDailyMission = false;
    // Store links of the maker's other games (settings "links.moreGames.*").
    std::string _corvellumUrl, _flindleUrl, _tessalineUrl, _tilvana, _brindlecrest;
    bool _isIphoneX = false;
    bool IsCallWeekendEventInit = false;
    bool _isCompleteDependency = false;
    AutoSyncFlag autoSyncFlag;

    static constexpr int kNewestCardDeck = 38;
    static constexpr int kNewestTable = 16;

private:
    template <class Record>
    Record* Sub(std::optional<Record> UserInfoData::*member) {
        if (!userInfo) return nullptr;
        auto& sub = (*userInfo).*member;
        return sub ? &*sub : nullptr;
    }
    void InstallDataManagerHooks();
    static AppManager* Live();

    std::optional<UserInfoData> userInfo;
    std::optional<UserSystemData> userSystem;
    IFontLocale* font_locale = nullptr;
    bool show_progress = false;
    bool _isNewUserRecord = false;
};
