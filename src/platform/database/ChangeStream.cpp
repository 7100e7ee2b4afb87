#include "platform/database/ChangeStream.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "engine/system/Log.h"
#include "platform/database/JsonTree.h"

namespace platform {

namespace {

// The lines of a server-sent event stream, dispatched per event (a blank line ends one).
class SseParser {
public:
    // False when an event grows past the limit.
    template <class OnEvent>
    bool Feed(std::string_view bytes, size_t limit, OnEvent&& onEvent) {
        for (const char c : bytes) {
            if (_afterCR && c == '\n') {
                _afterCR = false;
                continue;
            }
            _afterCR = c == '\r';
            if (c == '\r' || c == '\n') {
                if (!Line(onEvent)) return false;
                _line.clear();
                continue;
            }
            _line += c;
            if (_line.size() + _data.size() > limit) return false;
        }
        return true;
    }

    void Reset() { *this = SseParser(); }

private:
    template <class OnEvent>
    bool Line(OnEvent& onEvent) {
        if (_line.empty()) {
            bool go = true;
            if (!_event.empty() || _hasData) go = onEvent(_event.empty() ? std::string("message") : _event, _data);
            _event.clear();
            _data.clear();
            _hasData = false;
            return go;
        }
        if (_line.front() == ':') return true;
        const size_t colon = _line.find(':');
        const std::string_view field = std::string_view(_line).substr(0, colon);
        std::string_view value;
        if (colon != std::string::npos) {
            value = std::string_view(_line).substr(colon + 1);
            if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        }
        if (field == "event") {
            _event = value;
        } else if (field == "data") {
            if (_hasData) _data += '\n';
            _data += value;
            _hasData = true;
        }
        return true;
    }

    std::string _line;
    std::string _event;
    std::string _data;
    bool _hasData = false;
    bool _afterCR = false;
};

const Json* ChildOf(const Json& node, const std::string& key) {
    if (node.is_object()) {
        const auto it = node.find(key);
        return it == node.end() || it->is_null() ? nullptr : &*it;
    }
    if (node.is_array()) {
        const auto index = json_tree::ArrayIndex(key);
        if (!index || *index >= node.size() || node[*index].is_null()) return nullptr;
        return &node[*index];
    }
    return nullptr;
}

// An array that must take a key it has no place for becomes an object of its elements; it never grows by an
// index from the stream (which could be huge).
void MakeObject(Json& node) {
    if (node.is_object()) return;
    Json object = Json::object();
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            if (!node[i].is_null()) object[std::to_string(i)] = std::move(node[i]);
        }
    }
    node = std::move(object);
}

Json* Slot(Json& node, const std::string& key, bool create) {
    if (node.is_array()) {
        const auto index = json_tree::ArrayIndex(key);
        if (index && *index < node.size()) return &node[*index];
        if (!create) return nullptr;
    }
    if (!node.is_object()) {
        if (!create) return nullptr;
        MakeObject(node);
    }
    if (!create && !node.contains(key)) return nullptr;
    return &node[key];
}

// The value written at the path below root, as the database does: null removes.
void SetAt(Json& root, const std::vector<std::string>& path, Json value) {
    if (path.empty()) {
        root = std::move(value);
        return;
    }
    Json* node = &root;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (value.is_null()) {
            node = Slot(*node, path[i], false);
            if (!node) return;
        } else {
            node = Slot(*node, path[i], true);
        }
    }
    const std::string& last = path.back();
    if (value.is_null()) {
        if (node->is_object()) {
            node->erase(last);
        } else if (Json* slot = Slot(*node, last, false)) {
            *slot = nullptr;
        }
        return;
    }
    *Slot(*node, last, true) = std::move(value);
}

}  // namespace

std::vector<std::string> ChangeStream::Segments(std::string_view path) {
    std::vector<std::string> segments;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) segments.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return segments;
}

struct ChangeStream::State {
    State(std::string p, size_t limit) : path(std::move(p)), maxBytes(limit) {}

    // False ends the connection.
    bool OnEvent(const std::string& event, const std::string& data) {
        if (event == "put" || event == "patch") {
            Apply(event == "patch", data);
            return true;
        }
        if (event == "cancel") {
            ended = true;
            ChildEvent cancelled;
            cancelled.error = "the database cancelled the watch";
            if (!data.empty() && data != "null") cancelled.error += ": " + data;
            deliver(std::move(cancelled));
            return false;
        }
        // The credentials ran out: connect again. keep-alive and unknown events change nothing.
        return event != "auth_revoked";
    }

    // An event the kept copy cannot take: dropped, the copy stays as it was, and the log hears of it (of the first
    // few, then of every power of two, so a hostile stream cannot flood the log either).
    void Refuse(const std::string& why) {
        ++refused;
        if ((refused & (refused - 1)) != 0) return;
        engine::Log::Warning("realtime database: a change event of \"" + path + "\" " + why + "; left out (" +
                             std::to_string(refused) + " so far)");
    }

    void Apply(bool patch, const std::string& data) {
        auto message = json_tree::Parse(data);
        if (!message || !message->is_object()) return;
        const auto pathIt = message->find("path");
        if (pathIt == message->end() || !pathIt->is_string()) return;
        const std::vector<std::string> path = ChangeStream::Segments(pathIt->get_ref<const std::string&>());
        Json value = message->contains("data") ? std::move((*message)["data"]) : Json();
        if (patch && !value.is_object()) return;
        // The event's data is bounded by the parser, its path only here: the value lands that many levels down,
        // and everything that walks the kept copy afterwards recurses once per level.
        if (path.size() + json_tree::Depth(value) > static_cast<size_t>(DataSnapshot::MaxDepth)) {
            return Refuse("reaches deeper than " + std::to_string(DataSnapshot::MaxDepth) + " levels");
        }

        const bool known = node.has_value();
        const Json empty;
        const Json& kept = known ? *node : empty;

        // The new value of every direct child the event touches (null: the child goes), worked out beside the
        // kept copy, so that an event that would make it too large changes nothing.
        std::vector<std::pair<std::string, Json>> children;
        std::optional<Json> whole;  // a put at the watched node itself
        if (path.empty() && !patch) {
            whole = std::move(value);
        } else if (path.empty()) {
            for (auto& [key, member] : value.items()) children.emplace_back(key, std::move(member));
        } else {
            const Json* old = ChildOf(kept, path.front());
            Json child = old ? *old : Json();
            const std::vector<std::string> below(path.begin() + 1, path.end());
            if (patch) {
                for (auto& [key, member] : value.items()) {
                    std::vector<std::string> at = below;
                    at.push_back(key);
                    SetAt(child, at, std::move(member));
                }
            } else {
                SetAt(child, below, std::move(value));
            }
            children.emplace_back(path.front(), std::move(child));
        }

        size_t bytes = 0;
        if (whole) {
            bytes = json_tree::TextBytes(*whole);
        } else {
            bytes = kept.is_structured() ? bytes_ : 2;
            for (const auto& [key, child] : children) {
                if (const Json* old = ChildOf(kept, key)) bytes -= std::min(bytes, json_tree::MemberBytes(key, *old));
                if (!child.is_null()) bytes += json_tree::MemberBytes(key, child);
            }
        }
        if (bytes > maxBytes) {
            return Refuse("would make the kept copy of the node larger than " + std::to_string(maxBytes) + " bytes");
        }

        // The changes to report: children that were there and still are, with another value.
        std::vector<ChildEvent> changes;
        const auto compare = [&](const std::string& key, const Json* now) {
            const Json* old = ChildOf(kept, key);
            if (!known || !old || !now || now->is_null()) return;
            Json normalised = json_tree::Normalise(*now);
            if (normalised == json_tree::Normalise(*old)) return;
            ChildEvent changed;
            changed.snapshot = SnapshotAccess::Make(key, std::move(normalised));
            changes.push_back(std::move(changed));
        };
        if (whole) {
            std::vector<std::string> keys;
            if (kept.is_object()) {
                for (auto& [key, child] : kept.items()) keys.push_back(key);
            } else if (kept.is_array()) {
                for (size_t i = 0; i < kept.size(); ++i) keys.push_back(std::to_string(i));
            }
            if (whole->is_object()) {
                for (auto& [key, child] : whole->items()) keys.push_back(key);
            }
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (const std::string& key : keys) compare(key, ChildOf(*whole, key));
        } else {
            // A key touched twice (a patch that names a child twice) reports its last value once.
            std::map<std::string, const Json*> last;
            for (const auto& [key, child] : children) last[key] = &child;
            for (const auto& [key, child] : last) compare(key, child);
        }

        if (whole) {
            node = std::move(*whole);
        } else {
            if (!known) node = Json();
            const bool wasStructured = node->is_structured();
            const bool wasArray = node->is_array();
            for (auto& [key, child] : children) SetAt(*node, {key}, std::move(child));
            // A node that changed its form (a value became an object, an array took a key it has no place for)
            // is counted again; otherwise the sum above holds.
            if (!wasStructured || wasArray != node->is_array()) bytes = json_tree::TextBytes(*node);
        }
        bytes_ = bytes;
        if (!known) return;  // the first picture of the node: nothing changed yet
        for (ChildEvent& changed : changes) deliver(std::move(changed));
    }

    std::string path;
    size_t maxBytes;
    std::optional<Json> node;  // the watched node as last known; nothing before the first event
    size_t bytes_ = 0;         // what node costs as text (json_tree::TextBytes), kept below maxBytes
    unsigned refused = 0;      // events left out
    bool ended = false;
    SseParser parser;
    Deliver deliver;
};

ChangeStream::ChangeStream(std::string path, size_t maxBytes)
    : _state(std::make_unique<State>(std::move(path), maxBytes)) {}

ChangeStream::~ChangeStream() = default;

bool ChangeStream::Feed(std::string_view bytes, const Deliver& deliver) {
    State& state = *_state;
    state.deliver = deliver;
    const bool go = state.parser.Feed(bytes, state.maxBytes, [&](const std::string& event, const std::string& data) {
        return state.OnEvent(event, data);
    });
    state.deliver = nullptr;
    return go;
}

void ChangeStream::Reconnecting() {
    _state->parser.Reset();
}

bool ChangeStream::Ended() const {
    return _state->ended;
}

size_t ChangeStream::KeptBytes() const {
    return _state->bytes_;
}

unsigned ChangeStream::Refused() const {
    return _state->refused;
}

}  // namespace platform
