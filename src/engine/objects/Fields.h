#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Math.h"

namespace engine {

// One handler a template event names: the object (a path relative to the component's object; "" is the object
// itself, ".." its parent) and the method of one of that object's components.
struct HandlerRef {
    std::string target;
    std::string method;
};

// The fields a template gives one component. Readers answer nullopt for an absent or mistyped field, so a
// component keeps its own default then.
class Fields {
public:
    Fields();
    ~Fields();
    Fields(const Fields&);
    Fields& operator=(const Fields&);
    // From JSON object text; an invalid text gives empty fields.
    static Fields Parse(std::string_view json);

    bool Has(std::string_view key) const;
    std::optional<std::string> String(std::string_view key) const;
    std::optional<int> Int(std::string_view key) const;
    std::optional<float> Float(std::string_view key) const;
    std::optional<bool> Bool(std::string_view key) const;
    std::optional<Vector2> Vec2(std::string_view key) const;      // [x, y]
    std::optional<Vector3> Vec3(std::string_view key) const;      // [x, y, z]
    std::optional<Color> ColorValue(std::string_view key) const;  // [r, g, b, a] in 0..1 or "#rrggbb"/"#rrggbbaa"
    std::vector<std::string> StringList(std::string_view key) const;
    std::vector<HandlerRef> Handlers(std::string_view key) const;
    // A nested object as fields of its own.
    Fields Object(std::string_view key) const;
    std::vector<Fields> ObjectList(std::string_view key) const;
    // The raw JSON text of a field (for components with structured data).
    std::optional<std::string> Json(std::string_view key) const;

    // What a component class reads out of these fields, made once and kept with them, so that the instances of a
    // template share it instead of reading a guest's clips and states again for every guest. `make` runs on the
    // first call for T (on every call for empty fields).
    template <class T>
    std::shared_ptr<const T> Derived(std::shared_ptr<const T> (*make)(const Fields&)) const {
        return std::static_pointer_cast<const T>(Derive(&kDerivedKind<T>, [&] { return make(*this); }));
    }

    struct Impl;
    explicit Fields(std::shared_ptr<const Impl> impl);
    const Impl* impl() const { return _impl.get(); }

private:
    template <class T>
    static inline const char kDerivedKind = 0;
    std::shared_ptr<const void> Derive(const void* kind,
                                       const std::function<std::shared_ptr<const void>()>& make) const;

    std::shared_ptr<const Impl> _impl;
};

}  // namespace engine
