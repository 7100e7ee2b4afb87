#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/objects/Ref.h"
#include "framework/core/CObject.h"
#include "framework/core/PoolName.h"
#include "framework/core/SceneSingleton.h"

namespace engine {
class Template;
}

// One pool: the kind's template, its counts and the idle objects in first-in first-out order.
struct PoolDataStruct {
    std::shared_ptr<const engine::Template> _prefab;
    // Objects created for this pool in all.
    int _wholeCount = 0;
    // Objects now idle in the queue.
    int _currentCount = 0;
    std::deque<engine::Ref<CObject>> _queue;
    POOL_NAME _poolName{};
};

// One pool per POOL_NAME of switched-off objects that are handed out and given back instead of being created and
// destroyed. Pools grow by one object whenever one is asked for while none is idle, and shrink only by a clear.
class ObjectPool : public SceneSingleton<ObjectPool> {
public:
    void Init() override {}

    // An object of the kind, switched off and no longer marked returned; the caller places it and calls ObjectOn.
    // Null when the kind's template cannot be loaded or has no CObject at its root.
    CObject* GetObject(POOL_NAME poolName);
    // Null when the object is not a T; the object then goes straight back to its pool.
    template <class T>
    T* GetObject(POOL_NAME poolName) {
        CObject* object = GetObject(poolName);
        if (!object) return nullptr;
        if (auto* t = dynamic_cast<T*>(object)) return t;
        ReturnObject(poolName, object);
        return nullptr;
    }

    // Gives an object back under the kind it came from. A second return is ignored; an object whose kind has no
    // pool any more is destroyed.
    void ReturnObject(POOL_NAME poolName, CObject* obj);

    // Clears every pool; called when a scene or the stage starts over.
    void ObjectPoolInit();
    // Destroys every idle object and forgets every pool. Objects out at the time are destroyed when returned.
    void ClearAll();
    // The same, keeping the pools of the kinds listed.
    void ClearAll(const std::vector<POOL_NAME>& ignore);
    // Makes the pool of a kind with `count` objects, unless it exists or its template cannot be loaded.
    void CreateObject(POOL_NAME poolName, int count);
    // Forgets the pool of a kind without destroying its idle objects.
    void ReleaseObject(POOL_NAME poolName);

    // The pool of a kind, or null.
    const PoolDataStruct* FindPool(POOL_NAME poolName) const;

private:
    CObject* Instantiate(const PoolDataStruct& pool);
    static void DestroyIdle(PoolDataStruct& pool);

    std::map<POOL_NAME, PoolDataStruct> _poolDictionary;
};
