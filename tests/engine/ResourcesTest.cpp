#include "engine/objects/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/system/Log.h"

namespace fs = std::filesystem;

namespace {

// A listing walks whatever the assets folder holds; what it cannot read is left out, never thrown.
TEST(Resources, ListingSkipsWhatCannotBeReadAndKeepsTheRest) {
    test::TestWorld world;
    const fs::path root = fs::path(world.dataDir()) / "assets";
    fs::create_directories(root / "Sound/EFT");
    fs::create_directories(root / "Sound/Locked");
    std::ofstream(root / "Sound/EFT/card_move.wav") << "x";
    std::ofstream(root / "Sound/Locked/hidden.wav") << "x";
    std::ofstream(root / "Sound/bgm_1.wav") << "x";
    fs::create_symlink("loop", root / "Sound/loop");     // a link to itself: its type cannot be read
    fs::create_symlink("missing", root / "Sound/gone");  // a link to nothing
    // Unreadable for an ordinary user (an administrator still reads it, and then finds its file).
    fs::permissions(root / "Sound/Locked", fs::perms::none);
    engine::Resources::SetRoot(root.string());

    std::vector<std::string> all, top;
    EXPECT_NO_THROW(all = engine::Resources::List("Sound"));
    EXPECT_NO_THROW(top = engine::Resources::List("Sound", false));
    fs::permissions(root / "Sound/Locked", fs::perms::owner_all);

    std::erase(all, "Sound/Locked/hidden");
    EXPECT_EQ(all, (std::vector<std::string>{"Sound/EFT/card_move", "Sound/bgm_1"}));
    EXPECT_EQ(top, (std::vector<std::string>{"Sound/bgm_1"}));
}

// A text asset larger than any the game ships is taken as missing, and however often it is asked for, one line
// names it; one at the cap still loads.
TEST(Resources, AnOversizedTextIsMissingWithOneLine) {
    test::TestWorld world;
    const fs::path root = fs::path(world.dataDir()) / "assets";
    fs::create_directories(root / "Deck/OneCard");
    std::ofstream(root / "Deck/OneCard/1.txt") << std::string(engine::Resources::kMaxTextBytes + 1, '@');
    std::ofstream(root / "Deck/OneCard/2.txt") << std::string(engine::Resources::kMaxTextBytes, '@');
    engine::Resources::SetRoot(root.string());
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine::Log::SetQuiet(true);

    EXPECT_FALSE(engine::Resources::LoadText("Deck/OneCard/1"));
    EXPECT_FALSE(engine::Resources::LoadText("Deck/OneCard/1"));
    EXPECT_EQ(engine::Resources::LoadTemplate("Deck/OneCard/1"), nullptr);
    const auto atCap = engine::Resources::LoadText("Deck/OneCard/2");
    engine::Log::RemoveSink(sink);
    engine::Log::SetQuiet(false);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Deck/OneCard/1.txt"), std::string::npos) << lines[0];
    ASSERT_TRUE(atCap);
    EXPECT_EQ(atCap->size(), engine::Resources::kMaxTextBytes);
}

}  // namespace
