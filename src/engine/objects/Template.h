#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Fields.h"
#include "engine/system/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// A tree of objects and components read from JSON:
// {name, active, layer, tag, pos, rot, scale, components:[{type, ...fields}], children:[...]}.
struct TemplateNode {
    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 pos;
    Vector3 rot;  // Euler degrees
    Vector3 scale = Vector3::One();
    struct ComponentSpec {
        std::string type;
        Fields fields;
    };
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    // Answers null (and logs the source and the reason) when the text is not a valid template.
    static std::shared_ptr<const Template> Parse(std::string_view json, std::string_view source);
    const TemplateNode& root() const { return _root; }
    const std::string& source() const { return _source; }

    // Clones the tree under parent (at the scene root when null) and wakes it.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // Builds one node's tree at the scene root with its root switched off; nothing in it has woken yet.
    static GameObject* BuildInactive(const TemplateNode& node, const std::string& source);

private:
    TemplateNode _root;
    std::string _source;
};

// Component types that templates may name.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(std::string type, Factory factory);
    template <class T>
    static void Register(std::string type) {
        Register(std::move(type), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static std::unique_ptr<Component> Create(std::string_view type);
    static bool Has(std::string_view type);
};

// Resolves a template handler against the scene: the target object's components are asked, in order, for a handler
// of that name. A miss is reported to the template check and answers false.
bool InvokeTemplateHandler(GameObject& from, const HandlerRef& handler);
bool HandlerExists(GameObject& from, const HandlerRef& handler);
// The component that offers the handler at the target path from `from` now, or null.
Component* FindTemplateHandlerOwner(GameObject& from, const HandlerRef& handler);

}  // namespace engine
