#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/EventFile.h"

namespace platform {

// A parameter's value: text, a 64-bit integer or a double-precision number.
using AnalyticsValue = std::variant<std::string, int64_t, double>;
// An event's parameters, logged in this order.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service: named events with ordered parameters, user properties and a collection switch.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void SetCollectionEnabled(bool /*enabled*/) {}
    // Waits until the events logged so far are written (tests, and the end of a run).
    virtual void Flush() {}

    // The service the game uses: the one set last, else FromSettings without a data folder.
    static Analytics& Current();
    static void SetCurrent(std::shared_ptr<Analytics> service);
    // The settings' choice ("services.analytics"): "local" (the default) keeps the events in analytics.jsonl in
    // the data folder (nothing without one), "none" drops them; unknown choices are "none".
    static std::shared_ptr<Analytics> FromSettings(const std::filesystem::path& dataFolder);
};

class NoAnalytics final : public Analytics {
public:
    void LogEvent(const std::string&, const AnalyticsParameters&) override {}
};

// Appends each event as one JSON line {"utc": ticks, "event": name, "parameters": {...}} with the parameters in
// their order and types (text, integer, number): nothing leaves the machine. The line is written on the file's own
// thread; a file that cannot be written drops its events and is reported once in the log.
class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(std::filesystem::path file) : _file(std::move(file)) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void Flush() override { _file.Flush(); }
    const std::filesystem::path& File() const { return _file.File(); }

private:
    EventFile _file;
};

// Keeps what a test logs.
class FakeAnalytics final : public Analytics {
public:
    struct Logged {
        std::string name;
        AnalyticsParameters parameters;
    };
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        logged.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
    void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }

    std::vector<Logged> logged;
    std::map<std::string, std::string> userProperties;
    bool collectionEnabled = false;
};

}  // namespace platform
