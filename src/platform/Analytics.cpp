/*
 * Picks the analytics service from the settings and turns each event into one JSON line for the
 * event file. LogEvent stamps and builds the line on the caller's thread, then queues it for the
 * file's thread to write.
 */
#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/timing/Clock.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<Analytics>& Slot() {
    static detail::ServiceSlot<Analytics> slot;
    return slot;
}
}  // namespace

Analytics& Analytics::Current() {
    return Slot().Get([] { return FromSettings({}); });
}

void Analytics::SetCurrent(std::shared_ptr<Analytics> service) {
    Slot().Set(std::move(service));
}

std::shared_ptr<Analytics> Analytics::FromSettings(const std::filesystem::path& dataFolder) {
    const std::string kind = engine::Settings::GetString("services.analytics", "local");
    // Current passes an empty folder, so the default "local" ends as NoAnalytics there, without a
    // warning because the choice itself is known.
    if (kind == "local" && !dataFolder.empty()) return std::make_shared<LocalAnalytics>(dataFolder / "analytics.jsonl");
    if (kind != "local" && kind != "none")
        engine::Log::Warning("analytics: unknown choice \"" + kind + "\"; events are dropped");
    return std::make_shared<NoAnalytics>();
}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["utc"] = engine::Clock::Current().NowUtc();
    line["event"] = name;
    // Made an object explicitly, so an event without parameters writes {} and not null.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        const std::string& key = parameter.first;
        // The visit stores the variant's own type: the integer 5 is written as 5, the double as
        // 5.0 and the text as "5".
        std::visit([&map, &key](const auto& v) { map[key] = v; }, parameter.second);
    }
    line["parameters"] = std::move(map);
    // A text that is not UTF-8 (a player's name, say) must not throw here.
    _file.AppendReported(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "analytics");
}

}  // namespace platform
