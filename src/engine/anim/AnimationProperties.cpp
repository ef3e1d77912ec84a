/*
 * Maps property names such as "position.x" to getter and setter functions through one registry
 * shared by the whole process. The first access fills it with the built-in properties; Register
 * then replaces an entry of the same name or appends a new one, and Find and NameList walk it in
 * order. Each entry is allocated separately and never removed, so a pointer from Find stays valid
 * while the vector grows. The registry has no lock, so registration must not overlap other access
 * from another thread.
 */
#include "engine/anim/AnimationProperties.h"

#include "engine/log/Logger.h"

#include <memory>
#include <vector>

namespace engine
{

namespace
{
using Registry = std::vector<std::unique_ptr<AnimationProperty>>;

// Adapts functions on a Transform to the GameObject form the registry stores. Both wrappers return
// true, as transform() yields a reference and leaves no case to report as failed.
AnimationProperty Make(std::string name, AnimValueKind kind, std::function<AnimValue(Transform&)> get,
                       std::function<void(Transform&, const AnimValue&)> set)
{
    AnimationProperty property;
    property.name = std::move(name);
    property.kind = kind;
    property.get = [get = std::move(get)](GameObject& object, AnimValue& out)
    {
        out = get(object.transform());
        return true;
    };
    property.set = [set = std::move(set)](GameObject& object, const AnimValue& value)
    {
        set(object.transform(), value);
        return true;
    };
    return property;
}

Registry BuiltIns()
{
    Registry registry;
    auto add = [&](AnimationProperty p)
    {
        registry.push_back(std::make_unique<AnimationProperty>(std::move(p)));
    };
    add(Make(
        "position", AnimValueKind::Vec2, [](Transform& t) { return AnimValue::Of(t.LocalPosition()); },
        [](Transform& t, const AnimValue& v) { t.SetLocalPosition(v.AsVec2()); }));
    add(Make(
        "position.x", AnimValueKind::Float, [](Transform& t) { return AnimValue::Of(t.LocalPosition().x); },
        [](Transform& t, const AnimValue& v) {
            // Writes one axis and keeps the other as it is now: with position (3, 5), setting 7
            // gives (7, 5).
            t.SetLocalPosition({v.AsFloat(), t.LocalPosition().y});
        }));
    add(Make(
        "position.y", AnimValueKind::Float, [](Transform& t) { return AnimValue::Of(t.LocalPosition().y); },
        [](Transform& t, const AnimValue& v) {
            t.SetLocalPosition({t.LocalPosition().x, v.AsFloat()});
        }));
    add(Make(
        "scale", AnimValueKind::Vec2, [](Transform& t) { return AnimValue::Of(t.LocalScale()); },
        [](Transform& t, const AnimValue& v) { t.SetLocalScale(v.AsVec2()); }));
    add(Make(
        "scale.x", AnimValueKind::Float, [](Transform& t) { return AnimValue::Of(t.LocalScale().x); },
        [](Transform& t, const AnimValue& v) {
            t.SetLocalScale({v.AsFloat(), t.LocalScale().y});
        }));
    add(Make(
        "scale.y", AnimValueKind::Float, [](Transform& t) { return AnimValue::Of(t.LocalScale().y); },
        [](Transform& t, const AnimValue& v) {
            t.SetLocalScale({t.LocalScale().x, v.AsFloat()});
        }));
    add(Make(
        "rotation", AnimValueKind::Float, [](Transform& t) { return AnimValue::Of(t.LocalRotation()); },
        [](Transform& t, const AnimValue& v) { t.SetLocalRotation(v.AsFloat()); }));
    // Built without Make because the active state is read and set on the GameObject, not on its
    // Transform.
    AnimationProperty active;
    active.name = "active";
    active.kind = AnimValueKind::Bool;
    active.get = [](GameObject& object, AnimValue& out)
    {
        out = AnimValue::Of(object.ActiveSelf());
        return true;
    };
    active.set = [](GameObject& object, const AnimValue& value)
    {
        object.SetActive(value.AsBool());
        return true;
    };
    add(std::move(active));
    return registry;
}

Registry& Properties()
{
    // Built on first use, so a Register call from another static initialiser also finds the
    // built-ins in place.
    static Registry registry = BuiltIns();
    return registry;
}
} // namespace

int ComponentCount(AnimValueKind kind)
{
    // No default label, so compilers can warn about an enumerator without a case; the return below
    // the switch covers other values.
    switch (kind)
    {
    case AnimValueKind::Float:
    case AnimValueKind::Bool:
        return 1;
    case AnimValueKind::Vec2:
        return 2;
    case AnimValueKind::Color:
        return 4;
    }
    return 1;
}

const char* ToString(AnimValueKind kind)
{
    switch (kind)
    {
    case AnimValueKind::Float:
        return "float";
    case AnimValueKind::Vec2:
        return "vec2";
    case AnimValueKind::Color:
        return "color";
    case AnimValueKind::Bool:
        return "bool";
    }
    return "?";
}

void AnimationProperties::Register(AnimationProperty property)
{
    // A getter is optional here, so code that reads a property must test get first.
    if (property.name.empty() || !property.set)
    {
        Logger::Default().Write(LogSeverity::Warning, "Anim",
                                "AnimationProperties::Register needs a name and a setter; property '" +
                                    property.name + "' was not registered");
        return;
    }
    for (auto& existing : Properties())
    {
        // Names stay unique, and built-ins can be replaced too: registering "rotation" overwrites
        // the entry from BuiltIns.
        if (existing->name == property.name)
        {
            *existing = std::move(property); // in place: animators keep pointers to it
            return;
        }
    }
    Properties().push_back(std::make_unique<AnimationProperty>(std::move(property)));
}

// The match is exact and case-sensitive; an unknown name gives nullptr.
const AnimationProperty* AnimationProperties::Find(std::string_view name)
{
    for (const auto& property : Properties())
    {
        if (property->name == name)
        {
            return property.get();
        }
    }
    return nullptr;
}

std::string AnimationProperties::NameList()
{
    std::string list;
    for (const auto& property : Properties())
    {
        // The separator goes before every name but the first: "position", then "position,
        // position.x".
        list += (list.empty() ? "" : ", ") + property->name;
    }
    return list;
}

} // namespace engine
