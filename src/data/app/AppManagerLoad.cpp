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
#include "engine/backend/Text.h"
#include "engine/system/Log.h"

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
    if (!userInfo || _userDataDeleted) return;
    try {
        if (!UserStore::SaveUserInfo(*userInfo)) return;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("the user info was not saved: ") + e.what());
        return;
    }
    autoSyncFlag.changeCount += 1;
}

void AppManager::UserSystemSave() {
    if (!userSystem || _userDataDeleted) return;
    if (!UserStore::SaveUserSystem(*userSystem)) engine::Log::Error("the user system record was not saved");
}

void AppManager::OnChangeUserData() {
    autoSyncFlag.changeCount += 1;
}

void AppManager::UserDataDelete(bool is_restart) {
    UserStore::DeleteUserData();
    _userDataDeleted = true;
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
    if (!userInfo) userInfo.emplace();
    const UserStore::CloudMerge merge =
        UserStore::MergeCloudCopy(*userInfo, *loaddata, KnownGuestCheck(), GetSystemLanguage());
    if (merge.regrantDeck12) {
        PurchaseCardDeckId(12, false);
        PurchaseTableId(7, true);
    }
    if (merge.regrantDeck25) {
        PurchaseCardDeckId(25, false);
        PurchaseTableId(14, true);
    }
}

void AppManager::InstallDataManagerHooks() {
    // The data manager runs these while it loads, possibly before or after this manager exists; without one they
    // leave the tables as read.
    DataManager::hooks.setUserCardBuffData = [] {
        if (AppManager* app = Existing()) app->SetUserCardBuffData();
    };
    DataManager::hooks.hasUserCookData = [] {
        AppManager* app = Existing();
        return app && app->UserCook();
    };
    DataManager::hooks.isMenuClear = [](int mid) {
        AppManager* app = Existing();
        const UserCookData* cook = app ? app->UserCook() : nullptr;
        return cook && cook->IsMenuClear(mid);
    };
    DataManager::hooks.guestTableLoaded = [] {
        AppManager* app = Existing();
        UserCookData* cook = app ? app->UserCook() : nullptr;
        if (cook && cook->collectGuest) cook->VersionCheck(KnownGuestCheck());
    };
    DataManager::hooks.checkBgmList = [] {
        AppManager* app = Existing();
        if (UserOptionData* option = app ? app->UserOption() : nullptr) option->CheckBgmList();
    };
}
