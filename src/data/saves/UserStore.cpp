/*
 * Moves the player's two save trees between memory and the encrypted preference store. A load has
 * three outcomes: no entry or empty text gives a fresh tree, readable JSON gives the stored one,
 * and anything else is set aside under a backup name before a fresh tree takes its place. UserInfo
 * goes through VersionCheck on every load and cloud merge, UserSystem never does. Backups are
 * numbered from 1 upward without gaps, and both the search for a free name and the deletion count
 * on that.
 */
#include "data/saves/UserStore.h"

#include "data/saves/EncryptedPrefs.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Clock.h"

namespace {

// A row of a kind the store cannot read also counts as taken. Backups moved aside whole are such
// rows, and they must not be picked as free names.
bool IsFree(const std::string& key) {
    return !engine::PlayerPrefs::HasKey(key) && !engine::PlayerPrefs::HasUnknownKind(key);
}

// Copies an unreadable value, as stored, to the first free backup entry, unless an earlier backup holds the same
// text (a damaged entry that was never overwritten is met again at every start). A row of a kind the store
// cannot read is moved there whole instead, so that the next save cannot replace it.
std::optional<std::string> KeepUnreadable(std::string_view keyName, const EncryptedPrefs::ReadResult& read) {
    if (read.fromLegacyFile) return std::nullopt;  // legacy files are never written or deleted: nothing to keep
    // Ends at the first free name or at an identical backup. With backups 1 and 2 holding other
    // texts, the value goes to number 3.
    for (int n = 1;; ++n) {
        std::string key = UserStore::BackupKey(keyName, n);
        if (IsFree(key)) {
            if (read.unknownKind) {
                if (!engine::PlayerPrefs::MoveUnknownKind(EncryptedPrefs::EntryName(keyName), key)) {
                    engine::Log::Error("user store: " + std::string(keyName) + " cannot be kept aside");
                    return std::nullopt;
                }
            } else {
                engine::PlayerPrefs::SetString(key, read.stored);
                // Saved at once, so that the backup is there before a later save of the fresh tree
                // replaces the original entry.
                engine::PlayerPrefs::Save();
            }
            engine::Log::Warning("user store: " + std::string(keyName) + " is unreadable; kept as " + key);
            return key;
        }
        // A value of an unknown kind has no text to compare, so it passes over every taken name.
        if (!read.unknownKind && engine::PlayerPrefs::GetString(key) == read.stored) return key;
    }
}

// A failed read and text that does not parse both give std::nullopt, which leaves callers one
// unreadable branch. They must handle Absent before this, or a missing entry would count as
// unreadable too.
template <class Record>
std::optional<Record> ParseStored(const EncryptedPrefs::ReadResult& read) {
    if (read.status != EncryptedPrefs::Status::Ok) return std::nullopt;
    return JsonHelper::DeserializeObject<Record>(read.value);
}

// Joins the flags of several option records with OR: if one side has hasAdsSkip and the other
// hasEvent03, the result has both. A new purchase flag needs a line in Add and in WriteTo,
// otherwise a merge keeps only the cloud copy's value.
struct PurchaseFlags {
    bool hasAdsSkip = false;
    bool hasNoAdsItem = false;
    bool hasEvent03 = false;
    bool hasEvent04 = false;
    bool hasChristmas01 = false;
    bool hasChristmas02 = false;

    void Add(const std::optional<UserOptionData>& option) {
        if (!option) return;
        hasAdsSkip |= option->hasAdsSkip;
        hasNoAdsItem |= option->hasNoAdsItem;
        hasEvent03 |= option->hasEvent03;
        hasEvent04 |= option->hasEvent04;
        hasChristmas01 |= option->hasChristmas01;
        hasChristmas02 |= option->hasChristmas02;
    }
    void WriteTo(UserOptionData& option) const {
        option.hasAdsSkip = hasAdsSkip;
        option.hasNoAdsItem = hasNoAdsItem;
        option.hasEvent03 = hasEvent03;
        option.hasEvent04 = hasEvent04;
        option.hasChristmas01 = hasChristmas01;
        option.hasChristmas02 = hasChristmas02;
    }
};

bool OwnsDeck(const UserInfoData& info, int deckId) {
    return info.item && info.item->IsCardDeckOwn(deckId);
}

}  // namespace

std::string UserStore::BackupKey(std::string_view keyName, int n) {
    return EncryptedPrefs::EntryName(keyName) + ".unreadable." + std::to_string(n);
}

// An unreadable entry leaves isNewUser false and is reported through backupKey instead, if a
// backup was kept. Nothing is saved here.
UserStore::UserInfoLoad UserStore::LoadUserInfo(AppLanguage deviceLanguage, const GuestExists& isKnownGuest) {
    UserInfoLoad load;
    const EncryptedPrefs::ReadResult read = EncryptedPrefs::Read(UserInfoKey);
    if (read.status == EncryptedPrefs::Status::Absent ||
        (read.status == EncryptedPrefs::Status::Ok && read.value.empty())) {
        load.userInfo = UserInfoDefault(deviceLanguage);
        load.isNewUser = true;
    } else if (auto parsed = ParseStored<UserInfoData>(read)) {
        load.userInfo = std::move(*parsed);
    } else {
        load.backupKey = KeepUnreadable(UserInfoKey, read);
        load.userInfo = UserInfoDefault(deviceLanguage);
    }
    // Runs on all three paths, so a fresh tree is completed by the same code that upgrades an old
    // one.
    load.userInfo.VersionCheck(isKnownGuest, deviceLanguage);
    return load;
}

bool UserStore::SaveUserInfo(const UserInfoData& userInfo) {
    // The text of a long-running player is some 45 KB and is written after almost every change: its buffer is
    // kept from save to save instead of growing afresh each time.
    thread_local std::string text;
    JsonHelper::SerializeObjectTo(userInfo, text);
    return EncryptedPrefs::SetPrefsDataString(UserInfoKey, text);
}

// The record in `load` is already a fresh one, so the absent case returns it untouched and the
// unreadable case only adds the backup name.
UserStore::UserSystemLoad UserStore::LoadUserSystem() {
    UserSystemLoad load;
    const EncryptedPrefs::ReadResult read = EncryptedPrefs::Read(UserSystemKey);
    if (read.status == EncryptedPrefs::Status::Absent ||
        (read.status == EncryptedPrefs::Status::Ok && read.value.empty())) {
        return load;
    }
    if (auto parsed = ParseStored<UserSystemData>(read)) {
        load.userSystem = std::move(*parsed);
    } else {
        load.backupKey = KeepUnreadable(UserSystemKey, read);
    }
    return load;
}

bool UserStore::SaveUserSystem(const UserSystemData& userSystem) {
    return EncryptedPrefs::SetPrefsDataString(UserSystemKey, ToJson(userSystem));
}

void UserStore::DeleteUserData() {
    for (const std::string_view keyName : {UserInfoKey, UserSystemKey}) {
        EncryptedPrefs::DeletePrefsData(keyName);
        // Stops at the first free number: with backups 1 and 2 present it deletes both, then finds
        // 3 free. IsFree sees rows of unknown kinds as taken, so they do not end the loop early.
        for (int n = 1; !IsFree(BackupKey(keyName, n)); ++n) {
            engine::PlayerPrefs::DeleteKey(BackupKey(keyName, n));
        }
    }
    engine::PlayerPrefs::Save();
}

UserInfoData UserStore::UserInfoDefault(AppLanguage deviceLanguage) {
    UserInfoData info;
    info.uid = UserInfoData::CreateUserID();
    info.version = AppBuildVersion;

    info.item = UserItemData::NewUser();
    info.option = UserOptionData::NewUser(deviceLanguage);

    UserPlayData& play = info.playData.emplace();
    const engine::Ticks today = engine::StartOfDay(engine::Clock::Current().NowLocal());
    auto& graph = play.playCountGraph.emplace();
    // Seven entries, oldest first and today last: on the 10th they run from the 4th to the 10th,
    // each at the start of its local day.
    for (int daysAgo = 6; daysAgo >= 0; --daysAgo) {
        graph.push_back({._dateTime = today - daysAgo * engine::kTicksPerDay, .count = 0});
    }
    play.newbie_one = 0;
    play.newbie_three = 0;

    info.cookData.emplace();
    info.mainMission.emplace();
    info.dailyMission.emplace();
    info.eventData.emplace();
    info.weekendEvent.emplace();
    info.appsFlyerEvent.emplace().Init();
    return info;
}

std::string UserStore::ToJson(const UserInfoData& userInfo) {
    return JsonHelper::SerializeObject(userInfo);
}

std::string UserStore::ToJson(const UserSystemData& userSystem) {
    return JsonHelper::SerializeObject(userSystem);
}

std::optional<UserInfoData> UserStore::ParseUserInfo(std::string_view json) {
    return JsonHelper::DeserializeObject<UserInfoData>(json);
}

// Everything wanted from the old tree is read before the move overwrites it. The flags are written
// back last, so VersionCheck cannot alter them; this relies on current.option being present by
// then.
UserStore::CloudMerge UserStore::MergeCloudCopy(UserInfoData& current, UserInfoData loaded,
                                                const GuestExists& isKnownGuest, AppLanguage deviceLanguage) {
    CloudMerge merge;
    merge.regrantDeck12 = OwnsDeck(current, 12) || OwnsDeck(loaded, 12);
    merge.regrantDeck25 = OwnsDeck(current, 25) || OwnsDeck(loaded, 25);
    PurchaseFlags flags;
    flags.Add(current.option);
    flags.Add(loaded.option);

    current = std::move(loaded);
    current.VersionCheck(isKnownGuest, deviceLanguage);
    flags.WriteTo(*current.option);
    return merge;
}
