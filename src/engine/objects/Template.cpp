/*
 * Turns JSON text into a tree of nodes and clones such trees into live objects. Parse checks the
 * structure through ReadNode; Instantiate and BuildInactive then run Build under a switched-off
 * holder object, so nothing wakes half built. Components come from factories registered by type
 * name, which must be in place when a template is built, though not when it is parsed. The handler
 * functions at the end look up a method by object path and name among the live objects.
 */
#include "engine/objects/Template.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/system/Diagnostics.h"
#include "engine/system/Log.h"

#include "engine/objects/FieldsImpl.h"

namespace engine {

namespace {
using nlohmann::json;

// A function-local static exists from its first use, so types can be registered during static
// initialisation. std::less<> allows a lookup by string_view without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

// All or nothing: one entry that is not a number gives the whole fallback. With two numbers z
// comes from the fallback, so a scale of [2, 3] reads as (2, 3, 1).
Vector3 ReadVec3(const json& j, Vector3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    for (auto& e : j)
        if (!e.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}

// Throws std::runtime_error with a reason; caught at the Parse boundary.
TemplateNode ReadNode(const json& j, int depth) {
    // The top node has depth 0, so depth 64 still passes and 65 is refused. This bounds the
    // recursion here and in Build.
    if (depth > 64) throw std::runtime_error("nesting deeper than 64 levels");
    if (!j.is_object()) throw std::runtime_error("a node is not an object");
    TemplateNode node;
    // Simple values of the wrong type are ignored and the default stays, while a malformed
    // component or child list refuses the whole template.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) node.name = it->get<std::string>();
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) node.active = it->get<bool>();
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) node.layer = it->get<int>();
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) node.tag = it->get<std::string>();
    if (auto it = j.find("pos"); it != j.end()) node.pos = ReadVec3(*it, node.pos);
    if (auto it = j.find("rot"); it != j.end()) node.rot = ReadVec3(*it, node.rot);
    if (auto it = j.find("scale"); it != j.end()) node.scale = ReadVec3(*it, node.scale);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("'components' of " + node.name + " is not a list");
        for (auto& c : *it) {
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string())
                throw std::runtime_error("a component of " + node.name + " has no type");
            node.components.push_back(
                {type->get<std::string>(), Fields(std::make_shared<const Fields::Impl>(Fields::Impl{c}))});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("'children' of " + node.name + " is not a list");
        for (auto& c : *it) node.children.push_back(ReadNode(c, depth + 1));
    }
    return node;
}

// A child's active flag is applied here once its subtree is complete, but the top node's flag is
// left to the caller. Both outside callers pass an inactive holder as parent.
GameObject* Build(const TemplateNode& node, Transform* parent, const std::string& source) {
    GameObject* object = World::Current().CreateObject(node.name, parent);
    object->tag = node.tag;
    object->layer = node.layer;
    auto& t = object->transform();
    t.SetLocalPosition(node.pos);
    t.SetLocalEulerAngles(node.rot);
    t.SetLocalScale(node.scale);
    for (auto& spec : node.components) {
        auto component = ComponentRegistry::Create(spec.type);
        // An unknown type costs just this component; the rest of the object is still built.
        if (!component) {
            Log::Error(source + ": unknown component type '" + spec.type + "' on " + object->Path());
            Diagnostics::ReportMissingBinding(object->Path(), spec.type, "component type");
            continue;
        }
        Component* c = object->AttachComponent(std::move(component), false);
        if (auto enabled = spec.fields.Bool("enabled")) c->SetEnabled(*enabled);
        c->ReadFields(spec.fields);
    }
    for (auto& child : node.children) {
        GameObject* built = Build(child, &t, source);
        built->SetActive(child.active);
    }
    return object;
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string_view source) {
    // With exceptions off, bad JSON comes back as a discarded value; the catch below serves the
    // errors thrown by ReadNode.
    auto j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error(std::string(source) + ": not valid JSON");
        return nullptr;
    }
    try {
        auto t = std::make_shared<Template>();
        t->_root = ReadNode(j, 0);
        t->_source = std::string(source);
        return t;
    } catch (const std::exception& e) {
        Log::Error(std::string(source) + ": " + e.what());
        return nullptr;
    }
}

GameObject* Template::Instantiate(Transform* parent) const {
    // The root is built inactive and switched on at the end, so every Awake sees the complete tree.
    GameObject* holder = World::Current().CreateObject("__build", parent);
    holder->SetActive(false);
    GameObject* root = Build(_root, &holder->transform(), _source);
    // Still under the inactive holder, so this wakes nothing yet; the move to the real parent
    // does. Passing false there keeps the template's local values.
    root->SetActive(_root.active);
    root->transform().SetParent(parent, false);
    // The root must have moved out by now, or it would be destroyed with the holder.
    GameObject::DestroyImmediate(holder);
    return root;
}

// The node's own active flag is not applied: the caller has to switch the root on, as the scene
// build does once all its roots exist.
GameObject* Template::BuildInactive(const TemplateNode& node, const std::string& source) {
    GameObject* holder = World::Current().CreateObject("__build", nullptr);
    holder->SetActive(false);
    GameObject* root = Build(node, &holder->transform(), source);
    root->SetActive(false);
    root->transform().SetParent(nullptr, false);
    GameObject::DestroyImmediate(holder);
    return root;
}

void ComponentRegistry::Register(std::string type, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(type)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type) {
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view type) {
    return Factories().find(type) != Factories().end();
}

// An empty target means the object itself. Otherwise the path starts there, so "../Panel" looks
// for Panel under the parent. The first component offering the name wins.
Component* FindTemplateHandlerOwner(GameObject& from, const HandlerRef& handler) {
    Transform* target = handler.target.empty() ? &from.transform() : from.transform().Find(handler.target);
    if (!target) return nullptr;
    for (auto& c : target->gameObject().components())
        for (auto& h : c->Handlers())
            if (h.name == handler.method) return c.get();
    return nullptr;
}

bool HandlerExists(GameObject& from, const HandlerRef& handler) {
    return FindTemplateHandlerOwner(from, handler) != nullptr;
}

bool InvokeTemplateHandler(GameObject& from, const HandlerRef& handler) {
    // Looked up anew on each call, so it follows objects that were moved or renamed. A false
    // result can mean a miss or the component's own answer.
    Component* owner = FindTemplateHandlerOwner(from, handler);
    if (!owner) {
        Diagnostics::ReportMissingBinding(from.Path(), handler.target + ":" + handler.method, "handler");
        return false;
    }
    return owner->InvokeHandler(handler.method);
}

}  // namespace engine
