/*
 * Keeps one opener for each family of popups and answers the registered one, or a built-in default
 * when none is set. The defaults are the interfaces' own method bodies: those that open a popup
 * log its tag and answer null, so callers must be ready for null. The slots are static and shared
 * by the whole program, and a setter replaces the opener for every later call. OpenTooFewStars
 * goes through the same registry, so its shop step follows whichever shop opener is registered
 * when the box is answered.
 */
#include "match/PopupOpeners.h"

#include <mutex>
#include <set>
#include <string>

#include "data/app/AppTexts.h"
#include "engine/system/Log.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"

namespace {

// Lets a default log and answer null in one return statement.
UIPopupBase* Missing(std::string_view tag) {
    PopupOpeners::LogMissing(tag);
    return nullptr;
}

// The fallback is held by value, so an opener interface must stay constructible by itself: a pure
// virtual method added to one would stop this from compiling.
template <typename Opener>
struct Slot {
    std::shared_ptr<Opener> registered;
    Opener fallback;
    Opener& Get() { return registered ? *registered : fallback; }
};

// The slot is a local static, built on first use, so registering during start-up does not depend
// on the order in which source files initialise their globals. The four slots below work the same
// way.
Slot<IShopOpener>& ShopSlot() {
    static Slot<IShopOpener> slot;
    return slot;
}
Slot<IMissionOpener>& MissionSlot() {
    static Slot<IMissionOpener> slot;
    return slot;
}
Slot<ILuckyOpener>& LuckySlot() {
    static Slot<ILuckyOpener> slot;
    return slot;
}
Slot<IOfferOpener>& OfferSlot() {
    static Slot<IOfferOpener> slot;
    return slot;
}
Slot<ISettingsOpener>& SettingsSlot() {
    static Slot<ISettingsOpener> slot;
    return slot;
}

}  // namespace

UIPopupBase* IShopOpener::OpenShop(SHOP_KIND, bool, ITEM_SCROLL_FOCUS) {
    return Missing("ui_popup_shop");
}
// Shares its tag with OpenShop and OpenShopOnDeck, so the three together log one line.
UIPopupBase* IShopOpener::CanPurchaseCardOpden(int) {
    return Missing("ui_popup_shop");
}
void IShopOpener::SetShopKindOfOpenShop(UIPopupBase&, SHOP_KIND, bool, ITEM_SCROLL_FOCUS) {}
UIPopupBase* IShopOpener::OpenShopOnDeck(int) {
    return Missing("ui_popup_shop");
}

UIPopupBase* IMissionOpener::OpenMission(MISSION_KIND, bool) {
    return Missing("ui_popup_mission");
}
UIPopupBase* IMissionOpener::OpenGift(const CRecieveItem&) {
    return Missing("ui_popup_pushmessage");
}
UIPopupBase* IMissionOpener::OpenWeekendEvent() {
    return Missing("ui_popup_weekendevent");
}
UIPopupBase* IMissionOpener::OpenAttendance() {
    return Missing("ui_popup_attendance");
}
UIPopupBase* IMissionOpener::OpenSeasonalReward(int themeId, const CRecieveItem&) {
    // Only 1000 selects the Halloween tag; any other theme, 1001 for example, is logged as the
    // Christmas one.
    return Missing(themeId == 1000 ? "ui_popup_reward_halloween" : "ui_popup_reward_christmas");
}
UIPopupBase* IMissionOpener::OpenRewardCard(int) {
    return Missing("ui_popup_reward_card");
}

UIPopupBase* ILuckyOpener::OpenLuckySpin() {
    return Missing("ui_popup_luckyspin");
}
UIPopupBase* ILuckyOpener::OpenLuckyCards() {
    return Missing("ui_popup_luckycards");
}
UIPopupBase* ILuckyOpener::OpenDailyReward() {
    return Missing("ui_popup_daily");
}
UIPopupBase* ILuckyOpener::OpenWelcome() {
    return Missing("ui_popup_welcome");
}
UIPopupBase* ILuckyOpener::OpenUpdateThanks() {
    return Missing("ui_popup_thankyou_update");
}
UIPopupBase* ILuckyOpener::OpenEventNotice(const ExportCookTheme&) {
    return Missing("ui_popup_christmas_event");
}
UIPopupBase* ILuckyOpener::OpenBearBonus(ITEM_KIND, const CRecieveItem&) {
    return Missing("ui_popup_bearbonus");
}
UIPopupBase* ILuckyOpener::OpenBonusItem(const CRecieveItem&) {
    return Missing("ui_popup_bonusitem");
}

UIPopupBase* IOfferOpener::OpenSuperSale(int) {
    return Missing("ui_popup_supersale");
}
UIPopupBase* IOfferOpener::OpenChristmasSale() {
    return Missing("ui_popup_christmassale");
}
UIPopupBase* IOfferOpener::OpenPackage(int) {
    return Missing("ui_popup_package");
}
bool IOfferOpener::StoreReady() {
    return false;
}

UIPopupBase* ISettingsOpener::OpenSettings() {
    return Missing("ui_popup_config");
}
UIPopupBase* ISettingsOpener::OpenRecord() {
    return Missing("ui_popup_record");
}
UIPopupBase* ISettingsOpener::OpenReview() {
    return Missing("ui_popup_review");
}

// The reference is good only until the opener is replaced, so fetch it for each use and do not
// store it. The same goes for the other families.
IShopOpener& PopupOpeners::Shop() {
    return ShopSlot().Get();
}
// The slot's share in the previous opener is released here, which destroys it if nobody else owns
// it.
void PopupOpeners::SetShop(std::shared_ptr<IShopOpener> opener) {
    ShopSlot().registered = std::move(opener);
}
IMissionOpener& PopupOpeners::Missions() {
    return MissionSlot().Get();
}
void PopupOpeners::SetMissions(std::shared_ptr<IMissionOpener> opener) {
    MissionSlot().registered = std::move(opener);
}
ILuckyOpener& PopupOpeners::Lucky() {
    return LuckySlot().Get();
}
void PopupOpeners::SetLucky(std::shared_ptr<ILuckyOpener> opener) {
    LuckySlot().registered = std::move(opener);
}
IOfferOpener& PopupOpeners::Offers() {
    return OfferSlot().Get();
}
void PopupOpeners::SetOffers(std::shared_ptr<IOfferOpener> opener) {
    OfferSlot().registered = std::move(opener);
}
ISettingsOpener& PopupOpeners::Settings() {
    return SettingsSlot().Get();
}
void PopupOpeners::SetSettings(std::shared_ptr<ISettingsOpener> opener) {
    SettingsSlot().registered = std::move(opener);
}

// A new family needs its own line here, or its opener would survive the reset. The tags already
// logged are not cleared.
void PopupOpeners::Reset() {
    SetShop(nullptr);
    SetMissions(nullptr);
    SetLucky(nullptr);
    SetOffers(nullptr);
    SetSettings(nullptr);
}

UIPopupBase* PopupOpeners::PushOrLog(std::string_view tag, bool blur) {
    UIPopupBase* popup = UIPopupBase::Push(tag, blur);
    if (!popup) LogMissing(tag);
    return popup;
}

void PopupOpeners::LogMissing(std::string_view tag) {
    static std::mutex guard;
    // The transparent std::less<> lets a string_view be looked up without building a std::string
    // first.
    static std::set<std::string, std::less<>> logged;
    std::lock_guard lock(guard);
    // The lookup and the insertion happen under one lock, so two threads reporting the same tag
    // still give one line.
    if (logged.contains(tag)) return;
    logged.emplace(tag);
    engine::Log::Info("popup " + std::string(tag) + " is not in this build");
}

UIPopupBase* PopupOpeners::OpenTooFewStars(bool blueStars, int64_t missing, bool isInGame,
                                           std::function<void()> onShopClosed) {
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::Ok);
    if (!box) {
        // Without the box there is no shop step to wait for, so the caller's continuation runs
        // now.
        if (onShopClosed) onShopClosed();
        return nullptr;
    }
    box->SetPopupTitle(app_data::GameText("notice"));
    // A negative shortfall is shown as 0: -5 gives "0", while 30 is passed on as 30.
    const std::string count = Format::Number(missing < 0 ? 0 : missing);
    box->SetPopupText(Format::Text(app_data::GameText(blueStars ? "bluestarnotenough" : "starnotenough"), {count}));
    // The message is not examined, so whatever answer the box sends leads to the shop. The box is
    // popped before the shop is pushed.
    box->onPopupMessage = [isInGame, onShopClosed = std::move(onShopClosed)](UIPopupBase* p) {
        UIPopupBase::Pop(p);
        const ITEM_SCROLL_FOCUS focus = isInGame ? ITEM_SCROLL_FOCUS::STAR : ITEM_SCROLL_FOCUS::NONE;
        UIPopupBase* shop = Shop().OpenShop(SHOP_KIND::ITEM, isInGame, focus);
        if (!shop) {
            if (onShopClosed) onShopClosed();
            return;
        }
        // This assignment replaces any close handler the opener put on the shop, so the handler
        // must pop the shop itself before it runs the continuation.
        shop->onPopupMessage = [onShopClosed](UIPopupBase* s) {
            UIPopupBase::Pop(s);
            if (onShopClosed) onShopClosed();
        };
    };
    // A caller that sets its own onPopupMessage on this box loses the shop step and onShopClosed
    // with it.
    return box;
}
