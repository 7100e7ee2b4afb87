/*
 * Writes small JSON files into a private temporary folder, loads them through the process-wide
 * settings store and checks what can be found afterwards. The main subject is nesting depth: 256
 * levels load and 257 are refused with a single logged error. The fixture counts logged errors
 * through a sink and empties the store when it goes away, so one test's values do not reach the
 * next. The last test reads the shipped settings file instead.
 */
#include "engine/system/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/system/Log.h"

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        std::string pattern = (fs::temp_directory_path() / "vellotide-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern then holds the real folder name; on
        // failure _dir stays empty.
        if (mkdtemp(pattern.data())) _dir = pattern;
        _sink = engine::Log::AddSink(
            [this](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
        // Quiet does not stop the sinks: the tests still count errors through theirs.
        engine::Log::SetQuiet(true);
    }
    ~SettingsFileTest() override {
        // The sink captures this, so it must be gone before the fixture is.
        engine::Log::RemoveSink(_sink);
        engine::Log::SetQuiet(false);
        engine::Settings::Clear();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = _dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // {"a":{"a":...{"key": value}...}} with `levels` objects in all.
    static std::string Nested(int levels, const std::string& innermost) {
        std::string text;
        // Starts at 1 because the innermost text is itself an object: 3 levels make two wrappers
        // and two closing braces.
        for (int i = 1; i < levels; ++i) text += R"({"a":)";
        text += innermost;
        text += std::string(static_cast<size_t>(levels - 1), '}');
        return text;
    }

    int errors = 0;

private:
    fs::path _dir;
    int _sink = 0;
};

TEST_F(SettingsFileTest, AFileNestedTooDeepIsRefusedWhole) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"objects", Nested(10000, R"({"key": 1})")},
        {"arrays", R"({"ok": 1, "list": )" + std::string(10000, '[') + std::string(10000, ']') + "}"},
        {"one level too deep", Nested(257, R"({"key": 1})")},
    };
    for (const Case& c : cases) {
        engine::Settings::Set("kept", "yes");
        errors = 0;
        engine::Settings::Load(Write("deep.json", c.text));
        EXPECT_EQ(errors, 1) << c.name;
        EXPECT_FALSE(engine::Settings::Find("ok")) << c.name << ": nothing of the file is taken";
        EXPECT_FALSE(engine::Settings::Find("kept")) << c.name << ": loading replaces what was set";
    }
}

TEST_F(SettingsFileTest, AFileAsDeepAsTheLimitLoads) {
    engine::Settings::Load(Write("deep.json", Nested(256, R"({"key": "v"})")));
    EXPECT_EQ(errors, 0);
    std::string key;
    // 255 wrappers give 255 "a." steps, and the innermost object holding "key" is level 256.
    for (int i = 1; i < 256; ++i) key += "a.";
    EXPECT_EQ(engine::Settings::GetString(key + "key"), "v");
}

// Every id the game sends to an outside service comes from the shipped settings, not from the source.
TEST_F(SettingsFileTest, TheShippedFileNamesTheLeaderboards) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    EXPECT_EQ(errors, 0);
    for (const char* key : {"services.leaderboards.bestWinningStreak", "services.leaderboards.bestCoin"}) {
        EXPECT_FALSE(engine::Settings::GetString(key).empty()) << key;
    }
}

}  // namespace
