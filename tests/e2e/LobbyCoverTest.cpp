// What lies over the tower in a returning player's lobby: at every zoom the tower's camera allows, no button or
// label of the overlay, and none of the tower's own buttons, is drawn over a floor's name, its menu slots or its
// people (clerk, guests and their speech bubbles, the rooftop's workers and the water tower), where the card table
// leaves the floor in view. The table's slot markers are not drawn in the lobby either.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "ScreenPlace.h"
#include "Screenshot.h"
#include "data/app/AppManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/backend/DrawList.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIWidget.h"
#include "match/StageManager.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"

namespace {

using test::Overlap;

// Where a widget was drawn in the last frame, bottom-up screen pixels: the bounds of its quads, each cut to the
// clip rectangle it was drawn in (a floor seen through the tower's camera is cut to its view). None when nothing of
// it shows.
std::optional<engine::Rect> DrawnBox(const engine::DrawList& list, const engine::UIWidget& widget) {
    const int64_t id = widget.GetInstanceID();
    std::optional<engine::Rect> box;
    for (const engine::DrawQuad& q : list.quads) {
        if (q.sourceId != id || q.color.a < 0.05f) continue;
        float x0 = q.corners[0].x, y0 = q.corners[0].y, x1 = x0, y1 = y0;
        for (const engine::Vector2& c : q.corners)
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        if (q.clipped) {
            x0 = std::max(x0, q.clip.x), y0 = std::max(y0, q.clip.y);
            x1 = std::min(x1, q.clip.x + q.clip.width), y1 = std::min(y1, q.clip.y + q.clip.height);
        }
        if (x1 <= x0 || y1 <= y0) continue;
        if (box) {
            const float bx1 = std::max(box->x + box->width, x1), by1 = std::max(box->y + box->height, y1);
            box->x = std::min(box->x, x0), box->y = std::min(box->y, y0);
            box->width = bx1 - box->x, box->height = by1 - box->y;
        } else {
            box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    return box;
}

struct Seen {
    std::string path;
    engine::Rect box;
};

// Every widget under the object at that path that shows this frame.
void CollectDrawn(const engine::DrawList& list, engine::GameObject* root, std::vector<Seen>& out) {
    if (!root) return;
    std::vector<engine::UIWidget*> widgets;
    root->GetComponentsInChildren<engine::UIWidget>(widgets, false);
    for (const engine::UIWidget* w : widgets)
        if (auto box = DrawnBox(list, *w)) out.push_back({w->gameObject().Path(), *box});
}

engine::GameObject* Child(engine::GameObject& parent, const char* path) {
    engine::Transform* t = parent.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// What a floor must keep in view: its name, its five menu slots, its clerk and guests with their bubbles.
std::vector<Seen> FloorParts(const engine::DrawList& list, UICookStore& floor) {
    std::vector<Seen> parts;
    for (const char* path : {"ui_title", "ui_menu_1/ui_menu", "ui_menu_2/ui_menu", "ui_menu_3/ui_menu",
                             "ui_menu_4/ui_menu", "ui_menu_5/ui_menu", "ui_clerk", "ui_guest"})
        CollectDrawn(list, Child(floor.gameObject(), path), parts);
    return parts;
}

// The rooftop's workers and its water tower.
std::vector<Seen> RoofParts(const engine::DrawList& list) {
    std::vector<Seen> parts;
    engine::GameObject* roof =
        engine::GameObject::Find("UI Root Oskaburg/ui_vellotide/ui_content/ui_grid_view/ui_roof_top");
    if (!roof) return parts;
    for (const char* path : {"worker_01", "worker_02", "worker_03", "roof_left", "roof_right"})
        CollectDrawn(list, Child(*roof, path), parts);
    return parts;
}

// Everything drawn over the tower: the overlay's buttons, labels and gauges, and the tower's own buttons.
std::vector<Seen> OverTheTower(const engine::DrawList& list) {
    std::vector<Seen> over;
    CollectDrawn(list, engine::GameObject::Find("UI Root/IngameUI"), over);
    for (const char* path : {"UI Root Oskaburg/ui_vellotide/btn_left", "UI Root Oskaburg/ui_vellotide/btn_right",
                             "UI Root Oskaburg/ui_vellotide/btn_zoom"})
        CollectDrawn(list, engine::GameObject::Find(path), over);
    return over;
}

// A returning player's lobby with every button it can show at once in the base theme during an event.
class LobbyCover : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr);
        game.world().RunFrames(60);
        for (const char* path : {"ResManager/Container/Obj", "LuckySpin/Container/Obj", "WeekendEvent/Container/Obj",
                                 "SuperSale/Container/Obj", "LuckyCard/Container/Obj", "FBShare/Container/Obj",
                                 "Christmas/Container/Obj", "ChristmasSale/Container/Obj"}) {
            engine::GameObject* object = engine::GameObject::Find(std::string("UI Root/IngameUI/") + path);
            ASSERT_NE(object, nullptr) << path;
            object->SetActive(true);
        }
        game.world().RunFrames(2);
    }

    // Each thing over the tower against each part of each floor in view, and of the roof.
    void ExpectNothingCoversAFloor(const char* zoom) {
        SCOPED_TRACE(zoom);
        const engine::DrawList& list = game.world().world().drawList();
        std::vector<Seen> parts = RoofParts(list);
        int floorsSeen = 0;
        for (const engine::Ref<UICookStore>& floor : UIVellotide::Instance()->Floors()) {
            if (!floor) continue;
            std::vector<Seen> own = FloorParts(list, *floor);
            floorsSeen += own.empty() ? 0 : 1;
            parts.insert(parts.end(), own.begin(), own.end());
        }
        EXPECT_GT(floorsSeen, 0) << "a floor is in view";
        const std::vector<Seen> over = OverTheTower(list);
        EXPECT_GT(over.size(), 8u) << "the buttons are drawn";
        for (const Seen& o : over)
            for (const Seen& p : parts)
                EXPECT_FALSE(Overlap(o.box, p.box))
                    << o.path << " (" << o.box.x << ", " << o.box.y << ", " << o.box.width << " x " << o.box.height
                    << ") covers " << p.path << " (" << p.box.x << ", " << p.box.y << ", " << p.box.width << " x "
                    << p.box.height << ")";
    }

    test::GameLaunch game;
    StageManager* stage = nullptr;
};

TEST_F(LobbyCover, NothingCoversAFloorAsTheLobbyOpens) {
    ExpectNothingCoversAFloor("as the lobby opens");
    test::WriteScreenshot(game.world(), "lobby_returning.png");
}

TEST_F(LobbyCover, NothingCoversAFloorAtAnyZoom) {
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_NE(tower, nullptr);
    struct Zoom {
        const char* name;
        float scale;
    };
    for (const Zoom& zoom :
         {Zoom{"zoomed out", UIVellotide::ZoomScaleMax}, Zoom{"zoomed in", UIVellotide::ZoomScaleMin},
          Zoom{"closest", UIVellotide::ZoomScaleStore}}) {
        ASSERT_NE(tower->CurrentCookeStore(), nullptr);
        tower->SetCameraZoomInFocus(&tower->CurrentCookeStore()->transform(), 0, zoom.scale);
        game.world().RunFrames(60);
        ASSERT_NEAR(tower->ZoomScale(), zoom.scale, 1e-3f) << zoom.name;
        ExpectNothingCoversAFloor(zoom.name);
    }
    test::WriteScreenshot(game.world(), "lobby_zoomed_in.png");
}

}  // namespace
