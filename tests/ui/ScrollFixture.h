#pragma once
#include <functional>

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/scrolling/UIScrollView.h"
#include "ui/UIFixture.h"

// An interface on the design screen with touch gestures that drive the toolkit as a finger would: one touch
// event a frame.
class ScrollFixture : public UIFixture {
protected:
    // A finger from `from` to `to` in `steps` moves of one frame each; it stays down `hold` frames at the end
    // and comes up when release is set. onFrame runs after every frame.
    void Gesture(engine::Vector2 from, engine::Vector2 to, int steps, int hold = 0, bool release = true,
                 const std::function<void()>& onFrame = {}) {
        auto frame = [&] {
            world.RunFrames(1);
            if (onFrame) onFrame();
        };
        world.TouchDown(from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            world.TouchMove(from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        for (int i = 0; i < hold; ++i) frame();
        if (!release) return;
        world.TouchUp(to);
        frame();
    }

    // Runs frames until nothing moves any more (the position stays within 0.001 for 5 frames).
    bool Settle(const std::function<engine::Vector3()>& position, const std::function<void()>& onFrame = {},
                int maxFrames = 2000) {
        engine::Vector3 last = position();
        int still = 0;
        for (int i = 0; i < maxFrames; ++i) {
            world.RunFrames(1);
            if (onFrame) onFrame();
            engine::Vector3 now = position();
            still = (now - last).Magnitude() < 0.001f ? still + 1 : 0;
            last = now;
            if (still >= 5) return true;
        }
        return false;
    }

    // A clipping panel with a scroll view at the root's origin (the screen's centre), no soft edge.
    engine::UIScrollView* ScrollView(const std::string& name, engine::Vector2 size,
                                     engine::UIScrollView::Movement movement) {
        auto* object = Child(root, name);
        auto* panel = object->AddComponent<engine::UIPanel>();
        panel->SetClipping(engine::UIPanelClipping::SoftClip);
        panel->SetBaseClipRegion({{0, 0}, size});
        panel->SetClipSoftness({0, 0});
        auto* sv = object->AddComponent<engine::UIScrollView>();
        sv->movement = movement;
        return sv;
    }

    // A plain widget of that size that takes touches and passes them to the scroll view above it.
    engine::GameObject* Block(engine::GameObject* parent, const std::string& name, engine::Vector3 pos, int w, int h) {
        auto* o = Child(parent, name, pos);
        o->AddComponent<engine::UIWidget>()->SetDimensions(w, h);
        o->AddComponent<engine::UICollider>();
        o->AddComponent<engine::UIDragScrollView>();
        return o;
    }
};
