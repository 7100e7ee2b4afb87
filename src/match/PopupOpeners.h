#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "cards/CardEngineSeams.h"

class CRecieveItem;
class UIPopupBase;
struct ExportCookTheme;

// The shop's tabs.
enum class SHOP_KIND : int { PACKAGE = 0, ITEM = 1, CARD = 2, BACKGROUND = 3 };
// The section of the item tab the shop scrolls to.
enum class ITEM_SCROLL_FOCUS : int { NONE = -1, PACKAGE = 0, STAR = 1, ITEM = 2 };
// The two tabs of the mission popup.
enum class MISSION_KIND : int { DAILY = 0, MAIN = 1 };

// The popups that live in the rooms above the tower (the shop and its offers, missions and gifts, the lucky games,
// the settings), as the rooms below open them. Each family is one small interface: the room that owns the popups
// registers its opener at start-up, as the tower registers with the match. Every opener pushes its popup, passes it
// what it needs and answers it, so that the caller can set its close handler; it answers null when the popup could
// not open. Until a room registers, the default answers null and logs once per popup that it is not in this build.

// The shop ("ui_popup_shop") with its tab; the card-deck and table tabs are hidden when opened in game.
class IShopOpener {
public:
    virtual ~IShopOpener() = default;
    virtual UIPopupBase* OpenShop(SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus);
    // The shop outside a match on its deck tab, straight into the enlarged view of that deck (the lobby queue's
    // offer of a deck the stars can buy).
    virtual UIPopupBase* CanPurchaseCardOpden(int cardId);
    // Switches a shop that is open (found by its tag) to another tab; the top bar's star counter asks this while it
    // sits on the shop. Without the shop's room no shop can be open, and this does nothing.
    virtual void SetShopKindOfOpenShop(UIPopupBase& shop, SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus);
    // The deck tab opened straight on one deck's carousel page (the lobby queue's card-shop step, the lucky cards,
    // the attendance board); a deck the shop does not list opens it on its first deck.
    virtual UIPopupBase* OpenShopOnDeck(int sid);
};

// Missions and gifts: the mission popup with its tab, the gift popup with the bundle it shows (its opener grants
// the bundle in its own close handler; the popup never grants), the weekend event, the attendance board and the
// seasonal rewards.
class IMissionOpener {
public:
    virtual ~IMissionOpener() = default;
    virtual UIPopupBase* OpenMission(MISSION_KIND kind, bool blur);
    virtual UIPopupBase* OpenGift(const CRecieveItem& item);
    virtual UIPopupBase* OpenWeekendEvent();
    virtual UIPopupBase* OpenAttendance();
    // "ui_popup_reward_halloween" (theme 1000) or "ui_popup_reward_christmas" with the gauge's bundle.
    virtual UIPopupBase* OpenSeasonalReward(int themeId, const CRecieveItem& item);
    // "ui_popup_reward_card": the deck a seasonal gauge gave.
    virtual UIPopupBase* OpenRewardCard(int cardId);
};

// The lucky games and daily gifts.
class ILuckyOpener {
public:
    virtual ~ILuckyOpener() = default;
    virtual UIPopupBase* OpenLuckySpin();
    virtual UIPopupBase* OpenLuckyCards();
    virtual UIPopupBase* OpenDailyReward();
    virtual UIPopupBase* OpenWelcome();
    virtual UIPopupBase* OpenUpdateThanks();
    // "ui_popup_christmas_event": the introduction of an event theme.
    virtual UIPopupBase* OpenEventNotice(const ExportCookTheme& theme);
    // The ad balloon's bear: the item of that kind for a video or blue stars; closes with parameter 1 when earned,
    // and by then the item is granted and saved in the same commit as what it cost (the caller grants nothing),
    // else with parameter 0.
    virtual UIPopupBase* OpenBearBonus(ITEM_KIND kind, const CRecieveItem& item);
    // The item the bear brought, shown (not granted again), claimed by its button (Custom, parameter 1); the back
    // key is off.
    virtual UIPopupBase* OpenBonusItem(const CRecieveItem& item);
};

// The timed offers: the super sale of an event package, the Christmas sale, the limited deck package.
class IOfferOpener {
public:
    virtual ~IOfferOpener() = default;
    virtual UIPopupBase* OpenSuperSale(int eventId);
    virtual UIPopupBase* OpenChristmasSale();
    virtual UIPopupBase* OpenPackage(int packageId);
    // The store has delivered its product list, so that an offer started now can be bought. Without the shop's
    // room there is no store: false.
    virtual bool StoreReady();
};

// The settings popup and the popups of its family that the lobby opens.
class ISettingsOpener {
public:
    virtual ~ISettingsOpener() = default;
    virtual UIPopupBase* OpenSettings();
    // The statistics popup ("ui_popup_record").
    virtual UIPopupBase* OpenRecord();
    virtual UIPopupBase* OpenReview();
};

// The registry. Setting null puts the default back.
class PopupOpeners {
public:
    static IShopOpener& Shop();
    static void SetShop(std::shared_ptr<IShopOpener> opener);
    static IMissionOpener& Missions();
    static void SetMissions(std::shared_ptr<IMissionOpener> opener);
    static ILuckyOpener& Lucky();
    static void SetLucky(std::shared_ptr<ILuckyOpener> opener);
    static IOfferOpener& Offers();
    static void SetOffers(std::shared_ptr<IOfferOpener> opener);
    static ISettingsOpener& Settings();
    static void SetSettings(std::shared_ptr<ISettingsOpener> opener);
    static void Reset();

    // The one "too few stars" box: titled "notice", "starnotenough" (or "bluestarnotenough") with the missing
    // number. Its OK opens the shop on the ITEM tab, scrolled to the stars when opened in game (a shop opened with
    // its deck and table tabs, as the ribbon's, opens unscrolled), and onShopClosed runs when the shop closes, or at
    // once when it could not open.
    static UIPopupBase* OpenTooFewStars(bool blueStars, int64_t missing, bool isInGame,
                                        std::function<void()> onShopClosed = {});

    // The default's log line, once per popup tag; the rooms' own openers use it for a template that is missing.
    static void LogMissing(std::string_view tag);
    // Pushes a room's popup (over a blurred background when asked), or logs once that its template is missing.
    static UIPopupBase* PushOrLog(std::string_view tag, bool blur = false);
};
