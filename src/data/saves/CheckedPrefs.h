#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Small values kept in clear in the preference store beside a hash that detects tampering: the suspended match,
// the new-badge flags of decks and tables, the crash-safe result and the once-only sale flag.
//
// A value under name N takes three entries (a stored format: keep it):
//   N                      the value as the store's int, float or string;
//   N + "_encryption_check" lowercase hex MD5 of "<type>_<private key>_<secret key>_<value text>", the type
//                          "int", "float" or "string";
//   N + "_used_key"        the index (0 to 4) of the secret key, drawn anew on every write.
// The value text of an int is its decimal text, of a string the string, and of a float the invariant text of
// floor(value x 1000) as a float, so floats are checked to a thousandth only.
//
// A value whose check is missing or does not match (or whose key index is out of range) reads as the caller's
// default; the entries are left as they are.
class CheckedPrefs {
public:
    static constexpr int SecretKeyCount = 5;

    // Installs the private key (setting "keys.checkedPrefsPrivate") and the five secret keys (settings
    // "keys.checkedPrefsSecrets.0" to ".4"). Run once at start-up before the first read or write; a read or
    // write before it installs them from the settings itself.
    static void InstallKeys();
    // For tests and tools that bring their own keys.
    static void SetKeys(std::string privateKey, std::array<std::string, SecretKeyCount> secretKeys);

    static void SetInt(std::string_view name, int value);
    static void SetFloat(std::string_view name, float value);
    static void SetString(std::string_view name, std::string_view value);
    static int GetInt(std::string_view name, int defaultValue = 0);
    static float GetFloat(std::string_view name, float defaultValue = 0.f);
    static std::string GetString(std::string_view name, std::string_view defaultValue = "");
    // The value when its entry exists and its check holds; std::nullopt when it is absent or damaged.
    static std::optional<int> ReadInt(std::string_view name);
    static std::optional<float> ReadFloat(std::string_view name);
    static std::optional<std::string> ReadString(std::string_view name);

    // Tests the value entry alone.
    static bool HasKey(std::string_view name);
    // Removes all three entries.
    static void DeleteKey(std::string_view name);
    // A damaged value is never lost: the entries of every name given that exists, checks and all, move in one
    // commit to "<name>.unreadable.<n>", the first n free for each of them, so that values that belong together
    // stay together and each reads again under its new name. Answers n, or 0 when none of them existed.
    static int KeepAside(std::span<const std::string_view> names);
    // The name of backup n of a value.
    static std::string AsideName(std::string_view name, int n);

    // The value text of a float: floor(value x 1000) in the general 7-digit form ("1234", "1.234568E+07").
    static std::string FloatValueText(float value);
};
