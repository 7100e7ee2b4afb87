/*
 * Merges JSON files into one flat map from dotted keys to text and answers typed lookups from it.
 * Load empties the map, then flattens the shipped file and after it the user file, so the later
 * one wins key by key. The typed getters go through Find, which asks the environment before the
 * map, so a variable also beats a value given to Set.
 */
#include "engine/system/Settings.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/backend/Text.h"
#include "engine/system/Files.h"
#include "engine/system/JsonDepth.h"
#include "engine/system/Log.h"

namespace engine {

namespace {
std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

// As deep as the game's other JSON readers go. Deeper text is refused before anything walks it: flattening and
// writing a value back as text both recurse once per level.
constexpr int kMaxDepth = 256;

// Joins nested names with dots: {"a": {"b": 5}} stores "a.b" as "5". Arrays are not walked but
// stored whole as JSON text, and an empty object stores nothing.
void Flatten(const nlohmann::json& node, const std::string& prefix) {
    if (node.is_object()) {
        for (auto& [k, v] : node.items()) Flatten(v, prefix.empty() ? k : prefix + "." + k);
        return;
    }
    if (prefix.empty()) return;
    // Strings are taken as they are, since dump would wrap them in quotation marks.
    Values()[prefix] = node.is_string() ? node.get<std::string>() : node.dump();
}

void LoadFile(const std::string& path) {
    if (path.empty()) return;
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        Log::Warning("settings: cannot open " + path);
        return;
    }
    const std::string& content = *text;
    if (!JsonNestsWithin(content, kMaxDepth)) {
        Log::Error("settings: " + path + " is not JSON or nests deeper than " + std::to_string(kMaxDepth) +
                   " levels; ignored");
        return;
    }
    // The false turns exceptions off, so bad syntax comes back as a discarded value for the check
    // below.
    auto json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("settings: " + path + " is not a JSON object; ignored");
        return;
    }
    Flatten(json, "");
}

// Dots and dashes both become underscores, so "a.b" and "a-b" share the variable VT_A_B.
std::string EnvName(std::string_view key) {
    std::string name = "VT_";
    for (char c : key) name += (c == '.' || c == '-') ? '_' : AsciiUpper(c);
    return name;
}
}  // namespace

void Settings::Load(const std::string& shippedFile, const std::string& userFile) {
    Values().clear();
    LoadFile(shippedFile);
    LoadFile(userFile);
}

void Settings::Set(std::string_view key, std::string value) {
    Values()[std::string(key)] = std::move(value);
}

void Settings::Clear() {
    Values().clear();
}

std::optional<std::string> Settings::Find(std::string_view key) {
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    // The whole text must be a number: "12px" stops at the p and answers the fallback. Empty text
    // needs its own test, because end then already points at the terminator.
    return end && *end == '\0' && !v->empty() ? int(n) : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    return end && *end == '\0' && !v->empty() ? d : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return fallback;
}

}  // namespace engine
