// AppManager: loading, saving and deleting the user trees, taking a cloud copy, and the data manager's hooks.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/tables/DataManager.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {

// Drops guests the guest table no longer knows, but only with a table at hand: an empty or unread table must not
// empty the player's guest book.
GuestExists KnownGuestCheck() {
    DataManager* data = app_data::ExistingDataManager();
    if (!data || data->exportCookGuestList.empty()) return {};
    engine::Ref<DataManager> ref(data);
    return [ref](int guestId) {
        if (!ref) return true;
        const auto& guests = ref->exportCookGuestList;
        return std::any_of(guests.begin(), guests.end(), [&](const ExportCookGuest& g) { return g.id == guestId; });
    };
}

// The purchase flags a cloud copy may not take away.
constexpr std::array<bool UserOptionData::*, 6> kPurchaseFlags = {
    &UserOptionData::hasAdsSkip, &UserOptionData::hasNoAdsItem,   &UserOptionData::hasEvent03,
    &UserOptionData::hasEvent04, &UserOptionData::hasChristmas01, &UserOptionData::hasChristmas02,
};

bool OwnsDeck(const UserInfoData& info, int deck) {
    return info.item && info.item->IsCardDeckOwn(deck);
}

bool HasFlag(const UserInfoData& info, bool UserOptionData::*flag) {
    return info.option && (*info.option).*flag;
}

// The first locale the environment names, as the C library would choose the message language.
std::string DeviceLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        // LANGUAGE is a priority list "fr:en".
        if (std::string_view(name) == "LANGUAGE") locale = locale.substr(0, locale.find(':'));
        if (!locale.empty()) return locale;
    }
    return {};
}

}  // namespace

bool AppManager::UserInfoLoad() {
    UserStore::UserInfoLoad load = UserStore::LoadUserInfo(GetSystemLanguage(), KnownGuestCheck());
    userInfo = std::move(load.userInfo);
    _isNewUserRecord = load.isNewUser;
    SetNewCard();
    SetNewTable();
    SetUserSoundVolume();
    return load.isNewUser;
}

void AppManager::UserSystemLoad() {
    userSystem = UserStore::LoadUserSystem().userSystem;
}

void AppManager::UserInfoSave() {
    if (!userInfo) return;
    try {
        if (!UserStore::SaveUserInfo(*userInfo)) return;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("the user info was not saved: ") + e.what());
        return;
    }
    autoSyncFlag.changeCount += 1;
}

void AppManager::UserSystemSave() {
    if (!userSystem) return;
    if (!UserStore::SaveUserSystem(*userSystem)) engine::Log::Error("the user system record was not saved");
}

void AppManager::OnChangeUserData() {
    autoSyncFlag.changeCount += 1;
}

void AppManager::UserDataDelete(bool is_restart) {
    UserStore::DeleteUserData();
    if (is_restart) AppRestart(false);
}

AppLanguage AppManager::GetSystemLanguage() {
    return LanguageOfLocale(DeviceLocale());
}

AppLanguage AppManager::LanguageOfLocale(std::string_view locale) {
    const std::string lower = engine::AsciiLower(locale);
    const std::size_t end = lower.find_first_of("_-.@");
    const std::string language = lower.substr(0, end);
    const std::string rest = end == std::string::npos ? std::string() : lower.substr(end);
    if (language == "zh") {
        const bool traditional = rest.find("hant") != std::string::npos || rest.find("tw") != std::string::npos ||
                                 rest.find("hk") != std::string::npos || rest.find("mo") != std::string::npos;
        return traditional ? AppLanguage::TAI : AppLanguage::CHI;
    }
    if (language == "de") return AppLanguage::GER;
    if (language == "ja") return AppLanguage::JPN;
    if (language == "ko") return AppLanguage::KOR;
    if (language == "ru") return AppLanguage::RUS;
    if (language == "es") return AppLanguage::SPA;
    if (language == "tr") return AppLanguage::TUR;
    return AppLanguage::ENG;
}

// ---- A cloud copy, and what the data manager asks back ----

void AppManager::UserInfoLoadData(const UserInfoData* loaddata) {
    if (!loaddata) return;
    // Purchases made on this device survive loading an older copy: each is kept when either side has it.
    const auto eitherOwns = [&](int deck) {
        return (userInfo && OwnsDeck(*userInfo, deck)) || OwnsDeck(*loaddata, deck);
    };
    const bool ownsAlice = eitherOwns(12);
    const bool ownsOz = eitherOwns(25);
    std::array<bool, kPurchaseFlags.size()> kept{};
    for (std::size_t i = 0; i < kPurchaseFlags.size(); ++i) {
        kept[i] = (userInfo && HasFlag(*userInfo, kPurchaseFlags[i])) || HasFlag(*loaddata, kPurchaseFlags[i]);
    }

    userInfo = *loaddata;
    userInfo->VersionCheck(KnownGuestCheck());

    for (std::size_t i = 0; i < kPurchaseFlags.size(); ++i) (*userInfo->option).*kPurchaseFlags[i] = kept[i];
    if (ownsAlice) {
        PurchaseCardDeckId(12, false);
        PurchaseTableId(7, true);
    }
    if (ownsOz) {
        PurchaseCardDeckId(25, false);
        PurchaseTableId(14, true);
    }
}

void AppManager::InstallDataManagerHooks() {
    // The data manager runs these while it loads, possibly before or after this manager exists; without one they
    // leave the tables as read.
    DataManager::hooks.setUserCardBuffData = [] {
        if (AppManager* app = Live()) app->SetUserCardBuffData();
    };
    DataManager::hooks.hasUserCookData = [] {
        AppManager* app = Live();
        return app && app->UserCook();
    };
    DataManager::hooks.isMenuClear = [](int mid) {
        AppManager* app = Live();
        const UserCookData* cook = app ? app->UserCook() : nullptr;
        return cook && cook->IsMenuClear(mid);
    };
    DataManager::hooks.checkBgmList = [] {
        AppManager* app = Live();
        if (UserOptionData* option = app ? app->UserOption() : nullptr) option->CheckBgmList();
    };
}
