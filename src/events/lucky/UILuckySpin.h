#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "events/lucky/LuckyDraws.h"
#include "events/lucky/ReelMotion.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One reel of the lucky cards: a row of endlessly repeating entries, like one reel of a slot machine. A few item
// objects made from an item template are recycled along the row under the reel's "Content"; the one nearest the
// window's centre shows at full size. The two reels of the lucky cards derive from it: they supply the entries
// (ItemCount), what an item shows (UpdateItem), the draw of the entry to stop on (SetSpinRandomIndex) and their own
// kind of item.
class UILuckySpin : public engine::Component {
public:
    // One recycled item object of the reel: the entry it shows.
    class UILuckySpinItem : public engine::Component {
    public:
        virtual void Init();
        engine::Transform* transCache = nullptr;
        int index = -1;  // the entry shown
    };

    void Awake() override { Init(); }
    // Binds the reel's own node and its item container, once.
    virtual void Init();
    // Shows entry `item.index` on the item; the base shows nothing.
    virtual void UpdateItem(UILuckySpinItem& item);
    // Chooses SelectIndex; the base draws it uniformly among the entries.
    virtual void SetSpinRandomIndex();
    // The item object `go` has come to stand at content index realIndex: it shows entry realIndex mod ItemCount.
    void OnInitializeItem(engine::GameObject& go, int wrapIndex, int realIndex);

    // Starts a spin that stops on SelectIndex; false (nothing moves) without entries.
    bool PlaySpin(float duration, float delay);
    bool IsPlaying() const { return _motion.Running(); }
    // The item at the window's centre.
    engine::GameObject* SelectItem() const;
    // The centred item swells and shrinks, on top of the size the reel gives it, until StopPulse or the next spin.
    void PlayPulse();
    void StopPulse();
    bool IsPulsing() const { return _pulse.IsRunning(); }
    void Refresh();

    int ItemCount = 0;
    int SelectIndex = 0;
    float speedStart = -100;
    bool _canPlaySound = false;
    std::function<void(UILuckySpin&)> onFinish;
    // The generator of the reel's draws; a test may script it.
    lucky::RangeFn range = lucky::GameRange();
    float X() const { return _motion.X(); }
    // The braking plan of the running spin.
    const lucky::ReelMotion& Motion() const { return _motion; }

    engine::Transform* transCache = nullptr;
    // The node the items live under, which the reel lays out along the row.
    engine::Ref<engine::GameObject> ui_wrap;
    // The item objects.
    std::vector<engine::Ref<UILuckySpinItem>> childList;
    engine::TaskHandle spinRoutine;
    int check_sound_index = 0;

protected:
    // Makes `slots` items from the template, `spacing` apart, each carrying an `Item`; once.
    template <class Item>
    void MakeItems(int slots, float spacing, const std::string& itemTemplate) {
        if (!childList.empty()) return;
        for (engine::GameObject* object : MakeItemObjects(slots, spacing, itemTemplate)) {
            Item* item = object->AddComponent<Item>();
            item->Init();
            childList.emplace_back(item);
        }
        _contents.assign(childList.size(), 0);
        Refresh();
    }

private:
    std::vector<engine::GameObject*> MakeItemObjects(int slots, float spacing, const std::string& itemTemplate);
    engine::FrameTask RouletteSpinRoutine();
    engine::FrameTask PulseRoutine(engine::Ref<engine::GameObject> item);
    void CheckSpinSound();

    lucky::ReelMotion _motion;
    std::vector<int> _contents;  // the content index each item stands at
    engine::TaskHandle _pulse;
};
