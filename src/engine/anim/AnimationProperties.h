#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

/// What an animated property holds.
enum class AnimValueKind
{
    Float,
    Vec2,
    Color,
    Bool, ///< always stepped, never blended
};

/// Number of floats a value of `kind` uses.
int ComponentCount(AnimValueKind kind);
const char* ToString(AnimValueKind kind);

/// A keyframe or property value: up to four floats (x, y / r, g, b, a / 0 or 1).
struct AnimValue
{
    std::array<float, 4> v{};

    static constexpr AnimValue Of(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
    static constexpr AnimValue Of(Vec2 p) { return {{p.x, p.y, 0.0f, 0.0f}}; }
    static constexpr AnimValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static constexpr AnimValue Of(bool b) { return {{b ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f}}; }
    constexpr float AsFloat() const { return v[0]; }
    constexpr Vec2 AsVec2() const { return {v[0], v[1]}; }
    constexpr Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
    constexpr bool AsBool() const { return v[0] >= 0.5f; }
    constexpr bool operator==(const AnimValue&) const = default;
};

/// How an animator writes one named property of a target object. The setter returns false when
/// the object lacks what the property needs (say, no sprite renderer for "color").
struct AnimationProperty
{
    std::string name;
    AnimValueKind kind = AnimValueKind::Float;
    std::function<bool(GameObject&, AnimValue&)> get;
    std::function<bool(GameObject&, const AnimValue&)> set;
};

/// The names animation tracks may animate. Built in: "position", "position.x", "position.y"
/// (local, world units), "scale", "scale.x", "scale.y" (local), "rotation" (local, degrees),
/// "active". Other folders add theirs at start-up, before controllers are loaded (suggested:
/// "color" and "alpha" for sprites, "anchoredPosition" for UI rects, "image.color" and
/// "image.alpha" for UI images), without the animator knowing their types. Main thread only.
class AnimationProperties
{
public:
    /// Adds `property`, replacing one of the same name. An empty name or setter is refused (logged).
    static void Register(AnimationProperty property);
    /// Registers a property of component T on the target object; objects without a T are
    /// reported by the animator once.
    template <class T>
    static void RegisterComponent(std::string name, AnimValueKind kind,
                                  std::function<AnimValue(const T&)> get,
                                  std::function<void(T&, const AnimValue&)> set)
    {
        AnimationProperty property;
        property.name = std::move(name);
        property.kind = kind;
        property.get = [get = std::move(get)](GameObject& object, AnimValue& out)
        {
            const T* component = object.GetComponent<T>();
            if (!component)
            {
                return false;
            }
            out = get(*component);
            return true;
        };
        property.set = [set = std::move(set)](GameObject& object, const AnimValue& value)
        {
            T* component = object.GetComponent<T>();
            if (!component)
            {
                return false;
            }
            set(*component, value);
            return true;
        };
        Register(std::move(property));
    }
    /// The property named `name`, or null. The pointer stays valid for the life of the process.
    static const AnimationProperty* Find(std::string_view name);
    /// The registered names joined with ", ", for messages.
    static std::string NameList();
};

} // namespace engine
