#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"
#include "framework/core/SceneSingleton.h"

namespace test {

// A headless world whose assets folder holds the given JsonData/ tables, with the error lines of the log kept.
class DataLoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneSingletons::ResetAll();
        DataManager::hooks = {};
        DataManager::LanguageCode = 0;
        errors.clear();
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        engine::Log::SetQuiet(true);
    }

    void TearDown() override {
        _world.reset();
        engine::Log::RemoveSink(_sink);
        engine::Log::SetQuiet(false);
        DataManager::hooks = {};
        DataManager::LanguageCode = 0;
        SceneSingletons::ResetAll();
    }

    // Boots the world on the assets folder and lets the manager load.
    DataManager& Load(const std::string& assetsDir) {
        TestWorld::Options options;
        options.assetsDir = assetsDir;
        _world = std::make_unique<TestWorld>(options);
        DataManager* data = DataManager::Instance();
        EXPECT_NE(data, nullptr);
        return *data;
    }

    // Error lines that name the resource path.
    int ErrorsNaming(const std::string& path) const {
        int count = 0;
        for (const auto& line : errors) count += line.find(path) != std::string::npos;
        return count;
    }

    std::vector<std::string> errors;

private:
    std::unique_ptr<TestWorld> _world;
    int _sink = 0;
};

inline std::string FixtureAssets() {
    return std::string(VT_TEST_DATA_DIR) + "/jsondata";
}

}  // namespace test
