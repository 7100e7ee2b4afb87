#pragma once
#include "engine/objects/Component.h"

namespace engine {

class GameObject;
class UICollider;

// What a component implements to hear that its object's trigger collider started touching another collider.
// Contacts are found once a frame, before the input, between every collider switched to a trigger and every
// other active collider; a pair is reported once, when its boxes begin to overlap, and again only after they
// have parted. Reports are made in the order of the colliders' ids, so a frame's contacts are deterministic.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter2D(GameObject& other) = 0;
};

// The contact step of the interface toolkit.
class UITriggers {
public:
    // A collider switched to a trigger takes part; switching it back forgets its contacts.
    static void SetTrigger(UICollider& collider, bool isTrigger);
    static bool IsTrigger(const UICollider& collider);
    // Finds and reports this frame's new contacts (the frame loop's contact phase runs it).
    static void Step();
};

}  // namespace engine
