/*
 * Decides what the shop shows without touching its widgets: package order, price and title texts,
 * countdowns, free blue star allowance and the button of each deck or table. Callers pass in
 * ownership, store readiness and price entries, while texts, table rows and remote counts are read
 * from the managers. Store data is preferred where it is usable, with the tables or fixed numbers
 * behind it. Apart from FreeBlueStarState, which first has the user's options initialise their
 * counter, the functions only compute a result.
 */
#include "shop/ShopRules.h"

#include <cstdio>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/tables/TableValues.h"
#include "data/user/UserOptionData.h"
#include "framework/core/Culture.h"

namespace shop_rules {

namespace {

using P = PURCHASE_KIND;

std::string Fallback(PURCHASE_KIND kind) {
    DataManager* data = DataManager::Live();
    return data ? data->GetPriceString(kind) : std::string();
}

std::string ItemKey(PURCHASE_KIND kind) {
    switch (kind) {
        case P::HINT5:
        case P::HINT25:
            return "hint";
        case P::UNDO5:
        case P::UNDO25:
            return "undo";
        case P::SHUFFLE5:
        case P::SHUFFLE25:
            return "shuffle";
        case P::MAGIC5:
        case P::MAGIC25:
            return "magic";
        default:
            return {};
    }
}

bool IsFivePack(PURCHASE_KIND kind) {
    return kind == P::HINT5 || kind == P::UNDO5 || kind == P::SHUFFLE5 || kind == P::MAGIC5;
}

// Without the remote manager the counts are 50 for the special pack and 100 for the ultimate one.
int RemoteSpecialBlueStars(bool ultimate) {
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    if (!remote) return ultimate ? 100 : 50;
    return ultimate ? remote->_ultimateBlueStar : remote->_specialBlueStar;
}

std::string PackTitle(bool ultimate) {
    const std::string n = Format::Number(25);
    const std::string blue = Format::Number(RemoteSpecialBlueStars(ultimate));
    using app_data::GameText;
    // The item lines share {0}, the count 25; the blue star line has its own count as the last
    // argument. The ultimate pack adds a magic line, which shifts the later placeholders by one,
    // so text and argument list must change together.
    if (!ultimate)
        return Format::Text("{1} x{0}\n{2} x{0}\n{3} x{0}\n{4} x{5}",
                            {n, GameText("shuffle"), GameText("hint"), GameText("undo"), GameText("bluestar"), blue});
    return Format::Text(
        "{1} x{0}\n{2} x{0}\n{3} x{0}\n{4} x{0}\n{5} x{6}",
        {n, GameText("magic"), GameText("shuffle"), GameText("hint"), GameText("undo"), GameText("bluestar"), blue});
}

// Pads to two digits but does not cut longer values: 7 gives "07", 120 gives "120", and negatives
// give "00".
std::string TwoDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value < 0 ? 0 : value));
    return text;
}

// Minutes wrap at 60 even when the hours are left out, so callers must ask for hours once an hour
// or more remains. For 3725 seconds the result is "01:02:05" with hours but "02:05" without.
std::string ClockText(engine::Ticks left, bool withHours) {
    if (left < 0) left = 0;
    const int64_t seconds = left / engine::kTicksPerSecond;
    const std::string mm = TwoDigits(seconds / 60 % 60), ss = TwoDigits(seconds % 60);
    if (!withHours) return Format::Text("{0}:{1}", {mm, ss});
    return Format::Text("{0}:{1}:{2}", {TwoDigits(seconds / 3600), mm, ss});
}

}  // namespace

// Limited packages already owned move behind those still for sale. With only deck 12 owned,
// Limited02 leads and Limited01 goes last; with both owned, the two repeatable-looking slots give
// way to Ultimate and Special first.
std::array<PackageEntry, 4> PackageOrder(bool deck12Owned, bool deck25Owned) {
    using E = PackageEntry;
    if (deck12Owned && deck25Owned) return {E::Ultimate, E::Special, E::Limited02, E::Limited01};
    if (deck12Owned) return {E::Limited02, E::Ultimate, E::Special, E::Limited01};
    if (deck25Owned) return {E::Limited01, E::Ultimate, E::Special, E::Limited02};
    return {E::Limited02, E::Limited01, E::Ultimate, E::Special};
}

std::string_view PackageEntryName(PackageEntry entry) {
    switch (entry) {
        case PackageEntry::Limited01:
            return "ShopLimited";
        case PackageEntry::Limited02:
            return "ShopLimited2";
        case PackageEntry::Special:
            return "ShopSpecial";
        case PackageEntry::Ultimate:
            return "ShopUltimate";
    }
    return {};
}

std::string PriceText(PURCHASE_KIND kind, bool storeReady, const std::optional<ShopPrice>& entry) {
    // The store's text counts only when the store is ready, lists the kind and gave a non-empty
    // text. Otherwise the table's price is used, which is empty while no data manager is live.
    const bool store = storeReady && entry && !entry->_priceString.empty();
    const std::string price = store ? entry->_priceString : Fallback(kind);
    // Limited packages put the "seedetail" text on the line above the price.
    if (kind == P::Limited01 || kind == P::Limited02)
        return Format::Text("{1}\n{0}", {price, app_data::GameText("seedetail")});
    return price;
}

// Returns nullopt when there is no title to give, which callers must tell apart from an empty
// text.
std::optional<std::string> TitleText(PURCHASE_KIND kind, bool storeReady, const std::optional<ShopPrice>& entry) {
    if (kind == P::Limited01 || kind == P::Limited02) {
        // The package's own description, when the table has it, says more than its count.
        DataManager* data = DataManager::Live();
        if (const ExportIABInfo* info = data ? data->GetIabInfoData(static_cast<int>(kind)) : nullptr)
            return info->Desc();
        // With no table description, a limited package has no title until the store is ready, then
        // shows "x 25".
        if (!storeReady) return std::nullopt;
        return Format::Text("x {0}", {Format::Number(25)});
    }
    if (const std::string key = ItemKey(kind); !key.empty()) {
        // A store count of 0 or less is ignored. HINT5 with a ready entry of 8 shows 8; without a
        // usable entry it shows 5, and HINT25 shows 25.
        const int count =
            storeReady && entry && entry->_presentCount > 0 ? entry->_presentCount : (IsFivePack(kind) ? 5 : 25);
        return Format::Text("{0} x {1}", {app_data::GameText(key), Format::Number(count)});
    }
    switch (kind) {
        case P::SPECIAL:
            return PackTitle(false);
        case P::ULTIMATE:
            return PackTitle(true);
        case P::STAR100:
        case P::STAR500:
            return Format::Text("{0} x {1}",
                                {app_data::GameText("star"), Format::Number(kind == P::STAR100 ? 100 : 500)});
        case P::BLUESTAR100:
        case P::BLUESTAR500:
            return GetBlueStarTitle(kind);
        case P::ADSKIP:
            return app_data::GameText("videoskip");
        default:
            return std::nullopt;
    }
}

std::string GetBlueStarTitle(PURCHASE_KIND kind) {
    if (kind != P::BLUESTAR100 && kind != P::BLUESTAR500) return {};
    const std::string count = Format::Number(kind == P::BLUESTAR100 ? 100 : 500);
    // Where the words for blue stars leave no room for the count beside them, within the offer's column and clear of
    // the offer next to it, the count goes on a line of its own.
    switch (AppManager::Language()) {
        case AppLanguage::ENG:
        case AppLanguage::JPN:
        case AppLanguage::RUS:
        case AppLanguage::SPA:
        case AppLanguage::GER:
        case AppLanguage::TUR:
        case AppLanguage::FRA:
        case AppLanguage::POR:
        case AppLanguage::IND:
            return Format::Text("{0}\nx {1}", {app_data::GameText("bluestar"), count});
        default:
            return Format::Text("{0} x {1}", {app_data::GameText("bluestar"), count});
    }
}

// InitFreeBlueStar must run before the used count is read, as it may change the option. Negative
// caps and counts are taken as 0, and left never drops below 0: cap 5 with 2 used leaves 3, cap 5
// with 6 used leaves 0 and is unavailable.
FreeBlueStarView FreeBlueStarState(UserOptionData& option, int adsPerDay) {
    option.InitFreeBlueStar();
    FreeBlueStarView view;
    view.cap = adsPerDay < 0 ? 0 : adsPerDay;
    const int used = option.curretnFreeBlueStarCount < 0 ? 0 : option.curretnFreeBlueStarCount;
    view.available = used < view.cap;
    view.left = view.available ? view.cap - used : 0;
    return view;
}

// Hours appear from exactly one hour upwards, so the wrapping minutes never hide one.
std::string ResetCountdownText(engine::Ticks left) {
    return ClockText(left, left >= engine::kTicksPerHour);
}

// Whole days are rounded down: 47 hours left shows "D-1". Below one day the clock keeps its hours,
// as in "00:05:00".
std::string LimitCountdownText(engine::Ticks left) {
    if (left >= engine::kTicksPerDay) return "D-" + std::to_string(left / engine::kTicksPerDay);
    return ClockText(left, true);
}

// An empty date and one that cannot be parsed both give 0, so callers cannot tell them apart. The
// result is the parsed date itself, not the time left that the countdown texts take.
engine::Ticks LimitTicks(const std::string& limitdate) {
    if (limitdate.empty()) return 0;
    return ParseTableDateTime(limitdate).value_or(0);
}

// Bit n of the mask stands for the cost kind with value n; bits 1, 5 to 10 and 13 are set. Value
// 13 shifts to 1 and passes, 11 shifts to 4 and fails. The range test keeps the shift valid, and
// renumbering the enum would require a new mask.
bool IsStarPaid(CARD_COST_KIND kind) {
    const int n = static_cast<int>(kind);
    return n >= 0 && n < 16 && ((0x27E2 >> n) & 1) != 0;
}

// The order of the tests matters: ownership beats the lock, and the lock beats every cost kind, so
// a locked deck shows LOCK even if it is free.
SkinButton DeckButton(CARD_COST_KIND kind, bool owned, bool equipped, bool unlocked) {
    if (owned) return equipped ? SkinButton::INUSE : SkinButton::USE;
    if (!unlocked) return SkinButton::LOCK;
    if (IsStarPaid(kind)) return SkinButton::PRICE;
    if (kind == CARD_COST_KIND::FREE) return SkinButton::FREE;
    if (kind == CARD_COST_KIND::EVENT) return SkinButton::EVENT;
    return SkinButton::NONE;
}

// Differs from DeckButton only for an unlocked IAB deck the player does not own, which gets EVENT
// here.
SkinButton DetailButton(CARD_COST_KIND kind, bool owned, bool equipped, bool unlocked) {
    if (!owned && unlocked && kind == CARD_COST_KIND::IAB) return SkinButton::EVENT;
    return DeckButton(kind, owned, equipped, unlocked);
}

// Tables have no lock state, and only the plain STAR kind shows a price; the mask of IsStarPaid is
// not used.
SkinButton TableButton(CARD_COST_KIND kind, bool owned, bool equipped) {
    if (owned) return equipped ? SkinButton::INUSE : SkinButton::USE;
    switch (kind) {
        case CARD_COST_KIND::STAR:
            return SkinButton::PRICE;
        case CARD_COST_KIND::FREE:
            return SkinButton::FREE;
        case CARD_COST_KIND::EVENT:
            return SkinButton::EVENT;
        default:
            return SkinButton::NONE;
    }
}

// Kinds without an unlock condition give an empty text. The others fill their game text with
// costValue as a number, except STAR_CARDOWN.
std::string UnlockText(const ExportCardDeck& deck) {
    const char* key = nullptr;
    switch (deck.costkind) {
        case CARD_COST_KIND::STAR_CARDCOUNT:
            key = "cardowncount";
            break;
        case CARD_COST_KIND::STAR_STORECOUNT:
            key = "storeowncount";
            break;
        case CARD_COST_KIND::STAR_GUESTCOUNT:
            key = "guestowncount";
            break;
        // Here costValue is a card id, so the text gets that card's name instead of the number, or
        // an empty name when no data manager is live.
        case CARD_COST_KIND::STAR_CARDOWN: {
            DataManager* data = DataManager::Live();
            const std::string name = data ? data->GetCardName(deck.costValue) : std::string();
            return Format::Text(app_data::GameText("cardownid"), {name});
        }
        case CARD_COST_KIND::STAR_RIBBON_1LV_COUNT:
            key = "ribbonown1lv";
            break;
        case CARD_COST_KIND::STAR_RIBBON_2LV_COUNT:
            key = "ribbonown2lv";
            break;
        case CARD_COST_KIND::STAR_RIBBON_3LV_COUNT:
            key = "ribbonown3lv";
            break;
        default:
            return {};
    }
    return Format::Text(app_data::GameText(key), {std::to_string(deck.costValue)});
}

}  // namespace shop_rules
