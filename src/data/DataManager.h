#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cards/klondike/CompleteCardDeckList.h"
#include "data/DataRecords.h"
#include "data/ExportCookRecords.h"
#include "data/ExportRecords.h"
#include "data/ExportSkinRecords.h"
#include "engine/FrameTask.h"
#include "framework/OrderedMap.h"
#include "framework/SceneSingleton.h"

// What the loader needs from the player's state. AppManager fills these when it starts; an empty one does
// nothing, so the tables load (and tests run) without a player.
struct DataManagerHooks {
    // AppManager::SetUserCardBuffData: the menu discount from the owned decks; runs at the end of every LoadData.
    std::function<void()> setUserCardBuffData;
    // Whether the player's cook record exists, and UserCookData::IsMenuClear(mid) on it.
    std::function<bool()> hasUserCookData;
    std::function<bool(int mid)> isMenuClear;
    // UserOptionData::CheckBgmList on the player's options; runs once the music list is read or found missing.
    std::function<void()> checkBgmList;
};

// The read-only game data: every table shipped under "JsonData/", the texts, the links between restaurant records
// and the parsed preset deals. Loads once, in one frame, when first accessed (the intro scene waits for
// IsLoadedData). The containers are filled only by the loader; the lookups over them answer the rest of the game.
class DataManager : public SceneSingleton<DataManager> {
public:
    // The current language's index into every text list (AppLanguage); AppManager sets it with the language.
    static inline int LanguageCode = 0;
    static inline DataManagerHooks hooks;
    // The menu discount in percent, 0 to 100.
    static inline int CookMenuSalePercent = 0;

    void Init() override;

    // The loading task. It runs to its end in its first step.
    engine::FrameTask LoadData();
    // Empties every container (IsLoadedData stays as it is); the app's restart calls it before the managers go.
    void UnloadData();
    void ClearData() { IsLoadedData = false; }

    void LoadTextData();
    void UnloadTextData();
    void LoadCookData();
    void UnloadCookData();
    void LoadCardData();
    void UnloadCardData();
    // Daily reward, attendance, lucky bonus, lucky card rate and weekend tables.
    void LoadDailyReward();
    void UnloadDailyReward();
    // Main missions, their names, daily missions.
    void LoadMainMissionData();
    void UnloadMainMissionData();
    void LoadIABData();
    void UnloadIABData();
    // Tutorials, how-to pages, backup and ribbon help texts.
    void LoadTutorialData();
    void UnloadTutorialData();
    void LoadTableData();
    void UnloadTableData();
    void LoadBGMListData();
    void UnloadBGMListData();
    void LoadLuckySpinData();
    void UnloadLuckySpinData();
    void LoadKlondikeData();
    void UnloadKlondikeData();

    // Each menu's isClear from the player's cook record.
    void CookUserDataApply(const std::function<bool(int mid)>& isMenuClear);

    bool IsLoadedData = false;

    // ---- The tables, in load order. Records link to each other by pointer: the loader fills each container
    // once and never resizes it afterwards. ----
    OrderedMap<std::string, ExportGameText> exportGameTextDic;
    OrderedMap<std::string, ExportCookText> exportCookTextDic;

    std::vector<ExportCookTheme> exportCookThemeList;
    std::vector<ExportCookStore> exportCookStoreList;
    std::vector<ExportCookRibbon> exportCookRibbonList;
    std::vector<ExportCookMenu> exportCookMenuList;
    std::vector<ExportCookGuest> exportCookGuestList;  // by `sort`, then `id`
    std::vector<ExportCookGuestTalk> exportCookGuestTalkList;
    std::vector<ExportCookReward> exportCookRewardList;

    OrderedMap<int, ExportCardDeck> exportCardDeckDic;
    OrderedMap<int, ExportCardDeckProperty> exportCardDeckPropertyDic;
    OrderedMap<int, ExportCardDeckText> exportCardDeckTextyDic;
    std::vector<ExportCardReward> exportCardRewardList;

    OrderedMap<int, ExportDailyReward> exportDailyReward;
    std::vector<ExportAttendReward> exportAttendRewardList;
    std::vector<ExportLuckyBonus> exportLuckBonusList;
    std::vector<ExportLuckyCardRate> exportLuckCardRateList;
    std::vector<ExportWeekendEvent> exportWeekendEventList;

    std::map<int, std::vector<ExportMainMission>> exportMainMission;  // grouped (TableGrouping.h)
    std::vector<ExportMainMissionTextData> exportMainMissionText;
    std::vector<ExportDailyMission> exportDailyMission;

    OrderedMap<int, ExportIAB> exportIABItemDic;
    OrderedMap<int, ExportIABInfo> exportIABTextDic;
    std::vector<ExportIABEvent> exportIABEventList;
    std::vector<ExportIABEventItem> exportIABEventItemList;

    std::map<int, std::vector<ExportTutorial>> exportTutorialDic;
    std::map<int, std::vector<ExportTutorialText>> exportTutorialTextDic;
    std::map<int, std::vector<ExportHowto>> exportHowtoDic;
    std::map<int, std::vector<ExportHowtoText>> exportHowtoTextDic;
    std::vector<ExportHowBackupText> exportHowBackupTextList;
    std::vector<ExportHowRibbonText> exportHowRibbonTextList;

    OrderedMap<int, ExportTable> exporTableDic;
    OrderedMap<int, ExportTableProperty> exportTablePropertyDic;
    OrderedMap<int, ExportTableText> exportTableTextyDic;

    OrderedMap<int, ExportBgmList> exportBgmListDic;
    std::vector<ExportLuckySpin> exportLuckySpinDic;

    std::vector<ExportKlondike> exportKlondikeEasy;
    std::vector<ExportKlondike> exportKlondikeHard;
    // The parsed deals, one per row of the easy (one-card) and hard (three-card) tables, in row order.
    std::vector<CompleteCardDeckList> _oneCompleteDeckList;
    std::vector<CompleteCardDeckList> _threeCompleteDeckList;

    // The streak bands that AppManager::GetWinningStreakPercent walks.
    static constexpr std::array<int, 39> _winningStreakRange = {
        0,    5,    10,   15,   20,   30,   40,   50,   70,   90,   120,  150,  200,
        250,  350,  450,  550,  650,  750,  850,  1000, 1500, 2000, 2500, 3000, 3500,
        4000, 4500, 5000, 5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000,
    };
};
