#include "engine/ui/input/UITrigger.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/input/UICollider.h"

namespace engine {

namespace {

struct TriggerState {
    Ref<UICollider> collider;
    std::set<int64_t> touching;  // by id: a collider made where a destroyed one lay is another collider
};

// The trigger colliders of one World (by id, so reports come in a fixed order). The World's contact hook owns
// them: when the World goes, so do they, and the next World starts with none. A slot keyed by the World's address
// would take a new World made where the old one lay for the old one, and leave it without a contact hook.
struct Contacts {
    std::map<int64_t, TriggerState> triggers;
};

std::weak_ptr<Contacts>& Slot() {
    static std::weak_ptr<Contacts> slot;
    return slot;
}

std::shared_ptr<Contacts> State(bool create) {
    if (auto s = Slot().lock()) return s;
    if (!create || !World::Exists()) return nullptr;
    auto s = std::make_shared<Contacts>();
    World::Current().AddHook(FramePhase::Contacts, [s] { UITriggers::Step(); });
    Slot() = s;
    return s;
}

Rect WorldBox(const UICollider& c) {
    const Rect r = c.localBox();
    const Transform& t = c.transform();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                           Vector2{r.x + r.width, r.y + r.height}}) {
        const Vector3 w = t.TransformPoint({corner.x, corner.y, 0});
        minX = first ? w.x : std::min(minX, w.x);
        maxX = first ? w.x : std::max(maxX, w.x);
        minY = first ? w.y : std::min(minY, w.y);
        maxY = first ? w.y : std::max(maxY, w.y);
        first = false;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Live(const UICollider& c) {
    return c.isActiveAndEnabled() && !c.gameObject().IsDestroyPending() && c.localBox().width > 0;
}

}  // namespace

void UITriggers::SetTrigger(UICollider& collider, bool isTrigger) {
    if (isTrigger) {
        if (auto s = State(true))
            s->triggers.try_emplace(collider.GetInstanceID(), TriggerState{Ref<UICollider>(&collider), {}});
    } else if (auto s = State(false)) {
        s->triggers.erase(collider.GetInstanceID());
    }
}

bool UITriggers::IsTrigger(const UICollider& collider) {
    const auto s = State(false);
    return s && s->triggers.count(collider.GetInstanceID()) > 0;
}

void UITriggers::Step() {
    const auto state = State(false);
    if (!state || state->triggers.empty() || !World::Exists()) return;
    Contacts& s = *state;
    std::vector<UICollider*> all = World::Current().FindObjectsOfType<UICollider>();
    std::sort(all.begin(), all.end(),
              [](const UICollider* a, const UICollider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // Handlers may switch triggers on and off: walk a copy of the ids.
    std::vector<int64_t> ids;
    for (auto& [id, state] : s.triggers) ids.push_back(id);
    for (int64_t id : ids) {
        auto it = s.triggers.find(id);
        if (it == s.triggers.end()) continue;
        UICollider* trigger = it->second.collider.Get();
        if (!trigger || !Live(*trigger)) {
            if (!trigger) s.triggers.erase(it);
            continue;
        }
        const Rect box = WorldBox(*trigger);
        std::set<int64_t> now;
        std::vector<Ref<GameObject>> entered;
        for (UICollider* other : all) {
            if (other == trigger || &other->gameObject() == &trigger->gameObject() || !Live(*other)) continue;
            if (!Overlap(box, WorldBox(*other))) continue;
            now.insert(other->GetInstanceID());
            if (!it->second.touching.count(other->GetInstanceID())) entered.emplace_back(&other->gameObject());
        }
        it->second.touching = std::move(now);
        Ref<GameObject> self(&trigger->gameObject());
        for (auto& ref : entered) {
            GameObject* me = self.Get();
            GameObject* other = ref.Get();
            if (!me || !other) break;
            for (auto* handler : me->GetComponents<Component>())
                if (auto* h = dynamic_cast<ITriggerHandler*>(handler); h && handler->isActiveAndEnabled())
                    h->OnTriggerEnter2D(*other);
        }
    }
}

}  // namespace engine
