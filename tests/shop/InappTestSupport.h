#pragma once
// What the purchase tests share: a store that records what the game asks of it, a popup view and a report sink
// that record the calls they get, and a snapshot of what a grant changes.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "framework/popups/UIPopupBase.h"
#include "platform/Store.h"
#include "shop/InappManager.h"

namespace test {

class RecordingStore final : public platform::Store {
public:
    void Initialize(std::vector<platform::StoreProductRequest> products,
                    std::shared_ptr<platform::StoreListener> listener) override {
        started = true;
        registered = std::move(products);
        this->listener = std::move(listener);
    }
    bool IsStarted() const override { return started; }
    bool IsInitialized() const override { return initialized; }
    bool Purchase(const std::string& storeId) override {
        purchases.push_back(storeId);
        return acceptPurchases;
    }
    bool Finish(const std::string& transactionId) override {
        finished.push_back(transactionId);
        return true;
    }
    void Restore() override {}

    bool started = false;
    bool initialized = false;
    bool acceptPurchases = true;
    std::vector<platform::StoreProductRequest> registered;
    std::shared_ptr<platform::StoreListener> listener;
    std::vector<std::string> purchases;
    std::vector<std::string> finished;
};

class RecordingView final : public IInappPopupView {
public:
    void CallFlyingItem(PURCHASE_KIND kind, int preCount) override { Add("CallFlyingItem", int(kind), preCount); }
    void CallFylingStar(int preCount, PURCHASE_KIND kind) override { Add("CallFylingStar", preCount, int(kind)); }
    void CheckItemPos() override { calls.push_back("CheckItemPos"); }
    void RefreshNoneConsumeBtns() override { calls.push_back("RefreshNoneConsumeBtns"); }
    void LoadUserViewCardList() override { calls.push_back("LoadUserViewCardList"); }
    void RefreshLimited01CardGrid() override { calls.push_back("RefreshLimited01CardGrid"); }
    void PurchaseComplete(int preCount, PURCHASE_KIND kind) override { Add("PurchaseComplete", preCount, int(kind)); }
    void RefreshPrice() override { calls.push_back("RefreshPrice"); }

    std::vector<std::string> calls;

private:
    void Add(const char* name, int a, int b) {
        calls.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
};

class RecordingReports final : public IInappReports {
public:
    void SetPurchaseLog(const std::string& productId, double price, const std::string& currency,
                        const std::string& transactionId) override {
        logs.push_back("purchase " + productId + " " + std::to_string(int(price * 100 + 0.5)) + " " + currency + " " +
                       transactionId);
    }
    void SendInappEvent(const std::string& contentId, const std::string& content, const std::string& currency,
                        const std::string& revenue, const std::string& quantity) override {
        logs.push_back("af " + contentId + " " + content + " " + currency + " " + revenue + " " + quantity);
    }
    void SendBuyLog(const std::string& storeId, float usdPrice) override {
        logs.push_back("buy " + storeId + " " + std::to_string(int(usdPrice * 100 + 0.5f)));
    }
    void SendCurrencyLog(int stars, int blueStars) override {
        logs.push_back("currency " + std::to_string(stars) + " " + std::to_string(blueStars));
    }
    void SendEarnStar(int amount, VIRTUALCURRENCY_PLACEMENT placement) override {
        logs.push_back("earn star " + std::to_string(amount) + " " + EnumName(placement));
    }
    void SendEarnBlueStar(int amount, VIRTUALCURRENCY_PLACEMENT placement) override {
        logs.push_back("earn bluestar " + std::to_string(amount) + " " + EnumName(placement));
    }

    std::vector<std::string> logs;
};

// What a purchase can change.
struct Holdings {
    int hint = 0, undo = 0, shuffle = 0, magic = 0, star = 0, blueStar = 0, coin = 0;
    bool noAds = false, adSkip = false, event03 = false, event04 = false, christmas01 = false, christmas02 = false;
    bool deck12 = false, deck25 = false, table7 = false, table14 = false;

    bool operator==(const Holdings&) const = default;

    static Holdings Now() {
        Holdings h;
        AppManager* app = AppManager::Existing();
        if (!app || !app->UserItem() || !app->UserOption()) return h;
        const UserItemData& item = *app->UserItem();
        const UserOptionData& option = *app->UserOption();
        h.hint = item.hint;
        h.undo = item.undo;
        h.shuffle = item.shuffle;
        h.magic = item.magic;
        h.star = item.star;
        h.blueStar = item._blueStar;
        h.coin = item.GetCoin(0);
        h.noAds = option.hasNoAdsItem;
        h.adSkip = option.hasAdsSkip;
        h.event03 = option.hasEvent03;
        h.event04 = option.hasEvent04;
        h.christmas01 = option.hasChristmas01;
        h.christmas02 = option.hasChristmas02;
        h.deck12 = app->IsOwnCard(12);
        h.deck25 = app->IsOwnCard(25);
        h.table7 = app->IsOwnTable(7);
        h.table14 = app->IsOwnTable(14);
        return h;
    }
};

// The text of the top popup, or empty.
inline std::string TopPopupText() {
    UIPopupBase* top = UIPopupBase::CurrentPopup();
    return top && top->PopupText() ? *top->PopupText() : std::string();
}

// Runs until the top popup has that tag and its opening has played out; false when it did not come in time.
inline bool RunUntilTopPopupOpen(TestWorld& world, std::string_view tag) {
    int settled = 0;
    return world.RunUntil(
        [&] {
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            // The opening starts on the popup's first frame: touchable for a few frames running means it is over.
            settled = top && top->PopupTag() == tag && top->IsCanTouch() ? settled + 1 : 0;
            return settled >= 3;
        },
        600);
}

// The path a tap finds the top popup's part by. Every popup frame is named "ui_popup_base" and a path names the
// first one, so a popup stacked over another has its frame named apart first.
inline std::string TopPopupPath(const std::string& part) {
    UIPopupBase* top = UIPopupBase::CurrentPopup();
    if (!top) return "(no popup)";
    if (top->popDepth > 1 && top->popupRoot) top->popupRoot->name = "frame_" + std::to_string(top->popDepth);
    return top->gameObject().Path() + "/" + part;
}

}  // namespace test
