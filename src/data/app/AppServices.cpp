/*
 * Holds the services that AppManager calls but does not own, one slot per service in a single
 * static registry. Setters fill a slot, and most getters return a reference, first building a
 * do-nothing or signed-out default when the slot is empty, so callers need no null checks. Fonts
 * and sound have no default, so their getters return a pointer that can be null. A reference from
 * a getter lasts only as long as its slot keeps that object, so fetch it again after a setter or
 * Reset rather than storing it.
 */
#include "data/app/AppServices.h"

#include "engine/system/Log.h"
#include "framework/sound/SoundManager.h"
#include "platform/Attribution.h"

namespace {

// No match controller in the scene.
class NoMatchFlow : public IMatchFlow {
public:
    void CheckBgCameraColor() override {}
    bool HasTopUI() const override { return false; }
    void OnClickPause() override {}
};

// An upload with no server to reach ends as a failure at once.
class NoCloudUpload : public ICloudUpload {
public:
    static constexpr int kNoServer = -1;

    // Calls back before returning, so callers must have their own state ready first. The nonzero
    // code makes AppManager clear its syncing flag but keep its thresholds, so a later check tries
    // again.
    void UseInfoUpload(const std::string&, const UserInfoData&, std::function<void(int)> onComplete) override {
        if (onComplete) onComplete(kNoServer);
    }
};

// Signed out everywhere.
class SignedOut : public ISignInServices {
public:
    bool IsLogin() const override { return false; }
    std::string UserID() const override { return {}; }
    bool IsAppleLogin() const override { return false; }
    std::string AppleUserID() const override { return {}; }
    bool IsFacebookLogedIn() const override { return false; }
    std::string FacebookUserId() const override { return {}; }
};

// No popup stack: message boxes go to the log, nothing is ever open.
class NoPopups : public IPopupService {
public:
    void OpenMessageOk(const std::string& title, const std::string& text, bool) override {
        engine::Log::Info("message box: " + title + ": " + text);
    }
    bool IsProgressOpen() const override { return false; }
    void OpenProgress() override {}
    void CloseProgress() override {}
    float ProgressAlpha() const override { return 1.0f; }
    void SetProgressAlpha(float) override {}
    void OpenNoAds(NOADS_CALL_FROM) override {}
    bool IsPopupOpen() const override { return false; }
};

// No ads manager: no advertisement ever took the focus.
class NoAdsFocus : public IAdsFocus {
public:
    bool IsAdShow() const override { return false; }
    void ClearAdShow() override {}
};

// No analytics manager: the flag is kept for the one that starts later.
class KeptNewUserFlag : public IAnalyticsManager {
public:
    void SetNewUser(bool isNewUser) override { newUser = isNewUser; }
    bool newUser = false;
};

// No share manager: straight to the share sheet.
class SheetOnly : public IShareService {};

// No card table in the scene.
class NoCardTable : public ICardTable {
public:
    void SwitchBgColor() override {}
};

// No tower view: an empty lobby.
class NoTowerView : public ITowerView {
public:
    bool IsExistNextRestaurant() const override { return false; }
    int CurrentCookStoreId() const override { return -1; }
    int CurrentCookMenuIndex() const override { return -1; }
    int CurrentCookMenuId() const override { return -1; }
    void RefreshCookStoreTime() override {}
    void RefreshRibbon(bool) override {}
};

// A null slot means nothing is registered, or the default has not been needed yet. The attribution
// names are a plain function object, which may be empty too.
struct Registry {
    std::shared_ptr<IMatchFlow> match;
    std::shared_ptr<ISignInServices> signIn;
    std::shared_ptr<ICloudUpload> cloudUpload;
    std::shared_ptr<IShareService> share;
    std::shared_ptr<IAnalyticsManager> analytics;
    AttributionEventNames attributionNames;
    std::shared_ptr<IPopupService> popups;
    std::shared_ptr<IAdsFocus> adsFocus;
    std::shared_ptr<IFontLocale> fonts;
    std::shared_ptr<ISoundVolume> sound;
    std::shared_ptr<ICardTable> cardTable;
    std::shared_ptr<ITowerView> tower;
};

// The registry is built on the first call, so a service can be registered even while other static
// objects are still being constructed.
Registry& Services() {
    static Registry registry;
    return registry;
}

template <class Service, class Default>
Service& OrDefault(std::shared_ptr<Service>& slot) {
    // The default is stored, not just returned, so later calls reach the same object and any state
    // it holds, such as newUser, survives between calls. After a setter stores null, the next
    // getter call lands here again and builds a fresh default.
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}

}  // namespace

// Without a running SoundManager the effect is silently skipped.
void ISoundVolume::PlayEFT(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEFT(clip);
}

IMatchFlow& AppServices::MatchFlow() {
    return OrDefault<IMatchFlow, NoMatchFlow>(Services().match);
}
// Replacing the service drops the registry's hold on the old one, which is destroyed here if
// nobody else owns it. The other setters work the same way.
void AppServices::SetMatchFlow(std::shared_ptr<IMatchFlow> service) {
    Services().match = std::move(service);
}

ISignInServices& AppServices::SignIn() {
    return OrDefault<ISignInServices, SignedOut>(Services().signIn);
}
void AppServices::SetSignIn(std::shared_ptr<ISignInServices> service) {
    Services().signIn = std::move(service);
}
ICloudUpload& AppServices::CloudUpload() {
    return OrDefault<ICloudUpload, NoCloudUpload>(Services().cloudUpload);
}
void AppServices::SetCloudUpload(std::shared_ptr<ICloudUpload> service) {
    Services().cloudUpload = std::move(service);
}
// Both slots share ownership of one object, so it lives until both have let go of it. Passing null
// empties both, and each then falls back to its own default.
void AppServices::SetAccounts(const std::shared_ptr<IAccountServices>& service) {
    SetSignIn(service);
    SetCloudUpload(service);
}

// The action is moved into the one sheet call that matches the kind, so it must not be used after
// the switch.
void IShareService::Share(SHARE_KIND kind, const std::string& title, const std::string& content,
                          const platform::SharePicture& picture, platform::ShareAction action, SHARE_CALL) {
    platform::ShareSheet& sheet = platform::ShareSheet::Current();
    switch (kind) {
        case SHARE_KIND::TWITTER:
            sheet.Share(platform::ShareTarget::Twitter, title, content, picture, std::move(action));
            break;
        case SHARE_KIND::FACEBOOK:
            sheet.Share(platform::ShareTarget::Facebook, title, content, picture, std::move(action));
            break;
        case SHARE_KIND::INSTA:
            // Instagram gets an empty title; only the content and the picture are passed on.
            sheet.Share(platform::ShareTarget::Instagram, "", content, picture, std::move(action));
            break;
        default:
            break;
    }
}

IShareService& AppServices::Share() {
    return OrDefault<IShareService, SheetOnly>(Services().share);
}
void AppServices::SetShare(std::shared_ptr<IShareService> service) {
    Services().share = std::move(service);
}

IAnalyticsManager& AppServices::Analytics() {
    return OrDefault<IAnalyticsManager, KeptNewUserFlag>(Services().analytics);
}
void AppServices::SetAnalytics(std::shared_ptr<IAnalyticsManager> service) {
    Services().analytics = std::move(service);
}

IAdsFocus& AppServices::AdsFocus() {
    return OrDefault<IAdsFocus, NoAdsFocus>(Services().adsFocus);
}
void AppServices::SetAdsFocus(std::shared_ptr<IAdsFocus> service) {
    Services().adsFocus = std::move(service);
}

void AppServices::SetAttributionEventNames(AttributionEventNames names) {
    Services().attributionNames = std::move(names);
}

void AppServices::SendAttributionEvent(APPSFLYER_EVENT event) {
    const AttributionEventNames& names = Services().attributionNames;
    // Calling an empty std::function would throw, so a missing table is treated like an event
    // without a name and nothing is sent.
    const std::string name = names ? names(event) : std::string();
    if (name.empty()) return;
    platform::Attribution::Current().SendEvent(name, {{"af_param_1", "1"}});
}

IPopupService& AppServices::Popups() {
    return OrDefault<IPopupService, NoPopups>(Services().popups);
}
void AppServices::SetPopups(std::shared_ptr<IPopupService> service) {
    Services().popups = std::move(service);
}

// Null until a font service is registered, so callers must check. RegisterFrameworkFontLocale
// relies on this to see whether the place is taken.
IFontLocale* AppServices::FontLocale() {
    return Services().fonts.get();
}
void AppServices::SetFontLocale(std::shared_ptr<IFontLocale> service) {
    Services().fonts = std::move(service);
}

// Null while no sound service is registered; check before use.
ISoundVolume* AppServices::Sound() {
    return Services().sound.get();
}
void AppServices::SetSound(std::shared_ptr<ISoundVolume> service) {
    Services().sound = std::move(service);
}

ICardTable& AppServices::CardTable() {
    return OrDefault<ICardTable, NoCardTable>(Services().cardTable);
}
void AppServices::SetCardTable(std::shared_ptr<ICardTable> service) {
    Services().cardTable = std::move(service);
}

ITowerView& AppServices::Tower() {
    return OrDefault<ITowerView, NoTowerView>(Services().tower);
}
void AppServices::SetTower(std::shared_ptr<ITowerView> service) {
    Services().tower = std::move(service);
}

void AppServices::Reset() {
    // Assigning a new registry releases every service at once, along with the attribution names
    // and whatever state the defaults had gathered.
    Services() = Registry{};
}
