/*
 * Reads the advertising identifiers from an XML file and looks them up by network, operating
 * system and type. LoadFile hands the file's text to Parse, which checks the entries one after
 * another and throws at the first problem, so a caller gets either a complete table or none.
 * Lookups then scan the entries in file order.
 */
#include "framework/ads/AdsData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace framework
{

namespace
{

// The size test comes first so that std::equal cannot read past the end of b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // std::tolower is undefined for negative values
                                                  // other than EOF, which a plain char outside ASCII
                                                  // may have, hence the cast.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

int LineAt(std::string_view text, std::ptrdiff_t offset)
{
    const auto end =
        text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, since npos must not enter the length computed below.
    if (first == std::string_view::npos)
    {
        return {};
    }
    // In " admob " first is 1 and last is 5, so five characters are kept.
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

AdsData AdsData::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw AdsDataError(file.string() + ": the advertising configuration cannot be read (missing file?)");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

AdsData AdsData::Parse(std::string_view xml, std::string origin)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
    {
        throw AdsDataError(origin + ": not well-formed XML at line " +
                           std::to_string(LineAt(xml, parsed.offset)) + ": " + parsed.description());
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "data")
    {
        throw AdsDataError(origin + ": the root element must be <data>, found <" + root.name() + ">");
    }

    AdsData data;
    // origin is moved from here, so the messages below use data.m_origin instead.
    data.m_origin = std::move(origin);
    for (const pugi::xml_node element : root.children())
    {
        // Stray text between the entries is skipped, not rejected.
        if (element.type() != pugi::node_element)
        {
            continue;
        }
        const int line = LineAt(xml, element.offset_debug());
        const std::string where = data.m_origin + " line " + std::to_string(line) + ": ";
        if (std::string_view(element.name()) != "ad")
        {
            throw AdsDataError(where + "unexpected element <" + element.name() +
                               ">; only <ad> entries belong in <data>");
        }
        AdEntry entry;
        entry.line = line;
        for (auto [name, field] : std::array<std::pair<const char*, std::string*>, 3>{
                 {{"source", &entry.source}, {"os", &entry.os}, {"type", &entry.type}}})
        {
            *field = Trimmed(element.attribute(name).value());
            // A missing attribute reads as "" in pugixml, so it ends here just like a blank one.
            if (field->empty())
            {
                throw AdsDataError(where + "<ad> needs a non-empty \"" + name + "\" attribute");
            }
        }
        // Case matters for the type: "Reward" is refused, while source and os may be spelt either
        // way.
        if (entry.type != k_typeAppId && entry.type != k_typeReward && entry.type != k_typeInterstitial)
        {
            throw AdsDataError(where + "unknown type \"" + entry.type + "\"; use \"" +
                               std::string(k_typeAppId) + "\", \"" + std::string(k_typeReward) + "\" or \"" +
                               std::string(k_typeInterstitial) + "\"");
        }
        entry.id = Trimmed(element.text().get());
        if (entry.id.empty())
        {
            throw AdsDataError(where + "<ad source=\"" + entry.source + "\" os=\"" + entry.os + "\" type=\"" +
                               entry.type + "\"> has no identifier text");
        }
        data.m_entries.push_back(std::move(entry));
    }
    return data;
}

// Parse accepts entries with equal keys; the first in the file wins. The pointer refers into
// m_entries, so it must not be used after this object is gone.
const AdEntry* AdsData::Find(std::string_view source, std::string_view os, std::string_view type) const
{
    for (const AdEntry& entry : m_entries)
    {
        if (EqualsIgnoringCase(entry.source, source) && EqualsIgnoringCase(entry.os, os) &&
            entry.type == type)
        {
            return &entry;
        }
    }
    return nullptr;
}

const std::string& AdsData::RequireId(std::string_view source, std::string_view os,
                                      std::string_view type) const
{
    if (const AdEntry* entry = Find(source, os, type))
    {
        return entry->id;
    }
    // A default-constructed AdsData has an empty origin, so the message needs a substitute.
    throw AdsDataError((m_origin.empty() ? std::string("the advertising configuration") : m_origin) +
                       ": no <ad> entry with source \"" + std::string(source) + "\", os \"" +
                       std::string(os) + "\" and type \"" + std::string(type) + "\"; add one");
}

} // namespace framework
