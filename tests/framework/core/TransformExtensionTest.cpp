/*
 * Checks that setting one coordinate of a transform leaves the other two alone, both in local
 * space and in world space under a parent that is moved and scaled.
 */
#include "framework/core/TransformExtension.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"

namespace {

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(TransformExtension, ReplacesOneCoordinateAndKeepsTheOthers) {
    test::TestWorld world;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 20, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = engine::GameObject::Create("Child", &parent->transform());
    engine::Transform& t = child->transform();
    t.SetLocalPosition({1, 2, 3});

    TransformExtension::SetLocalPositionX(t, 5);
    ExpectNear(t.localPosition(), {5, 2, 3});
    TransformExtension::SetLocalPositionY(t, -4);
    ExpectNear(t.localPosition(), {5, -4, 3});

    // The world x is set; under a scaled parent the local x moves by half as much.
    TransformExtension::SetPositionX(t, 30);
    // The parent stands at (10, 20, 0) with scale 2, so world x 30 needs local x (30 - 10) / 2 =
    // 10, while world y stays 20 + 2 * -4 = 12 and world z 2 * 3 = 6.
    ExpectNear(t.position(), {30, 12, 6});
    ExpectNear(t.localPosition(), {10, -4, 3});

    TransformExtension::SetLocalPosition(t, {0, 0, 0});
    ExpectNear(t.position(), {10, 20, 0});
}

}  // namespace
