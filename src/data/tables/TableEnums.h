#pragma once

// Enums that the game-data tables store as numbers. The numbers are the tables' (and, where the user records keep
// them, the save's): never renumber.

// Every per-language text list is indexed by it.
enum class AppLanguage : int {
    KOR = 0,
    ENG = 1,
    JPN = 2,
    CHI = 3,
    TAI = 4,
    RUS = 5,
    SPA = 6,
    GER = 7,
    TUR = 8,
    FRA = 9,
    POR = 10,
    ITA = 11,
    IND = 12,
};
inline constexpr int kAppLanguageCount = 13;

// Restaurant themes.
enum class ThemeType : int { Normal = 0, Event = 1 };

// The timed reward of a cleared restaurant.
enum class COOK_STORE_REWARD_TYPE : int { STAR = 0, COIN = 1, HINT = 2, UNDO = 3, SHUFFLE = 4, MAGIC = 5 };

enum class GuestKind : int { Normal = 0, Clerk = 1, Worker = 2, Balloon = 3, Event = 4, Special = 5, Staff = 6 };

// The condition that collects a guest into the guest book.
enum class GUEST_COLLECT : int {
    None = -1,
    Normal = 0,
    StoreOpenID = 1,
    CardOwnerID = 2,
    CardHaveCount = 3,
    ClerkHaveCount = 4,
    BestWinningStreak = 5,
    GamePlayCount = 6,
    GamePlay3CardCount = 7,
    HaveGuestCount = 8,
    DataSaveCount = 9,
    PlayingTimeHour = 10,
    CurrentGameTime = 11,
    TableOwnerID = 12,
    Friday13th = 13,
    StoreClearID = 14,
    ThemeOpenID = 81,
    BuyPackageItem = 91,
    BuyAdsSkipItem = 92,
};

enum class TalkState : int {
    None = 0,
    Touch = 1,
    Enter = 2,
    Order = 3,
    Exit = 4,
    Staff = 5,
    HalloweenEnter = 1000,
    ChristmasEnter = 2000,
};

// How a card-deck or table skin is bought or unlocked.
enum class CARD_COST_KIND : int {
    NONE = 0,
    STAR = 1,
    FREE = 2,
    IAB = 3,
    EVENT = 4,
    STAR_CARDCOUNT = 5,
    STAR_STORECOUNT = 6,
    STAR_GUESTCOUNT = 7,
    STAR_CARDOWN = 8,
    STAR_RIBBON_1LV_COUNT = 9,
    STAR_RIBBON_2LV_COUNT = 10,
    FREE_HIDE = 11,
    FREE_HIDE_STORECLEAR = 12,
    STAR_RIBBON_3LV_COUNT = 13,
};

// The bonus that playing with a skin gives.
enum class CARD_EFFECT_KIND : int {
    NONE = 0,
    COIN = 1,
    STAR = 2,
    HINT = 3,
    UNDO = 4,
    SHUFFLE = 5,
    BALLOON_X2 = 6,
    BLUESTAR = 7,
};

enum class CARD_BUFF_KIND : int { NONE = 0, SALE_MENU = 1 };

enum class CARD_REWARD_KIND : int { NONE = 0, COIN = 1, STAR = 2, HINT = 3, UNDO = 4, SHUFFLE = 5, ITEMSETx3 = 6 };

// The prizes of the daily reward; also the `id` of its table rows.
enum class DAILY_KIND : int {
    JACKPOT = 0,
    HINT1 = 1,
    HINT2 = 2,
    UNDO1 = 3,
    UNDO2 = 4,
    SHUFFLE1 = 5,
    SHUFFLE2 = 6,
    MAGIC1 = 7,
    MAGIC2 = 8,
    COIN = 9,
    BLUESTAR5 = 10,
    BLUESTAR10 = 11,
};

enum class LUCKY_CARD_ITEM : int { None = 0, Coin = 1 };

enum class LUCKY_SPIN_REWARD : int { HINT = 0, UNDO = 1, SHUFFLE = 2, MAGIC = 3, ITEM_SET = 4, COIN_DOUBLE = 5 };

enum class TUTORIAL_POS_KIND : int { NONE = 0, CARD = 1, BASE = 2, A = 3 };

// Card-deck skins: NONE, then decks 1 to 38 (the `sid` of the card-deck table).
enum class CARD_DECK_KIND : int { NONE = 0 };
inline constexpr int kCardDeckKindCount = 39;  // members, NONE included

// Table skins 1 to 16 (the `sid` of the table-skin table); 1 is the basic table.
enum class TABLE_KIND : int { BASIC = 1 };

// The colours a table skin gives the match screen.
enum class TABLE_COLOR : int { TABLE = 0, DROP = 1, BOT = 2, ITEM = 3, LOBBYICON = 4, LOBBYLABEL = 5 };
