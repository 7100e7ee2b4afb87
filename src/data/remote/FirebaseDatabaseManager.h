#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/remote/CRecieveItem.h"
#include "data/remote/RemoteConfigRecords.h"
#include "data/remote/WeekendEventRate.h"
#include "framework/core/SceneSingleton.h"

namespace platform {
class DataSnapshot;
class RealtimeDatabase;
struct ChildEvent;
struct ReadResult;
}  // namespace platform

// What the remote values are pushed into besides the tables, in rooms above this one. Empty ones do nothing.
struct RemoteConfigHooks {
    // CardManager::RefreshScoreData: the card engine takes the five score steps.
    std::function<void()> refreshScoreData;
    // UIVellotide::RefreshCookStoreTime, when the tower view exists: the store timers redraw.
    std::function<void()> refreshCookStoreTime;
};

// The game's tunable numbers with their compiled-in defaults, overwritten once per start from the remote
// configuration tree "ConfigData" of the realtime database (platform::RealtimeDatabase): prices, rewards, score
// steps, ad timings, bonus tables, restaurant settings, weekend-event rates and the mailbox. The values are
// members that the game reads directly; only the read writes them, and only on the frame loop: the database
// client's completion and change events are posted to an inbox that Update drains.
//
// Every number is held to a plausible range as it is read (RemoteConfigRanges.h); lists are bounded in length too,
// but may be shorter than the tables they apply to: readers check bounds.
class FirebaseDatabaseManager : public SceneSingleton<FirebaseDatabaseManager> {
public:
    static inline RemoteConfigHooks hooks;
    // The platform branch of the tree.
    static constexpr std::string_view _os = "AOS";
    static constexpr std::string_view kConfigNode = "ConfigData";

    void Init() override;
    // Once the network is reachable: gives the client its address (setting "services.realtimeDatabaseUrl") and
    // takes the database root (InitializeFirebase).
    void FirebaseDataInit();
    // Takes the client as the root once the platform services' dependency check has completed.
    void InitializeFirebase();
    // Starts the read of the tree; _getConfigData turns true when it has ended, whatever the outcome.
    void GetConfigData();
    // The read's completion (on the frame loop, from the inbox).
    void OnConfigData(const platform::ReadResult& result);
    // Pushes the table-changing values into DataManager and the card engine (StageManager's PREPLAY).
    void RefreshData();
    // The watch on ConfigData/COMMON: a new "WEEKENDEVENTRATE" replaces the rate; nothing else is re-read.
    void ConfigCommonChildChanged(const platform::ChildEvent& change);

    // The sum of every valid mail, or std::nullopt. Marks the mails claimed (UserSystemData::mailBoxId, saved at
    // once) before the player takes anything.
    std::optional<CRecieveItem> CheckMailBox();
    // Whether the lucky card runs today (local day of week, Sunday 0).
    bool CheckLuckyCardEnable() const;
    int GetWinsinarowKeepStarCount() const { return _winsInaRowKeep.GetStartValue(); }
    int KeepWinsInarowPrice() const { return _winsInarowPrice; }

    void Update() override;
    void OnDestroy() override;

    // ---- The platform branch ----
    std::string _marketUrl;  // setting "links.market" until read
    std::array<int, 3> _gameCountFullBanner = {5, 4, 3};
    std::string _quenmarkPage;  // setting "links.moreGamesPage" until read
    std::optional<std::string> AppVersion;

    // ---- COMMON: scalars ----
    int _dailyMissionRewardCount = 5;
    int _dailyMissionStarCount = 5;
    int _winsInARowRewardCount = 10;
    // The score steps.
    int _coin1 = 2;   // a card turned or a column emptied
    int _coin2 = 5;   // a card up to a foundation
    int _coin3 = 1;   // a card down from the waste
    int _coin4 = -3;  // a pass through the stock
    int _coin5 = 7;   // a combo completed
    int _ultimateBlueStar = 100;
    int _specialBlueStar = 50;
    int _cardPackageBlueStar = 70;
    int _blueStarCost = 5;
    int _blueStarRefund = 2;
    int _freeBlueStarRewardCount = 5;
    int _freeBlueStarAdsCount = 5;
    int _resultBluestarBonus = 1;
    int _bravikTime = 10;  // minutes of one restaurant-manager hire
    float _threeCardBonus = 0.5f;
    int _firstItemCount = 5;
    std::array<int, 5> _dailyRewardCoin = {300, 500, 700, 900, 1500};
    std::array<float, 3> _balloonAppearTime = {90, 90, 90};
    float _balloonFirstAppearTime = 45;
    float _balloonStayTime = 15;
    int _balloonCount = 2;
    int _cardShopOpen = 3;
    int _cardCollectBonus = 50;
    int _matchHintCount = 5;
    std::string _fbShareUrl;  // setting "links.shareVideo" until read
    bool _mailBoxesCheck = false;
    float _fullBannerDelay = 15;

    // ---- COMMON: structured (std::nullopt: not read) ----
    std::optional<std::vector<int>> _menuPrice;                        // by menu position in the menu table
    std::optional<std::vector<int>> _cardDeckPrice;                    // element i for deck sid i + 1
    std::optional<std::vector<int>> _cardDeckCoinBonus;                // element i for deck sid i + 1
    std::optional<std::vector<RESTAURANT_CONFIG>> _restaurantConfig;   // by store position
    std::optional<std::vector<std::vector<CRibbonData>>> _ribbonData;  // by store sid from 0, then level
    std::vector<int> _timeBonusMin = {2000, 800, 350, 150, 60, 25};
    std::vector<float> _timeBonusPercent = {0.85f, 0.85f, 0.85f, 0.85f, 0.85f, 0.85f};
    std::optional<std::vector<std::string>> _dailyMission;          // per mission row: its level targets, "3,5,7,10"
    std::vector<bool> _luckyCardDay = std::vector<bool>(7, false);  // by day of week, Sunday 0
    std::optional<DBLuckySetting> _luckySetting;
    WeekendEventRate _weekendEventRate;

    // ---- Compiled in ----
    CWinsInaRowKeep _winsInaRowKeep;
    int _winsInarowPrice = 0;

    // ---- The read ----
    bool _getConfigData = false;           // the read has finished, failed or was skipped
    bool _successGetFirebaseData = false;  // the last read did not fail
    bool isCompleteGetConfig = false;      // a read result arrived without failure
    std::function<void()> onCompleteConfigData;
    bool _isInit = false;
    bool _isEventAdded = false;  // the watch on COMMON is registered
    std::optional<std::vector<MailBox>> _mailBoxes;

    struct Inbox;

private:
    // Reads the tree's values in their fixed order; false at the first that is missing or does not convert.
    bool ReadValues(const platform::DataSnapshot& config);
    // A rate whose numbers lie outside their ranges is not taken (logged, the rate in force stays).
    void TakeWeekendEventRate(std::string_view path, WeekendEventRate rate);
    void AddCommonWatch();
    void DrainInbox();

    std::shared_ptr<platform::RealtimeDatabase> _root;
    int _commonWatch = 0;
    std::shared_ptr<Inbox> _inbox;
};
