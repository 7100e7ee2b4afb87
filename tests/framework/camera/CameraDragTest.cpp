#include "engine/ui/scrolling/SpringPosition.h"
#include "framework/camera/CameraResolution.h"
#include "framework/camera/UICameraDrag.h"
#include "framework/camera/UICameraDraggable.h"
#include "framework/camera/UICameraOnCenter.h"
#include "ui/ScrollFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kTowerLayer = 8;

// A tower of six floors 400 high (floor k centred at y = 400 k, so the content runs from -200 to 2200) filmed by
// a view camera that only drags vertically, starting on floor 1. The interface camera leaves the tower's layer
// to the view camera.
class TowerFixture : public ScrollFixture {
protected:
    TowerFixture() {
        camera->SetCullingMask(~(1 << kTowerLayer));
        camera->SetEventReceiverMask(~(1 << kTowerLayer));
        auto* view = Child(root, "Camera_View", {0, 400, 0});
        viewCamera = view->AddComponent<engine::UICamera>();
        viewCamera->SetDepth(1);
        viewCamera->SetCullingMask(1 << kTowerLayer);
        viewCamera->SetEventReceiverMask(1 << kTowerLayer);
        draggable = view->AddComponent<UICameraDraggable>();
        draggable->scale = {0, 1};

        tower = Child(root, "Tower");
        tower->layer = kTowerLayer;
        for (int k = 0; k < 6; ++k) {
            auto* floor = Child(tower, "floor" + std::to_string(k), {0, 400.f * float(k), 0});
            floor->layer = kTowerLayer;
            floor->AddComponent<engine::UIWidget>()->SetDimensions(600, 400);
            floor->AddComponent<engine::UICollider>();
            floor->AddComponent<UICameraDrag>()->cameraDraggable = draggable;
        }
        draggable->rootForBounds = tower;
    }
    UICameraOnCenter* AddCentring() {
        auto* c = tower->AddComponent<UICameraOnCenter>();
        c->SetCameraDraggable(draggable);
        c->onCenterFinish = [this](GameObject* floor) { finished.push_back(floor->name); };
        return c;
    }
    float CamY() const { return draggable->transform().localPosition().y; }
    Vector3 CamPos() const { return draggable->transform().localPosition(); }

    engine::UICamera* viewCamera = nullptr;
    UICameraDraggable* draggable = nullptr;
    GameObject* tower = nullptr;
    std::vector<std::string> finished;
    const Vector2 kMiddle{320, 568};
};

}  // namespace

// Dragging the tower down moves the camera up; the release springs it onto the nearest floor, never between two.
TEST_F(TowerFixture, ReleaseCentresTheNearestFloor) {
    AddCentring();
    world.RunFrames(1);
    Gesture(kMiddle, kMiddle - Vector2{0, 350}, 35, 20, false);
    ASSERT_NEAR(CamY(), 740, 15) << "the camera follows the finger the other way";
    EXPECT_EQ(CamPos().x, 0) << "a locked axis never moves";
    world.TouchUp(kMiddle - Vector2{0, 350});
    ASSERT_TRUE(Settle([&] { return CamPos(); }));
    EXPECT_NEAR(CamY(), 800, 0.1);
    EXPECT_EQ(finished, std::vector<std::string>{"floor2"});
}

TEST_F(TowerFixture, FlickCoastsAndStillEndsOnAFloor) {
    auto* centring = AddCentring();
    world.RunFrames(1);
    Gesture(kMiddle, kMiddle - Vector2{0, 300}, 5, 0, false);
    world.TouchUp(kMiddle - Vector2{0, 300});
    world.RunFrames(1);
    float atRelease = CamY();
    ASSERT_GT(draggable->currentMomentum().y, 1);
    world.RunFrames(4);
    EXPECT_GT(CamY(), atRelease + 10) << "the momentum carries the camera on";
    ASSERT_TRUE(Settle([&] { return CamPos(); }));
    float floorIndex = CamY() / 400;
    EXPECT_NEAR(floorIndex, std::round(floorIndex), 0.1 / 400) << "at " << CamY();
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back(), centring->centeredObject->name);
    EXPECT_EQ(finished.back(), "floor" + std::to_string(int(std::round(floorIndex))));
}

// Past the lower limit (the view reaches 368 px below the tower's bottom) a drag moves the camera half as far.
TEST_F(TowerFixture, DragPastTheLowerLimitMovesHalfAsFar) {
    struct Case {
        const char* what;
        float startY;
        float moved;
    };
    draggable->smoothDragStart = false;
    world.RunFrames(1);
    for (auto c : std::initializer_list<Case>{{"inside", 800, -100}, {"pulled past", 0, -50}}) {
        draggable->transform().SetLocalPosition({0, c.startY, 0});
        world.TouchDown(kMiddle);
        world.RunFrames(1);
        world.TouchMove(kMiddle + Vector2{0, 100});
        world.RunFrames(1);
        EXPECT_NEAR(CamY() - c.startY, c.moved, 1.5) << c.what;
        world.TouchUp(kMiddle + Vector2{0, 100});
        world.RunFrames(1);
        if (auto* sp = draggable->GetComponent<engine::SpringPosition>()) sp->SetEnabled(false);
        draggable->SetCurrentMomentum({});
    }
}

// Without a centring component a release outside the bounds springs the camera back inside them.
TEST_F(TowerFixture, ReleaseBelowTheTowerSpringsBackIntoBounds) {
    world.RunFrames(1);
    draggable->transform().SetLocalPosition({0, 100, 0});
    Gesture(kMiddle, kMiddle + Vector2{0, 200}, 20, 10);
    ASSERT_TRUE(Settle([&] { return CamPos(); }));
    // The view's bottom edge (568 below the camera) rests on the tower's bottom at -200.
    EXPECT_NEAR(CamY(), 368, 0.2);
}

TEST_F(TowerFixture, WithoutBoundsTheCameraIgnoresDrags) {
    draggable->rootForBounds.Reset();
    world.RunFrames(1);
    EXPECT_FALSE(draggable->enabled());
    Gesture(kMiddle, kMiddle - Vector2{0, 200}, 10);
    EXPECT_EQ(CamY(), 400);
}

TEST(CameraResolution, ViewportFitsTheDesignScreen) {
    struct Case {
        engine::Vector2 screen;
        engine::Rect viewport;
    };
    for (auto c : std::initializer_list<Case>{
             {{1080, 1920}, {0, 0, 1, 1}},
             {{1536, 2048}, {0.12441f, 0, 0.75117f, 1}},
             {{640, 1136}, {0, 0, 1, 1}},
         }) {
        engine::Rect r = CameraResolution::ViewportFor(c.screen);
        EXPECT_NEAR(r.x, c.viewport.x, 1e-4) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(r.width, c.viewport.width, 1e-4) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(r.y, 0, 1e-6);
        EXPECT_NEAR(r.height, 1, 1e-6);
    }
}

// The rig fits its camera on its first frame and again within 0.1 s of a change of screen.
TEST_F(UIFixture, CameraResolutionFollowsTheScreen) {
    world.backend().SetScreenSize({1080, 1920});
    auto* rig = engine::GameObject::Create("Main Camera Rig");
    auto* mainCamera = engine::GameObject::Create("Main Camera", &rig->transform())->AddComponent<engine::UICamera>();
    rig->AddComponent<CameraResolution>();
    world.RunFrames(1);
    EXPECT_EQ(mainCamera->rect(), (engine::Rect{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize(), 5.68f);
    world.backend().SetScreenSize({1536, 2048});
    world.RunSeconds(0.15f);
    EXPECT_NEAR(mainCamera->rect().x, 0.12441f, 1e-4);
    EXPECT_NEAR(mainCamera->rect().width, 0.75117f, 1e-4);
    EXPECT_NEAR(CameraResolution::GetAspectScreen(), 1, 1e-6);
}

// The wheel over a floor turns into the dragged camera's scroll, and only with a wheel factor.
TEST_F(TowerFixture, TheWheelOverAFloorMovesTheCamera) {
    world.RunFrames(1);
    world.Scroll(kMiddle, 2);
    ASSERT_TRUE(Settle([&] { return CamPos(); }));
    EXPECT_NEAR(CamY(), 400, 0.01) << "no wheel factor: the wheel does nothing";

    draggable->scrollWheelFactor = 0.25f;
    world.Scroll(kMiddle, 2);
    ASSERT_TRUE(Settle([&] { return CamPos(); }));
    EXPECT_GT(std::abs(CamY() - 400), 1);
    EXPECT_EQ(CamPos().x, 0);
}
