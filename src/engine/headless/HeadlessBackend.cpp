/*
 * Appends the pushed events to out in order, then empties the queue.
 */
#include "engine/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

}  // namespace engine
