/*
 * Turns a product tap into a store purchase, and the store's answers into calls on the frame loop.
 * Init fills the catalogue, which InappInit needs to request products; the list that comes back
 * fills the price entries. A tap goes through InappPurchase, the confirmation and
 * StartStorePurchase, and a delivery, a refusal or a cancel then leads to EndOwnPurchase. The
 * popup slots and the reports object live in function statics, so they outlast a manager that is
 * replaced.
 */
#include "shop/InappManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "platform/SandboxStore.h"
#include "platform/Store.h"
#include "services/AppsFlyerManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "shop/InappTexts.h"
#include "shop/UIPopupSandboxStore.h"

namespace {

// Holds plain pointers to literals so that the table can be constexpr; Init copies the rows into
// ProductDefine, which the lookups search.
struct CatalogueRow {
    PURCHASE_KIND kind;
    const char* productId;
    const char* storeId;
    const char* adjustEvent;
    bool isConsume;
};

// The products in the order every lookup by id walks them. The ids are the stores' and the stored purchases':
// several consumable packages carry "nonconsumable_" ids, and they stay so.
constexpr std::array<CatalogueRow, 24> kCatalogue = {{
    {PURCHASE_KIND::HINT5, "consumable_hint5", "vl_hint5", "HINT_5", true},
    {PURCHASE_KIND::HINT25, "consumable_hint25", "vl_hint25", "HINT_25", true},
    {PURCHASE_KIND::UNDO5, "consumable_undo5", "vl_undo5", "UNDO_5", true},
    {PURCHASE_KIND::UNDO25, "consumable_undo25", "vl_undo25", "UNDO_25", true},
    {PURCHASE_KIND::SHUFFLE5, "consumable_shuffle5", "vl_shuffle5", "SHUFFLE_5", true},
    {PURCHASE_KIND::SHUFFLE25, "consumable_shuffle25", "vl_shuffle25", "SHUFFLE_25", true},
    {PURCHASE_KIND::MAGIC5, "consumable_magic5", "vl_magic5", "MAGIC_5", true},
    {PURCHASE_KIND::MAGIC25, "consumable_magic25", "vl_magic25", "MAGIC_25", true},
    {PURCHASE_KIND::SPECIAL, "nonconsumable_special", "vl_special", "SPECIALPACKAGE", true},
    {PURCHASE_KIND::ULTIMATE, "nonconsumable_ultimate", "vl_ultimate", "ULTIMATEPACKAGE", true},
    {PURCHASE_KIND::STAR100, "consumable_star100", "vl_star100", "STAR_100", true},
    {PURCHASE_KIND::STAR500, "consumable_star500", "vl_star500", "STAR_500", true},
    {PURCHASE_KIND::BLUESTAR100, "consumable_bluestar100", "vl_bluestar100", "BLUESTAR_100", true},
    {PURCHASE_KIND::BLUESTAR500, "consumable_bluestar500", "vl_bluestar500", "BLUESTAR_500", true},
    {PURCHASE_KIND::ADSKIP, "nonconsumable_adskip", "vl_skip", "AD_SKIP", false},
    {PURCHASE_KIND::Limited01, "nonconsumable_package01", "vl_package1", "LIMITED01", false},
    {PURCHASE_KIND::Limited02, "nonconsumable_package02", "vl_package2", "LIMITED02", false},
    {PURCHASE_KIND::EVENTPACKAGE_01, "nonconsumable_event_package01", "vl_event1", "EVENTPACKAGE_01", true},
    {PURCHASE_KIND::EVENTPACKAGE_02, "nonconsumable_event_package02", "vl_event2", "EVENTPACKAGE_02", true},
    {PURCHASE_KIND::EVENTPACKAGE_03, "nonconsumable_event_package03", "vl_event3", "EVENTPACKAGE_03", false},
    {PURCHASE_KIND::EVENTPACKAGE_04, "nonconsumable_event_package04", "vl_event4", "EVENTPACKAGE_04", false},
    {PURCHASE_KIND::EVENTPACKAGE_05, "nonconsumable_event_package05", "vl_event5", "EVENTPACKAGE_05", true},
    {PURCHASE_KIND::CHRISTMAS_OZ, "nonconsumable_christmas_package01", "vl_christmas1", "CHRISTMAS_PACKAGE01", false},
    {PURCHASE_KIND::CHRISTMAS_ALICE, "nonconsumable_christmas_package02", "vl_christmas2", "CHRISTMAS_PACKAGE02",
     false},
}};

// Indexed by role, and null where no popup is attached. The pointers are not owned, so a popup has
// to detach before it is destroyed.
std::array<IInappPopupView*, 4>& Views() {
    static std::array<IInappPopupView*, 4> views{};
    return views;
}

std::shared_ptr<IInappReports>& ReportsSlot() {
    static std::shared_ptr<IInappReports> reports;
    return reports;
}

// Runs on the frame loop whatever thread the store calls from: every store answer is queued with ActionPush and
// finds the manager of that moment (a restart may have made a new one).
template <class Call>
void OnFrameLoop(Call call) {
    AppManager::ActionPush([call = std::move(call)] {
        if (InappManager* inapp = InappManager::Existing()) call(*inapp);
    });
}

}  // namespace

// The store's answers, handed to the manager on the frame loop.
class InappStoreListener final : public platform::StoreListener {
public:
    void OnStoreInitialized(const std::vector<platform::StoreProduct>& products) override {
        // The list is copied into the queued call, since the reference need not live until the
        // frame loop gets there.
        OnFrameLoop([products](InappManager& inapp) { inapp.OnInitialized(products); });
    }
    void OnPurchaseDelivered(const platform::StorePurchase& purchase) override {
        InappDelivery delivery;
        delivery.productId = purchase.productId;
        delivery.transactionId = purchase.transactionId;
        delivery.isRestore = purchase.restored;
        // Filled arguments mark a delivery as the player's own in GiveItmeToUser: they end the
        // purchase in flight and allow the reports. Without them the delivery can still be
        // granted, but a purchase in flight is left alone.
        if (purchase.playerStarted)
            delivery.m_Args =
                InappPurchaseArgs{purchase.productId, purchase.price, purchase.currency, purchase.transactionId};
        OnFrameLoop([delivery](InappManager& inapp) { inapp.GiveItmeToUser(delivery); });
    }
    void OnPurchaseEnded(const std::string& productId, platform::StorePurchaseOutcome outcome) override {
        OnFrameLoop([productId, outcome](InappManager& inapp) { inapp.OnPurchaseEnded(productId, int(outcome)); });
    }
    void OnRestoreFinished(bool succeeded) override {
        OnFrameLoop([succeeded](InappManager& inapp) { inapp.OnRestoreFinished(succeeded); });
    }
};

// ---- Reports ----

void IInappReports::SetPurchaseLog(const std::string& productId, double price, const std::string& currency,
                                   const std::string& transactionId) {
    FireBaseAnalyticsManager::SetPurchaseLog(productId, price, currency, transactionId);
}

void IInappReports::SendInappEvent(const std::string& contentId, const std::string& content,
                                   const std::string& currency, const std::string& revenue,
                                   const std::string& quantity) {
    if (AppsFlyerManager* attribution = AppsFlyerManager::Instance())
        attribution->SendInappEvent(contentId, content, currency, revenue, quantity);
}

void IInappReports::SendBuyLog(const std::string& storeId, float usdPrice) {
    FireBaseAnalyticsManager::SendBuyLog(storeId, usdPrice);
}

void IInappReports::SendCurrencyLog(int stars, int blueStars) {
    FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::inapp, stars, blueStars);
}

void IInappReports::SendEarnStar(int amount, VIRTUALCURRENCY_PLACEMENT placement) {
    FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(amount, placement, VIRTUALCURRENCY_SOURCE::iap);
}

void IInappReports::SendEarnBlueStar(int amount, VIRTUALCURRENCY_PLACEMENT placement) {
    FireBaseAnalyticsManager::SendEarnVirtualCurrencyBlueStar(amount, placement, VIRTUALCURRENCY_SOURCE::iap);
}

// Null may be passed: Reports then makes a default object on its next call. A reference obtained
// earlier can dangle after a replacement, so fetch it anew for each use.
void InappManager::SetReports(std::shared_ptr<IInappReports> reports) {
    ReportsSlot() = std::move(reports);
}

IInappReports& InappManager::Reports() {
    std::shared_ptr<IInappReports>& slot = ReportsSlot();
    if (!slot) slot = std::make_shared<IInappReports>();
    return *slot;
}

// ---- Popup views ----

void InappManager::AttachPopupView(InappPopupRole role, IInappPopupView* view) {
    Views()[static_cast<size_t>(role)] = view;
}

void InappManager::DetachPopupView(InappPopupRole role, IInappPopupView* view) {
    // A popup clears the slot only while it still holds that popup's own view. If a new popup
    // attached to the same role before the old one detached, the old one's late call leaves the
    // new pointer in place.
    IInappPopupView*& slot = Views()[static_cast<size_t>(role)];
    if (slot == view) slot = nullptr;
}

IInappPopupView* InappManager::PopupView(InappPopupRole role) {
    return Views()[static_cast<size_t>(role)];
}

// ---- Catalogue ----

void InappManager::Init() {
    // Cleared first so that a second call does not double the rows. Pointers handed out by
    // GetProductDefine refer into this vector and are invalid afterwards.
    _productDefine.clear();
    _productDefine.reserve(kCatalogue.size());
    for (const CatalogueRow& row : kCatalogue)
        _productDefine.push_back({row.kind, row.productId, row.storeId, row.adjustEvent, row.isConsume});
}

const ProductDefine* InappManager::GetProductDefine(PURCHASE_KIND kind) const {
    for (const ProductDefine& row : _productDefine)
        if (row.purchaseKind == kind) return &row;
    return nullptr;
}

std::string InappManager::GetProductID(PURCHASE_KIND kind) const {
    const ProductDefine* row = GetProductDefine(kind);
    return row ? row->productId : std::string();
}

// An unknown kind gives an empty id, which StartStorePurchase takes as nothing to buy.
std::string InappManager::GeProductStoreID(PURCHASE_KIND kind) const {
    const ProductDefine* row = GetProductDefine(kind);
    return row ? row->stroeId : std::string();
}

// Searches by productId, the id that deliveries carry: "consumable_hint5" is found here,
// "vl_hint5" by the method below. A result of NONE makes GiveItmeToUser grant nothing and
// OnInitialized skip the product.
PURCHASE_KIND InappManager::GeProductKind(std::string_view product_id) const {
    for (const ProductDefine& row : _productDefine)
        if (row.productId == product_id) return row.purchaseKind;
    return PURCHASE_KIND::NONE;
}

PURCHASE_KIND InappManager::GeProductKindByStoreID(std::string_view store_id) const {
    for (const ProductDefine& row : _productDefine)
        if (row.stroeId == store_id) return row.purchaseKind;
    return PURCHASE_KIND::NONE;
}

// ---- Prices ----

const PRODUCT_INFO* InappManager::LogMetaData(PURCHASE_KIND kind) const {
    // There is no map until OnInitialized creates it, so null means either that or a product
    // missing from the list. The pointer is good until the next list replaces the map.
    if (!_metaInfo) return nullptr;
    const auto it = _metaInfo->find(kind);
    return it == _metaInfo->end() ? nullptr : &it->second;
}

std::string InappManager::PriceText(PURCHASE_KIND kind) const {
    // The store's own price text comes first. Before the store is ready, or for a product it did
    // not list, the table's text stands in, and without a DataManager the result is empty.
    if (IsInitialized())
        if (const PRODUCT_INFO* info = LogMetaData(kind)) return info->_priceString;
    DataManager* data = DataManager::Existing();
    return data ? data->GetPriceString(kind) : std::string();
}

int InappManager::PresentCount(PURCHASE_KIND kind) const {
    if (const PRODUCT_INFO* info = LogMetaData(kind)) return InappBoundedCount(info->_presentCount);
    // Delivered before the product list (or not listed): the product table's count is what the entry would hold.
    return InappTableCount(kind);
}

void InappManager::OnInitialized(const std::vector<platform::StoreProduct>& products) {
    // A fresh map replaces an earlier one, so products gone from a new list do not linger. Within
    // one list the first entry for a kind stays, as emplace does not overwrite.
    _metaInfo.emplace();
    for (const platform::StoreProduct& product : products) {
        const PURCHASE_KIND kind = GeProductKind(product.productId);
        if (kind == PURCHASE_KIND::NONE) continue;
        _metaInfo->emplace(kind, PRODUCT_INFO{product.price, product.priceText, product.storeId, product.hasReceipt,
                                              InappTableCount(kind), PURCHASE_KIND::NONE, product.currency});
    }
}

// ---- Store ----

void InappManager::InappInit() {
    platform::Store& store = platform::Store::Current();
    // A store that has started keeps its products and listener, so a second call changes nothing.
    // Init must have run before this, or there would be no rows to request.
    if (store.IsStarted()) return;
    DataManager* data = DataManager::Existing();
    std::vector<platform::StoreProductRequest> requests;
    for (const ProductDefine& row : _productDefine) {
        const ExportIAB* iab = data ? data->GetIabData(static_cast<int>(row.purchaseKind)) : nullptr;
        // The content check refuses a catalogue kind without its product row; a build that has one anyway does
        // not sell it, since nothing would say what it grants.
        if (!iab) {
            engine::Log::Warning("inapp: " + row.productId + " has no product row and is not sold");
            continue;
        }
        requests.push_back({row.productId, row.stroeId, row.isConsume, static_cast<double>(iab->price)});
    }
    // The sandbox gets its price format and purchase dialog before Initialize, so both are in
    // place when products and purchases begin. A store without a sandbox skips this.
    if (auto* sandbox = store.Sandbox()) {
        sandbox->SetPriceFormat(InappText("sandbox_price"));
        sandbox->SetDialog([](const platform::SandboxPurchaseRequest& request) { UIPopupSandboxStore::Open(request); });
    }
    store.Initialize(std::move(requests), std::make_shared<InappStoreListener>());
}

bool InappManager::IsInitialized() const {
    return platform::Store::Current().IsInitialized();
}

void InappManager::RestorePurchases() {
    // The player's purchase in flight would take the restore wording.
    if (IsPurchaseInFlight()) {
        engine::Log::Info("inapp: a purchase is in flight; the restore tap is ignored");
        return;
    }
    // Both flags are set before the store is asked: _isRestore gives the coming deliveries the
    // restore wording, and _existRestoreContent starts clear so that it tells about this restore
    // alone.
    _isRestore = true;
    _existRestoreContent = false;
    platform::Store::Current().Restore();
}

void InappManager::OnRestoreFinished(bool succeeded) {
    // Each restored product has shown its own notice by now (the store's answers keep their order); a restore
    // that found nothing new, or a store that could not restore, still answers the player's tap.
    const bool shown = _existRestoreContent;
    // Reset on failure as well, or a later purchase delivery would be worded as a restore. The
    // shown copy is taken first because the reset clears its source.
    _isRestore = false;
    _existRestoreContent = false;
    if (succeeded && shown) return;
    ShowNotice(InappText(succeeded ? kNothingRestoredKey : kNoStoreKey));
}

// ---- Buy entry ----

void InappManager::InappPurchase(PURCHASE_KIND value) {
    // Done before the checks, so even an ignored tap ends the restore wording for deliveries that
    // are not marked as restored themselves.
    _isRestore = false;
    // One purchase of the player's at a time: a second would share the confirmation and the store's flow.
    if (IsPurchaseInFlight()) {
        engine::Log::Info("inapp: a purchase is already in flight; the tap is ignored");
        return;
    }
    if (!AppManager::IsNetworkConnected()) {
        // The callback looks the manager up again because it may have been replaced while the
        // notice was up.
        ShowNotice(InappText("checkinternet"), [] {
            if (InappManager* inapp = InappManager::Existing()) inapp->EndOwnPurchase();
        });
        return;
    }
    AskPurchase(value);
}

void InappManager::AskPurchase(PURCHASE_KIND kind) {
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    _kind = kind;
    // An open box counts as a purchase in flight. Being a Ref, it reads as null once the box is
    // gone, so a box that closed without an answer does not block later taps.
    _confirmation = engine::Ref<UIPopupBase>(box);
    box->popupTween = UIPopupTween::Tween;
    box->SetPopupTitle(InappText("notice"));
    box->SetPopupText(InappText(kPurchaseCheckKey));
    // The OK buys the kind this box was opened for, whatever happened meanwhile.
    box->onPopupMessage = [kind](UIPopupBase* p) {
        const bool ok = p->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(p);
        InappManager* inapp = InappManager::Existing();
        if (!inapp) return;
        if (!ok) {
            inapp->EndOwnPurchase();
            return;
        }
        inapp->StartStorePurchase(kind);
    };
}

void InappManager::StartStorePurchase(PURCHASE_KIND kind) {
    _kind = kind;
    _confirmation.Reset();
    const std::string storeId = GeProductStoreID(kind);
    platform::Store& store = platform::Store::Current();
    // The empty id is tested first, so the store is not asked about it. An answer given during
    // Purchase is queued, so it is handled after this assignment and its reset of the flag is not
    // overwritten.
    _storeInFlight = !storeId.empty() && store.Purchase(storeId);
    if (_storeInFlight) return;
    // Nothing was handed over: nothing is pending, and the player is told this build cannot sell.
    EndOwnPurchase();
    ShowNotice(InappText(kNoStoreKey));
}

void InappManager::OnPurchaseEnded(const std::string& productId, int /*outcome*/) {
    // Cancelled, failed or left pending by the store: the player's purchase is no longer in flight. A pending one
    // arrives later as a delivery of its own.
    (void)productId;
    EndOwnPurchase();
}

// Ends both stages at once. It may run more than once for the same purchase without harm, as it
// just puts the three fields back to idle; the restore flags are not touched.
void InappManager::EndOwnPurchase() {
    _kind = PURCHASE_KIND::NONE;
    _storeInFlight = false;
    _confirmation.Reset();
}

// Covers two stages: the box waiting for an answer, then the store working on the order.
// StartStorePurchase leaves the first and enters the second within one call, so no tap can fall
// between them.
bool InappManager::IsPurchaseInFlight() const {
    return _storeInFlight || _confirmation.Get() != nullptr;
}
