#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "account/AccountRoom.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/system/Diagnostics.h"
#include "engine/ui/UIComponents.h"
#include "events/EventsRoom.h"
#include "match/GameScenes.h"
#include "shop/ShopRoom.h"
#include "tower/TowerNeighbours.h"

namespace {

std::string Describe(const std::vector<engine::Diagnostics::Entry>& entries) {
    std::string out;
    for (const auto& e : entries) out += "\n  " + e.object + ": missing " + e.what + " '" + e.missing + "'";
    return out;
}

// Instantiates one template (a scene: each root node of it) and runs a few frames; answers what went missing.
std::vector<engine::Diagnostics::Entry> Check(const std::string& path, bool scene) {
    test::TestWorld world;
    engine::Resources::AddRoot(VT_GENERATED_DIR);
    engine::Diagnostics::Clear();
    auto tmpl = engine::Resources::LoadTemplate(path);
    if (!tmpl) return {{path, path, "template (missing or malformed)"}};
    if (scene) {
        std::vector<std::pair<engine::GameObject*, bool>> roots;
        for (const auto& node : tmpl->root().children)
            roots.emplace_back(engine::Template::BuildInactive(node, tmpl->source()), node.active);
        for (auto& [root, active] : roots) root->SetActive(active);
    } else {
        tmpl->Instantiate();
    }
    world.RunFrames(5);
    auto entries = engine::Diagnostics::Entries();
    engine::Diagnostics::Clear();
    return entries;
}

}  // namespace

// Templates and the code that binds their children and handlers must not drift apart.
TEST(TemplateCheck, EveryTemplateBindsEverythingItNames) {
    engine::RegisterEngineUIComponents();
    // Every component type the templates name: the framework's and the scene controllers.
    RegisterGameScenes();
    RegisterTowerComponents();
    RegisterShopRoom();
    RegisterEventsRoom();
    RegisterAccountRoom();
    // Listed from the roots a fresh world searches (the assets and the generated art), not from fixture roots
    // that other tests of this process may have added.
    std::vector<std::pair<std::string, bool>> paths;
    {
        test::TestWorld world;
        engine::Resources::AddRoot(VT_GENERATED_DIR);
        for (const char* folder : {"UIPopup", "Prefab", "Scenes"})
            for (const std::string& path : engine::Resources::List(folder))
                paths.emplace_back(path, std::string_view(folder) == "Scenes");
    }
    int checked = 0;
    {
        for (const auto& [path, scene] : paths) {
            SCOPED_TRACE(path);
            const auto entries = Check(path, scene);
            EXPECT_TRUE(entries.empty()) << path << Describe(entries);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no templates found under the assets folder";
}
