#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/app/AppEnums.h"
#include "data/app/AppItemRecords.h"
#include "data/app/AppServices.h"
#include "data/saves/UserStore.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserSystemData.h"
#include "engine/objects/Ref.h"
#include "engine/timing/Clock.h"
#include "framework/core/SceneSingleton.h"
#include "platform/ShareSheet.h"

class StageManager;
class UIPopupBase;
struct ExportCardDeck;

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
    // The stored records were deleted in this run: nothing saves or uploads them again before the restart.
    bool IsUserDataDeleted() const { return _userDataDeleted; }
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
    // The busy indicator while it is open (it enters itself here when it opens); null otherwise.
    engine::Ref<UIPopupBase> popupProgress;
    float ProgressAlpha() const;
    void SetProgressAlpha(float alpha);

    void OpenNoAds(NOADS_CALL_FROM where);
    void ShareScreenshot(SHARE_KIND shard, const platform::SharePicture& screenshot, SHARE_CALL call,
                         std::function<void(bool)> onComplete);

    // One local notification per restaurant reward that is still more than 10 s away.
    void RegisterNotification();
    void OnApplicationFocus(bool hasFocus) override;
    // A quit without a focus loss first (a desktop close) schedules the notifications a focus loss would.
    void OnApplicationQuit() override;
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

    // ---- Wallet, items, ownership, options and statistics. None of them saves unless it says so: the caller
    // saves the user info after its change. Without the record an operation changes nothing and answers 0, false,
    // -1 or empty. ----

    // Coins of the current theme (negative to spend); the amounts are not bounded, the caller tests the balance.
    // With is_event the matching application event is raised.
    void SetCoinAdd(int coin, bool is_event);
    void SetStarAdd(int star, bool is_event);
    void SetBlueStarAdd(int blueStar, bool is_event);
    void SetHintItem(int count);
    void SetUndoItem(int count);
    void SetShuffleItem(int count);
    void SetMagicItem(int count);
    int GetCoinTheme();
    // The base theme's coins plus the cost of every cleared base menu, computed once and then kept up by the adds.
    int GetTotalCoin();
    // The cost of the cleared menus with ids up to 9999 (the base theme's).
    int GetClearMenuTotalCost();

    int OwnCardCount();
    int OwnTableCount();
    bool IsOwnCard(int id);
    bool IsOwnTable(int id);
    // Gains the deck (decks 12 and 25 bring tables 7 and 14), counts the main mission and sends the attribution
    // event; owned or not it then recomputes the menu discount and collects the guests it completes (which saves).
    // True when the deck was newly gained.
    bool PurchaseCardDeckId(int id, bool isSound);
    // True when the table was newly gained.
    bool PurchaseTableId(int id, bool isSound);
    // Equips with the equip sound; decks 12 and 25 also equip tables 7 and 14 and refresh the card table.
    void SetEquipCardDeckId(int id);
    void SetEquipTableId(int id);
    // The owned decks of that buff kind; std::nullopt when there is none.
    std::optional<std::vector<ExportCardDeck*>> GetUserCardDeckBuffList(CARD_BUFF_KIND kind);
    // The menu discount from the owned decks' SALE_MENU buffs; also run when the data is loaded.
    void SetUserCardBuffData();
    // What the owned decks add to a result: the largest coin effect, the star and blue-star sums.
    ResultCoinStar GetResultCardEffect();

    // ---- New badges of the newest deck and table (integrity-checked "card_{0}" and "table_{0}": 0 new, 1 seen) ----
    // Seed the entries of the newest deck and table; run at every load.
    void SetNewCard();
    void SetNewTable();
    bool IsNewCard(int id);
    bool IsNewTable(int id);
    // Some table the shop lists still carries an unseen badge (ownership is not asked).
    bool IsNewTable();
    void ViewNewCard(int id);
    void ViewNewTable(int id);

    // ---- Guests ----
    // Collects every guest whose condition now holds; when any, counts them as new and saves. Answers the number.
    int GuestCollectAllCheck();
    // Feeds the counted guest conditions of that kind; saves when a counter grew. Answers the number grown.
    int GuestCollectEvent(GUEST_COLLECT collect_type, int param);
    void ResetGuestCollectAddCount() { userGuestCollectAddCount = 0; }
    int UserGuestCollectAddCount() const { return userGuestCollectAddCount; }

    // ---- Options ----
    void SetTutorialIndex();
    int GetTutorialIndex();
    void SetCardPos(CardPos pos);
    void SwitchGameMode(GameMode mode);
    void SetAutoDataSync(bool value);
    void SetLocalNoti(bool value);
    void SetConfirmPolicy();
    void SetNoAdsItem(bool value);
    void SetAdsSkipItem(bool value);
    void SetEventPackage3Item(bool value);
    void SetEventPackage4Item(bool value);
    void SetChristmasPackage1Item(bool value);
    void SetChristmasPackage2Item(bool value);
    void SwitchBgm();
    void SwitchEffect();
    void SwitchVoice();
    // The sound manager's user volumes from the three switches.
    void SetUserSoundVolume();

    // ---- Play data and statistics ----
    void SetDailyRewardTime(int64_t ticks);
    void SetReviewCoplete();
    void AddWinsinarowKeep();
    void InitWinsinarowKeep();
    // Counts a weekend event whose four prizes were all taken; saves.
    void SetAllClearWeekendEvent();
    // The streak, its main mission (category 0) and the day's wins-in-a-row point back to 0.
    void InitWinningStreak();
    // Adds to the streak and its main mission; a new best goes to the best-streak leaderboard.
    void SetWinningStreak(int count);
    // The gauge of the current streak over DataManager::_winningStreakRange.
    WINNINGSTREAK_DATA GetWinningStreakPercent();
    // The bonus percent of a streak value.
    static int GetNextWinningStreakBonus(int winningStreak);
    // A match whose deal has been laid out: the counters and today's bar of the play graph.
    void SetTotalGameCount();
    void SetGraphPlayCount();
    // Brings the play graph to the 7 local days ending today (the main scene prepares it before the lobby).
    void InitGraphData();
    // gameTime in seconds.
    void SetGameRecord(int gameTime, bool isWin);
    // Average won-match time in ticks; 0 without wins.
    int64_t GetAvgWinTime();
    // A new best coin result goes to the best-coin leaderboard.
    void SetBestCoinCount(int coin);
    // The day's reward coins by the highest unlocked restaurant.
    int GetDailyRewardCoin();
    // At most once a local day until the player answers; an opening saves the next day's time.
    bool CanOpenReview();
    // The coin sprite of the current theme for that place; empty for a theme without one.
    static std::string_view GetCoinSprNames(COIN_SPR_KIND kind);
    // The device's country asks for the consent dialog.
    bool IsOpenGdpr();
    // Replaces the user info by a cloud copy (nothing for null), keeping the purchases of either side; saves only
    // through the guest collection of a granted deck.
    void UserInfoLoadData(const UserInfoData* loaddata);

    // ---- Process ----
    // The engine's time scale (0 while paused).
    static void SetTimeScale(float scale);
    // The screen's diagonal from its size and density; 0 when the density is unknown.
    float DeviceDiagonalSizeInInches();
    // The match controller registers itself (and clears it when it goes).
    template <class Stage>
    void SetStageManager(Stage* stage) {
        _stageManager = engine::Ref<StageManager>(stage);
    }
    void SetStageManager(std::nullptr_t) { _stageManager.Reset(); }
    StageManager* GetStageManager() const { return _stageManager.Get(); }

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

    std::optional<UserInfoData> userInfo;
    std::optional<UserSystemData> userSystem;
    IFontLocale* font_locale = nullptr;
    bool show_progress = false;
    bool _isNewUserRecord = false;
    bool _userDataDeleted = false;
    int userGuestCollectAddCount = 0;
    engine::Ref<StageManager> _stageManager;
};
