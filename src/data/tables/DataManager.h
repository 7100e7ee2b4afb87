#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/klondike/CompleteCardDeckList.h"
#include "data/tables/CardRecords.h"
#include "data/tables/DataRecords.h"
#include "data/tables/ExportCookRecords.h"
#include "data/tables/ExportRecords.h"
#include "data/tables/ExportSkinRecords.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/OrderedMap.h"
#include "framework/core/SceneSingleton.h"

struct RESTAURANT_CONFIG;
struct DBLuckySetting;
struct CRibbonData;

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
    // Runs once the guest table is read: the player's records drop the guests it no longer knows (the user tree
    // is loaded before the tables are).
    std::function<void()> guestTableLoaded;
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

    // The running manager, or null; never creates one (the record properties and AppManager's own reads use it).
    static DataManager* Live();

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

    // ---- Remote values written over the tables (FirebaseDatabaseManager::RefreshData) ----
    // Each applies as many entries as both the list and the table have; rows the list does not reach keep
    // their values.
    // The i-th menu's cost.
    void SetMenuPriceData(const std::vector<int>& list);
    // The i-th store's timed reward (retype, restar, retime).
    void SetRestaurantConfig(const std::vector<RESTAURANT_CONFIG>& list);
    // Cost or coin bonus (effect) of the deck or table skin of sid i + 1, where it exists.
    void RefreshCardDeckPrice(const std::vector<int>& list);
    void RefreshCardDeckCoinBonus(const std::vector<int>& list);
    void RefreshTablePrice(const std::vector<int>& list);
    void RefreshTableCoinBonus(const std::vector<int>& list);
    // Entry i ("3,5,7,10") gives the level targets of the i-th daily mission; then the player's current
    // targets are taken again. Nothing without a list, without a running AppManager, or once today's
    // daily-mission reward was taken.
    void RefreshDailyMissionDescValue(const std::optional<std::vector<std::string>>& list);
    // Counts and rates of the lucky bonus and lucky card rows with the same ids.
    void SetLuckySettingData(const DBLuckySetting& setting);
    // Ribbon cost and bonus by store sid (outer) and level - 1 (inner); levels the table lacks are added. Every
    // store's ribbonDataList is linked again afterwards.
    void SetCookRibbonData(const std::vector<std::vector<CRibbonData>>& list);

    // ---- Lookups. Unless a line says otherwise, an id the table lacks answers null, 0, false or the empty
    // text; "all" lists are new lists of the matching rows in table order; rows stay owned by the tables.
    // The rules that read the player (ownership, clears, ribbon levels, theme) read AppManager's records and
    // answer as for a player with nothing when no AppManager runs. ----

    // Texts in the current language (LanguageCode), or in language `index`; the empty text for a missing key.
    const std::string& GetGameText(std::string_view id) const;
    const std::string& GetGameText(std::string_view id, int index) const;
    const std::string& GetCookText(std::string_view id) const;
    const std::string& GetCookText(std::string_view id, int index) const;
    const ExportCookText* GetCookTextData(std::string_view id) const;

    // Card-deck skins. The face properties answer white, zero or the empty text for a deck without properties.
    ExportCardDeck* GetCardDeckData(int id);
    std::vector<ExportCardDeck*> GetAllCardDeckDataToList();
    // The decks the shop shows: owned ones always; others unless hidden by cost kind or a passed limit date.
    std::vector<ExportCardDeck*> GetUserCardDeckList();
    // The candidates of the lucky-card slot (IAB and FREE_HIDE decks included).
    std::vector<ExportCardDeck*> GetUserLuckCardDeckList();
    int CardCount() const { return static_cast<int>(exportCardDeckDic.size()); }
    engine::Color GetCardColor(int id, CARD_NUMBER_COLOR color) const;
    const std::string& GetCardName(int id) const;
    const std::string& GetCardNameEn(int id) const;
    const std::string& GetCardDesc(int id) const;
    engine::Vector3 GetCardNumberPos(int id) const;
    Dimension GetCardNumDimension(int id) const;
    bool IsNoJQK(int id) const;
    bool IsDoubleFront(int id) const;
    bool IsTwoNumber(int id) const;
    bool IsAcard(int id) const;
    int CardNumberIndex(int id) const;  // 2 for a deck without properties
    float GetTenXPos(int id) const;
    ExportCardReward* GetCardRewardById(int id);
    std::vector<ExportCardReward*> GetCardRewardBySid(int sid);

    // Table skins.
    ExportTable* GetTableData(int id);
    std::vector<ExportTable*> GetAllTableDataToList();
    // The tables the shop shows; unlike decks, owning one does not override its cost kind or limit date.
    std::vector<ExportTable*> GetUserTableList();
    int TableCount() const { return static_cast<int>(exporTableDic.size()); }
    // By the current restaurant theme: the skin's colours in theme 0, built-in colours in the seasonal themes
    // 1000 and 2000, white otherwise and for a colour or curtain (1 to 3) that does not exist.
    engine::Color GetTableColor(TABLE_KIND kind, TABLE_COLOR color) const;
    engine::Color GetCurtainColor(TABLE_KIND kind, int index) const;
    const std::string& GetTableName(int id) const;
    const std::string& GetTableNameEn(int id) const;

    // Restaurant themes, stores and ribbons.
    std::vector<ExportCookTheme>& GetCookThemeList() { return exportCookThemeList; }
    ExportCookTheme* GetCookThemeById(int theme_id);
    // The first Event theme whose period (both ends included) holds the local now.
    ExportCookTheme* GetCookThemeCurrentEvent();
    std::vector<ExportCookStore>& GetCookStoreList() { return exportCookStoreList; }
    std::vector<ExportCookStore*> GetCookStoreListByTheme(int theme_id);
    ExportCookStore* GetCookStoreById(int sid);
    // The store that clearing `unlock_id` opens.
    ExportCookStore* GetCookStoreByUnlockId(int unlock_id);
    int GetCookStoreIndexById(int sid) const;  // -1 when absent
    // The largest sid among the unlocked stores that have menus; 0 when none.
    int GetCookStoreUnlockMaxID();
    // The last store in table order that is unlocked and has menus.
    ExportCookStore* CurrentCookStore();
    std::vector<ExportCookRibbon>& GetCookRibbonList() { return exportCookRibbonList; }
    ExportCookRibbon* GetCookRibbonById(int id);
    // The store's own rows, else the default rows of sid 0.
    std::vector<ExportCookRibbon*> GetCookRibbonByStore(int sid);
    ExportCookRibbon* GetCookRibbonByStoreNo(int sid, int level);

    // Menus and the menu discount.
    std::vector<ExportCookMenu>& GetCookMenuListAll() { return exportCookMenuList; }
    // The menus of stores below 16: the pictures the match-card mini game may use.
    std::vector<ExportCookMenu*> GetCookMenuListByMatchGame();
    ExportCookMenu* GetCookMenuById(int mid);
    // The menu that clearing `mid` opens.
    ExportCookMenu* GetCookMenuByUnlockId(int mid);
    std::vector<ExportCookMenu*> GetCookStoreMenuList(int sid);
    // Clamped to 0 to 100.
    static void SetCookMenuSale(int percent);
    static int GetCookMenuSale() { return CookMenuSalePercent; }
    static bool IsCookMenuSale() { return CookMenuSalePercent > 0; }

    // Guests, talk lines and restaurant rewards. "Collected" is ExportCookGuest::IsCollected().
    std::vector<ExportCookGuest>& GetCookGuestList() { return exportCookGuestList; }
    // Every guest with a collect condition: the guest book.
    std::vector<ExportCookGuest*> GetCookGuesBooktList();
    // Collected guests of kind Normal, Event or Special; for the lucky games also Clerk.
    std::vector<ExportCookGuest*> GetUserCookGuestList();
    std::vector<ExportCookGuest*> GetLuckyCookGuestList();
    // Guests of the theme of kind Normal, Event or Special, collected or not.
    std::vector<ExportCookGuest*> GetCookGuestThemeList(int theme_id);
    std::vector<ExportCookGuest*> GetCookGuestKindList(GuestKind kind);
    std::vector<ExportCookGuest*> GetUserCookGuestSpecialList();  // collected Event, Special
    std::vector<ExportCookGuest*> GetUserCookGuestNormalList();   // collected Normal
    ExportCookGuest* GetCookGuestByID(int id);
    std::vector<ExportCookGuestTalk>& GetCookGuestTalkList() { return exportCookGuestTalkList; }
    ExportCookGuestTalk* GetCookGuestTalkByID(int id);
    // A uniformly random line of the theme that is not a touch line; null when the theme has none.
    ExportCookGuestTalk* GetCookGuestTalkByRandom(int theme_id);
    std::vector<ExportCookGuestTalk*> GetCookGuestTalkListByState(int theme_id, TalkState state);
    std::vector<ExportCookReward>& GetCookRewardList() { return exportCookRewardList; }
    // std::nullopt when the reward table is empty; else the rows of `cate` and `tid`, or when there are none the
    // category's default rows (tid 0).
    std::optional<std::vector<ExportCookReward*>> GetCookRewardByGroup(ExportCookReward::Category cate, int tid);

    // Daily reward, attendance, lucky games, weekend event.
    ExportDailyReward* GetDailyRewardData(int id);
    std::vector<ExportDailyReward*> GetAllDailyRewardDataToList();
    int DailyRewardCount() const { return static_cast<int>(exportDailyReward.size()); }
    std::vector<ExportAttendReward>& GetAttendRewardList() { return exportAttendRewardList; }
    ExportAttendReward* GetAttendReward(int id);
    ExportAttendReward* GetAttendRewardByDay(int gid, int day);
    // The group's rows by `day` (rows of one day keep their file order).
    std::vector<ExportAttendReward*> GetAttendRewardGroupList(int gid);
    std::vector<ExportLuckyBonus>& GetLuckyBonusList() { return exportLuckBonusList; }
    std::vector<ExportLuckyCardRate>& GetLuckyCardRateList() { return exportLuckCardRateList; }
    ExportLuckyBonus* GetLuckyBonusByID(int id);
    ExportLuckyBonus* GetLuckyBonusByCount(int count);
    ExportLuckyCardRate* GetLuckyCardRateByID(int id);
    // The icon of the weekend row's menu and its placement; empty and 0 when there is no such row.
    WeekCardInfo GetWeekendMenuSprName(int id);
    std::vector<ExportLuckySpin>& GetSpinRewardList() { return exportLuckySpinDic; }

    // Shop products.
    ExportIAB* GetIabData(int id);
    std::vector<ExportIAB*> GetAllIabDataToList();
    int IABCount() const { return static_cast<int>(exportIABItemDic.size()); }
    ExportIABInfo* GetIabInfoData(int iabid);
    ExportIABEvent* GetIabEvent(EVENT_PACKAGE_ID id);
    ExportIABEvent* GetIabEventByIabId(PURCHASE_KIND iab_id);
    std::vector<ExportIABEvent>& GetIabEventAll() { return exportIABEventList; }
    ExportIABEventItem* GetIabEventItem(int id);
    std::vector<ExportIABEventItem*> GetIabEventItemList(EVENT_PACKAGE_ID eid);
    // "$1,234.50" with the separators of the current culture; the empty text for a product the table lacks.
    std::string GetPriceString(PURCHASE_KIND kind) const;
    int GetPricePellor(PURCHASE_KIND kind) const;
    static std::string GetSuperSalePriceString(const ExportIABEvent& data);
    // The "${0:N2}" text of a dollar amount in the current culture.
    static std::string FormatDollars(double price);

    // Preset deals, missions, tutorials, music. Rows addressed by position answer null or the empty text for a
    // position outside their list.
    ExportKlondike* GetKlondike_OneInfo(int index);
    ExportKlondike* GetKlondike_ThreeInfo(int index);
    // The parsed preset deal at the player's next-deal counter of the draw mode; null without a player or past
    // the deals the table holds.
    const CompleteCardDeckList* GetDeck_One() const;
    const CompleteCardDeckList* GetDeck_Three() const;
    std::vector<::ExportDailyMission>& ExportDailyMission() { return exportDailyMission; }
    const std::string& GetMissionName(int id) const;
    std::map<int, std::vector<ExportMainMission>>& MissionData() { return exportMainMission; }
    int CategoryCount() const { return static_cast<int>(exportMainMission.size()); }
    std::vector<ExportMainMission>* GetCategoryData(int category);
    ExportMainMission* GetDataToIdInCategory(int category, int id);
    const std::string& GetTutorialDesc(int category, int id) const;
    ExportTutorial* GetTutorialInfo(int category, int id);
    int GetTutorialCategoryIdCount(int category) const;
    int MaxTutorialCategory() const;  // 0 when there is none
    const std::string& GetHowtoDesc(int category, int id) const;
    const std::string& GetTutorialTitle(int category, int id) const;
    const std::string& GetTutorialTexture1(int category, int id) const;
    const std::string& GetTutorialTexture2(int category, int id) const;
    int GetHowtoCategoryIdCount(int category) const;
    ExportHowBackupText* GetHowBackupTextByID(int id);
    ExportHowRibbonText* GetHowRibbonTextDesc(int gid, int num);
    ExportHowBackupText* GetHowBackupTextDesc(int gid, int num);
    std::vector<ExportHowBackupText*> GetHowBackupTextListByGoup(int gid);
    std::vector<ExportHowRibbonText*> GetHowRibbonTextListByGoup(int gid);
    std::vector<ExportBgmList*> GetBgmList();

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
    std::vector<::ExportDailyMission> exportDailyMission;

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
