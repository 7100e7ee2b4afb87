/*
 * Picks the attribution service from the settings and writes each event as one JSON line through
 * the event file. SendEvent takes the time and builds the line at the call, so the stamp does not
 * depend on when the file's thread writes it.
 */
#include "platform/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/timing/Clock.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<Attribution>& Slot() {
    static detail::ServiceSlot<Attribution> slot;
    return slot;
}
}  // namespace

Attribution& Attribution::Current() {
    return Slot().Get([] { return FromSettings({}); });
}

void Attribution::SetCurrent(std::shared_ptr<Attribution> service) {
    Slot().Set(std::move(service));
}

std::shared_ptr<Attribution> Attribution::FromSettings(const std::filesystem::path& dataFolder) {
    const std::string kind = engine::Settings::GetString("services.attribution", "local");
    // "local" with an empty folder, as Current asks for it, falls through to NoAttribution without
    // a warning.
    if (kind == "local" && !dataFolder.empty())
        return std::make_shared<LocalAttribution>(dataFolder / "attribution.jsonl");
    if (kind != "local" && kind != "none")
        engine::Log::Warning("attribution: unknown choice \"" + kind + "\"; events are dropped");
    return std::make_shared<NoAttribution>();
}

void LocalAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    // The ordered form keeps the keys as inserted; nlohmann's plain json would sort them by name.
    nlohmann::ordered_json line;
    line["utc"] = engine::Clock::Current().NowUtc();
    line["event"] = name;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // A key given twice keeps its first position and takes the last value.
    for (const auto& [key, value] : values) map[key] = value;
    line["values"] = std::move(map);
    // Names and values come from the game's tables, but a text that is not UTF-8 must not throw here.
    _file.AppendReported(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "attribution");
}

}  // namespace platform
