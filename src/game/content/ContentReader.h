#pragma once

// Internal to the content loader: typed, checked reading of one content file.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/common/Money.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game::content_detail
{

using Json = nlohmann::json;

/// A value inside a content file and its path there ("main[3].look.hair"; empty for the top level).
/// Refers into the reader's document, so it must not outlive the reader.
struct Node
{
    const Json* value = nullptr;
    std::string path;
};

/// Reads one content file. Every read checks presence, type and range, and a failed check throws
/// ContentError "<file>: <path>: <problem>".
class ContentReader
{
public:
    /// Reads and parses `file`; throws ContentError when it cannot be read or is not JSON.
    explicit ContentReader(const std::filesystem::path& file);

    /// The top level, which must be an object holding exactly `fields`.
    Node Root(std::initializer_list<std::string_view> fields) const;

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    [[noreturn]] void Fail(const Node& at, const std::string& problem) const { Fail(at.path, problem); }

    /// `node` must be an object holding exactly `fields`, besides notes (keys starting with "_").
    void Object(const Node& node, std::initializer_list<std::string_view> fields) const;
    /// The field `key` of an object checked by Object.
    Node Field(const Node& object, std::string_view key) const;
    /// `Field(object, key)` after checking that it is an object holding exactly `fields`.
    Node ObjectField(const Node& object, std::string_view key,
                     std::initializer_list<std::string_view> fields) const;

    std::vector<Node> Array(const Node& node) const;
    /// An array of exactly `count` entries.
    std::vector<Node> Array(const Node& node, std::size_t count) const;

    /// A finite number.
    float Number(const Node& node) const;
    /// A number above 0.
    float Positive(const Node& node) const;
    /// A number from `low` to `high`, both included.
    float NumberIn(const Node& node, float low, float high) const;
    int Integer(const Node& node) const;
    /// A whole number from `low` to `high`, both included.
    int IntegerIn(const Node& node, int low, int high) const;
    bool Bool(const Node& node) const;
    std::string String(const Node& node) const;
    /// A string that is not empty.
    std::string Text(const Node& node) const;
    /// "#rrggbb" or "#rrggbbaa".
    engine::Color Colour(const Node& node) const;
    /// [x, y].
    engine::Vec2 Vector2(const Node& node) const;
    /// The index of the string `node` in `names`.
    std::size_t NameIndex(const Node& node, const std::string_view* names, std::size_t count) const;

    template <class E, std::size_t N>
    E Enum(const Node& node, const std::array<std::string_view, N>& names) const
    {
        return static_cast<E>(NameIndex(node, names.data(), N));
    }

    // Shorthands for a field of an object.
    float Number(const Node& object, std::string_view key) const { return Number(Field(object, key)); }
    float Positive(const Node& object, std::string_view key) const { return Positive(Field(object, key)); }
    int Integer(const Node& object, std::string_view key) const { return Integer(Field(object, key)); }
    bool Bool(const Node& object, std::string_view key) const { return Bool(Field(object, key)); }
    std::string Text(const Node& object, std::string_view key) const { return Text(Field(object, key)); }
    engine::Color Colour(const Node& object, std::string_view key) const
    {
        return Colour(Field(object, key));
    }
    engine::Vec2 Vector2(const Node& object, std::string_view key) const
    {
        return Vector2(Field(object, key));
    }

private:
    std::string m_file;
    Json m_document;
};

/// "path.key" ("key" at the top level) and "path[index]".
std::string ChildPath(const std::string& path, std::string_view key);
std::string ChildPath(const std::string& path, std::size_t index);
/// "1 entry", "3 entries".
std::string Entries(std::size_t count);
/// The text in double quotes.
std::string Quote(std::string_view text);

/// The most money a player can hold, so the largest price worth authoring.
inline constexpr int k_maxMoney = money::k_max;

} // namespace game::content_detail
