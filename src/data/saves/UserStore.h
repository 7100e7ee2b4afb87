#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/user/UserCookData.h"
#include "data/user/UserEnums.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserSystemData.h"

// Loading, saving and replacing the two user trees in the encrypted preference store. AppManager owns the
// trees and is the only caller.
//
// A stored value that cannot be decrypted or parsed (malformed JSON, a member of the wrong type) is never lost:
// before the tree is started afresh, the value as stored is copied to a backup entry named
// "<hashed name>.unreadable.<n>" (n = 1, 2, ...; an identical backup is not written twice). A value of a kind
// the preference store cannot read is moved there as it is.
class UserStore {
public:
    static constexpr std::string_view UserInfoKey = "UserInfo";
    static constexpr std::string_view UserSystemKey = "UserSystem";
    static constexpr std::string_view AppBuildVersion = UserInfoData::kAppBuildVersion;

    struct UserInfoLoad {
        UserInfoData userInfo;
        bool isNewUser = false;                // no entry existed: a new-user tree
        std::optional<std::string> backupKey;  // an unreadable entry was kept here and a new-user tree made
    };
    // Reads "UserInfo", or makes a new-user tree in `deviceLanguage`, then migrates it (VersionCheck).
    static UserInfoLoad LoadUserInfo(AppLanguage deviceLanguage, const GuestExists& isKnownGuest = {});
    // False when nothing was stored (the old entry then stays).
    static bool SaveUserInfo(const UserInfoData& userInfo);

    struct UserSystemLoad {
        UserSystemData userSystem;
        std::optional<std::string> backupKey;
    };
    // Reads "UserSystem" as stored (no migration); absent or unreadable gives a new record.
    static UserSystemLoad LoadUserSystem();
    static bool SaveUserSystem(const UserSystemData& userSystem);

    // Removes both trees and their backups (account deletion).
    static void DeleteUserData();

    // The new-user tree: wallet, options and a week of empty play graph; the lucky card comes with the migration.
    static UserInfoData UserInfoDefault(AppLanguage deviceLanguage);

    // The JSON text of the tree, as saved and uploaded.
    static std::string ToJson(const UserInfoData& userInfo);
    static std::string ToJson(const UserSystemData& userSystem);
    // A tree from text (a download); std::nullopt when the text does not read. Not migrated.
    static std::optional<UserInfoData> ParseUserInfo(std::string_view json);

    // Decks whose paired table the caller must grant again after a merge, through the purchase path
    // (PurchaseCardDeckId(12, false) + PurchaseTableId(7, true); PurchaseCardDeckId(25, false) +
    // PurchaseTableId(14, true)).
    struct CloudMerge {
        bool regrantDeck12 = false;
        bool regrantDeck25 = false;
    };
    // Replaces `current` by a cloud copy (AppManager::UserInfoLoadData): the copy is migrated, and the purchase
    // flags and the paid decks 12 and 25 of either side are kept. Does not save.
    static CloudMerge MergeCloudCopy(UserInfoData& current, UserInfoData loaded, const GuestExists& isKnownGuest = {},
                                     AppLanguage deviceLanguage = AppLanguage::ENG);

    // The store name of backup n (from 1) of a tree.
    static std::string BackupKey(std::string_view keyName, int n);
};
