#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/RealtimeDatabase.h"

namespace platform {

// The server-sent event stream of one watch of the database's REST interface, turned into child-changed events.
// Its put and patch events keep a copy of the watched node, from which the changed children are worked out (a
// child that appears or disappears is not a change); a cancel event ends the watch with an error event.
//
// What a hostile server sends is bounded: an event larger than maxBytes ends the connection; a change whose path
// and data together nest deeper than DataSnapshot::MaxDepth, or that would make the kept copy larger than
// maxBytes (as text), is left out (the copy stays as it was) and logged.
class ChangeStream {
public:
    ChangeStream(std::string path, size_t maxBytes);
    ~ChangeStream();
    ChangeStream(const ChangeStream&) = delete;
    ChangeStream& operator=(const ChangeStream&) = delete;

    using Deliver = std::function<void(ChildEvent)>;
    // Bytes as they come off the connection; the changes they complete go to `deliver`. False when the connection
    // should end (an event too large, a cancel, revoked credentials).
    bool Feed(std::string_view bytes, const Deliver& deliver);
    // A new connection of the same watch: a half-read event is dropped, the kept copy stays, so the changes made
    // meanwhile are reported by the picture the new connection starts with.
    void Reconnecting();

    // The server cancelled the watch: it is not opened again.
    bool Ended() const;
    // What the kept copy costs as text, and how many events were left out.
    size_t KeptBytes() const;
    unsigned Refused() const;

    // The non-empty segments of a '/'-separated path.
    static std::vector<std::string> Segments(std::string_view path);

    struct State;

private:
    std::unique_ptr<State> _state;
};

}  // namespace platform
