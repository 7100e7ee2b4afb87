#pragma once
#include <optional>

#include "framework/core/CObject.h"
#include "framework/core/PoolName.h"

// A pooled object that only switches itself on and off: the stand-in for a kind whose own class is not written
// yet. Its template names the kind it belongs to: {"type": "PooledObject", "poolName": "CARD"}.
class PooledObject : public CObject {
public:
    void ReadFields(const engine::Fields& fields) override;
    void ObjectOn() override;
    void ObjectOff() override;

    std::optional<POOL_NAME> poolName() const { return _poolName; }

private:
    std::optional<POOL_NAME> _poolName;
};
