#pragma once
#include <memory>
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

}  // namespace platform::detail
