#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keys, links, endpoints and service choices. Read from assets/settings.json, then a user settings file, then
// environment variables: "server.address" is overridden by VT_SERVER_ADDRESS. Keys are dotted paths into the
// JSON objects; every value is kept as text.
class Settings {
public:
    // Replaces everything loaded so far. A missing or malformed file is logged and skipped.
    static void Load(const std::string& shippedFile, const std::string& userFile = "");
    static void Set(std::string_view key, std::string value);
    static void Clear();

    static std::optional<std::string> Find(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
};

}  // namespace engine
