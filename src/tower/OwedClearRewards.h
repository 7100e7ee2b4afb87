#pragma once
#include <functional>
#include <vector>

#include "data/remote/CRecieveItem.h"
#include "engine/timing/FrameTask.h"

struct ExportCookMenu;
struct ExportCookStore;
struct UserCookData;

// The menu and store clear rewards that bought menus have earned and the player has not been paid yet. A purchase
// notes what it earns in the cook record it saves; paying credits the reward and clears its note in one save. An
// app that ends between the two (the celebration's button not yet pressed, or an event gauge's reward popup still
// up) keeps the reward owed, its next start pays it, and nothing is paid twice.
namespace owed_clear_rewards {

enum class Kind { Menu, Store };

struct Owed {
    Kind kind = Kind::Menu;
    int id = 0;  // the menu's mid or the store's sid
    friend bool operator==(const Owed&, const Owed&) = default;
};

// A bought menu earns its clear reward when it belongs to a base-theme store, its id is below 1000 and no multiple
// of five, and it has reward rows; a cleared base-theme store with reward rows earns its own.
bool MenuEarnsReward(const ExportCookMenu& menu);
bool StoreEarnsReward(ExportCookStore& store);
// A bought menu of an event-theme store earns the event gauge's reward (its reward rows the gauge hands out) when
// those rows give anything. It is noted as a menu reward: the store's theme tells the two apart.
bool MenuEarnsGaugeReward(const ExportCookMenu& menu);

// Notes what buying `menu` has earned: its own reward, and its store's when it was the store's last menu. The
// caller has recorded the menu as bought and saves the cook record with the purchase.
void RecordPurchase(UserCookData& cook, const ExportCookMenu& menu);

// Noted, and still earned by what the record and the tables hold now: a stored id is outside input, and an id that
// names no bought menu or cleared store (or one without reward rows) pays nothing.
bool IsOwed(Owed owed);
// Every owed reward, menus before stores, each once; the stored notes are cut down to these.
std::vector<Owed> AllOwed();
// What it pays, from its reward rows (for an event-theme menu, what the gauge hands out of them).
CRecieveItem RewardOf(Owed owed);
// Credits an owed reward and clears its note, in one save; false, paying nothing, when it is not owed.
bool Pay(Owed owed);

// Shows an owed reward in the gift popup (no back key); closing the popup pays it, then `then` runs. Without the
// popup the reward is paid at once and `then` runs.
void Offer(Owed owed, std::function<void()> then);
// Offers every owed reward in turn, each after the last one's popup has gone; the next start's way to pay what an
// ended app left owed.
engine::FrameTask OfferAll();

}  // namespace owed_clear_rewards
