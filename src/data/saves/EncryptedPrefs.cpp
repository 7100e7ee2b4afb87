/*
 * Encrypts values on their way into the preference store and decrypts them on the way out.
 * SetPrefsDataString hands its bytes to SetPrefsDataBytes, and both getters go through Read, which
 * turns to a legacy file only when the store has no entry of that name. The key is fetched from
 * the settings for each operation, while the legacy folder is shared static state that must be set
 * before a read that should find an old file.
 */
#include "data/saves/EncryptedPrefs.h"

#include <filesystem>

#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "framework/serial/CryptUtil.h"

namespace {

constexpr std::string_view kUserDataKeySetting = "keys.userData";

std::string& LegacyFolder() {
    static std::string folder;
    return folder;
}

std::string UserDataKey() {
    std::string key = engine::Settings::GetString(kUserDataKeySetting);
    if (key.empty()) engine::Log::Error("encrypted prefs: the setting keys.userData is missing");
    return key;
}

// Only a view of the text: the characters must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

EncryptedPrefs::ReadResult ReadLegacyFile(const std::string& entryName) {
    EncryptedPrefs::ReadResult result;
    if (LegacyFolder().empty()) return result;
    // A file that cannot be read counts as absent, as it always did.
    const auto bytes = engine::ReadWholeFile((std::filesystem::path(LegacyFolder()) / entryName).string());
    if (!bytes) return result;
    // Set before decrypting, so that an Unreadable result also tells that the bad data came from a
    // file.
    result.fromLegacyFile = true;
    // The file holds raw cipher bytes, so there is no Base64 step as there is for store entries.
    const auto plain = CryptUtil::AesDecrypt(Bytes(*bytes), UserDataKey(), 128);
    if (!plain) {
        result.status = EncryptedPrefs::Status::Unreadable;
        return result;
    }
    result.status = EncryptedPrefs::Status::Ok;
    result.value.assign(plain->begin(), plain->end());
    return result;
}

}  // namespace

std::string EncryptedPrefs::EntryName(std::string_view keyName) {
    return CryptUtil::GetMD5HashString(keyName);
}

bool EncryptedPrefs::SetPrefsDataBytes(std::string_view keyName, std::span<const uint8_t> bytes) {
    const auto cipher = CryptUtil::AesEncrypt(bytes, UserDataKey(), 128);
    // Leaves before the store is touched, which is what keeps the old value intact.
    if (!cipher) {
        engine::Log::Error("encrypted prefs: cannot encrypt " + std::string(keyName) + "; the old value stays");
        return false;
    }
    const std::string name = EntryName(keyName);
    engine::PlayerPrefs::SetString(name, CryptUtil::Base64Encode(*cipher));
    engine::PlayerPrefs::Save();
    // Unlike the failure above, the new value is already in the store's memory here, so Read
    // returns it despite the false.
    if (engine::PlayerPrefs::IsUnsaved(name)) {
        engine::Log::Error("encrypted prefs: " + std::string(keyName) + " is not on disk yet");
        return false;
    }
    return true;
}

bool EncryptedPrefs::SetPrefsDataString(std::string_view keyName, std::string_view data) {
    // To remove a value, call DeletePrefsData; writing empty text does not clear it.
    if (data.empty()) return false;
    return SetPrefsDataBytes(keyName, Bytes(data));
}

EncryptedPrefs::ReadResult EncryptedPrefs::Read(std::string_view keyName) {
    const std::string name = EntryName(keyName);
    // Tested first so that such a row cannot fall through to the legacy file, whose older value
    // would pass for the current one.
    if (engine::PlayerPrefs::HasUnknownKind(name)) {
        ReadResult unknown;
        unknown.status = Status::Unreadable;
        unknown.unknownKind = true;
        return unknown;
    }
    if (!engine::PlayerPrefs::HasKey(name)) return ReadLegacyFile(name);

    ReadResult result;
    result.stored = engine::PlayerPrefs::GetString(name);
    // Stays Unreadable through both early returns below, with the stored text already filled in
    // for the caller.
    result.status = Status::Unreadable;
    const auto cipher = CryptUtil::Base64Decode(result.stored);
    if (!cipher) return result;
    const auto plain = CryptUtil::AesDecrypt(*cipher, UserDataKey(), 128);
    if (!plain) return result;
    result.status = Status::Ok;
    result.value.assign(plain->begin(), plain->end());
    return result;
}

std::optional<std::vector<uint8_t>> EncryptedPrefs::GetPrefsDataBytes(std::string_view keyName) {
    ReadResult read = Read(keyName);
    if (read.status != Status::Ok) return std::nullopt;
    return std::vector<uint8_t>(read.value.begin(), read.value.end());
}

std::optional<std::string> EncryptedPrefs::GetPrefsDataString(std::string_view keyName) {
    ReadResult read = Read(keyName);
    if (read.status != Status::Ok) return std::nullopt;
    return std::move(read.value);
}

void EncryptedPrefs::DeletePrefsData(std::string_view keyName) {
    engine::PlayerPrefs::DeleteKey(EntryName(keyName));
    engine::PlayerPrefs::Save();
}

// The path is not checked here: with a folder that does not exist, lookups simply end as Absent.
void EncryptedPrefs::SetLegacyFolder(std::string folder) {
    LegacyFolder() = std::move(folder);
}
