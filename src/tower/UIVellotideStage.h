// The match controller as the tower's own files find it, shared by the tower's view and its sequences.
#pragma once

#include "engine/objects/World.h"
#include "match/StageManager.h"

namespace tower_internal {

inline StageManager* Stage() {
    return engine::FindObjectOfType<StageManager>();
}

}  // namespace tower_internal
