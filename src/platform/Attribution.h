#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/EventFile.h"

namespace platform {

// An event's values, sent in this order.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The install-attribution service: named events with text values.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
    // Starts the client with the account's developer key (a setting of the build); the local forms need none.
    virtual void Start(const std::string& /*developerKey*/) {}
    // The client's own id of this device; the local forms have none.
    virtual std::string DeviceId() const { return {}; }
    virtual void SetCustomerUserId(const std::string& /*id*/) {}
    // Waits until the events sent so far are written (tests, and the end of a run).
    virtual void Flush() {}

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
// machine, and a line is whole or absent. The line is written on the file's own thread; a file that cannot be
// written drops its events and is reported once in the log.
class LocalAttribution final : public Attribution {
public:
    explicit LocalAttribution(std::filesystem::path file) : _file(std::move(file)) {}
    void SendEvent(const std::string& name, const AttributionValues& values) override;
    void Flush() override { _file.Flush(); }
    const std::filesystem::path& File() const { return _file.File(); }

private:
    EventFile _file;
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
    void Start(const std::string& developerKey) override {
        startedKey = developerKey;
        ++starts;
    }
    std::string DeviceId() const override { return deviceId; }
    void SetCustomerUserId(const std::string& id) override { customerUserId = id; }

    std::vector<Sent> sent;
    std::string deviceId = "fake-device";
    std::string startedKey;
    std::string customerUserId;
    int starts = 0;
};

}  // namespace platform
