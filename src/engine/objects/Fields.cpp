/*
 * Reads typed values out of a parsed JSON object held in an Impl that copies of a Fields share.
 * The getters look keys up through Get, and a missing key and a value of the wrong type give the
 * same answer: nullopt or an empty result, so the caller supplies the default. Has and Json ask
 * only whether the key is there. Derive keeps one computed result beside the JSON, so holders of
 * the same Impl can reuse it.
 */
#include "engine/objects/Fields.h"

#include "engine/objects/FieldsImpl.h"

namespace engine {

namespace {
// The pointer leads into impl's own JSON and is good only while impl lives. A key with an explicit
// null counts as present: Has answers true, while the typed getters refuse it.
const nlohmann::json* Get(const Fields::Impl* impl, std::string_view key) {
    if (!impl || !impl->json.is_object()) return nullptr;
    auto it = impl->json.find(key);
    return it == impl->json.end() ? nullptr : &*it;
}

std::optional<float> Number(const nlohmann::json& j) {
    // Integers pass as well, so 2 reads as 2.0, but the string "2" is refused.
    if (!j.is_number()) return std::nullopt;
    return j.get<float>();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Fields::Fields() = default;
Fields::~Fields() = default;
Fields::Fields(const Fields&) = default;
Fields& Fields::operator=(const Fields&) = default;
Fields::Fields(std::shared_ptr<const Impl> impl) : _impl(std::move(impl)) {}

Fields Fields::Parse(std::string_view json) {
    // The false turns parse exceptions off; malformed text gives a discarded value instead. Valid
    // JSON that is not an object, such as [1], also ends as an empty Fields.
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return {};
    return Fields(std::make_shared<const Impl>(Impl{std::move(parsed)}));
}

bool Fields::Has(std::string_view key) const {
    return Get(_impl.get(), key) != nullptr;
}

std::optional<std::string> Fields::String(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_string()) return std::nullopt;
    return j->get<std::string>();
}

std::optional<int> Fields::Int(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j) return std::nullopt;
    if (j->is_number_integer()) return j->get<int>();
    if (j->is_number_float()) {
        double d = j->get<double>();
        // Only whole numbers pass: 3.0 gives 3, but 3.5 is cut to 3, differs from the original and
        // is refused.
        if (d == double(int(d))) return int(d);
    }
    return std::nullopt;
}

std::optional<float> Fields::Float(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    return j ? Number(*j) : std::nullopt;
}

std::optional<bool> Fields::Bool(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_boolean()) return std::nullopt;
    return j->get<bool>();
}

std::optional<Vector2> Fields::Vec2(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_array() || j->size() < 2) return std::nullopt;
    auto x = Number((*j)[0]), y = Number((*j)[1]);
    if (!x || !y) return std::nullopt;
    return Vector2{*x, *y};
}

std::optional<Vector3> Fields::Vec3(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_array() || j->size() < 2) return std::nullopt;
    auto x = Number((*j)[0]), y = Number((*j)[1]);
    // The third element is optional but must be a number if present: [1, 2] gives z = 0, while [1,
    // 2, "a"] refuses the whole vector.
    std::optional<float> z = j->size() > 2 ? Number((*j)[2]) : std::optional<float>(0.f);
    if (!x || !y || !z) return std::nullopt;
    return Vector3{*x, *y, *z};
}

std::optional<Color> Fields::ColorValue(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j) return std::nullopt;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given. "#FF8000" becomes 255/255, 128/255 and
        // 0/255, so about 1, 0.5, 0 and alpha 1.
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            int hi = HexDigit(s[i * 2]), lo = HexDigit(s[i * 2 + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[i] = float(hi * 16 + lo) / 255.f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    if (!j->is_array() || j->size() < 3) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    // Array values are taken as they stand, without the division by 255 that hex pairs get.
    // Elements past the fourth are ignored.
    for (size_t i = 0; i < j->size() && i < 4; ++i) {
        auto v = Number((*j)[i]);
        if (!v) return std::nullopt;
        parts[i] = *v;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::vector<std::string> Fields::StringList(std::string_view key) const {
    std::vector<std::string> out;
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_array()) return out;
    // Elements that are not strings are skipped, so an index in the result may differ from the one
    // in the JSON.
    for (auto& e : *j)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

std::vector<HandlerRef> Fields::Handlers(std::string_view key) const {
    std::vector<HandlerRef> out;
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_array()) return out;
    for (auto& e : *j) {
        if (!e.is_object()) continue;
        HandlerRef h;
        if (auto t = e.find("target"); t != e.end() && t->is_string()) h.target = t->get<std::string>();
        if (auto m = e.find("method"); m != e.end() && m->is_string()) h.method = m->get<std::string>();
        // An entry needs a method to be kept; one without a target still goes in.
        if (!h.method.empty()) out.push_back(std::move(h));
    }
    return out;
}

Fields Fields::Object(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_object()) return {};
    // The subtree is copied, so the result outlives this Fields. Each call makes a new Impl, so a
    // result kept by Derive on one is not seen by the next.
    return Fields(std::make_shared<const Impl>(Impl{*j}));
}

std::vector<Fields> Fields::ObjectList(std::string_view key) const {
    std::vector<Fields> out;
    auto* j = Get(_impl.get(), key);
    if (!j || !j->is_array()) return out;
    for (auto& e : *j)
        if (e.is_object()) out.emplace_back(std::make_shared<const Impl>(Impl{e}));
    return out;
}

std::shared_ptr<const void> Fields::Derive(const void* kind,
                                           const std::function<std::shared_ptr<const void>()>& make) const {
    // With no Impl there is nowhere to keep the result, so make runs on every call.
    if (!_impl) return make();
    // Kinds are compared by address. The result is untyped, so a kind must always stand for the
    // same type.
    if (_impl->derivedKind == kind) return _impl->derived;
    auto made = make();
    // One class reads one component's fields; should another ask as well, the first keeps the place.
    if (!_impl->derivedKind) {
        _impl->derivedKind = kind;
        _impl->derived = made;
    }
    // A second kind gets its own result, but it is made anew on each call.
    return made;
}

std::optional<std::string> Fields::Json(std::string_view key) const {
    auto* j = Get(_impl.get(), key);
    if (!j) return std::nullopt;
    // This is JSON text, not the bare value: a string comes back with its quotes and escapes.
    return j->dump();
}

}  // namespace engine
