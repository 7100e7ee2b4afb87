// What the analytics and attribution files hold after a player's first match on a fresh install, and after the
// game is started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WonMatch.h"
#include "engine/system/Settings.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/OutsideServices.h"

namespace {

using namespace test;
using nlohmann::ordered_json;
using ServiceEvents = WonMatch;

// The lines of a sink's file once everything sent has been written.
std::vector<ordered_json> SinkLines(const std::filesystem::path& file) {
    // Both sinks are flushed whichever file is asked for, so callers pass just the path.
    platform::Analytics::Current().Flush();
    platform::Attribution::Current().Flush();
    std::vector<ordered_json> lines;
    std::ifstream in(file);
    // A file that isn't there gives no lines and so an empty list. A blank or half-written line
    // makes the parser throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
    return lines;
}

// Matches keep the file's order, so index 0 is the earliest. Each line must carry an "event" key,
// because the const lookup does not handle a missing one.
std::vector<ordered_json> Named(const std::vector<ordered_json>& lines, const std::string& name) {
    std::vector<ordered_json> found;
    for (const ordered_json& line : lines)
        if (line["event"] == name) found.push_back(line);
    return found;
}

// The order is that of the file, because ordered_json keeps insertion order. Plain json would sort
// the names, and the comparisons below would say nothing about how they were written.
std::vector<std::string> Keys(const ordered_json& parameters) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters.items()) keys.push_back(key);
    return keys;
}

TEST_F(ServiceEvents, AFreshInstallSignsUpOnceAndReportsItsMatch) {
    // Declared outside the block so that it outlives the first launch and can hand its preferences
    // to the second.
    KillCopy stored;
    {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        platform::ChooseOutsideServices(world.dataDir());
        PlayToResult(game);
        // A fatal assertion inside PlayToResult leaves only that function, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForOk(world));
        ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
        ASSERT_TRUE(game.RunUntilLobby(3000));
        world.RunFrames(5);

        const std::filesystem::path folder = world.dataDir();
        const auto analytics = SinkLines(folder / "analytics.jsonl");
        const auto attribution = SinkLines(folder / "attribution.jsonl");
        const std::string uid = AppManager::Existing()->UserInfo()->uid;

        const auto signUp = Named(analytics, "sign_up");
        ASSERT_EQ(signUp.size(), 1u);
        // Comparing whole lists checks names, count and order together.
        EXPECT_EQ(Keys(signUp[0]["parameters"]), (std::vector<std::string>{"user_id", "reg_dt", "method"}));
        EXPECT_EQ(signUp[0]["parameters"]["user_id"], uid) << "no account is linked: the player's own id";

        const auto start = Named(analytics, "game_start");
        ASSERT_EQ(start.size(), 1u);
        EXPECT_EQ(Keys(start[0]["parameters"]),
                  (std::vector<std::string>{"user_id", "start_dt", "play_key", "era", "stage", "Deck_No", "PS",
                                            "game_mode", "point_own", "hand"}));
        const std::string startDt = start[0]["parameters"]["start_dt"];
        // 19 characters of date and time plus the 4 of " UTC" make 23.
        EXPECT_EQ(startDt.size(), 23u) << startDt;
        EXPECT_EQ(startDt.substr(19), " UTC");

        const auto end = Named(analytics, "game_end");
        ASSERT_EQ(end.size(), 1u) << "reported once, when the result is confirmed";
        const ordered_json& p = end[0]["parameters"];
        EXPECT_EQ(p.size(), 21u);
        EXPECT_EQ(p["play_key"], start[0]["parameters"]["play_key"]) << "one match, one key";
        EXPECT_EQ(p["complete"], "C");
        EXPECT_EQ(Keys(p).front(), "user_id");
        EXPECT_EQ(Keys(p).back(), "hand");

        EXPECT_EQ(Named(attribution, "first_open").size(), 1u);
        EXPECT_EQ(Named(attribution, "game_start").size(), 1u) << "the match start's attribution event";
        // The value is the string "1"; the number 1 would not compare equal.
        EXPECT_EQ(Named(attribution, "first_open")[0]["values"], (ordered_json{{"af_param_1", "1"}}));

        // Taken while the first game is still alive, so nothing its teardown does to the
        // preferences counts.
        stored.Take(world.prefsPath());
    }

    test::GameLaunch again;
    // The preferences have to be in place before Launch, or the game would start as a fresh
    // install again.
    stored.Restore(again.world().prefsPath());
    platform::ChooseOutsideServices(again.world().dataDir());
    again.Launch();
    ASSERT_TRUE(again.RunUntilLobby(3000));
    const std::filesystem::path folder = again.world().dataDir();
    EXPECT_TRUE(Named(SinkLines(folder / "analytics.jsonl"), "sign_up").empty()) << "a stored player signs up no more";
    // One login also shows that the analytics file was written, so the missing sign_up is not just
    // a missing file.
    EXPECT_TRUE(Named(SinkLines(folder / "analytics.jsonl"), "login").size() == 1u);
    EXPECT_TRUE(Named(SinkLines(folder / "attribution.jsonl"), "first_open").empty());
}

}  // namespace
