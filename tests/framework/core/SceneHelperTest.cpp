/*
 * Takes three small scenes through one long sequence: a plain load, a load beside another scene,
 * an unload, a background load that is held back, and a plain load that replaces the rest. Each
 * block starts from the scenes the one before it left, so their order matters. Whether a scene is
 * there is told by finding, by name, the objects its file describes.
 */
#include "framework/core/SceneHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"

namespace {

namespace fs = std::filesystem;

class SceneHelperTest : public ::testing::Test {
protected:
    // Static because it runs while the members are still being initialised and needs none of them.
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files.
    static std::string MakeAssets() {
        fs::path dir = fs::temp_directory_path() / ("vt-scenes-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Scenes");
        std::ofstream(dir / "Scenes/Intro.json") << R"({"name":"Intro","children":[{"name":"Logo"}]})";
        std::ofstream(dir / "Scenes/Main.json") << R"({"name":"Main","children":[{"name":"Table"},{"name":"Bar"}]})";
        std::ofstream(dir / "Scenes/Tower.json") << R"({"name":"Tower","children":[{"name":"Floors"}]})";
        return dir.string();
    }
    // The position in this list is the build index used throughout the test: Intro is 0, Main 1
    // and Tower 2.
    SceneHelperTest() { engine::SceneManager::SetBuildList({"Scenes/Intro", "Scenes/Main", "Scenes/Tower"}); }
    ~SceneHelperTest() override { fs::remove_all(assets); }

    static bool Has(const char* name) { return engine::GameObject::Find(name) != nullptr; }

    std::string assets = MakeAssets();
    // The lambda reads assets while world is being initialised, so assets has to be declared
    // before it.
    test::TestWorld world{[this] {
        test::TestWorld::Options o;
        o.assetsDir = assets;
        return o;
    }()};
};

TEST_F(SceneHelperTest, ScenesLoadByNameAndBesideEachOther) {
    ASSERT_TRUE(SceneHelper::LoadScene("Main"));
    EXPECT_EQ(SceneHelper::GetActiveSceneIndex(), 1);
    EXPECT_TRUE(Has("Table"));
    engine::Log::SetQuiet(true);
    EXPECT_FALSE(SceneHelper::LoadScene("Lobby")) << "a name the build list does not hold";
    engine::Log::SetQuiet(false);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Scenes/Tower"), 2);

    // Beside the main scene: both are there, the main scene stays the active one.
    ASSERT_TRUE(SceneHelper::LoadSceneAdd("Tower"));
    EXPECT_TRUE(Has("Table") && Has("Floors"));
    EXPECT_TRUE(SceneHelper::IsActiveScene(1));

    // Unloading takes the frame's end, and only what the tower scene built.
    world.RunFrames(1);
    auto unload = SceneHelper::UnloadScene(2);
    ASSERT_TRUE(unload);
    EXPECT_TRUE(unload->isDone()) << "outside a frame it is done at once";
    EXPECT_FALSE(Has("Floors"));
    EXPECT_TRUE(Has("Table") && Has("Bar"));
    EXPECT_EQ(SceneHelper::UnloadScene(2), nullptr) << "no longer loaded";

    // In the background, held back like the other loads.
    auto add = SceneHelper::LoadSceneAddAsync("Tower");
    ASSERT_TRUE(add);
    // Set before a frame has run, so the load has no chance to activate the scene; five frames
    // then pass without its objects appearing.
    add->allowSceneActivation = false;
    world.RunFrames(5);
    EXPECT_FALSE(Has("Floors"));
    add->allowSceneActivation = true;
    ASSERT_TRUE(world.RunUntil([&] { return add->isDone(); }, 5));
    EXPECT_TRUE(Has("Floors") && Has("Table"));

    // Unloading the active scene hands the part to the one beside it.
    auto gone = SceneHelper::UnloadScene(1);
    ASSERT_TRUE(gone);
    EXPECT_EQ(SceneHelper::GetActiveSceneIndex(), 2);
    EXPECT_FALSE(Has("Table"));
    EXPECT_TRUE(Has("Floors"));

    // A plain load replaces them all.
    ASSERT_TRUE(SceneHelper::LoadScene(0));
    EXPECT_FALSE(Has("Floors"));
    EXPECT_TRUE(Has("Logo"));
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded(2));
}

}  // namespace
