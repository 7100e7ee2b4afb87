/*
 * Drives one reel on screen: ReelMotion computes the position, and Refresh turns it into the
 * place, scale and entry of a few recycled item objects. A derived reel sets ItemCount and calls
 * MakeItems; for a spin, SelectIndex must be chosen before PlaySpin, which reads it once.
 * RouletteSpinRoutine then steps the motion, lays out the items and checks the sound each frame
 * until it calls onFinish. The pulse writes the same item scale as Refresh, so PlaySpin stops it
 * first.
 */
#include "events/lucky/UILuckySpin.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "framework/sound/SoundManager.h"

void UILuckySpin::UILuckySpinItem::Init() {
    if (!transCache) transCache = &transform();
}

void UILuckySpin::Init() {
    // A set transCache marks the binding as done, so repeated calls do nothing.
    if (transCache) return;
    transCache = &transform();
    engine::Transform* content = BindChild("Content");
    ui_wrap = engine::Ref<engine::GameObject>(content ? &content->gameObject() : nullptr);
    // The template's own item marker is not one of the reel's items.
    if (engine::Transform* marker = BindChild("ui_item")) marker->gameObject().SetActive(false);
}

void UILuckySpin::UpdateItem(UILuckySpinItem&) {}

void UILuckySpin::SetSpinRandomIndex() {
    SelectIndex = ItemCount > 0 ? std::clamp(range(0, ItemCount), 0, ItemCount - 1) : 0;
}

void UILuckySpin::OnInitializeItem(engine::GameObject& go, int /*wrapIndex*/, int realIndex) {
    auto* item = go.GetComponent<UILuckySpinItem>();
    if (!item) return;
    // The index is set first because UpdateItem reads it. With eight entries, realIndex -1 shows
    // entry 7.
    item->index = lucky::Wrap(realIndex, ItemCount);
    UpdateItem(*item);
}

std::vector<engine::GameObject*> UILuckySpin::MakeItemObjects(int slots, float spacing,
                                                              const std::string& itemTemplate) {
    // The qualified call runs only the base binding. A virtual call would re-enter a derived Init
    // that is still making its items.
    UILuckySpin::Init();
    _motion.itemSize = spacing;
    std::vector<engine::GameObject*> made;
    engine::GameObject* content = ui_wrap.Get();
    const std::shared_ptr<const engine::Template> item = engine::Resources::LoadTemplate(itemTemplate);
    if (!content || !item) return made;
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* copy = item->Instantiate(&content->transform());
        if (!copy) continue;
        copy->name = "item" + std::to_string(i);
        copy->SetLayerRecursively(content->layer);
        made.push_back(copy);
    }
    return made;
}

bool UILuckySpin::PlaySpin(float duration, float delay) {
    StopPulse();
    // Two routines stepping the same _motion would move the reel twice a frame, so the old one is
    // stopped before another starts.
    spinRoutine.Stop();
    _motion.itemCount = ItemCount;
    _motion.speedStart = speedStart;
    if (!_motion.Start(_motion.X(), SelectIndex, duration, delay)) return false;
    spinRoutine = StartTask(RouletteSpinRoutine());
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
    // The handle is cleared before the callback, because onFinish may start a new spin whose
    // handle would otherwise be overwritten.
    spinRoutine = {};
    if (onFinish) onFinish(*this);
}

void UILuckySpin::PlayPulse() {
    // Stopping first restores the reel's own scale; otherwise PulseRoutine would take a swollen
    // size as its base.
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
        // The swell is 0 at t = 0, 1 at 0.3 s and 0 again at 0.6 s, so an item of scale 1 peaks at
        // 1.08.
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
    // Sounds once per change of the centred item, however many items passed in that frame.
    if (i == check_sound_index) return;
    check_sound_index = i;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::LUCKYLOOP, 1);
}

void UILuckySpin::Refresh() {
    if (childList.empty() || ItemCount <= 0) return;
    const float size = _motion.itemSize;
    const int n = static_cast<int>(childList.size());
    const int centre = _motion.CentreIndex();
    for (int j = 0; j < n; ++j) {
        UILuckySpinItem* item = childList[j].Get();
        if (!item) continue;
        // Each slot keeps the content indices of its own residue, so a slot is recycled as it leaves the window.
        const int first = centre - n / 2;
        // With six slots and centre 10, first is 7 and the slots cover 7 to 12: slot 0 stands at
        // 12 and slot 1 at 7. At centre 11 only slot 1 moves, from 7 to 13.
        const int content = first + lucky::Wrap(j - first, n);
        _contents[j] = content;
        const float x = content * size - _motion.X();
        item->transform().SetLocalPosition({x, 0, 0});
        const float d = std::min(std::abs(x) / (size * 2.5f), 1.0f);
        // The scale falls from 1 at the centre to 0.7 at 1.25 item widths and stays there; one
        // item away it is 0.76.
        const float s = 0.7f + 0.3f * (1 - std::min(2 * d, 1.0f));
        item->transform().SetLocalScale({s, s, 1});
        // An item is filled again only when its entry number changes, so a reel that reorders its
        // entries must call UpdateItem itself.
        if (lucky::Wrap(content, ItemCount) != item->index) OnInitializeItem(item->gameObject(), j, content);
    }
}

// Looks up the slot by the content indices that Refresh last stored, and gives null when none
// stands at the centre.
engine::GameObject* UILuckySpin::SelectItem() const {
    const int centre = _motion.CentreIndex();
    for (size_t j = 0; j < childList.size(); ++j)
        if (_contents[j] == centre)
            if (UILuckySpinItem* item = childList[j].Get()) return &item->gameObject();
    return nullptr;
}
