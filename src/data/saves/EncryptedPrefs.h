#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The encrypted preference access behind the user trees (the static operations of DataManager forward here).
// An entry is stored under the lowercase hex MD5 of its logical name, so "UserInfo" never shows in the store;
// its value is the Base64 text of AES-128-CBC (PKCS#7, zero IV) over the value bytes, keyed with the setting
// "keys.userData". Every build that reads stored data must use the same key.
//
// Older builds kept the raw cipher bytes in a file named by the same hash; when a folder for such files is set,
// a name missing from the store is looked up there. Those files are only ever read.
class EncryptedPrefs {
public:
    enum class Status {
        Absent,      // neither an entry nor a legacy file
        Ok,          // value holds the decrypted bytes
        Unreadable,  // an entry or legacy file that does not decrypt, or an entry of a kind the store cannot read
    };
    struct ReadResult {
        Status status = Status::Absent;
        std::string value;   // decrypted bytes (Ok)
        std::string stored;  // the entry's text as stored, empty when it came from a legacy file
        bool fromLegacyFile = false;
        bool unknownKind = false;  // the store holds a row of a kind this build cannot read (stored is empty)
    };

    // The store name of a logical name: 32 lowercase hex digits.
    static std::string EntryName(std::string_view keyName);

    // Encrypts and stores under the hashed name, then flushes. False when nothing could be encrypted (no
    // valid key; the old value then stays) or when the store could not write it to disk (it keeps the value in
    // memory and writes it with a later change or save).
    static bool SetPrefsDataBytes(std::string_view keyName, std::span<const uint8_t> bytes);
    // Empty text does nothing and keeps the old value (answers false).
    static bool SetPrefsDataString(std::string_view keyName, std::string_view data);

    // Tells an absent value from one that cannot be decrypted.
    static ReadResult Read(std::string_view keyName);
    // The decrypted value, or std::nullopt when it is absent or unreadable.
    static std::optional<std::vector<uint8_t>> GetPrefsDataBytes(std::string_view keyName);
    static std::optional<std::string> GetPrefsDataString(std::string_view keyName);

    // Removes the hashed entry; a legacy file stays and is read again next time.
    static void DeletePrefsData(std::string_view keyName);

    // Folder of the legacy files; empty (the default) turns the fallback off.
    static void SetLegacyFolder(std::string folder);
};
