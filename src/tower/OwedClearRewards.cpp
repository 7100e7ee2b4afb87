/*
 * Keeps two id lists in the cook record, one for menus and one for stores, and turns their entries
 * into paid rewards. RecordPurchase adds ids after a purchase, AllOwed and IsOwed check stored ids
 * against the tables again, and Pay credits a reward and removes its id. Offer and OfferAll put a
 * popup in front of Pay, so a shown reward goes through the same check as a direct payment. The
 * managers are looked up at the time of use and no pointer to them is kept between calls.
 */
#include "tower/OwedClearRewards.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/objects/Ref.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/lobby/IngameUIController.h"

namespace owed_clear_rewards {

namespace {

constexpr int kBaseTheme = 0;
constexpr int kFirstEventMenuId = 1000;

std::optional<std::vector<ExportCookReward*>> Rows(Owed owed) {
    DataManager* data = DataManager::Existing();
    if (!data) return std::nullopt;
    return data->GetCookRewardByGroup(
        owed.kind == Kind::Menu ? ExportCookReward::Category::Menu : ExportCookReward::Category::Store, owed.id);
}

bool HasRows(Owed owed) {
    const auto rows = Rows(owed);
    return rows && !rows->empty();
}

// Prefers the store linked in the menu row and falls back to a lookup by sid. The result can be
// null, so callers test it before reading the theme.
ExportCookStore* StoreOf(const ExportCookMenu& menu) {
    DataManager* data = DataManager::Existing();
    return menu.menuStore ? menu.menuStore : data ? data->GetCookStoreById(menu.sid) : nullptr;
}

// A menu or store that cannot be found counts as no event menu, which sends RewardOf to the plain
// sum of rows.
bool IsEventMenu(int mid) {
    DataManager* data = DataManager::Existing();
    const ExportCookMenu* menu = data ? data->GetCookMenuById(mid) : nullptr;
    const ExportCookStore* store = menu ? StoreOf(*menu) : nullptr;
    return store && store->theme != kBaseTheme;
}

// What the event gauge hands out of an event menu's reward rows.
CRecieveItem GaugeReward(int mid) {
    const auto rows = Rows({Kind::Menu, mid});
    return rows ? MenuClearReward({rows->begin(), rows->end()}) : CRecieveItem{};
}

UserCookData* Cook() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserCook() : nullptr;
}

std::vector<int>* Notes(UserCookData& cook, Kind kind) {
    return kind == Kind::Menu ? &cook.owedMenuReward : &cook.owedStoreReward;
}

bool Noted(const UserCookData& cook, Owed owed) {
    const std::vector<int>& notes = owed.kind == Kind::Menu ? cook.owedMenuReward : cook.owedStoreReward;
    return std::find(notes.begin(), notes.end(), owed.id) != notes.end();
}

void Note(UserCookData& cook, Owed owed) {
    // Keeps an id in its list once, so recording the same store again adds nothing.
    if (!Noted(cook, owed)) Notes(cook, owed.kind)->push_back(owed.id);
}

void Grant(AppManager& app, const CRecieveItem& item) {
    // Fields of zero or less are skipped: a bundle holding just _hint 3 makes one call,
    // SetHintItem(3).
    if (item._hint > 0) app.SetHintItem(item._hint);
    if (item._undo > 0) app.SetUndoItem(item._undo);
    if (item._shuffle > 0) app.SetShuffleItem(item._shuffle);
    if (item._magic > 0) app.SetMagicItem(item._magic);
    if (item._star > 0) app.SetStarAdd(item._star, true);
    if (item._blueStar > 0) app.SetBlueStarAdd(item._blueStar, true);
    if (item._cardId > 0) app.PurchaseCardDeckId(item._cardId, true);
}

bool StillOpen(const engine::Ref<UIPopupBase>& popup) {
    // A popup counts as open while it still exists and is also in the popup list; one that was
    // popped but not yet destroyed is already closed here.
    const UIPopupBase* p = popup.Get();
    if (!p) return false;
    for (const UIPopupBase* open : UIPopupBase::listPopup())
        if (open == p) return true;
    return false;
}

// The offer's popup, or null when it could not open and the reward was paid at once.
UIPopupBase* OpenOffer(Owed owed, std::function<void()> then) {
    UIPopupBase* popup = PopupOpeners::Missions().OpenGift(RewardOf(owed));
    if (!popup) {
        Pay(owed);
        if (then) then();
        return nullptr;
    }
    popup->isKeyBackUsed = false;
    // The callback runs long after this function has returned, so it holds copies of owed and
    // then.
    popup->onPopupMessage = [owed, then](UIPopupBase* p) {
        // The popup leaves the list first, then the reward is paid, and the continuation runs
        // last, when the note has already been dealt with.
        UIPopupBase::Pop(p);
        Pay(owed);
        if (then) then();
    };
    return popup;
}

// What the record and the tables hold now still earns the reward: the menu is bought, the store cleared.
bool Earned(const UserCookData& cook, Owed owed) {
    DataManager* data = DataManager::Existing();
    if (!data) return false;
    if (owed.kind == Kind::Menu) {
        const ExportCookMenu* menu = data->GetCookMenuById(owed.id);
        // Both kinds of menu reward share one list, so either test may pass. They cannot both
        // pass, since one needs the base theme and the other a different one.
        return menu && cook.IsMenuClear(owed.id) && (MenuEarnsReward(*menu) || MenuEarnsGaugeReward(*menu));
    }
    ExportCookStore* store = data->GetCookStoreById(owed.id);
    // No separate test for a cleared store is needed here: StoreEarnsReward asks IsClear itself.
    return store && StoreEarnsReward(*store);
}

}  // namespace

bool MenuEarnsReward(const ExportCookMenu& menu) {
    const ExportCookStore* store = StoreOf(menu);
    if (!store || store->theme != kBaseTheme) return false;
    // With reward rows present, mid 999 passes, while 995 fails as a multiple of five and 1000
    // fails at the upper bound.
    if (menu.mid <= 0 || menu.mid >= kFirstEventMenuId || menu.mid % 5 == 0) return false;
    return HasRows({Kind::Menu, menu.mid});
}

bool MenuEarnsGaugeReward(const ExportCookMenu& menu) {
    const ExportCookStore* store = StoreOf(menu);
    if (!store || store->theme == kBaseTheme || menu.mid <= 0) return false;
    return GaugeReward(menu.mid) != CRecieveItem{};
}

bool StoreEarnsReward(ExportCookStore& store) {
    return store.sid > 0 && store.theme == kBaseTheme && store.IsClear() && HasRows({Kind::Store, store.sid});
}

void RecordPurchase(UserCookData& cook, const ExportCookMenu& menu) {
    // One purchase can leave two notes: buying menu 14 as the last of store 3 puts 14 in the menu
    // list and 3 in the store list.
    if (MenuEarnsReward(menu) || MenuEarnsGaugeReward(menu)) Note(cook, {Kind::Menu, menu.mid});
    ExportCookStore* store = StoreOf(menu);
    if (store && StoreEarnsReward(*store)) Note(cook, {Kind::Store, store->sid});
}

bool IsOwed(Owed owed) {
    const UserCookData* cook = Cook();
    return cook && Noted(*cook, owed) && Earned(*cook, owed);
}

std::vector<Owed> AllOwed() {
    std::vector<Owed> owed;
    UserCookData* cook = Cook();
    if (!cook) return owed;
    // The notes are cut down to what is owed, each once: a stored list that repeats or names what it cannot
    // (forged, or of a table that has changed) costs its length once, not at every look.
    for (Kind kind : {Kind::Menu, Kind::Store}) {
        std::vector<int>& notes = *Notes(*cook, kind);
        std::set<int> seen;
        std::vector<int> kept;
        for (int id : notes)
            if (seen.insert(id).second && Earned(*cook, {kind, id})) kept.push_back(id);
        // Changes the record in memory and does not save it. A list of 4, 4, 15, where 4 is still
        // earned and 15 is not, becomes just 4.
        notes = kept;
        for (int id : kept) owed.push_back({kind, id});
    }
    return owed;
}

CRecieveItem RewardOf(Owed owed) {
    if (owed.kind == Kind::Menu && IsEventMenu(owed.id)) return GaugeReward(owed.id);
    CRecieveItem item;
    if (const auto rows = Rows(owed))
        for (const ExportCookReward* row : *rows)
            if (row) row->AddTo(item);
    return item;
}

bool Pay(Owed owed) {
    AppManager* app = AppManager::Existing();
    UserCookData* cook = Cook();
    // The check is made at the moment of payment, so a second call for the same id finds no note
    // and returns false before anything is granted.
    if (!app || !cook || !IsOwed(owed)) return false;
    // Whatever the grant saves on its way lands in the same commit as the cleared note.
    engine::PlayerPrefs::Batch together;
    Grant(*app, RewardOf(owed));
    std::vector<int>& notes = *Notes(*cook, owed.kind);
    // Removes each copy of the id: paying 7 from the list 7, 9, 7 leaves 9, so a repeated note
    // cannot pay again. The save comes after this, so the stored record holds both the credit and
    // the cleared note.
    notes.erase(std::remove(notes.begin(), notes.end(), owed.id), notes.end());
    app->UserInfoSave();
    return true;
}

void Offer(Owed owed, std::function<void()> then) {
    OpenOffer(owed, std::move(then));
}

engine::FrameTask OfferAll() {
    // The loop walks a returned copy, because Pay erases from the stored lists while this task is
    // waiting.
    for (const Owed& owed : AllOwed()) {
        // Frames pass between offers, and a reward paid elsewhere in that time must not be shown
        // again.
        if (!IsOwed(owed)) continue;
        // The flag is shared with the popup's callback, which may outlive this pass of the loop.
        // When no popup opens, OpenOffer has set it before returning and the wait below is
        // skipped.
        auto answered = std::make_shared<bool>(false);
        // The popup's close pays; a popup taken down without an answer (the scene going) leaves the reward owed.
        engine::Ref<UIPopupBase> popup(OpenOffer(owed, [answered] { *answered = true; }));
        while (!*answered && StillOpen(popup)) co_await engine::NextFrame{};
    }
}

}  // namespace owed_clear_rewards
