#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "events/lucky/ReelMotion.h"

namespace engine {
class GameObject;
}

// One reel of the lucky cards: a row of endlessly repeating entries, like one reel of a slot machine. A few item
// objects made from the reel's "ui_item" are recycled along the row; the one nearest the window's centre shows at
// full size. The owner supplies the entries (ItemCount), what an item shows (UpdateItem) and the entry to stop on.
class UILuckySpin : public engine::Component {
public:
    struct Item {
        engine::Ref<engine::GameObject> object;
        int index = -1;   // the entry shown
        int content = 0;  // the content index it stands at
    };

    // Makes `slots` items from the item template under the reel's "Content", `spacing` apart.
    void Init(int slots, float spacing, const std::string& itemTemplate);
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
    void Update() override;

    int ItemCount = 0;
    int SelectIndex = 0;
    float speedStart = -100;
    bool _canPlaySound = false;
    std::function<void(UILuckySpin&)> onFinish;
    std::function<void(engine::GameObject&, int entry)> updateItem;
    float X() const { return _motion.X(); }

private:
    engine::FrameTask RouletteSpinRoutine();
    engine::FrameTask PulseRoutine(engine::Ref<engine::GameObject> item);
    void CheckSpinSound();

    lucky::ReelMotion _motion;
    std::vector<Item> _items;
    engine::TaskHandle _spinRoutine, _pulse;
    int _checkSoundIndex = 0;
};
