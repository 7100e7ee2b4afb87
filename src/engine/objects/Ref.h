#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return _id; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }
    bool IsAlive() const { return _life->alive; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
    int64_t _id;
};

// A handle that reads null once its object is destroyed. Tasks, tweens and callbacks hold these, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _life(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.RawUnchecked()), _life(other.LifeUnchecked()) {}

    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    T* RawUnchecked() const { return _ptr; }
    const std::shared_ptr<LifeToken>& LifeUnchecked() const { return _life; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _life;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
