#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/World.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 50.0f;
// The card table's steps: a card lies 35 pixels below the face-up card it hangs from, six depths above it.
constexpr float kChildOffset = -35;
constexpr int kAddDepth = 6;
constexpr int kBaseDepth = 100;

// The shipped card template with the components the engine alone cannot run (the card's own behaviour) left out:
// the touch box on the card's root and the five sprites of its face and back below it, as the table shows them.
std::shared_ptr<const Template> CardTemplate() {
    auto text = Resources::LoadText("Prefab/ObjectPool/CARD");
    if (!text) return nullptr;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return nullptr;
    auto strip = [](auto& self, nlohmann::json& node) -> void {
        if (auto it = node.find("components"); it != node.end())
            it->erase(
                std::remove_if(it->begin(), it->end(),
                               [](const nlohmann::json& c) { return !ComponentRegistry::Has(c.value("type", "")); }),
                it->end());
        if (auto it = node.find("children"); it != node.end())
            for (auto& child : *it) self(self, child);
    };
    strip(strip, json);
    return Template::Parse(json.dump(), "CARD (bench)");
}

// The depths a face-up card's sprites take, as the card sets them: back under front, suit and rank above.
void SetCardDepth(GameObject& card, int depth) {
    constexpr struct {
        const char* path;
        int offset;
    } kSprites[] = {{"PressTr/Card/Back", 0},
                    {"PressTr/Card/Front", 1},
                    {"PressTr/Card/Sprite", 3},
                    {"PressTr/Card/Number", 4},
                    {"PressTr/Card/Number2", 4}};
    for (const auto& s : kSprites)
        if (Transform* t = card.transform().Find(s.path))
            if (auto* sprite = t->gameObject().GetComponent<UISprite>()) sprite->SetDepth(depth + s.offset);
}

// One pile of `cards` face-up cards on an interface root with a camera and a panel: nested, each card a child of
// the card below as in a tableau line, or side by side under one holder.
struct Pile {
    Pile(const Template& card, int cards, bool nested) {
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        GameObject::Create("Camera", &root->transform())->AddComponent<UICamera>();
        GameObject* table = GameObject::Create("Table", &root->transform());
        table->AddComponent<UIPanel>();
        GameObject* slot = GameObject::Create("pile", &table->transform());
        slot->transform().SetLocalPosition({0, 500, 0});
        Transform* under = &slot->transform();
        for (int k = 0; k < cards; ++k) {
            GameObject* c = card.Instantiate(nested ? under : &slot->transform());
            c->transform().SetLocalPosition({0, k == 0 ? 0.f : kChildOffset * (nested ? 1.f : float(k)), 0});
            SetCardDepth(*c, kBaseDepth + kAddDepth * k);
            if (nested) under = &c->transform();
        }
    }
};

void PileFrame(benchmark::State& state, bool nested) {
    Resources::SetRoot(VT_ASSETS_DIR);
    Resources::AddRoot(VT_GENERATED_DIR);
    RegisterEngineUIComponents();
    RegisterEngineAnimationComponents();
    World world(std::make_unique<HeadlessBackend>());
    auto card = CardTemplate();
    if (!card) {
        state.SkipWithError("the card template cannot be read");
        return;
    }
    const int cards = int(state.range(0));
    Pile pile(*card, cards, nested);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // Start runs, every sprite has filled once

    for (auto _ : state) world.Step(kFrame);

    state.counters["quads"] = double(world.drawList().quads.size());
    state.counters["per_card"] =
        benchmark::Counter(double(cards), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame of a tableau line of N face-up cards, each hanging from the one below it.
void BM_NestedPileFrame(benchmark::State& state) {
    PileFrame(state, true);
}
BENCHMARK(BM_NestedPileFrame)->Arg(7)->Arg(13)->Arg(19)->Arg(52)->Unit(benchmark::kMicrosecond);

// The same cards side by side under one holder: what the nesting itself costs is the difference.
void BM_FlatPileFrame(benchmark::State& state) {
    PileFrame(state, false);
}
BENCHMARK(BM_FlatPileFrame)->Arg(7)->Arg(13)->Arg(19)->Arg(52)->Unit(benchmark::kMicrosecond);

}  // namespace
