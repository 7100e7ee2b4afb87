#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessBackend.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 50.0f;
constexpr const char* kAtlas = "Cards/1";

UISprite* AddSprite(GameObject& o, const std::string& sprite, int w, int h, int depth, bool sliced) {
    auto* s = o.AddComponent<UISprite>();
    s->SetAtlas(std::string_view(kAtlas));
    s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    if (sliced) s->SetType(UISpriteType::Sliced);
    return s;
}

// A card as the table builds one: the face with its touch box, and below it the shadow, the back and the rank.
GameObject* MakeCard(Transform& parent, int index, bool faceUp, Vector3 at) {
    GameObject* card = GameObject::Create("card" + std::to_string(index), &parent);
    card->transform().SetLocalPosition(at);
    const int depth = 10 + index * 4;
    AddSprite(*card, "1_front", 90, 126, depth + 1, true);
    card->AddComponent<UICollider>();

    GameObject* shadow = GameObject::Create("shadow", &card->transform());
    shadow->transform().SetLocalPosition({0, -4, 0});
    AddSprite(*shadow, "cardshadow", 104, 140, depth, true)->SetAlpha(0.55f);

    GameObject* back = GameObject::Create("back", &card->transform());
    AddSprite(*back, "1_back", 90, 126, depth + 2, false);
    back->SetActive(!faceUp);

    GameObject* rank = GameObject::Create("rank", &card->transform());
    rank->transform().SetLocalPosition({-22, 32, 0});
    auto* label = rank->AddComponent<UILabel>();
    label->SetFont("ui_font_bold");
    label->SetFontSize(24);
    label->SetDimensions(30, 30);
    label->SetDepth(depth + 3);
    label->SetText(std::to_string(index % 13 + 1));
    label->SetColor(index % 2 ? Color{0.83f, 0.19f, 0.23f, 1} : Color{0.14f, 0.15f, 0.17f, 1});
    rank->SetActive(faceUp);
    return card;
}

// A whole table in play: seven tableau piles (each card hangs below the one it lies on), the stock, the
// foundations; one card follows a finger and a few fly out of the stock as in a deal.
struct Table {
    GameObject* dragged = nullptr;

    Table() {
        GameObject* rootObject = GameObject::Create("UI Root");
        rootObject->AddComponent<UIRoot>();
        GameObject::Create("Camera", &rootObject->transform())->AddComponent<UICamera>();
        GameObject* table = GameObject::Create("Table", &rootObject->transform());
        table->AddComponent<UIPanel>();
        GameObject* felt = GameObject::Create("felt", &table->transform());
        AddSprite(*felt, "__placeholder", 640, 1136, 0, false)->SetColor({0.18f, 0.49f, 0.31f, 1});

        int index = 0;
        for (int pile = 0; pile < 7; ++pile) {
            GameObject* slot = GameObject::Create("pile" + std::to_string(pile), &table->transform());
            slot->transform().SetLocalPosition({-270.f + 90.f * float(pile), 250, 0});
            Transform* under = &slot->transform();
            for (int k = 0; k <= pile; ++k) {
                GameObject* card = MakeCard(*under, index++, k == pile, {0, k == 0 ? 0.f : -30.f, 0});
                under = &card->transform();
                if (pile == 6 && k == pile) dragged = card;
            }
        }
        GameObject* stock = GameObject::Create("stock", &table->transform());
        stock->transform().SetLocalPosition({-270, 450, 0});
        std::vector<GameObject*> stockCards;
        while (index < 48) stockCards.push_back(MakeCard(stock->transform(), index++, false, {0, 0, 0}));
        for (int f = 0; f < 4; ++f) {
            GameObject* foundation = GameObject::Create("foundation" + std::to_string(f), &table->transform());
            foundation->transform().SetLocalPosition({0.f + 90.f * float(f), 450, 0});
            MakeCard(foundation->transform(), index++, true, {0, 0, 0});
        }
        // The deal: cards on their way from the stock to the piles, all the time.
        for (size_t i = 0; i < 5; ++i)
            Tweens::LocalMove(stockCards[i]->transform(), {90.f * float(i + 1), -200.f - 30.f * float(i), 0}, 0.4f)
                .SetDelay(0.05f * float(i))
                .SetLoops(-1, LoopType::Restart);
    }

    void Drag(int frame) {
        const float t = float(frame) * kFrame;
        dragged->transform().SetLocalPosition({-200 + 60 * std::cos(t * 3), -150 + 60 * std::sin(t * 2), 0});
    }
};

void AddGeneratedArt() {
    const auto& roots = Resources::Roots();
    if (std::find(roots.begin(), roots.end(), VT_GENERATED_DIR) == roots.end()) Resources::AddRoot(VT_GENERATED_DIR);
}

// One frame of a full table (52 cards, one dragged, a deal running): update and draw list, no window.
void BM_TableFrame(benchmark::State& state) {
    Resources::SetRoot(VT_ASSETS_DIR);
    AddGeneratedArt();
    World world(std::make_unique<HeadlessBackend>());
    Table table;
    int frame = 0;
    for (int i = 0; i < 3; ++i) {  // Start runs, tweens take their start values, glyphs reach the page
        table.Drag(frame++);
        world.Step(kFrame);
    }

    for (auto _ : state) {
        table.Drag(frame++);
        world.Step(kFrame);
    }

    state.counters["quads"] = double(world.drawList().quads.size());
    state.counters["tweens"] = double(Tweens::ActiveCount());
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
