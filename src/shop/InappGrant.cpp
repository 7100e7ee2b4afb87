// The reward engine: what each delivered product grants, its notice, the fly-ins on the open popups, its reports,
// and the one commit that saves the grant together with the record that it was granted.
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/EncryptedPrefs.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/tables/TableEnums.h"
#include "data/user/UserRecordSupport.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "match/hud/BotUI.h"
#include "match/hud/TopUI.h"
#include "match/lobby/IngameUIController.h"
#include "platform/Store.h"
#include "shop/InappGrantedRecord.h"
#include "shop/InappManager.h"
#include "shop/InappTexts.h"

namespace {

using View = IInappPopupView;
// Role values index the snapshot with no range check, so this must stay above the highest
// InappPopupRole; the manager's own slot array is also four long.
constexpr int kRoles = 4;

// The popups open when the grant started; a fly-in goes to one only if it is still attached when its turn comes.
struct OpenViews {
    std::array<bool, kRoles> open{};

    // Two conditions must hold: the role had a view when the grant started, and one is attached
    // now. The test is by role, so a popup closed and reopened in between gets the call through
    // its new view.
    void Call(InappPopupRole role, const std::function<void(View&)>& call) const {
        if (!open[static_cast<size_t>(role)]) return;
        if (View* view = InappManager::PopupView(role)) call(*view);
    }
};

// What one grant did, for its reports.
struct Granted {
    bool any = false;
    int stars = 0;
    int blueStars = 0;
};

// These defaults apply while no FirebaseDatabaseManager exists; once there is one, its three
// values replace them, bounded by InappBoundedCount.
struct RemoteBlueStars {
    int special = 50, ultimate = 100, cardPackage = 70;
};

RemoteBlueStars BlueStarBonuses() {
    RemoteBlueStars bonus;
    if (const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing()) {
        bonus.special = InappBoundedCount(remote->_specialBlueStar);
        bonus.ultimate = InappBoundedCount(remote->_ultimateBlueStar);
        bonus.cardPackage = InappBoundedCount(remote->_cardPackageBlueStar);
    }
    return bonus;
}

std::string Number(int value) {
    return std::to_string(value);
}

void RefreshItemCounters(bool hints, bool undos, bool shuffles, bool magics) {
    BotUI* bar = BotUI::Instance();
    if (!bar) return;
    if (hints) {
        bar->SetHint();
        bar->SetMatchHint();
    }
    if (undos) bar->SetUndo();
    if (shuffles) bar->SetShuffle();
    if (magics) bar->SetMagic();
}

int Stars(AppManager& app) {
    const UserItemData* item = app.UserItem();
    return item ? item->star : 0;
}

int BlueStars(AppManager& app) {
    const UserItemData* item = app.UserItem();
    return item ? item->_blueStar : 0;
}

// Leaves a user alone who already has the flag or has no option record. Both fresh grants and
// redeliveries of an owned kind come through here.
void SetPaidUser(AppManager& app) {
    const UserOptionData* option = app.UserOption();
    if (option && !option->hasNoAdsItem) app.SetNoAdsItem(true);
}

// Whether a once-only kind is already owned; false for every kind granted each time.
bool IsOwned(AppManager& app, PURCHASE_KIND kind) {
    // The ad skip and the packages keep a flag in the option record, which reads as not owned when
    // that record is missing. The two Limited kinds have no flag here: owning deck 12 or 25, the
    // deck Grant::Limited gives, stands for it.
    const UserOptionData* option = app.UserOption();
    switch (kind) {
        case PURCHASE_KIND::ADSKIP:
            return option && option->hasAdsSkip;
        case PURCHASE_KIND::Limited01:
            return app.IsOwnCard(12);
        case PURCHASE_KIND::Limited02:
            return app.IsOwnCard(25);
        case PURCHASE_KIND::EVENTPACKAGE_03:
            return option && option->hasEvent03;
        case PURCHASE_KIND::EVENTPACKAGE_04:
            return option && option->hasEvent04;
        case PURCHASE_KIND::CHRISTMAS_OZ:
            return option && option->hasChristmas01;
        case PURCHASE_KIND::CHRISTMAS_ALICE:
            return option && option->hasChristmas02;
        default:
            return false;
    }
}

// The grant of one delivery, inside the commit that saves it.
class Grant {
public:
    Grant(InappManager& inapp, AppManager& app, PURCHASE_KIND kind, bool restoring, OpenViews views)
        : _inapp(inapp), _app(app), _kind(kind), _restoring(restoring), _views(views) {}

    Granted Run() {
        switch (_kind) {
            case PURCHASE_KIND::HINT5:
            case PURCHASE_KIND::HINT25:
                Items(&AppManager::SetHintItem, "addhint", _kind);
                break;
            case PURCHASE_KIND::UNDO5:
            case PURCHASE_KIND::UNDO25:
                Items(&AppManager::SetUndoItem, "addundo", _kind);
                break;
            case PURCHASE_KIND::SHUFFLE5:
            case PURCHASE_KIND::SHUFFLE25:
                // Both shuffle sizes fly in as SHUFFLE5, and both magic sizes as MAGIC5 below,
                // while hints and undos pass their own kind. The amount is unaffected: Items takes
                // it from _kind.
                Items(&AppManager::SetShuffleItem, "addshuffle", PURCHASE_KIND::SHUFFLE5);
                break;
            case PURCHASE_KIND::MAGIC5:
            case PURCHASE_KIND::MAGIC25:
                Items(&AppManager::SetMagicItem, "addmagic", PURCHASE_KIND::MAGIC5);
                break;
            case PURCHASE_KIND::SPECIAL:
            case PURCHASE_KIND::ULTIMATE:
                Package();
                break;
            case PURCHASE_KIND::STAR100:
            case PURCHASE_KIND::STAR500:
                StarPack(false);
                break;
            case PURCHASE_KIND::BLUESTAR100:
            case PURCHASE_KIND::BLUESTAR500:
                StarPack(true);
                break;
            case PURCHASE_KIND::ADSKIP:
                AdSkip();
                break;
            case PURCHASE_KIND::Limited01:
            case PURCHASE_KIND::Limited02:
                Limited();
                break;
            case PURCHASE_KIND::EVENTPACKAGE_01:
            case PURCHASE_KIND::EVENTPACKAGE_02:
            case PURCHASE_KIND::EVENTPACKAGE_03:
            case PURCHASE_KIND::EVENTPACKAGE_04:
            case PURCHASE_KIND::EVENTPACKAGE_05:
                EventPackage();
                break;
            case PURCHASE_KIND::CHRISTMAS_OZ:
            case PURCHASE_KIND::CHRISTMAS_ALICE:
                Christmas();
                break;
            default:
                break;  // NONE, STAR50, STAR1000: nothing is sold under them
        }
        return _granted;
    }

private:
    // Called once the goods are handed over, so that a delivered product of whatever kind also
    // sets the no-ads flag.
    void Gave() {
        _granted.any = true;
        SetPaidUser(_app);
    }

    // Besides choosing the text, this records that a restore brought something, which keeps a
    // successful OnRestoreFinished from adding its nothing-restored notice. Grants that do not
    // come through here, such as the item packs, leave that record alone.
    std::string RestoreWording(const char* restoreKey, const char* purchaseKey) {
        if (!_restoring) return InappText(purchaseKey);
        _inapp._existRestoreContent = true;
        return InappText(restoreKey);
    }

    // _notice must be filled before this call. The callback captures copies of the views and of
    // call, not this, because the Grant is a temporary that can be gone by the time the notice
    // runs it.
    void FlyToShop(std::function<void(View&)> call) {
        ShowNotice(_notice, [views = _views, call = std::move(call)] { views.Call(InappPopupRole::Shop, call); });
    }

    // The setter passed in also tells which counter to refresh: for HINT25, add equals
    // &AppManager::SetHintItem, so the first flag is true and the other three are false. The same
    // n goes into the grant and the notice.
    void Items(void (AppManager::*add)(int), const char* key, PURCHASE_KIND flyKind) {
        const int n = _inapp.PresentCount(_kind);
        (_app.*add)(n);
        Gave();
        RefreshItemCounters(add == &AppManager::SetHintItem, add == &AppManager::SetUndoItem,
                            add == &AppManager::SetShuffleItem, add == &AppManager::SetMagicItem);
        _notice = Format::Text(InappText(key), {Number(n)});
        FlyToShop([flyKind](View& shop) { shop.CallFlyingItem(flyKind, 0); });
    }

    void Package() {
        const bool ultimate = _kind == PURCHASE_KIND::ULTIMATE;
        const int n = _inapp.PresentCount(_kind);
        const RemoteBlueStars bonus = BlueStarBonuses();
        const int blue = ultimate ? bonus.ultimate : bonus.special;
        // Read before SetBlueStarAdd, since the fly-in is given the old total: with 30 blue stars
        // and the default special bonus of 50, it is handed 30.
        const int blueBefore = BlueStars(_app);
        _app.SetHintItem(n);
        _app.SetUndoItem(n);
        _app.SetShuffleItem(n);
        if (ultimate) _app.SetMagicItem(n);
        _app.SetBlueStarAdd(blue, false);
        Gave();
        if (!ultimate) _app.GuestCollectEvent(GUEST_COLLECT::BuyPackageItem, 1);
        RefreshItemCounters(true, true, true, ultimate);
        InappManager::Reports().SendEarnBlueStar(
            blue, ultimate ? VIRTUALCURRENCY_PLACEMENT::ultimate_package : VIRTUALCURRENCY_PLACEMENT::special_package);
        _granted.blueStars = blue;
        // The arguments follow the placeholders: hints, undos, shuffles, magic for the ultimate
        // package, and blue stars last. The special text has no magic argument, so its blue stars
        // are {3} where the ultimate text has them at {4}.
        _notice = ultimate ? Format::Text(InappText("addultimate"),
                                          {Number(n), Number(n), Number(n), Number(n), Number(blue)})
                           : Format::Text(InappText("addspecial"), {Number(n), Number(n), Number(n), Number(blue)});
        const PURCHASE_KIND kind = _kind;
        FlyToShop([kind, blueBefore](View& shop) { shop.CallFlyingItem(kind, blueBefore); });
    }

    void StarPack(bool blue) {
        const int n = _inapp.PresentCount(_kind);
        // Both currencies share this path, and before is the total without the pack, taken ahead
        // of the add. A blue pack leaves _granted.stars at 0, and a star pack leaves
        // _granted.blueStars at 0.
        const int before = blue ? BlueStars(_app) : Stars(_app);
        if (blue) {
            _app.SetBlueStarAdd(n, false);
            InappManager::Reports().SendEarnBlueStar(n, VIRTUALCURRENCY_PLACEMENT::item_shop);
            _granted.blueStars = n;
        } else {
            _app.SetStarAdd(n, false);
            InappManager::Reports().SendEarnStar(n, VIRTUALCURRENCY_PLACEMENT::item_shop);
            _granted.stars = n;
        }
        Gave();
        _notice = Format::Text(InappText(blue ? "addbluestar" : "addstar"), {Number(n)});
        const PURCHASE_KIND kind = _kind;
        FlyToShop([kind, before](View& shop) { shop.CallFylingStar(before, kind); });
    }

    void AdSkip() {
        _app.SetAdsSkipItem(true);
        Gave();
        ShowNotice(RestoreWording("adskiprestore", "adskippurchase"), nullptr);
        _views.Call(InappPopupRole::Shop, [](View& shop) { shop.RefreshNoneConsumeBtns(); });
    }

    void Limited() {
        const bool first = _kind == PURCHASE_KIND::Limited01;
        const int blue = BlueStarBonuses().cardPackage;
        const int blueBefore = BlueStars(_app);
        _app.SetBlueStarAdd(blue, false);
        // These ids must match IsOwned, which recognises a Limited kind by its deck; otherwise a
        // later delivery under a new transaction would grant the blue stars again.
        _app.PurchaseCardDeckId(first ? 12 : 25, true);
        Gave();
        InappManager::Reports().SendEarnBlueStar(blue, VIRTUALCURRENCY_PLACEMENT::card_package);
        _granted.blueStars = blue;
        ShowNotice(first ? RestoreWording("limited01restore", "limited01purchase")
                         : RestoreWording("limited02restore", "limited02purchase"),
                   nullptr);
        // While the notice shows, as the package popup and the shop are behind it.
        OpenViews now;
        // The flag is set by hand, so a package popup gets the call whenever one is attached now,
        // even if it was not open when the grant started.
        now.open[static_cast<size_t>(InappPopupRole::Package)] = true;
        now.Call(InappPopupRole::Package, [](View& package) { package.RefreshPrice(); });
        const PURCHASE_KIND kind = _kind;
        _views.Call(InappPopupRole::Shop, [kind, blueBefore](View& shop) {
            shop.CheckItemPos();
            shop.RefreshNoneConsumeBtns();
            shop.LoadUserViewCardList();
            shop.RefreshLimited01CardGrid();
            shop.CallFylingStar(blueBefore, kind);
        });
    }

    // The items of the kind's package row, in order; answers the star total after the last Star item (0 without).
    int PackageItems(const ExportIABEvent& row) {
        // Taken again after each Star item, so the last one wins: with 40 stars and two items of
        // 30 and 20 it is 70, then 90, while _granted.stars adds up to 50.
        int preCount = 0;
        for (const ExportIABEventItem* item : row.itemList) {
            if (!item) continue;
            const int count = InappBoundedCount(item->count);
            switch (item->item) {
                case ExportIABEventItem::Item::Coin:
                    _app.SetCoinAdd(count, true);
                    break;
                case ExportIABEventItem::Item::Star:
                    _app.SetStarAdd(count, false);
                    InappManager::Reports().SendEarnStar(count, VIRTUALCURRENCY_PLACEMENT::super_sale);
                    _granted.stars = user_records::SaturatingAdd(_granted.stars, count);
                    preCount = Stars(_app);
                    break;
                case ExportIABEventItem::Item::Hint:
                    _app.SetHintItem(count);
                    break;
                case ExportIABEventItem::Item::Undo:
                    _app.SetUndoItem(count);
                    break;
                case ExportIABEventItem::Item::Shuffle:
                    _app.SetShuffleItem(count);
                    break;
                case ExportIABEventItem::Item::Magic:
                    _app.SetMagicItem(count);
                    break;
                case ExportIABEventItem::Item::Card:
                    _app.PurchaseCardDeckId(item->item_id, true);
                    break;
                case ExportIABEventItem::Item::Table:
                    _app.PurchaseTableId(item->item_id, true);
                    break;
                default:
                    break;
            }
        }
        RefreshItemCounters(true, true, true, true);
        return preCount;
    }

    void EventPackage() {
        DataManager* data = DataManager::Existing();
        const ExportIABEvent* row = data ? data->GetIabEventByIabId(_kind) : nullptr;
        int preCount = 0;
        if (row) {
            preCount = PackageItems(*row);
            Gave();
        }
        ClearBoughtOffer(data);
        std::string text;
        // These two are the event packages that IsOwned knows by flag, so the flag has to be set
        // with the grant for a later delivery to be recognised. They alone can take the restore
        // wording here; 01, 02 and 05 are granted each time.
        if (_kind == PURCHASE_KIND::EVENTPACKAGE_03 || _kind == PURCHASE_KIND::EVENTPACKAGE_04) {
            if (_kind == PURCHASE_KIND::EVENTPACKAGE_03)
                _app.SetEventPackage3Item(true);
            else
                _app.SetEventPackage4Item(true);
            text = RestoreWording("packagerestore", "packagepurchase");
        } else {
            text = InappText("packagepurchase");
        }
        _notice = Format::Text(text, {InappText("supersalepresent")});
        const PURCHASE_KIND kind = _kind;
        // The outer callback runs later and owns its copies; the inner one may refer to them
        // because Call runs it at once.
        ShowNotice(_notice, [views = _views, kind, preCount] {
            views.Call(InappPopupRole::SuperSale, [&](View& sale) { sale.PurchaseComplete(preCount, kind); });
        });
    }

    // The running offer of this product is over once it is granted, wherever the delivery lands: a purchase
    // delivered while its popup is closed (at the next start) would otherwise leave the offer and its lobby button up.
    void ClearBoughtOffer(DataManager* data) {
        UserEventData* event = _app.UserEvent();
        if (!event || !data || event->eventPackage_CurrentId == EVENT_PACKAGE_ID::NONE) return;
        // An offer for another product keeps running. One whose row cannot be found is cleared
        // too, as there is no product to compare with.
        const ExportIABEvent* current = data->GetIabEvent(event->eventPackage_CurrentId);
        if (current && current->iab_id != _kind) return;
        event->eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
        if (IngameUIController* overlay = IngameUIController::Find()) overlay->SetSuperSale();
    }

    void Christmas() {
        const bool oz = _kind == PURCHASE_KIND::CHRISTMAS_OZ;
        _app.SetStarAdd(100, false);
        _granted.stars = 100;
        // Here the total is read after the add, unlike in StarPack: with 40 stars before,
        // PurchaseComplete is handed 140.
        const int preCount = Stars(_app);
        // The item count is borrowed from the special package, so changing that product's count
        // changes this grant too.
        const int n = _inapp.PresentCount(PURCHASE_KIND::SPECIAL);
        _app.SetHintItem(n);
        _app.SetUndoItem(n);
        _app.SetShuffleItem(n);
        // The decks are crossed against Limited: OZ, numbered 1 in the notice, gives deck 25 as
        // Limited02 does, and ALICE, numbered 2, gives deck 12 as Limited01 does.
        _app.PurchaseCardDeckId(oz ? 25 : 12, true);
        if (oz)
            _app.SetChristmasPackage1Item(true);
        else
            _app.SetChristmasPackage2Item(true);
        Gave();
        RefreshItemCounters(true, true, true, false);
        if (_restoring)
            if (TopUI* top = TopUI::Instance()) top->InitStar();
        const std::string what = Format::Text("{0} {1}", {InappText("christmaslimit"), oz ? "1" : "2"});
        _notice = Format::Text(RestoreWording("packagerestore", "packagepurchase"), {what});
        const PURCHASE_KIND kind = _kind;
        ShowNotice(_notice, [views = _views, kind, preCount] {
            views.Call(InappPopupRole::ChristmasSale, [&](View& sale) { sale.PurchaseComplete(preCount, kind); });
        });
    }

    InappManager& _inapp;
    AppManager& _app;
    PURCHASE_KIND _kind;
    bool _restoring;
    OpenViews _views;
    Granted _granted;
    std::string _notice;
};

// Saves the user info for the grant; false when it could not be written.
bool SaveGrant(AppManager& app) {
    // Runs inside the caller's batch. OnChangeUserData is raised after a successful save and not
    // otherwise; a missing user record, a refused write and an exception all come back as false.
    UserInfoData* info = app.UserInfo();
    if (!info) return false;
    try {
        if (!UserStore::SaveUserInfo(*info)) return false;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("inapp: the grant was not saved: ") + e.what());
        return false;
    }
    app.OnChangeUserData();
    return true;
}

// Finishes the transaction once the commit holding its grant is durable. A grant whose commit failed stays
// unfinished: the store delivers it again at the next start, when it is granted (if it never landed) or only
// finished (if the retried commit landed meanwhile).
void FinishWhenSaved(const std::string& transactionId) {
    // An enclosing batch holds back the commit, so the check below would come too early. The call
    // queues itself again until no batch is open, with its own copy of the id.
    if (engine::PlayerPrefs::InBatch()) {
        AppManager::ActionPush([transactionId] { FinishWhenSaved(transactionId); });
        return;
    }
    // Calling Save does not prove that the grant was written. Finishing needs three things: the
    // user info entry is not pending, the granted record is not pending, and the record holds this
    // id. Finishing sooner could lose the product if the app died first, since the store would
    // have no reason to deliver it again.
    engine::PlayerPrefs::Save();
    if (engine::PlayerPrefs::IsUnsaved(EncryptedPrefs::EntryName(UserStore::UserInfoKey)) ||
        engine::PlayerPrefs::IsUnsaved(InappManager::kGrantedKey) || !InappGrantedRecord::Contains(transactionId)) {
        engine::Log::Warning("inapp: the grant of " + transactionId + " is not saved yet; it stays unfinished");
        return;
    }
    if (!platform::Store::Current().Finish(transactionId))
        engine::Log::Warning("inapp: the store did not finish " + transactionId + "; it is delivered again later");
}

void ReportPurchase(const InappManager& inapp, PURCHASE_KIND kind, const InappPurchaseArgs& args,
                    const Granted& granted) {
    const ProductDefine* row = inapp.GetProductDefine(kind);
    if (!row) return;
    IInappReports& reports = InappManager::Reports();
    char* end = nullptr;
    // An end still at the start means no number was read, as for an empty text; infinities and NaN
    // are dropped too, and the purchase log then gets 0. SendInappEvent is handed the store's
    // price text unchanged.
    double price = std::strtod(args.price.c_str(), &end);
    if (end == args.price.c_str() || !std::isfinite(price)) price = 0;
    reports.SetPurchaseLog(args.productId, price, args.currency, args.transactionId);
    reports.SendInappEvent(row->productId, row->adjustEvent, args.currency, args.price, "1");
    DataManager* data = DataManager::Existing();
    const ExportIAB* iab = data ? data->GetIabData(static_cast<int>(kind)) : nullptr;
    reports.SendBuyLog(row->stroeId, iab ? iab->price : 0.f);
    if (granted.stars > 0 || granted.blueStars > 0) reports.SendCurrencyLog(granted.stars, granted.blueStars);
}

}  // namespace

// Ends the player's purchase when its delivery has been handled, on every way out.
class InappOwnPurchaseEnd {
public:
    // The flag is fixed when the delivery starts. A delivery the player did not start passes
    // false, so a purchase that is open at that moment stays in flight.
    InappOwnPurchaseEnd(InappManager& inapp, bool own) : _inapp(inapp), _own(own) {}
    ~InappOwnPurchaseEnd() {
        if (_own) _inapp.EndOwnPurchase();
    }
    InappOwnPurchaseEnd(const InappOwnPurchaseEnd&) = delete;
    InappOwnPurchaseEnd& operator=(const InappOwnPurchaseEnd&) = delete;

private:
    InappManager& _inapp;
    bool _own;
};

// The order matters: find a user, look in the record, grant and record in one batch, then report,
// and finish last. Stopping before the finish costs no more than a redelivery, which the record
// answers without a second grant.
void InappManager::GiveItmeToUser(const InappDelivery& delivery) {
    const PURCHASE_KIND kind = GeProductKind(delivery.productId);
    const bool playerOwn = delivery.m_Args.has_value();
    // The player's own purchase has landed, whatever it grants.
    InappOwnPurchaseEnd endOwn{*this, playerOwn};

    AppManager* app = AppManager::Existing();
    if (!app || !app->UserInfo()) {
        // Nowhere to grant into: left unfinished, so that it comes again.
        engine::Log::Warning("inapp: no user record; " + delivery.productId + " is left for later");
        return;
    }
    const std::string& tx = delivery.transactionId;
    // A product outside the catalogue grants nothing and is never finished; the store keeps it.
    const bool finishable = kind != PURCHASE_KIND::NONE && !tx.empty();
    // Granted before but perhaps not finished: no second grant, notice or report follows, just
    // another try at finishing.
    if (finishable && InappGrantedRecord::Contains(tx)) {
        FinishWhenSaved(tx);
        return;
    }

    // Taken before anything is granted, because PopupView later tells what is attached then, not
    // what was open at the start.
    OpenViews views;
    for (int role = 0; role < kRoles; ++role)
        views.open[static_cast<size_t>(role)] = PopupView(static_cast<InappPopupRole>(role)) != nullptr;
    const bool restoring = delivery.isRestore || _isRestore;

    Granted granted;
    bool owned = false;
    {
        // The scope matters: this batch ends at the closing brace, so FinishWhenSaved below does
        // not find it open and put itself off.
        engine::PlayerPrefs::Batch batch;
        owned = IsOwned(*app, kind);
        // An owned kind gives nothing and shows no notice, but the paid flag is still set and the
        // transaction is still recorded, so that it can be finished.
        if (owned) {
            _isRestore = false;
            SetPaidUser(*app);
        } else {
            granted = Grant(*this, *app, kind, restoring, views).Run();
        }
        if (finishable) InappGrantedRecord::Add(tx);
        SaveGrant(*app);
    }
    // Reports go out for a purchase the player started whose kind was not owned yet; a delivery
    // without m_Args has no price to report.
    if (!owned && delivery.m_Args) ReportPurchase(*this, kind, *delivery.m_Args, granted);
    if (finishable) FinishWhenSaved(tx);
}
