// AnimatorController::FromJson: the JSON format documented in AnimatorController.h.

#include "engine/anim/AnimatorController.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace engine
{

namespace
{
using Json = nlohmann::json;

// Typed access to JSON values in which every mismatch becomes an AnimatorControllerError with the
// path of the field. It holds nothing but the controller name used in those messages; callers pass
// the path along as they descend.
class Reader
{
public:
    explicit Reader(std::string controller) : m_controller(std::move(controller)) {}

    // Lets errors after this call carry the name found in the JSON instead of the one passed to
    // FromJson.
    void SetController(std::string name) { m_controller = std::move(name); }

    // Being noreturn, it lets callers use a pointer, iterator or index right after the check that
    // guards it.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw AnimatorControllerError(m_controller, field, problem);
    }

    // Call this before reading members, since it proves the value is an object and rejects
    // misspelt keys. With "lop" in the first state, the error names `states[0].lop` and lists the
    // accepted keys.
    void Object(const Json& value, const std::string& field, std::initializer_list<const char*> allowed) const
    {
        if (!value.is_object())
        {
            Fail(field, "expected an object");
        }
        for (const auto& [key, unused] : value.items())
        {
            if (std::find_if(allowed.begin(), allowed.end(),
                             [&key = key](const char* a) { return key == a; }) == allowed.end())
            {
                std::string list;
                for (const char* a : allowed)
                {
                    list += (list.empty() ? "" : ", ") + std::string(a);
                }
                Fail(Join(field, key), "unknown field (expected one of " + list + ")");
            }
        }
    }

    // Returns a reference into the parsed document, so the result is usable only while that
    // document lives. On a value that is not an object the lookup finds nothing and the key is
    // reported as missing.
    const Json& Required(const Json& object, const std::string& field, const char* key) const
    {
        auto it = object.find(key);
        if (it == object.end())
        {
            Fail(Join(field, key), "missing");
        }
        return *it;
    }

    // Null means the key is absent. A key that is present with a JSON null still yields a pointer,
    // so the typed readers reject it instead of falling back to a default.
    const Json* Optional(const Json& object, const char* key) const
    {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const Json& Array(const Json& value, const std::string& field) const
    {
        if (!value.is_array())
        {
            Fail(field, "expected an array");
        }
        return value;
    }

    std::string String(const Json& value, const std::string& field) const
    {
        if (!value.is_string())
        {
            Fail(field, "expected a string");
        }
        return value.get<std::string>();
    }

    // Accepts integers as well as fractions, so a time may be written as 0 or 0.5.
    float Number(const Json& value, const std::string& field) const
    {
        if (!value.is_number())
        {
            Fail(field, "expected a number");
        }
        return value.get<float>();
    }

    // Stricter than Number: 2 is accepted but 2.0 is not, because the parser stores it as a
    // floating-point value.
    int Integer(const Json& value, const std::string& field) const
    {
        if (!value.is_number_integer())
        {
            Fail(field, "expected an integer");
        }
        return value.get<int>();
    }

    bool Boolean(const Json& value, const std::string& field) const
    {
        if (!value.is_boolean())
        {
            Fail(field, "expected true or false");
        }
        return value.get<bool>();
    }

    // At the top level the path is empty and the key stands alone; below it, `states[0]` and
    // "name" give `states[0].name`.
    static std::string Join(const std::string& field, const std::string& key)
    {
        return field.empty() ? key : field + "." + key;
    }
    static std::string Index(const std::string& field, std::size_t i)
    {
        return field + "[" + std::to_string(i) + "]";
    }

private:
    std::string m_controller;
};

// Converts one key's value according to the property's kind, which decides how many components are
// expected. The property must therefore be resolved before its keys are read.
AnimValue ReadValue(const Reader& r, const Json& value, const std::string& field,
                    const AnimationProperty& property)
{
    const int count = ComponentCount(property.kind);
    AnimValue out;
    // A property with one component takes either a boolean or a number, whichever of the two its
    // kind stands for.
    if (count == 1 && value.is_boolean())
    {
        return AnimValue::Of(value.get<bool>());
    }
    if (count == 1 && value.is_number())
    {
        return AnimValue::Of(value.get<float>());
    }
    // A colour may leave out its alpha, so three numbers are accepted for this kind besides the
    // full four.
    const bool colourWithoutAlpha =
        property.kind == AnimValueKind::Color && value.is_array() && value.size() == 3;
    // For a vec2, two numbers pass and three fail; for a colour, three or four pass and two fail.
    if (!value.is_array() || (static_cast<int>(value.size()) != count && !colourWithoutAlpha))
    {
        const std::string wanted =
            count == 1 ? "a number or true/false" : "an array of " + std::to_string(count) + " numbers";
        r.Fail(field, "property '" + property.name + "' (" + ToString(property.kind) + ") takes " + wanted);
    }
    // Set before the loop so that a colour of three numbers is opaque: [1, 0, 0] becomes 1, 0, 0,
    // 1. A fourth number overwrites it.
    out.v[3] = 1.0f;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        out.v[i] = r.Number(value[i], Reader::Index(field, i));
    }
    return out;
}

// Fills a track that already sits in its state. Key order and the need for at least one key are
// not checked here; Validate does that once everything is read.
void ReadTrack(const Reader& r, const Json& json, const std::string& field, PropertyTrack& track)
{
    r.Object(json, field, {"path", "property", "interpolation", "keys"});
    if (const Json* path = r.Optional(json, "path"))
    {
        track.path = r.String(*path, Reader::Join(field, "path"));
    }
    track.property = r.String(r.Required(json, field, "property"), Reader::Join(field, "property"));
    // Looked up here as well as in Validate because ReadValue needs the property's kind to
    // interpret the keys. The order of the fields in the JSON does not matter.
    const AnimationProperty* property = AnimationProperties::Find(track.property);
    if (!property)
    {
        r.Fail(Reader::Join(field, "property"),
               "unknown property '" + track.property + "'; registered: " + AnimationProperties::NameList());
    }
    if (const Json* interpolation = r.Optional(json, "interpolation"))
    {
        const std::string mode = r.String(*interpolation, Reader::Join(field, "interpolation"));
        if (mode != "linear" && mode != "step")
        {
            r.Fail(Reader::Join(field, "interpolation"),
                   "expected \"linear\" or \"step\", got \"" + mode + "\"");
        }
        track.interpolation = mode == "step" ? Interpolation::Step : Interpolation::Linear;
    }
    const std::string keysField = Reader::Join(field, "keys");
    const Json& keys = r.Array(r.Required(json, field, "keys"), keysField);
    for (std::size_t k = 0; k < keys.size(); ++k)
    {
        const std::string keyField = Reader::Index(keysField, k);
        r.Object(keys[k], keyField, {"time", "value"});
        Keyframe key;
        key.time = r.Number(r.Required(keys[k], keyField, "time"), Reader::Join(keyField, "time"));
        key.value =
            ReadValue(r, r.Required(keys[k], keyField, "value"), Reader::Join(keyField, "value"), *property);
        track.keys.push_back(key);
    }
}

// Reads everything except the name, which FromJson has already used to add the state. "name" is
// still listed as allowed, or every state would be refused.
void ReadState(const Reader& r, const Json& json, const std::string& field, AnimatorState& state)
{
    r.Object(json, field, {"name", "loop", "length", "tracks", "events"});
    if (const Json* loop = r.Optional(json, "loop"))
    {
        state.loop = r.Boolean(*loop, Reader::Join(field, "loop"));
    }
    // Without this field `length` stays empty, and Length() works the duration out from keys and
    // events.
    if (const Json* length = r.Optional(json, "length"))
    {
        state.length = r.Number(*length, Reader::Join(field, "length"));
    }
    if (const Json* tracks = r.Optional(json, "tracks"))
    {
        const std::string tracksField = Reader::Join(field, "tracks");
        r.Array(*tracks, tracksField);
        for (std::size_t t = 0; t < tracks->size(); ++t)
        {
            // The new track is appended first and filled in place. The reference holds because
            // nothing else is added to `tracks` during the call.
            ReadTrack(r, (*tracks)[t], Reader::Index(tracksField, t), state.tracks.emplace_back());
        }
    }
    if (const Json* events = r.Optional(json, "events"))
    {
        const std::string eventsField = Reader::Join(field, "events");
        r.Array(*events, eventsField);
        for (std::size_t e = 0; e < events->size(); ++e)
        {
            const std::string eventField = Reader::Index(eventsField, e);
            const Json& event = (*events)[e];
            r.Object(event, eventField, {"time", "hook"});
            AnimationEvent out;
            out.time = r.Number(r.Required(event, eventField, "time"), Reader::Join(eventField, "time"));
            out.hook = r.String(r.Required(event, eventField, "hook"), Reader::Join(eventField, "hook"));
            state.events.push_back(std::move(out));
        }
    }
}

// Needs the parameters to be in the controller already, because the parameter's type decides what
// "value" means and which mode applies by default.
TransitionCondition ReadCondition(const Reader& r, const Json& json, const std::string& field,
                                  const AnimatorController& controller)
{
    r.Object(json, field, {"parameter", "mode", "value"});
    TransitionCondition condition;
    condition.parameter = r.String(r.Required(json, field, "parameter"), Reader::Join(field, "parameter"));
    const int index = controller.ParameterIndex(condition.parameter);
    if (index < 0)
    {
        r.Fail(Reader::Join(field, "parameter"), "no parameter named '" + condition.parameter + "'");
    }
    const AnimatorParameterType type = controller.Parameters()[static_cast<std::size_t>(index)].type;
    const Json* mode = r.Optional(json, "mode");
    const Json* value = r.Optional(json, "value");
    const std::string modeField = Reader::Join(field, "mode");
    const std::string valueField = Reader::Join(field, "value");
    // Picks the mode implied by the type and value; an explicit "mode" replaces it further down.
    switch (type)
    {
    case AnimatorParameterType::Trigger:
        if (value)
        {
            r.Fail(valueField, "a trigger condition takes no value");
        }
        condition.mode = ConditionMode::If;
        break;
    case AnimatorParameterType::Bool:
        // A missing value or true gives If, and false gives IfNot. The value is folded into the
        // mode, so condition.value stays 0.
        condition.mode = value && !r.Boolean(*value, valueField) ? ConditionMode::IfNot : ConditionMode::If;
        break;
    case AnimatorParameterType::Int:
        if (!value)
        {
            r.Fail(valueField, "missing (an integer condition compares with a value)");
        }
        condition.value = r.Integer(*value, valueField);
        // Equality is the default, so {"parameter": "stage", "value": 2} holds when stage is 2.
        condition.mode = ConditionMode::Equals;
        break;
    }
    // An explicit mode wins over the one chosen above. For a bool with "value": false and "mode":
    // "if", the result is If.
    if (mode)
    {
        static const std::pair<const char*, ConditionMode> k_modes[] = {
            {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
            {"equals", ConditionMode::Equals},   {"notEquals", ConditionMode::NotEquals},
            {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
        const std::string name = r.String(*mode, modeField);
        auto it = std::find_if(std::begin(k_modes), std::end(k_modes),
                               [&](const auto& m) { return name == m.first; });
        if (it == std::end(k_modes))
        {
            r.Fail(modeField, "unknown mode \"" + name + "\" (if, ifNot, equals, notEquals, greater, less)");
        }
        // Whether the mode suits the parameter's type is not tested here. "greater" on a bool gets
        // through and is then refused by Validate.
        condition.mode = it->second;
    }
    return condition;
}
} // namespace

// Reads parameters before transitions because conditions look up parameter types. State names are
// resolved only in Validate, so transitions and the default state can name any state. Any failure
// throws, so a caller never receives a partly read controller.
AnimatorController AnimatorController::FromJson(std::string_view text, std::string name)
{
    // Until the JSON's own name has been read, errors carry the name passed in.
    Reader r(name);
    Json json;
    try
    {
        json = Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        // Turns the library's exception into the error type callers expect; the path is empty
        // because no field has been reached yet.
        r.Fail("", std::string("not valid JSON (") + e.what() + ")");
    }
    r.Object(json, "", {"name", "parameters", "defaultState", "states", "transitions"});
    if (const Json* own = r.Optional(json, "name"))
    {
        name = r.String(*own, "name");
        r.SetController(name);
    }
    // Created only now so that it gets the final name, either the JSON's own or the caller's.
    AnimatorController controller(name);

    if (const Json* parameters = r.Optional(json, "parameters"))
    {
        r.Array(*parameters, "parameters");
        for (std::size_t i = 0; i < parameters->size(); ++i)
        {
            const std::string field = Reader::Index("parameters", i);
            const Json& p = (*parameters)[i];
            r.Object(p, field, {"name", "type", "default"});
            std::string paramName = r.String(r.Required(p, field, "name"), Reader::Join(field, "name"));
            const std::string type = r.String(r.Required(p, field, "type"), Reader::Join(field, "type"));
            const Json* def = r.Optional(p, "default");
            const std::string defField = Reader::Join(field, "default");
            if (type == "trigger")
            {
                if (def)
                {
                    r.Fail(defField, "a trigger has no default");
                }
                controller.AddTrigger(std::move(paramName));
            }
            else if (type == "bool")
            {
                controller.AddBool(std::move(paramName), def ? r.Boolean(*def, defField) : false);
            }
            else if (type == "int")
            {
                controller.AddInt(std::move(paramName), def ? r.Integer(*def, defField) : 0);
            }
            else
            {
                r.Fail(Reader::Join(field, "type"),
                       "expected \"trigger\", \"bool\" or \"int\", got \"" + type + "\"");
            }
        }
    }

    // Unlike parameters and transitions, this list must be present. An empty array passes here and
    // is refused by Validate.
    const Json& states = r.Array(r.Required(json, "", "states"), "states");
    for (std::size_t s = 0; s < states.size(); ++s)
    {
        const std::string field = Reader::Index("states", s);
        // Tested before the name is read; otherwise an entry such as 5 would be reported as having
        // no name. ReadState checks the allowed keys afterwards.
        if (!states[s].is_object())
        {
            r.Fail(field, "expected an object");
        }
        // The state has to exist before ReadState can fill it, and adding it takes the name. The
        // reference points into the controller's deque.
        AnimatorState& state =
            controller.AddState(r.String(r.Required(states[s], field, "name"), Reader::Join(field, "name")));
        ReadState(r, states[s], field, state);
    }
    if (const Json* def = r.Optional(json, "defaultState"))
    {
        controller.SetDefaultState(r.String(*def, "defaultState"));
    }

    if (const Json* transitions = r.Optional(json, "transitions"))
    {
        r.Array(*transitions, "transitions");
        for (std::size_t i = 0; i < transitions->size(); ++i)
        {
            const std::string field = Reader::Index("transitions", i);
            const Json& t = (*transitions)[i];
            r.Object(t, field, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
            std::string from;
            if (const Json* f = r.Optional(t, "from"))
            {
                from = r.String(*f, Reader::Join(field, "from"));
            }
            // "*" and a missing "from" both become the empty source that means any state, while
            // "idle" is passed on as it is. Without this, Validate would look for a state called
            // "*".
            AnimatorTransition& transition =
                controller.AddTransition(from == "*" ? std::string() : from,
                                         r.String(r.Required(t, field, "to"), Reader::Join(field, "to")));
            if (const Json* conditions = r.Optional(t, "conditions"))
            {
                const std::string conditionsField = Reader::Join(field, "conditions");
                r.Array(*conditions, conditionsField);
                for (std::size_t c = 0; c < conditions->size(); ++c)
                {
                    // Conditions keep their order from the JSON, so an index in a later Validate
                    // error matches the entry in the file.
                    transition.conditions.push_back(
                        ReadCondition(r, (*conditions)[c], Reader::Index(conditionsField, c), controller));
                }
            }
            if (const Json* exit = r.Optional(t, "exitTime"))
            {
                transition.exitTime = r.Number(*exit, Reader::Join(field, "exitTime"));
            }
            if (const Json* self = r.Optional(t, "canTransitionToSelf"))
            {
                transition.canTransitionToSelf = r.Boolean(*self, Reader::Join(field, "canTransitionToSelf"));
            }
        }
    }
    // Has to come last, since it checks what the reading steps leave open: duplicate names, state
    // references, key order, ranges and modes that do not fit their parameter.
    controller.Validate();
    return controller;
}

} // namespace engine
