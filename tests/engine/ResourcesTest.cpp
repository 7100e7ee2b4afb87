#include "engine/objects/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestWorld.h"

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

}  // namespace
