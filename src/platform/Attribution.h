#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// An event's values, sent in this order.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The install-attribution service: named events with text values.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;

    // The service the game uses: the one set last, else FromSettings without a data folder.
    static Attribution& Current();
    static void SetCurrent(std::shared_ptr<Attribution> service);
    // The settings' choice ("services.attribution"): "local" (the default) keeps the events in
    // attribution.jsonl in the data folder (nothing without one), "none" drops them; unknown choices are "none".
    static std::shared_ptr<Attribution> FromSettings(const std::filesystem::path& dataFolder);
};

// Drops every event.
class NoAttribution final : public Attribution {
public:
    void SendEvent(const std::string&, const AttributionValues&) override {}
};

// Appends each event as one JSON line {"utc": ticks, "event": name, "values": {...}} to a file: nothing leaves the
// machine, and a line is whole or absent. A file that cannot be written is reported once in the log.
class LocalAttribution final : public Attribution {
public:
    explicit LocalAttribution(std::filesystem::path file) : _file(std::move(file)) {}
    void SendEvent(const std::string& name, const AttributionValues& values) override;
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    bool _reported = false;
};

// Keeps what a test sends.
class FakeAttribution final : public Attribution {
public:
    struct Sent {
        std::string name;
        AttributionValues values;
    };
    void SendEvent(const std::string& name, const AttributionValues& values) override {
        sent.push_back({name, values});
    }

    std::vector<Sent> sent;
};

}  // namespace platform
