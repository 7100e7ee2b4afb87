#pragma once
#include <memory>
#include <mutex>
#include <utility>

namespace platform::detail {

// Where one outside service is kept: the one set last, else the one the settings choose, made on first use. The
// game asks for its services on the frame thread only.
template <class Service>
class ServiceSlot {
public:
    template <class MakeDefault>
    Service& Get(MakeDefault makeDefault) {
        if (!_service) _service = makeDefault();
        return *_service;
    }
    // Null puts the settings' choice back (made again on the next use).
    void Set(std::shared_ptr<Service> service) { _service = std::move(service); }

private:
    std::shared_ptr<Service> _service;
};

// The same for a service used from more than one thread: each caller holds its own share, so a service replaced
// meanwhile lives on until its last user lets go. The one replaced is released outside the lock, since it may
// join a thread of its own as it goes.
template <class Service>
class SharedServiceSlot {
public:
    template <class MakeDefault>
    std::shared_ptr<Service> Get(MakeDefault makeDefault) {
        std::lock_guard lock(_mutex);
        if (!_service) _service = makeDefault();
        return _service;
    }
    // Null puts the settings' choice back (made again on the next use).
    void Set(std::shared_ptr<Service> service) {
        std::shared_ptr<Service> old;
        {
            std::lock_guard lock(_mutex);
            old = std::exchange(_service, std::move(service));
        }
    }

private:
    std::mutex _mutex;
    std::shared_ptr<Service> _service;
};

}  // namespace platform::detail
