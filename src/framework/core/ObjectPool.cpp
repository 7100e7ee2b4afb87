/*
 * Lends out switched-off objects by kind and takes them back for reuse. GetObject makes a missing
 * pool on demand, hands out the object that has been idle longest and creates another when none is
 * left; ReturnObject switches the object off and queues it again. An object's _isReturn flag tells
 * whether it is idle, and _currentCount follows the queue's length. Objects on loan are not
 * tracked, so clearing a pool reaches only the idle ones.
 */
#include "framework/core/ObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/system/Log.h"
#include "framework/core/ResourceHelper.h"

namespace {
std::string TemplatePath(POOL_NAME poolName) {
    // The text from EnumName is part of the path, so a kind's name and its template's name have to
    // match.
    return "Prefab/ObjectPool/" + std::string(EnumName(poolName));
}
}  // namespace

CObject* ObjectPool::GetObject(POOL_NAME poolName) {
    if (!_poolDictionary.contains(poolName)) CreateObject(poolName, 1);
    auto it = _poolDictionary.find(poolName);
    // Still missing after CreateObject means that the template could not be loaded or built.
    if (it == _poolDictionary.end()) return nullptr;
    PoolDataStruct& pool = it->second;

    CObject* object = nullptr;
    // An idle object can only have gone if something destroyed it behind the pool's back (its parent went with a
    // scene); such a slot is dropped rather than handed out.
    while (!object && pool._currentCount > 0 && !pool._queue.empty()) {
        object = pool._queue.front().Get();
        pool._queue.pop_front();
        --pool._currentCount;
    }
    if (!object) {
        pool._currentCount = int(pool._queue.size());
        object = Instantiate(pool);
        if (!object) return nullptr;
        // Counts creations, not idle objects: a pool made with 3 has both counts at 3, and after
        // four loans without a return _wholeCount is 4 and _currentCount 0.
        ++pool._wholeCount;
    }
    object->SetIsReturn(false);
    return object;
}

void ObjectPool::ReturnObject(POOL_NAME poolName, CObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    auto it = _poolDictionary.find(poolName);
    if (it == _poolDictionary.end()) {
        obj->SetIsReturn(true);
        obj->gameObject().SetActive(false);
        engine::GameObject::Destroy(&obj->gameObject());
        return;
    }
    // Queuing an object twice would let two callers receive it at once.
    if (obj->_isReturn) return;
    PoolDataStruct& pool = it->second;
    // Marked before it is switched off, so a ReturnObject call made from the object's own
    // disabling code ends at the check above.
    obj->SetIsReturn(true);
    ++pool._currentCount;
    // Switching off also ends every frame task still running on the object.
    obj->gameObject().SetActive(false);
    pool._queue.emplace_back(obj);
}

void ObjectPool::ObjectPoolInit() {
    ClearAll();
}

void ObjectPool::ClearAll() {
    for (auto& [kind, pool] : _poolDictionary) DestroyIdle(pool);
    _poolDictionary.clear();
}

void ObjectPool::ClearAll(const std::vector<POOL_NAME>& ignore) {
    for (auto it = _poolDictionary.begin(); it != _poolDictionary.end();) {
        if (std::find(ignore.begin(), ignore.end(), it->first) != ignore.end()) {
            ++it;
            continue;
        }
        DestroyIdle(it->second);
        // erase answers the next entry, which keeps the loop valid while pools are removed.
        it = _poolDictionary.erase(it);
    }
}

void ObjectPool::CreateObject(POOL_NAME poolName, int count) {
    if (_poolDictionary.contains(poolName)) return;
    std::string path = TemplatePath(poolName);
    auto prefab = ResourceHelper::LoadAssetPrefab(path);
    if (!prefab) {
        engine::Log::Error("object pool: no template at " + path);
        return;
    }
    PoolDataStruct pool;
    pool._prefab = std::move(prefab);
    pool._poolName = poolName;
    for (int i = 0; i < count; ++i) {
        CObject* object = Instantiate(pool);
        if (!object) return;
        object->SetIsReturn(true);
        pool._queue.emplace_back(object);
    }
    // Both counts are set here because the loop queues objects without counting them.
    pool._wholeCount = pool._currentCount = int(pool._queue.size());
    _poolDictionary.emplace(poolName, std::move(pool));
}

void ObjectPool::ReleaseObject(POOL_NAME poolName) {
    // Only the references to idle objects go. An object on loan is destroyed when it comes back,
    // unless a new pool of its kind exists by then, in which case it joins that one.
    _poolDictionary.erase(poolName);
}

// The pointer stays valid while other pools come and go, as std::map does not move its entries,
// but ends with its own pool.
const PoolDataStruct* ObjectPool::FindPool(POOL_NAME poolName) const {
    auto it = _poolDictionary.find(poolName);
    return it == _poolDictionary.end() ? nullptr : &it->second;
}

CObject* ObjectPool::Instantiate(const PoolDataStruct& pool) {
    engine::GameObject* object = pool._prefab->Instantiate(nullptr);
    if (!object) return nullptr;
    // Only the root object is searched, so the CObject component has to sit there and not on a
    // child.
    auto* pooled = object->GetComponent<CObject>();
    if (!pooled) {
        engine::Log::Error("object pool: " + pool._prefab->source() + " has no pooled component at its root");
        engine::GameObject::DestroyImmediate(object);
        return nullptr;
    }
    // Pooled objects outlive scene changes, as the pool does.
    engine::GameObject::DontDestroyOnLoad(object);
    return pooled;
}

void ObjectPool::DestroyIdle(PoolDataStruct& pool) {
    for (auto& ref : pool._queue)
        if (CObject* object = ref.Get()) engine::GameObject::Destroy(&object->gameObject());
    pool._queue.clear();
    pool._currentCount = 0;
}
