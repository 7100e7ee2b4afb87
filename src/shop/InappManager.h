#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/ProductKinds.h"
#include "engine/objects/Ref.h"
#include "framework/core/SceneSingleton.h"
#include "services/AnalyticsRecords.h"

class UIPopupBase;
namespace platform {
struct StoreProduct;
}

// One catalogue row: how the game and the platform store name a product.
struct ProductDefine {
    PURCHASE_KIND purchaseKind = PURCHASE_KIND::NONE;
    std::string productId;    // the game's id, registered with the store
    std::string stroeId;      // the id in the platform store
    std::string adjustEvent;  // the attribution member whose name is the purchase event's content
    bool isConsume = true;    // false: owned once
};

// One price-table entry, as the store reported it.
struct PRODUCT_INFO {
    std::string _price;        // the localised price as exact decimal text
    std::string _priceString;  // shown unchanged
    std::string _id;           // the store-specific id
    bool _hasReceipt = false;
    int _presentCount = 0;  // the quantity a purchase grants (the product table's count)
    PURCHASE_KIND _purchaseKind = PURCHASE_KIND::NONE;
    std::string _currency;  // ISO 4217
};

// The details of a purchase the player made, which the purchase reports send.
struct InappPurchaseArgs {
    std::string productId;
    std::string price;  // exact decimal text
    std::string currency;
    std::string transactionId;
};

// One delivered purchase. Each carries its own product and record, so a delivery arriving while the player's own
// purchase is in flight cannot change what that one grants.
struct InappDelivery {
    std::string productId;
    // The store's transaction, finished once the grant is saved; empty for a grant the store did not deliver.
    std::string transactionId;
    // Set for the player's own purchase of this run: only those are reported as purchases.
    std::optional<InappPurchaseArgs> m_Args;
    bool isRestore = false;
};

// The popups that show a grant landing. Each registers while it is open (AttachPopupView on opening,
// DetachPopupView when it goes); the grant calls the ones open when it starts and still attached when their turn
// comes. Every method defaults to nothing.
enum class InappPopupRole : int { Shop = 0, SuperSale = 1, ChristmasSale = 2, Package = 3 };

class IInappPopupView {
public:
    virtual ~IInappPopupView() = default;
    // The shop.
    virtual void CallFlyingItem(PURCHASE_KIND /*kind*/, int /*preCount*/) {}
    virtual void CallFylingStar(int /*preCount*/, PURCHASE_KIND /*kind*/) {}
    virtual void CheckItemPos() {}
    virtual void RefreshNoneConsumeBtns() {}
    virtual void LoadUserViewCardList() {}
    virtual void RefreshLimited01CardGrid() {}
    // The super sale and the Christmas sale.
    virtual void PurchaseComplete(int /*preCount*/, PURCHASE_KIND /*kind*/) {}
    // The limited-package popup.
    virtual void RefreshPrice() {}
};

// Where the purchase reports go: by default the analytics manager's senders and the attribution manager's
// purchase event. Tests install their own.
class IInappReports {
public:
    virtual ~IInappReports() = default;
    virtual void SetPurchaseLog(const std::string& productId, double price, const std::string& currency,
                                const std::string& transactionId);
    virtual void SendInappEvent(const std::string& contentId, const std::string& content, const std::string& currency,
                                const std::string& revenue, const std::string& quantity);
    virtual void SendBuyLog(const std::string& storeId, float usdPrice);
    // The stars and blue stars a purchase granted, as a currency change of the type inapp.
    virtual void SendCurrencyLog(int stars, int blueStars);
    // The earn events, with the placement that granted them and the source iap.
    virtual void SendEarnStar(int amount, VIRTUALCURRENCY_PLACEMENT placement);
    virtual void SendEarnBlueStar(int amount, VIRTUALCURRENCY_PLACEMENT placement);
};

// The game side of in-app purchases: the catalogue, the price table the store fills, the buy entry of every buy
// button, and the grant of every delivered purchase.
//
// A delivery is granted at most once: its transaction is recorded as granted in the same preference-store commit
// that saves the grant, and the store is told to finish it only once that commit is durable. A delivery whose
// transaction is already recorded is finished without a second grant.
class InappManager : public SceneSingleton<InappManager> {
public:
    static constexpr std::string_view kPurchaseCheckKey = "purchase_check";
    static constexpr std::string_view kNoStoreKey = "nostore";
    static constexpr std::string_view kNothingRestoredKey = "restorenone";
    // The preference entry of the granted transactions.
    static constexpr const char* kGrantedKey = "InappGranted";

    void Init() override;

    // ---- Catalogue ----
    const std::vector<ProductDefine>& ProductDefines() const { return _productDefine; }
    const ProductDefine* GetProductDefine(PURCHASE_KIND kind) const;
    std::string GetProductID(PURCHASE_KIND kind) const;
    std::string GeProductStoreID(PURCHASE_KIND kind) const;
    // The first row whose id equals the text exactly; NONE when none does.
    PURCHASE_KIND GeProductKind(std::string_view product_id) const;
    PURCHASE_KIND GeProductKindByStoreID(std::string_view store_id) const;

    // ---- Prices ----
    // The kind's price-table entry; null before the store reported its products or when it did not list the kind.
    const PRODUCT_INFO* LogMetaData(PURCHASE_KIND kind) const;
    // The price the player reads: the store's text when listed, else the table's dollar price "${0:N2}".
    std::string PriceText(PURCHASE_KIND kind) const;
    // What a purchase of the kind grants: the entry's count, else the product table's.
    int PresentCount(PURCHASE_KIND kind) const;

    // ---- Store ----
    // Starts the store connection when it is not started yet.
    void InappInit();
    // The store is connected and has delivered its product list.
    bool IsInitialized() const;
    // The store's product list arrived.
    void OnInitialized(const std::vector<platform::StoreProduct>& products);
    // Asks the store to deliver the owned once-only products again.
    void RestorePurchases();

    // ---- Buying and granting ----
    // The buy entry of every buy button: offline the "checkinternet" notice; otherwise the "purchase_check"
    // confirmation, whose OK hands that kind to the store. Refused while the player's own purchase is in flight.
    void InappPurchase(PURCHASE_KIND value);
    // Grants a delivered purchase (on the frame loop), shows its notice, reports it, saves, then finishes it.
    void GiveItmeToUser(const InappDelivery& delivery);
    // The player's confirmation is open or the store runs the player's purchase.
    bool IsPurchaseInFlight() const;

    static void AttachPopupView(InappPopupRole role, IInappPopupView* view);
    // Only the view attached under that role is detached.
    static void DetachPopupView(InappPopupRole role, IInappPopupView* view);
    static IInappPopupView* PopupView(InappPopupRole role);
    static void SetReports(std::shared_ptr<IInappReports> reports);
    static IInappReports& Reports();

    // The pending kind: the product the player is buying; NONE when no purchase of the player's is in flight.
    PURCHASE_KIND _kind = PURCHASE_KIND::NONE;
    // Set for the deliveries of a restore; chooses the restore wording of the notices.
    bool _isRestore = false;
    // A restore notice was shown during the current restore.
    bool _existRestoreContent = false;

private:
    friend class InappStoreListener;
    friend class InappOwnPurchaseEnd;
    void EndOwnPurchase();
    void OnPurchaseEnded(const std::string& productId, int outcome);
    void OnRestoreFinished(bool succeeded);
    void AskPurchase(PURCHASE_KIND kind);
    void StartStorePurchase(PURCHASE_KIND kind);

    std::vector<ProductDefine> _productDefine;
    std::optional<std::map<PURCHASE_KIND, PRODUCT_INFO>> _metaInfo;
    // A confirmation destroyed unanswered (the popups cleared) leaves no purchase in flight.
    engine::Ref<UIPopupBase> _confirmation;
    bool _storeInFlight = false;
};
