/*
 * Links an object to its pool through the kind its template names. ReadFields turns that text into
 * a POOL_NAME, and ObjectOff uses it to hand the object back.
 */
#include "framework/core/PooledObject.h"

#include <string>

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "framework/core/ObjectPool.h"

namespace {
// Matches the whole name, case included: "CARD" gives kind 1, "card" gives nullopt.
std::optional<POOL_NAME> ParsePoolName(std::string_view text) {
    for (int i = 0; i < kPoolNameCount; ++i)
        if (EnumName(static_cast<POOL_NAME>(i)) == text) return static_cast<POOL_NAME>(i);
    return std::nullopt;
}
}  // namespace

void PooledObject::ReadFields(const engine::Fields& fields) {
    if (auto name = fields.String("poolName")) {
        _poolName = ParsePoolName(*name);
        if (!_poolName) engine::Log::Error("PooledObject: unknown pool kind '" + *name + "'");
    }
}

void PooledObject::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
}

void PooledObject::ObjectOff() {
    _isActive = false;
    ObjectPool* pool = ObjectPool::Instance();
    if (pool && _poolName) {
        // On this path switching the game object off is left to ReturnObject.
        pool->ReturnObject(*_poolName, this);
        return;
    }
    // No pool to go back to (the application is quitting, or the template named no kind).
    gameObject().SetActive(false);
}
