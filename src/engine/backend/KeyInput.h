#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/timing/Time.h"

namespace engine {

// The keys the developer tools listen to.
enum class Key : uint8_t {
    Alpha1,
    Alpha2,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    KeypadPeriod
};

// Keys released during the current frame. The platform reports a release as it reads its events; a release
// counts for the frame it was read in only.
class KeyInput {
public:
    static bool GetKeyUp(Key key) {
        return _frame == Time::frameCount() && std::find(_released.begin(), _released.end(), key) != _released.end();
    }
    static void Release(Key key) {
        if (_frame != Time::frameCount()) {
            _released.clear();
            _frame = Time::frameCount();
        }
        _released.push_back(key);
    }

private:
    static inline std::vector<Key> _released;
    static inline int64_t _frame = -1;
};

}  // namespace engine
