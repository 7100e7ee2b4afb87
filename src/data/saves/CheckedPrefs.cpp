/*
 * Keeps small preference values in clear and lets a read succeed only when the hash stored beside
 * the value still matches it. The setters write the value, then WriteCheck adds the hash and the
 * index of the secret key it used; the Read functions load the value, rebuild its text and have
 * CheckHolds recompute the hash under the stored index. Writer and reader must therefore agree on
 * the type word and the value text. The keys are one process-wide set, loaded from the settings on
 * first use unless InstallKeys or SetKeys ran earlier.
 */
#include "data/saves/CheckedPrefs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "framework/serial/CryptUtil.h"

namespace {

// Both suffixes are part of stored entry names: spelled differently, they would leave existing
// values without a check to find.
constexpr std::string_view kCheckSuffix = "_encryption_check";
constexpr std::string_view kIndexSuffix = "_used_key";

struct Keys {
    // Becomes true even when the settings gave empty keys, so loading and its error message are
    // not repeated for every hash.
    bool installed = false;
    std::string privateKey;
    std::array<std::string, CheckedPrefs::SecretKeyCount> secretKeys;
};

Keys& CurrentKeys() {
    static Keys keys;
    return keys;
}

const Keys& InstalledKeys() {
    if (!CurrentKeys().installed) CheckedPrefs::InstallKeys();
    return CurrentKeys();
}

std::string Entry(std::string_view name, std::string_view suffix) {
    std::string entry(name);
    entry += suffix;
    return entry;
}

// For the int 42 and index 3 the hashed text is "int_<private key>_<secretKeys[3]>_42". The type
// word keeps the int 5 and the string "5" from sharing a hash. The index is used unchecked here,
// so it must already lie within the array.
std::string CheckHash(std::string_view type, int secretIndex, std::string_view valueText) {
    const Keys& keys = InstalledKeys();
    std::string text(type);
    text += '_';
    text += keys.privateKey;
    text += '_';
    text += keys.secretKeys[static_cast<size_t>(secretIndex)];
    text += '_';
    text += valueText;
    return CryptUtil::GetMD5HashString(text);
}

// Relies on the Batch its caller holds: without it the value could be committed before its check
// and would then read as damaged.
void WriteCheck(std::string_view name, std::string_view type, std::string_view valueText) {
    const int secretIndex = engine::Random::Range(0, CheckedPrefs::SecretKeyCount);
    engine::PlayerPrefs::SetString(Entry(name, kCheckSuffix), CheckHash(type, secretIndex, valueText));
    engine::PlayerPrefs::SetInt(Entry(name, kIndexSuffix), secretIndex);
    engine::PlayerPrefs::Save();
}

bool CheckHolds(std::string_view name, std::string_view type, std::string_view valueText) {
    const std::string checkEntry = Entry(name, kCheckSuffix);
    const std::string indexEntry = Entry(name, kIndexSuffix);
    if (!engine::PlayerPrefs::HasKey(checkEntry) || !engine::PlayerPrefs::HasKey(indexEntry)) return false;
    const int secretIndex = engine::PlayerPrefs::GetInt(indexEntry, -1);
    // Guards the array access in CheckHash: with five keys, a stored 5 or -1 counts as a failed
    // check.
    if (secretIndex < 0 || secretIndex >= CheckedPrefs::SecretKeyCount) return false;
    return engine::PlayerPrefs::GetString(checkEntry) == CheckHash(type, secretIndex, valueText);
}

// .NET's general format of a float: up to 7 significant digits, fixed below 10^7, else d.ddddddE+XX.
std::string GeneralFloatText(float value) {
    // NaN and the infinities must leave before the exponent is parsed, because their printf text
    // has no 'e' to find.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it loses the minus sign printf would give it.
    if (value == 0) return "0";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(value));  // "-d.dddddde+XX"
    std::string text(digits);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    if (exponent >= -5 && exponent < 7) {
        // The precision of 6 - exponent keeps seven significant digits: 1234 has exponent 3,
        // prints as "1234.000" and is trimmed to "1234".
        std::snprintf(digits, sizeof digits, "%.*f", 6 - exponent, static_cast<double>(value));
        text = digits;
        // Zeros are trimmed only behind a point. With exponent 6 the precision is 0, and the zeros
        // of "1000000" belong to the number.
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        return text;
    }
    // The same trimming for the exponent form: 20000000 gives the mantissa "2.000000", which
    // shrinks to "2" and ends as "2E+07".
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + tail;
}

}  // namespace

void CheckedPrefs::InstallKeys() {
    std::array<std::string, SecretKeyCount> secrets;
    for (int i = 0; i < SecretKeyCount; ++i) {
        secrets[static_cast<size_t>(i)] = engine::Settings::GetString("keys.checkedPrefsSecrets." + std::to_string(i));
    }
    std::string privateKey = engine::Settings::GetString("keys.checkedPrefsPrivate");
    // The private key and the first secret stand for the whole set in this test. The keys are
    // installed even after the error, so the program runs on.
    if (privateKey.empty() || secrets[0].empty()) {
        engine::Log::Error("checked prefs: the keys.checkedPrefs* settings are missing; checks will not match");
    }
    SetKeys(std::move(privateKey), std::move(secrets));
}

// Replaces the whole set at once; values whose checks were made with different keys no longer pass
// CheckHolds.
void CheckedPrefs::SetKeys(std::string privateKey, std::array<std::string, SecretKeyCount> secretKeys) {
    Keys& keys = CurrentKeys();
    keys.privateKey = std::move(privateKey);
    keys.secretKeys = std::move(secretKeys);
    keys.installed = true;
}

void CheckedPrefs::SetInt(std::string_view name, int value) {
    engine::PlayerPrefs::Batch together;  // the value and its check land in one commit
    engine::PlayerPrefs::SetInt(std::string(name), value);
    WriteCheck(name, "int", std::to_string(value));
}

void CheckedPrefs::SetFloat(std::string_view name, float value) {
    engine::PlayerPrefs::Batch together;  // the value and its check land in one commit
    engine::PlayerPrefs::SetFloat(std::string(name), value);
    WriteCheck(name, "float", FloatValueText(value));
}

void CheckedPrefs::SetString(std::string_view name, std::string_view value) {
    engine::PlayerPrefs::Batch together;  // the value and its check land in one commit
    engine::PlayerPrefs::SetString(std::string(name), std::string(value));
    WriteCheck(name, "string", value);
}

// A stored value equal to the default looks the same as a missing one here; ReadInt tells them
// apart.
int CheckedPrefs::GetInt(std::string_view name, int defaultValue) {
    return ReadInt(name).value_or(defaultValue);
}

float CheckedPrefs::GetFloat(std::string_view name, float defaultValue) {
    return ReadFloat(name).value_or(defaultValue);
}

std::string CheckedPrefs::GetString(std::string_view name, std::string_view defaultValue) {
    std::optional<std::string> value = ReadString(name);
    return value ? std::move(*value) : std::string(defaultValue);
}

// An entry of another kind reads as the kind's zero, whose check does not hold unless it was forged so: either way
// nothing but a checked value comes out.
std::optional<int> CheckedPrefs::ReadInt(std::string_view name) {
    const std::string entry(name);
    if (!engine::PlayerPrefs::HasKey(entry)) return std::nullopt;
    const int value = engine::PlayerPrefs::GetInt(entry);
    // The text is rebuilt from the number just read, so the hash vouches for exactly what is
    // returned.
    if (!CheckHolds(name, "int", std::to_string(value))) return std::nullopt;
    return value;
}

std::optional<float> CheckedPrefs::ReadFloat(std::string_view name) {
    const std::string entry(name);
    if (!engine::PlayerPrefs::HasKey(entry)) return std::nullopt;
    const float value = engine::PlayerPrefs::GetFloat(entry);
    if (!CheckHolds(name, "float", FloatValueText(value))) return std::nullopt;
    return value;
}

std::optional<std::string> CheckedPrefs::ReadString(std::string_view name) {
    const std::string entry(name);
    if (!engine::PlayerPrefs::HasKey(entry)) return std::nullopt;
    std::string value = engine::PlayerPrefs::GetString(entry);
    if (!CheckHolds(name, "string", value)) return std::nullopt;
    return value;
}

// True here while the matching Read function gives nothing means a damaged value, the case
// KeepAside is meant for.
bool CheckedPrefs::HasKey(std::string_view name) {
    return engine::PlayerPrefs::HasKey(std::string(name));
}

void CheckedPrefs::DeleteKey(std::string_view name) {
    engine::PlayerPrefs::Batch together;  // the value and its check land in one commit
    engine::PlayerPrefs::DeleteKey(std::string(name));
    engine::PlayerPrefs::DeleteKey(Entry(name, kCheckSuffix));
    engine::PlayerPrefs::DeleteKey(Entry(name, kIndexSuffix));
    engine::PlayerPrefs::Save();
}

// Backup 2 of "run" is "run.unreadable.2", and its hash sits under
// "run.unreadable.2_encryption_check", so the Read functions take the backup name like any other.
std::string CheckedPrefs::AsideName(std::string_view name, int n) {
    return std::string(name) + ".unreadable." + std::to_string(n);
}

int CheckedPrefs::KeepAside(std::span<const std::string_view> names) {
    bool any = false;
    for (std::string_view name : names) any = any || HasKey(name);
    if (!any) return 0;
    // An entry of a kind the store cannot read also counts as taken, so a backup does not
    // overwrite it.
    const auto taken = [](const std::string& key) {
        return engine::PlayerPrefs::HasKey(key) || engine::PlayerPrefs::HasUnknownKind(key);
    };
    int n = 1;
    // One n must suit all names, even those without a value. If backup 1 exists for the first name
    // only, both names move to 2.
    for (;; ++n) {
        bool free = true;
        for (std::string_view name : names) {
            const std::string aside = AsideName(name, n);
            free = free && !taken(aside) && !taken(Entry(aside, kCheckSuffix)) && !taken(Entry(aside, kIndexSuffix));
        }
        if (free) break;
    }
    engine::PlayerPrefs::Batch together;  // the backup exists in the commit that removes the value
    for (std::string_view name : names) {
        if (!HasKey(name)) continue;
        const std::string aside = AsideName(name, n);
        // The empty suffix stands for the value itself. The hash does not cover the entry name, so
        // the three copies still match each other under the new name.
        for (std::string_view suffix : {std::string_view(), kCheckSuffix, kIndexSuffix})
            engine::PlayerPrefs::CopyKey(Entry(name, suffix), Entry(aside, suffix));
        // Deleting comes after copying, and its own Batch nests inside the one opened above.
        DeleteKey(name);
    }
    return n;
}

// 1.2345 becomes 1234.5, is floored to 1234 and gives "1234"; 20000.5 gives "2.00005E+07".
// Flooring goes down for negative values too, so -0.5 thousandths gives "-1". SetFloat and
// ReadFloat must both use this text, or no float would pass its check.
std::string CheckedPrefs::FloatValueText(float value) {
    return GeneralFloatText(std::floor(value * 1000.0f));
}
