#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/ProductKinds.h"
#include "data/tables/TableEnums.h"
#include "engine/timing/Clock.h"
#include "shop/ShopStore.h"

struct ExportCardDeck;
struct ExportTable;
struct UserOptionData;

// The shop's rules that read no screen: the package order, the price and title texts, the free-blue-star cap and
// the look of a skin's button. The popup and its items draw what these answer.
namespace shop_rules {

// ---- Packages and items ----

enum class PackageEntry : int { Limited01 = 0, Limited02 = 1, Special = 2, Ultimate = 3 };
// The four package entries from the top slot down: a limited package whose deck is owned goes to the bottom.
std::array<PackageEntry, 4> PackageOrder(bool deck12Owned, bool deck25Owned);
// The entry's child name in the package scroll view.
std::string_view PackageEntryName(PackageEntry entry);

// The price label of a product: the store's price once the store is ready and has the product, else the table's
// dollar price. The limited packages carry "see details" above their price.
std::string PriceText(PURCHASE_KIND kind, bool storeReady, const std::optional<ShopPrice>& entry);
// The title label; nullopt keeps what the template shows (the limited packages before the store is ready).
std::optional<std::string> TitleText(PURCHASE_KIND kind, bool storeReady, const std::optional<ShopPrice>& entry);
// "Blue stars x 100", with a line break before the count in the languages whose word is long.
std::string GetBlueStarTitle(PURCHASE_KIND kind);

// ---- Free blue stars ----

struct FreeBlueStarView {
    bool available = false;
    int left = 0;  // videos left today
    int cap = 0;   // videos a day
};
// Resets the day's count when its local midnight has come (the caller saves), then what the button shows.
FreeBlueStarView FreeBlueStarState(UserOptionData& option, int adsPerDay);
// The exhausted button's countdown: "hh:mm:ss" while an hour is left, else "mm:ss".
std::string ResetCountdownText(engine::Ticks left);
// A skin's limit countdown: "D-n" while a whole day is left, else "hh:mm:ss".
std::string LimitCountdownText(engine::Ticks left);
// Ticks of the limit day's local midnight; 0 for no limit, and for a limit date that is not a real date.
engine::Ticks LimitTicks(const std::string& limitdate);

// ---- Skins ----

// Kinds bought with stars (the plain price and the six unlockable ones).
bool IsStarPaid(CARD_COST_KIND kind);

enum class SkinButton : int {
    NONE = 0,
    INUSE = 1,  // owned and equipped
    USE = 2,    // owned
    LOCK = 3,   // its unlock condition does not hold yet
    PRICE = 4,  // buy for stars
    FREE = 5,   // a sibling product's free deck (tables: shows "use", does nothing)
    EVENT = 6,  // only from events: "buyattend"
};
SkinButton DeckButton(CARD_COST_KIND kind, bool owned, bool equipped, bool unlocked);
// The carousel also names the IAB decks it can show as event-only.
SkinButton DetailButton(CARD_COST_KIND kind, bool owned, bool equipped, bool unlocked);
SkinButton TableButton(CARD_COST_KIND kind, bool owned, bool equipped);

// The text of a locked deck's unlock condition; empty for a kind without one.
std::string UnlockText(const ExportCardDeck& deck);

}  // namespace shop_rules
