#pragma once
// The analytics and attribution of a test sent to local sinks in a folder of the test, read back line by line.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Attribution.h"

namespace test {

class LocalSinks {
public:
    explicit LocalSinks(const std::filesystem::path& folder)
        : _analyticsFile(folder / "analytics.jsonl"), _attributionFile(folder / "attribution.jsonl") {
        std::filesystem::remove(_analyticsFile);
        std::filesystem::remove(_attributionFile);
        _analytics = std::make_shared<platform::LocalAnalytics>(_analyticsFile);
        _attribution = std::make_shared<platform::LocalAttribution>(_attributionFile);
        platform::Analytics::SetCurrent(_analytics);
        platform::Attribution::SetCurrent(_attribution);
    }
    ~LocalSinks() {
        platform::Analytics::SetCurrent(nullptr);
        platform::Attribution::SetCurrent(nullptr);
    }
    LocalSinks(const LocalSinks&) = delete;
    LocalSinks& operator=(const LocalSinks&) = delete;

    // The analytics events of that name, in the order sent: each line's "parameters".
    std::vector<nlohmann::ordered_json> Analytics(const std::string& event) {
        _analytics->Flush();
        return Named(_analyticsFile, event, "parameters");
    }
    // The attribution events of that name: each line's "values".
    std::vector<nlohmann::ordered_json> Attribution(const std::string& event) {
        _attribution->Flush();
        return Named(_attributionFile, event, "values");
    }

    // The events of that name in a sink's file, in the order written: each line's `member`.
    static std::vector<nlohmann::ordered_json> Named(const std::filesystem::path& file, const std::string& event,
                                                     const char* member) {
        std::vector<nlohmann::ordered_json> found;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::ordered_json json = nlohmann::ordered_json::parse(line, nullptr, false);
            if (json.is_object() && json.value("event", "") == event) found.push_back(json[member]);
        }
        return found;
    }

private:
    std::filesystem::path _analyticsFile;
    std::filesystem::path _attributionFile;
    std::shared_ptr<platform::LocalAnalytics> _analytics;
    std::shared_ptr<platform::LocalAttribution> _attribution;
};

}  // namespace test
