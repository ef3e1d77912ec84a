/*
 * Loads one JSON content file into memory and hands out its values through typed checks, so that a
 * wrong file ends in a ContentError naming the file, the path inside it and the problem. A Node
 * pairs a pointer into the parsed document with its path; Root starts the chain, Field and Array
 * extend both parts together, and the leaf readers turn a node into a number, string, colour or
 * index. Failed checks on values meet in Fail, which builds the message from the path. When the
 * parser refuses a number as too large, a second pass with PathTracker finds where it stands.
 */
#include "game/content/ContentReader.h"

#include "game/content/ContentDatabase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace game::content_detail
{

namespace
{

// Shortest text that reads back as the same number, so messages show what the file says.
std::string FormatNumber(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Describes a value for an "expected ..." message. Numbers and strings are shown themselves, other
// types by kind, with "true or false" in place of the library's word "boolean".
std::string Found(const Json& value)
{
    if (value.is_number())
    {
        return "found " + FormatNumber(value.get<double>());
    }
    if (value.is_string())
    {
        return "found " + Quote(value.get<std::string>());
    }
    return std::string("found ") + (value.is_boolean() ? "true or false" : std::string(value.type_name()));
}

std::string List(std::initializer_list<std::string_view> names)
{
    std::string text;
    for (std::string_view name : names)
    {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

// Value of one hex digit in either case, so 'b' and 'B' both give 11; -1 marks any other
// character, which Colour uses to refuse the text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

/// Follows the parser through a document, so that a number the parser refuses can be named by its
/// path: the parser throws before it hands the number over.
class PathTracker : public nlohmann::json_sax<Json>
{
public:
    // Joins the open containers from the outside in. An enclosing array has already counted the
    // element being read, so its index is `current`; an innermost array has not counted the
    // refused number, so the index is `count`. For {"main": [{}, {"skill_Kick": 1e400}]} the
    // frames give "main", "main[1]" and "main[1].skill_Kick"; for [1, 1e400] the single frame has
    // count 1 and gives "[1]".
    std::string Path() const
    {
        std::string path;
        for (std::size_t i = 0; i < m_frames.size(); ++i)
        {
            const Frame& frame = m_frames[i];
            const bool last = i + 1 == m_frames.size();
            path = frame.array ? ChildPath(path, last ? frame.count : frame.current)
                               : ChildPath(path, frame.key);
        }
        return path;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    // The key stays in its frame while the member's value is read, nested containers included, and
    // is replaced by the next key.
    bool key(string_t& name) override
    {
        m_frames.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // A refused number arrives here too. Returning false stops the parse with the frames still
    // open, so Path can be asked afterwards.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    struct Frame
    {
        bool array = false;
        std::size_t count = 0;   ///< elements of an array begun so far
        std::size_t current = 0; ///< the element of an array being read
        std::string key;         ///< the member of an object being read
    };

    // Notes that a value begins. In an array it takes the next index, so the first value sets
    // `current` to 0 and `count` to 1; in an object the key already names it, and at the top level
    // there is no frame to update.
    bool Value()
    {
        if (!m_frames.empty() && m_frames.back().array)
        {
            m_frames.back().current = m_frames.back().count++;
        }
        return true;
    }
    bool Open(bool array)
    {
        // The container is itself a value of its parent, so it must be counted there before its
        // own frame goes on top.
        Value();
        m_frames.push_back({array, 0, 0, {}});
        return true;
    }
    bool Close()
    {
        m_frames.pop_back();
        return true;
    }

    std::vector<Frame> m_frames;
};

} // namespace

std::string Quote(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string Entries(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

std::string ChildPath(const std::string& path, std::string_view key)
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string ChildPath(const std::string& path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

ContentReader::ContentReader(const std::filesystem::path& file) : m_file(file.string())
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw ContentError(m_file + ": cannot be read (missing file?)");
    }
    // The whole text is kept, because the handler for oversized numbers has to parse it a second
    // time.
    std::ostringstream text;
    text << in.rdbuf();
    try
    {
        m_document = Json::parse(text.str());
    }
    catch (const Json::parse_error& error)
    {
        throw ContentError(m_file + ": not valid JSON: " + error.what());
    }
    catch (const Json::out_of_range&)
    {
        // A number beyond what a double holds (1e400): find where it stands to name it.
        PathTracker tracker;
        // The tracker's frames are the result of this pass, so its return value is not needed and
        // an exception from the library is dropped; the Fail below reports the problem either way.
        try
        {
            Json::sax_parse(text.str(), &tracker);
        }
        catch (const Json::exception&)
        {
        }
        Fail(tracker.Path(), "the number is too large");
    }
    catch (const Json::exception& error)
    {
        throw ContentError(m_file + ": cannot be read as JSON: " + error.what());
    }
}

Node ContentReader::Root(std::initializer_list<std::string_view> fields) const
{
    Node root{&m_document, ""};
    Object(root, fields);
    return root;
}

void ContentReader::Fail(const std::string& path, const std::string& problem) const
{
    throw ContentError(m_file + ": " + (path.empty() ? std::string("top level") : path) + ": " + problem);
}

void ContentReader::Object(const Node& node, std::initializer_list<std::string_view> fields) const
{
    if (!node.value->is_object())
    {
        Fail(node, "expected an object, " + Found(*node.value));
    }
    // Unknown fields are looked for before missing ones, so a misspelt key is reported under the
    // spelling in the file instead of as the absence of the right one.
    for (const auto& [key, unused] : node.value->items())
    {
        if (!key.starts_with('_') && std::find(fields.begin(), fields.end(), key) == fields.end())
        {
            Fail(ChildPath(node.path, key),
                 "unknown field (expected " + List(fields) + "; notes go in fields starting with \"_\")");
        }
    }
    for (std::string_view key : fields)
    {
        if (!node.value->contains(key))
        {
            Fail(ChildPath(node.path, key), "missing field");
        }
    }
}

Node ContentReader::Field(const Node& object, std::string_view key) const
{
    // find also yields end() on a value that is not an object, so such a node ends in "missing
    // field" as well.
    const auto it = object.value->find(key);
    if (it == object.value->end())
    {
        Fail(ChildPath(object.path, key), "missing field");
    }
    return {&*it, ChildPath(object.path, key)};
}

Node ContentReader::ObjectField(const Node& object, std::string_view key,
                                std::initializer_list<std::string_view> fields) const
{
    Node child = Field(object, key);
    Object(child, fields);
    return child;
}

std::vector<Node> ContentReader::Array(const Node& node) const
{
    if (!node.value->is_array())
    {
        Fail(node, "expected an array, " + Found(*node.value));
    }
    std::vector<Node> entries;
    entries.reserve(node.value->size());
    for (std::size_t i = 0; i < node.value->size(); ++i)
    {
        entries.push_back({&(*node.value)[i], ChildPath(node.path, i)});
    }
    return entries;
}

std::vector<Node> ContentReader::Array(const Node& node, std::size_t count) const
{
    std::vector<Node> entries = Array(node);
    if (entries.size() != count)
    {
        Fail(node, "holds " + Entries(entries.size()) + ", expected " + std::to_string(count));
    }
    return entries;
}

float ContentReader::Number(const Node& node) const
{
    if (!node.value->is_number())
    {
        Fail(node, "expected a number, " + Found(*node.value));
    }
    const double value = node.value->get<double>();
    // Checked as a double before narrowing: 1e39 is a valid double but lies beyond the largest
    // float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
    {
        Fail(node, "the number is too large");
    }
    return static_cast<float>(value);
}

float ContentReader::Positive(const Node& node) const
{
    const float value = Number(node);
    // Tested after the conversion to float, so a tiny positive number such as 1e-50, which becomes
    // 0 there, is refused too.
    if (value <= 0.0f)
    {
        Fail(node, "must be above 0, found " + FormatNumber(value));
    }
    return value;
}

float ContentReader::NumberIn(const Node& node, float low, float high) const
{
    const float value = Number(node);
    if (value < low || value > high)
    {
        Fail(node,
             FormatNumber(value) + " is out of range " + FormatNumber(low) + " to " + FormatNumber(high));
    }
    return value;
}

int ContentReader::Integer(const Node& node) const
{
    // Goes by how the number is written: 2 is accepted, while 2.0 and 2e0 are held as floating
    // point and refused.
    if (!node.value->is_number_integer())
    {
        Fail(node, "expected a whole number, " + Found(*node.value));
    }
    // Numbers from 2^63 on are only held unsigned; as long long they would wrap to negatives.
    const bool tooLarge = node.value->is_number_unsigned()
                              ? node.value->get<unsigned long long>() >
                                    static_cast<unsigned long long>(std::numeric_limits<int>::max())
                              : node.value->get<long long>() < std::numeric_limits<int>::min() ||
                                    node.value->get<long long>() > std::numeric_limits<int>::max();
    if (tooLarge)
    {
        Fail(node, "the number is too large");
    }
    return static_cast<int>(node.value->get<long long>());
}

int ContentReader::IntegerIn(const Node& node, int low, int high) const
{
    const int value = Integer(node);
    if (value < low || value > high)
    {
        Fail(node, std::to_string(value) + " is out of range " + std::to_string(low) + " to " +
                       std::to_string(high));
    }
    return value;
}

bool ContentReader::Bool(const Node& node) const
{
    if (!node.value->is_boolean())
    {
        Fail(node, "expected true or false, " + Found(*node.value));
    }
    return node.value->get<bool>();
}

std::string ContentReader::String(const Node& node) const
{
    if (!node.value->is_string())
    {
        Fail(node, "expected a string, " + Found(*node.value));
    }
    return node.value->get<std::string>();
}

std::string ContentReader::Text(const Node& node) const
{
    std::string text = String(node);
    if (text.empty())
    {
        Fail(node, "must not be empty");
    }
    return text;
}

engine::Color ContentReader::Colour(const Node& node) const
{
    if (!node.value->is_string())
    {
        Fail(node, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", " + Found(*node.value));
    }
    const std::string text = node.value->get<std::string>();
    // The length is tested first, so text[0] and begin() + 1 exist, and the digit test ensures
    // that HexDigit gives no -1 to `channel` below.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!shapeOk)
    {
        Fail(node, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + Quote(text));
    }
    // Turns the two hex digits from `at` into 0 to 1. "#ff8000" gives 255 / 255 = 1, 128 / 255 =
    // about 0.502, and 0; without a fourth pair the alpha is 1.
    auto channel = [&](std::size_t at)
    {
        return static_cast<float>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

engine::Vec2 ContentReader::Vector2(const Node& node) const
{
    if (!node.value->is_array() || node.value->size() != 2)
    {
        Fail(node, "expected [x, y], " + Found(*node.value));
    }
    const std::vector<Node> xy = Array(node);
    return {Number(xy[0]), Number(xy[1])};
}

std::size_t ContentReader::NameIndex(const Node& node, const std::string_view* names, std::size_t count) const
{
    const std::string text = String(node);
    // The match is exact, including case, and the index is the result: Enum casts it straight to
    // its type, so `names` must be in the order of the enumeration's values, starting at 0.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (names[i] == text)
        {
            return i;
        }
    }
    std::string expected;
    for (std::size_t i = 0; i < count; ++i)
    {
        expected += (i == 0 ? "" : ", ") + std::string(names[i]);
    }
    Fail(node, "unknown value " + Quote(text) + " (expected one of " + expected + ")");
}

} // namespace game::content_detail
