/*
 * Builds a throwaway assets folder of JSON templates and scenes, then checks how they become live
 * object trees. A template is loaded by its path without extension, parsed once and instantiated
 * as often as wanted; instantiating sets the components' fields and then wakes them. The Greeter
 * component records what it saw while waking, so the tests can tell in which order objects were
 * made. The later tests cover the cache of parsed templates (sharing, rereading changed files, its
 * byte budget) and scene loading by build index.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/objects/Component.h"
#include "engine/objects/Fields.h"
#include "engine/objects/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Template.h"
#include "engine/system/Diagnostics.h"
#include "engine/system/Log.h"

using namespace engine;

namespace {

// Probe component: its fields show what was read from the JSON, and label and sawSibling record
// what could already be found during Awake.
struct Greeter : Component {
    std::string text = "default";
    int count = 1;
    int clicks = 0;
    GameObject* label = nullptr;
    bool sawSibling = false;
    void ReadFields(const Fields& f) override {
        // A field that is absent or of the wrong type gives no value and leaves the default:
        // "count":"oops" keeps 1.
        if (auto t = f.String("text")) text = *t;
        if (auto c = f.Int("count")) count = *c;
    }
    void Awake() override {
        if (Transform* t = BindChild("Label")) label = &t->gameObject();
        // In One.json "Other" is listed after the object holding the Greeter, so this is true only
        // if the later root already exists when Awake runs.
        sawSibling = GameObject::Find("Other") != nullptr;
    }
    void OnClickHello() { ++clicks; }
    std::span<const HandlerEntry> Handlers() const override {
        static const HandlerEntry table[] = {VT_HANDLER(Greeter, OnClickHello)};
        return table;
    }
};

class Templates : public ::testing::Test {
protected:
    static std::string MakeAssets() {
        namespace fs = std::filesystem;
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        fs::path dir = fs::temp_directory_path() / ("vt-assets-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Scenes");
        fs::create_directories(dir / "UIPopup");
        std::ofstream(dir / "UIPopup/greeter.json") << R"({"name":"Greeter","components":[{"type":"Greeter",
            "text":"hello","count":"oops"}],"children":[{"name":"Label","active":false,"pos":[1,2,3]}]})";
        std::ofstream(dir / "UIPopup/broken.json") << R"({"name":"x","components":[{"notype":1}]})";
        std::ofstream(dir / "Scenes/One.json")
            << R"({"name":"One","children":[{"name":"G","components":[{"type":"Greeter"}],
                  "children":[{"name":"Label"}]},{"name":"Other"}]})";
        std::ofstream(dir / "Scenes/Two.json") << R"({"name":"Two","children":[{"name":"Second"}]})";
        return dir.string();
    }
    void SetUp() override {
        // The JSON names its component type "Greeter", so the name must be registered before a
        // template using it is instantiated.
        ComponentRegistry::Register<Greeter>("Greeter");
        Diagnostics::Clear();
    }
    void TearDown() override { std::filesystem::remove_all(assets); }
    // Declared before world because members are initialised in order and the options lambda below
    // reads this path.
    std::string assets = MakeAssets();
    test::TestWorld world{[this] {
        test::TestWorld::Options o;
        o.assetsDir = assets;
        return o;
    }()};
};

TEST_F(Templates, InstantiateAppliesFieldsAndWakesTheWholeTree) {
    auto t = Resources::LoadTemplate("UIPopup/greeter");
    ASSERT_TRUE(t);
    GameObject* g = t->Instantiate();
    auto* greeter = g->GetComponent<Greeter>();
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greeter->text, "hello");
    EXPECT_EQ(greeter->count, 1) << "a mistyped field keeps the default";
    ASSERT_TRUE(greeter->label) << "Awake sees its inactive child";
    EXPECT_FALSE(greeter->label->activeSelf());
    EXPECT_EQ(greeter->label->transform().localPosition(), Vector3(1, 2, 3));
    // The handler path is relative to the given object: from the label, ".." leads to its parent,
    // which holds the Greeter.
    EXPECT_TRUE(InvokeTemplateHandler(*greeter->label, {"..", "OnClickHello"}));
    EXPECT_EQ(greeter->clicks, 1);
    // An unknown handler answers false and leaves a diagnostics entry; the count of one below
    // relies on SetUp having cleared older entries.
    EXPECT_FALSE(InvokeTemplateHandler(*g, {"", "OnClickMissing"}));
    ASSERT_EQ(Diagnostics::Entries().size(), 1u);
    EXPECT_EQ(Diagnostics::Entries()[0].what, "handler");
}

TEST_F(Templates, MissingAndMalformedAnswerNull) {
    Log::SetQuiet(true);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(Resources::LoadTemplate("UIPopup/none"), nullptr);
    EXPECT_TRUE(lines.empty()) << "a missing template is a quiet null";
    // The file exists but its component has no "type", so unlike an absent file it is reported,
    // with one line naming it.
    EXPECT_EQ(Resources::LoadTemplate("UIPopup/broken"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.json"), std::string::npos);
    // A path that climbs out of the assets folder is answered like a missing one.
    EXPECT_EQ(Resources::LoadTemplate("../etc/passwd"), nullptr);
    Log::RemoveSink(sink);
    Log::SetQuiet(false);
}

// A template loaded again is the one parsed before, and each instance is a tree of its own.
TEST_F(Templates, LoadingAgainSharesTheParsedTemplate) {
    auto first = Resources::LoadTemplate("UIPopup/greeter");
    auto again = Resources::LoadTemplate("UIPopup/greeter");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), again.get());
    GameObject* a = again->Instantiate();
    GameObject* b = again->Instantiate();
    ASSERT_TRUE(a && b);
    // Changing one instance must not reach the shared template or the other instance made from it.
    a->GetComponent<Greeter>()->text = "changed";
    EXPECT_EQ(b->GetComponent<Greeter>()->text, "hello");
    EXPECT_NE(a->transform().Find("Label"), b->transform().Find("Label"));
}

// A template file written anew is read anew, whether its size changed or only its time of change.
TEST_F(Templates, AFileWrittenAnewIsReadAnew) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(assets) / "UIPopup/greeter.json";
    auto text = [&](const char* greeting) {
        return std::string(R"({"name":"Greeter","components":[{"type":"Greeter","text":")") + greeting + R"("}]})";
    };
    struct Case {
        const char* greeting;
        // Used just to word the failure message. "bonjour" changes the file's size from the
        // original; "bonsoir" has as many letters, so only the time of change tells the two apart.
        bool sameSize;
    };
    // Fills the cache first; without this load there would be no old parse for the later ones to
    // wrongly return.
    ASSERT_TRUE(Resources::LoadTemplate("UIPopup/greeter"));
    for (auto [greeting, sameSize] : std::initializer_list<Case>{{"bonjour", false}, {"bonsoir", true}}) {
        const auto before = fs::last_write_time(file);
        std::ofstream(file, std::ios::trunc) << text(greeting);
        // The file system's clock may not have moved on since the last write.
        fs::last_write_time(file, before + std::chrono::seconds(1));
        auto t = Resources::LoadTemplate("UIPopup/greeter");
        ASSERT_TRUE(t) << greeting;
        EXPECT_EQ(t->Instantiate()->GetComponent<Greeter>()->text, greeting) << (sameSize ? "same size" : "new size");
    }
}

// Over the budget, the templates loaded least recently are parsed again when next asked for.
TEST_F(Templates, TheLeastRecentlyLoadedGoFirstOverTheBudget) {
    namespace fs = std::filesystem;
    auto size = [&](const char* file) { return size_t(fs::file_size(fs::path(assets) / file)); };
    // The budget below equals greeter plus One. As Two is smaller than One, greeter and Two fit
    // together, and adding One goes over by exactly the size of Two.
    ASSERT_LT(size("Scenes/Two.json"), size("Scenes/One.json"));
    Resources::SetTemplateCacheBudget(size("UIPopup/greeter.json") + size("Scenes/One.json"));
    auto greeter = Resources::LoadTemplate("UIPopup/greeter");
    auto two = Resources::LoadTemplate("Scenes/Two");
    // Besides checking the hit, this makes the greeter more recent than Two, which decides that
    // Two is the one dropped.
    EXPECT_EQ(Resources::LoadTemplate("UIPopup/greeter"), greeter);
    auto one = Resources::LoadTemplate("Scenes/One");  // the three do not fit: the second goes
    EXPECT_EQ(Resources::LoadTemplate("UIPopup/greeter"), greeter);
    EXPECT_EQ(Resources::LoadTemplate("Scenes/One"), one);
    // The old pointer is still held, so the newly parsed template cannot happen to get the same
    // address.
    EXPECT_NE(Resources::LoadTemplate("Scenes/Two"), two);
    // The budget is static and would otherwise stay small for the tests that follow.
    Resources::SetTemplateCacheBudget(Resources::kDefaultTemplateCacheBytes);
}

TEST_F(Templates, ScenesByBuildIndexAtOnceAndInTheBackground) {
    SceneManager::SetBuildList({"Scenes/One", "Scenes/Two"});
    GameObject* keep = GameObject::Create("Keep");
    GameObject::DontDestroyOnLoad(keep);
    ASSERT_TRUE(SceneManager::LoadScene(0));
    auto* g = GameObject::Find("G");
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->GetComponent<Greeter>()->sawSibling) << "all roots exist before any wakes";
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0);

    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Loading goes on in the background but stops at 0.9 while activation is held back; the old
    // scene stays until the flag is set again.
    op->allowSceneActivation = false;
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(GameObject::Find("G")) << "held back";
    op->allowSceneActivation = true;
    world.RunUntil([&] { return op->isDone(); }, 5);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("G"), nullptr);
    EXPECT_TRUE(GameObject::Find("Second"));
    EXPECT_TRUE(GameObject::Find("Keep"));
    // The build list has two entries, so index 7 is refused.
    EXPECT_FALSE(SceneManager::LoadScene(7));
}

}  // namespace
