#include "events/lucky/UILuckySpin.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"

void UILuckySpin::Init(int slots, float spacing, const std::string& itemTemplate) {
    _motion.itemSize = spacing;
    engine::Transform* content = BindChild("Content");
    if (engine::Transform* marker = BindChild("ui_item")) marker->gameObject().SetActive(false);
    const std::shared_ptr<const engine::Template> item = engine::Resources::LoadTemplate(itemTemplate);
    if (!content || !item || !_items.empty()) return;
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* copy = item->Instantiate(content);
        if (!copy) continue;
        copy->name = "item" + std::to_string(i);
        copy->SetLayerRecursively(content->gameObject().layer);
        _items.push_back({engine::Ref<engine::GameObject>(copy), -1, 0});
    }
    Refresh();
}

bool UILuckySpin::PlaySpin(float duration, float delay) {
    StopPulse();
    _spinRoutine.Stop();
    _motion.itemCount = ItemCount;
    _motion.speedStart = speedStart;
    if (!_motion.Start(_motion.X(), SelectIndex, duration, delay)) return false;
    _spinRoutine = StartTask(RouletteSpinRoutine());
    return true;
}

engine::FrameTask UILuckySpin::RouletteSpinRoutine() {
    for (;;) {
        const bool done = _motion.Step(engine::Time::deltaTime());
        Refresh();
        CheckSpinSound();
        if (done) break;
        co_await engine::NextFrame{};
    }
    _spinRoutine = {};
    if (onFinish) onFinish(*this);
}

void UILuckySpin::PlayPulse() {
    StopPulse();
    if (engine::GameObject* item = SelectItem())
        _pulse = StartTask(PulseRoutine(engine::Ref<engine::GameObject>(item)));
}

void UILuckySpin::StopPulse() {
    if (!_pulse.IsRunning()) return;
    _pulse.Stop();
    // Back to the size the reel gives each item.
    Refresh();
}

engine::FrameTask UILuckySpin::PulseRoutine(engine::Ref<engine::GameObject> item) {
    constexpr float kPeriod = 0.6f;  // seconds of one swell
    constexpr float kDepth = 0.08f;  // the share it grows by at the top of a swell
    const engine::GameObject* start = item.Get();
    const float base = start ? start->transform().localScale().x : 1;
    float t = 0;
    while (engine::GameObject* object = item.Get()) {
        const float swell = 0.5f * (1 - std::cos(t / kPeriod * 6.2831853f));
        const float s = base * (1 + kDepth * swell);
        object->transform().SetLocalScale({s, s, 1});
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
}

void UILuckySpin::CheckSpinSound() {
    if (!_canPlaySound) return;
    const int i = _motion.CentreIndex();
    if (i == _checkSoundIndex) return;
    _checkSoundIndex = i;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::LUCKYLOOP, 1);
}

void UILuckySpin::Refresh() {
    if (_items.empty() || ItemCount <= 0) return;
    const float size = _motion.itemSize;
    const int n = static_cast<int>(_items.size());
    const int centre = _motion.CentreIndex();
    for (int j = 0; j < n; ++j) {
        Item& item = _items[j];
        engine::GameObject* object = item.object.Get();
        if (!object) continue;
        // Each slot keeps the content indices of its own residue, so a slot is recycled as it leaves the window.
        const int first = centre - n / 2;
        item.content = first + lucky::Wrap(j - first, n);
        const float x = item.content * size - _motion.X();
        object->transform().SetLocalPosition({x, 0, 0});
        const float d = std::min(std::abs(x) / (size * 2.5f), 1.0f);
        const float s = 0.7f + 0.3f * (1 - std::min(2 * d, 1.0f));
        object->transform().SetLocalScale({s, s, 1});
        const int entry = lucky::Wrap(item.content, ItemCount);
        if (entry != item.index) {
            item.index = entry;
            if (updateItem) updateItem(*object, entry);
        }
    }
}

engine::GameObject* UILuckySpin::SelectItem() const {
    const int centre = _motion.CentreIndex();
    for (const Item& item : _items)
        if (item.content == centre) return item.object.Get();
    return nullptr;
}

void UILuckySpin::Update() {}
