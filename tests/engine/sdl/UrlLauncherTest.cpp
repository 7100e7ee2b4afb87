/*
 * Runs engine::HasUrlLauncher over colon-separated folder lists and compares each answer with an
 * expected one. SetUp builds a fresh temporary tree in which one folder holds a runnable launcher
 * file, one holds none and one holds a file without the execute bit. The table test joins those
 * folders into paths through In, and TearDown deletes the tree.
 */
#include "engine/sdl/UrlLauncher.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of its own with or without the launcher program in it.
class UrlLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vt_launcher_XXXXXX").string();
        // mkdtemp overwrites the X's inside pattern itself, so dir can take the real name from it
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directory(dir / "with");
        fs::create_directory(dir / "without");
        fs::create_directory(dir / "plain");
        std::ofstream(dir / "with" / std::string(engine::kUrlLauncher)) << "#!/bin/sh\n";
        fs::permissions(dir / "with" / std::string(engine::kUrlLauncher), fs::perms::owner_all);
        // Present but not runnable: no launcher either.
        std::ofstream(dir / "plain" / std::string(engine::kUrlLauncher)) << "text\n";
        fs::permissions(dir / "plain" / std::string(engine::kUrlLauncher), fs::perms::owner_read);
    }
    void TearDown() override {
        // With an error code passed in, a failed delete does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string In(const char* sub) const { return (dir / sub).string(); }

    fs::path dir;
};

TEST_F(UrlLauncherTest, TheLauncherIsLookedForInEveryFolderOfThePath) {
    // The last row starts with a colon, so its first entry is empty; neither that nor a wholly
    // empty path may count as a find.
    const struct {
        std::string path;
        bool found;
    } cases[] = {
        {In("with"), true},           {In("without") + ":" + In("with"), true},   {In("without"), false},
        {In("plain"), false},         {In("without") + ":" + In("plain"), false}, {"", false},
        {":" + In("without"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::HasUrlLauncher(c.path), c.found) << c.path;
}

}  // namespace
